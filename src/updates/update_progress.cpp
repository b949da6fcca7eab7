/*
 * Finds the progress window by searching the application's top-level widgets at each call. No
 * pointer is kept, so none can outlive its window; the cancel query and the close both rest on
 * this search.
 */
#include "updates/update_progress.h"

#include <QApplication>

Dlg_Progress* UpdateProgress_Open()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* progress = qobject_cast<Dlg_Progress*>(top);
        // The cast gives null for windows of other classes; a progress window that is closed but
        // not yet deleted, or in a modal run, is passed over.
        if (progress && !progress->IsClosed() && !progress->IsInModal())
            return progress;
    }
    return nullptr;
}

bool UpdateProgress_IsCancelled()
{
    const Dlg_Progress* progress = UpdateProgress_Open();
    return progress && progress->isCancelled;
}

void UpdateProgress_Close()
{
    if (Dlg_Progress* progress = UpdateProgress_Open())
        progress->Close();
}
