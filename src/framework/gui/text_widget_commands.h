#pragma once

#include <QStringView>

#include <functional>

class QWidget;

namespace tw {

// The built-in Edit commands of Qt's text widgets (line edit, plain and rich
// text edits, the line edit of an editable combo box), by menu item name:
// EditCut, EditCopy, EditPaste, EditClear, EditUndo, EditRedo, EditSelectAllMenu.

// Runs the command on the widget; false when the widget has no such command.
bool TextWidget_Run(QWidget* widget, QStringView itemName);

// Enables the commands the widget's state allows, through enable(name).
void TextWidget_EnableCommands(QWidget* widget, const std::function<void(QStringView)>& enable);

} // namespace tw
