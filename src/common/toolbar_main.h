#pragma once

#include "framework/gui/toolbar.h"

// The main window's toolbar. The window acts on a pressed item's name, so the
// names are part of its interface.
class Toolbar_Main final : public tw::Toolbar {
    Q_OBJECT
public:
    Toolbar_Main();

    tw::ToolbarItem* OpenButton = nullptr;
    tw::ToolbarItem* CloseButton = nullptr;
    tw::ToolbarItem* Separator1 = nullptr;
    tw::ToolbarItem* DownloadButton = nullptr;
    tw::ToolbarItem* UploadButton = nullptr;
    tw::ToolbarItem* AbortButton = nullptr;
    tw::ToolbarItem* Separator2 = nullptr;
    tw::ToolbarItem* EditButton = nullptr;
    tw::ToolbarItem* DeleteButton = nullptr;
    tw::ToolbarItem* GetInfoButton = nullptr;
    tw::ToolbarItem* Separator3 = nullptr;
    tw::ToolbarItem* LogButton = nullptr;
    tw::ToolbarItem* FlexibleSpace = nullptr;
    tw::ToolbarItem* HelpButton = nullptr;
    tw::ToolbarItem* PreferencesButton = nullptr;
};
