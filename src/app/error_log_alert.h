#pragma once

// Points the error log's fallback alert at the framework's plain message box
// (the modal seam), so a failure of the log itself reaches the user. A report
// from another thread is shown on the GUI thread. Called once by the
// composition root when the application object exists.
void ErrorLog_UseModalAlert();
