#include "real_session.h"
#include "support/heap_in_use.h"
#include "support/test_ca.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

#include "support/test_main.h"

namespace {

constexpr qint64 kFileBytes = 64 * 1024 * 1024;
constexpr qint64 kPage = 4096;

long MinorFaults()
{
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_minflt : -1;
}

} // namespace

// A download keeps the memory it reads through instead of having it given
// back and faulted in again read after read: it takes fewer new pages than a
// quarter of the file's. The protected row runs first, the first download of
// a fresh process as the user's first is; the test makes no large block of
// its own (the server's file is sparse), as one freed would change where the
// allocator keeps memory for what follows.
class TestFtpDownloadMemoryServers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
    }

    void readsReuseTheirMemory_data()
    {
        QTest::addColumn<bool>("ftpes");
        QTest::addRow("FTPES") << true;
        QTest::addRow("plain") << false;
    }

    void readsReuseTheirMemory()
    {
        if (twtest::RunsWithAddressSanitizer())
            QSKIP("the sanitizer's allocator keeps its memory in its own way");
        QFETCH(bool, ftpes);
        twtest::RealSession s(twtest::ServerKind::Vsftpd, {.protocol = ftpes ? 1 : 0});
        QVERIFY2(s.Start(), qPrintable(s.error));
        QFile stored(s.Disk(u"big.bin"_qs));
        QVERIFY(stored.open(QIODevice::WriteOnly) && stored.resize(kFileBytes));
        stored.close();
        QVERIFY2(s.Connect(), qPrintable(s.Log()));
        QTemporaryDir local;
        const long before = MinorFaults();
        s.connection->Download(twtest::Entry(u"big.bin"_qs, false, quint64(kFileBytes)), tw::FolderItem(local.path()),
                               QString(), QString(), QString());
        QVERIFY2(s.WaitFor(FTP_Event::DownloadProcessComplete), qPrintable(s.Log()));
        const long faults = MinorFaults() - before;
        QCOMPARE(s.handler->lines({FTP_Event::DownloadProcessComplete}),
                 QStringList{u"DownloadProcessComplete: true"_qs});
        QCOMPARE(QFileInfo(local.filePath(u"big.bin"_qs)).size(), kFileBytes);
        QVERIFY2(faults < kFileBytes / kPage / 4, qPrintable(QString::number(faults) + u" page faults"_qs));
    }
};

TW_TEST_GUILESS_MAIN(TestFtpDownloadMemoryServers)
#include "tst_ftp_download_memory_servers.moc"
