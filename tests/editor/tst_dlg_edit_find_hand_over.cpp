#include "editor_fixture.h"
#include "editor_metatypes.h"

#include "editor/textfield/dlg_find_replace.h"

#include <QtTest>

#include "support/test_main.h"

// The owner's open find window handed over to an editor at its loading and
// at its first activation, and dialogs shown centred over the editor.
class TstDlgEditFindHandOver : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fixture;
    QList<QPointer<tw::WindowBase>> made;

    Dlg_Main& w() const { return fixture->w(); }
    // The main window's find window, open, with a record of its own.
    Dlg_FindReplace& openFindWindow(Dlg_Main& owner)
    {
        App().ParentWindow = &owner;
        auto* find = new Dlg_FindReplace(FindSettingsPtr::create(nullptr, u"old"_qs, false, true, false, 0, 0, 0,
                                                                 QString()));
        made << find;
        owner.SetFindWindow(find);
        owner.SetFindWindowVisible(true);
        find->NewSearch = false;
        return *find;
    }

private slots:
    void initTestCase() { FileTypeSet_Init(); }
    void init() { fixture = std::make_unique<EditorFixture>(0); }
    void cleanup()
    {
        QVERIFY2(fixture->modal.Consumed(), qPrintable(fixture->modal.Unexpected().join(u", ")));
        for (const QPointer<tw::WindowBase>& window : std::as_const(made))
            delete window.data();
        made.clear();
        fixture.reset();
    }

    void aClosedFindWindowIsLeftAlone()
    {
        App().FindParentWindow = nullptr;
        Dlg_Edit* e = fixture->open(u"closed.txt"_qs, "text");
        QVERIFY(e);
        QVERIFY(EditorFixture::front(*e));
        QVERIFY(App().FindParentWindow.IsNull());
        QVERIFY(e->FindSettings.isNull());
    }

    // At loading: the editor's own record, Whole Word on and Match Case off,
    // and the find window's next search acts on this editor's text.
    void anOpenFindWindowIsHandedOverAtLoading()
    {
        Dlg_FindReplace& find = openFindWindow(w());
        Dlg_Edit* e = fixture->open(u"open.txt"_qs, "text");
        QVERIFY(e);
        QCOMPARE(App().FindParentWindow.get(), e);
        QVERIFY(e->FindSettings);
        QCOMPARE(e->FindSettings->mTextArea.get(), &*e->ED_Text());
        QVERIFY(e->FindSettings->mWholeWord);
        QVERIFY(!e->FindSettings->mCaseSensitive);
        QVERIFY(e->FindSettings->mTextToSearch.isEmpty());
        QVERIFY(find.NewSearch);
        QCOMPARE(find.FindSettings->mTextArea.get(), &*e->ED_Text());
        QCOMPARE(find.FindSettings->mTextToSearch, u"old"_qs);
    }

    // Opened after the loading: the first activation hands it over, a later
    // one does not.
    void onlyTheFirstActivationHandsItOver()
    {
        Dlg_Edit* e = fixture->open(u"later.txt"_qs, "text");
        QVERIFY(e);
        QVERIFY(e->Opening);
        Dlg_FindReplace& find = openFindWindow(w());
        App().FindParentWindow = nullptr;
        QVERIFY(EditorFixture::front(*e));
        QVERIFY(!e->Opening);
        QCOMPARE(App().FindParentWindow.get(), e);
        App().FindParentWindow = nullptr;
        find.NewSearch = false;
        QVERIFY(fixture->main->show());
        QVERIFY(EditorFixture::front(*e));
        QVERIFY(App().FindParentWindow.IsNull());
        QVERIFY(!find.NewSearch);
    }

    // Another main window named by the application, its find window closed:
    // the editor's own main window's find window is the one handed over, and
    // the editor keeps its owner.
    void theHandOverUsesTheEditorsOwnMainWindow()
    {
        Dlg_FindReplace& find = openFindWindow(w());
        auto* other = new Dlg_Main;
        made << other;
        App().ParentWindow = other;
        Dlg_Edit* e = fixture->open(u"own.txt"_qs, "text");
        QVERIFY(e);
        QCOMPARE(e->ParentWindow.data(), &w());
        QCOMPARE(App().FindParentWindow.get(), e);
        QCOMPARE(find.FindSettings->mTextArea.get(), &*e->ED_Text());
        // A first activation after the other window took the application's
        // name does the same, and the owner stays.
        App().ParentWindow = other;
        App().FindParentWindow = nullptr;
        QVERIFY(EditorFixture::front(*e));
        QCOMPARE(App().FindParentWindow.get(), e);
        QCOMPARE(e->ParentWindow.data(), &w());
    }

    void aDialogIsCentredOverTheEditor()
    {
        Dlg_Edit* e = fixture->open(u"centre.txt"_qs, "text");
        QVERIFY(e);
        e->SetBounds(QRect(100, 50, 1000, 800));
        tw::WindowBase dialog;
        dialog.SetBounds(QRect(0, 0, 400, 200));
        fixture->modal.OnDialog<tw::WindowBase>([](tw::WindowBase& shown) {
            QCOMPARE(shown.Bounds().topLeft(), QPoint(400, 350));
            shown.Hide();
        });
        e->ShowDialog(dialog, true);
        QCOMPARE(dialog.Bounds(), QRect(400, 350, 400, 200));
    }
};

TW_TEST_MAIN(TstDlgEditFindHandOver)
#include "tst_dlg_edit_find_hand_over.moc"
