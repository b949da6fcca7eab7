#include "mainwindow/shell/server_window_run.h"

#include "app/window_registry.h"
#include "dialogs/info/dlg_info.h"
#include "engine/engine_accounts.h"
#include "engine/server_modes.h"
#include "engine/transfer_support.h"
#include "framework/gui/toolbar.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

constexpr int kInfoSrvWaitMs = 30000;
// Old enough to be listed with its year; noon, so that no time zone moves the day.
const QDateTime kInfoSrvDate(QDate(2021, 6, 15), QTime(12, 0), Qt::UTC);
const QColor kInfoSrvLink(0x39, 0x6D, 0x84);

// A file of the listed folder: its name, its bytes and its permissions on the disk.
struct TstInfoSrvFile {
    const char16_t* name;
    int bytes;
    QFile::Permissions permissions;
};
const QFile::Permissions kInfoSrv640 = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
const QFile::Permissions kInfoSrv750 =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup;
const TstInfoSrvFile kInfoSrvFiles[] = {
    {u"a.txt", 1536, kInfoSrv640},
    {u"b.txt", 2048, kInfoSrv640},
    {u"c.txt", 512, kInfoSrv640},
};

// Permissions on the disk as a listing spells them: "rw-r-----".
QString tstInfoSrvSymbolic(QFile::Permissions p)
{
    const std::pair<QFile::Permission, char16_t> bits[] = {
        {QFile::ReadOwner, u'r'}, {QFile::WriteOwner, u'w'}, {QFile::ExeOwner, u'x'},
        {QFile::ReadGroup, u'r'}, {QFile::WriteGroup, u'w'}, {QFile::ExeGroup, u'x'},
        {QFile::ReadOther, u'r'}, {QFile::WriteOther, u'w'}, {QFile::ExeOther, u'x'}};
    QString text;
    for (const auto& [bit, letter] : bits)
        text += p.testFlag(bit) ? QChar(letter) : QChar(u'-');
    return text;
}

// The same as three octal digits: "640".
QString tstInfoSrvOctal(QFile::Permissions p)
{
    const auto digit = [p](QFile::Permission r, QFile::Permission w, QFile::Permission x) {
        return QString::number((p.testFlag(r) ? 4 : 0) + (p.testFlag(w) ? 2 : 0) + (p.testFlag(x) ? 1 : 0));
    };
    return digit(QFile::ReadOwner, QFile::WriteOwner, QFile::ExeOwner)
           + digit(QFile::ReadGroup, QFile::WriteGroup, QFile::ExeGroup)
           + digit(QFile::ReadOther, QFile::WriteOther, QFile::ExeOther);
}

// A symbolic text read back as octal digits: "rw-r-----" is "640".
QString tstInfoSrvOctalOfText(const QString& symbolic)
{
    QString octal;
    for (qsizetype group = 0; group + 3 <= symbolic.size(); group += 3) {
        int digit = 0;
        for (qsizetype p = 0; p < 3; ++p)
            digit += symbolic.at(group + p) == u'-' ? 0 : (4 >> p);
        octal += QString::number(digit);
    }
    return octal;
}

QFile::Permissions tstInfoSrvModeBits(QFile::Permissions p)
{
    // The "user" flags only repeat the owner's for the process's own files.
    return p & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

} // namespace

class TstRemoteInfoServers : public QObject, private TstServerWindowRun {
    Q_OBJECT

public:
    TstRemoteInfoServers() : TstServerWindowRun(kInfoSrvWaitMs) {}

private:
    std::function<tw::WindowBase*(qint64)> savedFactory;
    twtest::ServerKind kind = twtest::ServerKind::Pyftpdlib;

    // The folder "pub" below the login folder, as the server names it on the wire:
    // pyftpdlib shows its root as "/", vsftpd the real path.
    QString listedFolder() const
    {
        return kind == twtest::ServerKind::Vsftpd ? QDir(server->root()).filePath(u"pub"_qs) : u"/pub"_qs;
    }
    // Owner and group as the server lists them: vsftpd by number, pyftpdlib by name.
    QString ownerOnDisk(const QString& name) const
    {
        const QFileInfo info(disk(u"pub/"_qs + name));
        return kind == twtest::ServerKind::Vsftpd ? QString::number(info.ownerId()) : info.owner();
    }
    QString groupOnDisk(const QString& name) const
    {
        const QFileInfo info(disk(u"pub/"_qs + name));
        return kind == twtest::ServerKind::Vsftpd ? QString::number(info.groupId()) : info.group();
    }
    QFile::Permissions permissionsOnDisk(const QString& name) const
    {
        return tstInfoSrvModeBits(QFileInfo(disk(u"pub/"_qs + name)).permissions());
    }
    FTP_DirectoryItemPtr listedItem(const QString& name) const
    {
        return w().LB_Files()->CellTag(rowNamed(name), 0).value<FTP_DirectoryItemPtr>();
    }

    // pub/ with three files and a folder, their permissions and dates set on the disk.
    bool makeFolder() const
    {
        for (const TstInfoSrvFile& file : kInfoSrvFiles) {
            const QString path = disk(u"pub/"_qs + QString::fromUtf16(file.name));
            if (!twtest::WriteFile(path, QByteArray(file.bytes, 'x')) || !QFile::setPermissions(path, file.permissions))
                return false;
            QFile stamped(path);
            if (!stamped.open(QIODevice::ReadWrite)
                || !stamped.setFileTime(kInfoSrvDate, QFileDevice::FileModificationTime))
                return false;
        }
        return twtest::WriteFile(disk(u"pub/docs/inner.txt"_qs), "inside\n")
               && QFile::setPermissions(disk(u"pub/docs"_qs), kInfoSrv750);
    }

    // Connected, and pub/ listed after the login folder.
    bool connectAndListPub()
    {
        if (!env->fixture.show())
            return false;
        env->factory.spy = true;
        const twtest::FtpAccount account = server->account();
        connection = w().FTP_OpenConnection(
            twtest::MakeAccount(account.host, account.port, account.user, account.password,
                                qint64(FTP_Protocol::Plain)),
            -1);
        connection->Connect();
        if (!waitForEvent(FTP_Event::DirectoryListComplete, 1) || !waitForRow(u"pub"_qs))
            return false;
        w().Interface_SelectPanel(2);
        w().FTP_ChangeDirectory(listedFolder(), true);
        return waitForEvent(FTP_Event::DirectoryListComplete, 2) && waitForRow(u"docs"_qs)
               && w().CurrentPath == listedFolder();
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init()
    {
        env = std::make_unique<TstEngineEventsWindow>();
        savedFactory = Windows().Dlg_Info;
        Windows().Dlg_Info = Dlg_Info_New;
    }
    void cleanup()
    {
        Windows().Dlg_Info = savedFactory;
        endRun();
    }

    void theWindowShowsWhatTheServerListed_data()
    {
        QTest::addColumn<twtest::ServerKind>("serverKind");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("kindText");
        QTest::addColumn<QString>("size");
        // Whether the rows share their permissions, so the window shows them.
        QTest::addColumn<bool>("sharedPermissions");
        for (const auto& [made, name] : {std::pair{twtest::ServerKind::Pyftpdlib, "pyftpdlib"},
                                         std::pair{twtest::ServerKind::Vsftpd, "vsftpd"}}) {
            QTest::addRow("%s, a file", name) << made << QStringList{u"a.txt"_qs} << u"a.txt"_qs << u"File"_qs
                                              << u"1.5 KB (1,536 Bytes)"_qs << true;
            QTest::addRow("%s, a folder", name) << made << QStringList{u"docs"_qs} << u"docs"_qs << u"Folder"_qs
                                                << u"Calculate"_qs << true;
            QTest::addRow("%s, three files", name)
                << made << QStringList{u"a.txt"_qs, u"b.txt"_qs, u"c.txt"_qs} << u"3 items"_qs << u"Misc."_qs
                << u"4.0 KB (4,096 Bytes)"_qs << true;
            QTest::addRow("%s, two files and a folder", name)
                << made << QStringList{u"a.txt"_qs, u"b.txt"_qs, u"docs"_qs} << u"3 items"_qs << u"Misc."_qs
                << u"Calculate"_qs << false;
        }
    }
    void theWindowShowsWhatTheServerListed()
    {
        QFETCH(twtest::ServerKind, serverKind);
        QFETCH(QStringList, selected);
        QFETCH(QString, header);
        QFETCH(QString, kindText);
        QFETCH(QString, size);
        QFETCH(bool, sharedPermissions);
        kind = serverKind;
        server = std::make_unique<twtest::RealServer>(serverKind, twtest::RealServerOptions{.tls = false});
        QVERIFY2(server->start(), qPrintable(server->error()));
        QVERIFY(makeFolder());
        QVERIFY2(connectAndListPub(), qPrintable(server->log()));

        // What the listing put in the rows is what the disk holds.
        for (const QString& name : selected) {
            const FTP_DirectoryItemPtr item = listedItem(name);
            QVERIFY2(item, qPrintable(name));
            QCOMPARE(item->Permissions, tstInfoSrvSymbolic(permissionsOnDisk(name)));
            QCOMPARE(item->Owner, ownerOnDisk(name));
            QCOMPARE(item->Group, groupOnDisk(name));
            QCOMPARE(item->Location, listedFolder());
            if (item->Folder)
                QCOMPARE(item->Size, quint64(0));
            else
                QCOMPARE(qint64(item->Size), QFileInfo(disk(u"pub/"_qs + name)).size());
        }

        w().LB_Files()->DeselectAllRows();
        for (const QString& name : selected)
            w().LB_Files()->SetSelected(rowNamed(name), true);
        w().ToolbarMain_Pressed(&*w().ToolbarMain(), w().ToolbarMain()->GetInfoButton);
        QCOMPARE(w().Dialog_Info.size(), 1);
        auto* info = qobject_cast<Dlg_Info*>(w().Dialog_Info.first().data());
        QVERIFY(info);
        QVERIFY(info->isVisible());
        QCOMPARE(info->Selection_Count, qint64(selected.size()));

        const QString first = selected.first();
        QCOMPARE(info->ST_FileName()->Text(), header);
        QCOMPARE(info->ST_Kind()->Text(), kindText);
        QCOMPARE(info->ST_Size()->Text(), size);
        if (size == u"Calculate") {
            QCOMPARE(info->ST_Size()->TextColor(), kInfoSrvLink);
            QVERIFY(info->ST_Size()->Underline());
        }
        QCOMPARE(info->ST_Where()->Text(), listedFolder());
        QCOMPARE(info->ED_Owner()->Text(), ownerOnDisk(first));
        QCOMPARE(info->ED_Group()->Text(), groupOnDisk(first));
        const QFile::Permissions permissions = permissionsOnDisk(first);
        QCOMPARE(info->ED_Octal()->Text(), sharedPermissions ? tstInfoSrvOctal(permissions) : QString());
        QCOMPARE(info->ST_Perm()->Text(), sharedPermissions ? tstInfoSrvSymbolic(permissions) : u"---------"_qs);
        // The octal field and the symbolic text tell the same.
        if (sharedPermissions)
            QCOMPARE(tstInfoSrvOctalOfText(info->ST_Perm()->Text()), info->ED_Octal()->Text());

        const QString modified = info->ST_Modified()->Text();
        if (selected.size() > 1) {
            QCOMPARE(modified, u"--"_qs);
            QVERIFY(info->ED_FileName()->Text().isEmpty());
            return;
        }
        QCOMPARE(info->SelectedItem, listedItem(first));
        QCOMPARE(info->ED_FileName()->Text(), first);
        QVERIFY2(!modified.isEmpty() && modified != u"--", qPrintable(modified));
        if (!listedItem(first)->Folder) {
            // The day the file was given on the disk.
            const QString day = QLocale().toString(kInfoSrvDate.date(), QLocale::LongFormat);
            QVERIFY2(modified.startsWith(day + u'\n'), qPrintable(modified));
        }
    }
};

TW_TEST_MAIN(TstRemoteInfoServers)
#include "tst_remote_info_servers.moc"
