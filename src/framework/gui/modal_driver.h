#pragma once

#include "framework/core/folder_item.h"

#include <QPoint>
#include <QPointer>
#include <QString>

#include <optional>

class QAction;
class QMenu;
class QPageLayout;
class QPrinter;

namespace tw {

class WindowBase;

// What a modal window blocks: every other window of the program, or only the
// window it is shown over (its transient parent) and that window's own
// parents, the nearest this platform has to a sheet.
enum class Modality { Application, Window };

// The shared message box: icon 0 note, 1 caution, 2 stop, 3 question, any
// other none. The texts are shown as plain text.
struct MessageDialogRequest {
    int icon = -1;
    QString title, message, explanation;
    QString action, cancel, alternate;
    bool cancelVisible = false;
    bool alternateVisible = false;
    // The window the box belongs to; none for the window the user works in.
    QPointer<WindowBase> owner;
};

// The framework's plain message box. style: 0 OK, 1 OK and Cancel; plus an icon:
// 16 stop, 32 question, 48 caution, 64 note. Answers 1 for OK, 2 for Cancel.
namespace msgbox {
inline constexpr int OK = 0;
inline constexpr int OKCancel = 1;
inline constexpr int IconStop = 16;
inline constexpr int IconQuestion = 32;
inline constexpr int IconCaution = 48;
inline constexpr int IconNote = 64;
inline constexpr int AnswerOK = 1;
inline constexpr int AnswerCancel = 2;
} // namespace msgbox

struct FileDialogRequest {
    enum class Kind { Open, Save, SelectFolder };
    Kind kind = Kind::Open;
    QString title;
    // The folder the dialog starts in.
    FolderItem initial;
    // Save: the name proposed in that folder; empty for none.
    QString name;
    // Save: a folder is being saved, so a name that is an existing folder is
    // chosen as it stands (to be saved into) rather than opened.
    bool savesFolder = false;
    // Name filter in Qt's form ("Text files (*.txt)"); empty for all files.
    QString filter;
    // The accepting button's caption; empty for the system's own.
    QString action;
    // The text beside the place being chosen; empty for the system's own.
    QString prompt;
    // Save: the caller asks its own question before it replaces a file that
    // exists, so the chooser asks none.
    bool callerAsksToReplace = false;
    // The window the chooser belongs to; none for the window the user works in.
    QPointer<WindowBase> owner;
};

// The one place where the program waits for the user. Production shows Qt's
// dialogs application-modal over the window they belong to (the owner given,
// else the window the user works in), our windows as asked; tests install a
// scripted driver that answers without a nested loop.
class ModalDriver {
public:
    virtual ~ModalDriver() = default;

    // 1 action, 2 alternate, 0 cancel or any other dismissal.
    virtual int MessageDialog(const MessageDialogRequest& request) = 0;
    // owner: the window the box belongs to; nullptr for the window the user works in.
    virtual int MsgBox(const QString& text, int style, const QString& title, WindowBase* owner) = 0;
    // Shows one of our windows modally; returns when it is closed or hidden.
    virtual void RunModal(WindowBase& window, Modality modality) = 0;
    // The chosen item, or nothing when cancelled.
    virtual std::optional<FolderItem> FileDialog(const FileDialogRequest& request) = 0;
    // The chosen action, or nullptr.
    virtual QAction* PopUp(QMenu& menu, QPoint globalPosition) = 0;
    // True when the user accepted; the layout or printer then holds the choice.
    virtual bool PageSetup(QPageLayout& layout) = 0;
    virtual bool PrintDialog(QPrinter& printer) = 0;

    static ModalDriver& Production();
};

ModalDriver& Modal();

} // namespace tw
