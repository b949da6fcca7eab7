#pragma once

#include <QFileDialog>

namespace tw {

struct FileDialogRequest;

// Qt's chooser of where to save, as a request asks: it shows the request's
// folder with its name proposed, also when an entry of that name exists there
// (Qt would open such a folder and propose nothing); it asks before replacing
// a file only when its caller does not ask itself; and when a folder is being
// saved, a name that is an existing folder is chosen as it stands, to be
// saved into, not opened (in Qt's own chooser, as a desktop's cannot be told).
class SaveChooser : public QFileDialog {
    Q_OBJECT
public:
    explicit SaveChooser(const FileDialogRequest& request);

    void accept() override;

private:
    bool savesFolder_ = false;
};

} // namespace tw
