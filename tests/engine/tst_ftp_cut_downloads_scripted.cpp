#include "scripted_transfers.h"
#include "transfer_support.h"

#include <QtTest>

#include "support/test_main.h"

using twtest::ExpectDownload;
using twtest::kTransfersWaitMs;
using twtest::LogIn;
using twtest::ScriptedServer;

namespace {

// How the server ends a download it has accepted: it refuses it after its
// "150", or the data connection is reset half-way and the server says so
// ("426") or does not know ("226": a box on the way reset it), or it closes
// the data connection half-way and says "226".
enum class Cut { Refused425, Reset426, Reset226, Short226 };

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

// Downloads the server accepted and then cut, or refused: the file they were
// to replace stays as it was, a new one leaves nothing behind, and a part
// that came is resumed once.
class TestFtpCutDownloadsScripted : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
};

TW_TEST_GUILESS_MAIN(TestFtpCutDownloadsScripted)
#include "tst_ftp_cut_downloads_scripted.moc"
