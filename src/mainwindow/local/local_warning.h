#pragma once

#include <QString>

// The warning box of the local commands: OK and Cancel, titled "Warning".
// True only for OK; a box closed any other way counts as Cancel.
bool Local_AskWarning(const QString& text);
// The question, an empty line and "This action cannot be undone.".
bool Local_AskCannotBeUndone(const QString& question);
