/*
 * Opens dialogs with sample data and saves a picture of each window it shows. The modal ones go
 * through pictureOf, which registers a script before showing the window, so that no user is needed
 * to end it. The progress window is driven directly, without a script. Sample data goes into the
 * application object before the instance function is called, because a window may read it while it
 * is being built.
 */
#include "dialogs/dialog_fixture.h"

#include "dialogs/dlg_file_exist_with_resume.h"
#include "dialogs/dlg_ftp_command.h"
#include "dialogs/dlg_move.h"
#include "dialogs/dlg_new_directory.h"
#include "dialogs/dlg_new_file.h"
#include "dialogs/dlg_new_server.h"
#include "dialogs/dlg_progress.h"
#include "dialogs/dlg_save_as.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

// Shows the window as its callers do, saves its picture and ends it with
// the given action.
template <class W>
void pictureOf(tw::WindowBase& window, MainWindowApi* parent, const QString& name, std::function<void(W&)> end)
{
    // Registered before ShowDialog, which returns only once the script has ended the window; that
    // is also why the script may capture name and end by reference. Callers must name W, since the
    // window arrives as a plain WindowBase.
    tw::test::ScriptedModal modal;
    modal.OnDialog<W>([&](W& d) {
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(Dialog_SavePicture(d, name));
        end(d);
    });
    App().ShowDialog(window, parent, true);
}

} // namespace

class TestDialogPictures : public QObject {
    Q_OBJECT

private slots:
    void init() { fixture = std::make_unique<DialogFixture>(); }
    // Reset here so that the old fixture is gone before init builds the next; assigning over it
    // would build the new one first.
    void cleanup() { fixture.reset(); }

    void namePrompts()
    {
        const auto cancel = [](NamePrompt& d) { d.PB_Cancel()->Push(); };
        pictureOf<NamePrompt>(Dlg_NewFile_Instance(), fixture->main, u"new-file"_qs, cancel);
        pictureOf<NamePrompt>(Dlg_NewDirectory_Instance(), fixture->main, u"new-folder"_qs, cancel);
        pictureOf<NamePrompt>(Dlg_NewServer_Instance(), nullptr, u"new-server"_qs, cancel);
        pictureOf<NamePrompt>(Dlg_FTPCommand_Instance(), fixture->main, u"ftp-command"_qs, cancel);
        App().Transfer_Str_Data = u"notes.txt"_qs;
        pictureOf<NamePrompt>(Dlg_SaveAs_Instance(), nullptr, u"save-as"_qs, cancel);
    }

    void moveDestination()
    {
        App().Interface_UpdateRecentItemMenu(u"Site"_qs, u"ftp.example.com"_qs, u"/pub"_qs, u"/pub"_qs);
        App().Interface_UpdateRecentItemMenu(u"Site"_qs, u"ftp.example.com"_qs, u"/docs"_qs, u"/docs"_qs);
        App().Transfer_Str_Data = u"Site\tftp.example.com\t/pub/incoming/new"_qs;
        pictureOf<Dlg_Move>(Dlg_Move_Instance(), fixture->main, u"move"_qs, [](Dlg_Move& d) { d.PB_Cancel()->Push(); });
    }

    void fileExists()
    {
        // The angle brackets and the ampersand would vanish or change in the picture if the name
        // were taken for markup or a shortcut.
        App().Transfer_FolderItem = tw::FolderItem(QDir::homePath() + QStringLiteral("/report-<final>&draft.pdf"));
        pictureOf<Dlg_FileExistWithResume>(Dlg_FileExistWithResume_Instance(), fixture->main, u"file-exists"_qs,
                                           [](Dlg_FileExistWithResume& d) { d.PB_Stop()->Push(); });
    }

    void progress()
    {
        Dlg_Progress& d = Dlg_Progress_Instance();
        d.ShowCancelButton(true);
        d.ProgressBar1()->SetMaximum(100);
        d.UpdateStatus(u"Downloading Tarnwell 1.6..."_qs, 3, 1);
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Polled, so that the picture is not taken while the bar still shows less than it should.
        QTRY_VERIFY(d.ProgressBar1()->ShownFraction() > 0.3);
        QVERIFY(Dialog_SavePicture(d, u"progress"_qs));
        QVERIFY(d.Close());
    }

private:
    std::unique_ptr<DialogFixture> fixture;
};

TW_TEST_MAIN(TestDialogPictures)
#include "tst_dialog_pictures.moc"
