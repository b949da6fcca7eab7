// A tour of the engine: one connection to a real server, driven the way the
// main window drives it, through everything a user does in a session. The
// same tour runs against pyftpdlib and vsftpd, passive and active, plain FTP,
// "FTPES" (TLS on both connections) and "FTPS" (TLS on the control
// connection only), and every step is checked on the wire, in the events and
// on the server's disk.

#include "engine/ftp_command_socket.h"
#include "engine/ftp_directory_item.h"
#include "engine_accounts.h"
#include "recording_handler.h"
#include "support/pyftpdlib_server.h"
#include "support/test_ca.h"
#include "support/vsftpd_server.h"

#include <QtTest>

using twtest::RecordingHandler;

namespace {

enum class Server { Pyftpdlib, Vsftpd };
enum Protocol : qint64 { Plain = 0, Ftpes = 1, Ftps = 2 };

// The listener: every event recorded, and the names of each listing kept.
class Window : public RecordingHandler {
public:
    QList<QStringList> listings;

    void Send_DirectoryListInitiated() override
    {
        listings.append(QStringList());
        RecordingHandler::Send_DirectoryListInitiated();
    }
    void Send_DirectoryListItem(const FTP_DirectoryItemPtr& item) override
    {
        if (!listings.isEmpty())
            listings.last().append(item->Name);
        RecordingHandler::Send_DirectoryListItem(item);
    }
    QStringList LastListing() const
    {
        QStringList names = listings.value(listings.size() - 1);
        names.sort();
        return names;
    }
};

bool WriteFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    return QDir().mkpath(QFileInfo(path).path()) && f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

} // namespace

class TestEngineTour : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
    }

    void tour_data()
    {
        QTest::addColumn<Server>("server");
        QTest::addColumn<bool>("passive");
        QTest::addColumn<qint64>("protocol");
        for (const auto& [server, name] : {std::pair{Server::Pyftpdlib, "pyftpdlib"}, std::pair{Server::Vsftpd, "vsftpd"}}) {
            for (const bool passive : {true, false}) {
                for (const auto& [protocol, pname] :
                     {std::pair{Plain, "plain"}, std::pair{Ftpes, "FTPES"}, std::pair{Ftps, "FTPS"}})
                    QTest::addRow("%s %s %s", name, passive ? "passive" : "active", pname)
                        << server << passive << qint64(protocol);
            }
        }
    }

    void tour()
    {
        QFETCH(Server, server);
        QFETCH(bool, passive);
        QFETCH(qint64, protocol);

        // The server, with one file waiting in the login folder.
        twtest::PyftpdlibServer pyftpdlib({.tls = true});
        twtest::VsftpdServer vsftpd;
        twtest::FtpAccount account;
        QString root;
        if (server == Server::Pyftpdlib) {
            QVERIFY2(pyftpdlib.start(), qPrintable(pyftpdlib.errorString()));
            account = pyftpdlib.account();
            root = pyftpdlib.rootPath();
        } else {
            QVERIFY2(vsftpd.start(), qPrintable(vsftpd.errorString()));
            account = vsftpd.account();
            root = vsftpd.rootPath();
        }
        const QDir disk(root);
        QVERIFY(WriteFile(disk.filePath(u"readme.txt"_qs), "Welcome.\n"));

        // The account as the server list keeps it, and the window's listener.
        auto record = twtest::MakeAccount(account.host, account.port, account.user, account.password, protocol);
        record->TransferMode = passive;
        auto window = QSharedPointer<Window>::create();
        FTP_CommandSocket connection(window, record, -1);
        const auto serverLog = [&] { return server == Server::Pyftpdlib ? pyftpdlib.log() : vsftpd.log(); };
        const auto story = [&] { return window->lines().join(u'\n') + u"\n--- server ---\n"_qs + serverLog(); };
        const auto until = [&](FTP_Event event) {
            const int seen = window->count(event);
            return [&window, event, seen] { return window->count(event) > seen; };
        };
#define TOUR_STEP(event, call)                                                                             \
    do {                                                                                                   \
        const auto done = until(event);                                                                    \
        call;                                                                                              \
        QVERIFY2(QTest::qWaitFor(done, 30000), qPrintable(story()));                                       \
    } while (false)

        // 1. Connect: the login (with "AUTH TLS" for the protected forms), the
        //    home folder, and its first listing.
        TOUR_STEP(FTP_Event::DirectoryListComplete, connection.Connect());
        QCOMPARE(window->count(FTP_Event::HomeDirectoryFound), 1);
        const QString home = connection.GetCurrentPath();
        QCOMPARE(window->LastListing(), QStringList{u"readme.txt"_qs});

        // 2. A new folder: "MKD", then the folder is listed again and shows it.
        TOUR_STEP(FTP_Event::DirectoryCreationComplete, connection.CreateDirectory(u"tour folder"_qs));
        QVERIFY(QFileInfo(disk.filePath(u"tour folder"_qs)).isDir());
        QCOMPARE(window->LastListing(), (QStringList{u"readme.txt"_qs, u"tour folder"_qs}));

        // 3. Into the new folder and back out again.
        TOUR_STEP(FTP_Event::DirectoryListComplete, connection.ChangeDirectory(u"tour folder"_qs));
        QCOMPARE(window->LastListing(), QStringList());
        QVERIFY(connection.GetCurrentPath().endsWith(u"/tour folder"_qs));
        TOUR_STEP(FTP_Event::DirectoryListComplete, connection.ChangeDirectory(u".."_qs));
        QCOMPARE(connection.GetCurrentPath(), home);

        // 4. A rename: "SIZE" finds the new name free, "RNFR" and "RNTO" follow.
        TOUR_STEP(FTP_Event::FileRenamingComplete,
                  connection.Rename(u"readme.txt"_qs, u"read me.txt"_qs, 0, nullptr));
        QVERIFY(QFile::exists(disk.filePath(u"read me.txt"_qs)));

        // 5. A raw command typed by the user.
        TOUR_STEP(FTP_Event::CommandResponse, connection.SendCommand(u"NOOP"_qs));

        // 6. Permissions: pyftpdlib applies them; vsftpd refuses them to its
        //    anonymous user, and the run still ends as usual.
        TOUR_STEP(FTP_Event::BatchProcessComplete,
                  connection.SetPermissions(u"read me.txt"_qs, false, u"600"_qs, false, QString()));
        QCOMPARE(window->lastArgs(FTP_Event::FileBatchProcessComplete).endsWith(u"true"_qs),
                 server == Server::Pyftpdlib);

        // 7. The size of a folder, summed from its listings.
        QVERIFY(WriteFile(disk.filePath(u"tour folder/inside.txt"_qs), "12345"));
        FTP_DirectoryItem folder;
        folder.Name = u"tour folder"_qs;
        folder.Folder = true;
        TOUR_STEP(FTP_Event::FolderSizeComplete, connection.FolderSize(folder, nullptr, 1, QString(), QString()));
        QCOMPARE(window->lastArgs(FTP_Event::FolderSizeComplete), u"5 | <none> | 1"_qs);

        // 8. Deletion of the folder with its contents and of the file, in one run.
        const auto deleted = until(FTP_Event::DeletionProcessComplete);
        connection.Delete(u"tour folder"_qs, true, QString());
        connection.Delete(u"read me.txt"_qs, false, QString());
        QVERIFY2(QTest::qWaitFor(deleted, 30000), qPrintable(story()));
        QCOMPARE(window->count(FTP_Event::DeletionProcessInitiated), 1);
        QCOMPARE(window->count(FTP_Event::FileDeletionError), 0);
        QCOMPARE(disk.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QCOMPARE(window->LastListing(), QStringList());

        // 9. Goodbye: "QUIT", and the server closes the connection.
        TOUR_STEP(FTP_Event::ServiceDisconnected, connection.CloseConnection(false));
#undef TOUR_STEP

        // Nothing went wrong on the way.
        QCOMPARE(window->count(FTP_Event::CommandError), 0);
        QCOMPARE(window->count(FTP_Event::SocketError), 0);
        QCOMPARE(window->count(FTP_Event::DataTransferError), 0);
        QCOMPARE(window->count(FTP_Event::ServiceLoginError), 0);
    }
};

QTEST_GUILESS_MAIN(TestEngineTour)
#include "tst_engine_tour.moc"
