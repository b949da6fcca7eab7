#include "activity_limit.h"
#include "close_watchdog_ticks.h"
#include "engine/data/ftp_data_socket_close_watchdog.h"
#include "engine/data/ftp_upload_thread.h"
#include "engine/ftp_line_breaks.h"
#include "engine/ftp_local_path.h"
#include "held_data_connection.h"
#include "scripted_session.h"
#include "transfer_support.h"

#include <QElapsedTimer>
#include <QtTest>

#include "support/test_main.h"

using twtest::ScriptedServer;

namespace {

constexpr int kTransfersWaitMs = 15000;

QByteArray Pasv(ScriptedServer& server)
{
    return ScriptedServer::pasvReply("127,0,0,1", server.listenForTransfer());
}

// The login and the listing that follows it, ending in "/".
bool LogIn(twtest::Session& s)
{
    twtest::ExpectLogin(s.server);
    s.server.expect("PWD", twtest::PathReply("/"));
    s.server.expect("PASV", Pasv(s.server));
    s.server.expect("TYPE A", "200 Type set to A.\r\n");
    s.server.expectPassiveSend("LIST -al", QByteArray());
    s.connection->Connect();
    const bool done = QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DirectoryListComplete) == 1; }, kTransfersWaitMs);
    s.handler->clear();
    return done && s.server.waitForScriptDone();
}

// Uploads file into "/" and waits for the run's end: true when it ended whole.
bool UploadsWhole(twtest::Session& s, const QString& file)
{
    s.connection->Upload(tw::FolderItem(file), QString(), false, QString());
    return QTest::qWaitFor([&] { return s.handler->count(FTP_Event::UploadProcessComplete) == 1; }, kTransfersWaitMs)
        && s.handler->lastArgs(FTP_Event::UploadProcessComplete) == u"true"_qs;
}

// How the server ends a download it has accepted: it refuses it after its
// "150", or the data connection is reset half-way and the server says so
// ("426") or does not know ("226": a box on the way reset it), or it closes
// the data connection half-way and says "226".
enum class Cut { Refused425, Reset426, Reset226, Short226 };

// How the data connection of a listing the server fails ends.
enum class ListingEnd { Reset, Stalled, Closed };

// Where an upload run is when its server goes.
enum class UploadCut { File, FolderSecondFile, FolderMkd, FolderCwd, OneShot, EditorSave };

// The script of a download of name from "/" (text when its name ends in
// ".txt"): what "SIZE" announces, and the offset of "REST" when it resumes.
void ExpectDownload(ScriptedServer& server, const QByteArray& name, qsizetype size, std::optional<qint64> resumeAt)
{
    const bool text = name.endsWith(".txt");
    server.expect(text ? "TYPE A" : "TYPE I", "200 Type set.\r\n");
    server.expect("SIZE " + name,
                  text ? QByteArray("550 SIZE not allowed in ASCII mode.\r\n")
                       : "213 " + QByteArray::number(size) + "\r\n");
    server.expect("PASV", Pasv(server));
    if (resumeAt)
        server.expect("REST " + QByteArray::number(*resumeAt), "350 Restarting.\r\n");
}

// Text of about size bytes in lines of the local form, so that what was
// written is the bytes sent.
QByteArray TextOf(qsizetype size, const QByteArray& tag)
{
    QByteArray text;
    for (int i = 0; text.size() < size; ++i)
        text += tag + ' ' + QByteArray::number(i).rightJustified(7, '0') + " of the text\n";
    return text;
}

// The server accepts "RETR" and then the transfer goes wrong as cut says, with part of bytes sent.
void ExpectCutRetr(ScriptedServer& server, const QByteArray& name, Cut cut, const QByteArray& part)
{
    switch (cut) {
    case Cut::Refused425:
        // Two reads, so the "150" is acted on before the "425" comes.
        server.setChunkPauseMs(100);
        server.expect("RETR " + name, QList<QByteArray>{"150 Opening data connection.\r\n",
                                                        "425 Can't open data connection.\r\n"});
        return;
    case Cut::Reset426:
        server.expectPassiveSendReset("RETR " + name, part);
        return;
    case Cut::Reset226:
        server.expectPassiveSendReset("RETR " + name, part, "150 Opening data connection.\r\n",
                                      "226 Transfer complete.\r\n");
        return;
    case Cut::Short226:
        server.expectPassiveSend("RETR " + name, part);
        return;
    }
}

} // namespace

// Transfers against replies no real server sends, or sends only by chance:
// hostile names in a listing, a short binary download, a download whose data
// connection is closed before its "226", or long after it, or never, "125"
// before an upload, a CR LF split by the upload's chunk boundary, downloads
// cut or reset after the server accepted them, transfers that stall, an
// upload whose server goes away.
class TestFtpTransfersScripted : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Names from the listing that would leave the destination fail on their
    // own; nothing is written outside it and the rest of the folder arrives.
    void hostileListingWritesNothingOutside()
    {
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("CWD evil", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/evil"));
        s.server.expect("PASV", Pasv(s.server));
        s.server.expect("TYPE A", "200 Type set to A.\r\n");
        s.server.expectPassiveSend("LIST -al",
                                   "-rw-r--r-- 1 u g 5 Mar  5 2021 ../evil\r\n"
                                   "-rw-r--r-- 1 u g 5 Mar  5 2021 a/b\r\n"
                                   "drwxr-xr-x 2 u g 4096 Mar  5 2021 ..\r\n"
                                   "-rw-r--r-- 1 u g 4 Mar  5 2021 ok.txt\r\n");

        QTemporaryDir top;
        const QString dest = top.filePath(u"dest"_qs);
        QVERIFY(QDir().mkpath(dest));
        s.connection->Download(twtest::Entry(u"evil"_qs, true), tw::FolderItem(dest), QString(), QString(), QString());
        // A passive listener serves one transfer: the next is opened once the
        // listing is in, while the close watchdog waits.
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        s.server.expect("SIZE ok.txt", "213 4\r\n");
        s.server.expect("PASV", Pasv(s.server));
        s.server.expectPassiveSend("RETR ok.txt", "ok\r\n");
        // Nothing is asked for the names that cannot be stored; the folder's end goes back up.
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("CWD /", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/"));
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DownloadProcessComplete) == 1; }, kTransfersWaitMs),
                 qPrintable(s.server.describe()));
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe() + s.Events().join(u'\n')));

        QCOMPARE(twtest::Tree(top.path()).keys(), (QStringList{u"dest/"_qs, u"dest/evil/"_qs, u"dest/evil/ok.txt"_qs}));
        QCOMPARE(twtest::ReadFile(dest + u"/evil/ok.txt"_qs), QByteArray("ok\n"));
        QCOMPARE(s.handler->lines({FTP_Event::FileDownloadComplete, FTP_Event::FileDownloadRefused,
                                   FTP_Event::DownloadProcessComplete}),
                 (QStringList{u"FileDownloadComplete: evil | / | <none> | true | "_qs,
                              u"FileDownloadComplete: ok.txt | /evil | "_qs + dest + u"/evil/ok.txt | true | "_qs,
                              u"FileDownloadRefused: a/b | /evil | "_qs + FTP_NotOneLocalEntry(),
                              u"FileDownloadRefused: ../evil | /evil | "_qs + FTP_NotOneLocalEntry(),
                              u"FileDownloadComplete: evil | / | <none> | true | "_qs,
                              u"DownloadProcessComplete: false"_qs}));
    }

    // An entry that cannot be fetched as it is named (a lone CR or a NUL no
    // command can carry; a file, folder or link name longer than a local
    // folder entry takes) is passed over and told before anything is asked
    // for it; the entries after it still arrive, and the run ends as failed.
    void badEntriesArePassedOver()
    {
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        const QByteArray longFile(256, 'f');
        const QByteArray longFolder(256, 'd');
        const QByteArray longLink(256, 'l');
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("CWD top", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/top"));
        s.server.expect("PASV", Pasv(s.server));
        s.server.expect("TYPE A", "200 Type set to A.\r\n");
        // Fetched from the last line up.
        s.server.expectPassiveSend("LIST -al", "-rw-r--r-- 1 u g 3 Mar  5 2021 ok.txt\r\n"
                                               "-rw-r--r-- 1 u g 5 Mar  5 2021 " + longFile + "\r\n"
                                               "drwxr-xr-x 2 u g 4096 Mar  5 2021 " + longFolder + "\r\n"
                                               "lrwxrwxrwx 1 u g 5 Mar  5 2021 " + longLink + " -> z.txt\r\n"
                                               + QByteArray("-rw-r--r-- 1 u g 5 Mar  5 2021 n\0ul\r\n", 37)
                                               + "-rw-r--r-- 1 u g 5 Mar  5 2021 a\rb\r\n"
                                                 "-rw-r--r-- 1 u g 3 Mar  5 2021 z.txt\r\n");
        QTemporaryDir dest;
        s.connection->Download(twtest::Entry(u"top"_qs, true), tw::FolderItem(dest.path()), QString(), QString(),
                               QString());
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        s.server.expect("SIZE z.txt", "213 3\r\n");
        s.server.expect("PASV", Pasv(s.server));
        s.server.expectPassiveSend("RETR z.txt", "zz\n");
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe() + s.Events().join(u'\n')));
        s.server.expect("SIZE ok.txt", "213 3\r\n");
        s.server.expect("PASV", Pasv(s.server));
        s.server.expectPassiveSend("RETR ok.txt", "ok\n");
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("CWD /", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/"));
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DownloadProcessComplete) == 1; },
                                 kTransfersWaitMs),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));

        const QMap<QString, QByteArray> expected{
            {u"top/"_qs, {}}, {u"top/ok.txt"_qs, "ok\n"}, {u"top/z.txt"_qs, "zz\n"}};
        QCOMPARE(twtest::Tree(dest.path()), expected);
        QCOMPARE(s.handler->lines({FTP_Event::FileDownloadRefused, FTP_Event::DownloadProcessComplete}),
                 (QStringList{u"FileDownloadRefused: a\\rb | /top | "_qs + FTP_LineBreakRefusal(),
                              u"FileDownloadRefused: "_qs + QString(u"n\0ul"_qs) + u" | /top | "_qs
                                  + FTP_LineBreakRefusal(),
                              u"FileDownloadRefused: "_qs + QString::fromLatin1(longLink) + u" | /top | "_qs
                                  + FTP_NotOneLocalEntry(),
                              u"FileDownloadRefused: "_qs + QString::fromLatin1(longFolder) + u" | /top | "_qs
                                  + FTP_NotOneLocalEntry(),
                              u"FileDownloadRefused: "_qs + QString::fromLatin1(longFile) + u" | /top | "_qs
                                  + FTP_NotOneLocalEntry(),
                              u"DownloadProcessComplete: false"_qs}));
    }

    // A folder's copy is made of the names listed on the way down, whatever
    // the server says its current folder is after each "CWD": a server that
    // reports "/.ssh" for "tree" and "/" for "tree/sub" chooses nothing.
    void folderCopyFollowsTheListedNames()
    {
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("CWD tree", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/.ssh"));
        s.server.expect("PASV", Pasv(s.server));
        s.server.expect("TYPE A", "200 Type set to A.\r\n");
        s.server.expectPassiveSend("LIST -al", "-rw-r--r-- 1 u g 4 Mar  5 2021 authorized_keys\r\n"
                                               "drwxr-xr-x 2 u g 4096 Mar  5 2021 sub\r\n");
        QTemporaryDir dest;
        s.connection->Download(twtest::Entry(u"tree"_qs, true), tw::FolderItem(dest.path()), QString(), QString(),
                               u"tree"_qs);
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("CWD sub", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/"));
        s.server.expect("PASV", Pasv(s.server));
        s.server.expect("TYPE A", "200 Type set to A.\r\n");
        s.server.expectPassiveSend("LIST -al", "-rw-r--r-- 1 u g 2 Mar  5 2021 x\r\n");
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("SIZE x", "213 2\r\n");
        s.server.expect("PASV", Pasv(s.server));
        s.server.expectPassiveSend("RETR x", "xx");
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        s.server.expect("CWD /.ssh", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/.ssh"));
        s.server.expect("SIZE authorized_keys", "213 4\r\n");
        s.server.expect("PASV", Pasv(s.server));
        s.server.expectPassiveSend("RETR authorized_keys", "key\n");
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        s.server.expect("CWD /", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/"));
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DownloadProcessComplete) == 1; },
                                 kTransfersWaitMs),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        QCOMPARE(s.handler->lastArgs(FTP_Event::DownloadProcessComplete), u"true"_qs);
        const QMap<QString, QByteArray> expected{{u"tree/"_qs, {}},
                                                 {u"tree/authorized_keys"_qs, "key\n"},
                                                 {u"tree/sub/"_qs, {}},
                                                 {u"tree/sub/x"_qs, "xx"}};
        QCOMPARE(twtest::Tree(dest.path()), expected);
    }

    // A binary download that ends before the size "SIZE" announced is a
    // failure, and the run's one end event says so.
    void shortBinaryDownloadFails()
    {
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("SIZE big.bin", "213 100\r\n");
        s.server.expect("PASV", Pasv(s.server));
        s.server.expectPassiveSend("RETR big.bin", QByteArray(50, 'x'));

        QTemporaryDir dest;
        s.connection->Download(twtest::Entry(u"big.bin"_qs, false, 100), tw::FolderItem(dest.path()), QString(),
                               QString(), QString());
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DownloadProcessComplete) == 1; }, kTransfersWaitMs),
                 qPrintable(s.server.describe()));
        QVERIFY(s.Sync());
        const QString local = dest.filePath(u"big.bin"_qs);
        QCOMPARE(s.handler->lines({FTP_Event::FileDownloadComplete, FTP_Event::DownloadProcessComplete}),
                 (QStringList{u"FileDownloadComplete: big.bin | / | "_qs + local
                                  + u" | false | File partially downloaded: 50 of 100 bytes came."_qs,
                              u"DownloadProcessComplete: false"_qs}));
    }

    // The server closed the data connection before its "226": every byte is
    // in, so the download ends at the "226" instead of when the close
    // watchdog has counted its wait. Its progress steps add up to the file.
    void closedDownloadEndsAtItsConfirmation()
    {
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        const QByteArray bytes = twtest::RandomBytes(3 * 1024 * 1024 + 17, 5);
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("SIZE a.bin", "213 " + QByteArray::number(bytes.size()) + "\r\n");
        s.server.expect("PASV", Pasv(s.server));
        s.server.expectPassiveSend("RETR a.bin", bytes);

        QTemporaryDir dest;
        qint64 countedAtEnd = -1;
        s.handler->onEvent = [&](const twtest::RecordingHandler::Record& r) {
            if (r.event == FTP_Event::DownloadProcessComplete && s.connection->DataSocketCloseWatchDog)
                countedAtEnd = s.connection->DataSocketCloseWatchDog->TotalTime();
        };
        s.connection->Download(twtest::Entry(u"a.bin"_qs, false, bytes.size()), tw::FolderItem(dest.path()),
                               QString(), QString(), QString());
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DownloadProcessComplete) == 1; }, kTransfersWaitMs),
                 qPrintable(s.server.describe()));
        s.handler->onEvent = nullptr;
        QCOMPARE(s.handler->lastArgs(FTP_Event::DownloadProcessComplete), u"true"_qs);
        QVERIFY(twtest::ReadFile(dest.filePath(u"a.bin"_qs)) == bytes);
        QVERIFY2(countedAtEnd >= 0 && countedAtEnd < FTP_DataSocketCloseWatchDog::kClosedAfterMs,
                 qPrintable(QString::number(countedAtEnd)));
        qint64 progress = 0;
        for (const twtest::RecordingHandler::Record& r : s.handler->records()) {
            if (r.event == FTP_Event::DataTransferProgress)
                progress += r.args.value(1).toLongLong();
        }
        QCOMPARE(progress, qint64(bytes.size()));
    }

    // The "226" overtakes half of a text download. The download ends when
    // its data connection does, however late: whole and once, or, when the
    // connection falls silent, as a failure once the watchdog's limit of
    // silence is counted (its ticks hurried here), never as a success.
    void downloadEndsWithItsDataConnection_data()
    {
        QTest::addColumn<twtest::LateData>("late");
        QTest::newRow("closed 4 s after the 226") << twtest::LateData::ClosedLater;
        QTest::newRow("silent and never closed") << twtest::LateData::Silent;
    }
    void downloadEndsWithItsDataConnection()
    {
        QFETCH(twtest::LateData, late);
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        QByteArray text;
        for (int i = 0; text.size() < 960000; ++i)
            text += "line " + QByteArray::number(i).rightJustified(7, '0') + " of a text that a server flushes late\r\n";
        const qsizetype half = text.size() / 2 + 3;
        twtest::HeldDataConnection data;
        QVERIFY(data.Listen());
        s.server.expect("TYPE A", "200 Type set to A.\r\n");
        s.server.expect("SIZE big.txt", "550 SIZE not allowed in ASCII mode.\r\n");
        s.server.expect("PASV", data.PasvReply());
        s.server.expect("RETR big.txt", "150 Opening data connection.\r\n");

        QTemporaryDir dest;
        std::unique_ptr<twtest::CloseWatchdogTicks> ticks;
        if (late == twtest::LateData::Silent)
            ticks = std::make_unique<twtest::CloseWatchdogTicks>(s.connection.get(), 5);
        qint64 countedAtEnd = -1;
        s.handler->onEvent = [&](const twtest::RecordingHandler::Record& r) {
            if (r.event == FTP_Event::DownloadProcessComplete && s.connection->DataSocketCloseWatchDog)
                countedAtEnd = s.connection->DataSocketCloseWatchDog->TotalTime();
        };
        s.connection->Download(twtest::Entry(u"big.txt"_qs, false, text.size()), tw::FolderItem(dest.path()),
                               QString(), QString(), QString());
        QVERIFY2(data.WaitForClient(kTransfersWaitMs), qPrintable(s.server.describe()));
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        QVERIFY(data.Send(text.left(half)));
        s.server.sendRaw("226 Transfer complete.\r\n");
        if (late == twtest::LateData::ClosedLater) {
            QTest::qWait(4000);
            QCOMPARE(s.handler->count(FTP_Event::DownloadProcessComplete), 0);
            QVERIFY(data.Send(text.mid(half)));
            data.Close();
        }
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DownloadProcessComplete) == 1; }, kTransfersWaitMs),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        s.handler->onEvent = nullptr;
        QVERIFY(s.Sync());

        const bool whole = late == twtest::LateData::ClosedLater;
        const QString local = dest.filePath(u"big.txt"_qs);
        const QString done = whole ? u"true"_qs : u"false"_qs;
        QCOMPARE(s.handler->lines({FTP_Event::FileDownloadComplete, FTP_Event::DownloadProcessComplete,
                                   FTP_Event::DataTransferError, FTP_Event::CommandError})
                     .replaceInStrings(local, u"<local>"_qs),
                 (QStringList{u"FileDownloadComplete: big.txt | / | <local> | "_qs + done + u" | "_qs
                                  + (whole ? QString()
                                           : u"Transfer aborted: no data came for 30 s and the data connection "
                                             u"did not close."_qs),
                              u"DownloadProcessComplete: "_qs + done}));
        if (whole) {
            const QByteArray got = twtest::ReadFile(local);
            QVERIFY2(got == twtest::Lines(text), qPrintable(twtest::Difference(got, twtest::Lines(text))));
        } else {
            QVERIFY2(countedAtEnd >= FTP_DataSocketCloseWatchDog::kSilentLimitMs, qPrintable(QString::number(countedAtEnd)));
        }
    }

    // A folder's listing that falls silent after its "226" fails the folder's
    // download: no entry of half a listing is fetched, and the run ends failed
    // in the folder it started in.
    void folderDownloadFailsOnASilentListing()
    {
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        twtest::HeldDataConnection data;
        QVERIFY(data.Listen());
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("CWD dir", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/dir"));
        s.server.expect("PASV", data.PasvReply());
        s.server.expect("TYPE A", "200 Type set to A.\r\n");
        s.server.expect("LIST -al", "150 Here it comes.\r\n");

        QTemporaryDir dest;
        const twtest::CloseWatchdogTicks ticks(s.connection.get(), 5);
        s.connection->Download(twtest::Entry(u"dir"_qs, true), tw::FolderItem(dest.path()), QString(), QString(),
                               QString());
        QVERIFY2(data.WaitForClient(kTransfersWaitMs), qPrintable(s.server.describe()));
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        s.server.expect("CWD /", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/"));
        QVERIFY(data.Send("-rw-r--r-- 1 u g 5 Jan  1 2024 a.txt\r\n-rw-r--r-- 1 u g 5 Jan  1 2024 b"));
        s.server.sendRaw("226 Transfer complete.\r\n");
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DownloadProcessComplete) == 1; }, kTransfersWaitMs),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        QVERIFY(s.Sync());
        QCOMPARE(s.handler->lines({FTP_Event::FileDownloadComplete, FTP_Event::DownloadProcessComplete,
                                   FTP_Event::DataTransferError, FTP_Event::CommandError}),
                 (QStringList{u"FileDownloadComplete: dir | / | <none> | false | Transfer aborted: no data came for 30 s and the data "
                                u"connection did not close."_qs,
                              u"DownloadProcessComplete: false"_qs}));
        QCOMPARE(twtest::Tree(dest.path()).keys(), QStringList{u"dir/"_qs});
    }

    void cutReplacementKeepsTheFile_data()
    {
        QTest::addColumn<Cut>("cut");
        QTest::addColumn<QString>("name");
        for (const char* name : {"a.bin", "a.txt"}) {
            QTest::addRow("%s: 150 then 425", name) << Cut::Refused425 << QString::fromLatin1(name);
            QTest::addRow("%s: 150, half the data, reset, 426", name) << Cut::Reset426 << QString::fromLatin1(name);
            QTest::addRow("%s: 150, half the data, reset, 226", name) << Cut::Reset226 << QString::fromLatin1(name);
        }
        // A text file closed half-way with a "226" looks whole: only the size tells.
        QTest::newRow("a.bin: 150, half the data, 226") << Cut::Short226 << u"a.bin"_qs;
    }

    // "Replace" on a local file and a download, binary or text, that the
    // server accepted but that did not arrive whole: one failure, the file is
    // as it was, and nothing else is left in its folder. A reset is no end of
    // the data, whatever the server's reply says.
    void cutReplacementKeepsTheFile()
    {
        QFETCH(Cut, cut);
        QFETCH(QString, name);
        const bool text = name.endsWith(u".txt");
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        QTemporaryDir dest;
        const QString local = dest.filePath(name);
        const QByteArray original = text ? TextOf(300 * 1000, "old") : twtest::RandomBytes(300 * 1000, 11);
        QVERIFY(twtest::WriteFile(local, original));
        const QByteArray remote = text ? TextOf(960 * 1000, "new") : twtest::RandomBytes(960 * 1000, 12);
        ExpectDownload(s.server, name.toLatin1(), remote.size(), std::nullopt);
        ExpectCutRetr(s.server, name.toLatin1(), cut, remote.left(remote.size() / 2));

        s.handler->overwriteAnswer = 1;
        s.connection->Download(twtest::Entry(name, false, remote.size()), tw::FolderItem(dest.path()), QString(),
                               QString(), QString());
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DownloadProcessComplete) == 1; }, kTransfersWaitMs),
                 qPrintable(s.server.describe()));
        QVERIFY2(s.Sync(), qPrintable(s.server.describe()));
        // A failure the server replied gives its reason; a data connection cut under a "226" says so.
        const QString failure = cut == Cut::Refused425 ? u" | / | <none> | false | Can't open data connection."_qs
            : cut == Cut::Reset426 ? u" | / | <none> | false | Connection closed; transfer aborted."_qs
            : cut == Cut::Reset226
                ? u" | / | <local> | false | Transfer aborted: the data connection was reset before the file's end."_qs
                : u" | / | <local> | false | File partially downloaded: %1 of %2 bytes came."_qs.arg(remote.size() / 2)
                      .arg(remote.size());
        QCOMPARE(s.handler->lines({FTP_Event::FileDownloadComplete, FTP_Event::DownloadProcessComplete,
                                   FTP_Event::CommandError, FTP_Event::DataTransferError})
                     .replaceInStrings(local, u"<local>"_qs),
                 (QStringList{u"FileDownloadComplete: "_qs + name + failure, u"DownloadProcessComplete: false"_qs}));
        QCOMPARE(s.handler->count(FTP_Event::FileDownloadOverwrite), 1);
        const QMap<QString, QByteArray> left = twtest::Tree(dest.path());
        QCOMPARE(left.keys(), QStringList{name});
        QVERIFY(left.value(name) == original);
    }

    // A download of a file there was none of that fails before a byte came
    // leaves nothing behind; the run's one end says it failed.
    void failedNewDownloadLeavesNoFile_data()
    {
        QTest::addColumn<QByteArray>("retrReply");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("550 to RETR") << QByteArray("550 Permission denied.\r\n") << false;
        QTest::newRow("150 then 425") << QByteArray() << true;
    }
    void failedNewDownloadLeavesNoFile()
    {
        QFETCH(QByteArray, retrReply);
        QFETCH(bool, accepted);
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        QTemporaryDir dest;
        ExpectDownload(s.server, "n.bin", 1000, std::nullopt);
        if (accepted)
            ExpectCutRetr(s.server, "n.bin", Cut::Refused425, {});
        else
            s.server.expect("RETR n.bin", retrReply);
        s.connection->Download(twtest::Entry(u"n.bin"_qs, false, 1000), tw::FolderItem(dest.path()), QString(),
                               QString(), QString());
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DownloadProcessComplete) == 1; }, kTransfersWaitMs),
                 qPrintable(s.server.describe()));
        QVERIFY2(s.Sync(), qPrintable(s.server.describe()));
        QCOMPARE(s.handler->lastArgs(FTP_Event::DownloadProcessComplete), u"false"_qs);
        QCOMPARE(s.handler->count(FTP_Event::FileDownloadComplete), 1);
        QCOMPARE(twtest::Tree(dest.path()), (QMap<QString, QByteArray>()));
    }

    // A download whose data stops half-way, with no word on the control
    // connection, fails once the activity limit (shortened here) has passed:
    // the data connection is dropped, and the server's reply to that, or the
    // answer to "NOOP", ends the run as failed; a server that answers nothing
    // at all is given up and the download is lost with the connection. The
    // file it was to replace stays as it was.
    void stalledDownloadFailsAfterTheActivityLimit_data()
    {
        QTest::addColumn<QByteArray>("onClose");
        QTest::addColumn<bool>("noopAnswered");
        QTest::newRow("426 once the data connection is dropped")
            << QByteArray("426 Connection closed; transfer aborted.\r\n") << true;
        QTest::newRow("no reply, NOOP answered") << QByteArray() << true;
        QTest::newRow("no reply at all") << QByteArray() << false;
    }
    void stalledDownloadFailsAfterTheActivityLimit()
    {
        QFETCH(QByteArray, onClose);
        QFETCH(bool, noopAnswered);
        constexpr int kLimitMs = 2000;
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        const twtest::ActivityLimit limit(kLimitMs);
        s.server.setTransferTimeoutMs(120000);
        QTemporaryDir dest;
        const QString local = dest.filePath(u"s.bin"_qs);
        const QByteArray original = twtest::RandomBytes(1000, 21);
        QVERIFY(twtest::WriteFile(local, original));
        const QByteArray remote = twtest::RandomBytes(400 * 1000, 22);
        ExpectDownload(s.server, "s.bin", remote.size(), std::nullopt);
        s.server.expectPassiveSendStall("RETR s.bin", remote.left(150 * 1000), "150 Opening data connection.\r\n",
                                        onClose);
        const bool lost = onClose.isEmpty() && !noopAnswered;
        if (onClose.isEmpty())
            s.server.expect("NOOP", noopAnswered ? QList<QByteArray>{"200 NOOP ok.\r\n"} : QList<QByteArray>{});

        s.handler->overwriteAnswer = 1;
        QElapsedTimer clock;
        clock.start();
        s.connection->Download(twtest::Entry(u"s.bin"_qs, false, remote.size()), tw::FolderItem(dest.path()),
                               QString(), QString(), QString());
        const FTP_Event end = lost ? FTP_Event::DownloadConnectionLost : FTP_Event::DownloadProcessComplete;
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(end) == 1; }, kLimitMs + 30000),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        QVERIFY2(clock.elapsed() >= kLimitMs, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        if (lost) {
            QCOMPARE(s.handler->lines({FTP_Event::FileDownloadComplete, FTP_Event::DownloadProcessComplete,
                                       FTP_Event::DownloadConnectionLost, FTP_Event::CommandError}),
                     QStringList{u"DownloadConnectionLost: s.bin | <none>"_qs});
            QVERIFY(!s.connection->IsConnected());
        } else {
            QVERIFY2(s.Sync(), qPrintable(s.server.describe()));
            QCOMPARE(s.handler->lines({FTP_Event::FileDownloadComplete, FTP_Event::DownloadProcessComplete,
                                       FTP_Event::DownloadConnectionLost, FTP_Event::CommandError}),
                     (QStringList{u"FileDownloadComplete: s.bin | / | <none> | false | Transfer stopped: nothing came "
                                  u"from the server for 2 seconds."_qs,
                                  u"DownloadProcessComplete: false"_qs}));
            QVERIFY(s.handler->lines({FTP_Event::ServerResponse}).join(u' ').contains(
                u"Transfer stopped: nothing came from the server for 2 seconds."_qs));
        }
        const QMap<QString, QByteArray> left = twtest::Tree(dest.path());
        QCOMPARE(left.keys(), QStringList{u"s.bin"_qs});
        QVERIFY(left.value(u"s.bin"_qs) == original);
    }

    // An upload the server stops reading, with no word on the control
    // connection, fails once the activity limit (shortened here) has passed:
    // the data connection is dropped and the answer to "NOOP" ends the run as
    // failed with the stall's reason; a server that answers nothing at all is
    // given up and the upload is lost with the connection.
    void stalledUploadFailsAfterTheActivityLimit_data()
    {
        QTest::addColumn<bool>("noopAnswered");
        QTest::newRow("no reply, NOOP answered") << true;
        QTest::newRow("no reply at all") << false;
    }
    void stalledUploadFailsAfterTheActivityLimit()
    {
        QFETCH(bool, noopAnswered);
        constexpr int kLimitMs = 2000;
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        const twtest::ActivityLimit limit(kLimitMs);
        QTemporaryDir dir;
        // More than the system's buffers hold on the way.
        const tw::FolderItem file(dir.filePath(u"s.bin"_qs));
        QVERIFY(twtest::WriteFile(file.NativePath(), twtest::RandomBytes(32 * 1024 * 1024, 26)));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("SIZE s.bin", "550 No such file.\r\n");
        s.server.expect("PASV", Pasv(s.server));
        s.server.expectPassiveReceiveStall("STOR s.bin");
        s.server.expect("NOOP", noopAnswered ? QList<QByteArray>{"200 NOOP ok.\r\n"} : QList<QByteArray>{});

        QElapsedTimer clock;
        clock.start();
        s.connection->Upload(file, QString(), false, QString());
        const FTP_Event end = noopAnswered ? FTP_Event::UploadProcessComplete : FTP_Event::UploadConnectionLost;
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(end) == 1; }, kLimitMs + 30000),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        QVERIFY2(clock.elapsed() >= kLimitMs, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        const QList<FTP_Event> ends{FTP_Event::FileUploadComplete, FTP_Event::UploadProcessComplete,
                                    FTP_Event::UploadProcessCancelled, FTP_Event::UploadConnectionLost,
                                    FTP_Event::CommandError};
        if (!noopAnswered) {
            QCOMPARE(s.handler->lines(ends),
                     QStringList{u"UploadConnectionLost: "_qs + file.NativePath() + u" | true"_qs});
            QVERIFY(!s.connection->IsConnected());
            return;
        }
        QVERIFY2(s.Sync(), qPrintable(s.server.describe()));
        QCOMPARE(s.handler->lines(ends),
                 (QStringList{u"FileUploadComplete: "_qs + file.NativePath()
                                  + u" | / | false | Transfer stopped: nothing came from the server for 2 seconds."
                                    u" | <none>"_qs,
                              u"UploadProcessComplete: false"_qs}));
    }

    // The server ends a listing with an error: half-way through a reset data
    // connection, once it stalled, or after a data connection it closed in
    // order, which looks whole: the error is told once and the listing is not
    // reported complete.
    void failedListingIsNotComplete_data()
    {
        QTest::addColumn<ListingEnd>("how");
        QTest::addColumn<QByteArray>("reply");
        const QByteArray aborted = "426 Connection closed; transfer aborted.\r\n";
        QTest::newRow("426 half-way") << ListingEnd::Reset << aborted;
        QTest::newRow("stalled, 426 once dropped") << ListingEnd::Stalled << aborted;
        QTest::newRow("closed in order, 426") << ListingEnd::Closed << aborted;
        QTest::newRow("closed in order, 451")
            << ListingEnd::Closed << QByteArray("451 Requested action aborted: local error in processing.\r\n");
    }
    void failedListingIsNotComplete()
    {
        QFETCH(ListingEnd, how);
        QFETCH(QByteArray, reply);
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        const twtest::ActivityLimit limit(1500);
        s.server.setTransferTimeoutMs(120000);
        QByteArray half;
        for (int i = 0; i < 500; ++i)
            half += "-rw-r--r-- 1 u g 5 Jan  1 2024 f" + QByteArray::number(i) + ".txt\r\n";
        s.server.expect("CWD /docs", "250 Okay.\r\n");
        s.server.expect("PWD", twtest::PathReply("/docs"));
        s.server.expect("PASV", Pasv(s.server));
        s.server.expect("TYPE A", "200 Type set to A.\r\n");
        switch (how) {
        case ListingEnd::Reset:
            s.server.expectPassiveSendReset("LIST -al", half, "150 Here it comes.\r\n", reply);
            break;
        case ListingEnd::Stalled:
            s.server.expectPassiveSendStall("LIST -al", half, "150 Here it comes.\r\n", reply);
            break;
        case ListingEnd::Closed:
            s.server.expectPassiveSend("LIST -al", half, "150 Here it comes.\r\n", reply);
            break;
        }
        s.connection->ChangeDirectory(u"/docs"_qs);
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::CommandError) == 1; }, kTransfersWaitMs),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        QVERIFY2(s.Sync(), qPrintable(s.server.describe()));
        QCOMPARE(s.handler->count(FTP_Event::DirectoryListInitiated), 1);
        QCOMPARE(s.handler->count(FTP_Event::DirectoryListComplete), 0);
        QCOMPARE(s.handler->count(FTP_Event::CommandError), 1);
        QVERIFY(s.handler->lastArgs(FTP_Event::CommandError).startsWith(QString::fromLatin1(reply.left(3)) + u" | "_qs));
    }

    // The server goes (its control connection closes) in the middle of an
    // upload run: a file's, a folder's in its second file or while its folder
    // is made or entered, a one-shot connection's (a drop on a server row,
    // which logs in itself) or an editor's save (into the file's folder, in
    // image mode). The run ends once, with the loss of the file or folder it
    // was at, which the server may hold part of once its "STOR" went out;
    // nothing more is reported complete, and no progress comes after the end.
    void uploadCutByTheServersEndIsLost_data()
    {
        QTest::addColumn<UploadCut>("cut");
        QTest::newRow("a file, half-way") << UploadCut::File;
        QTest::newRow("a folder, half-way through its second file") << UploadCut::FolderSecondFile;
        QTest::newRow("a folder, at its MKD") << UploadCut::FolderMkd;
        QTest::newRow("a folder, at its CWD") << UploadCut::FolderCwd;
        QTest::newRow("a one-shot upload, half-way") << UploadCut::OneShot;
        QTest::newRow("an editor's save, half-way") << UploadCut::EditorSave;
    }
    void uploadCutByTheServersEndIsLost()
    {
        QFETCH(UploadCut, cut);
        constexpr qint64 kOneShotRow = 3;
        const bool oneShot = cut == UploadCut::OneShot;
        const bool folder = cut == UploadCut::FolderSecondFile || cut == UploadCut::FolderMkd
            || cut == UploadCut::FolderCwd;
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        if (oneShot) {
            s.connection = std::make_unique<FTP_CommandSocket>(
                s.handler, twtest::MakeAccount(u"127.0.0.1"_qs, s.server.port(), u"joe"_qs, u"secret"_qs, 0),
                kOneShotRow);
            // Its login confirms the folder it ends in, where every row is stored.
            twtest::ExpectLogin(s.server);
            s.server.expect("PWD", twtest::PathReply("/"));
            s.server.expect("PWD", twtest::PathReply("/"));
        } else {
            QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        }
        QTemporaryDir dir;
        const tw::FolderItem top(dir.filePath(u"F"_qs));
        const tw::FolderItem first(dir.filePath(u"F/a.bin"_qs));
        const tw::FolderItem big(dir.filePath(folder ? u"F/b.bin"_qs : u"u.bin"_qs));
        QVERIFY(twtest::WriteFile(big.NativePath(), twtest::RandomBytes(16 * 1024 * 1024, 23)));
        if (folder)
            QVERIFY(twtest::WriteFile(first.NativePath(), twtest::RandomBytes(5000, 25)));
        // Not a whole number of progress steps: some bytes written are not
        // reported yet when the connection goes.
        constexpr qint64 kCutAt = 1024 * 1024 + 320 * 1024;
        const auto expectCutStor = [&] {
            s.server.expect("TYPE I", "200 Type set to I.\r\n");
            s.server.expect("SIZE u.bin", "550 No such file.\r\n");
            s.server.expect("PASV", Pasv(s.server));
            s.server.expectPassiveReceiveThenDrop("STOR u.bin", kCutAt);
        };
        QStringList expected;
        switch (cut) {
        case UploadCut::File:
        case UploadCut::OneShot:
            expectCutStor();
            s.connection->Upload(big, QString(), false, QString());
            break;
        case UploadCut::EditorSave:
            s.server.expect("CWD site", "250 Okay.\r\n");
            s.server.expect("PWD", twtest::PathReply("/site"));
            expectCutStor();
            s.connection->Upload(big, u"/site"_qs, true, u"I"_qs);
            break;
        case UploadCut::FolderSecondFile:
            s.server.expect("CWD F", "250 Okay.\r\n");
            s.server.expect("PWD", twtest::PathReply("/F"));
            s.server.expect("PWD", twtest::PathReply("/F"));
            // Each file enters its folder again.
            for (const QByteArray& name : {QByteArray("a.bin"), QByteArray("b.bin")}) {
                s.server.expect("CWD ", "250 Okay.\r\n");
                s.server.expect("PWD", twtest::PathReply("/F"));
                s.server.expect("TYPE I", "200 Type set to I.\r\n");
                s.server.expect("SIZE " + name, "550 No such file.\r\n");
                if (name == "b.bin")
                    break;
                s.server.expect("PASV", Pasv(s.server));
                s.server.expectPassiveReceive("STOR a.bin");
            }
            // A passive listener serves one transfer: the second file's is
            // opened once the first is over, while its "PASV" waits.
            s.server.expect("PASV", QList<QByteArray>{});
            s.connection->Upload(top, QString(), false, QString());
            QVERIFY2(s.server.waitForScriptDone(kTransfersWaitMs), qPrintable(s.server.describe()));
            s.server.sendRaw(Pasv(s.server));
            s.server.expectPassiveReceiveThenDrop("STOR b.bin", kCutAt);
            expected << u"FileUploadComplete: "_qs + top.NativePath() + u" | /F | true |  | <none>"_qs
                     << u"FileUploadComplete: "_qs + first.NativePath() + u" | /F | true |  | <none>"_qs;
            break;
        case UploadCut::FolderMkd:
        case UploadCut::FolderCwd:
            s.server.expect("CWD F", "550 No such folder.\r\n");
            if (cut == UploadCut::FolderMkd) {
                s.server.expectThenDrop("MKD F", {});
            } else {
                s.server.expect("MKD F", "257 \"/F\" created.\r\n");
                s.server.expectThenDrop("CWD F", {});
            }
            s.connection->Upload(top, QString(), false, QString());
            break;
        }
        const bool partial = cut != UploadCut::FolderMkd && cut != UploadCut::FolderCwd;
        expected << u"ServiceDisconnected: "_qs + QString::number(oneShot ? kOneShotRow : -1)
                 << u"UploadConnectionLost: "_qs + (partial ? big : top).NativePath()
                        + (partial ? u" | true"_qs : u" | false"_qs);

        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::UploadConnectionLost) == 1; }, kTransfersWaitMs),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        QTest::qWait(200);
        QStringList ends = s.handler->lines({FTP_Event::FileUploadComplete, FTP_Event::UploadProcessComplete,
                                             FTP_Event::UploadProcessCancelled, FTP_Event::UploadConnectionLost,
                                             FTP_Event::CommandError, FTP_Event::SocketError,
                                             FTP_Event::ServiceDisconnected, FTP_Event::DataTransferProgress});
        const qsizetype progressSeen = ends.removeIf([](const QString& line) {
            return line.startsWith(u"DataTransferProgress"_qs);
        });
        QVERIFY(!partial || progressSeen > 0);
        QCOMPARE(ends, expected);
        QVERIFY2(s.server.unscripted().isEmpty(), qPrintable(s.server.describe()));
        const QStringList order = s.handler->lines({FTP_Event::UploadConnectionLost, FTP_Event::DataTransferProgress});
        QVERIFY2(order.last().startsWith(u"UploadConnectionLost"_qs), qPrintable(order.join(u'\n')));
    }

    // The server goes once every item of a run is done, on the way back to
    // the folder the run started in or during the listing that ends it: the
    // run still ends once, with its result, after the connection's end.
    void runOnItsWayBackEndsWithItsResult_data()
    {
        QTest::addColumn<bool>("upload");
        QTest::newRow("download, on the way back") << false;
        QTest::newRow("upload, during its closing listing") << true;
    }
    void runOnItsWayBackEndsWithItsResult()
    {
        QFETCH(bool, upload);
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        QTemporaryDir dir;
        const QByteArray bytes = twtest::RandomBytes(5000, 24);
        if (upload) {
            QVERIFY(twtest::WriteFile(dir.filePath(u"w.bin"_qs), bytes));
            s.server.expect("TYPE I", "200 Type set to I.\r\n");
            s.server.expect("SIZE w.bin", "550 No such file.\r\n");
            s.server.expect("PASV", Pasv(s.server));
            s.server.expectPassiveReceive("STOR w.bin");
            s.server.expectThenDrop("PASV", {});
            s.connection->Upload(tw::FolderItem(dir.filePath(u"w.bin"_qs)), QString(), true, QString());
        } else {
            s.server.expect("TYPE I", "200 Type set to I.\r\n");
            s.server.expect("CWD dir", "250 Okay.\r\n");
            s.server.expect("PWD", twtest::PathReply("/dir"));
            s.server.expect("SIZE w.bin", "213 5000\r\n");
            s.server.expect("PASV", Pasv(s.server));
            s.server.expectPassiveSend("RETR w.bin", bytes);
            s.server.expectThenDrop("CWD /", {});
            s.connection->Download(twtest::Entry(u"w.bin"_qs, false, bytes.size()), tw::FolderItem(dir.path()),
                                   u"/dir"_qs, QString(), QString());
        }
        const FTP_Event end = upload ? FTP_Event::UploadProcessComplete : FTP_Event::DownloadProcessComplete;
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(end) == 1; }, kTransfersWaitMs),
                 qPrintable(s.server.describe() + s.Events().join(u'\n')));
        QTest::qWait(200);
        QCOMPARE(s.handler->lines({FTP_Event::UploadProcessComplete, FTP_Event::DownloadProcessComplete,
                                   FTP_Event::UploadConnectionLost, FTP_Event::DownloadConnectionLost,
                                   FTP_Event::CommandError, FTP_Event::ServiceDisconnected}),
                 (QStringList{u"ServiceDisconnected: -1"_qs,
                              (upload ? u"UploadProcessComplete: true"_qs : u"DownloadProcessComplete: true"_qs)}));
        if (upload)
            QCOMPARE(s.server.dataReceived(), bytes);
        else
            QVERIFY(twtest::ReadFile(dir.filePath(u"dir/w.bin"_qs)) == bytes);
    }

    // A new file cut part-way keeps what came; "Resume" then adds the rest
    // once, after the part, and nothing else is left in the folder.
    void resumeAfterACutAppendsOnce()
    {
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        QTemporaryDir dest;
        const QString local = dest.filePath(u"b.bin"_qs);
        const QByteArray remote = twtest::RandomBytes(300 * 1000, 13);
        const auto download = [&] {
            s.connection->Download(twtest::Entry(u"b.bin"_qs, false, remote.size()), tw::FolderItem(dest.path()),
                                   QString(), QString(), QString());
        };
        ExpectDownload(s.server, "b.bin", remote.size(), std::nullopt);
        ExpectCutRetr(s.server, "b.bin", Cut::Reset426, remote.left(remote.size() / 2));
        download();
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DownloadProcessComplete) == 1; }, kTransfersWaitMs),
                 qPrintable(s.server.describe()));
        QVERIFY2(s.Sync(), qPrintable(s.server.describe()));
        QCOMPARE(s.handler->lastArgs(FTP_Event::DownloadProcessComplete), u"false"_qs);
        const QByteArray part = twtest::ReadFile(local);
        QVERIFY2(part.size() <= remote.size() / 2 && part == remote.left(part.size()),
                 qPrintable(QString::number(part.size())));

        s.handler->overwriteAnswer = 2;
        ExpectDownload(s.server, "b.bin", remote.size(), part.size());
        s.server.expectPassiveSend("RETR b.bin", remote.mid(part.size()));
        download();
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DownloadProcessComplete) == 2; }, kTransfersWaitMs),
                 qPrintable(s.server.describe()));
        QVERIFY2(s.Sync(), qPrintable(s.server.describe()));
        QCOMPARE(s.handler->lastArgs(FTP_Event::DownloadProcessComplete), u"true"_qs);
        const QMap<QString, QByteArray> left = twtest::Tree(dest.path());
        QCOMPARE(left.keys(), QStringList{u"b.bin"_qs});
        QVERIFY2(left.value(u"b.bin"_qs) == remote, qPrintable(twtest::Difference(left.value(u"b.bin"_qs), remote)));
    }

    // "Resume" of an upload goes on from the size "SIZE" gave, however its
    // "213" ends: "REST" at that offset, and only the rest is sent.
    void resumedUploadStartsAtTheSizeReplied_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("213 1234") << QByteArray("213 1234\r\n");
        QTest::newRow("213 1234, a blank after it") << QByteArray("213 1234 \r\n");
    }
    void resumedUploadStartsAtTheSizeReplied()
    {
        QFETCH(QByteArray, reply);
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        QTemporaryDir dir;
        const QByteArray bytes = twtest::RandomBytes(5000, 27);
        QVERIFY(twtest::WriteFile(dir.filePath(u"r.bin"_qs), bytes));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("SIZE r.bin", reply);
        s.server.expect("PASV", Pasv(s.server));
        s.server.expect("REST 1234", "350 Restarting at 1234.\r\n");
        s.server.expectPassiveReceive("STOR r.bin");

        s.handler->overwriteAnswer = 2;
        QVERIFY2(UploadsWhole(s, dir.filePath(u"r.bin"_qs)), qPrintable(s.server.describe()));
        QCOMPARE(s.server.unscripted(), QList<QByteArray>());
        QVERIFY(s.server.dataReceived() == bytes.mid(1234));
    }

    // pyftpdlib opens a transfer with "125" when the data connection is already open.
    void uploadStartsOn125()
    {
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        QTemporaryDir dir;
        const QByteArray bytes = twtest::RandomBytes(700000, 3);
        QVERIFY(twtest::WriteFile(dir.filePath(u"x.bin"_qs), bytes));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("SIZE x.bin", "550 No such file.\r\n");
        s.server.expect("PASV", Pasv(s.server));
        s.server.expectPassiveReceive("STOR x.bin", "125 Data connection already open. Transfer starting.\r\n");

        QVERIFY2(UploadsWhole(s, dir.filePath(u"x.bin"_qs)), qPrintable(s.server.describe()));
        QCOMPARE(s.server.dataReceived(), bytes);
    }

    // The listener is told when the server took a file's "STOR" ("125" or
    // "150") and began to write it: a refusal in its reply never began.
    void theListenerKnowsWhenTheServerBeganToStore_data()
    {
        QTest::addColumn<QList<QByteArray>>("reply");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QStringList>("events");
        const QString accepted = u"FileUploadAccepted: <local>"_qs;
        const QStringList began{accepted, u"FileUploadStoring: <local>"_qs};
        const QString complete = u"FileUploadComplete: <local> | / | true |  | <none>"_qs;
        QTest::newRow("150, stored") << QList<QByteArray>{} << true << began + QStringList{complete};
        QTest::newRow("125, stored") << QList<QByteArray>{"125 Data connection already open. Transfer starting.\r\n"}
                                     << true << began + QStringList{complete};
        QTest::newRow("150, then 451")
            << QList<QByteArray>{"150 Ok to send data.\r\n", "451 Local error.\r\n"} << false
            << began + QStringList{u"FileUploadComplete: <local> | / | false | Local error. | <none>"_qs};
        QTest::newRow("553")
            << QList<QByteArray>{"553 Could not create file.\r\n"} << false
            << QStringList{accepted, u"FileUploadComplete: <local> | / | false | Could not create file. | <none>"_qs};
    }
    void theListenerKnowsWhenTheServerBeganToStore()
    {
        QFETCH(QList<QByteArray>, reply);
        QFETCH(bool, stored);
        QFETCH(QStringList, events);
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        QTemporaryDir dir;
        const QString file = dir.filePath(u"s.bin"_qs);
        QVERIFY(twtest::WriteFile(file, "stored"));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("SIZE s.bin", "550 No such file.\r\n");
        s.server.expect("PASV", Pasv(s.server));
        // Two reads, so the "150" is acted on before the "451" comes.
        s.server.setChunkPauseMs(100);
        if (stored)
            s.server.expectPassiveReceive("STOR s.bin", reply.value(0, "150 Ok to send data.\r\n"));
        else
            s.server.expect("STOR s.bin", reply);

        s.connection->Upload(tw::FolderItem(file), QString(), false, QString());
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::UploadProcessComplete) == 1; },
                                 kTransfersWaitMs),
                 qPrintable(s.server.describe()));
        QStringList got = s.handler->lines(
            {FTP_Event::FileUploadAccepted, FTP_Event::FileUploadStoring, FTP_Event::FileUploadComplete});
        for (QString& line : got)
            line.replace(tw::FolderItem(file).NativePath(), u"<local>"_qs);
        QCOMPARE(got, events);
        QCOMPARE(s.handler->lastArgs(FTP_Event::UploadProcessComplete), stored ? u"true"_qs : u"false"_qs);
    }

    // The CR ends the first chunk the file is read in and its LF starts the
    // second: one line end on the wire.
    void textUploadKeepsASplitLineEndWhole()
    {
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        QTemporaryDir dir;
        const QByteArray first(FTP_UploadThread::kChunkSize - 1, 'a');
        const QByteArray text = first + "\r\nb\nc\rd";
        QVERIFY(twtest::WriteFile(dir.filePath(u"t.txt"_qs), text));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("SIZE t.txt", "550 No such file.\r\n");
        s.server.expect("PASV", Pasv(s.server));
        s.server.expect("TYPE A", "200 Type set to A.\r\n");
        s.server.expectPassiveReceive("STOR t.txt");

        QVERIFY2(UploadsWhole(s, dir.filePath(u"t.txt"_qs)), qPrintable(s.server.describe()));
        QCOMPARE(s.server.dataReceived(), first + "\r\nb\r\nc\r\nd");
    }
};

TW_TEST_GUILESS_MAIN(TestFtpTransfersScripted)
#include "tst_ftp_download_ends_scripted.moc"
