#include "mainwindow/shell/server_window_run.h"

#include "app/menu_accessors.h"
#include "app/window_registry.h"
#include "common/size_text.h"
#include "dialogs/info/dlg_info.h"
#include "engine/engine_accounts.h"
#include "engine/server_modes.h"
#include "engine/transfer_support.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/toolbar.h"
#include "support/pyftpdlib_server.h"
#include "support/test_ca.h"
#include "support/wait_until.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

constexpr int kChgSrvWaitMs = 60000;
// The slowed server's data connections, in bytes a second: a listing of the
// long-named folder then lasts several seconds, long enough to act during it.
constexpr qint64 kChgSrvSlowBytes = 1024;
constexpr int kChgSrvLongNames = 16;
constexpr int kChgSrvLongFileBytes = 10;
const QColor kChgSrvLink(0x39, 0x6D, 0x84);
const QColor kChgSrvRed(0xFF, 0x00, 0x00);

const QString kChgSrvNotSent = QStringLiteral("The change was not sent.");
const QString kChgSrvBusy =
    QStringLiteral("The main window must be connected and idle: try again when its current task has ended.");
const QString kChgSrvOtherConnection = QStringLiteral(
    "The main window has connected again since this window opened: choose Get Info again for the item.");
const QString kChgSrvElsewhere =
    QStringLiteral("The main window shows another server or folder now: open the item's folder and try again.");

// The files below pub/ and their bytes; the folders docs, docs/sub and big
// come with them. docs holds 607 bytes in all, on two levels, and big 160.
struct TstChgSrvFile {
    const char16_t* path;
    int bytes;
};
const TstChgSrvFile kChgSrvFiles[] = {
    {u"a.txt", 1536}, {u"b.txt", 2048}, {u"c.txt", 300}, {u"docs/inner.txt", 7}, {u"docs/sub/deep.bin", 600},
};

// The mode bits of a file on the disk as three octal digits: "640".
QString tstChgSrvMode(const QString& path)
{
    const QFile::Permissions p = QFileInfo(path).permissions();
    const auto digit = [p](QFile::Permission r, QFile::Permission w, QFile::Permission x) {
        return QString::number((p.testFlag(r) ? 4 : 0) + (p.testFlag(w) ? 2 : 0) + (p.testFlag(x) ? 1 : 0));
    };
    return digit(QFile::ReadOwner, QFile::WriteOwner, QFile::ExeOwner)
           + digit(QFile::ReadGroup, QFile::WriteGroup, QFile::ExeGroup)
           + digit(QFile::ReadOther, QFile::WriteOther, QFile::ExeOther);
}

QFile::Permissions tstChgSrvBits(const QString& octal)
{
    static const QFile::Permission bits[] = {QFile::ReadOwner, QFile::WriteOwner, QFile::ExeOwner,
                                             QFile::ReadGroup, QFile::WriteGroup, QFile::ExeGroup,
                                             QFile::ReadOther, QFile::WriteOther, QFile::ExeOther};
    QFile::Permissions p;
    for (int i = 0; i < 9; ++i) {
        if ((octal.at(i / 3).digitValue() >> (2 - i % 3)) & 1)
            p |= bits[i];
    }
    return p;
}

// A long name, so that the listing of its folder is long too.
QString tstChgSrvLongName(int i)
{
    return QStringLiteral("%1-").arg(i, 2, 10, QLatin1Char('0')) + QString(200, u'n') + u".txt"_qs;
}

} // namespace

class TstRemoteInfoChangesServers : public QObject, private TstServerWindowRun {
    Q_OBJECT

public:
    TstRemoteInfoChangesServers() : TstServerWindowRun(kChgSrvWaitMs) {}

private:
    std::function<tw::WindowBase*(qint64)> savedFactory;
    std::unique_ptr<tw::test::ScriptedModal> modal;
    // A pyftpdlib whose data connections are slowed, in place of server.
    std::unique_ptr<twtest::PyftpdlibServer> slow;
    twtest::ServerKind kind = twtest::ServerKind::Pyftpdlib;

    bool isVsftpd() const { return kind == twtest::ServerKind::Vsftpd; }
    QString root() const { return slow ? slow->rootPath() : server->root(); }
    QString serverLog() const { return slow ? slow->log() : server->log(); }
    QString onDisk(const QString& name) const { return QDir(root()).filePath(u"pub/"_qs + name); }
    // pub/ as the server names it on the wire: pyftpdlib shows its root as
    // "/", vsftpd the real path.
    QString pub() const { return isVsftpd() ? QDir(root()).filePath(u"pub"_qs) : u"/pub"_qs; }

    // Every command line the server logged as received, in order.
    QStringList received() const
    {
        // pyftpdlib: "127.0.0.1:40000-[test] <- SITE CHMOD ..."; vsftpd:
        // "... FTP command: Client "127.0.0.1", "SITE CHMOD ...""
        static const QRegularExpression line(u"(?:\\] <- (.*)$)|(?:FTP command: Client \"[^\"]*\", \"(.*)\"$)"_qs,
                                             QRegularExpression::MultilineOption);
        QStringList commands;
        for (const QRegularExpressionMatch& m : line.globalMatch(serverLog()))
            commands << (m.hasCaptured(1) ? m.captured(1) : m.captured(2)).trimmed();
        return commands;
    }
    QStringList received(const QString& start) const
    {
        QStringList commands = received();
        commands.removeIf([&](const QString& c) { return !c.startsWith(start, Qt::CaseInsensitive); });
        return commands;
    }
    QString failure() const { return serverLog().right(6000); }

    bool startServer(twtest::ServerKind serverKind, bool slowed = false)
    {
        kind = serverKind;
        if (slowed) {
            slow = std::make_unique<twtest::PyftpdlibServer>(twtest::PyftpdlibOptions{.bandwidthLimit = kChgSrvSlowBytes});
            if (!slow->start())
                return false;
        } else {
            // vsftpd over FTPES, pyftpdlib in plain FTP.
            server = std::make_unique<twtest::RealServer>(serverKind, twtest::RealServerOptions{.tls = isVsftpd()});
            if (!server->start())
                return false;
        }
        for (const TstChgSrvFile& file : kChgSrvFiles) {
            const QString path = onDisk(QString::fromUtf16(file.path));
            if (!twtest::WriteFile(path, QByteArray(file.bytes, 'x')) || !QFile::setPermissions(path, tstChgSrvBits(u"640"_qs)))
                return false;
        }
        for (int i = 0; i < kChgSrvLongNames; ++i) {
            const QString path = onDisk(u"big/"_qs + tstChgSrvLongName(i));
            if (!twtest::WriteFile(path, QByteArray(kChgSrvLongFileBytes, 'y'))
                || !QFile::setPermissions(path, tstChgSrvBits(u"640"_qs)))
                return false;
        }
        return true;
    }
    // The bytes of a file, or of every file below a folder.
    static qint64 bytesUnder(const QString& path)
    {
        if (!QFileInfo(path).isDir())
            return QFileInfo(path).size();
        qint64 bytes = 0;
        QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            bytes += it.fileInfo().size();
        }
        return bytes;
    }
    QString startError() const { return slow ? slow->errorString() : server->error(); }

    // A new connection of the main window to the server, logging in.
    void openConnection()
    {
        const twtest::FtpAccount account = slow ? slow->account() : server->account();
        connection = w().FTP_OpenConnection(
            twtest::MakeAccount(account.host, account.port, account.user, account.password,
                                qint64(isVsftpd() ? FTP_Protocol::Ftpes : FTP_Protocol::Plain)),
            -1);
        connection->Connect();
    }
    // Connected, and pub/ listed after the login folder.
    bool connectAndListPub()
    {
        if (!env->fixture.show())
            return false;
        env->factory.spy = true;
        openConnection();
        if (!waitForEvent(FTP_Event::DirectoryListComplete, 1) || !waitForRow(u"pub"_qs))
            return false;
        w().Interface_SelectPanel(2);
        return changeFolder(pub(), u"docs"_qs);
    }
    // The main window moved into path, listed with the row expected.
    bool changeFolder(const QString& path, const QString& expectedRow)
    {
        const int listings = spy().count(FTP_Event::DirectoryListComplete);
        w().FTP_ChangeDirectory(path, true);
        return waitForEvent(FTP_Event::DirectoryListComplete, listings + 1) && waitForRow(expectedRow)
               && w().CurrentPath == path;
    }
    bool waitIdle() const { return twtest::WaitUntil([&] { return w().Status_Idle; }, kChgSrvWaitMs); }
    // The event counted count times in all, and the main window idle again.
    bool waitForEnd(FTP_Event event, int count) const { return waitForEvent(event, count) && waitIdle(); }

    // Get Info on the rows named, through the toolbar; the window shown.
    Dlg_Info* openFor(const QStringList& names)
    {
        w().LB_Files()->DeselectAllRows();
        for (const QString& name : names)
            w().LB_Files()->SetSelected(rowNamed(name), true);
        const qsizetype before = w().Dialog_Info.size();
        w().ToolbarMain_Pressed(&*w().ToolbarMain(), w().ToolbarMain()->GetInfoButton);
        if (w().Dialog_Info.size() != before + 1)
            return nullptr;
        auto* info = qobject_cast<Dlg_Info*>(w().Dialog_Info.last().data());
        return info && QTest::qWaitForWindowExposed(info) ? info : nullptr;
    }
    static void applyPermissions(Dlg_Info& info, const QString& typed, bool recursive)
    {
        info.ED_Octal()->SetText(typed);
        info.CK_Permissions()->SetValue(recursive);
        QTest::mouseClick(&*info.PB_Permissions(), Qt::LeftButton);
    }
    static void rename(Dlg_Info& info, const QString& typed)
    {
        info.ED_FileName()->SetText(typed);
        QTest::mouseClick(&*info.PB_FileRename(), Qt::LeftButton);
    }
    // A press on the size label and its release, as the system delivers them.
    static void pressCalculate(Dlg_Info& info)
    {
        const QPoint at = info.ST_Size()->mapTo(&info, QPoint(5, 5));
        QTest::mousePress(info.windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(info.windowHandle(), Qt::LeftButton, {}, at);
    }
    // The next box shown is the "not sent" one, answered OK.
    void expectNotSent() { modal->AnswerMessageDialog(1); }
    // The last box shown was the "not sent" one, with that reason.
    bool shownNotSent(const QString& why) const
    {
        const auto& boxes = modal->MessageDialogs();
        return !boxes.isEmpty() && boxes.last().title == u"Warning" && boxes.last().message == kChgSrvNotSent
               && boxes.last().explanation == why;
    }
    // The next box shown is the notice of refused changes, answered OK.
    void expectRefusals() { modal->AnswerMessageDialog(1); }
    // The lines of the last box when it was that notice: one per refused command.
    QStringList shownRefusals() const
    {
        const auto& boxes = modal->MessageDialogs();
        if (boxes.isEmpty() || boxes.last().message != u"The server '127.0.0.1' did not make every change.")
            return {};
        return boxes.last().explanation.split(u'\n');
    }
    int shownBoxes() const { return int(modal->MessageDialogs().size()); }
    QString status() const { return w().ST_Status()->Text(); }
    QStringList shownNames() const
    {
        QStringList names;
        for (int row = 0; row < w().LB_Files()->RowCount(); ++row)
            names << w().LB_Files()->Cell(row, 0);
        return names;
    }

    static void addServerRows()
    {
        QTest::addColumn<twtest::ServerKind>("serverKind");
        QTest::newRow("pyftpdlib") << twtest::ServerKind::Pyftpdlib;
        QTest::newRow("vsftpd FTPES") << twtest::ServerKind::Vsftpd;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY2(twtest::TestCa::trustInProcess(), "the test CA could not be made");
    }
    void init()
    {
        env = std::make_unique<TstEngineEventsWindow>();
        modal = std::make_unique<tw::test::ScriptedModal>();
        savedFactory = Windows().Dlg_Info;
        Windows().Dlg_Info = Dlg_Info_New;
    }
    void cleanup()
    {
        Windows().Dlg_Info = savedFactory;
        // The window and the connection go while the script still answers.
        endRun();
        slow.reset();
        const bool consumed = modal->Consumed();
        const QStringList unexpected = modal->Unexpected();
        modal.reset();
        QVERIFY2(consumed, qPrintable(unexpected.join(u", ")));
    }

    // The walk of a folder counts the files at every level below it, and
    // nothing of the folders themselves; the files selected with it count
    // as listed. Only a single folder's row takes the total.
    void calculateShowsTheBytesOnTheDisk_data()
    {
        QTest::addColumn<twtest::ServerKind>("serverKind");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("text");
        for (const auto& [made, name] : {std::pair{twtest::ServerKind::Pyftpdlib, "pyftpdlib"},
                                         std::pair{twtest::ServerKind::Vsftpd, "vsftpd FTPES"}}) {
            QTest::addRow("%s, a folder", name) << made << QStringList{u"docs"_qs} << u"607 Bytes"_qs;
            QTest::addRow("%s, a file and a folder", name) << made << QStringList{u"c.txt"_qs, u"docs"_qs}
                                                           << u"907 Bytes"_qs;
            QTest::addRow("%s, two folders", name) << made << QStringList{u"big"_qs, u"docs"_qs} << u"767 Bytes"_qs;
        }
    }
    void calculateShowsTheBytesOnTheDisk()
    {
        QFETCH(twtest::ServerKind, serverKind);
        QFETCH(QStringList, selected);
        QFETCH(QString, text);
        QVERIFY2(startServer(serverKind), qPrintable(startError()));
        qint64 bytes = 0;
        for (const QString& name : selected)
            bytes += bytesUnder(onDisk(name));
        QCOMPARE(Interface_SizeText(bytes), text);
        QVERIFY2(connectAndListPub(), qPrintable(failure()));
        Dlg_Info* info = openFor(selected);
        QVERIFY(info);
        QCOMPARE(info->ST_Size()->Text(), u"Calculate"_qs);
        QHash<QString, QString> cells;
        for (const QString& name : selected)
            cells[name] = w().LB_Files()->Cell(rowNamed(name), 2);

        pressCalculate(*info);
        QVERIFY(!info->ProgressWheel_Size()->isHidden());
        QVERIFY2(waitForEnd(FTP_Event::FolderSizeComplete, 1), qPrintable(failure()));
        const tw::Ref<tw::Label> size = info->ST_Size();
        QCOMPARE(size->Text(), text);
        QCOMPARE(size->TextColor(), QColor(Qt::black));
        QVERIFY(!size->Underline());
        QVERIFY(info->ProgressWheel_Size()->isHidden());
        for (const QString& name : selected)
            QCOMPARE(w().LB_Files()->Cell(rowNamed(name), 2), selected.size() == 1 ? text : cells[name]);
        QCOMPARE(spy().count(FTP_Event::FolderSizeInitiated), 1);
        QCOMPARE(w().CurrentPath, pub());
        QCOMPARE(status(), u"Idle..."_qs);
    }

    // A folder gone from the server since it was listed: "Error", for good.
    void calculateOfAFolderGoneMeanwhileFails_data() { addServerRows(); }
    void calculateOfAFolderGoneMeanwhileFails()
    {
        QFETCH(twtest::ServerKind, serverKind);
        QVERIFY2(startServer(serverKind), qPrintable(startError()));
        QVERIFY2(connectAndListPub(), qPrintable(failure()));
        Dlg_Info* info = openFor({u"docs"_qs});
        QVERIFY(info);
        const QString cell = w().LB_Files()->Cell(rowNamed(u"docs"_qs), 2);
        QVERIFY(QDir(onDisk(u"docs"_qs)).removeRecursively());

        pressCalculate(*info);
        QVERIFY2(waitForEnd(FTP_Event::FolderSizeError, 1), qPrintable(failure()));
        const tw::Ref<tw::Label> size = info->ST_Size();
        QCOMPARE(size->Text(), u"Error"_qs);
        QCOMPARE(size->TextColor(), kChgSrvRed);
        QVERIFY(!size->Underline());
        QVERIFY(info->ProgressWheel_Size()->isHidden());
        QCOMPARE(w().LB_Files()->Cell(rowNamed(u"docs"_qs), 2), cell);
        QCOMPARE(w().CurrentPath, pub());

        pressCalculate(*info);
        QVERIFY(w().Status_Idle);
        QCOMPARE(size->Text(), u"Error"_qs);
        QCOMPARE(spy().count(FTP_Event::FolderSizeInitiated), 1);
        // The server takes commands in order: a second walk would come before this listing.
        QVERIFY2(changeFolder(pub(), u"c.txt"_qs), qPrintable(failure()));
        QCOMPARE(received(u"CWD "_qs + pub() + u"/docs"_qs).size(), 1);
        QCOMPARE(size->Text(), u"Error"_qs);
    }

    // pyftpdlib changes the modes; vsftpd refuses SITE CHMOD to its anonymous
    // user, which the window says once per run, naming each refused item.
    // Either way every item gets its command, the run ends and the window
    // sends the next change.
    void applyingPermissions_data()
    {
        QTest::addColumn<twtest::ServerKind>("serverKind");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("recursive");
        // What the change reaches on the disk, below pub/.
        QTest::addColumn<QStringList>("changed");
        const QStringList folder{u"docs"_qs, u"docs/inner.txt"_qs, u"docs/sub"_qs, u"docs/sub/deep.bin"_qs};
        for (const auto& [made, name] : {std::pair{twtest::ServerKind::Pyftpdlib, "pyftpdlib"},
                                         std::pair{twtest::ServerKind::Vsftpd, "vsftpd FTPES"}}) {
            QTest::addRow("%s, a file", name) << made << u"a.txt"_qs << false << QStringList{u"a.txt"_qs};
            QTest::addRow("%s, a folder with what it holds", name) << made << u"docs"_qs << true << folder;
            QTest::addRow("%s, a folder alone", name) << made << u"docs"_qs << false << QStringList{u"docs"_qs};
        }
    }
    void applyingPermissions()
    {
        QFETCH(twtest::ServerKind, serverKind);
        QFETCH(QString, item);
        QFETCH(bool, recursive);
        QFETCH(QStringList, changed);
        QVERIFY2(startServer(serverKind), qPrintable(startError()));
        // The modes before: the files' 640, the folders' as they were made.
        const QStringList all{u"a.txt"_qs, u"b.txt"_qs, u"docs"_qs, u"docs/inner.txt"_qs, u"docs/sub"_qs,
                        u"docs/sub/deep.bin"_qs};
        QHash<QString, QString> before;
        for (const QString& name : std::as_const(all))
            before[name] = tstChgSrvMode(onDisk(name));
        QVERIFY2(connectAndListPub(), qPrintable(failure()));
        Dlg_Info* info = openFor({item});
        QVERIFY(info);
        const QString listedMode = info->ED_Octal()->Text();

        for (const QString& mode : {u"750"_qs, u"700"_qs}) {
            const qsizetype sent = received(u"SITE CHMOD"_qs).size();
            const int runs = spy().count(FTP_Event::BatchProcessComplete);
            const int boxes = shownBoxes();
            if (isVsftpd())
                expectRefusals();
            // "75" is what the boxes show as 750.
            applyPermissions(*info, mode == u"750" ? u"75"_qs : mode, recursive);
            QVERIFY2(waitForEnd(FTP_Event::BatchProcessComplete, runs + 1), qPrintable(failure()));
            const QStringList chmods = received(u"SITE CHMOD"_qs).mid(sent);
            QVERIFY2(!chmods.isEmpty(), qPrintable(failure()));
            for (const QString& chmod : chmods)
                QVERIFY2(chmod.startsWith(u"SITE CHMOD "_qs + mode + u' '), qPrintable(chmod));
            for (const QString& name : std::as_const(all)) {
                const QString expected = !isVsftpd() && changed.contains(name) ? mode : before[name];
                QVERIFY2(tstChgSrvMode(onDisk(name)) == expected,
                         qPrintable(name + u": "_qs + tstChgSrvMode(onDisk(name)) + u", "_qs + chmods.join(u" | ")));
            }
            QCOMPARE(chmods.size(), changed.size());
            QCOMPARE(shownBoxes(), boxes + (isVsftpd() ? 1 : 0));
            if (isVsftpd()) {
                const QStringList refused = shownRefusals();
                QCOMPARE(refused.size(), changed.size());
                for (const QString& line : refused)
                    QVERIFY2(line.contains(u"SITE CHMOD "_qs + mode + u' '), qPrintable(line));
                // The window shows the mode the server kept, not the refused one.
                QCOMPARE(info->ED_Octal()->Text(), listedMode);
            }
            QCOMPARE(status(), u"Idle..."_qs);
            QCOMPARE(w().CurrentPath, pub());
            QVERIFY(waitForRow(item));
        }
        QCOMPARE(spy().count(FTP_Event::BatchProcessInitiated), 2);
    }

    // While the window's batch runs, slowed by its folder's listing, a second
    // press is refused and nothing of it reaches the server.
    void aSecondApplyWhileTheBatchRunsIsRefused()
    {
        QVERIFY2(startServer(twtest::ServerKind::Pyftpdlib, true), qPrintable(startError()));
        QVERIFY2(connectAndListPub(), qPrintable(failure()));
        Dlg_Info* info = openFor({u"big"_qs});
        QVERIFY(info);
        const qsizetype lists = received(u"LIST"_qs).size();
        applyPermissions(*info, u"750"_qs, true);
        // The run is in its slow listing of big/.
        QVERIFY2(twtest::WaitUntil([&] { return received(u"LIST"_qs).size() > lists; }, kChgSrvWaitMs),
                 qPrintable(failure()));
        QVERIFY(!w().Status_Idle);
        expectNotSent();
        applyPermissions(*info, u"700"_qs, true);
        QVERIFY(shownNotSent(kChgSrvBusy));
        QVERIFY2(!w().Status_Idle, "the batch ended before the second press: too fast to tell");

        QVERIFY2(waitForEnd(FTP_Event::BatchProcessComplete, 1), qPrintable(failure()));
        const QStringList chmods = received(u"SITE CHMOD"_qs);
        QCOMPARE(chmods.size(), kChgSrvLongNames + 1);
        for (const QString& chmod : chmods)
            QVERIFY2(chmod.startsWith(u"SITE CHMOD 750 "_qs), qPrintable(chmod));
        QCOMPARE(tstChgSrvMode(onDisk(u"big"_qs)), u"750"_qs);
        for (int i = 0; i < kChgSrvLongNames; ++i)
            QCOMPARE(tstChgSrvMode(onDisk(u"big/"_qs + tstChgSrvLongName(i))), u"750"_qs);
        QCOMPARE(spy().count(FTP_Event::BatchProcessInitiated), 1);
        QCOMPARE(status(), u"Idle..."_qs);
    }

    // Both servers refuse SITE CHOWN and SITE CHGRP: the group's command
    // still goes after the owner's refusal, the window says both refusals
    // once, with the server's replies, and the run ends.
    void applyingOwnershipIsSentAndRefused_data() { addServerRows(); }
    void applyingOwnershipIsSentAndRefused()
    {
        QFETCH(twtest::ServerKind, serverKind);
        QVERIFY2(startServer(serverKind), qPrintable(startError()));
        QVERIFY2(connectAndListPub(), qPrintable(failure()));
        Dlg_Info* info = openFor({u"a.txt"_qs});
        QVERIFY(info);
        const QString owner = QFileInfo(onDisk(u"a.txt"_qs)).owner();
        const QString listedOwner = info->ED_Owner()->Text();
        const QString listedGroup = info->ED_Group()->Text();
        QVERIFY(listedOwner != u"nobody" && listedGroup != u"nogroup");
        for (int press = 1; press <= 2; ++press) {
            info->ED_Owner()->SetText(u"nobody"_qs);
            info->ED_Group()->SetText(u"nogroup"_qs);
            expectRefusals();
            QTest::mouseClick(&*info->PB_Ownership(), Qt::LeftButton);
            QVERIFY2(waitForEnd(FTP_Event::BatchProcessComplete, press), qPrintable(failure()));
            const QStringList chowns = received(u"SITE CHOWN"_qs);
            QVERIFY2(chowns.size() == press, qPrintable(failure()));
            QVERIFY2(chowns.last().startsWith(u"SITE CHOWN nobody "_qs) && chowns.last().endsWith(u"a.txt"_qs),
                     qPrintable(chowns.last()));
            const QStringList chgrps = received(u"SITE CHGRP"_qs);
            QVERIFY2(chgrps.size() == press, qPrintable(failure()));
            QVERIFY2(chgrps.last().startsWith(u"SITE CHGRP nogroup "_qs) && chgrps.last().endsWith(u"a.txt"_qs),
                     qPrintable(chgrps.last()));
            QCOMPARE(shownBoxes(), press);
            const QStringList refused = shownRefusals();
            QCOMPARE(refused.size(), 2);
            QVERIFY2(refused[0].startsWith(u"'a.txt': SITE CHOWN nobody "_qs) && refused[0].contains(u" was refused: "),
                     qPrintable(refused[0]));
            QVERIFY2(refused[1].startsWith(u"'a.txt': SITE CHGRP nogroup "_qs), qPrintable(refused[1]));
            QCOMPARE(status(), u"Idle..."_qs);
            QVERIFY(info->isVisible());
            // What the server kept is shown again, not what was refused.
            QCOMPARE(info->ED_Owner()->Text(), listedOwner);
            QCOMPARE(info->ED_Group()->Text(), listedGroup);
        }
        QCOMPARE(QFileInfo(onDisk(u"a.txt"_qs)).owner(), owner);
        QCOMPARE(spy().count(FTP_Event::BatchProcessInitiated), 2);
    }

    // Changes name the item's own folder, not the one the main window shows;
    // only the rename, which names the item in the connection's folder, waits.
    void changesAfterTheMainWindowMovedOn_data() { addServerRows(); }
    void changesAfterTheMainWindowMovedOn()
    {
        QFETCH(twtest::ServerKind, serverKind);
        QVERIFY2(startServer(serverKind), qPrintable(startError()));
        QVERIFY2(connectAndListPub(), qPrintable(failure()));
        Dlg_Info* file = openFor({u"a.txt"_qs});
        QVERIFY(file);
        Dlg_Info* folder = openFor({u"docs"_qs});
        QVERIFY(folder);
        // A folder beside the items': a name taken as relative would miss them.
        const QString big = pub() + u"/big"_qs;
        const QString shown = tstChgSrvLongName(0);
        QVERIFY2(changeFolder(big, shown), qPrintable(failure()));

        if (isVsftpd())
            expectRefusals();
        applyPermissions(*file, u"750"_qs, false);
        QVERIFY2(waitForEnd(FTP_Event::BatchProcessComplete, 1), qPrintable(failure()));
        QStringList chmods = received(u"SITE CHMOD"_qs);
        QVERIFY2(chmods.size() == 1 && chmods.first().endsWith(u"a.txt"_qs), qPrintable(failure()));
        QCOMPARE(tstChgSrvMode(onDisk(u"a.txt"_qs)), isVsftpd() ? u"640"_qs : u"750"_qs);
        QCOMPARE(w().CurrentPath, big);
        QVERIFY(waitForRow(shown));

        if (isVsftpd())
            expectRefusals();
        applyPermissions(*folder, u"700"_qs, true);
        QVERIFY2(waitForEnd(FTP_Event::BatchProcessComplete, 2), qPrintable(failure()));
        chmods = received(u"SITE CHMOD"_qs);
        QVERIFY2(chmods.size() > 1, qPrintable(failure()));
        for (const QString& name : {u"docs"_qs, u"docs/inner.txt"_qs, u"docs/sub"_qs, u"docs/sub/deep.bin"_qs}) {
            if (isVsftpd())
                QVERIFY2(tstChgSrvMode(onDisk(name)) != u"700", qPrintable(name));
            else
                QVERIFY2(tstChgSrvMode(onDisk(name)) == u"700", qPrintable(name + u": "_qs + chmods.join(u" | ")));
        }
        for (int i = 0; i < kChgSrvLongNames; ++i)
            QCOMPARE(tstChgSrvMode(onDisk(u"big/"_qs + tstChgSrvLongName(i))), u"640"_qs);
        QCOMPARE(w().CurrentPath, big);
        QVERIFY(waitForRow(shown));

        pressCalculate(*folder);
        QVERIFY2(waitForEnd(FTP_Event::FolderSizeComplete, 1), qPrintable(failure()));
        QCOMPARE(folder->ST_Size()->Text(), Interface_SizeText(bytesUnder(onDisk(u"docs"_qs))));
        // The folder's row is not shown: no row takes the total.
        for (int row = 0; row < w().LB_Files()->RowCount(); ++row)
            QCOMPARE(w().LB_Files()->Cell(row, 2), u"10 Bytes"_qs);
        QCOMPARE(w().CurrentPath, big);

        expectNotSent();
        rename(*file, u"z.txt"_qs);
        QVERIFY(shownNotSent(kChgSrvElsewhere));
        QVERIFY(w().Status_Idle);
        QCOMPARE(spy().count(FTP_Event::FileRenamingInitiated), 0);
        // The server takes commands in order: what the press sent would come before this listing.
        QVERIFY2(changeFolder(pub(), u"a.txt"_qs), qPrintable(failure()));
        QCOMPARE(received(u"SIZE"_qs), QStringList());
        QCOMPARE(received(u"RNFR"_qs), QStringList());
        QVERIFY(QFileInfo::exists(onDisk(u"a.txt"_qs)));
        QCOMPARE(file->SelectedItem->Name, u"a.txt"_qs);
    }

    // A rename on the Name panel, then the same name again, then a taken one.
    void renamingOnTheNamePanel_data() { addServerRows(); }
    void renamingOnTheNamePanel()
    {
        QFETCH(twtest::ServerKind, serverKind);
        QVERIFY2(startServer(serverKind), qPrintable(startError()));
        QVERIFY2(connectAndListPub(), qPrintable(failure()));
        Dlg_Info* info = openFor({u"a.txt"_qs});
        QVERIFY(info);
        const FTP_DirectoryItemPtr item = info->SelectedItem;

        rename(*info, u"renamed.txt"_qs);
        QVERIFY2(waitForEnd(FTP_Event::FileRenamingComplete, 1), qPrintable(failure()));
        QVERIFY(QFileInfo::exists(onDisk(u"renamed.txt"_qs)));
        QVERIFY(!QFileInfo::exists(onDisk(u"a.txt"_qs)));
        QVERIFY(rowNamed(u"renamed.txt"_qs) >= 0);
        QCOMPARE(rowNamed(u"a.txt"_qs), -1);
        QCOMPARE(info->SelectedItem, item);
        QCOMPARE(item->Name, u"renamed.txt"_qs);

        // The field now reads as the item's name: nothing to send.
        QTest::mouseClick(&*info->PB_FileRename(), Qt::LeftButton);
        QVERIFY(w().Status_Idle);
        QCOMPARE(spy().count(FTP_Event::FileRenamingInitiated), 1);

        modal->OnMsgBox([](const QString& text, int, const QString& title) {
            return text == u"File 'b.txt' already exists. Please choose another name." && title == u"Warning"
                       ? tw::msgbox::AnswerOK
                       : tw::msgbox::AnswerCancel;
        });
        rename(*info, u"b.txt"_qs);
        QVERIFY2(waitForEnd(FTP_Event::FileRenamingCancelled, 1), qPrintable(failure()));
        // One probe for each rename sent, and nothing between them.
        QCOMPARE(received(u"SIZE"_qs), (QStringList{u"SIZE renamed.txt"_qs, u"SIZE b.txt"_qs}));
        QCOMPARE(received(u"RNFR"_qs), QStringList{u"RNFR a.txt"_qs});
        QCOMPARE(received(u"RNTO"_qs), QStringList{u"RNTO renamed.txt"_qs});
        QVERIFY(QFileInfo::exists(onDisk(u"renamed.txt"_qs)));
        QCOMPARE(QFileInfo(onDisk(u"b.txt"_qs)).size(), 2048);
        QCOMPARE(item->Name, u"renamed.txt"_qs);
        QVERIFY(rowNamed(u"renamed.txt"_qs) >= 0);
        QVERIFY(rowNamed(u"b.txt"_qs) >= 0);
        QCOMPARE(status(), u"Idle..."_qs);
    }

    // The first rename moves the row to the end of the sorted list; the
    // second still renames that row.
    void renamingTwiceFromOneWindow_data() { addServerRows(); }
    void renamingTwiceFromOneWindow()
    {
        QFETCH(twtest::ServerKind, serverKind);
        QVERIFY2(startServer(serverKind), qPrintable(startError()));
        QVERIFY2(connectAndListPub(), qPrintable(failure()));
        Dlg_Info* info = openFor({u"a.txt"_qs});
        QVERIFY(info);
        const int opened = rowNamed(u"a.txt"_qs);
        int renames = 0;
        for (const QString& name : {u"zz.txt"_qs, u"zzz.txt"_qs}) {
            rename(*info, name);
            QVERIFY2(waitForEnd(FTP_Event::FileRenamingComplete, ++renames), qPrintable(failure()));
            QVERIFY(QFileInfo::exists(onDisk(name)));
            QCOMPARE(info->SelectedItem->Name, name);
            QVERIFY2(rowNamed(name) >= 0, qPrintable(name + u" in no row; the rows: "_qs + shownNames().join(u", ")));
            // The sort after the first moved the row away from where the window opened.
            QVERIFY(rowNamed(name) != opened);
        }
        QCOMPARE(rowNamed(u"zz.txt"_qs), -1);
        QCOMPARE(rowNamed(u"a.txt"_qs), -1);
        QCOMPARE(w().LB_Files()->CellTag(rowNamed(u"zzz.txt"_qs), 0).value<FTP_DirectoryItemPtr>(), info->SelectedItem);
    }

    // A raw command awaits its reply, the main window idle all the same: the
    // connection refuses the size, and the window says so and offers the
    // link again, which works once the reply is in.
    void aSizeTheConnectionRefusesCanBeAskedAgain()
    {
        QVERIFY2(startServer(twtest::ServerKind::Pyftpdlib), qPrintable(startError()));
        QVERIFY2(connectAndListPub(), qPrintable(failure()));
        Dlg_Info* info = openFor({u"docs"_qs});
        QVERIFY(info);
        const int replies = spy().count(FTP_Event::CommandResponse);
        // As the Send Command prompt's answer goes out.
        w().Status_CurrentProcess = 19;
        connection->SendCommand(u"NOOP"_qs);
        QVERIFY(w().Status_Idle);
        expectNotSent();
        pressCalculate(*info);
        QVERIFY(shownNotSent(kChgSrvBusy));
        const tw::Ref<tw::Label> size = info->ST_Size();
        QCOMPARE(size->Text(), u"Calculate"_qs);
        QCOMPARE(size->TextColor(), kChgSrvLink);
        QVERIFY(size->Underline());
        QVERIFY(info->ProgressWheel_Size()->isHidden());
        QCOMPARE(spy().count(FTP_Event::FolderSizeInitiated), 0);

        QVERIFY2(waitForEvent(FTP_Event::CommandResponse, replies + 1), qPrintable(failure()));
        pressCalculate(*info);
        QVERIFY2(waitForEnd(FTP_Event::FolderSizeComplete, 1), qPrintable(failure()));
        QCOMPARE(size->Text(), Interface_SizeText(bytesUnder(onDisk(u"docs"_qs))));
        QCOMPARE(shownBoxes(), 1);
    }

    // After the main window has connected again, a window opened before
    // sends nothing and says that only a new one can.
    void aWindowOfAnEarlierConnectionSendsNothing()
    {
        QVERIFY2(startServer(twtest::ServerKind::Pyftpdlib), qPrintable(startError()));
        QVERIFY2(connectAndListPub(), qPrintable(failure()));
        Dlg_Info* info = openFor({u"docs"_qs});
        QVERIFY(info);
        const qsizetype sent = received().size();
        openConnection();
        // The events of the new connection count from nothing.
        QVERIFY2(waitForEvent(FTP_Event::DirectoryListComplete, 1), qPrintable(failure()));
        QVERIFY2(changeFolder(pub(), u"docs"_qs), qPrintable(failure()));
        QVERIFY(waitIdle());
        const qsizetype relisted = received().size();
        QVERIFY(relisted > sent);

        expectNotSent();
        pressCalculate(*info);
        QVERIFY(shownNotSent(kChgSrvOtherConnection));
        QCOMPARE(info->ST_Size()->Text(), u"Calculate"_qs);
        QVERIFY(info->ProgressWheel_Size()->isHidden());
        expectNotSent();
        applyPermissions(*info, u"700"_qs, false);
        QVERIFY(shownNotSent(kChgSrvOtherConnection));
        // A new window of the same row sends.
        Dlg_Info* fresh = openFor({u"docs"_qs});
        QVERIFY(fresh);
        pressCalculate(*fresh);
        QVERIFY2(waitForEnd(FTP_Event::FolderSizeComplete, 1), qPrintable(failure()));
        QCOMPARE(fresh->ST_Size()->Text(), Interface_SizeText(bytesUnder(onDisk(u"docs"_qs))));
        QCOMPARE(received(u"SITE"_qs), QStringList());
        QCOMPARE(shownBoxes(), 2);
    }

    // Esc in the window stops its walk; the connection then lists and walks again.
    void escapeCancelsASlowCalculation()
    {
        QVERIFY2(startServer(twtest::ServerKind::Pyftpdlib, true), qPrintable(startError()));
        QVERIFY2(connectAndListPub(), qPrintable(failure()));
        Dlg_Info* info = openFor({u"big"_qs});
        QVERIFY(info);
        const qsizetype lists = received(u"LIST"_qs).size();
        pressCalculate(*info);
        QVERIFY2(twtest::WaitUntil([&] { return received(u"LIST"_qs).size() > lists; }, kChgSrvWaitMs),
                 qPrintable(failure()));
        info->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(info));
        tw::Router().RequestRefresh();
        QVERIFY(twtest::WaitUntil([] { return TransferAbortMenu().Enabled(); }, kChgSrvWaitMs));
        QVERIFY2(!w().Status_Idle, "the walk ended before Esc: too fast to tell");
        info->ED_Owner()->setFocus();
        QTest::keyClick(&*info->ED_Owner(), Qt::Key_Escape);
        QVERIFY2(waitForEnd(FTP_Event::FolderSizeCancelled, 1), qPrintable(failure()));
        QCOMPARE(spy().count(FTP_Event::FolderSizeComplete), 0);
        const tw::Ref<tw::Label> size = info->ST_Size();
        QCOMPARE(size->Text(), u"Calculate"_qs);
        QCOMPARE(size->TextColor(), kChgSrvLink);
        QVERIFY(size->Underline());
        QVERIFY(info->ProgressWheel_Size()->isHidden());
        QVERIFY(info->isVisible());

        QVERIFY2(changeFolder(pub() + u"/docs"_qs, u"inner.txt"_qs), qPrintable(failure()));
        // A new walk counts from nothing.
        pressCalculate(*info);
        QVERIFY2(waitForEnd(FTP_Event::FolderSizeComplete, 1), qPrintable(failure()));
        QCOMPARE(size->Text(), Interface_SizeText(bytesUnder(onDisk(u"big"_qs))));
    }

    // The window's three rows go as one batch: one run, a SITE CHMOD each in
    // list order, refused or not; the refusals are said once, at the end.
    void threeRowsGoAsOneBatch_data()
    {
        QTest::addColumn<twtest::ServerKind>("serverKind");
        QTest::addColumn<QStringList>("reached");
        QTest::newRow("pyftpdlib") << twtest::ServerKind::Pyftpdlib
                                   << QStringList{u"a.txt"_qs, u"b.txt"_qs, u"c.txt"_qs};
        QTest::newRow("vsftpd FTPES, every one refused")
            << twtest::ServerKind::Vsftpd << QStringList{u"a.txt"_qs, u"b.txt"_qs, u"c.txt"_qs};
    }
    void threeRowsGoAsOneBatch()
    {
        QFETCH(twtest::ServerKind, serverKind);
        QFETCH(QStringList, reached);
        QVERIFY2(startServer(serverKind), qPrintable(startError()));
        QVERIFY2(connectAndListPub(), qPrintable(failure()));
        Dlg_Info* info = openFor({u"a.txt"_qs, u"b.txt"_qs, u"c.txt"_qs});
        QVERIFY(info);
        QCOMPARE(info->Selection_Count, 3);
        if (isVsftpd())
            expectRefusals();
        applyPermissions(*info, u"750"_qs, false);
        QVERIFY2(waitForEnd(FTP_Event::BatchProcessComplete, 1), qPrintable(failure()));
        const QStringList chmods = received(u"SITE CHMOD"_qs);
        QVERIFY2(chmods.size() == reached.size(), qPrintable(chmods.join(u" | ")));
        for (qsizetype i = 0; i < reached.size(); ++i)
            QVERIFY2(chmods[i].startsWith(u"SITE CHMOD 750 "_qs) && chmods[i].endsWith(reached[i]),
                     qPrintable(chmods[i]));
        QCOMPARE(spy().count(FTP_Event::BatchProcessInitiated), 1);
        QCOMPARE(spy().count(FTP_Event::BatchProcessComplete), 1);
        for (const QString& name : {u"a.txt"_qs, u"b.txt"_qs, u"c.txt"_qs})
            QCOMPARE(tstChgSrvMode(onDisk(name)), isVsftpd() ? u"640"_qs : u"750"_qs);
        QCOMPARE(shownBoxes(), isVsftpd() ? 1 : 0);
        if (isVsftpd()) {
            const QStringList refused = shownRefusals();
            QCOMPARE(refused.size(), 3);
            for (qsizetype i = 0; i < refused.size(); ++i)
                QVERIFY2(refused[i].startsWith(u"'"_qs + reached[i] + u"': SITE CHMOD 750 "_qs), qPrintable(refused[i]));
        }
    }

    // The main window went up to the folder that holds the item's folder: the
    // change goes into the item's folder and names the item from there, and
    // reaches the file (its mode on the disk); in the item's folder it does
    // the same. vsftpd refuses the change itself, said once each time.
    void changesFromTheParentFolderReachTheItem_data() { addServerRows(); }
    void changesFromTheParentFolderReachTheItem()
    {
        QFETCH(twtest::ServerKind, serverKind);
        QVERIFY2(startServer(serverKind), qPrintable(startError()));
        QVERIFY2(connectAndListPub(), qPrintable(failure()));
        Dlg_Info* info = openFor({u"a.txt"_qs});
        QVERIFY(info);
        const QString parent = pub().section(u'/', 0, -2);
        for (const QString& mode : {u"600"_qs, u"750"_qs}) {
            // First from the item's own folder, then from its parent.
            if (mode == u"750")
                QVERIFY2(changeFolder(parent.isEmpty() ? u"/"_qs : parent, u"pub"_qs), qPrintable(failure()));
            const qsizetype sent = received(u"SITE CHMOD"_qs).size();
            const int runs = spy().count(FTP_Event::BatchProcessComplete);
            if (isVsftpd())
                expectRefusals();
            applyPermissions(*info, mode, false);
            QVERIFY2(waitForEnd(FTP_Event::BatchProcessComplete, runs + 1), qPrintable(failure()));
            const QStringList chmods = received(u"SITE CHMOD"_qs).mid(sent);
            QCOMPARE(chmods, QStringList{u"SITE CHMOD "_qs + mode + u" a.txt"_qs});
            QCOMPARE(tstChgSrvMode(onDisk(u"a.txt"_qs)), isVsftpd() ? u"640"_qs : mode);
        }
        QCOMPARE(shownBoxes(), isVsftpd() ? 2 : 0);
    }
};

TW_TEST_MAIN(TstRemoteInfoChangesServers)
#include "tst_remote_info_changes_servers.moc"
