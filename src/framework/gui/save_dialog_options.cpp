/*
 * Turns the request's callerAsksToReplace into QFileDialog options; no other option is set.
 */
#include "framework/gui/save_dialog_options.h"

#include "framework/gui/modal_driver.h"

namespace tw {

QFileDialog::Options SaveDialog_Options(const FileDialogRequest& request)
{
    QFileDialog::Options options;
    options.setFlag(QFileDialog::DontConfirmOverwrite, request.callerAsksToReplace);
    return options;
}

} // namespace tw
