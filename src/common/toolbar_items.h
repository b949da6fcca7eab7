#pragma once

#include "common/texts/text_constant.h"
#include "framework/gui/toolbar.h"

// One item of a toolbar's fixed table, built in the table's order: name,
// caption (a push button's constant; "Untitled" otherwise), enabled flag,
// kind, an empty tooltip and, for a push button, its icon.
tw::ToolbarItem* Toolbar_AppendPushButton(tw::Toolbar& bar, const QString& name, const tw::TextConstant& caption,
                                          bool enabled, const QString& imageAccessor);
tw::ToolbarItem* Toolbar_AppendSpacer(tw::Toolbar& bar, const QString& name, tw::ToolbarItem::Kind kind);
