// A tour of the engine: one connection to a real server, driven the way the
// main window drives it, through everything a user does in a session. The
// same tour runs against pyftpdlib and vsftpd, passive and active, plain FTP,
// "FTPES" (TLS on both connections) and "FTPS" (TLS on the control
// connection only), and every step is checked on the wire, in the events and
// on the disks of both sides.

#include "close_watchdog_ticks.h"
#include "engine/ftp_command_socket.h"
#include "engine/ftp_directory_item.h"
#include "engine_accounts.h"
#include "listing_handler.h"
#include "recording_handler.h"
#include "server_modes.h"
#include "support/test_ca.h"
#include "support/wait_until.h"
#include "transfer_support.h"

#include <QtTest>

#include "support/test_main.h"

using twtest::RecordingHandler;
using twtest::ServerKind;

namespace {

constexpr int kStepMs = 30000;

// The listener: every event recorded, and the entries of each listing kept.
class Window : public twtest::ListingHandler {
public:
    QStringList LastListing() const
    {
        QStringList names;
        for (const FTP_DirectoryItemPtr& item : listings.value(listings.size() - 1))
            names.append(item->Name);
        names.sort();
        return names;
    }
    // The command sent right before the last copy of command, as the log shows them.
    QString SentBefore(const QString& command) const
    {
        const QStringList sent = sentLogCopies();
        const qsizetype at = sent.lastIndexOf(u"> "_qs + command + u'\r');
        return at > 0 ? sent.at(at - 1).mid(2).chopped(1) : QString();
    }
    // The transfers that ended badly.
    QStringList Failures() const
    {
        QStringList failures;
        for (const QString& line : lines({FTP_Event::FileDownloadComplete, FTP_Event::FileUploadComplete,
                                          FTP_Event::DownloadProcessComplete, FTP_Event::UploadProcessComplete,
                                          FTP_Event::DataTransferError})) {
            if (line.contains(u"| false"_qs) || line.endsWith(u": false"_qs)
                || line.startsWith(u"DataTransferError"_qs))
                failures.append(line);
        }
        return failures;
    }
};

// A small CR LF text.
QByteArray CrLfText()
{
    QByteArray text;
    for (int i = 1; i <= 40; ++i)
        text += "line " + QByteArray::number(i) + " of the notes\r\n";
    return text;
}

} // namespace

class TestEngineTour : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
    }

    void tour_data() { twtest::AddServerModes(); }

    void tour()
    {
        QFETCH(ServerKind, server);
        QFETCH(bool, passive);
        QFETCH(qint64, protocol);
        const bool vsftpd = server == ServerKind::Vsftpd;

        // The application's temporary folder and text-file extensions.
        twtest::TransferHost host;

        // The server, with a welcome text, a picture, CR LF notes and a folder
        // of documents waiting in the login folder. pyftpdlib sends a stored
        // text file as if its line ends were LF, so it keeps the notes with LF.
        twtest::RealServer site(server);
        QVERIFY2(site.start(), qPrintable(site.error()));
        const QDir disk(site.root());
        const QByteArray picture = twtest::RandomBytes(64 * 1024, 1);
        const QByteArray notes = CrLfText();
        const QByteArray document = twtest::RandomBytes(20000, 2);
        QVERIFY(twtest::WriteFile(disk.filePath(u"readme.txt"_qs), "Welcome.\n"));
        QVERIFY(twtest::WriteFile(disk.filePath(u"picture.bin"_qs), picture));
        QVERIFY(twtest::WriteFile(disk.filePath(u"notes.txt"_qs), vsftpd ? notes : twtest::Lines(notes)));
        QVERIFY(twtest::WriteFile(disk.filePath(u"docs/a.bin"_qs), document));
        QVERIFY(twtest::WriteFile(disk.filePath(u"docs/sub/b.txt"_qs), "one\ntwo\n"));

        // The local side: a folder for the downloads, and the files to upload.
        QTemporaryDir local;
        const QDir here(local.path());
        const tw::FolderItem downloads(here.filePath(u"downloads"_qs));
        QVERIFY(downloads.CreateAsFolder());
        const QByteArray upload = twtest::RandomBytes(48 * 1024, 3);
        const QByteArray treeFile = twtest::RandomBytes(30000, 4);
        QVERIFY(twtest::WriteFile(here.filePath(u"upload.bin"_qs), upload));
        QVERIFY(twtest::WriteFile(here.filePath(u"upload.txt"_qs), notes));
        QVERIFY(twtest::WriteFile(here.filePath(u"upload tree/x.bin"_qs), treeFile));
        QVERIFY(twtest::WriteFile(here.filePath(u"upload tree/deep/z.txt"_qs), "x\r\ny\r\n"));
        QVERIFY(here.mkpath(u"upload tree/none"_qs));

        // The account as the server list keeps it, and the window's listener.
        const twtest::FtpAccount account = site.account();
        auto record = twtest::MakeAccount(account.host, account.port, account.user, account.password, protocol);
        record->TransferMode = passive;
        auto window = QSharedPointer<Window>::create();
        FTP_CommandSocket connection(window, record, -1);
        // The close watchdog ends each listing and download a second after its
        // data connection has closed; ticked ten times as fast, it ends them a
        // tenth of a second after, on the same counts.
        const twtest::CloseWatchdogTicks ticks(&connection, 10);
        const auto story = [&] {
            return window->linesExcept({FTP_Event::DataTransferProgress}).join(u'\n') + u"\n--- server ---\n"_qs
                + site.log();
        };
        const auto until = [&](FTP_Event event) {
            const int seen = window->count(event);
            return [&window, event, seen] { return window->count(event) > seen; };
        };
        // One step: the call, and the wait for the event that ends it.
#define TOUR_STEP(event, call)                                                                             \
    do {                                                                                                   \
        const auto done = until(event);                                                                    \
        call;                                                                                              \
        QVERIFY2(twtest::WaitUntil(done, kStepMs), qPrintable(story()));                                   \
    } while (false)

        // 1. Connect: the login (with "AUTH TLS" for the protected forms), the
        //    home folder, and its first listing.
        TOUR_STEP(FTP_Event::DirectoryListComplete, connection.Connect());
        QCOMPARE(window->count(FTP_Event::HomeDirectoryFound), 1);
        const QString home = connection.GetCurrentPath();
        QCOMPARE(window->LastListing(),
                 (QStringList{u"docs"_qs, u"notes.txt"_qs, u"picture.bin"_qs, u"readme.txt"_qs}));

        // 2. A new folder: "MKD", then the folder is listed again and shows it.
        TOUR_STEP(FTP_Event::DirectoryCreationComplete, connection.CreateDirectory(u"tour folder"_qs));
        QVERIFY(QFileInfo(disk.filePath(u"tour folder"_qs)).isDir());
        QCOMPARE(window->LastListing(), (QStringList{u"docs"_qs, u"notes.txt"_qs, u"picture.bin"_qs,
                                                     u"readme.txt"_qs, u"tour folder"_qs}));

        // 3. Into the new folder and back out again.
        TOUR_STEP(FTP_Event::DirectoryListComplete, connection.ChangeDirectory(u"tour folder"_qs));
        QCOMPARE(window->LastListing(), QStringList());
        QVERIFY(connection.GetCurrentPath().endsWith(u"/tour folder"_qs));
        TOUR_STEP(FTP_Event::DirectoryListComplete, connection.ChangeDirectory(u".."_qs));
        QCOMPARE(connection.GetCurrentPath(), home);

        // 4. A binary file downloaded in image mode: the same bytes.
        TOUR_STEP(FTP_Event::DownloadProcessComplete,
                  connection.Download(twtest::Entry(u"picture.bin"_qs, false), downloads, QString(), QString(),
                                      QString()));
        QVERIFY(twtest::ReadFile(downloads.Child(u"picture.bin"_qs).NativePath()) == picture);
        QCOMPARE(window->SentBefore(u"SIZE picture.bin"_qs), u"TYPE I"_qs);

        // 5. A text file downloaded in text mode: the same lines, with the
        //    local line ends.
        TOUR_STEP(FTP_Event::DownloadProcessComplete,
                  connection.Download(twtest::Entry(u"notes.txt"_qs, false), downloads, QString(), QString(),
                                      QString()));
        const QByteArray gotNotes = twtest::ReadFile(downloads.Child(u"notes.txt"_qs).NativePath());
        QCOMPARE(window->SentBefore(u"SIZE notes.txt"_qs), u"TYPE A"_qs);
        QVERIFY(!gotNotes.contains('\r'));
        QVERIFY2(gotNotes == twtest::Lines(notes), qPrintable(twtest::Difference(gotNotes, twtest::Lines(notes))));

        // 6. A folder downloaded with everything in it, and the connection
        //    back in the folder the download started from.
        TOUR_STEP(FTP_Event::DownloadProcessComplete,
                  connection.Download(twtest::Entry(u"docs"_qs, true), downloads, QString(), QString(), QString()));
        const QString docs = downloads.Child(u"docs"_qs).NativePath();
        QCOMPARE(twtest::Tree(docs).keys(), (QStringList{u"a.bin"_qs, u"sub/"_qs, u"sub/b.txt"_qs}));
        QVERIFY(twtest::ReadFile(docs + u"/a.bin"_qs) == document);
        QCOMPARE(twtest::ReadFile(docs + u"/sub/b.txt"_qs), QByteArray("one\ntwo\n"));
        QCOMPARE(connection.GetCurrentPath(), home);

        // 7. An open: the file is fetched into the temporary folder and handed
        //    to the window to show.
        const tw::FolderItem temporary = tw::host().Folder_Temporary();
        TOUR_STEP(FTP_Event::DownloadProcessComplete,
                  connection.Open(twtest::Entry(u"readme.txt"_qs, false), temporary, QString(), QString(),
                                  QString()));
        const QString opened = temporary.Child(u"readme.txt"_qs).NativePath();
        QCOMPARE(window->lines({FTP_Event::FileOpen}),
                 QStringList{u"FileOpen: readme.txt | "_qs + home + u" | "_qs + opened});
        QCOMPARE(twtest::ReadFile(opened), QByteArray("Welcome.\n"));
        QVERIFY2(window->Failures().isEmpty(), qPrintable(window->Failures().join(u'\n')));

        // 8. A binary file uploaded into the current folder, which is listed
        //    again at the end.
        TOUR_STEP(FTP_Event::UploadProcessComplete,
                  connection.Upload(tw::FolderItem(here.filePath(u"upload.bin"_qs)), QString(), true, QString()));
        QVERIFY(twtest::ReadFile(disk.filePath(u"upload.bin"_qs)) == upload);
        QVERIFY(window->LastListing().contains(u"upload.bin"_qs));

        // 9. A CR LF text file uploaded in text mode: the same lines on the server.
        TOUR_STEP(FTP_Event::UploadProcessComplete,
                  connection.Upload(tw::FolderItem(here.filePath(u"upload.txt"_qs)), QString(), true, QString()));
        const QByteArray storedText = twtest::Lines(twtest::ReadFile(disk.filePath(u"upload.txt"_qs)));
        QVERIFY2(storedText == twtest::Lines(notes), qPrintable(twtest::Difference(storedText, twtest::Lines(notes))));
        QCOMPARE(window->SentBefore(u"STOR upload.txt"_qs), u"TYPE A"_qs);

        // 10. A folder uploaded with everything in it, its empty folder too,
        //     and the connection back in the folder the upload started from.
        TOUR_STEP(FTP_Event::UploadProcessComplete,
                  connection.Upload(tw::FolderItem(here.filePath(u"upload tree"_qs)), QString(), true, QString()));
        const QString tree = disk.filePath(u"upload tree"_qs);
        QCOMPARE(twtest::Tree(tree).keys(),
                 (QStringList{u"deep/"_qs, u"deep/z.txt"_qs, u"none/"_qs, u"x.bin"_qs}));
        QVERIFY(twtest::ReadFile(tree + u"/x.bin"_qs) == treeFile);
        QCOMPARE(twtest::Lines(twtest::ReadFile(tree + u"/deep/z.txt"_qs)), QByteArray("x\ny\n"));
        QCOMPARE(connection.GetCurrentPath(), home);
        QVERIFY2(window->Failures().isEmpty(), qPrintable(window->Failures().join(u'\n')));

        // 11. A rename: "SIZE" finds the new name free, "RNFR" and "RNTO" follow.
        TOUR_STEP(FTP_Event::FileRenamingComplete,
                  connection.Rename(u"readme.txt"_qs, u"read me.txt"_qs, 0, nullptr));
        QVERIFY(QFile::exists(disk.filePath(u"read me.txt"_qs)));

        // 12. A raw command typed by the user.
        TOUR_STEP(FTP_Event::CommandResponse, connection.SendCommand(u"NOOP"_qs));

        // 13. Permissions: pyftpdlib applies them; vsftpd refuses them to its
        //     anonymous user, and the run still ends as usual.
        TOUR_STEP(FTP_Event::BatchProcessComplete,
                  connection.SetPermissions(u"read me.txt"_qs, false, u"600"_qs, false, QString()));
        QCOMPARE(window->lastArgs(FTP_Event::FileBatchProcessComplete).endsWith(u"true"_qs), !vsftpd);

        // 14. The size of a folder, summed from its listings.
        QVERIFY(twtest::WriteFile(disk.filePath(u"tour folder/inside.txt"_qs), "12345"));
        TOUR_STEP(FTP_Event::FolderSizeComplete,
                  connection.FolderSize(twtest::Entry(u"tour folder"_qs, true), nullptr, 1, QString(), QString()));
        QCOMPARE(window->lastArgs(FTP_Event::FolderSizeComplete), u"5 | <none> | 1"_qs);

        // 15. A copy of a file beside it: down into the temporary folder and up
        //     again under the new name.
        TOUR_STEP(FTP_Event::UploadProcessComplete,
                  connection.Duplicate(twtest::Entry(u"picture.bin"_qs, false), u"picture copy.bin"_qs, QString(),
                                       QString()));
        QVERIFY(twtest::ReadFile(disk.filePath(u"picture copy.bin"_qs)) == picture);

        // 16. A folder moved into another: copied there, then deleted here.
        const QString tourFolder = (home.endsWith(u'/') ? home : home + u'/') + u"tour folder"_qs;
        TOUR_STEP(FTP_Event::DeletionProcessComplete,
                  connection.Move(twtest::Entry(u"docs"_qs, true), tourFolder, true, QString()));
        const QString moved = disk.filePath(u"tour folder/docs"_qs);
        QCOMPARE(twtest::Tree(moved).keys(), (QStringList{u"a.bin"_qs, u"sub/"_qs, u"sub/b.txt"_qs}));
        QVERIFY(twtest::ReadFile(moved + u"/a.bin"_qs) == document);
        QCOMPARE(twtest::Lines(twtest::ReadFile(moved + u"/sub/b.txt"_qs)), QByteArray("one\ntwo\n"));
        QVERIFY(!QFileInfo::exists(disk.filePath(u"docs"_qs)));

        // 17. A new, empty file.
        TOUR_STEP(FTP_Event::UploadProcessComplete, connection.NewFile(u"empty.txt"_qs));
        QCOMPARE(QFileInfo(disk.filePath(u"empty.txt"_qs)).size(), 0);
        QVERIFY2(window->Failures().isEmpty(), qPrintable(window->Failures().join(u'\n')));

        // 18. Deletion of everything listed, folders with their contents, in one run.
        const QList<FTP_DirectoryItemPtr> everything = window->listings.last();
        QCOMPARE(window->LastListing(),
                 (QStringList{u"empty.txt"_qs, u"notes.txt"_qs, u"picture copy.bin"_qs, u"picture.bin"_qs,
                              u"read me.txt"_qs, u"tour folder"_qs, u"upload tree"_qs, u"upload.bin"_qs,
                              u"upload.txt"_qs}));
        const auto deleted = until(FTP_Event::DeletionProcessComplete);
        const int runs = window->count(FTP_Event::DeletionProcessInitiated);
        for (const FTP_DirectoryItemPtr& item : everything)
            connection.Delete(item->Name, item->Folder, QString());
        QVERIFY2(twtest::WaitUntil(deleted, kStepMs), qPrintable(story()));
        QCOMPARE(window->count(FTP_Event::DeletionProcessInitiated), runs + 1);
        QCOMPARE(window->count(FTP_Event::FileDeletionError), 0);
        QCOMPARE(disk.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QCOMPARE(window->LastListing(), QStringList());

        // 19. Goodbye: "QUIT", and the server closes the connection.
        TOUR_STEP(FTP_Event::ServiceDisconnected, connection.CloseConnection(false));
#undef TOUR_STEP

        // Nothing went wrong on the way.
        QVERIFY2(window->Failures().isEmpty(), qPrintable(window->Failures().join(u'\n')));
        QCOMPARE(window->count(FTP_Event::CommandError), 0);
        QCOMPARE(window->count(FTP_Event::SocketError), 0);
        QCOMPARE(window->count(FTP_Event::ServiceLoginError), 0);
        QCOMPARE(host.logged, QStringList());
    }
};

TW_TEST_GUILESS_MAIN(TestEngineTour)
#include "tst_engine_tour.moc"
