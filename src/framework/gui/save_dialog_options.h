#pragma once

#include <QFileDialog>

namespace tw {

struct FileDialogRequest;

// The options of the chooser that asks where to save: it asks before
// replacing a file only when its caller does not ask itself.
QFileDialog::Options SaveDialog_Options(const FileDialogRequest& request);

} // namespace tw
