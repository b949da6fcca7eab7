/*
 * Runs the main window against a freshly started FTP server and checks what its commands do with
 * rows of symbolic links. A test takes the server kind from its data row, and connectAndList
 * starts that server, fills the login folder, connects and waits until the links are listed. The
 * test then presses a button, a row or a menu item, waits for the engine's event or for the window
 * to be idle, and compares the rows, dialogs and local files. init sets up the window and the
 * scripted dialogs beforehand, and cleanup closes them and then checks that the script was used as
 * planned.
 */
#include "mainwindow/shell/editor_server_run.h"

#include "common/size_text.h"
#include "dialogs/info/dlg_info.h"
#include "engine/engine_accounts.h"
#include "engine/transfer_support.h"
#include "app/menu.h"
#include "framework/gui/menu_item.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/toolbar.h"
#include "mainwindow/layout/pop_up_clicks.h"
#include "support/scripted_modal.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

constexpr int kLinksSrvWaitMs = 30000;
// Ten bytes with CRLF line ends. The editor test expects the line ends unchanged in the edit
// field, and the size tests expect this length for readme-link, so a change here moves both.
const QByteArray kLinksSrvText = "one\r\ntwo\r\n";
// Eighteen bytes, a different length from the ten of the text file, so a size taken from the wrong
// target would not match.
const QByteArray kLinksSrvInner = "inside the folder\n";
// The second line holds four bytes above the ASCII range, so the byte comparison after the
// transfer would notice a conversion as text.
const QByteArray kLinksSrvPdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";

} // namespace

// Rows of real symbolic links in the login folder of pyftpdlib and vsftpd: a
// listing shows a link without what it leads to, so every row of a link
// looks alike at first. A link to a file acts as that file, a link to a
// folder as that folder, once the server has shown which it is.
class TstRemoteLinksServers : public QObject, private TstEditorServerRun {
    Q_OBJECT

public:
    TstRemoteLinksServers() : TstEditorServerRun(kLinksSrvWaitMs) {}

private:
    // Made in init and kept until cleanup has read its verdict, so it is still there for a dialog
    // that comes up while the windows close.
    std::unique_ptr<tw::test::ScriptedModal> modal;
    // The factory found in Windows() before the test. It is shared state outside this object, so
    // cleanup has to put it back.
    std::function<tw::WindowBase*(qint64)> savedInfoFactory;
    // The path shown once the login folder is listed. Tests compare CurrentPath with it to tell a
    // link that was followed in place from one that was entered.
    QString home;

    // The login folder: a text file, a document, a folder holding a file,
    // and links to them, one to the text with a text file's name.
    bool makeLinks() const
    {
        // The link targets below are bare names, which resolve from the folder the link lies in,
        // so the links hold wherever the server's root is. The chain stops at the first failure,
        // and a link name that is already taken counts as one, so the root must not hold these
        // names yet.
        const QDir root(server->root());
        return twtest::WriteFile(disk(u"crlf.txt"_qs), kLinksSrvText)
               && twtest::WriteFile(disk(u"report.pdf"_qs), kLinksSrvPdf)
               && twtest::WriteFile(disk(u"docs/inner.txt"_qs), kLinksSrvInner)
               && QFile::link(u"crlf.txt"_qs, root.filePath(u"readme-link"_qs))
               && QFile::link(u"crlf.txt"_qs, root.filePath(u"notes-link.txt"_qs))
               && QFile::link(u"report.pdf"_qs, root.filePath(u"report-link.pdf"_qs))
               && QFile::link(u"docs"_qs, root.filePath(u"docs-link"_qs));
    }
    // Brings a test to its starting point: server up, links made, window shown, login folder
    // listed. It returns false at the first step that fails, and the callers then print the
    // server's error and log. Members such as server, connection and home are usable by a test
    // only after it returned true.
    bool connectAndList(twtest::ServerKind kind)
    {
        server = std::make_unique<twtest::RealServer>(kind, twtest::RealServerOptions{.tls = false});
        // The links are made before the client connects, so the first listing already carries them
        // and no refresh is needed.
        if (!server->start() || !makeLinks() || !env->fixture.show())
            return false;
        // Set ahead of opening the connection, because the wait for the first listing below and
        // the later error counts rely on the recorded events.
        env->factory.spy = true;
        const twtest::FtpAccount account = server->account();
        connection = w().FTP_OpenConnection(
            twtest::MakeAccount(account.host, account.port, account.user, account.password, 0), -1);
        connection->Connect();
        // Waits for two things: the engine's report that the listing ended, and a row in the list,
        // which shows that the window has taken the listing up. Without the second, rowNamed could
        // look for a row that is not there yet.
        if (!waitForEvent(FTP_Event::DirectoryListComplete, 1) || !waitForRow(u"docs-link"_qs))
            return false;
        w().Interface_SelectPanel(2);
        // Read after the listing, when the window knows the login folder's path.
        home = w().CurrentPath;
        return true;
    }
    // Column 3 holds the kind. For a link it reads "Alias" until the server has shown the target,
    // then "File" for a link to a file.
    QString kindShown(const QString& name) const { return w().LB_Files()->Cell(rowNamed(name), 3); }
    // Clears the selection first so that the named row is the sole one the next command acts on.
    // The row is looked up by name on each call, so its position may change between calls.
    void selectOnly(const QString& name) const
    {
        w().LB_Files()->DeselectAllRows();
        w().LB_Files()->SetListIndex(rowNamed(name));
    }
    // Calls the list's handler directly instead of sending mouse events. The handler is given the
    // list and no row, so the row has to be selected first.
    void doubleClick(const QString& name) const
    {
        selectOnly(name);
        w().LB_Files_DoublePressed(w().LB_Files().get());
    }
    // Used together with a wait for an engine event: the event says that the engine is done, this
    // says that the window has finished its task and its texts can be compared.
    bool waitIdle() const { return twtest::WaitUntil([&] { return w().Status_Idle; }, waitMs()); }
    // Makes a file name that is unique per data row. For "listed" in the row "vsftpd, a text's
    // name" the comma and the apostrophe go, blanks become hyphens, and the result is
    // links-listed-vsftpd-a-texts-name.
    QString picture(const QString& what) const
    {
        QString tag = QString::fromLatin1(QTest::currentDataTag()).remove(u',').remove(u'\'');
        return u"links-"_qs + what + u'-' + tag.replace(u' ', u'-');
    }
    // Rows for tests that vary by server alone. Tests that need more columns build their own rows,
    // since a row must fill the columns declared before it.
    static void addServerRows()
    {
        QTest::addColumn<twtest::ServerKind>("kind");
        QTest::newRow("pyftpdlib") << twtest::ServerKind::Pyftpdlib;
        QTest::newRow("vsftpd") << twtest::ServerKind::Vsftpd;
    }

private slots:
    void initTestCase()
    {
        // Fixes the default locale for the whole run, so text formatted through it does not depend
        // on the machine's settings.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        FileTypeSet_Init();
    }
    void init()
    {
        openEditorRun();
        // Exists before a test can raise a dialog; the tests add their answers to it later.
        modal = std::make_unique<tw::test::ScriptedModal>();
        // Saved before the next line overwrites it. With Dlg_Info_New in place, the window that
        // Get Info opens can be cast to Dlg_Info and its fields read.
        savedInfoFactory = Windows().Dlg_Info;
        Windows().Dlg_Info = Dlg_Info_New;
    }
    // The check comes last because a failing QVERIFY2 returns at once and would skip the steps
    // after it. Both results are read before the script is destroyed, and the windows are closed
    // before that, so dialogs raised during closing count as well.
    void cleanup()
    {
        Windows().Dlg_Info = savedInfoFactory;
        closeEditorWindows();
        endRun();
        const bool consumed = modal->Consumed();
        const QStringList unexpected = modal->Unexpected();
        modal.reset();
        QVERIFY2(consumed, qPrintable(unexpected.join(u", ")));
    }

    // A link to a text opens in an editor window with the text, whether its
    // name says it is one or its bytes do; its row shows a file from then on.
    void aDoubleClickedLinkToATextOpensItInAnEditor_data()
    {
        QTest::addColumn<twtest::ServerKind>("kind");
        QTest::addColumn<QString>("link");
        // The second link to the same text file. It is not opened, and its row must still say
        // "Alias" afterwards.
        QTest::addColumn<QString>("other");
        for (const auto& [made, name] : {std::pair{twtest::ServerKind::Pyftpdlib, "pyftpdlib"},
                                         std::pair{twtest::ServerKind::Vsftpd, "vsftpd"}}) {
            QTest::addRow("%s, a text's name", name) << made << u"notes-link.txt"_qs << u"readme-link"_qs;
            QTest::addRow("%s, no kind in the name", name) << made << u"readme-link"_qs << u"notes-link.txt"_qs;
        }
    }
    void aDoubleClickedLinkToATextOpensItInAnEditor()
    {
        QFETCH(twtest::ServerKind, kind);
        QFETCH(QString, link);
        QFETCH(QString, other);
        QVERIFY2(connectAndList(kind), qPrintable(server->error() + server->log()));
        // The starting point for the later comparisons: before use, links to a text, a document
        // and a folder all show the same kind.
        for (const QString& name : {u"readme-link"_qs, u"notes-link.txt"_qs, u"report-link.pdf"_qs, u"docs-link"_qs})
            QCOMPARE(kindShown(name), u"Alias"_qs);
        QVERIFY(env->fixture.savePicture(picture(u"listed"_qs)));

        doubleClick(link);
        // Waits for idle as well as for the editor, because the window may exist before the task
        // that fills it has ended.
        QVERIFY2(twtest::WaitUntil([&] { return lastEditor() && w().Status_Idle; }, waitMs()),
                 qPrintable(server->log()));
        QCOMPARE(lastEditor()->GSE_Edit()->Text(), QString::fromLatin1(kLinksSrvText));
        // The editor keeps the link's own name, not crlf.txt, the name of the target.
        QCOMPARE(lastEditor()->ItemFile.Name(), link);
        QCOMPARE(kindShown(link), u"File"_qs);
        // What was learnt belongs to the opened row alone: the other link leads to the same file
        // but was not asked about.
        QCOMPARE(kindShown(other), u"Alias"_qs);
        QCOMPARE(w().CurrentPath, home);
        QCOMPARE(spy().count(FTP_Event::CommandError), 0);
        QVERIFY(env->fixture.savePicture(picture(u"text-opened"_qs)));
        // Its information window says so too.
        selectOnly(link);
        w().ToolbarMain_Pressed(&*w().ToolbarMain(), w().ToolbarMain()->GetInfoButton);
        QCOMPARE(w().Dialog_Info.size(), 1);
        // The cast gives null if another kind of window was opened, so it is checked before use.
        auto* info = qobject_cast<Dlg_Info*>(w().Dialog_Info.first().data());
        QVERIFY(info);
        QCOMPARE(info->ST_Kind()->Text(), u"File"_qs);
    }

    // A link to a file the window does not show is opened by the system,
    // once the user has agreed, as any such file.
    void aDoubleClickedLinkToAFileOpensItWithTheSystem_data() { addServerRows(); }
    void aDoubleClickedLinkToAFileOpensItWithTheSystem()
    {
        QFETCH(twtest::ServerKind, kind);
        QVERIFY2(connectAndList(kind), qPrintable(server->error() + server->log()));
        QString asked;
        // Answers the question with 1, which lets the opening go on, and keeps the message so that
        // the test can check that it names the link.
        modal->OnMessageDialog([&](const tw::MessageDialogRequest& request) {
            asked = request.message;
            return 1;
        });
        doubleClick(u"report-link.pdf"_qs);
        QVERIFY2(twtest::WaitUntil([&] { return !env->launcher.files.isEmpty() && w().Status_Idle; }, waitMs()),
                 qPrintable(server->log()));
        QVERIFY2(asked.contains(u"report-link.pdf"_qs), qPrintable(asked));
        QCOMPARE(env->launcher.files.size(), 1);
        // The local copy bears the link's name, though its bytes are those of report.pdf.
        QCOMPARE(QFileInfo(env->launcher.files.first()).fileName(), u"report-link.pdf"_qs);
        QCOMPARE(twtest::ReadFile(env->launcher.files.first()), kLinksSrvPdf);
        QCOMPARE(kindShown(u"report-link.pdf"_qs), u"File"_qs);
        QCOMPARE(w().CurrentPath, home);
        QVERIFY(w().Dialog_Edit.isEmpty());
    }

    // A link to a folder is entered: the folder's listing follows, as for any folder.
    void aDoubleClickedLinkToAFolderEntersIt_data() { addServerRows(); }
    void aDoubleClickedLinkToAFolderEntersIt()
    {
        QFETCH(twtest::ServerKind, kind);
        QVERIFY2(connectAndList(kind), qPrintable(server->error() + server->log()));
        doubleClick(u"docs-link"_qs);
        // inner.txt exists in docs alone, so its row proves that the list now shows the folder
        // behind the link.
        QVERIFY2(waitForRow(u"inner.txt"_qs), qPrintable(server->log()));
        // Checked for a change only, so the test does not depend on how the server words the path
        // of an entered link.
        QVERIFY(w().CurrentPath != home);
        QCOMPARE(w().ST_Status()->Text(), u"Idle..."_qs);
        QCOMPARE(spy().count(FTP_Event::CommandError), 0);
        QVERIFY(w().Dialog_Edit.isEmpty());
        QVERIFY(env->launcher.files.isEmpty());
        QVERIFY(env->fixture.savePicture(picture(u"folder-entered"_qs)));
    }

    // Get Info's Calculate counts a link as what it leads to.
    void calculateCountsALinkAsWhatItLeadsTo_data()
    {
        QTest::addColumn<twtest::ServerKind>("kind");
        QTest::addColumn<QString>("link");
        // The target's length, not the link's own: 10 for readme-link and 18 for docs-link.
        QTest::addColumn<qint64>("bytes");
        for (const auto& [made, name] : {std::pair{twtest::ServerKind::Pyftpdlib, "pyftpdlib"},
                                         std::pair{twtest::ServerKind::Vsftpd, "vsftpd"}}) {
            QTest::addRow("%s, a link to a file", name) << made << u"readme-link"_qs << qint64(kLinksSrvText.size());
            QTest::addRow("%s, a link to a folder", name) << made << u"docs-link"_qs << qint64(kLinksSrvInner.size());
        }
    }
    void calculateCountsALinkAsWhatItLeadsTo()
    {
        QFETCH(twtest::ServerKind, kind);
        QFETCH(QString, link);
        QFETCH(qint64, bytes);
        QVERIFY2(connectAndList(kind), qPrintable(server->error() + server->log()));
        selectOnly(link);
        w().ToolbarMain_Pressed(&*w().ToolbarMain(), w().ToolbarMain()->GetInfoButton);
        QCOMPARE(w().Dialog_Info.size(), 1);
        auto* info = qobject_cast<Dlg_Info*>(w().Dialog_Info.first().data());
        // The mouse events below go to the native window, which has to be on screen before it can
        // take them.
        QVERIFY(info && QTest::qWaitForWindowExposed(info));
        QCOMPARE(info->ST_Kind()->Text(), u"Alias"_qs);
        QCOMPARE(info->ST_Size()->Text(), u"Calculate"_qs);

        // The events are sent to the window, so a point just inside the size text is converted to
        // window coordinates.
        const QPoint at = info->ST_Size()->mapTo(info, QPoint(5, 5));
        QTest::mousePress(info->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(info->windowHandle(), Qt::LeftButton, {}, at);
        // The same event ends the sizing of both targets, so a link to a file is waited for as a
        // folder is.
        QVERIFY2(waitForEvent(FTP_Event::FolderSizeComplete, 1) && waitIdle(), qPrintable(server->log()));
        QCOMPARE(info->ST_Size()->Text(), Interface_SizeText(bytes));
        // The result goes to the list's size column too, not just to the information window.
        QCOMPARE(w().LB_Files()->Cell(rowNamed(link), 2), Interface_SizeText(bytes));
        QCOMPARE(w().CurrentPath, home);
        QCOMPARE(spy().count(FTP_Event::FolderSizeError), 0);
        QVERIFY(info->grab().save(MainWindowFixture::picturePath(picture(u"calculated"_qs))));
    }

    // Download of a link to a file brings the file's bytes, under the link's name.
    void downloadOfALinkToAFileGivesTheFile_data() { addServerRows(); }
    void downloadOfALinkToAFileGivesTheFile()
    {
        QFETCH(twtest::ServerKind, kind);
        QVERIFY2(connectAndList(kind), qPrintable(server->error() + server->log()));
        QTemporaryDir local;
        QVERIFY(local.isValid());
        selectOnly(u"readme-link"_qs);
        w().File_Download(tw::FolderItem(local.path()), false, false);
        QVERIFY2(waitForEvent(FTP_Event::DownloadProcessComplete, 1) && waitIdle(), qPrintable(server->log()));
        // Comparing the full set of names also shows that no second copy under crlf.txt and no
        // leftover file was made.
        QCOMPARE(twtest::Tree(local.path()).keys(), QStringList{u"readme-link"_qs});
        QCOMPARE(twtest::ReadFile(local.filePath(u"readme-link"_qs)), kLinksSrvText);
        QCOMPARE(kindShown(u"readme-link"_qs), u"File"_qs);
        QCOMPARE(w().ST_Status()->Text(), u"Idle..."_qs);
    }

    // A link's row offers what it may be: a folder's size and a file's
    // editing while the server has not shown which, then only what it is.
    // Its pop-up menu's Calculate Size sizes what it leads to.
    void theMenusOfALinkOfferWhatItMayBe_data()
    {
        QTest::addColumn<twtest::ServerKind>("kind");
        QTest::addColumn<QString>("link");
        QTest::addColumn<qint64>("bytes");
        // Which of the two commands has to stay enabled once the target is known: sizing when
        // true, editing when false.
        QTest::addColumn<bool>("folder");
        for (const auto& [made, name] : {std::pair{twtest::ServerKind::Pyftpdlib, "pyftpdlib"},
                                         std::pair{twtest::ServerKind::Vsftpd, "vsftpd"}}) {
            QTest::addRow("%s, a link to a file", name)
                << made << u"readme-link"_qs << qint64(kLinksSrvText.size()) << false;
            QTest::addRow("%s, a link to a folder", name)
                << made << u"docs-link"_qs << qint64(kLinksSrvInner.size()) << true;
        }
    }
    void theMenusOfALinkOfferWhatItMayBe()
    {
        QFETCH(twtest::ServerKind, kind);
        QFETCH(QString, link);
        QFETCH(qint64, bytes);
        QFETCH(bool, folder);
        QVERIFY2(connectAndList(kind), qPrintable(server->error() + server->log()));
        tw::ListBox& list = *w().LB_Files();
        // Refreshes the menus before reading, so the answer reflects the current selection and not
        // an earlier state. The item found is used unchecked, so the name must exist.
        const auto enabled = [](QStringView name) {
            tw::Router().Refresh();
            return Menu_SharedInstance().Find(name)->Enabled();
        };
        selectOnly(link);
        list.setFocus();
        // Focus arrives through the window system and not at once, so it is awaited before the
        // menus are read.
        QVERIFY(QTest::qWaitFor([&] { return list.hasFocus(); }));
        QVERIFY(enabled(u"DirectoryCalculateSizeMenu"));
        QVERIFY(enabled(u"ItemEditMenu"));

        const QString calculate = Multilingua::kCalculateSizeBtn();
        QStringList offered;
        // Has to be in place before the right click that opens the menu. It notes the offered
        // texts for the check below and returns the action to choose.
        modal->OnPopUp([&](QMenu& menu) {
            for (const QAction* action : menu.actions())
                offered << action->text();
            return TstMenuItemNamed(menu, calculate);
        });
        TstRightClickRow(list, rowNamed(link));
        QVERIFY2(offered.contains(calculate), qPrintable(offered.join(u", ")));
        QVERIFY2(waitForEvent(FTP_Event::FolderSizeComplete, 1) && waitIdle(), qPrintable(server->log()));
        QCOMPARE(list.Cell(rowNamed(link), 2), Interface_SizeText(bytes));
        QCOMPARE(spy().count(FTP_Event::FolderSizeError), 0);
        QCOMPARE(w().CurrentPath, home);

        selectOnly(link);
        // With the target known, the two commands part: for readme-link sizing goes off and
        // editing stays on, for docs-link the reverse. The toolbar's Edit button must agree with
        // the menu.
        QCOMPARE(enabled(u"DirectoryCalculateSizeMenu"), folder);
        QCOMPARE(enabled(u"ItemEditMenu"), !folder);
        QCOMPARE(w().ToolbarMain()->EditButton->Enabled(), !folder);
    }

    // The Save As of a link that may lead to a folder takes the name of a
    // local folder there as the place of its copy, as a folder's does.
    void theSaveAsOfALinkMayNameAFolderThere_data() { addServerRows(); }
    void theSaveAsOfALinkMayNameAFolderThere()
    {
        QFETCH(twtest::ServerKind, kind);
        QVERIFY2(connectAndList(kind), qPrintable(server->error() + server->log()));
        QTemporaryDir local;
        // The folder exists before the download, so the chosen place is one that is already taken
        // by a folder.
        QVERIFY(QDir().mkpath(local.filePath(u"docs-link"_qs)));
        QVERIFY(w().Local_Directory_Change(local.path(), w().LB_Files_Local().get(), w().NavBar_Local().get(),
                                           w().NavigationHistory_Local.get()));
        // Accepts just the request expected here, one that offers the link's name and may save a
        // folder. Otherwise no place is returned, and the test fails at the checks that follow.
        modal->OnFileDialog([](const tw::FileDialogRequest& request) -> std::optional<tw::FolderItem> {
            if (request.name != u"docs-link" || !request.savesFolder)
                return std::nullopt;
            return request.initial.Child(request.name);
        });
        selectOnly(u"docs-link"_qs);
        w().ToolbarMain_Pressed(&*w().ToolbarMain(), w().ToolbarMain()->DownloadButton);
        QVERIFY2(waitForEvent(FTP_Event::DownloadProcessComplete, 1) && waitIdle(), qPrintable(server->log()));
        // The content lies directly in the existing folder. A second docs-link inside the first
        // would add names to this list.
        QCOMPARE(twtest::Tree(local.path()).keys(), (QStringList{u"docs-link/"_qs, u"docs-link/inner.txt"_qs}));
        QCOMPARE(twtest::ReadFile(local.filePath(u"docs-link/inner.txt"_qs)), kLinksSrvInner);
    }
};

TW_TEST_MAIN(TstRemoteLinksServers)
#include "tst_remote_links_servers.moc"
