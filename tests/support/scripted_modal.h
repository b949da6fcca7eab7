#pragma once

#include "framework/core/services.h"
#include "framework/gui/modal_driver.h"
#include "framework/gui/window_base.h"

#include <QList>
#include <QPageLayout>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace tw::test {

// The modal seam for tests: a queue of expected modals, each answered by its
// script in turn, without a nested event loop. A modal nobody expected (or one
// of another kind than the next expected) fails the running test and gets the
// safest answer (cancel, none) instead of waiting for a user. Installs itself
// for its lifetime; when it ends with expectations left over, the test fails.
class ScriptedModal final : public ModalDriver {
public:
    ScriptedModal();
    ~ScriptedModal() override;
    ScriptedModal(const ScriptedModal&) = delete;
    ScriptedModal& operator=(const ScriptedModal&) = delete;

    ScriptedModal& OnMessageDialog(std::function<int(const MessageDialogRequest&)> answer);
    ScriptedModal& AnswerMessageDialog(int result);
    ScriptedModal& OnMsgBox(std::function<int(const QString& text, int style, const QString& title)> answer);
    // A window of class W shown modally: the window is shown, the action runs
    // (clicks, typing) and must close or hide it.
    template <class W>
    ScriptedModal& OnDialog(std::function<void(W&)> action)
    {
        Expectation e;
        e.kind = Kind::Window;
        e.description = QStringLiteral("a modal window");
        e.window = [action](WindowBase& w) {
            W* typed = dynamic_cast<W*>(&w);
            if (!typed)
                return false;
            action(*typed);
            return true;
        };
        expected_.append(std::move(e));
        return *this;
    }
    ScriptedModal& OnFileDialog(std::function<std::optional<FolderItem>(const FileDialogRequest&)> answer);
    ScriptedModal& OnPopUp(std::function<QAction*(QMenu&)> answer);
    // The same, told the global point where the menu's top-left corner goes.
    ScriptedModal& OnPopUp(std::function<QAction*(QMenu&, QPoint)> answer);
    ScriptedModal& OnPageSetup(std::function<bool(QPageLayout&)> answer);
    ScriptedModal& OnPrintDialog(std::function<bool(QPrinter&)> answer);

    // False only for tests of this driver itself: unexpected modals are then
    // recorded without failing the test.
    bool FailsTest = true;

    // Every expectation answered and nothing unexpected.
    bool Consumed() const { return expected_.isEmpty() && unexpected_.isEmpty(); }
    QStringList Unexpected() const { return unexpected_; }
    // Every message dialog request seen, in order.
    const QList<MessageDialogRequest>& MessageDialogs() const { return messageDialogs_; }
    // The window each message box was given to belong to, in order.
    const QList<QPointer<WindowBase>>& MsgBoxOwners() const { return msgBoxOwners_; }
    // The modality each window was run with, in order, expected or not.
    const QList<Modality>& Modalities() const { return modalities_; }

    int MessageDialog(const MessageDialogRequest& request) override;
    int MsgBox(const QString& text, int style, const QString& title, WindowBase* owner) override;
    void RunModal(WindowBase& window, Modality modality) override;
    std::optional<FolderItem> FileDialog(const FileDialogRequest& request) override;
    QAction* PopUp(QMenu& menu, QPoint globalPosition) override;
    bool PageSetup(QPageLayout& layout) override;
    bool PrintDialog(QPrinter& printer) override;

private:
    enum class Kind { MessageDialog, MsgBox, Window, FileDialog, PopUp, PageSetup, Print };
    struct Expectation {
        Kind kind;
        QString description;
        std::function<int(const MessageDialogRequest&)> messageDialog;
        std::function<int(const QString&, int, const QString&)> msgBox;
        std::function<bool(WindowBase&)> window;
        std::function<std::optional<FolderItem>(const FileDialogRequest&)> fileDialog;
        std::function<QAction*(QMenu&, QPoint)> popUp;
        std::function<bool(QPageLayout&)> pageSetup;
        std::function<bool(QPrinter&)> print;
    };
    // The next expectation when it is of that kind; otherwise records the failure.
    std::optional<Expectation> take(Kind kind, const QString& what);
    void fail(const QString& text);

    QList<Expectation> expected_;
    QStringList unexpected_;
    QList<MessageDialogRequest> messageDialogs_;
    QList<QPointer<WindowBase>> msgBoxOwners_;
    QList<Modality> modalities_;
    ScopedService<ModalDriver> use_{*this};
};

// Runs the events already posted (deferred deletes included) without waiting.
void settle();

} // namespace tw::test
