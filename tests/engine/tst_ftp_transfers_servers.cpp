/*
 * Runs real pyftpdlib and vsftpd servers and judges transfers by the files found on both disks.
 * Each test row starts its own server through TransfersClient, writes files straight into the
 * served root, connects, asks for a transfer and waits for its closing event before it reads a
 * file. The recording handler plays the listener: preset answers settle overwrite questions and
 * transfer types, the onEvent hook steps in during a transfer, and the record of events and sent
 * commands is there for the checks. Events add up over a connection, so repeated waits name the
 * number expected so far.
 */
#include "real_session.h"
#include "support/test_ca.h"
#include "transfer_support.h"

#include <QtTest>

#include "support/test_main.h"

using twtest::RecordingHandler;

namespace {

// Five times the abort point below, 5242880 against 1048576 bytes, so that an interrupted transfer
// has plenty left to send when the abort comes.
constexpr qsizetype kBig = 5 * 1024 * 1024;
constexpr qint64 kInterruptAfter = 1024 * 1024;

// One of the real servers, started for one test row, and a connection to it.
struct TransfersClient : twtest::RealSession {
    // The tests pass protocol 0 for a plain connection and 1 for FTPES. The constructor only sets
    // up the session; Start and Connect have to follow, in that order, and both can fail.
    TransfersClient(bool vsftpd, qint64 protocol, bool passive)
        : RealSession(vsftpd ? twtest::ServerKind::Vsftpd : twtest::ServerKind::Pyftpdlib,
                      {.protocol = protocol, .passive = passive})
    {
    }

    // The last two empty strings leave the transfer type to the listener and the local name to the
    // item's own.
    void Download(const QString& name, bool folder, const QString& dest)
    {
        connection->Download(twtest::Entry(name, folder), tw::FolderItem(dest), QString(), QString(), QString());
    }

    // Aborts the running transfer once more than kInterruptAfter bytes have moved.
    void InterruptPartWay()
    {
        // The lambda keeps its own copy of the counter, so each call of InterruptPartWay counts
        // from zero. A progress event carries the bytes moved since the one before, hence the sum:
        // with reports of 65536 bytes, the 16th reaches exactly 1048576 and the 17th aborts.
        qint64 moved = 0;
        handler->onEvent = [this, moved](const RecordingHandler::Record& r) mutable {
            if (r.event != FTP_Event::DataTransferProgress)
                return;
            moved += r.args.value(1).toLongLong();
            if (moved > kInterruptAfter) {
                handler->onEvent = nullptr;
                connection->AbortProcess();
            }
        };
    }

    // Goes over the events since the connection was made, not just the last transfer, so it has to
    // be asked before a test interrupts or fails one on purpose. It looks for "false" anywhere in
    // a line, so a test file must not have that word in its name or path.
    QStringList Failures() const
    {
        QStringList failures;
        for (const QString& line : handler->lines({FTP_Event::FileDownloadComplete, FTP_Event::FileUploadComplete,
                                                   FTP_Event::DownloadProcessComplete,
                                                   FTP_Event::UploadProcessComplete, FTP_Event::DataTransferError})) {
            if (line.contains(u"false"_qs) || line.startsWith(u"DataTransferError"_qs))
                failures.append(line);
        }
        return failures;
    }
};

// Gives 348890 bytes. The lines are 8 to 12 bytes long with their ends, so the CR LF pairs fall at
// shifting places in the blocks sent, and a pair may be split between two of them.
QByteArray LongCrLfText()
{
    QByteArray text;
    for (int i = 0; i < 30000; ++i)
        text += "line " + QByteArray::number(i) + "\r\n";
    return text;
}

} // namespace

// Downloads and uploads against pyftpdlib and vsftpd, passive and active,
// plain and protected: files compared byte for byte (image mode) or by the
// line-end rule (text mode), folder trees both ways, interrupted transfers
// resumed to the exact bytes, and each answer to the overwrite question.
class TestFtpTransfersServers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Has to come before the first FTPES row connects, since the trust is set for the whole
        // process.
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
    }

    void bothWays_data()
    {
        QTest::addColumn<bool>("vsftpd");
        QTest::addColumn<bool>("passive");
        QTest::addColumn<bool>("ftpes");
        for (const bool vsftpd : {false, true})
            for (const bool passive : {true, false})
                for (const bool ftpes : {false, true})
                    QTest::addRow("%s %s %s", vsftpd ? "vsftpd" : "pyftpdlib", passive ? "passive" : "active",
                                  ftpes ? "FTPES" : "plain")
                        << vsftpd << passive << ftpes;
    }

    void bothWays()
    {
        QFETCH(bool, vsftpd);
        QFETCH(bool, passive);
        QFETCH(bool, ftpes);
        TransfersClient c(vsftpd, ftpes ? 1 : 0, passive);
        QVERIFY2(c.Start(), qPrintable(c.error));
        // The folder on disk behind the server. Files are written and read here directly, past the
        // FTP connection. vsftpd reports this very path as the current folder while pyftpdlib
        // calls it "/", which the path check after the uploads allows for.
        const QString root = c.root;
        const QByteArray big = twtest::RandomBytes(kBig, 1);
        const QByteArray text = LongCrLfText();
        // pyftpdlib sends a stored text file as if its line ends were LF.
        const QByteArray storedText = vsftpd ? text : twtest::Lines(text);
        QVERIFY(twtest::WriteFile(root + u"/big.bin"_qs, big));
        QVERIFY(twtest::WriteFile(root + u"/text.txt"_qs, storedText));
        // WriteFile makes the folders that are missing, so an empty folder is the one case that
        // needs mkpath. The tree holds the cases that are easily lost on the way: a nested folder,
        // an empty file and an empty folder.
        QVERIFY(twtest::WriteFile(root + u"/tree/a.bin"_qs, twtest::RandomBytes(100000, 2)));
        QVERIFY(twtest::WriteFile(root + u"/tree/sub/b.bin"_qs, twtest::RandomBytes(70000, 3)));
        QVERIFY(twtest::WriteFile(root + u"/tree/sub/c.txt"_qs, "one\ntwo\n"));
        QVERIFY(twtest::WriteFile(root + u"/tree/sub/empty.bin"_qs, QByteArray()));
        QVERIFY(QDir().mkpath(root + u"/tree/empty"_qs));

        QVERIFY2(c.Connect(), qPrintable(c.server.log()));
        QTemporaryDir local;
        const QString down = local.filePath(u"down"_qs);
        QVERIFY(QDir().mkpath(down));

        // Downloads: a binary file, a text file, a folder tree.
        c.Download(u"big.bin"_qs, false, down);
        // The number is the count of such events since the connection began, so it rises with each
        // download. A cancelled run ends in another event and does not count, which is why the
        // resumed download further down waits for the fourth.
        QVERIFY2(c.WaitFor(FTP_Event::DownloadProcessComplete, 1), qPrintable(c.server.log()));
        c.Download(u"text.txt"_qs, false, down);
        QVERIFY2(c.WaitFor(FTP_Event::DownloadProcessComplete, 2), qPrintable(c.server.log()));
        c.Download(u"tree"_qs, true, down);
        QVERIFY2(c.WaitFor(FTP_Event::DownloadProcessComplete, 3), qPrintable(c.server.log()));
        QVERIFY2(c.Failures().isEmpty(), qPrintable(c.Failures().join(u"\n"_qs)));
        QVERIFY(twtest::ReadFile(down + u"/big.bin"_qs) == big);
        const QByteArray gotText = twtest::ReadFile(down + u"/text.txt"_qs);
        // In text mode the line ends become plain LF on the local side, whichever form the server
        // sent.
        QVERIFY(!gotText.contains('\r'));
        QVERIFY(twtest::Lines(gotText) == twtest::Lines(text));
        // Tree gives paths relative to the folder, with "/" after a folder's name, and its map
        // keeps them sorted; the expected list has to be in that order.
        QCOMPARE(twtest::Tree(down + u"/tree"_qs).keys(),
                 (QStringList{u"a.bin"_qs, u"empty/"_qs, u"sub/"_qs, u"sub/b.bin"_qs, u"sub/c.txt"_qs,
                              u"sub/empty.bin"_qs}));
        QCOMPARE(QFileInfo(down + u"/tree/sub/empty.bin"_qs).size(), 0);
        QVERIFY(twtest::ReadFile(down + u"/tree/sub/b.bin"_qs) == twtest::ReadFile(root + u"/tree/sub/b.bin"_qs));
        QCOMPARE(twtest::ReadFile(down + u"/tree/sub/c.txt"_qs), QByteArray("one\ntwo\n"));

        // Uploads: a binary file, a CR LF text file, a folder tree with an empty folder.
        const QString up = local.filePath(u"up"_qs);
        const QByteArray upBig = twtest::RandomBytes(kBig, 4);
        QVERIFY(twtest::WriteFile(up + u"/up.bin"_qs, upBig));
        QVERIFY(twtest::WriteFile(up + u"/up.txt"_qs, text));
        QVERIFY(twtest::WriteFile(up + u"/uptree/x.bin"_qs, twtest::RandomBytes(90000, 5)));
        QVERIFY(twtest::WriteFile(up + u"/uptree/deep/y.bin"_qs, twtest::RandomBytes(60000, 6)));
        QVERIFY(twtest::WriteFile(up + u"/uptree/deep/z.txt"_qs, "x\r\ny\r\n"));
        // Nothing to send still waits for the data connection before closing it.
        QVERIFY(twtest::WriteFile(up + u"/uptree/deep/empty.bin"_qs, QByteArray()));
        QVERIFY(QDir().mkpath(up + u"/uptree/none"_qs));
        c.connection->Upload(tw::FolderItem(up + u"/up.bin"_qs), QString(), true, QString());
        QVERIFY2(c.WaitFor(FTP_Event::UploadProcessComplete, 1), qPrintable(c.server.log()));
        c.connection->Upload(tw::FolderItem(up + u"/up.txt"_qs), QString(), true, QString());
        QVERIFY2(c.WaitFor(FTP_Event::UploadProcessComplete, 2), qPrintable(c.server.log()));
        c.connection->Upload(tw::FolderItem(up + u"/uptree"_qs), QString(), true, QString());
        QVERIFY2(c.WaitFor(FTP_Event::UploadProcessComplete, 3), qPrintable(c.server.log()));
        QVERIFY2(c.Failures().isEmpty(), qPrintable(c.Failures().join(u"\n"_qs)));
        QVERIFY(twtest::ReadFile(root + u"/up.bin"_qs) == upBig);
        // Both sides are brought to LF before they are compared, because the line ends a server
        // stores for a text upload are its own choice.
        const QByteArray storedUpText = twtest::Lines(twtest::ReadFile(root + u"/up.txt"_qs));
        QVERIFY2(storedUpText == twtest::Lines(text), qPrintable(twtest::Difference(storedUpText, twtest::Lines(text))));
        QCOMPARE(twtest::Tree(root + u"/uptree"_qs).keys(),
                 (QStringList{u"deep/"_qs, u"deep/empty.bin"_qs, u"deep/y.bin"_qs, u"deep/z.txt"_qs, u"none/"_qs,
                              u"x.bin"_qs}));
        QCOMPARE(QFileInfo(root + u"/uptree/deep/empty.bin"_qs).size(), 0);
        QVERIFY(twtest::ReadFile(root + u"/uptree/deep/y.bin"_qs) == twtest::ReadFile(up + u"/uptree/deep/y.bin"_qs));
        QCOMPARE(twtest::Lines(twtest::ReadFile(root + u"/uptree/deep/z.txt"_qs)), QByteArray("x\ny\n"));
        // Back in the folder the uploads started from.
        QCOMPARE(c.connection->GetCurrentPath(), vsftpd ? root : u"/"_qs);

        // An interrupted download, resumed.
        const QString again = local.filePath(u"again"_qs);
        QVERIFY(QDir().mkpath(again));
        // The hook has to be in place before the transfer starts, or its first progress reports
        // would be missed.
        c.InterruptPartWay();
        c.Download(u"big.bin"_qs, false, again);
        QVERIFY2(c.WaitFor(FTP_Event::DownloadProcessCancelled), qPrintable(c.server.log()));
        QVERIFY2(c.Sync(), qPrintable(c.handler->linesExcept({FTP_Event::DataTransferProgress}).mid(-12).join(u"\n"_qs)));
        const qint64 part = QFileInfo(again + u"/big.bin"_qs).size();
        // A part of no bytes or of the full size would leave nothing to resume, and the checks
        // below would prove nothing.
        QVERIFY2(part > 0 && part < kBig, qPrintable(QString::number(part)));
        // 2 answers the question about an existing file with "resume"; 1 replaces it, 0 skips it
        // and -1 stops the run. The answer stays set, and the resumed upload below relies on it
        // too.
        c.handler->overwriteAnswer = 2;
        c.Download(u"big.bin"_qs, false, again);
        QVERIFY2(c.WaitFor(FTP_Event::DownloadProcessComplete, 4), qPrintable(c.server.log()));
        // The offset must be the length of the local part. The entries of this log begin with "> "
        // and still end in the CR of the command.
        QVERIFY(c.handler->sentLogCopies().contains(u"> REST "_qs + QString::number(part) + u"\r"_qs));
        QVERIFY(twtest::ReadFile(again + u"/big.bin"_qs) == big);

        // An interrupted upload, resumed.
        const QByteArray upAgain = twtest::RandomBytes(kBig, 7);
        QVERIFY(twtest::WriteFile(up + u"/again.bin"_qs, upAgain));
        c.InterruptPartWay();
        c.connection->Upload(tw::FolderItem(up + u"/again.bin"_qs), QString(), false, QString());
        QVERIFY2(c.WaitFor(FTP_Event::UploadProcessCancelled), qPrintable(c.server.log()));
        QVERIFY2(c.Sync(), qPrintable(c.handler->linesExcept({FTP_Event::DataTransferProgress}).mid(-12).join(u"\n"_qs)));
        // Bytes counted as moved here need not have reached the server's disk, and QFileInfo gives
        // 0 for a file that does not exist. So there is no lower bound, and "REST" is expected
        // only if something was stored.
        const qint64 sent = QFileInfo(root + u"/again.bin"_qs).size();
        QVERIFY2(sent < kBig, qPrintable(QString::number(sent)));
        // The same call as before: with false the listener is asked about the part on the server,
        // and its answer is still 2.
        c.connection->Upload(tw::FolderItem(up + u"/again.bin"_qs), QString(), false, QString());
        QVERIFY2(c.WaitFor(FTP_Event::UploadProcessComplete, 4), qPrintable(c.server.log()));
        if (sent > 0)
            QVERIFY(c.handler->sentLogCopies().contains(u"> REST "_qs + QString::number(sent) + u"\r"_qs));
        QVERIFY(twtest::ReadFile(root + u"/again.bin"_qs) == upAgain);
        // Failures() would also take in the interrupted runs, so the outcome of the last upload is
        // checked by itself.
        QCOMPARE(c.handler->lastArgs(FTP_Event::UploadProcessComplete), u"true"_qs);
    }

    void abortedReplacementKeepsTheFile_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("ftpes");
        for (const bool folder : {false, true})
            for (const bool ftpes : {false, true})
                QTest::addRow("%s %s", folder ? "folder" : "file", ftpes ? "FTPES" : "plain") << folder << ftpes;
    }

    // vsftpd, "Replace" on a local file, alone or in a folder, and an abort
    // part-way: the file is as it was, with its permissions, and nothing else
    // is left beside it. The same download not aborted then puts the whole
    // new file in its place, still with the old file's permissions.
    void abortedReplacementKeepsTheFile()
    {
        QFETCH(bool, folder);
        QFETCH(bool, ftpes);
        TransfersClient c(true, ftpes ? 1 : 0, true);
        QVERIFY2(c.Start(), qPrintable(c.error));
        // What is asked for and what is checked differ in the folder rows: item is "tree", and the
        // file in question is "tree/big.bin" on both sides.
        const QString relative = folder ? u"tree/big.bin"_qs : u"big.bin"_qs;
        const QString item = folder ? u"tree"_qs : u"big.bin"_qs;
        const QByteArray remote = twtest::RandomBytes(kBig, 8);
        QVERIFY(twtest::WriteFile(c.root + u'/' + relative, remote));
        QVERIFY2(c.Connect(), qPrintable(c.server.log()));
        QTemporaryDir local;
        const QString file = local.filePath(relative);
        // Far shorter than the abort point: if the download wrote into the file itself, all 300000
        // old bytes would be gone by the time of the abort.
        const QByteArray original = twtest::RandomBytes(300 * 1000, 9);
        QVERIFY(twtest::WriteFile(file, original));
        // Mode 0640 differs from the 0644 a new file gets under the common umask of 022, so a
        // replacement that merely took the defaults would be noticed.
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        // Read back instead of reusing the flags set above, because Qt also reports what the
        // current user may do with the file.
        const QFileDevice::Permissions permissions = QFile::permissions(file);
        // The complete content of the destination, so a temporary file left behind shows up as one
        // key too many.
        const QStringList entries = folder ? QStringList{u"tree/"_qs, relative} : QStringList{relative};

        c.handler->overwriteAnswer = 1;
        c.InterruptPartWay();
        c.Download(item, folder, local.path());
        QVERIFY2(c.WaitFor(FTP_Event::DownloadProcessCancelled), qPrintable(c.server.log()));
        QVERIFY2(c.Sync(), qPrintable(c.handler->linesExcept({FTP_Event::DataTransferProgress}).mid(-12).join(u"\n"_qs)));
        QMap<QString, QByteArray> left = twtest::Tree(local.path());
        QCOMPARE(left.keys(), entries);
        QVERIFY(left.value(relative) == original);
        QCOMPARE(QFile::permissions(file), permissions);

        // The hook removed itself when it aborted, so this download runs to its end; the answer is
        // still 1, replace.
        c.Download(item, folder, local.path());
        QVERIFY2(c.WaitFor(FTP_Event::DownloadProcessComplete), qPrintable(c.server.log()));
        QCOMPARE(c.handler->lastArgs(FTP_Event::DownloadProcessComplete), u"true"_qs);
        left = twtest::Tree(local.path());
        QCOMPARE(left.keys(), entries);
        QVERIFY(left.value(relative) == remote);
        QCOMPARE(QFile::permissions(file), permissions);
    }

    // A type given to the operation wins over the listener's answer, both
    // ways; without one, the answer holds.
    void aGivenTypeWinsOverTheListener_data()
    {
        QTest::addColumn<bool>("vsftpd");
        QTest::newRow("pyftpdlib") << false;
        QTest::newRow("vsftpd") << true;
    }
    void aGivenTypeWinsOverTheListener()
    {
        QFETCH(bool, vsftpd);
        TransfersClient c(vsftpd, 0, true);
        QVERIFY2(c.Start(), qPrintable(c.error));
        // A text mode download would take out the CRs, as bothWays shows, so finding these exact
        // bytes again proves that "I" was used.
        const QByteArray crlf = "one\r\ntwo\r\n";
        QVERIFY(twtest::WriteFile(c.root + u"/page.txt"_qs, crlf));
        QVERIFY2(c.Connect(), qPrintable(c.server.log()));
        c.handler->transferTypeAnswer = u"A"_qs;
        c.handler->overwriteAnswer = 1;
        QTemporaryDir local;
        // Finds the last time the command was sent and walks back to the nearest "TYPE" before it.
        // From "> TYPE I\r", mid(7) cuts the seven characters "> TYPE " and chopped(1) the CR,
        // which leaves "I". A command that was not sent, or had no "TYPE" before it, gives an
        // empty string and fails the comparison.
        auto typeBefore = [&c](const QString& command) {
            const QStringList sent = c.handler->sentLogCopies();
            const qsizetype at = sent.lastIndexOf(u"> "_qs + command + u'\r');
            for (qsizetype i = at - 1; i >= 0; --i) {
                if (sent.at(i).startsWith(u"> TYPE "_qs))
                    return sent.at(i).mid(7).chopped(1);
            }
            return QString();
        };

        c.connection->Download(twtest::Entry(u"page.txt"_qs, false), tw::FolderItem(local.path()), QString(),
                               u"I"_qs, QString());
        QVERIFY2(c.WaitFor(FTP_Event::DownloadProcessComplete, 1), qPrintable(c.server.log()));
        QCOMPARE(typeBefore(u"SIZE page.txt"_qs), u"I"_qs);
        QCOMPARE(twtest::ReadFile(local.filePath(u"page.txt"_qs)), crlf);

        c.connection->Upload(tw::FolderItem(local.filePath(u"page.txt"_qs)), QString(), true, u"I"_qs);
        QVERIFY2(c.WaitFor(FTP_Event::UploadProcessComplete, 1), qPrintable(c.server.log()));
        QCOMPARE(typeBefore(u"STOR page.txt"_qs), u"I"_qs);
        QCOMPARE(twtest::ReadFile(c.root + u"/page.txt"_qs), crlf);

        // The helper gives no type, so now the listener's "A" must be used, although the transfers
        // just before on this connection were in "I".
        c.Download(u"page.txt"_qs, false, local.path());
        QVERIFY2(c.WaitFor(FTP_Event::DownloadProcessComplete, 2), qPrintable(c.server.log()));
        QCOMPARE(typeBefore(u"SIZE page.txt"_qs), u"A"_qs);
        QVERIFY2(c.Failures().isEmpty(), qPrintable(c.Failures().join(u"\n"_qs)));
    }

    // A folder downloaded under a name, its own as the window gives it or a
    // new one, is the server's tree under that name: files at its top too.
    void folderUnderAName_data()
    {
        QTest::addColumn<bool>("vsftpd");
        QTest::addColumn<QString>("newName");
        for (const bool vsftpd : {false, true}) {
            QTest::addRow("%s, its own name", vsftpd ? "vsftpd" : "pyftpdlib") << vsftpd << u"folder A"_qs;
            QTest::addRow("%s, a new name", vsftpd ? "vsftpd" : "pyftpdlib") << vsftpd << u"Kopie \u00e9"_qs;
        }
    }
    void folderUnderAName()
    {
        QFETCH(bool, vsftpd);
        QFETCH(QString, newName);
        TransfersClient c(vsftpd, 0, true);
        QVERIFY2(c.Start(), qPrintable(c.error));
        const QString folder = c.root + u"/folder A"_qs;
        QVERIFY(twtest::WriteFile(folder + u"/top file.txt"_qs, "top\n"));
        QVERIFY(twtest::WriteFile(folder + u"/second.bin"_qs, twtest::RandomBytes(5000, 10)));
        QVERIFY(twtest::WriteFile(folder + u"/sub 1/s1.txt"_qs, "one\n"));
        QVERIFY(twtest::WriteFile(folder + u"/sub 2/s2.txt"_qs, "two\n"));
        QVERIFY(QDir().mkpath(folder + u"/sub 2/empty"_qs));
        QVERIFY2(c.Connect(), qPrintable(c.server.log()));
        QTemporaryDir local;

        c.connection->Download(twtest::Entry(u"folder A"_qs, true), tw::FolderItem(local.path()), QString(), QString(),
                               newName);
        QVERIFY2(c.WaitFor(FTP_Event::DownloadProcessComplete), qPrintable(c.server.log()));
        QVERIFY2(c.Failures().isEmpty(), qPrintable(c.Failures().join(u"\n"_qs)));
        // The destination starts out empty, so a question about an existing file would mean that
        // two items of the tree were sent to one local path.
        QCOMPARE(c.handler->count(FTP_Event::FileDownloadOverwrite), 0);
        // One entry, the folder under its new name: a file from the top of the tree that landed
        // beside it would be listed here.
        QCOMPARE(QDir(local.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{newName});
        // The paths in both maps are relative to the folder, so the trees compare equal even where
        // the folder's own name was changed.
        QCOMPARE(twtest::Tree(local.filePath(newName)), twtest::Tree(folder));
    }

    // Folder names are the listed ones as they stand: a folder named ":" is a
    // folder of that name, not a way into the destination itself, and "a:"
    // does not merge into "a". Nothing is written outside the destination.
    void folderNamesStayAsListed_data()
    {
        QTest::addColumn<bool>("vsftpd");
        QTest::newRow("pyftpdlib") << false;
        QTest::newRow("vsftpd") << true;
    }
    void folderNamesStayAsListed()
    {
        QFETCH(bool, vsftpd);
        TransfersClient c(vsftpd, 0, true);
        QVERIFY2(c.Start(), qPrintable(c.error));
        QVERIFY(twtest::WriteFile(c.root + u"/:/.config/autostart/x.desktop"_qs, "[Desktop Entry]\n"));
        QVERIFY(twtest::WriteFile(c.root + u"/:/b:c.txt"_qs, "file\n"));
        // 255 bytes is the longest file name common Linux file systems take. A download that first
        // wrote to this name with something added to it would fail here.
        QVERIFY(twtest::WriteFile(c.root + u"/:/"_qs + QString(255, u'n'), "longest\n"));
        QVERIFY(twtest::WriteFile(c.root + u"/a:/f.txt"_qs, "colon\n"));
        QVERIFY(twtest::WriteFile(c.root + u"/a/f.txt"_qs, "plain\n"));
        QVERIFY2(c.Connect(), qPrintable(c.server.log()));
        // The destination is a folder inside the temporary one, so that anything written beside it
        // or above it still shows in the comparison of the whole.
        QTemporaryDir top;
        const QString dest = top.filePath(u"dest"_qs);
        QVERIFY(QDir().mkpath(dest));

        // All three are asked for before any event is waited for, so they have to get along as
        // requests made close together. "a:" and "a" each hold an "f.txt" with different content,
        // which would show if one folder were merged into the other.
        for (const QString& folder : {u":"_qs, u"a:"_qs, u"a"_qs})
            c.Download(folder, true, dest);
        QVERIFY2(c.WaitFor(FTP_Event::DownloadProcessComplete), qPrintable(c.server.log()));
        QVERIFY2(c.Failures().isEmpty(), qPrintable(c.Failures().join(u"\n"_qs)));
        QCOMPARE(c.handler->count(FTP_Event::FileDownloadRefused), 0);
        QCOMPARE(c.handler->count(FTP_Event::FileDownloadOverwrite), 0);
        // The expected tree is built from what the server holds: "f.txt" below "a:" becomes
        // "dest/a:/f.txt". Tree does not list the folder it is given, so the entry "dest/a:/" is
        // added by hand.
        QMap<QString, QByteArray> expected{{u"dest/"_qs, {}}};
        for (const QString& folder : {u":"_qs, u"a:"_qs, u"a"_qs}) {
            expected.insert(u"dest/"_qs + folder + u'/', {});
            const QMap<QString, QByteArray> served = twtest::Tree(c.root + u'/' + folder);
            for (auto it = served.cbegin(); it != served.cend(); ++it)
                expected.insert(u"dest/"_qs + folder + u'/' + it.key(), it.value());
        }
        QCOMPARE(twtest::Tree(top.path()), expected);
        // Read by its path, so that the hidden folder is checked even if Tree were to pass over
        // hidden entries on both sides.
        QCOMPARE(twtest::ReadFile(dest + u"/:/.config/autostart/x.desktop"_qs), QByteArray("[Desktop Entry]\n"));
    }

    // Resume asked for where the copy it would add to already holds as many
    // bytes as the file it comes from, or more: nothing is sent for the
    // item, the listener is told both lengths, the item counts as skipped and
    // both files stay as they were.
    void aResumeWithNothingToAddIsTold_data()
    {
        QTest::addColumn<bool>("vsftpd");
        QTest::addColumn<bool>("upload");
        QTest::addColumn<qsizetype>("extra");
        for (const bool vsftpd : {false, true})
            for (const bool upload : {false, true})
                for (const qsizetype extra : {qsizetype(0), qsizetype(3000)})
                    QTest::addRow("%s, %s, %s", vsftpd ? "vsftpd" : "pyftpdlib", upload ? "upload" : "download",
                                  extra == 0 ? "as long" : "longer")
                        << vsftpd << upload << extra;
    }
    void aResumeWithNothingToAddIsTold()
    {
        QFETCH(bool, vsftpd);
        QFETCH(bool, upload);
        QFETCH(qsizetype, extra);
        TransfersClient c(vsftpd, 0, true);
        QVERIFY2(c.Start(), qPrintable(c.error));
        const QByteArray source = twtest::RandomBytes(10000, 30);
        // The copy begins with the whole source, as a finished transfer would, and has 0 or 3000
        // bytes more: 10000 or 13000 against 10000.
        const QByteArray copy = source + twtest::RandomBytes(extra, 31);
        QTemporaryDir local;
        const QString file = local.filePath(u"r.bin"_qs);
        const QString remote = c.root + u"/r.bin"_qs;
        // The longer content goes where the transfer would write: to the server for an upload, to
        // the local folder for a download.
        QVERIFY(twtest::WriteFile(upload ? remote : file, copy));
        QVERIFY(twtest::WriteFile(upload ? file : remote, source));
        QVERIFY2(c.Connect(), qPrintable(c.server.log()));

        c.handler->overwriteAnswer = 2;
        if (upload) {
            c.connection->Upload(tw::FolderItem(file), QString(), false, QString());
            QVERIFY2(c.WaitFor(FTP_Event::UploadProcessComplete), qPrintable(c.Log()));
            QCOMPARE(c.handler->lastArgs(FTP_Event::UploadProcessComplete), u"true"_qs);
            // A skipped upload is reported as FileUploadCancelled, while the run as a whole still
            // ends with true; a download has FileDownloadSkipped for the same case.
            QCOMPARE(c.handler->count(FTP_Event::FileUploadCancelled), 1);
        } else {
            c.Download(u"r.bin"_qs, false, local.path());
            QVERIFY2(c.WaitFor(FTP_Event::DownloadProcessComplete), qPrintable(c.Log()));
            QCOMPARE(c.handler->lastArgs(FTP_Event::DownloadProcessComplete), u"true"_qs);
            QCOMPARE(c.handler->count(FTP_Event::FileDownloadSkipped), 1);
        }
        // A download with 3000 bytes extra reports "r.bin | 13000 | 10000 | false", the matching
        // upload "r.bin | 10000 | 13000 | true": the local length comes first in both directions.
        const qint64 localLength = upload ? source.size() : copy.size();
        const qint64 remoteLength = upload ? copy.size() : source.size();
        QCOMPARE(c.handler->lines({FTP_Event::FileResumeSkipped}),
                 QStringList{u"FileResumeSkipped: r.bin | %1 | %2 | %3"_qs.arg(localLength).arg(remoteLength).arg(
                     upload ? u"true"_qs : u"false"_qs)});
        const QStringList sent = c.Commands();
        // Without "PASV" no data connection was even prepared; the decision falls on the lengths
        // alone.
        for (const QString& command : {u"REST"_qs, u"RETR"_qs, u"STOR"_qs, u"PASV"_qs})
            QVERIFY2(sent.filter(command).isEmpty(), qPrintable(sent.join(u", "_qs)));
        QVERIFY(twtest::ReadFile(upload ? remote : file) == copy);
        QVERIFY(twtest::ReadFile(upload ? file : remote) == source);
        QVERIFY2(c.Failures().isEmpty(), qPrintable(c.Failures().join(u"\n"_qs)));
    }

    // The server's file shrinks below the local part between its "SIZE" and
    // the resume: pyftpdlib refuses the "RETR" after "REST" with "554",
    // vsftpd sends nothing after the offset. Either way the run ends as
    // failed instead of waiting, and the local part is left for another try.
    void aResumeTheServerCannotMakeFails_data()
    {
        QTest::addColumn<bool>("vsftpd");
        QTest::addColumn<QString>("reason");
        // The part holds 5000 bytes and the server's file goes from 20000 to 3000. pyftpdlib names
        // the offset and the new size; with vsftpd the message counts the 5000 bytes already there
        // against the 20000 announced before.
        QTest::newRow("pyftpdlib") << false << u"REST position (5000) > file size (3000)"_qs;
        QTest::newRow("vsftpd") << true << u"File partially downloaded: 5000 of 20000 bytes came."_qs;
    }
    void aResumeTheServerCannotMakeFails()
    {
        QFETCH(bool, vsftpd);
        QFETCH(QString, reason);
        TransfersClient c(vsftpd, 0, true);
        QVERIFY2(c.Start(), qPrintable(c.error));
        const QByteArray remote = twtest::RandomBytes(20000, 32);
        const QString onServer = c.root + u"/s.bin"_qs;
        QVERIFY(twtest::WriteFile(onServer, remote));
        QTemporaryDir local;
        const QString file = local.filePath(u"s.bin"_qs);
        QVERIFY(twtest::WriteFile(file, remote.left(5000)));
        QVERIFY2(c.Connect(), qPrintable(c.server.log()));

        c.handler->overwriteAnswer = 2;
        // The question about the existing file comes after the server has told the size and before
        // "REST" is sent, so shrinking the file at this event hits the gap between the two.
        c.handler->onEvent = [&](const RecordingHandler::Record& r) {
            if (r.event == FTP_Event::FileDownloadOverwrite)
                QFile::resize(onServer, 3000);
        };
        c.Download(u"s.bin"_qs, false, local.path());
        QVERIFY2(c.WaitFor(FTP_Event::DownloadProcessComplete), qPrintable(c.Log()));
        // The hook refers to onServer, which is destroyed before c at the end of the test, so it
        // must not stay installed.
        c.handler->onEvent = nullptr;
        QVERIFY(c.handler->sentLogCopies().contains(u"> REST 5000\r"_qs));
        // The loop below would also pass with no such event at all, so the count is checked first.
        QCOMPARE(c.handler->count(FTP_Event::FileDownloadComplete), 1);
        for (const RecordingHandler::Record& r : c.handler->records()) {
            if (r.event == FTP_Event::FileDownloadComplete) {
                // Argument 3 is the outcome of the file and argument 4 the reason given for it.
                QCOMPARE(r.args.value(3), u"false"_qs);
                QCOMPARE(r.args.value(4), reason);
            }
        }
        QCOMPARE(c.handler->lastArgs(FTP_Event::DownloadProcessComplete), u"false"_qs);
        // The local file still has its first 5000 bytes and no more, so a later resume can start
        // from the same offset.
        QVERIFY(twtest::ReadFile(file) == remote.left(5000));
    }

    // Each answer to the question about an existing file, for downloads and uploads.
    void overwriteAnswers()
    {
        TransfersClient c(false, 0, true);
        QVERIFY2(c.Start(), qPrintable(c.error));
        const QString root = c.root;
        QVERIFY(twtest::WriteFile(root + u"/a.bin"_qs, "remote"));
        QVERIFY2(c.Connect(), qPrintable(c.server.log()));
        QTemporaryDir local;
        const QString file = local.filePath(u"a.bin"_qs);

        // Download: skip, stop, replace.
        QVERIFY(twtest::WriteFile(file, "local"));
        // Skipping is no failure: the run ends with DownloadProcessComplete, and the skipped file
        // has an event of its own.
        c.handler->overwriteAnswer = 0;
        c.Download(u"a.bin"_qs, false, local.path());
        QVERIFY(c.WaitFor(FTP_Event::DownloadProcessComplete, 1));
        QCOMPARE(c.handler->count(FTP_Event::FileDownloadSkipped), 1);
        QCOMPARE(twtest::ReadFile(file), QByteArray("local"));
        // Stopping ends the run with DownloadProcessCancelled instead, so the replacing run after
        // it is the second to complete, not the third.
        c.handler->overwriteAnswer = -1;
        c.Download(u"a.bin"_qs, false, local.path());
        QVERIFY(c.WaitFor(FTP_Event::DownloadProcessCancelled, 1));
        QCOMPARE(twtest::ReadFile(file), QByteArray("local"));
        c.handler->overwriteAnswer = 1;
        c.Download(u"a.bin"_qs, false, local.path());
        QVERIFY(c.WaitFor(FTP_Event::DownloadProcessComplete, 2));
        QCOMPARE(twtest::ReadFile(file), QByteArray("remote"));
        // Three downloads, three questions: an answer holds for its own run and is not remembered
        // for the next.
        QCOMPARE(c.handler->count(FTP_Event::FileDownloadOverwrite), 3);

        // Upload: skip, stop, replace.
        QVERIFY(twtest::WriteFile(file, "local!"));
        c.handler->overwriteAnswer = 0;
        c.connection->Upload(tw::FolderItem(file), QString(), false, QString());
        QVERIFY(c.WaitFor(FTP_Event::UploadProcessComplete, 1));
        QCOMPARE(c.handler->count(FTP_Event::FileUploadCancelled), 1);
        QCOMPARE(twtest::ReadFile(root + u"/a.bin"_qs), QByteArray("remote"));
        c.handler->overwriteAnswer = -1;
        c.connection->Upload(tw::FolderItem(file), QString(), false, QString());
        QVERIFY(c.WaitFor(FTP_Event::UploadProcessCancelled, 1));
        QCOMPARE(twtest::ReadFile(root + u"/a.bin"_qs), QByteArray("remote"));
        c.handler->overwriteAnswer = 1;
        c.connection->Upload(tw::FolderItem(file), QString(), false, QString());
        QVERIFY(c.WaitFor(FTP_Event::UploadProcessComplete, 2));
        QCOMPARE(twtest::ReadFile(root + u"/a.bin"_qs), QByteArray("local!"));
        QCOMPARE(c.handler->count(FTP_Event::FileUploadOverwrite), 3);
        QVERIFY2(c.Failures().isEmpty(), qPrintable(c.Failures().join(u"\n"_qs)));
    }
};

TW_TEST_GUILESS_MAIN(TestFtpTransfersServers)
#include "tst_ftp_transfers_servers.moc"
