#include "editor_fixture.h"
#include "editor_metatypes.h"

#include "app/menu_item_kinds.h"
#include "common/texts/localized_texts.h"
#include "framework/gui/shortcut_router.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

enum class LifeOwner { Alone, Closing };

// The frame's size at the minimum content size.
QSize lifeMinimumFrame(const Dlg_Edit& w)
{
    return w.MinimumContentSize() + (w.Bounds().size() - QSize(w.Width(), w.Height()));
}

QRect lifeSavedGeometry()
{
    const Main& app = App();
    return QRect(int(app.Prefs_EditWindow_Left), int(app.Prefs_EditWindow_Top), int(app.Prefs_EditWindow_Width),
                 int(app.Prefs_EditWindow_Height));
}

void lifeSaveGeometry(const QRect& r)
{
    Main& app = App();
    app.Prefs_EditWindow_Left = r.left();
    app.Prefs_EditWindow_Top = r.top();
    app.Prefs_EditWindow_Width = r.width();
    app.Prefs_EditWindow_Height = r.height();
}

} // namespace

Q_DECLARE_METATYPE(LifeOwner)

// The editor window's life: where it opens, its Window-menu entry, the save
// prompt when it closes changed, and what closing gives back to its owner.
class TstDlgEditLifeCycle : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fixture;
    Dlg_Main& w() const { return fixture->w(); }

    // An open text window with an edit in its syntax editor.
    Dlg_Edit* changed(const QString& name)
    {
        Dlg_Edit* editor = fixture->open(name, "<p>text</p>\r\n");
        if (editor)
            editor->GSE_Edit()->InsertText(u"more "_qs);
        return editor;
    }
    // The owner closing, as its own close asks its editors.
    void ownerClosing()
    {
        w().Interface_SelectPanel(2);
        w().Status_WindowIsClosing = true;
    }

private slots:
    void initTestCase() { FileTypeSet_Init(); }
    void init()
    {
        fixture = std::make_unique<EditorFixture>();
        lifeSaveGeometry(QRect());
    }
    void cleanup()
    {
        QVERIFY2(fixture->modal.Consumed(), qPrintable(fixture->modal.Unexpected().join(u", ")));
        fixture.reset();
    }

    // Nothing saved: the top left of the available area, the smallest size,
    // both stored at once.
    void theFirstWindowOpensAtTheTopLeftAtItsSmallestSize()
    {
        Dlg_Edit* e = fixture->open(u"first.txt"_qs, "a");
        QVERIFY(e);
        QCOMPARE(e->Bounds(), QRect(QPoint(0, 30), lifeMinimumFrame(*e)));
        // The frame as the window had it before the system framed it.
        QCOMPARE(lifeSavedGeometry(), QRect(QPoint(0, 30), e->minimumSize()));
    }

    // 25 pixels on from where the first opened, even after it moved.
    void aSecondWindowCascadesFromWhereTheFirstOpened()
    {
        lifeSaveGeometry(QRect(100, 100, 700, 500));
        Dlg_Edit* first = fixture->open(u"one.txt"_qs, "a");
        QVERIFY(first);
        QCOMPARE(first->Bounds(), QRect(100, 100, 700, 500));
        first->SetBounds(QRect(300, 300, 700, 500));
        Dlg_Edit* second = fixture->open(u"two.txt"_qs, "b");
        QVERIFY(second);
        QCOMPARE(second->Bounds().topLeft(), QPoint(125, 125));
        QCOMPARE(App().Window_Count_Edit, 2);
    }

    // The last window closed passes on its place, and a text window its size.
    void aClosedWindowPassesOnItsPlace_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::newRow("text") << false;
        QTest::newRow("picture") << true;
    }
    void aClosedWindowPassesOnItsPlace()
    {
        QFETCH(bool, picture);
        lifeSaveGeometry(QRect(100, 100, 700, 500));
        Dlg_Edit* e = picture ? fixture->openPicture(u"p.png"_qs, QSize(700, 500)) : fixture->open(u"t.txt"_qs, "t");
        QVERIFY(e);
        const QRect moved(200, 150, e->Bounds().width() + 40, e->Bounds().height() + 30);
        e->SetBounds(moved);
        QVERIFY(e->Close());
        tw::test::settle();
        QCOMPARE(App().Window_Count_Edit, 0);
        const QRect saved = lifeSavedGeometry();
        QCOMPARE(saved.topLeft(), moved.topLeft());
        QCOMPARE(saved.size(), picture ? QSize(700, 500) : moved.size());
        Dlg_Edit* next = fixture->open(u"next.txt"_qs, "n");
        QVERIFY(next);
        QCOMPARE(next->Bounds().topLeft(), moved.topLeft());
    }

    void theSavedGeometryIsFittedToTheScreen_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QRect>("expected");
        const QRect screen(0, 30, 1600, 970);
        QTest::newRow("inside") << QRect(50, 60, 800, 600) << screen << false << QRect(50, 60, 800, 600);
        QTest::newRow("above the bar") << QRect(50, 0, 800, 600) << screen << false << QRect(50, 30, 800, 600);
        // Width and height from the minimum.
        QTest::newRow("below the minimum") << QRect(50, 60, 100, 50) << screen << false << QRect(50, 60, 0, 0);
        QTest::newRow("a small screen") << QRect(10, 40, 800, 600) << QRect(0, 30, 500, 300) << false
                                        << QRect(10, 40, 0, 0);
        // Larger than the screen is kept: only a screen smaller than the design shrinks it.
        QTest::newRow("larger than the screen") << QRect(50, 60, 2000, 1200) << screen << false
                                                << QRect(50, 60, 2000, 1200);
        QTest::newRow("on no screen") << QRect(5000, 5000, 800, 600) << screen << true << QRect();
    }
    void theSavedGeometryIsFittedToTheScreen()
    {
        QFETCH(QRect, saved);
        QFETCH(QRect, available);
        QFETCH(bool, kept);
        QFETCH(QRect, expected);
        fixture->screens.screens = {{QRect(QPoint(0, 0), available.bottomRight()), available}};
        lifeSaveGeometry(saved);
        Dlg_Edit* e = fixture->open(u"fit.txt"_qs, "f");
        QVERIFY(e);
        if (kept) {
            // The design stands and nothing is stored.
            QCOMPARE(QSize(e->Width(), e->Height()), QSize(600, 400));
            QCOMPARE(lifeSavedGeometry(), saved);
            return;
        }
        const bool smallest = expected.size().isEmpty();
        QCOMPARE(e->Bounds(), QRect(expected.topLeft(), smallest ? lifeMinimumFrame(*e) : expected.size()));
        QCOMPARE(lifeSavedGeometry(), QRect(expected.topLeft(), smallest ? e->minimumSize() : expected.size()));
    }

    // Checked while in front, unchecked behind, freed when it closes; the
    // owner's slot is emptied and never used again.
    void theWindowEntryFollowsTheWindow()
    {
        Dlg_Edit* first = fixture->open(u"entry.txt"_qs, "e");
        QVERIFY(first);
        Main& app = App();
        const qint64 number = first->WindowNumber;
        QVERIFY(number >= 0);
        const tw::Ref<cWindowMenuItem> entry = app.WindowMenuItem.at(number);
        QVERIFY(entry);
        QCOMPARE(entry->Text(), u"/pub/entry.txt"_qs);
        QCOMPARE(app.WindowPtr.at(number).get(), first);
        QVERIFY(EditorFixture::front(*first));
        QVERIFY(entry->Checked());
        QVERIFY(fixture->main->show());
        QTRY_VERIFY(!entry->Checked());
        const qint64 windows = app.Window_Number;
        QCOMPARE(first->WindowID, 0);
        QVERIFY(first->Close());
        tw::test::settle();
        QVERIFY(!entry);
        QCOMPARE(app.Window_Number, windows - 1);
        QCOMPARE(app.Window_Count_Edit, 0);
        QCOMPARE(w().Dialog_Edit.size(), 1);
        QVERIFY(w().Dialog_Edit.at(0).isNull());
        Dlg_Edit* second = fixture->open(u"entry2.txt"_qs, "e");
        QVERIFY(second);
        QCOMPARE(second->WindowID, 1);
    }

    // Preferences that cannot be written are logged; the window closes all
    // the same and gives its entry back.
    void aFailedPreferencesSaveDoesNotKeepTheWindow()
    {
        QPointer<Dlg_Edit> e = fixture->open(u"prefs.txt"_qs, "p");
        QVERIFY(e);
        QFile::remove(FreshApp::prefsPath());
        QVERIFY(QDir().mkpath(FreshApp::prefsPath()));
        QVERIFY(e->Close());
        tw::test::settle();
        QVERIFY(e.isNull());
        QCOMPARE(App().Window_Count_Edit, 0);
        const QStringList log = fixture->main->bar.fresh.errorLogLines();
        QVERIFY2(!log.filter(u"[Dlg_Edit] Event_Closing (method)"_qs).isEmpty(), qPrintable(log.join(u'\n')));
        QVERIFY(QDir(FreshApp::prefsPath()).removeRecursively());
    }

    // A picture, or a text without edits, closes without a word.
    void onlyAChangedTextPrompts_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("edited");
        QTest::newRow("text without edits") << false << false;
        QTest::newRow("picture marked changed") << true << true;
    }
    void onlyAChangedTextPrompts()
    {
        QFETCH(bool, picture);
        QFETCH(bool, edited);
        Dlg_Edit* e = picture ? fixture->openPicture(u"quiet.png"_qs, QSize(50, 50))
                              : fixture->open(u"quiet.txt"_qs, "quiet");
        QVERIFY(e);
        e->SetContentsChanged(edited);
        QVERIFY(e->Close());
        QVERIFY(fixture->modal.MessageDialogs().isEmpty());
        QVERIFY(fixture->uploads().isEmpty());
    }

    void thePromptAsksAsDesigned()
    {
        Dlg_Edit* e = changed(u"asked.html"_qs);
        QVERIFY(e);
        fixture->modal.AnswerMessageDialog(0);
        QVERIFY(!e->Close());
        const tw::MessageDialogRequest& asked = fixture->modal.MessageDialogs().at(0);
        QCOMPARE(asked.icon, 3);
        QCOMPARE(asked.title, u"Caution"_qs);
        QCOMPARE(asked.message, u"Do you want to save changes to this document before closing?"_qs);
        QCOMPARE(asked.explanation, kGenericAlerts::kAlert_SaveChangesBeforeClosing_Explanation());
        QCOMPARE(asked.action, u"Save"_qs);
        QCOMPARE(asked.cancel, u"Cancel"_qs);
        QCOMPARE(asked.alternate, u"&Don't Save"_qs);
        QVERIFY(asked.cancelVisible && asked.alternateVisible);
    }

    // Cancel (or the close box) keeps the window open and changed and stops
    // the owner's closing; Don't Save closes it and asks a closing owner to
    // close again.
    void thePromptsAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<LifeOwner>("owner");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("ownerAskedAgain");
        QTest::newRow("cancel") << 0 << LifeOwner::Alone << false << false;
        QTest::newRow("cancel, owner closing") << 0 << LifeOwner::Closing << false << false;
        QTest::newRow("don't save") << 2 << LifeOwner::Alone << true << false;
        QTest::newRow("don't save, owner closing") << 2 << LifeOwner::Closing << true << true;
    }
    void thePromptsAnswers()
    {
        QFETCH(int, answer);
        QFETCH(LifeOwner, owner);
        QFETCH(bool, closes);
        QFETCH(bool, ownerAskedAgain);
        QPointer<Dlg_Edit> e = changed(u"answer.html"_qs);
        QVERIFY(e);
        if (owner == LifeOwner::Closing)
            ownerClosing();
        fixture->modal.AnswerMessageDialog(answer);
        int ownerQuestions = 0;
        if (ownerAskedAgain)
            fixture->modal.OnMsgBox([&ownerQuestions](const QString&, int, const QString&) {
                ++ownerQuestions;
                return 0;
            });
        QCOMPARE(e->Close(), closes);
        tw::test::settle();
        QCOMPARE(e.isNull() || e->IsClosed(), closes);
        if (!closes) {
            QVERIFY(e->ContentsChanged());
            QVERIFY(!w().Status_WindowIsClosing);
        }
        QCOMPARE(ownerQuestions, ownerAskedAgain ? 1 : 0);
        QVERIFY(fixture->uploads().isEmpty());
    }

    // Save keeps the window until its upload has ended well; a closing owner
    // then closes too. A failed upload leaves both open, the owner's closing
    // stopped.
    void saveInThePromptClosesOnlyAfterTheUpload_data()
    {
        QTest::addColumn<bool>("success");
        QTest::newRow("uploaded") << true;
        QTest::newRow("upload failed") << false;
    }
    void saveInThePromptClosesOnlyAfterTheUpload()
    {
        QFETCH(bool, success);
        QPointer<Dlg_Edit> e = changed(u"saved.html"_qs);
        QVERIFY(e);
        ownerClosing();
        fixture->modal.AnswerMessageDialog(1);
        QVERIFY(!e->Close());
        QCOMPARE(fixture->uploads(), QStringList{u"Upload|saved.html|/pub|1|I"_qs});
        QVERIFY(e->ContentsChanged());
        QVERIFY(e->SavePending());
        const tw::FolderItem file = e->ItemFile;
        if (success) {
            fixture->listener().Send_FileUploadComplete(file, u"/pub"_qs, true, QString(), FTP_Window());
            tw::test::settle();
            QVERIFY(e.isNull() || e->IsClosed());
            // The owner closes as its closing flag is still set.
            fixture->modal.OnMsgBox([](const QString&, int, const QString&) { return 0; });
            fixture->listener().Send_UploadProcessComplete(true);
            return;
        }
        fixture->modal.AnswerMessageDialog(1);
        fixture->listener().Send_FileUploadComplete(file, u"/pub"_qs, false, u"553 No"_qs, FTP_Window());
        tw::test::settle();
        QVERIFY(e && !e->IsClosed());
        QVERIFY(e->ContentsChanged());
        QVERIFY(!w().Status_WindowIsClosing);
    }

    // Quitting with a changed editor: the connected main window's question is
    // asked once, and the window closes once its editor has saved or let go.
    void quittingAsksTheOwnersQuestionOnce_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("save") << 1;
        QTest::newRow("don't save") << 2;
    }
    void quittingAsksTheOwnersQuestionOnce()
    {
        QFETCH(int, answer);
        QPointer<Dlg_Edit> e = changed(u"quit.html"_qs);
        QVERIFY(e);
        w().Interface_SelectPanel(2);
        QStringList asked;
        const auto ok = [&asked](const QString& text, int, const QString&) {
            asked << text;
            return 1;
        };
        fixture->modal.OnMsgBox(ok);
        fixture->modal.AnswerMessageDialog(answer);
        QVERIFY(!w().CloseForQuit());
        const QPointer<Dlg_Main> owner(&w());
        if (answer == 1) {
            QCOMPARE(fixture->uploads(), QStringList{u"Upload|quit.html|/pub|1|I"_qs});
            fixture->listener().Send_FileUploadComplete(e->ItemFile, u"/pub"_qs, true, QString(), FTP_Window());
            fixture->listener().Send_UploadProcessComplete(true);
        }
        // Asked again, the question finds no answer and fails the test.
        QVERIFY(QTest::qWaitFor([&] { return owner.isNull() || owner->IsClosed(); }, 5000));
        QCOMPARE(asked.size(), 1);
        QVERIFY(e.isNull() || e->IsClosed());
    }

    // The window's close box asks as Close does.
    void theCloseBoxAsksToo()
    {
        QPointer<Dlg_Edit> e = changed(u"box.html"_qs);
        QVERIFY(e);
        fixture->modal.AnswerMessageDialog(0);
        QVERIFY(!e->close());
        QVERIFY(e && !e->IsClosed() && e->ContentsChanged());
        fixture->modal.AnswerMessageDialog(2);
        e->close();
        tw::test::settle();
        QVERIFY(e.isNull() || e->IsClosed());
        QCOMPARE(fixture->modal.MessageDialogs().size(), 2);
    }

    // Ctrl+W reaches the window's Close, and with it the prompt.
    void ctrlWClosesThroughThePrompt()
    {
        QPointer<Dlg_Edit> e = changed(u"keys.html"_qs);
        QVERIFY(e);
        QVERIFY(EditorFixture::front(*e));
        e->GSE_Edit()->setFocus();
        fixture->modal.AnswerMessageDialog(2);
        Editor_CommandKey(Qt::Key_W, {});
        tw::test::settle();
        QCOMPARE(fixture->modal.MessageDialogs().size(), 1);
        QVERIFY(e.isNull() || e->IsClosed());
    }
};

TW_TEST_MAIN(TstDlgEditLifeCycle)
#include "tst_dlg_edit_life_cycle.moc"
