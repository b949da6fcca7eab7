#include "engine/ftp_command_socket.h"
#include "operations_session.h"
#include "real_session.h"
#include "support/wait_until.h"
#include "transfer_support.h"

#include <QtTest>

#include "support/test_main.h"

using twtest::ServerKind;

namespace {

constexpr int kEntries = 20000;
constexpr qsizetype kBigSize = 2 * 1024 * 1024;

QString EntryName(int i)
{
    return QStringLiteral("e%1.txt").arg(i, 5, 10, QLatin1Char('0'));
}

// The names of the listed entries whose name starts with prefix, in the order they came.
QStringList Listed(const twtest::RecordingHandler& handler, const QString& prefix)
{
    QStringList out;
    for (const twtest::RecordingHandler::Record& r : handler.records()) {
        if (r.event == FTP_Event::DirectoryListItem && r.args.value(0).startsWith(prefix))
            out << r.args.value(0);
    }
    return out;
}

// While a listing is coming in, a download of one of its files at its first
// entry and a change of folder half-way.
struct SecondTasks {
    SecondTasks(FTP_CommandSocket& connection, twtest::RecordingHandler& handler, const QString& otherFolder,
                const QString& into)
    {
        handler.onEvent = [&connection, this, otherFolder, into](const twtest::RecordingHandler::Record& r) {
            if (r.event != FTP_Event::DirectoryListItem)
                return;
            ++entries;
            if (entries == 1)
                connection.Download(twtest::Entry(u"big.bin"_qs, false, kBigSize), tw::FolderItem(into), QString(),
                                    QString(), QString());
            else if (entries == kEntries / 2)
                connection.ChangeDirectory(otherFolder);
        };
    }
    int entries = 0;
};

} // namespace

// One task at a time on a connection: an operation asked for while another
// runs is refused with TaskRefused, sends nothing and writes nothing; the
// running task ends as if nothing had been asked.
class TestFtpOneTask : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A 20,000-entry listing on a real server, with a download and a change of
    // folder asked for while it comes in: the listing arrives whole, both are
    // refused, nothing is written; asked for again, each does its own work.
    void secondTasksDuringAListing_data() { twtest::AddServers(); }
    void secondTasksDuringAListing()
    {
        QFETCH(ServerKind, server);
        twtest::RealSession s(server);
        QVERIFY2(s.Start(), qPrintable(s.error));
        for (int i = 0; i < kEntries; ++i)
            QVERIFY(twtest::WriteFile(s.Disk(u"many/"_qs + EntryName(i)), QByteArray()));
        const QByteArray big = twtest::RandomBytes(kBigSize, 37);
        QVERIFY(twtest::WriteFile(s.Disk(u"many/big.bin"_qs), big));
        QVERIFY(twtest::WriteFile(s.Disk(u"other/only.txt"_qs), "only\n"));
        QVERIFY2(s.Connect(), qPrintable(s.Log()));
        QTemporaryDir local;

        SecondTasks second(*s.connection, *s.handler, s.Remote(u"other"_qs), local.path());
        s.connection->ChangeDirectory(s.Remote(u"many"_qs));
        QVERIFY2(s.WaitFor(FTP_Event::DirectoryListComplete), qPrintable(s.Log()));
        s.handler->onEvent = nullptr;

        QCOMPARE(Listed(*s.handler, u"e"_qs).size(), kEntries);
        QCOMPARE(s.handler->lines({FTP_Event::TaskRefused}),
                 (QStringList{u"TaskRefused: Download | LIST-2"_qs, u"TaskRefused: ChangeDirectory | LIST-2"_qs}));
        QCOMPARE(s.Commands(), (QStringList{u"CWD "_qs + s.Remote(u"many"_qs), u"PWD"_qs, u"PASV"_qs, u"TYPE A"_qs,
                                            u"LIST -al"_qs}));
        QCOMPARE(s.handler->count(FTP_Event::DownloadProcessInitiated), 0);
        QCOMPARE(s.connection->GetCurrentPath(), s.Remote(u"many"_qs));
        QCOMPARE(twtest::Tree(local.path()), (QMap<QString, QByteArray>{}));

        s.handler->clear();
        s.connection->Download(twtest::Entry(u"big.bin"_qs, false, kBigSize), tw::FolderItem(local.path()), QString(),
                               QString(), QString());
        QVERIFY2(s.WaitFor(FTP_Event::DownloadProcessComplete), qPrintable(s.Log()));
        QCOMPARE(s.handler->lastArgs(FTP_Event::DownloadProcessComplete), u"true"_qs);
        const QByteArray got = twtest::ReadFile(local.filePath(u"big.bin"_qs));
        QVERIFY2(got == big, qPrintable(twtest::Difference(got, big)));
        s.handler->clear();
        s.connection->ChangeDirectory(s.Remote(u"other"_qs));
        QVERIFY2(s.WaitFor(FTP_Event::DirectoryListComplete), qPrintable(s.Log()));
        QCOMPARE(Listed(*s.handler, QString()).filter(QRegularExpression(u"^[^.]"_qs)), QStringList{u"only.txt"_qs});
        QCOMPARE(s.handler->count(FTP_Event::TaskRefused), 0);
    }

    // The same on a scripted server in active mode; the refused tasks leave
    // nothing in the server's transcript.
    void secondTasksDuringAScriptedListing()
    {
        twtest::OperationsSession s;
        QVERIFY2(s.started, qPrintable(s.server.errorString()));
        QVERIFY2(s.LogIn("/"), qPrintable(s.server.describe()));
        QByteArray listing;
        for (int i = 0; i < kEntries; ++i)
            listing += twtest::FileLine(EntryName(i).toUtf8());
        s.ExpectCwd("/many", "/many");
        s.ExpectListing(listing);
        QTemporaryDir local;
        SecondTasks second(*s.connection, *s.handler, u"/other"_qs, local.path());
        s.connection->ChangeDirectory(u"/many"_qs);
        QVERIFY2(s.WaitFor(FTP_Event::DirectoryListComplete), qPrintable(s.server.describe()));
        s.handler->onEvent = nullptr;
        QCOMPARE(Listed(*s.handler, u"e"_qs).size(), kEntries);
        QCOMPARE(s.handler->lines({FTP_Event::TaskRefused}),
                 (QStringList{u"TaskRefused: Download | LIST-2"_qs, u"TaskRefused: ChangeDirectory | LIST-2"_qs}));
        QVERIFY2(s.Sync(), qPrintable(s.server.describe()));
        QCOMPARE(s.Commands(), (QList<QByteArray>{"CWD /many", "PWD", "PORT", "TYPE A", "LIST -al", "NOOP"}));
        QCOMPARE(s.server.unscripted(), QList<QByteArray>());
        QCOMPARE(twtest::Tree(local.path()), (QMap<QString, QByteArray>{}));

        s.ExpectCwd("/other", "/other");
        s.ExpectListing(twtest::FileLine("only.txt"));
        s.handler->clear();
        s.connection->ChangeDirectory(u"/other"_qs);
        QVERIFY2(s.WaitFor(FTP_Event::DirectoryListComplete), qPrintable(s.server.describe()));
        QCOMPARE(Listed(*s.handler, QString()), QStringList{u"only.txt"_qs});
        QCOMPARE(s.connection->GetCurrentPath(), u"/other"_qs);
    }

    // Every operation that would start a task is refused while one runs; none
    // of them sends a command or raises any event but the refusal.
    void everyOperationIsRefusedWhileATaskRuns()
    {
        twtest::OperationsSession s;
        QVERIFY2(s.started, qPrintable(s.server.errorString()));
        QVERIFY2(s.LogIn("/"), qPrintable(s.server.describe()));
        QTemporaryDir local;
        QVERIFY(twtest::WriteFile(local.filePath(u"up.txt"_qs), "up\n"));
        // "CWD" taken and not answered: the change of folder runs.
        s.server.expect("CWD /slow", QList<QByteArray>{});
        s.connection->ChangeDirectory(u"/slow"_qs);
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        s.handler->clear();

        const FTP_DirectoryItem file = twtest::Entry(u"a.txt"_qs, false, 5);
        const FTP_DirectoryItem folder = twtest::Entry(u"f"_qs, true);
        FTP_CommandSocket& c = *s.connection;
        c.ChangeDirectory(u"/else"_qs);
        c.Download(file, tw::FolderItem(local.path()), QString(), QString(), QString());
        c.Open(file, tw::FolderItem(local.path()), QString(), QString(), QString());
        c.Upload(tw::FolderItem(local.filePath(u"up.txt"_qs)), QString(), true, QString());
        c.Rename(u"a.txt"_qs, u"b.txt"_qs, 0, FTP_Window());
        c.CreateDirectory(u"new"_qs);
        c.Delete(u"a.txt"_qs, false, QString());
        c.SetPermissions(u"a.txt"_qs, false, u"644"_qs, false, QString());
        c.SetOwner(u"a.txt"_qs, false, u"joe"_qs, false, QString());
        c.SetGroup(u"a.txt"_qs, false, u"staff"_qs, false, QString());
        c.SetOwnerAndGroup(u"a.txt"_qs, false, u"joe;staff"_qs, false, QString());
        c.NewFile(u"empty.txt"_qs);
        c.Duplicate(file, u"copy.txt"_qs, QString(), QString());
        c.Move(file, u"/else"_qs, true, QString());
        c.FolderSize(folder, FTP_Window(), 0, QString(), QString());
        c.SendCommand(u"NOOP"_qs);
        QTest::qWait(100);
        QStringList expected;
        for (const char* operation :
             {"ChangeDirectory", "Download", "Open", "Upload", "Rename", "CreateDirectory", "Delete", "SetPermissions",
              "SetOwner", "SetGroup", "SetOwnerAndGroup", "NewFile", "Duplicate", "Move", "FolderSize", "SendCommand"})
            expected << u"TaskRefused: "_qs + QLatin1String(operation) + u" | LIST-0"_qs;
        QCOMPARE(s.handler->linesExcept({}), expected);
        QCOMPARE(s.server.transcript().mid(s.loginCommands), (QList<QByteArray>{"CWD /slow"}));
        QCOMPARE(twtest::Tree(local.path()).keys(), QStringList{u"up.txt"_qs});
    }
};

TW_TEST_GUILESS_MAIN(TestFtpOneTask)
#include "tst_ftp_one_task.moc"
