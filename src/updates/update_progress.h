#pragma once

#include "dialogs/dlg_progress.h"

// The shared progress window as the update check uses it: every checker
// reaches the same one, and looking at it never opens one.

// The open progress window, or nullptr.
Dlg_Progress* UpdateProgress_Open();
// Its Cancel was pressed; false when none is open.
bool UpdateProgress_IsCancelled();
// Closes the open one, if any.
void UpdateProgress_Close();
