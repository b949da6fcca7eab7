/*
 * Asks the user through Qt's dialogs and turns each outcome into a plain number, path or bool.
 * Apart from menus and the program's own windows, a request builds its dialog on the stack, ties
 * it to an owner window, blocks in exec while a nested event loop runs, and reads the answer
 * before the dialog is destroyed. Other code runs during that wait and may delete windows, so the
 * owner and a modal window are watched with QPointer. Callers get the driver through Modal.
 */
#include "framework/gui/modal_driver.h"

#include "framework/core/services.h"
#include "framework/gui/modal_showing.h"
#include "framework/gui/save_chooser.h"
#include "framework/gui/window_base.h"
#include "framework/gui/window_owner.h"

#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>

#include <utility>

namespace tw {

namespace {

QMessageBox::Icon messageIcon(int kind)
{
    switch (kind) {
    case 0: return QMessageBox::Information;
    case 1: return QMessageBox::Warning;
    case 2: return QMessageBox::Critical;
    case 3: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::Icon msgBoxIcon(int style)
{
    // The icon lies in bits 4 to 6 and the buttons in the low four: 49 gives 48 here, the caution
    // icon, and 1 in MsgBox, OK and Cancel.
    switch (style & 0x70) {
    case msgbox::IconStop: return QMessageBox::Critical;
    case msgbox::IconQuestion: return QMessageBox::Question;
    case msgbox::IconCaution: return QMessageBox::Warning;
    case msgbox::IconNote: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// One of Qt's dialogs over the window it belongs to: its transient, centred
// over it once its size is final (as it is shown), wholly on its screen.
// The owner is no QObject parent: closing it cannot delete the dialog under
// the caller's wait.
template <class Dialog>
class Owned final : public Dialog {
public:
    template <class... Args>
    explicit Owned(WindowBase* owner, Args&&... args)
        : Dialog(std::forward<Args>(args)...), owner_(Window_Owner(owner, nullptr))
    {
        if (owner_)
            Window_TieToOwner(*this, *owner_);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        Dialog::showEvent(event);
        // A spontaneous show comes from the window system, as when a minimised dialog returns;
        // placing it again then would undo a move by the user.
        if (owner_ && !event->spontaneous())
            Window_PlaceOverOwner(*this, *owner_, true, QMargins());
    }

private:
    QPointer<WindowBase> owner_;
};

class QtModalDriver final : public ModalDriver {
public:
    int MessageDialog(const MessageDialogRequest& r) override
    {
        Owned<QMessageBox> box(r.owner.data());
        box.setWindowModality(Qt::ApplicationModal);
        box.setTextFormat(Qt::PlainText);
        box.setIcon(messageIcon(r.icon));
        box.setWindowTitle(r.title);
        box.setText(r.message);
        box.setInformativeText(r.explanation);
        // All three buttons are made even when some stay hidden, so the comparisons after exec
        // have a button for each answer.
        QPushButton* action = box.addButton(r.action, QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(r.cancel, QMessageBox::RejectRole);
        QPushButton* alternate = box.addButton(r.alternate, QMessageBox::DestructiveRole);
        cancel->setVisible(r.cancelVisible);
        alternate->setVisible(r.alternateVisible);
        box.setDefaultButton(action);
        // Escape needs a button the user can see: with Cancel hidden it stands for the action
        // button, so Escape answers 1.
        box.setEscapeButton(r.cancelVisible ? cancel : action);
        box.exec();
        QAbstractButton* pressed = box.clickedButton();
        if (pressed == action)
            return 1;
        if (pressed == cancel)
            return 0;
        if (pressed == alternate)
            return 2;
        // No button was clicked, as when the box is closed from code.
        return 0;
    }

    int MsgBox(const QString& text, int style, const QString& title, WindowBase* owner) override
    {
        Owned<QMessageBox> box(owner);
        box.setWindowModality(Qt::ApplicationModal);
        box.setTextFormat(Qt::PlainText);
        box.setIcon(msgBoxIcon(style));
        box.setWindowTitle(title);
        box.setText(text);
        QPushButton* ok = box.addButton(QMessageBox::Ok);
        QPushButton* cancel = (style & 0x0F) == msgbox::OKCancel ? box.addButton(QMessageBox::Cancel) : nullptr;
        box.setDefaultButton(ok);
        box.exec();
        // With OK alone every way out answers 1; with Cancel present anything but OK answers 2.
        return box.clickedButton() == ok || !cancel ? msgbox::AnswerOK : msgbox::AnswerCancel;
    }

    void RunModal(WindowBase& window, Modality modality) override
    {
        // The wait may delete the window. If it survives, its modality is cleared so that a later
        // plain show does not block other windows.
        QPointer<WindowBase> guard(&window);
        RunModalOnScreen(window, modality == Modality::Window ? Qt::WindowModal : Qt::ApplicationModal);
        if (guard)
            guard->setWindowModality(Qt::NonModal);
    }

    std::optional<FolderItem> FileDialog(const FileDialogRequest& r) override
    {
        const QString start = r.initial ? r.initial.NativePath() : QString();
        // Stays empty on cancel or an empty selection, and both become nullopt below.
        QString chosen;
        switch (r.kind) {
        case FileDialogRequest::Kind::Open: {
            Owned<QFileDialog> dialog(r.owner.data(), nullptr, r.title, start, r.filter);
            dialog.setFileMode(QFileDialog::ExistingFile);
            if (!r.action.isEmpty())
                dialog.setLabelText(QFileDialog::Accept, r.action);
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
                chosen = dialog.selectedFiles().constFirst();
            break;
        }
        case FileDialogRequest::Kind::Save: {
            Owned<SaveChooser> dialog(r.owner.data(), r);
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
                chosen = dialog.selectedFiles().constFirst();
            break;
        }
        case FileDialogRequest::Kind::SelectFolder: {
            Owned<QFileDialog> dialog(r.owner.data(), nullptr, r.title, start);
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly);
            if (!r.action.isEmpty())
                dialog.setLabelText(QFileDialog::Accept, r.action);
            if (!r.prompt.isEmpty())
                dialog.setLabelText(QFileDialog::LookIn, r.prompt);
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
                chosen = dialog.selectedFiles().constFirst();
            break;
        }
        }
        if (chosen.isEmpty())
            return std::nullopt;
        return FolderItem(chosen);
    }

    QAction* PopUp(QMenu& menu, QPoint at) override { return menu.exec(at); }

    bool PageSetup(QPageLayout& layout) override
    {
        // A temporary printer carries the layout in and out, as Qt's dialog edits a printer; the
        // caller's layout is written only after acceptance. It is declared before the dialog,
        // which points to it, so it is destroyed after it.
        QPrinter printer;
        printer.setPageLayout(layout);
        Owned<QPageSetupDialog> dialog(nullptr, &printer);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        layout = printer.pageLayout();
        return true;
    }

    bool PrintDialog(QPrinter& printer) override
    {
        // Qt's dialog puts accepted choices into the caller's own printer. The null owner leaves
        // the choice of window to Window_Owner.
        Owned<QPrintDialog> dialog(nullptr, &printer);
        return dialog.exec() == QDialog::Accepted;
    }
};

} // namespace

ModalDriver& ModalDriver::Production()
{
    static QtModalDriver driver;
    return driver;
}

ModalDriver& Modal()
{
    // Looked up at each call, so the driver registered at that moment answers.
    return Services::Get<ModalDriver>();
}

} // namespace tw
