// Files edited in an editor window and saved back to a real server through
// the main window, with the Transfer menu on Text: what the server holds
// afterwards, byte for byte.

#include "mainwindow/shell/editor_server_run.h"

#include "app/file_types.h"
#include "app/main.h"
#include "app/preferences_format.h"
#include "app/window_registry.h"
#include "dialogs/name_prompt.h"
#include "editor/dlg_edit.h"
#include "engine/engine_accounts.h"
#include "engine/transfer_support.h"
#include "support/test_ca.h"

#include <QDir>
#include <QtTest>

#include "support/test_main.h"

namespace {

// One minute, in milliseconds, as the limit for a single wait and not for the whole test.
constexpr int kEditorSavesWaitMs = 60000;

const QByteArray kEditorSavesCrLf = "first line\r\nsecond line\r\n";
const QByteArray kEditorSavesLf = "first line\nsecond line\n";
// Latin-1 text: a lone E9, E8 or EF followed by a plain letter or space is not valid UTF-8.
const QByteArray kEditorSavesLatin1 = "Caf\xE9 cr\xE8me\r\nna\xEFve\r\n";
// A UTF-8 byte-order mark, then text in which é takes the two bytes C3 A9.
const QByteArray kEditorSavesBom = "\xEF\xBB\xBF<p>Caf\xC3\xA9</p>\n";
const QByteArray kEditorSavesMixed = "first\r\nsecond\nthird\r\n";
// Starts like a file with a byte-order mark, but the lone E9 makes the rest invalid UTF-8. The
// literal is in two parts because the C of "Caf" is a hex digit and would otherwise be read into
// the \xBF escape.
const QByteArray kEditorSavesFalseMark = "\xEF\xBB\xBF" "Caf\xE9\r\n";

} // namespace

// One test, run once for each kind of server, goes through all the steps on a single connection:
// unchanged saves, edited saves, a Save As and a save that must fail. Later steps lean on earlier
// ones, such as the Save As, which goes on with the last edited window, so their order matters.
class TstEditorSavesServers : public QObject, private TstEditorServerRun {
    Q_OBJECT

public:
    TstEditorSavesServers() : TstEditorServerRun(kEditorSavesWaitMs) {}

private:
    // The file opened in an editor window, which the user then clicks into.
    Dlg_Edit* editInFront(const QString& name)
    {
        // Gives nullptr if the file does not open or its window is not exposed or does not become
        // active, so callers must check before using it.
        Dlg_Edit* editor = edit(name);
        if (!editor || !QTest::qWaitForWindowExposed(editor))
            return nullptr;
        editor->activateWindow();
        return QTest::qWaitForWindowActive(editor) ? editor : nullptr;
    }
    // Ctrl+S in the editor, then the upload's end.
    bool saveWithKeys(Dlg_Edit& editor)
    {
        // Counted before the key press, so an upload that ended earlier cannot satisfy the wait:
        // after 2 uploads it waits for the third.
        const int uploads = spy().count(FTP_Event::UploadProcessComplete);
        QTest::keyClick(editor.GSE_Edit().get(), Qt::Key_S, Qt::ControlModifier);
        return waitForEvent(FTP_Event::UploadProcessComplete, uploads + 1) && waitForRow(editor.ItemFile.Name());
    }
    // Hides QObject::connect inside this class. A failed check in here leaves only this function,
    // so the caller has to ask whether the test has failed.
    void connect(twtest::ServerKind kind)
    {
        server = std::make_unique<twtest::RealServer>(kind, twtest::RealServerOptions{.tls = false});
        QVERIFY2(server->start(), qPrintable(server->error()));
        // The files are on the disk before the window connects, so the first listing already shows
        // them.
        QVERIFY(twtest::WriteFile(disk(u"crlf.txt"_qs), kEditorSavesCrLf)
                && twtest::WriteFile(disk(u"lf.txt"_qs), kEditorSavesLf)
                && twtest::WriteFile(disk(u"latin.txt"_qs), kEditorSavesLatin1)
                && twtest::WriteFile(disk(u"bom.html"_qs), kEditorSavesBom)
                && twtest::WriteFile(disk(u"mixed.txt"_qs), kEditorSavesMixed)
                && twtest::WriteFile(disk(u"false-mark.txt"_qs), kEditorSavesFalseMark)
                && twtest::WriteFile(disk(u"sub/page.txt"_qs), "in a folder\n"));
        QVERIFY(env->fixture.show());
        env->factory.spy = true;
        // One mark is cleared before the other is set, here and in cleanup(), so the two modes are
        // never both checked.
        w().TransferModeAutomaticMenu()->SetChecked(false);
        w().TransferModeTextMenu()->SetChecked(true);
        const twtest::FtpAccount account = server->account();
        connection = w().FTP_OpenConnection(
            twtest::MakeAccount(account.host, account.port, account.user, account.password, 0), -1);
        connection->Connect();
        QVERIFY2(waitForEvent(FTP_Event::DirectoryListComplete, 1), qPrintable(server->log()));
        QVERIFY2(waitForRow(u"crlf.txt"_qs), qPrintable(server->log()));
    }

private slots:
    void initTestCase()
    {
        FileTypeSet_Init();
        QVERIFY2(twtest::TestCa::trustInProcess(), "the test CA could not be made");
    }
    void init() { openEditorRun(); }
    void cleanup()
    {
        closeEditorWindows();
        w().TransferModeTextMenu()->SetChecked(false);
        w().TransferModeAutomaticMenu()->SetChecked(true);
        endRun();
    }

    void savedFilesKeepTheirBytes_data()
    {
        QTest::addColumn<twtest::ServerKind>("kind");
        QTest::addColumn<int>("alerts");
        // The second value is the number of alerts the last step has to answer, which differs
        // between the two servers.
        QTest::newRow("pyftpdlib") << twtest::ServerKind::Pyftpdlib << 2;
        QTest::newRow("vsftpd") << twtest::ServerKind::Vsftpd << 1;
    }
    void savedFilesKeepTheirBytes()
    {
        QFETCH(twtest::ServerKind, kind);
        QFETCH(int, alerts);
        connect(kind);
        // Without this the test would go on with no working connection after a failed check in
        // connect().
        if (QTest::currentTestFailed())
            return;
        // Lives to the end of the test, so it sees every dialog from the first save to the last.
        tw::test::ScriptedModal script;

        // Opened and saved unchanged: the same bytes on the server.
        for (const auto& [name, bytes] :
             {std::pair{u"crlf.txt"_qs, kEditorSavesCrLf}, {u"lf.txt"_qs, kEditorSavesLf},
              {u"mixed.txt"_qs, kEditorSavesMixed}, {u"false-mark.txt"_qs, kEditorSavesFalseMark}}) {
            Dlg_Edit* editor = editInFront(name);
            QVERIFY2(editor, qPrintable(server->log()));
            // Each byte must appear as one character, line ends included. For false-mark.txt the
            // text therefore starts with ï»¿ instead of losing those three bytes as a mark.
            QCOMPARE(editor->GSE_Edit()->Text(), QString::fromLatin1(bytes));
            // An unchanged file must be uploaded too, as the helper waits for one more finished
            // upload.
            QVERIFY2(saveWithKeys(*editor), qPrintable(server->log()));
            QCOMPARE(twtest::ReadFile(disk(name)), bytes);
            QVERIFY(!editor->ContentsChanged());
        }

        // Edited: the file's own encoding, line ends and byte-order mark, and
        // the window clean only once the upload has ended.
        const QList<std::pair<QString, QByteArray>> edits{
            {u"latin.txt"_qs, "\xBB " + kEditorSavesLatin1},
            {u"bom.html"_qs, "\xEF\xBB\xBF\xC2\xBB " + kEditorSavesBom.mid(3)},
        };
        // The typed » is the single byte BB in Latin-1 but C2 BB in UTF-8, so the expected bytes
        // show which encoding was used. For bom.html, mid(3) drops the old mark, so exactly one
        // mark must stand before the typed text.
        for (const auto& [name, expected] : edits) {
            Dlg_Edit* editor = editInFront(name);
            QVERIFY2(editor, qPrintable(server->log()));
            typeAtStart(*editor, u"\u00BB "_qs);
            QVERIFY(editor->ContentsChanged());
            const int uploads = spy().count(FTP_Event::UploadProcessComplete);
            QVERIFY(editor->SaveText(QString()));
            // A true result from SaveText() means only that the save has started; the text still
            // counts as changed until the server has it.
            QVERIFY(editor->ContentsChanged());
            QVERIFY2(waitForEvent(FTP_Event::UploadProcessComplete, uploads + 1), qPrintable(server->log()));
            // The wait allows for the window being marked clean a little after the upload event
            // arrives.
            QVERIFY(twtest::WaitUntil([&] { return !editor->ContentsChanged(); }, kEditorSavesWaitMs));
            QCOMPARE(twtest::ReadFile(disk(name)), expected);
        }

        // Save As: the new file beside the old one, which stays as it was.
        Dlg_Edit* renamed = lastEditor();
        // The answer is set up first because the prompt opens and closes within
        // FileSaveAs_Action(); the check right after that call relies on it.
        script.OnDialog<NamePrompt>([](NamePrompt& prompt) {
            prompt.AnswerField()->SetText(u"copy.html"_qs);
            prompt.PB_Ok()->Push();
        });
        // Goes in where the earlier typing left the cursor, after "» " and not at the start, which
        // gives "» more <p>" in the copy.
        renamed->GSE_Edit()->InsertText(u"more "_qs);
        const int uploads = spy().count(FTP_Event::UploadProcessComplete);
        renamed->FileSaveAs_Action();
        QVERIFY(script.Consumed());
        QVERIFY2(waitForEvent(FTP_Event::UploadProcessComplete, uploads + 1), qPrintable(server->log()));
        QVERIFY2(waitForDisk(u"copy.html"_qs), qPrintable(server->log()));
        QVERIFY(twtest::WaitUntil([&] { return !renamed->ContentsChanged(); }, kEditorSavesWaitMs));
        // The old file must hold its text from the edit above, without "more ".
        QCOMPARE(twtest::ReadFile(disk(u"bom.html"_qs)), edits.last().second);
        QCOMPARE(twtest::ReadFile(disk(u"copy.html"_qs)),
                 "\xEF\xBB\xBF\xC2\xBB more " + kEditorSavesBom.mid(3));
        QVERIFY(renamed->Title().endsWith(u"/copy.html"_qs));

        // The remote folder gone before the save: the window stays changed and
        // the user is told.
        const int listings = spy().count(FTP_Event::DirectoryListComplete);
        connection->ChangeDirectory(u"sub"_qs);
        QVERIFY2(waitForEvent(FTP_Event::DirectoryListComplete, listings + 1), qPrintable(server->log()));
        QVERIFY2(waitForRow(u"page.txt"_qs), qPrintable(server->log()));
        Dlg_Edit* orphan = editInFront(u"page.txt"_qs);
        QVERIFY2(orphan, qPrintable(server->log()));
        // Removed on the server's disk after the file was opened, so the editor still points at a
        // folder that no longer exists.
        QVERIFY(QDir(disk(u"sub"_qs)).removeRecursively());
        orphan->GSE_Edit()->InsertText(u"lost "_qs);
        // The failed save and, where the server refuses the way back into the
        // folder the window showed, that too.
        for (int i = 0; i < alerts; ++i)
            script.AnswerMessageDialog(1);
        // Completed and cancelled uploads are added up, so the wait below ends whichever way the
        // server lets this one finish. If 7 had ended before, it waits for an eighth.
        const int ended = spy().count(FTP_Event::UploadProcessComplete) + spy().count(FTP_Event::UploadProcessCancelled);
        QVERIFY(orphan->SaveText(QString()));
        QVERIFY2(twtest::WaitUntil(
                     [&] {
                         return spy().count(FTP_Event::UploadProcessComplete)
                                    + spy().count(FTP_Event::UploadProcessCancelled)
                                > ended
                             && !orphan->SavePending();
                     },
                     kEditorSavesWaitMs),
                 qPrintable(server->log()));
        // The typed text exists only in this window now, so it must still count as unsaved.
        QVERIFY(orphan->ContentsChanged());
        QVERIFY(script.Consumed());
        // The first dialog of the whole test must be this alert, so an alert during any earlier
        // save would fail here as well.
        QCOMPARE(script.MessageDialogs().first().message,
                 u"The file 'page.txt' was not saved on the server '127.0.0.1'."_qs);
        // The failed save must not have brought the removed folder and its file back.
        QVERIFY(!QFileInfo::exists(disk(u"sub/page.txt"_qs)));
    }
};

TW_TEST_MAIN(TstEditorSavesServers)
#include "tst_editor_saves_servers.moc"
