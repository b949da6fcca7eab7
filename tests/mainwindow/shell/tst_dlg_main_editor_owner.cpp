/*
 * Checks the dealings between a main window and its editor windows, with recording connections in
 * place of real ones. Saves go in through Editor_Upload and show up as text in the connection's
 * calls; the answers of the server side are played by calling the Send_ methods of the listener
 * that the window gave to that connection. The window passes the ends of its uploads on to the
 * editors in Dialog_Edit, where TstOwnerEditor notes them. Prompts run inside those calls, so each
 * one has to be scripted beforehand, and Consumed then tells whether it came up.
 */
#include "mainwindow/layout/main_window_fixture.h"
#include "mainwindow/remote/remote_recording_connection.h"

#include "app/main.h"
#include "app/window_registry.h"
#include "common/editor_window_api.h"
#include "dialogs/dlg_file_exist_with_resume.h"
#include "engine/ftp_protocol.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

// An editor window as far as its main window sees it: what it shows, the
// account it was given, and each end of a save it was told.
class TstOwnerEditor final : public tw::WindowBase, public EditorWindowApi {
public:
    TstOwnerEditor(QString path, QString name) : path(std::move(path)), name(std::move(name)) { Super_Constructor(); }
    bool ShowsRemoteFile(const QString& p, const QString& n) const override { return p == path && n == name; }
    void SetSourceAccount(const EditorSourceAccount& a) override { account = a; }
    // Notes each end as name and result, such as a.txt:ok. A job that ends without naming a file
    // passes a null item, noted as :failed. On a failure it calls back into the owner while the
    // owner is still telling its editors.
    void SaveEnded(const tw::FolderItem& file, bool success) override
    {
        ends << (file.IsNull() ? QString() : file.Name()) + (success ? u":ok"_qs : u":failed"_qs);
        if (!success && owner)
            owner->Editor_SetOwnerClosing(false);
    }
    QString path;
    QString name;
    EditorSourceAccount account;
    QStringList ends;
    // Told of a failure, stops this main window's closing, as an editor does.
    EditorOwner* owner = nullptr;
};

FTP_ServerPtr tstOwnerServer(const QString& address, qint64 port, const QString& user)
{
    return FTP_ServerPtr::create(u"Site"_qs, address, port, QString(), QString(), true, user, u"secret"_qs,
                                 FTP_StoredProtocol(FTP_Protocol::Plain), QString(), FTP_Date::create(), false,
                                 QString());
}

// Answers the file-exists prompt with Skip, and counts it.
void tstOwnerAnswerSkip(tw::test::ScriptedModal& script)
{
    script.OnDialog<Dlg_FileExistWithResume>([](Dlg_FileExistWithResume& d) { d.PB_Skip()->Push(); });
}

} // namespace

// What a main window does for its editor windows: saves go only over a
// connection for the file's account and replace only that file, every end
// of such an upload reaches the editors, an opened file takes its account,
// and a file an editor shows is brought forward instead of fetched again.
class TstDlgMainEditorOwner : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindowFixture> fixture;
    std::unique_ptr<TstRemoteRecordingFactory> factory;
    std::unique_ptr<tw::test::ScriptedModal> modal;
    QTemporaryDir files;

    Dlg_Main& w() const { return fixture->w(); }
    // The connection that init opens comes first in the factory's lists, so first() is the
    // window's own, and last() right after another opening is the one just made.
    TstRemoteRecordingConnection& own() const { return *factory->connections.first(); }
    FTP_InterfaceHandler& ownListener() const { return *factory->listeners.first(); }
    tw::FolderItem file(const QString& name) const { return tw::FolderItem(files.filePath(name)); }
    // A one-shot upload's connection, to the first server row.
    FTP_InterfaceHandler& oneShot()
    {
        // The connection is opened for row 0, so the row has to exist before it. Every call adds a
        // further row and connection.
        w().LB_Servers()->AddRow(QStringList{u"s"_qs, QString()});
        w().FTP_OpenConnection(tstOwnerServer(u"other.test"_qs, 21, u"user"_qs), 0);
        return *factory->listeners.last();
    }
    static EditorSourceAccount account(const QString& address, qint64 port, const QString& user)
    {
        return {.Address = address, .Port = port, .UserID = user, .Name = QString()};
    }

private slots:
    void init()
    {
        fixture = std::make_unique<MainWindowFixture>();
        // Has to exist before the connection is opened below, because own() and ownListener() read
        // what the factory recorded. Opening with -1 makes it the window's own connection.
        factory = std::make_unique<TstRemoteRecordingFactory>();
        modal = std::make_unique<tw::test::ScriptedModal>();
        App().Prefs_TextFile_Ext = u"txt,html"_qs;
        w().FTP_OpenConnection(tstOwnerServer(u"ftp.example.test"_qs, 2121, u"user"_qs), -1);
    }
    void cleanup()
    {
        // One test sets this to a lambda that refers to its own local pointer, so it must not stay
        // for the next test. The rest goes in the reverse order of init.
        Windows().Dlg_Edit = nullptr;
        modal.reset();
        factory.reset();
        fixture.reset();
    }

    void aSaveGoesOnlyToTheFilesAccount_data()
    {
        QTest::addColumn<EditorSourceAccount>("from");
        QTest::addColumn<bool>("idle");
        QTest::addColumn<bool>("uploaded");
        QTest::addColumn<qint64>("processType");
        QTest::newRow("the same account, idle") << account(u"ftp.example.test"_qs, 2121, u"user"_qs) << true << true
                                                << qint64(5);
        // The address is compared without regard to case but the user name is not: User in the
        // last row is another account than user.
        QTest::newRow("the address in other letters") << account(u"FTP.Example.TEST"_qs, 2121, u"user"_qs) << true
                                                       << true << qint64(5);
        // A busy window still sends the upload but leaves Status_ProcessType at the running job's
        // value; only an idle one takes 5.
        QTest::newRow("the same account, busy") << account(u"ftp.example.test"_qs, 2121, u"user"_qs) << false
                                                << true << qint64(0);
        QTest::newRow("another server") << account(u"other.test"_qs, 2121, u"user"_qs) << true << false << qint64(0);
        QTest::newRow("another port") << account(u"ftp.example.test"_qs, 21, u"user"_qs) << true << false
                                      << qint64(0);
        QTest::newRow("another user") << account(u"ftp.example.test"_qs, 2121, u"User"_qs) << true << false
                                      << qint64(0);
    }
    void aSaveGoesOnlyToTheFilesAccount()
    {
        QFETCH(EditorSourceAccount, from);
        QFETCH(bool, idle);
        QFETCH(bool, uploaded);
        QFETCH(qint64, processType);
        w().Status_Idle = idle;
        w().Status_ProcessType = 0;
        // Stand for an answer given earlier in the running job, so that the checks below notice if
        // the editor's replace overwrites it.
        w().Status_TransferType = 2;
        w().Status_ApplyToAll = true;
        // Asking and sending must agree: where Editor_ConnectedTo says no, Editor_Upload returns
        // false and the connection records no call.
        QCOMPARE(w().Editor_ConnectedTo(from), uploaded);
        QCOMPARE(w().Editor_Upload(from, file(u"page.html"_qs), u"/pub"_qs), uploaded);
        QCOMPARE(own().calls, uploaded ? QStringList{u"Upload|page.html|/pub|1|I"_qs} : QStringList());
        QCOMPARE(w().Status_ProcessType, processType);
        // The window's remembered answer is the running job's, not the editor's.
        QCOMPARE(w().Status_TransferType, 2);
        QVERIFY(w().Status_ApplyToAll);
    }

    void noConnectionTakesNoSave()
    {
        // A connection was already opened by init, so a fresh window without one takes its place.
        // The old fixture goes first so that two never exist together.
        fixture.reset();
        fixture = std::make_unique<MainWindowFixture>();
        const EditorSourceAccount from = account(u"ftp.example.test"_qs, 2121, u"user"_qs);
        QVERIFY(!w().Editor_ConnectedTo(from));
        QVERIFY(!w().Editor_Upload(from, file(u"page.html"_qs), u"/pub"_qs));
    }

    // Replace answers the question for the saved file once; other files, a
    // second question and a one-shot upload's questions are asked.
    void theReplaceIsForTheSavedFileOnce()
    {
        const EditorSourceAccount from = account(u"ftp.example.test"_qs, 2121, u"user"_qs);
        QVERIFY(w().Editor_Upload(from, file(u"page.html"_qs), u"/pub"_qs));
        tstOwnerAnswerSkip(*modal);
        QCOMPARE(ownListener().Send_FileUploadOverwrite(file(u"other.html"_qs)), 0);
        QVERIFY(modal->Consumed());
        tstOwnerAnswerSkip(*modal);
        // Same file name, other connection: the question is still asked, and the waiting replace
        // is not used up, as the next call on the own listener shows.
        QCOMPARE(oneShot().Send_FileUploadOverwrite(file(u"page.html"_qs)), 0);
        QVERIFY(modal->Consumed());
        // No dialog is scripted here, so the 1 has to come from the waiting replace. That uses it
        // up, and the same question right after is put to the user.
        QCOMPARE(ownListener().Send_FileUploadOverwrite(file(u"page.html"_qs)), 1);
        tstOwnerAnswerSkip(*modal);
        QCOMPARE(ownListener().Send_FileUploadOverwrite(file(u"page.html"_qs)), 0);
        QVERIFY(modal->Consumed());
        ownListener().Send_FileUploadComplete(file(u"page.html"_qs), u"/pub"_qs, true, QString(), FTP_Window());
        // An upload that ended without the question leaves no replace behind.
        QVERIFY(w().Editor_Upload(from, file(u"page.html"_qs), u"/pub"_qs));
        ownListener().Send_FileUploadComplete(file(u"page.html"_qs), u"/pub"_qs, true, QString(), FTP_Window());
        tstOwnerAnswerSkip(*modal);
        QCOMPARE(ownListener().Send_FileUploadOverwrite(file(u"page.html"_qs)), 0);
        QVERIFY(modal->Consumed());
    }

    void everyEndOfAnUploadReachesTheEditors_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("fromOneShot");
        QTest::addColumn<QStringList>("ends");
        QTest::addColumn<bool>("alert");
        // Six events from each of two connections give 12 rows. The alert column is the same for
        // both: a one-shot upload's failure is shown to the user but not told to the editors.
        for (const bool fromOneShot : {false, true}) {
            const char* from = fromOneShot ? "one-shot" : "own";
            auto ends = [fromOneShot](const QStringList& told) { return fromOneShot ? QStringList() : told; };
            QTest::addRow("%s: file stored", from) << u"stored"_qs << fromOneShot << ends({u"a.txt:ok"_qs}) << false;
            QTest::addRow("%s: file failed", from) << u"failed"_qs << fromOneShot << ends({u"a.txt:failed"_qs})
                                                   << true;
            QTest::addRow("%s: file cancelled", from) << u"cancelled"_qs << fromOneShot
                                                      << ends({u"a.txt:failed"_qs}) << false;
            // Nothing is told for a job that went well, since stored files are reported one by
            // one.
            QTest::addRow("%s: job done", from) << u"job done"_qs << fromOneShot << QStringList() << false;
            QTest::addRow("%s: job failed", from) << u"job failed"_qs << fromOneShot << ends({u":failed"_qs})
                                                  << true;
            QTest::addRow("%s: job cancelled", from) << u"job cancelled"_qs << fromOneShot
                                                     << ends({u":failed"_qs}) << false;
        }
    }
    void everyEndOfAnUploadReachesTheEditors()
    {
        QFETCH(QString, event);
        QFETCH(bool, fromOneShot);
        QFETCH(QStringList, ends);
        QFETCH(bool, alert);
        TstOwnerEditor first(u"/pub"_qs, u"a.txt"_qs);
        TstOwnerEditor closed(u"/pub"_qs, u"b.txt"_qs);
        TstOwnerEditor second(u"/pub"_qs, u"c.txt"_qs);
        closed.Close();
        // The closed editor and the null entry stand between the live ones, so second hears the
        // end only if the walk goes on past both.
        w().Dialog_Edit = {&first, &closed, nullptr, &second};
        FTP_InterfaceHandler& listener = fromOneShot ? oneShot() : ownListener();
        if (alert)
            modal->AnswerMessageDialog(1);
        w().Status_ProcessType = 5;
        const tw::FolderItem a = file(u"a.txt"_qs);
        if (event == u"stored")
            listener.Send_FileUploadComplete(a, u"/pub"_qs, true, QString(), FTP_Window());
        else if (event == u"failed")
            listener.Send_FileUploadComplete(a, u"/pub"_qs, false, u"553 No"_qs, FTP_Window());
        else if (event == u"cancelled")
            listener.Send_FileUploadCancelled(a, u"/pub"_qs);
        else if (event == u"job done")
            listener.Send_UploadProcessComplete(true);
        else if (event == u"job failed")
            listener.Send_UploadProcessComplete(false);
        else
            listener.Send_UploadProcessCancelled();
        QCOMPARE(first.ends, ends);
        QCOMPARE(second.ends, ends);
        QVERIFY(closed.ends.isEmpty());
        QVERIFY(modal->Consumed());
    }

    // The editors hear of a failed job before a closing main window closes,
    // so one whose save failed can still stop it.
    void theEditorsHearBeforeTheOwnerCloses()
    {
        TstOwnerEditor editor(u"/pub"_qs, u"a.txt"_qs);
        editor.owner = &w();
        w().Dialog_Edit = {&editor};
        QVERIFY(fixture->show());
        w().Status_WindowIsClosing = true;
        w().Status_ProcessType = 5;
        modal->AnswerMessageDialog(1);
        // The order is what counts: the editor is told first and clears Status_WindowIsClosing
        // through its owner, and only then may the window act on the flag. The other way round it
        // would already have closed.
        ownListener().Send_UploadProcessComplete(false);
        QCOMPARE(editor.ends, QStringList{u":failed"_qs});
        QVERIFY(!w().Status_WindowIsClosing);
        QVERIFY(!w().IsClosed());
    }

    void anOpenedFileTakesTheSendersAccount()
    {
        QPointer<TstOwnerEditor> made;
        // Takes the place of the application's editor maker; the null check below fails if
        // Send_FileOpen never calls it. The account is then compared with that of the connection
        // init opened.
        Windows().Dlg_Edit = [&](MainWindowApi*, const QString& name, const QString& path, const tw::FolderItem&,
                                 qint64) -> tw::WindowBase* {
            made = new TstOwnerEditor(path, name);
            return made;
        };
        ownListener().Send_FileOpen(u"a.txt"_qs, u"/pub"_qs, file(u"a.txt"_qs));
        QVERIFY(made);
        QVERIFY(made->account.SameAs(account(u"ftp.example.test"_qs, 2121, u"user"_qs)));
        delete made.data();
    }

    // Opening a file an editor of the window shows brings that editor
    // forward; other files are fetched as the server's bytes.
    void aFileAnEditorShowsIsShownNotFetched_data()
    {
        QTest::addColumn<QString>("editorPath");
        QTest::addColumn<QString>("editorName");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<bool>("shown");
        // Folder and name must both match: with /docs and a.txt in the editor only b.txt is
        // fetched, while a.txt from /other holds nothing back.
        QTest::newRow("the editor's file") << u"/docs"_qs << u"a.txt"_qs << QStringList{u"b.txt"_qs} << true;
        QTest::newRow("the name in another folder") << u"/other"_qs << u"a.txt"_qs
                                                    << QStringList{u"a.txt"_qs, u"b.txt"_qs} << false;
        QTest::newRow("another name") << u"/docs"_qs << u"c.txt"_qs << QStringList{u"a.txt"_qs, u"b.txt"_qs}
                                      << false;
    }
    void aFileAnEditorShowsIsShownNotFetched()
    {
        QFETCH(QString, editorPath);
        QFETCH(QString, editorName);
        QFETCH(QStringList, opened);
        QFETCH(bool, shown);
        TstSendListing(ownListener(), u"/docs"_qs, {{u"a.txt"_qs}, {u"b.txt"_qs}});
        w().LB_Files()->SetSelected(0, true);
        w().LB_Files()->SetSelected(1, true);
        TstOwnerEditor editor(editorPath, editorName);
        w().Dialog_Edit = {&editor};
        // Drops what the setup made the connection record, so that only the download's calls are
        // read.
        own().calls.clear();
        w().File_Download(file(QString()), true, false);
        QStringList names;
        // A recorded call is one string split at the bars, with the kind of call in field 0 and
        // the file name in field 1. A missing field reads as an empty string through value(), so a
        // short record fails the comparison instead of stopping the run.
        for (const QString& call : std::as_const(own().calls)) {
            const QStringList parts = call.split(u'|');
            QCOMPARE(parts.value(0), u"Open"_qs);
            QCOMPARE(parts.value(4), u"I"_qs);
            names << parts.value(1);
        }
        QCOMPARE(names, opened);
        // The test never shows the editor itself, so its being visible can only come from
        // File_Download.
        QCOMPARE(editor.isVisible(), shown);
    }
};

Q_DECLARE_METATYPE(EditorSourceAccount)

TW_TEST_MAIN(TstDlgMainEditorOwner)
#include "tst_dlg_main_editor_owner.moc"
