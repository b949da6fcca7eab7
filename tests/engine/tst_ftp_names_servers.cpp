#include "real_session.h"
#include "transfer_support.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/test_main.h"

// Named: the suite's files build as one.
namespace latin1_names {

// The server's folder holds names in ISO 8859-1 bytes, which no QString path
// spells: they are made and looked for through the system's calls.
QByteArray RawPath(const QString& root, const QByteArray& relative)
{
    return QFile::encodeName(root) + '/' + relative;
}

bool MakeRawFile(const QString& root, const QByteArray& relative, const QByteArray& content)
{
    const int fd = ::open(RawPath(root, relative).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    return ::close(fd) == 0 && written;
}

bool MakeRawFolder(const QString& root, const QByteArray& relative)
{
    return ::mkdir(RawPath(root, relative).constData(), 0755) == 0;
}

bool RawExists(const QString& root, const QByteArray& relative)
{
    struct stat info;
    return ::stat(RawPath(root, relative).constData(), &info) == 0;
}

// The owner, group and other bits; -1 when it is not there.
int RawMode(const QString& root, const QByteArray& relative)
{
    struct stat info;
    return ::stat(RawPath(root, relative).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// "café.bin", "naïve.txt", "dépôt" and "dépôt/résumé.bin" in ISO 8859-1.
const QByteArray kCafe = "caf\xe9.bin";
const QByteArray kNaive = "na\xefve.txt";
const QByteArray kDepot = "d\xe9p\xf4t";
const QByteArray kResume = "r\xe9sum\xe9.bin";

QStringList ListedNames(const twtest::RecordingHandler& handler)
{
    QStringList names = handler.lines({FTP_Event::DirectoryListItem});
    names.sort();
    return names;
}

} // namespace latin1_names

using namespace latin1_names;

// Names that are not UTF-8, against pyftpdlib and vsftpd: shown as ISO
// 8859-1, and every command on them goes out in the bytes the server listed.
class TestFtpNamesServers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void latin1Names_data() { twtest::AddServers(); }

    void latin1Names()
    {
        QFETCH(twtest::ServerKind, server);
        twtest::RealSession s(server);
        QVERIFY2(s.Start(), qPrintable(s.error));
        const QByteArray cafe = twtest::RandomBytes(3000, 1);
        const QByteArray resume = twtest::RandomBytes(700, 2);
        QVERIFY(MakeRawFile(s.root, kCafe, cafe) && MakeRawFile(s.root, kNaive, "n")
                && MakeRawFolder(s.root, kDepot) && MakeRawFile(s.root, kDepot + '/' + kResume, resume));
        QVERIFY2(s.Connect(), qPrintable(s.Log()));
        const QString depot = s.Remote(u"d\u00e9p\u00f4t"_qs);

        s.connection->ChangeDirectory(s.home);
        QVERIFY2(s.WaitFor(FTP_Event::DirectoryListComplete), qPrintable(s.Log()));
        QCOMPARE(ListedNames(*s.handler), (QStringList{u"DirectoryListItem: caf\u00e9.bin"_qs,
                                                  u"DirectoryListItem: d\u00e9p\u00f4t"_qs,
                                                  u"DirectoryListItem: na\u00efve.txt"_qs}));

        // A file, kept on the local disk under the name shown.
        QTemporaryDir local;
        s.handler->clear();
        s.connection->Download(twtest::Entry(u"caf\u00e9.bin"_qs, false), tw::FolderItem(local.path()), QString(),
                               QString(), QString());
        QVERIFY2(s.WaitFor(FTP_Event::DownloadProcessComplete), qPrintable(s.Log()));
        QCOMPARE(twtest::ReadFile(local.filePath(u"caf\u00e9.bin"_qs)), cafe);

        // Into the folder: its path, from "PWD", and what it holds.
        s.handler->clear();
        s.connection->ChangeDirectory(u"d\u00e9p\u00f4t"_qs);
        QVERIFY2(s.WaitFor(FTP_Event::DirectoryListComplete), qPrintable(s.Log()));
        QCOMPARE(s.connection->GetCurrentPath(), depot);
        QCOMPARE(ListedNames(*s.handler), QStringList{u"DirectoryListItem: r\u00e9sum\u00e9.bin"_qs});
        s.handler->clear();
        s.connection->ChangeDirectory(s.home);
        QVERIFY2(s.WaitFor(FTP_Event::DirectoryListComplete), qPrintable(s.Log()));

        // The folder as a whole, walked through its own path.
        s.handler->clear();
        s.connection->Download(twtest::Entry(u"d\u00e9p\u00f4t"_qs, true), tw::FolderItem(local.path()), QString(),
                               QString(), QString());
        QVERIFY2(s.WaitFor(FTP_Event::DownloadProcessComplete), qPrintable(s.Log()));
        QCOMPARE(twtest::ReadFile(local.filePath(u"d\u00e9p\u00f4t/r\u00e9sum\u00e9.bin"_qs)), resume);

        // pyftpdlib applies "SITE CHMOD"; vsftpd refuses it to its anonymous user.
        if (server == twtest::ServerKind::Pyftpdlib) {
            s.handler->clear();
            s.connection->SetPermissions(u"caf\u00e9.bin"_qs, false, u"600"_qs, false, QString());
            QVERIFY2(s.WaitFor(FTP_Event::BatchProcessComplete), qPrintable(s.Log()));
            QCOMPARE(RawMode(s.root, kCafe), 0600);
        }

        s.handler->clear();
        s.connection->Rename(u"caf\u00e9.bin"_qs, u"renamed.bin"_qs, 1, nullptr);
        QVERIFY2(s.WaitFor(FTP_Event::FileRenamingComplete), qPrintable(s.Log()));
        QVERIFY(!RawExists(s.root, kCafe));
        QCOMPARE(twtest::ReadFile(s.Disk(u"renamed.bin"_qs)), cafe);

        s.handler->clear();
        s.connection->Delete(u"na\u00efve.txt"_qs, false, QString());
        QVERIFY2(s.WaitFor(FTP_Event::DeletionProcessComplete), qPrintable(s.Log()));
        QVERIFY(!RawExists(s.root, kNaive));

        s.handler->clear();
        s.connection->Delete(u"d\u00e9p\u00f4t"_qs, true, QString());
        QVERIFY2(s.WaitFor(FTP_Event::DeletionProcessComplete), qPrintable(s.Log()));
        QVERIFY2(!RawExists(s.root, kDepot), qPrintable(s.Commands().join(u'\n')));
        QCOMPARE(s.handler->count(FTP_Event::FileDeletionError), 0);
        QCOMPARE(s.connection->GetCurrentPath(), s.home);
    }
};

TW_TEST_GUILESS_MAIN(TestFtpNamesServers)
#include "tst_ftp_names_servers.moc"
