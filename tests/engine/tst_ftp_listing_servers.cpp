#include "engine/ftp_command_socket.h"
#include "engine_accounts.h"
#include "listing_handler.h"
#include "server_modes.h"
#include "support/test_ca.h"

#include <QtTest>

#include "support/test_main.h"

using twtest::ListingHandler;
using twtest::ServerKind;

namespace {

// The same small tree on every server: names with spaces and UTF-8, an empty
// folder, a folder with a file, a symbolic link.
bool MakeTree(const QString& root)
{
    const QDir dir(root);
    const auto file = [&](const QString& name, const QByteArray& content) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(content) == content.size()
            && f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    };
    const auto folder = [&](const QString& name) {
        return dir.mkpath(name)
            && QFile::setPermissions(dir.filePath(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                             | QFile::ReadGroup | QFile::ExeGroup
                                                             | QFile::ReadOther | QFile::ExeOther);
    };
    return file(u"a file.txt"_qs, "hello") && file(u"\u00fcn\u00efc\u00f8d\u00e9.txt"_qs, "12345678")
        && folder(u"empty folder"_qs) && folder(u"sub folder"_qs) && file(u"sub folder/inner.txt"_qs, "abc")
        && QFile::link(u"a file.txt"_qs, dir.filePath(u"link"_qs));
}

const QStringList kRoot = {
    u"a file.txt | file | 5 |  | rw-r--r--"_qs,
    u"empty folder | folder | 0 |  | rwxr-xr-x"_qs,
    u"link | link | 0 | a file.txt | rwxrwxrwx"_qs,
    u"sub folder | folder | 0 |  | rwxr-xr-x"_qs,
    u"\u00fcn\u00efc\u00f8d\u00e9.txt | file | 8 |  | rw-r--r--"_qs,
};
const QStringList kSubFolder = {u"inner.txt | file | 3 |  | rw-r--r--"_qs};

// Name, kind, size, link target and permissions: what every server reports alike.
QStringList Entries(const QList<FTP_DirectoryItemPtr>& items)
{
    QStringList out;
    for (const FTP_DirectoryItemPtr& item : items)
        out << item->Name + u" | "_qs + (item->Folder ? u"folder"_qs : item->Linked ? u"link"_qs : u"file"_qs)
                + u" | "_qs + QString::number(item->Size) + u" | "_qs + item->Link + u" | "_qs + item->Permissions;
    out.sort();
    return out;
}

} // namespace

// The same tree listed from pyftpdlib and vsftpd, in passive and active mode,
// plain, with TLS on both connections ("FTPES") and on the control connection
// only ("FTPS"), several listings in a row on one connection: the entries are
// the same everywhere. Every protected data connection resumes the control
// connection's session (vsftpd insists on it) and ends with vsftpd's TLS close.
class TestFtpListingServers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString())); }

    void listings_data() { twtest::AddServerModes(); }

    void listings()
    {
        QFETCH(ServerKind, server);
        QFETCH(bool, passive);
        QFETCH(qint64, protocol);

        twtest::RealServer site(server);
        QVERIFY2(site.start(), qPrintable(site.error()));
        const twtest::FtpAccount account = site.account();
        const QString root = site.root();
        const auto serverLog = [&] { return site.log(); };
        QVERIFY(MakeTree(root));

        auto record = twtest::MakeAccount(account.host, account.port, account.user, account.password, protocol);
        record->TransferMode = passive;
        auto handler = QSharedPointer<ListingHandler>::create();
        FTP_CommandSocket socket(handler, record, -1);
        const auto listed = [&](int n) {
            QTRY_VERIFY2_WITH_TIMEOUT(handler->count(FTP_Event::DirectoryListComplete) == n,
                                      qPrintable(handler->lines().join(u'\n') + u"\n--- server ---\n"_qs + serverLog()),
                                      15000);
        };

        socket.Connect();
        listed(1);
        const QString home = socket.GetCurrentPath();
        socket.ChangeDirectory(u"empty folder"_qs);
        listed(2);
        socket.ChangeDirectory(u".."_qs);
        listed(3);
        socket.ChangeDirectory(u"sub folder"_qs);
        listed(4);
        socket.ChangeDirectory(u".."_qs);
        listed(5);

        QCOMPARE(handler->listings.size(), 5);
        QCOMPARE(Entries(handler->listings[0]), kRoot);
        QCOMPARE(Entries(handler->listings[1]), QStringList());
        QCOMPARE(Entries(handler->listings[2]), kRoot);
        QCOMPARE(Entries(handler->listings[3]), kSubFolder);
        QCOMPARE(Entries(handler->listings[4]), kRoot);
        const QString sub = (home.endsWith(u'/') ? home : home + u'/') + u"sub folder"_qs;
        QCOMPARE(handler->listings[3].first()->Location, sub);
        QCOMPARE(handler->listings[4].first()->Location, home);
        QCOMPARE(handler->count(FTP_Event::DataTransferError), 0);
        QCOMPARE(handler->count(FTP_Event::CommandError), 0);
        QCOMPARE(handler->count(FTP_Event::SocketError), 0);
    }

    void accountNamesWithBlanks_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("group");
        QTest::newRow("a group of two words") << u"anna"_qs << u"Domain Users"_qs;
        QTest::newRow("both of two words") << u"mary jones"_qs << u"staff members"_qs;
        QTest::newRow("a group of five words") << u"builder"_qs << u"the people who build things"_qs;
        QTest::newRow("digits in the owner") << u"user 1000"_qs << u"1000"_qs;
    }

    // pyftpdlib listing every entry with owner and group names that hold
    // blanks, as servers on Windows and Cygwin do: the same entries, with
    // those names and a date.
    void accountNamesWithBlanks()
    {
        QFETCH(QString, owner);
        QFETCH(QString, group);
        twtest::RealServer site(ServerKind::Pyftpdlib, {.tls = false, .owner = owner, .group = group});
        QVERIFY2(site.start(), qPrintable(site.error()));
        QVERIFY(MakeTree(site.root()));
        const twtest::FtpAccount account = site.account();
        auto record = twtest::MakeAccount(account.host, account.port, account.user, account.password,
                                          FTP_StoredProtocol(FTP_Protocol::Plain));
        auto handler = QSharedPointer<ListingHandler>::create();
        FTP_CommandSocket socket(handler, record, -1);
        const auto listed = [&](int n) {
            QTRY_VERIFY2_WITH_TIMEOUT(handler->count(FTP_Event::DirectoryListComplete) == n,
                                      qPrintable(handler->lines().join(u'\n') + u"\n--- server ---\n"_qs + site.log()),
                                      15000);
        };
        socket.Connect();
        listed(1);
        socket.ChangeDirectory(u"sub folder"_qs);
        listed(2);
        QCOMPARE(Entries(handler->listings[0]), kRoot);
        QCOMPARE(Entries(handler->listings[1]), kSubFolder);
        for (const QList<FTP_DirectoryItemPtr>& listing : std::as_const(handler->listings)) {
            for (const FTP_DirectoryItemPtr& item : listing) {
                // Where both hold blanks no line tells where the owner ends:
                // the first word is taken for it, the rest for the group.
                QCOMPARE(item->Owner + u' ' + item->Group, owner + u' ' + group);
                if (!owner.contains(u' '))
                    QCOMPARE(item->Owner, owner);
                QVERIFY2(item->ModificationDate.isValid(), qPrintable(item->Name));
            }
        }
    }
};

TW_TEST_GUILESS_MAIN(TestFtpListingServers)
#include "tst_ftp_listing_servers.moc"
