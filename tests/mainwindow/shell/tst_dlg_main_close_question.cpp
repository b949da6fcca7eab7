/*
 * Checks when closing the main window asks about its connections, and what each answer does. A
 * test sets the page, the connections and Status_Idle, then runs Event_CancelClosing or Close
 * while a ScriptedModal answers in the user's place; true from Event_CancelClosing means the
 * window stays open. Past the connection question the window goes on to the editors in
 * Dialog_Edit, played here by a small class with its own save question. Answers have to be
 * scripted before the closing starts, since the boxes open inside that call.
 */
#include "shell_fixture.h"

#include "engine/engine_accounts.h"
#include "support/pyftpdlib_server.h"
#include "support/scripted_modal.h"

#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

const QString kCloseQuestionIdle =
    QStringLiteral("You are currently connected to a server. Do you really want to close this window?");
const QString kCloseQuestionBusy = QStringLiteral(
    "You are currently connected to a server and a task is in progress. Do you really want to close this window?");
// Belongs to the remote page: the rows for page 2 expect it after either question, while the
// server list rows expect the busy question without it.
const QString kCloseQuestionUndo = QStringLiteral("\n\nThis action cannot be undone.");

// An editor that asks its save question when it holds changes: Save (1) and
// Don't Save (2) let it close, Cancel (0) keeps it open.
class CloseQuestionEditor final : public tw::WindowBase {
public:
    CloseQuestionEditor() { Super_Constructor(); }
    // True refuses the closing. Only Save clears the changed flag; after Don't Save the editor
    // still holds its changes and closes all the same.
    bool Event_CancelClosing(bool) override
    {
        if (!ContentsChanged())
            return false;
        tw::MessageDialogRequest question;
        question.message = QStringLiteral("Save the changes?");
        const int answer = tw::Modal().MessageDialog(question);
        if (answer == 1)
            SetContentsChanged(false);
        return answer == 0;
    }
};

} // namespace

class TestDlgMainCloseQuestion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { fixture = std::make_unique<MainWindowFixture>(); }
    void cleanup() { fixture.reset(); }

    void theQuestionDependsOnThePageAndTheConnection_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("uploading");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("quitting");
        QTest::addColumn<QString>("question");
        // What the message box returns: 1 for OK, 2 for Cancel and 0 for a box closed without a
        // button. In rows with an empty question no box comes up and the 0 is not used.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("keptOpen");
        QTest::newRow("server list, connected") << 0 << false << true << false << false << "" << 0 << false;
        QTest::newRow("server list uploading, OK") << 0 << true << false << false << false << kCloseQuestionBusy << 1
                                                   << false;
        QTest::newRow("server list uploading, Cancel") << 0 << true << false << false << true << kCloseQuestionBusy
                                                       << 2 << true;
        QTest::newRow("server list uploading, box closed") << 0 << true << false << false << false
                                                           << kCloseQuestionBusy << 0 << true;
        QTest::newRow("settings, uploading and connected") << 1 << true << true << true << false << "" << 0 << false;
        QTest::newRow("history, uploading and connected") << 3 << true << true << true << true << "" << 0 << false;
        QTest::newRow("remote, idle, OK") << 2 << false << true << false << false
                                          << kCloseQuestionIdle + kCloseQuestionUndo << 1 << false;
        QTest::newRow("remote, idle, Cancel") << 2 << false << true << false << true
                                              << kCloseQuestionIdle + kCloseQuestionUndo << 2 << true;
        QTest::newRow("remote, busy, OK") << 2 << false << true << true << true
                                          << kCloseQuestionBusy + kCloseQuestionUndo << 1 << false;
        QTest::newRow("remote, busy, box closed") << 2 << false << true << true << false
                                                  << kCloseQuestionBusy + kCloseQuestionUndo << 0 << true;
        QTest::newRow("remote, connection lost") << 2 << false << false << false << false << "" << 0 << false;
        QTest::newRow("remote, no connection") << 2 << false << false << true << false << "" << 0 << false;
    }
    void theQuestionDependsOnThePageAndTheConnection()
    {
        QFETCH(int, page);
        QFETCH(bool, uploading);
        QFETCH(bool, connected);
        QFETCH(bool, busy);
        QFETCH(bool, quitting);
        QFETCH(QString, question);
        QFETCH(int, answer);
        QFETCH(bool, keptOpen);
        Dlg_Main& w = fixture->w();
        w.Interface_SelectPanel(page);
        // This row also has busy set, so it shows that a busy state raises no question while the
        // window has no connection of its own.
        if (QString(QTest::currentDataTag()) != u"remote, no connection") {
            const auto own = addConnection(w, -1);
            own->connected = connected;
        }
        // A row with no connection behind it is there in every case; the server list is expected
        // to ask only when the second row, tied to an upload, is added.
        addUploadRow(w, "plain", "p1", nullptr);
        if (uploading) {
            const auto upload = addConnection(w, 1);
            addUploadRow(w, "busy", "b1", upload.get());
        }
        w.Status_Idle = !busy;
        tw::test::ScriptedModal modal;
        QString asked;
        if (!question.isEmpty()) {
            modal.OnMsgBox([&asked, answer](const QString& text, int style, const QString& title) {
                asked = text;
                // QCOMPARE leaves its function with a plain return when it fails, which a lambda
                // returning int does not allow, so the checks sit in an inner lambda without a
                // result.
                [&] {
                    QCOMPARE(style, 49);
                    QCOMPARE(title, QStringLiteral("Warning"));
                }();
                return answer;
            });
        }
        QCOMPARE(w.Event_CancelClosing(quitting), keptOpen);
        QCOMPARE(asked, question);
        // The flag is the opposite of the refusal here: set once the window may close, clear when
        // the user keeps it open.
        QCOMPARE(w.Status_WindowIsClosing, !keptOpen);
        QVERIFY(modal.Consumed());
    }

    // Connected to a real server: the question follows the busy state; OK
    // closes the window and with it the connection.
    void aConnectionToTheTestServerIsAskedAbout_data()
    {
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("question");
        QTest::newRow("idle") << false << kCloseQuestionIdle + kCloseQuestionUndo;
        QTest::newRow("busy") << true << kCloseQuestionBusy + kCloseQuestionUndo;
    }
    void aConnectionToTheTestServerIsAskedAbout()
    {
        QFETCH(bool, busy);
        QFETCH(QString, question);
        twtest::PyftpdlibServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        const twtest::FtpAccount account = server.account();
        Dlg_Main& w = fixture->w();
        w.Interface_SelectPanel(2);
        // This pointer is shared with the window's list, so the connection can still be queried
        // after the closing, whatever the window does with its own entry.
        const QSharedPointer<FTP_CommandSocket> connection(new FTP_CommandSocket(
            w.FTP_NewListener(0),
            twtest::MakeAccount(account.host, account.port, account.user, account.password, qint64(FTP_Protocol::Plain)),
            -1));
        w.FTP_Command.append(connection);
        connection->Connect();
        QTRY_VERIFY2_WITH_TIMEOUT(connection->IsConnected(), qPrintable(server.log()), 10000);
        w.Status_Idle = !busy;

        tw::test::ScriptedModal modal;
        QStringList asked;
        // Makes a box handler that notes the question and gives back a fixed answer. The number is
        // captured by copy because the handler runs after this call has returned.
        const auto answer = [&asked](int with) {
            return [&asked, with](const QString& text, int, const QString&) {
                asked << text;
                return with;
            };
        };
        // Two closings in a row: Cancel leaves the window and its connection up, then OK lets it
        // close. Both times the same text is expected.
        modal.OnMsgBox(answer(2)).OnMsgBox(answer(1));
        QVERIFY(!w.Close());
        QVERIFY(connection->IsConnected());
        QVERIFY(w.Close());
        QCOMPARE(asked, (QStringList{question, question}));
        QVERIFY(modal.Consumed());
        QTRY_VERIFY_WITH_TIMEOUT(!connection->IsConnected(), 5000);
    }

    // On the remote page with nothing running, the editors are asked to
    // close; one that held changes keeps the main window open whatever it answered.
    void theEditorsAreClosedAndAChangedOneHoldsTheWindow_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("editorStays");
        QTest::newRow("Save") << 1 << false;
        QTest::newRow("Don't Save") << 2 << false;
        QTest::newRow("Cancel") << 0 << true;
    }
    void theEditorsAreClosedAndAChangedOneHoldsTheWindow()
    {
        QFETCH(int, answer);
        QFETCH(bool, editorStays);
        Dlg_Main& w = fixture->w();
        w.Interface_SelectPanel(2);
        addConnection(w, -1);
        QPointer<tw::WindowBase> clean = new CloseQuestionEditor;
        QPointer<tw::WindowBase> changed = new CloseQuestionEditor;
        changed->SetContentsChanged(true);
        QPointer<tw::WindowBase> gone = new CloseQuestionEditor;
        w.Dialog_Edit = {clean, gone, changed};
        // Destroyed while it is in the list, between the two others, so the walk has to pass an
        // entry whose window is gone and still reach the changed editor.
        delete gone.data();
        tw::test::ScriptedModal modal;
        modal.AnswerMessageDialog(answer);
        // True is expected for all three answers, so even an editor that saved and closed holds
        // the window this time. The closing flag stays set meanwhile, unlike after a refused
        // connection question.
        QVERIFY(w.Event_CancelClosing(false));
        QVERIFY(w.Status_WindowIsClosing);
        QVERIFY(clean->IsClosed());
        QCOMPARE(changed->IsClosed(), !editorStays);
        QVERIFY(modal.Consumed());
        // The editors are looked at before this, because a closed one is destroyed once events run
        // and its pointer is null from then on.
        tw::test::settle();
        QVERIFY(!clean);
        delete changed.data();
    }

    void aCleanEditorLetsTheWindowClose()
    {
        Dlg_Main& w = fixture->w();
        w.Interface_SelectPanel(2);
        QPointer<tw::WindowBase> clean = new CloseQuestionEditor;
        w.Dialog_Edit = {clean};
        QVERIFY(!w.Event_CancelClosing(true));
        QVERIFY(clean->IsClosed());
    }

    void aBusyWindowAnsweredOkLeavesItsEditorsOpen()
    {
        Dlg_Main& w = fixture->w();
        w.Interface_SelectPanel(2);
        addConnection(w, -1)->connected = true;
        w.Status_Idle = false;
        std::unique_ptr<CloseQuestionEditor> editor(new CloseQuestionEditor);
        editor->DestroyOnClose = false;
        w.Dialog_Edit = {editor.get()};
        tw::test::ScriptedModal modal;
        modal.OnMsgBox([](const QString&, int, const QString&) { return 1; });
        // OK to the busy question is enough: the window may close, and the walk over the editors
        // is left out.
        QVERIFY(!w.Event_CancelClosing(false));
        QVERIFY(!editor->IsClosed());
    }

    // The question is modal: a window closed meanwhile is not touched after it.
    void aWindowClosedDuringTheQuestionStopsTheWalk()
    {
        Dlg_Main& w = fixture->w();
        w.Interface_SelectPanel(2);
        addConnection(w, -1)->connected = true;
        std::unique_ptr<CloseQuestionEditor> editor(new CloseQuestionEditor);
        editor->DestroyOnClose = false;
        w.Dialog_Edit = {editor.get()};
        tw::test::ScriptedModal modal;
        Dlg_Main* window = &w;
        modal.OnMsgBox([window](const QString&, int, const QString&) {
            // The settings page asks nothing, so the inner Close goes through without a second
            // box.
            window->Interface_SelectPanel(1);
            window->Close();
            return 2;
        });
        // Cancel would normally give true. Here the window has closed under the box, so the call
        // reports no refusal and leaves the editor alone.
        QVERIFY(!w.Event_CancelClosing(false));
        QVERIFY(w.IsClosed());
        QVERIFY(!editor->IsClosed());
    }

private:
    std::unique_ptr<MainWindowFixture> fixture;
};

TW_TEST_MAIN(TestDlgMainCloseQuestion)
#include "tst_dlg_main_close_question.moc"
