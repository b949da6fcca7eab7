/*
 * Stands in for the user whenever the program opens a modal dialog during a test. The test first
 * queues its expectations, each with a function that gives the answer; a dialog entry point then
 * takes the first one from the queue and returns what its function says. The kinds of dialog share
 * one queue, so their order among each other is checked as well. A dialog that does not match, or
 * an expectation left over at the end, is reported through fail(). Apart from that, settle() runs
 * the events still pending after an action.
 */
#include "support/scripted_modal.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>

namespace tw::test {

ScriptedModal::ScriptedModal() = default;

ScriptedModal::~ScriptedModal()
{
    if (!expected_.isEmpty()) {
        QStringList left;
        for (const Expectation& e : expected_)
            left.append(e.description);
        fail(QStringLiteral("expected modals never shown: ") + left.join(QStringLiteral(", ")));
    }
}

// The text is recorded in any case, but a test only fails if FailsTest is set and a test function
// is running. qFail does not leave that function, so callers carry on and need a harmless answer
// to return.
void ScriptedModal::fail(const QString& text)
{
    unexpected_.append(text);
    if (FailsTest && QTest::currentTestFunction())
        QTest::qFail(text.toUtf8().constData(), __FILE__, __LINE__);
}

// On a mismatch the expectation stays queued. If a file dialog is expected and a message box
// comes, the box fails, and the file dialog can still be matched later or is reported by the
// destructor.
std::optional<ScriptedModal::Expectation> ScriptedModal::take(Kind kind, const QString& what)
{
    if (expected_.isEmpty() || expected_.first().kind != kind) {
        fail(QStringLiteral("unexpected modal: ") + what
             + (expected_.isEmpty() ? QString() : QStringLiteral(" (expected ") + expected_.first().description + u')'));
        return std::nullopt;
    }
    return expected_.takeFirst();
}

ScriptedModal& ScriptedModal::OnMessageDialog(std::function<int(const MessageDialogRequest&)> answer)
{
    // Only the function for this kind is filled in; the others stay empty. take() compares kinds
    // before handing the entry out, so an empty one is not called.
    Expectation e{Kind::MessageDialog, QStringLiteral("a message dialog"), {}, {}, {}, {}, {}, {}, {}};
    e.messageDialog = std::move(answer);
    expected_.append(std::move(e));
    return *this;
}

ScriptedModal& ScriptedModal::AnswerMessageDialog(int result)
{
    return OnMessageDialog([result](const MessageDialogRequest&) { return result; });
}

ScriptedModal& ScriptedModal::OnMsgBox(std::function<int(const QString&, int, const QString&)> answer)
{
    Expectation e{Kind::MsgBox, QStringLiteral("a message box"), {}, {}, {}, {}, {}, {}, {}};
    e.msgBox = std::move(answer);
    expected_.append(std::move(e));
    return *this;
}

ScriptedModal& ScriptedModal::OnFileDialog(std::function<std::optional<FolderItem>(const FileDialogRequest&)> answer)
{
    Expectation e{Kind::FileDialog, QStringLiteral("a file dialog"), {}, {}, {}, {}, {}, {}, {}};
    e.fileDialog = std::move(answer);
    expected_.append(std::move(e));
    return *this;
}

ScriptedModal& ScriptedModal::OnPopUp(std::function<QAction*(QMenu&)> answer)
{
    // Wraps the answer for callers that do not care where the menu opens, so that only one form of
    // it is stored.
    return OnPopUp([answer = std::move(answer)](QMenu& menu, QPoint) { return answer(menu); });
}

ScriptedModal& ScriptedModal::OnPopUp(std::function<QAction*(QMenu&, QPoint)> answer)
{
    Expectation e{Kind::PopUp, QStringLiteral("a pop-up menu"), {}, {}, {}, {}, {}, {}, {}};
    e.popUp = std::move(answer);
    expected_.append(std::move(e));
    return *this;
}

ScriptedModal& ScriptedModal::OnPageSetup(std::function<bool(QPageLayout&)> answer)
{
    Expectation e{Kind::PageSetup, QStringLiteral("a page setup dialog"), {}, {}, {}, {}, {}, {}, {}};
    e.pageSetup = std::move(answer);
    expected_.append(std::move(e));
    return *this;
}

ScriptedModal& ScriptedModal::OnPrintDialog(std::function<bool(QPrinter&)> answer)
{
    Expectation e{Kind::Print, QStringLiteral("a print dialog"), {}, {}, {}, {}, {}, {}, {}};
    e.print = std::move(answer);
    expected_.append(std::move(e));
    return *this;
}

int ScriptedModal::MessageDialog(const MessageDialogRequest& request)
{
    // Recorded before the match, so unexpected requests are kept too. Those are answered with 0.
    messageDialogs_.append(request);
    const auto e = take(Kind::MessageDialog, QStringLiteral("message dialog \"") + request.message + u'"');
    return e ? e->messageDialog(request) : 0;
}

int ScriptedModal::MsgBox(const QString& text, int style, const QString& title, WindowBase* owner)
{
    msgBoxOwners_.append(owner);
    const auto e = take(Kind::MsgBox, QStringLiteral("message box \"") + text + u'"');
    return e ? e->msgBox(text, style, title) : msgbox::AnswerCancel;
}

void ScriptedModal::RunModal(WindowBase& window, Modality modality)
{
    modalities_.append(modality);
    // The script may close and thereby delete the window, so it is reached only through this guard
    // afterwards. For the same reason its class name is read up front.
    QPointer<WindowBase> guard(&window);
    const QString what = QStringLiteral("modal window ") + QString::fromLatin1(window.metaObject()->className());
    const auto e = take(Kind::Window, what);
    window.show();
    // No event loop is started here: the script does its work on the shown window and returns. A
    // false result means that the window was not of the class it expected.
    if (!e || !e->window(window)) {
        if (e)
            fail(what + QStringLiteral(" is not of the expected class"));
        if (guard)
            guard->hide();
        return;
    }
    // The script has to close the window itself. One still visible is a failure, and is hidden so
    // that it does not stay in the way of what follows.
    if (guard && guard->isVisible()) {
        fail(what + QStringLiteral(" was left open by its script"));
        guard->hide();
    }
}

std::optional<FolderItem> ScriptedModal::FileDialog(const FileDialogRequest& request)
{
    const auto e = take(Kind::FileDialog, QStringLiteral("file dialog \"") + request.title + u'"');
    return e ? e->fileDialog(request) : std::nullopt;
}

QAction* ScriptedModal::PopUp(QMenu& menu, QPoint globalPosition)
{
    const auto e = take(Kind::PopUp, QStringLiteral("pop-up menu"));
    // Null stands for a menu closed without a choice.
    return e ? e->popUp(menu, globalPosition) : nullptr;
}

bool ScriptedModal::PageSetup(QPageLayout& layout)
{
    const auto e = take(Kind::PageSetup, QStringLiteral("page setup"));
    return e && e->pageSetup(layout);
}

bool ScriptedModal::PrintDialog(QPrinter& printer)
{
    const auto e = take(Kind::Print, QStringLiteral("print dialog"));
    return e && e->print(printer);
}

void settle()
{
    // Ordinary events go first because they may ask for deletions. Those are then sent by type,
    // since Qt does not generally deliver them with the rest, and the last call handles what is
    // pending after that. It does not wait for events yet to come, such as a network reply.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace tw::test
