/*
 * Declares a toolbar that fills itself when constructed and keeps a pointer to each item.
 */
#pragma once

#include "framework/gui/toolbar.h"

// The connection log window's toolbar.
class Toolbar_Log final : public tw::Toolbar {
    Q_OBJECT
public:
    Toolbar_Log();

    tw::ToolbarItem* ClearButton = nullptr;
    tw::ToolbarItem* ReloadButton = nullptr;
    tw::ToolbarItem* MarkButton = nullptr;
};
