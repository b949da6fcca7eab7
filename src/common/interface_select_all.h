#pragma once

class QWidget;

// Edit > Select All for the focused control (nullptr when none has the focus):
// text fields, text areas (a tw::TextSelection among them) and combo boxes
// select their text, a list with multiple selection selects every row;
// anything else is left as it is.
void Interface_SelectAll(QWidget* control);
