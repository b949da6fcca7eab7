/*
 * Drives the main window through simulated clicks, menus and drags against real FTP servers and
 * compares what lands on disk with what was sent. The data function crosses server modes with
 * transfer paths. For each row the test method opens or reuses a session, plants fresh folders and
 * shows them in both lists. It then hands over to startDownload() or startUpload(), which script
 * the dialog answers, make the gesture and return an Expected. That value steers the polling of
 * the disk and, at the end, the look at the list the items arrived in.
 */
#include "mainwindow/layout/pop_up_clicks.h"
#include "mainwindow/local/list_points.h"
#include "mainwindow/shell/server_window_run.h"

#include "app/file_types.h"
#include "common/texts/localized_texts.h"
#include "dialogs/dlg_file_exist_with_resume.h"
#include "engine/engine_accounts.h"
#include "engine/server_modes.h"
#include "engine/transfer_support.h"
#include "support/test_ca.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

#include "support/test_main.h"

namespace {

// Upper bound for each wait in the test method, startSession() and showRemote(), and also handed
// to the base class; a wait ends as soon as its condition holds.
constexpr int kTransferPathsWaitMs = 60000;
// With 1 MiB (1048576 bytes) already at the target, a resume of these 3 MiB (3145728 bytes) has 2
// MiB left to move.
constexpr qsizetype kResumedSize = 3 * 1024 * 1024;
constexpr qsizetype kResumedFrom = 1024 * 1024;

// How the user starts a transfer in the window.
enum class TransferPath {
    // Downloads of the remote selection.
    SaveAsFile,
    SaveAsFileNewName,
    SaveAsFolder,
    SaveAsFolderNewName,
    SeveralIntoAFolder,
    DragOntoLocalList,
    DragOntoLocalFolder,
    RemoteContextMenu,
    ResumeDownload,
    // Uploads of the local selection.
    ToolbarLocalSelection,
    ToolbarChosenFile,
    DragOntoRemoteList,
    DragOntoRemoteFolder,
    LocalContextMenu,
    ResumeUpload,
};

bool IsUpload(TransferPath path)
{
    // Rests on the order of the enum: downloads stand before ToolbarLocalSelection, uploads from
    // there on. A new download added below that value would be sent to startUpload() and fail
    // there.
    return path >= TransferPath::ToolbarLocalSelection;
}

// One top-level item: its name where it arrived and where it came from.
struct Arrival {
    // The two names differ only where the item is saved under a new name: "Copy of A" comes from
    // "folder A".
    QString name;
    QString source;
};

// Where a path's items arrive: in a folder below the place shown (empty: the place itself).
struct Expected {
    QString folder;
    QList<Arrival> items;
};

// The server's tree, planted once a session: a folder of three levels with
// files at its top, an empty folder, names with blanks and letters beyond
// ASCII; a single file; a big file to resume.
const QString kFolderA = QStringLiteral("folder A");
const QString kSingle = QStringLiteral("single \u00e9.bin");
// The tree uploaded, planted anew for each path.
const QString kFolderB = QStringLiteral("folder B");
const QString kLocalFile = QStringLiteral("file \u00fc.bin");
// The same name is used on both sides with different bytes: seed 4 on the server, seed 13 in the
// local folder.
const QString kBig = QStringLiteral("big.bin");

// Takes two seeds, the given one and the next. Folder A uses 1 and 2 beside the files with 3 and
// 4; folder B uses 10 and 11 beside 12 and 13. Keep them apart when adding files, so that no two
// random files are made from one seed. The first step that fails ends the chain and gives false.
bool PlantFolder(const QString& folder, quint32 seed)
{
    return twtest::WriteFile(folder + u"/top file.txt"_qs, "top\nfile\n")
        && twtest::WriteFile(folder + u"/second \u00e9.bin"_qs, twtest::RandomBytes(20000, seed))
        && twtest::WriteFile(folder + u"/\u00dcn\u00efcode \u00f1ame.txt"_qs, "letters\n")
        && twtest::WriteFile(folder + u"/sub 1/s1.txt"_qs, "one\n")
        && twtest::WriteFile(folder + u"/sub 1/deeper/d.bin"_qs, twtest::RandomBytes(7000, seed + 1))
        && twtest::WriteFile(folder + u"/sub 2/s2.txt"_qs, "two\n") && QDir().mkpath(folder + u"/sub 2/empty"_qs);
}

// Text moves by the line-end rule (a server may store CR LF for an uploaded
// LF), every other file byte for byte; folders by their entries.
QString TreeDifference(const QMap<QString, QByteArray>& got, const QMap<QString, QByteArray>& wanted)
{
    // Two passes: the first finds entries that are missing or altered, the second those that
    // nobody asked for. An empty result means the trees match.
    QStringList differences;
    for (auto it = wanted.begin(); it != wanted.end(); ++it) {
        // Absence has to be tested before the bytes: value() gives an empty array for an absent
        // key, so a missing entry with empty content would otherwise pass as equal.
        if (!got.contains(it.key()))
            differences << u"missing "_qs + it.key();
        else if (it.key().endsWith(u".txt") ? twtest::Lines(got.value(it.key())) != twtest::Lines(it.value())
                                            : got.value(it.key()) != it.value())
            differences << u"other bytes in "_qs + it.key();
    }
    for (auto it = got.begin(); it != got.end(); ++it) {
        if (!wanted.contains(it.key()))
            differences << u"unexpected "_qs + it.key();
    }
    return differences.join(u", ");
}

// A file is compared as a tree of one entry.
QMap<QString, QByteArray> TreeOf(const QString& path)
{
    if (QFileInfo(path).isDir())
        return twtest::Tree(path);
    // A path that is not there yet gives an empty tree, so while the test polls, each wanted entry
    // is reported as missing instead of the read failing.
    if (!QFileInfo::exists(path))
        return {};
    // The key is the file's own name, which is why arrivalDifference() has to change the key for a
    // file saved under a new name.
    return {{QFileInfo(path).fileName(), twtest::ReadFile(path)}};
}

// Folder uploads leave hidden files out.
QMap<QString, QByteArray> WithoutHiddenFiles(QMap<QString, QByteArray> tree)
{
    // Keys ending in a slash are folders and stay, even with a leading dot. For files only the
    // last part of the key counts: "sub 1/.x" goes, while "s1.txt" stays. The map came by value,
    // so the caller's tree is untouched.
    tree.removeIf([](const auto& entry) {
        return !entry.key().endsWith(u'/') && QFileInfo(entry.key()).fileName().startsWith(u'.');
    });
    return tree;
}

} // namespace

// The window's own ways of moving files, each against pyftpdlib and vsftpd,
// plain and FTPES: the toolbar with its Save As (the name it offers and a new
// one), several items into a chosen folder, drags both ways onto a list and
// onto a folder row, the context menus, resumes both ways. Each ends with the
// whole trees compared on both disks, the item in the window's list and the
// window idle. A session serves the paths of one server mode in turn, as a
// user's would.
class TstTransferPathsServers : public QObject, private TstServerWindowRun {
    Q_OBJECT

public:
    TstTransferPathsServers() : TstServerWindowRun(kTransferPathsWaitMs) {}

private:
    struct Mode {
        twtest::ServerKind kind;
        FTP_Protocol protocol;
        // Lets startSession() compare the wanted mode with the optional one; an optional without a
        // value equals no mode.
        friend bool operator==(const Mode&, const Mode&) = default;
    };
    // Set as the last step of startSession(), so a session that failed half-way is not taken for a
    // usable one.
    std::optional<Mode> sessionMode;
    // The folder the server shows right after login, as the window names it; downloads start here
    // and upload targets are built below it.
    QString home;
    // Holds one "row N" folder for each test row, and is removed with its content when the test
    // object goes.
    QTemporaryDir work{QDir::homePath() + QStringLiteral("/paths-XXXXXX")};
    // Counts on over all modes and is never set back, so each row gets unused folders ("row 12"
    // here, "up 12" on the server) and can't find files of an earlier row.
    int rows = 0;
    // Holds the answers to modal windows. They must be registered before the gesture that opens
    // the window. init() makes a new one for each row, and cleanup() fails the row if it was not
    // consumed.
    std::unique_ptr<tw::test::ScriptedModal> modal;

    tw::ListBox& remote() const { return *w().LB_Files(); }
    tw::ListBox& local() const { return *w().LB_Files_Local(); }
    // Avoids a doubled slash: "/" gives "/up 10", while "/home/u" gives "/home/u/up 10".
    QString remoteFolder(const QString& name) const { return home.endsWith(u'/') ? home + name : home + u'/' + name; }

    // Also true before a transfer has begun, so the waits here pair it with the result they
    // expect.
    bool idle() const { return w().Status_Idle && w().Status_CurrentProcess == -1; }
    // Only the last 3000 characters, to keep failure messages readable.
    QString serverLog() const { return server->log().right(3000); }

    void startSession(const Mode& mode)
    {
        // The mode alone is not enough: cleanup() ends the run after a failed row but leaves
        // sessionMode set, so the connection is asked for as well. A failed QVERIFY further down
        // leaves only this method; the caller has to check currentTestFailed() before going on.
        if (sessionMode == mode && connection)
            return;
        endRun();
        sessionMode.reset();
        env = std::make_unique<TstEngineEventsWindow>();
        // TLS is switched on for each protocol other than Plain.
        server = std::make_unique<twtest::RealServer>(
            mode.kind, twtest::RealServerOptions{.tls = mode.protocol != FTP_Protocol::Plain});
        QVERIFY2(server->start(), qPrintable(server->error()));
        // Planted before the window connects, so that the first listing already contains them; the
        // wait below looks for folder A's row.
        QVERIFY(PlantFolder(disk(kFolderA), 1));
        QVERIFY(twtest::WriteFile(disk(kSingle), twtest::RandomBytes(30000, 3)));
        QVERIFY(twtest::WriteFile(disk(kBig), twtest::RandomBytes(kResumedSize, 4)));
        QVERIFY(env->fixture.show());
        // A precondition that is checked, not set: TreeDifference() allows other line ends in .txt
        // files, which fits the automatic transfer mode.
        QVERIFY(w().TransferModeAutomaticMenu()->Checked());
        env->factory.spy = true;
        const twtest::FtpAccount account = server->account();
        connection = w().FTP_OpenConnection(
            twtest::MakeAccount(account.host, account.port, account.user, account.password,
                                FTP_StoredProtocol(mode.protocol)),
            -1);
        connection->Connect();
        QVERIFY2(waitForEvent(FTP_Event::DirectoryListComplete, 1), qPrintable(serverLog()));
        // The listing event alone is not enough: the gestures need the rows in the window's list
        // and no process still running.
        QVERIFY2(twtest::WaitUntil([&] { return idle() && rowNamed(kFolderA) >= 0; }, kTransferPathsWaitMs),
                 qPrintable(serverLog()));
        home = w().CurrentPath;
        sessionMode = mode;
    }

    // The remote list shows folder, listed anew.
    void showRemote(const QString& folder)
    {
        // In a new session the window already stands at home, so the downloads, which come first
        // in each mode, need no change of folder.
        if (w().CurrentPath == folder)
            return;
        w().FTP_ChangeDirectory(folder, true);
        // Waits for the path as well as for idle, since the window may still be idle in the old
        // folder just after the call.
        QVERIFY2(twtest::WaitUntil([&] { return idle() && w().CurrentPath == folder; }, kTransferPathsWaitMs),
                 qPrintable(w().CurrentPath + u'\n' + serverLog()));
    }
    void showLocal(const QString& folder)
    {
        w().Interface_SelectPanel(2);
        QVERIFY(w().Local_Directory_Change(folder, &local(), w().NavBar_Local().get(),
                                           w().NavigationHistory_Local.get()));
        // Looked up without a wait: the local list has to be filled by the time the change of
        // folder returns.
        QVERIFY(TstListRowNamed(local(), u"Into"_qs) >= 0 || TstListRowNamed(local(), kFolderB) >= 0);
    }

    void pressToolbar(tw::ToolbarItem* item)
    {
        // Clicks the real button instead of triggering the action, so the button must be enabled;
        // callers select rows or set the focus first.
        QWidget* button = w().ToolbarMain()->widgetForAction(item);
        QVERIFY(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Rows chosen as a user does: a click on the first, Ctrl-clicks on the others.
    void clickRows(tw::ListBox& list, const QStringList& names)
    {
        QVERIFY(MainWindowFixture::bringToFront(w()));
        list.setFocus();
        for (const QString& name : names) {
            const int row = TstListRowNamed(list, name);
            QVERIFY2(row >= 0, qPrintable(name));
            const QPoint at = list.visualRect(list.model()->index(row, 0)).center();
            // The plain click drops an earlier selection, the Ctrl-clicks add to it: for folder A
            // and the single file, the first is clicked plainly and the second with Ctrl. The
            // first name must not occur again in the list, or its second click would be plain too.
            QTest::mouseClick(list.viewport(), Qt::LeftButton,
                              name == names.first() ? Qt::KeyboardModifiers() : Qt::ControlModifier, at);
        }
        tw::test::settle();
    }
    void dragRows(tw::ListBox& from, const QStringList& names, tw::ListBox& onto, const QPoint& at)
    {
        // The caller worked out the drop point before this click, so selecting the rows must not
        // shift those of the target list.
        clickRows(from, names);
        tw::ListBoxDragDriver drag;
        QVERIFY(drag.StartRowDrag(from));
        QVERIFY(drag.Drop(onto, at));
        drag.End();
    }
    // The row's pop-up menu, its command chosen; what the command asks next is expected after it.
    void expectRowMenu(const QString& command)
    {
        // Only registers the choice, so it has to come before rightClickRow(); the command is
        // captured by value because the handler runs after this method has returned.
        modal->OnPopUp([command](QMenu& menu) { return TstMenuItemNamed(menu, command); });
    }
    void rightClickRow(tw::ListBox& list, const QString& name)
    {
        clickRows(list, {name});
        TstRightClickRow(list, TstListRowNamed(list, name));
    }
    // The Save As the window offers, answered with its own name or a new one.
    void answerSaveAs(const QString& offered, const QString& newName = QString())
    {
        modal->OnFileDialog([offered, newName](const tw::FileDialogRequest& request) -> std::optional<tw::FolderItem> {
            // Any other dialog, or one offering another name, gets no answer from this handler, so
            // the offered name is itself under test.
            if (request.kind != tw::FileDialogRequest::Kind::Save || request.name != offered)
                return std::nullopt;
            // Stays in the folder the dialog starts in. The test looks for the items in the local
            // folder shown, so the window has to propose that one.
            return request.initial.Child(newName.isEmpty() ? offered : newName);
        });
    }
    void answerFileDialog(tw::FileDialogRequest::Kind kind, const QString& path)
    {
        modal->OnFileDialog([kind, path](const tw::FileDialogRequest& request) -> std::optional<tw::FolderItem> {
            // Answers only the kind expected: SelectFolder for several downloads, Open for an
            // upload of a chosen file.
            if (request.kind != kind)
                return std::nullopt;
            return tw::FolderItem(path);
        });
    }
    void answerResume()
    {
        modal->OnDialog<Dlg_FileExistWithResume>([](Dlg_FileExistWithResume& d) { d.PB_Resume()->Push(); });
    }

    // The toolbar's download of one remote row, saved under its own name or a new one.
    Expected saveAs(const QString& item, const QString& newName = QString())
    {
        clickRows(remote(), {item});
        // Registered before the button is pressed, as the press is what opens the dialog.
        answerSaveAs(item, newName);
        pressToolbar(w().ToolbarMain()->DownloadButton);
        return {{}, {{newName.isEmpty() ? item : newName, item}}};
    }

    // The user's gesture of a download into the local folder shown; what should arrive where.
    Expected startDownload(TransferPath path, const QString& shown)
    {
        switch (path) {
        case TransferPath::SaveAsFile:
            return saveAs(kSingle);
        case TransferPath::SaveAsFileNewName:
            return saveAs(kSingle, u"renamed \u00e9.bin"_qs);
        case TransferPath::SaveAsFolder:
            return saveAs(kFolderA);
        case TransferPath::SaveAsFolderNewName:
            return saveAs(kFolderA, u"Copy of A"_qs);
        case TransferPath::SeveralIntoAFolder:
            // With more than one row selected a folder is asked for in place of a file name, so
            // both items keep their names.
            clickRows(remote(), {kFolderA, kSingle});
            answerFileDialog(tw::FileDialogRequest::Kind::SelectFolder, shown);
            pressToolbar(w().ToolbarMain()->DownloadButton);
            return {{}, {{kFolderA, kFolderA}, {kSingle, kSingle}}};
        case TransferPath::DragOntoLocalList:
            // A point below the last row means the folder shown; a point on a folder's row, as in
            // the next case, means that folder.
            dragRows(remote(), {kFolderA, kSingle}, local(), TstListBelowRows(local()));
            return {{}, {{kFolderA, kFolderA}, {kSingle, kSingle}}};
        case TransferPath::DragOntoLocalFolder:
            dragRows(remote(), {kFolderA}, local(), TstListCentreOf(local(), u"Into"_qs));
            return {u"Into"_qs, {{kFolderA, kFolderA}}};
        case TransferPath::RemoteContextMenu:
            // Both answers are registered before the click: first the menu's command, then the
            // Save As that the command opens.
            expectRowMenu(kStandardButtons::kDownloadBtn());
            answerSaveAs(kFolderA);
            rightClickRow(remote(), kFolderA);
            return {{}, {{kFolderA, kFolderA}}};
        case TransferPath::ResumeDownload:
            clickRows(remote(), {kBig});
            // Keeping the offered name meets the partial file the test planted, which leads to the
            // question answerResume() settles.
            answerSaveAs(kBig);
            answerResume();
            pressToolbar(w().ToolbarMain()->DownloadButton);
            return {{}, {{kBig, kBig}}};
        default:
            // Marks the row as failed without leaving the test method, which checks
            // currentTestFailed() after the gesture and stops there.
            QTest::qFail("not a download", __FILE__, __LINE__);
            return {};
        }
    }

    // The user's gesture of an upload from the local folder shown into the remote one.
    Expected startUpload(TransferPath path, const QString& source)
    {
        switch (path) {
        case TransferPath::ToolbarLocalSelection:
            clickRows(local(), {kFolderB, kLocalFile});
            pressToolbar(w().ToolbarMain()->UploadButton);
            return {{}, {{kFolderB, kFolderB}, {kLocalFile, kLocalFile}}};
        case TransferPath::ToolbarChosenFile:
            // The focus lies on the remote list, unlike in the case above where clickRows() puts
            // it on the local one; the button is then expected to ask for a file.
            remote().setFocus();
            answerFileDialog(tw::FileDialogRequest::Kind::Open, QDir(source).filePath(kLocalFile));
            pressToolbar(w().ToolbarMain()->UploadButton);
            return {{}, {{kLocalFile, kLocalFile}}};
        case TransferPath::DragOntoRemoteList:
            dragRows(local(), {kFolderB, kLocalFile}, remote(), TstListBelowRows(remote()));
            return {{}, {{kFolderB, kFolderB}, {kLocalFile, kLocalFile}}};
        case TransferPath::DragOntoRemoteFolder:
            // The server's folder is "into" in lower case, the local one "Into"; the lookup and
            // the returned folder must use the same spelling.
            dragRows(local(), {kFolderB}, remote(), TstListCentreOf(remote(), u"into"_qs));
            return {u"into"_qs, {{kFolderB, kFolderB}}};
        case TransferPath::LocalContextMenu:
            expectRowMenu(kStandardButtons::kUploadBtn());
            rightClickRow(local(), kFolderB);
            return {{}, {{kFolderB, kFolderB}}};
        case TransferPath::ResumeUpload:
            // No Save As comes up for a drag, so the resume question is the only dialog to answer.
            answerResume();
            dragRows(local(), {kBig}, remote(), TstListBelowRows(remote()));
            return {{}, {{kBig, kBig}}};
        default:
            QTest::qFail("not an upload", __FILE__, __LINE__);
            return {};
        }
    }

    // The difference between what arrived and where it came from; empty when
    // every item is whole.
    static QString arrivalDifference(const Expected& expected, const QString& arrivedIn, const QString& cameFrom,
                                     bool upload)
    {
        QStringList differences;
        for (const Arrival& item : expected.items) {
            // With folder "Into" and name "folder A" this gives arrivedIn/Into/folder A; an empty
            // folder leaves arrivedIn as it is.
            const QString arrived = QDir(QDir(arrivedIn).filePath(expected.folder)).filePath(item.name);
            QMap<QString, QByteArray> wanted = TreeOf(QDir(cameFrom).filePath(item.source));
            if (upload)
                wanted = WithoutHiddenFiles(wanted);
            if (QFileInfo(arrived).isFile() && !wanted.isEmpty())
                wanted = {{item.name, wanted.first()}};
            const QString difference = TreeDifference(TreeOf(arrived), wanted);
            if (!difference.isEmpty())
                differences << item.name + u": "_qs + difference;
        }
        return differences.join(u"; ");
    }

private slots:
    void initTestCase()
    {
        // Has to come before the first FTPES session, whose server is started with TLS.
        QVERIFY2(twtest::TestCa::trustInProcess(), "the test CA could not be made");
        QVERIFY(work.isValid());
        FileTypeSet_Init();
    }
    void init() { modal = std::make_unique<tw::test::ScriptedModal>(); }
    void cleanup()
    {
        // Both results are read before the modal is destroyed and checked only at the end, since a
        // failing QVERIFY2 returns at once and would skip the clean-up.
        const bool consumed = modal->Consumed();
        const QString unexpected = modal->Unexpected().join(u", ");
        modal.reset();
        // A path that failed may leave its session in any state: the next starts anew.
        if (QTest::currentTestFailed())
            endRun();
        QVERIFY2(consumed, qPrintable(u"modal windows left or unexpected: "_qs + unexpected));
    }
    void cleanupTestCase() { endRun(); }

    void eachPathMovesTheWholeTree_data()
    {
        QTest::addColumn<twtest::ServerKind>("kind");
        QTest::addColumn<FTP_Protocol>("protocol");
        QTest::addColumn<TransferPath>("path");
        const QList<std::pair<TransferPath, const char*>> paths{
            {TransferPath::SaveAsFile, "Save As a file"},
            {TransferPath::SaveAsFileNewName, "Save As a file under a new name"},
            {TransferPath::SaveAsFolder, "Save As a folder"},
            {TransferPath::SaveAsFolderNewName, "Save As a folder under a new name"},
            {TransferPath::SeveralIntoAFolder, "several items into a chosen folder"},
            {TransferPath::DragOntoLocalList, "drag onto the local list"},
            {TransferPath::DragOntoLocalFolder, "drag onto a local folder"},
            {TransferPath::RemoteContextMenu, "the remote row's menu"},
            {TransferPath::ResumeDownload, "a download resumed"},
            {TransferPath::ToolbarLocalSelection, "the toolbar's upload of the local selection"},
            {TransferPath::ToolbarChosenFile, "the toolbar's upload of a chosen file"},
            {TransferPath::DragOntoRemoteList, "drag onto the remote list"},
            {TransferPath::DragOntoRemoteFolder, "drag onto a remote folder"},
            {TransferPath::LocalContextMenu, "the local row's menu"},
            {TransferPath::ResumeUpload, "an upload resumed"},
        };
        const QList<std::tuple<twtest::ServerKind, FTP_Protocol, const char*>> modes{
            {twtest::ServerKind::Pyftpdlib, FTP_Protocol::Plain, "pyftpdlib plain"},
            {twtest::ServerKind::Pyftpdlib, FTP_Protocol::Ftpes, "pyftpdlib FTPES"},
            {twtest::ServerKind::Vsftpd, FTP_Protocol::Plain, "vsftpd plain"},
            {twtest::ServerKind::Vsftpd, FTP_Protocol::Ftpes, "vsftpd FTPES"},
        };
        // The mode is the outer loop, so the 15 paths of one mode follow each other and share a
        // session. With the loops swapped, the mode would change on each of the 60 rows and start
        // a new server each time.
        for (const auto& [kind, protocol, mode] : modes) {
            for (const auto& [path, name] : paths)
                QTest::addRow("%s, %s", mode, name) << kind << protocol << path;
        }
    }

    void eachPathMovesTheWholeTree()
    {
        QFETCH(twtest::ServerKind, kind);
        QFETCH(FTP_Protocol, protocol);
        QFETCH(TransferPath, path);
        startSession({kind, protocol});
        // QVERIFY inside a helper returns only from that helper, so the test method has to ask for
        // itself; the same holds after the lists are shown and after the gesture.
        if (QTest::currentTestFailed())
            return;
        const bool upload = IsUpload(path);
        const QString row = QString::number(++rows);
        const QString shown = QDir(work.path()).filePath(u"row "_qs + row);
        QVERIFY(QDir().mkpath(shown + u"/Into"_qs));
        // 1 MiB of 'X' rather than the true start of the file, so that a transfer begun again from
        // zero can be told from a resumed one.
        const QByteArray resumedPart(kResumedFrom, 'X');

        Expected expected;
        QString arrivedIn;
        QString cameFrom;
        if (upload) {
            QVERIFY(PlantFolder(QDir(shown).filePath(kFolderB), 10));
            // Must not arrive: the wanted tree leaves it out, so an uploaded copy would show up as
            // "unexpected .hidden".
            QVERIFY(twtest::WriteFile(QDir(shown).filePath(kFolderB + u"/.hidden"_qs), "left out"));
            QVERIFY(twtest::WriteFile(QDir(shown).filePath(kLocalFile), twtest::RandomBytes(40000, 12)));
            QVERIFY(twtest::WriteFile(QDir(shown).filePath(kBig), twtest::RandomBytes(kResumedSize, 13)));
            const QString target = u"up "_qs + row;
            // Makes the row's own target folder along with "into" below it, and does so before
            // showRemote(), so that the listing contains both.
            QVERIFY(QDir(server->root()).mkpath(target + u"/into"_qs));
            // The partial file is written before the folder is listed, so the window can know of
            // it when the upload begins.
            if (path == TransferPath::ResumeUpload)
                QVERIFY(twtest::WriteFile(disk(target + u'/' + kBig), resumedPart));
            showRemote(remoteFolder(target));
            showLocal(shown);
            if (QTest::currentTestFailed())
                return;
            expected = startUpload(path, shown);
            arrivedIn = disk(target);
            cameFrom = shown;
        } else {
            if (path == TransferPath::ResumeDownload)
                QVERIFY(twtest::WriteFile(QDir(shown).filePath(kBig), resumedPart));
            showRemote(home);
            showLocal(shown);
            if (QTest::currentTestFailed())
                return;
            expected = startDownload(path, shown);
            arrivedIn = shown;
            // The planted items lie directly in the server's root, so sources are read from disk
            // there and not through the connection.
            cameFrom = server->root();
        }
        if (QTest::currentTestFailed())
            return;

        QString difference;
        const bool whole = twtest::WaitUntil(
            [&] {
                // Kept outside the lambda, so that after a timeout the message tells the last
                // difference seen.
                difference = arrivalDifference(expected, arrivedIn, cameFrom, upload);
                // For a resume this replaces the general comparison, which would always object to
                // the planted start. Wanted are 1048576 bytes of 'X' followed by the source from
                // offset 1048576, 3145728 bytes in all.
                if (path == TransferPath::ResumeDownload || path == TransferPath::ResumeUpload) {
                    // Resumed, not replaced: the part that was there stays before the rest.
                    const QString file = QDir(arrivedIn).filePath(kBig);
                    const QByteArray source = twtest::ReadFile(QDir(cameFrom).filePath(kBig));
                    difference = twtest::ReadFile(file) == resumedPart + source.mid(kResumedFrom)
                        ? QString()
                        : u"not resumed: "_qs + twtest::Difference(twtest::ReadFile(file),
                                                                  resumedPart + source.mid(kResumedFrom));
                }
                // Both are needed: the bytes can be complete while the window is still finishing,
                // and the window can be idle before anything has arrived.
                return idle() && difference.isEmpty();
            },
            kTransferPathsWaitMs);
        QVERIFY2(whole, qPrintable(difference + u"\nstatus: "_qs + w().ST_Status()->Text() + u"\n"_qs + serverLog()));
        QCOMPARE(w().ST_Status()->Text(), GenericStatus::kStatus_Idle());

        // The list of the side the items arrived on shows them.
        tw::ListBox& list = upload ? remote() : local();
        // Items dropped into a folder lie one level below the list, so only that folder's row can
        // be looked for; otherwise each arrived item must have its own row.
        QStringList shownNames{expected.folder};
        if (expected.folder.isEmpty()) {
            shownNames.clear();
            for (const Arrival& item : expected.items)
                shownNames << item.name;
        }
        const auto listed = [&] {
            return std::all_of(shownNames.begin(), shownNames.end(),
                               [&](const QString& name) { return TstListRowNamed(list, name) >= 0; });
        };
        // Waits again, because the list may be refreshed only after the files are whole on disk.
        QVERIFY2(twtest::WaitUntil(listed, kTransferPathsWaitMs), qPrintable(shownNames.join(u", ")));
    }
};

TW_TEST_MAIN(TstTransferPathsServers)
#include "tst_transfer_paths_servers.moc"
