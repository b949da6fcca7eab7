/*
 * Sets up a QFileDialog from a request and changes how it accepts while a folder is being saved.
 * The constructor copies savesFolder_ from the request, and accept uses it to choose between Qt's
 * handling and closing at once.
 */
#include "framework/gui/save_chooser.h"

#include "framework/gui/modal_driver.h"

#include <QDir>
#include <QFileInfo>

namespace tw {

SaveChooser::SaveChooser(const FileDialogRequest& request)
    : QFileDialog(nullptr, request.title, request.initial ? request.initial.NativePath() : QString(), request.filter),
      savesFolder_(request.savesFolder)
{
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setOption(QFileDialog::DontConfirmOverwrite, request.callerAsksToReplace);
    // A desktop's own chooser cannot be told that a folder's name is a choice.
    setOption(QFileDialog::DontUseNativeDialog, savesFolder_);
    if (!request.action.isEmpty())
        setLabelText(QFileDialog::Accept, request.action);
    if (!request.prompt.isEmpty())
        setLabelText(QFileDialog::FileName, request.prompt);
    if (!request.name.isEmpty())
        selectFile(request.name);
}

void SaveChooser::accept()
{
    const QStringList chosen = selectedFiles();
    // QFileDialog::accept would enter an existing folder, so QDialog::accept is called past it and
    // closes the dialog. The folder already being shown is excepted and takes Qt's usual way.
    if (savesFolder_ && chosen.size() == 1 && QFileInfo(chosen.first()).isDir()
        && QDir(chosen.first()) != directory()) {
        QDialog::accept();
        return;
    }
    QFileDialog::accept();
}

} // namespace tw
