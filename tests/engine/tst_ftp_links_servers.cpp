#include "engine/ftp_directory_item.h"
#include "real_session.h"
#include "transfer_support.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include "support/test_main.h"

using twtest::RecordingHandler;

namespace {

enum class LinkUse { Download, Open, FolderSize, Enter };

const QByteArray kLinksText = "one\r\ntwo\r\n";
const QByteArray kLinksInner = twtest::RandomBytes(1000, 40);
const QByteArray kLinksDeeper = twtest::RandomBytes(500, 41);

// The login folder with a file, a folder holding a file and a folder, and a
// link to each: the listing shows both links alike.
bool MakeLinks(const QString& root)
{
    const QDir dir(root);
    return twtest::WriteFile(dir.filePath(u"crlf.txt"_qs), kLinksText)
        && twtest::WriteFile(dir.filePath(u"docs/inner.bin"_qs), kLinksInner)
        && twtest::WriteFile(dir.filePath(u"docs/deep/more.bin"_qs), kLinksDeeper)
        && QFile::link(u"crlf.txt"_qs, dir.filePath(u"readme-link"_qs))
        && QFile::link(u"docs"_qs, dir.filePath(u"docs-link"_qs));
}

} // namespace

// A listed link says nothing of what it leads to. The runs that act on what
// it leads to learn it from the server by entering the link: a folder is
// entered and worked on as one, anything the server will not enter is the
// file it names. Against pyftpdlib and vsftpd, with real symbolic links.
class TestFtpLinksServers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aLinkActsAsWhatItLeadsTo_data()
    {
        QTest::addColumn<bool>("vsftpd");
        QTest::addColumn<LinkUse>("use");
        QTest::addColumn<bool>("folder");
        for (const bool vsftpd : {false, true})
            for (const auto& [use, name] : {std::pair{LinkUse::Download, "download"}, std::pair{LinkUse::Open, "open"},
                                            std::pair{LinkUse::FolderSize, "size"}, std::pair{LinkUse::Enter, "enter"}})
                for (const bool folder : {false, true})
                    QTest::addRow("%s, %s, link to a %s", vsftpd ? "vsftpd" : "pyftpdlib", name,
                                  folder ? "folder" : "file")
                        << vsftpd << use << folder;
    }
    void aLinkActsAsWhatItLeadsTo()
    {
        QFETCH(bool, vsftpd);
        QFETCH(LinkUse, use);
        QFETCH(bool, folder);
        twtest::RealSession s(vsftpd ? twtest::ServerKind::Vsftpd : twtest::ServerKind::Pyftpdlib,
                              {.protocol = 0, .passive = true});
        QVERIFY2(s.Start(), qPrintable(s.error));
        QVERIFY(MakeLinks(s.root));
        QVERIFY2(s.Connect(), qPrintable(s.server.log()));
        const QString name = folder ? u"docs-link"_qs : u"readme-link"_qs;
        FTP_DirectoryItem link = twtest::Entry(name, false);
        link.Linked = true;
        link.Location = s.home;
        QTemporaryDir local;
        const tw::FolderItem into(use == LinkUse::Open ? s.host.temporary.path() : local.path());

        FTP_Event end = FTP_Event::DownloadProcessComplete;
        switch (use) {
        case LinkUse::Download:
            s.connection->Download(link, into, QString(), QString(), QString());
            break;
        case LinkUse::Open:
            s.connection->Open(link, into, QString(), QString(), QString());
            break;
        case LinkUse::FolderSize:
            end = FTP_Event::FolderSizeComplete;
            s.connection->FolderSize(link, nullptr, 4, QString(), QString());
            break;
        case LinkUse::Enter:
            end = FTP_Event::LinkResolved;
            s.connection->EnterLink(link, s.Remote(name));
            if (folder)
                end = FTP_Event::DirectoryListComplete;
            break;
        }
        QVERIFY2(s.WaitFor(end), qPrintable(s.Log()));
        QVERIFY2(s.Sync(), qPrintable(s.Log()));
        QCOMPARE(s.handler->lines({FTP_Event::LinkResolved}),
                 QStringList{u"LinkResolved: %1 | %2 | %3"_qs.arg(s.home, name, folder ? u"true"_qs : u"false"_qs)});
        QCOMPARE(s.handler->count(FTP_Event::CommandError), 0);
        // The link is entered before anything else is asked of it.
        const QStringList sent = s.Commands();
        const qsizetype entered = sent.indexOf(QRegularExpression(u"^CWD .*"_qs + name + u'$'));
        QVERIFY2(entered >= 0, qPrintable(sent.join(u", "_qs)));
        for (const QString& command : sent.mid(0, entered))
            QVERIFY2(command.startsWith(u"TYPE "_qs), qPrintable(sent.join(u", "_qs)));

        const QString copy = into.Child(name).NativePath();
        switch (use) {
        case LinkUse::Download:
            QCOMPARE(s.handler->lastArgs(FTP_Event::DownloadProcessComplete), u"true"_qs);
            if (folder) {
                QCOMPARE(twtest::Tree(copy).keys(), (QStringList{u"deep/"_qs, u"deep/more.bin"_qs, u"inner.bin"_qs}));
                QVERIFY(twtest::ReadFile(copy + u"/inner.bin"_qs) == kLinksInner);
                QVERIFY(twtest::ReadFile(copy + u"/deep/more.bin"_qs) == kLinksDeeper);
            } else {
                QCOMPARE(twtest::ReadFile(copy), kLinksText);
            }
            break;
        case LinkUse::Open:
            QCOMPARE(s.handler->lastArgs(FTP_Event::DownloadProcessComplete), u"true"_qs);
            // Nothing of a folder is opened: it is passed over, and nothing of it fetched.
            QCOMPARE(s.handler->lines({FTP_Event::FileOpen}),
                     QStringList{u"FileOpen: %1 | %2 | %3"_qs.arg(name, s.home, folder ? u"<none>"_qs : copy)});
            QCOMPARE(s.handler->count(FTP_Event::FileDownloadSkipped), folder ? 1 : 0);
            if (!folder)
                QCOMPARE(twtest::ReadFile(copy), kLinksText);
            break;
        case LinkUse::FolderSize:
            QCOMPARE(s.handler->lines({FTP_Event::FolderSizeComplete, FTP_Event::FolderSizeError}),
                     QStringList{u"FolderSizeComplete: %1 | <none> | 4"_qs.arg(
                         folder ? kLinksInner.size() + kLinksDeeper.size() : kLinksText.size())});
            break;
        case LinkUse::Enter:
            if (folder) {
                QVERIFY(s.handler->lines({FTP_Event::DirectoryListItem}).contains(u"DirectoryListItem: inner.bin"_qs));
                QVERIFY(s.connection->GetCurrentPath() != s.home);
            } else {
                // Not a folder: nothing is listed, and the server stays where it was.
                QCOMPARE(s.handler->count(FTP_Event::DirectoryListInitiated), 0);
            }
            break;
        }
        // Every run but the entered folder's listing ends where it began.
        if (!(use == LinkUse::Enter && folder))
            QCOMPARE(s.connection->GetCurrentPath(), s.home);
    }

    // A link fetched as a folder is copied under its own name, and the folder
    // it leads to, fetched in the same run, under its own: vsftpd gives both
    // folders the same path once entered.
    void aLinkedFolderAndItsFolderArriveApart_data()
    {
        QTest::addColumn<bool>("vsftpd");
        QTest::newRow("pyftpdlib") << false;
        QTest::newRow("vsftpd") << true;
    }
    void aLinkedFolderAndItsFolderArriveApart()
    {
        QFETCH(bool, vsftpd);
        twtest::RealSession s(vsftpd ? twtest::ServerKind::Vsftpd : twtest::ServerKind::Pyftpdlib,
                              {.protocol = 0, .passive = true});
        QVERIFY2(s.Start(), qPrintable(s.error));
        QVERIFY(MakeLinks(s.root));
        QVERIFY2(s.Connect(), qPrintable(s.server.log()));
        FTP_DirectoryItem link = twtest::Entry(u"docs-link"_qs, false);
        link.Linked = true;
        link.Location = s.home;
        FTP_DirectoryItem folder = twtest::Entry(u"docs"_qs, true);
        folder.Location = s.home;
        QTemporaryDir local;
        s.connection->Download(link, tw::FolderItem(local.path()), QString(), QString(), QString());
        s.connection->Download(folder, tw::FolderItem(local.path()), QString(), QString(), QString());
        QVERIFY2(s.WaitFor(FTP_Event::DownloadProcessComplete), qPrintable(s.Log()));
        QCOMPARE(s.handler->lastArgs(FTP_Event::DownloadProcessComplete), u"true"_qs);
        const QMap<QString, QByteArray> inside{{u"deep/"_qs, {}}, {u"deep/more.bin"_qs, kLinksDeeper},
                                               {u"inner.bin"_qs, kLinksInner}};
        QCOMPARE(twtest::Tree(local.path()).keys(),
                 (QStringList{u"docs-link/"_qs, u"docs-link/deep/"_qs, u"docs-link/deep/more.bin"_qs,
                              u"docs-link/inner.bin"_qs, u"docs/"_qs, u"docs/deep/"_qs, u"docs/deep/more.bin"_qs,
                              u"docs/inner.bin"_qs}));
        QVERIFY(twtest::Tree(local.filePath(u"docs-link"_qs)) == inside);
        QVERIFY(twtest::Tree(local.filePath(u"docs"_qs)) == inside);
        QCOMPARE(s.connection->GetCurrentPath(), s.home);
    }

    // A link to its own folder, on a server that lists it as a folder and
    // reports, in it, the path of the folder it leads to: the download and
    // the folder size enter it once, pass over what it holds (walked
    // already), say so, and end with the rest of the folder.
    void aLinkToItsOwnFolderIsWalkedOnce_data()
    {
        QTest::addColumn<LinkUse>("use");
        QTest::newRow("download") << LinkUse::Download;
        QTest::newRow("size") << LinkUse::FolderSize;
    }
    void aLinkToItsOwnFolderIsWalkedOnce()
    {
        QFETCH(LinkUse, use);
        twtest::RealSession s(twtest::ServerKind::Pyftpdlib, {.protocol = 0, .passive = true, .followLinks = true});
        QVERIFY2(s.Start(), qPrintable(s.error));
        QVERIFY(twtest::WriteFile(s.Disk(u"tree/a.bin"_qs), kLinksInner));
        QVERIFY(QFile::link(u"."_qs, s.Disk(u"tree/sub"_qs)));
        QVERIFY2(s.Connect(), qPrintable(s.server.log()));
        FTP_DirectoryItem tree = twtest::Entry(u"tree"_qs, true);
        tree.Location = s.home;
        QTemporaryDir local;
        const bool download = use == LinkUse::Download;
        if (download)
            s.connection->Download(tree, tw::FolderItem(local.path()), QString(), QString(), QString());
        else
            s.connection->FolderSize(tree, nullptr, 4, QString(), QString());
        QVERIFY2(s.WaitFor(download ? FTP_Event::DownloadProcessComplete : FTP_Event::FolderSizeComplete),
                 qPrintable(s.Log()));
        QVERIFY2(s.Sync(), qPrintable(s.Log()));

        const QString remote = s.Remote(u"tree"_qs);
        QCOMPARE(s.handler->lines({FTP_Event::FolderRevisited}),
                 QStringList{u"FolderRevisited: %1/sub | %1"_qs.arg(remote)});
        QCOMPARE(s.Commands().filter(u"LIST"_qs).size(), 2);
        QCOMPARE(s.handler->count(FTP_Event::CommandError), 0);
        if (download) {
            QCOMPARE(s.handler->lastArgs(FTP_Event::DownloadProcessComplete), u"true"_qs);
            QCOMPARE(twtest::Tree(local.path()).keys(), (QStringList{u"tree/"_qs, u"tree/a.bin"_qs, u"tree/sub/"_qs}));
            QVERIFY(twtest::ReadFile(local.filePath(u"tree/a.bin"_qs)) == kLinksInner);
        } else {
            QCOMPARE(s.handler->lines({FTP_Event::FolderSizeComplete, FTP_Event::FolderSizeError}),
                     QStringList{u"FolderSizeComplete: %1 | <none> | 4"_qs.arg(kLinksInner.size())});
        }
        QCOMPARE(s.connection->GetCurrentPath(), s.home);
    }
};

TW_TEST_GUILESS_MAIN(TestFtpLinksServers)
#include "tst_ftp_links_servers.moc"
