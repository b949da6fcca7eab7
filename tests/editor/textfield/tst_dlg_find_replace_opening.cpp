/*
 * Opens find windows through a FindFixture and checks what they take over from the application
 * object as they open and what they leave behind when closed: options, place, the two texts, and
 * the visible flag of the owning main window. Tests about saved settings write the Prefs_ values
 * before open(), because the window reads them while it opens. Where one window should influence
 * the next, the first is closed before the second is opened, since closing is what stores the
 * texts.
 */
#include "editor/textfield/find_fixture.h"

#include <QtTest>

#include "support/test_main.h"

class TstDlgFindReplaceOpening : public QObject {
    Q_OBJECT

private:
    // Rebuilt before and dropped after each test function and data row, so no reference taken from
    // it may outlive one case.
    std::unique_ptr<FindFixture> fixture;

private slots:
    void init() { fixture = std::make_unique<FindFixture>(); }
    void cleanup() { fixture.reset(); }

    void theSavedOptionsCheckOnlyForOne_data()
    {
        QTest::addColumn<int>("wholeWord");
        QTest::addColumn<int>("matchCase");
        QTest::addColumn<int>("wrapAround");
        QTest::newRow("all 1") << 1 << 1 << 1;
        QTest::newRow("all 2") << 2 << 2 << 2;
        QTest::newRow("all 0") << 0 << 0 << 0;
        // Mixed values show that each box reads its own setting: only whole word may come up
        // checked here.
        QTest::newRow("1, 2, 0") << 1 << 2 << 0;
        // A negative value is nonzero too, and must still leave its box unchecked.
        QTest::newRow("0, 1, -1") << 0 << 1 << -1;
    }
    void theSavedOptionsCheckOnlyForOne()
    {
        QFETCH(int, wholeWord);
        QFETCH(int, matchCase);
        QFETCH(int, wrapAround);
        Main& app = fixture->app();
        app.Prefs_FindWindow_WholeWord = wholeWord;
        app.Prefs_FindWindow_MatchCase = matchCase;
        app.Prefs_FindWindow_WrapAround = wrapAround;
        const Dlg_FindReplace& w = fixture->open();
        // The box is checked for exactly 1. With 1, 2, 0 the three results are true, false, false;
        // a plain nonzero test would wrongly check the second.
        QCOMPARE(w.CK_WholeWord()->Value(), wholeWord == 1);
        QCOMPARE(w.CK_MatchCase()->Value(), matchCase == 1);
        QCOMPARE(w.CK_WrapAround()->Value(), wrapAround == 1);
        QVERIFY(!w.CK_SelectedTextOnly()->Value());
        QVERIFY(w.NewSearch);
        // Reading them changes none.
        QCOMPARE(app.Prefs_FindWindow_WholeWord, wholeWord);
        QCOMPARE(app.Prefs_FindWindow_MatchCase, matchCase);
        QCOMPARE(app.Prefs_FindWindow_WrapAround, wrapAround);
    }

    void theSavedPlaceIsFittedToAScreen_data()
    {
        QTest::addColumn<QPoint>("saved");
        QTest::addColumn<bool>("placed");
        // The corner is what the settings must hold after opening, in every row. The window itself
        // is compared with it only where placed is true.
        QTest::addColumn<QPoint>("corner");
        QTest::newRow("none saved") << QPoint(0, 0) << true << QPoint(0, 30);
        QTest::newRow("on the main screen") << QPoint(300, 200) << true << QPoint(300, 200);
        QTest::newRow("on the second screen") << QPoint(1700, 100) << true << QPoint(1700, 100);
        // A place to the left of or above the usable area is moved to its nearest corner: x goes
        // from -40 to 0 and y from 10 to 30.
        QTest::newRow("above and left of the area") << QPoint(-40, 10) << true << QPoint(0, 30);
        // A place on no screen is not pulled back: the settings keep 5000, 5000 and the window is
        // left for the system to place.
        QTest::newRow("on no screen") << QPoint(5000, 5000) << false << QPoint(5000, 5000);
        QTest::newRow("below the main screen") << QPoint(100, 1000) << false << QPoint(100, 1000);
    }
    void theSavedPlaceIsFittedToAScreen()
    {
        QFETCH(QPoint, saved);
        QFETCH(bool, placed);
        QFETCH(QPoint, corner);
        // Must be added before open(). It covers x from 1600 to 2879, so the saved 1700, 100 falls
        // on it.
        fixture->screens.screens.append({QRect(1600, 0, 1280, 1024), QRect(1600, 0, 1280, 1024)});
        Main& app = fixture->app();
        app.Prefs_FindWindow_Left = saved.x();
        app.Prefs_FindWindow_Top = saved.y();
        Dlg_FindReplace& w = fixture->open();
        // Placed or not, the settings end as the corner.
        QCOMPARE(QPoint(int(app.Prefs_FindWindow_Left), int(app.Prefs_FindWindow_Top)), corner);
        if (placed) {
            QCOMPARE(w.Bounds().topLeft(), corner);
        } else {
            // The system's own placement: nothing moved it.
            QVERIFY(!w.testAttribute(Qt::WA_Moved));
            QVERIFY(w.Bounds().topLeft() != corner);
        }
        QCOMPARE(QSize(w.Width(), w.Height()), QSize(680, 220));
    }

    // Three windows in a row: the first starts empty and stores its texts on closing, the second
    // shows them, and the third shows what the second left.
    void theFieldsHoldTheTextsOfTheLastClosedWindow()
    {
        Dlg_FindReplace& first = fixture->openShown();
        QVERIFY(first.ED_Find()->Text().isEmpty());
        QVERIFY(first.ED_ReplaceWith()->Text().isEmpty());
        QTest::keyClicks(&*first.ED_Find(), u"needle"_qs);
        QTest::keyClicks(&*first.ED_ReplaceWith(), u"thread"_qs);
        QVERIFY(first.Close());

        Dlg_FindReplace& second = fixture->open();
        QCOMPARE(second.ED_Find()->Text(), u"needle"_qs);
        QCOMPARE(second.ED_ReplaceWith()->Text(), u"thread"_qs);
        // Each field's whole text selected, ready to be typed over.
        QCOMPARE(second.ED_Find()->selectedText(), u"needle"_qs);
        QCOMPARE(second.ED_ReplaceWith()->selectedText(), u"thread"_qs);
        // Emptied fields have to replace the stored texts. If closing skipped empty ones, the
        // third window would show needle and thread again.
        second.ED_Find()->clear();
        second.ED_ReplaceWith()->clear();
        QVERIFY(second.Close());

        const Dlg_FindReplace& third = fixture->open();
        QVERIFY(third.ED_Find()->Text().isEmpty());
        QVERIFY(third.ED_ReplaceWith()->Text().isEmpty());
    }

    // Unlike the other three options, this one is not carried from one window to the next.
    void selectedTextOnlyStartsUncheckedInEveryWindow()
    {
        Dlg_FindReplace& first = fixture->openShown();
        QTest::mouseClick(&*first.CK_SelectedTextOnly(), Qt::LeftButton);
        QVERIFY(first.CK_SelectedTextOnly()->Value());
        QVERIFY(first.Close());
        QVERIFY(!fixture->open().CK_SelectedTextOnly()->Value());
    }

    void changesOfTheFindTextAndOptionsStartANewSearch()
    {
        Dlg_FindReplace& w = fixture->openShown();
        QVERIFY(w.NewSearch);
        // The flag is true from the opening, so it is lowered first; otherwise the checks below
        // would pass without any change being noticed.
        w.NewSearch = false;
        // The replacement has no part in what is searched for, so typing it must leave the flag
        // down.
        QTest::keyClicks(&*w.ED_ReplaceWith(), u"x"_qs);
        QVERIFY(!w.NewSearch);
        QTest::keyClicks(&*w.ED_Find(), u"x"_qs);
        QVERIFY(w.NewSearch);
        for (tw::CheckBox* box : {&*w.CK_WholeWord(), &*w.CK_MatchCase(), &*w.CK_WrapAround(),
                                  &*w.CK_SelectedTextOnly()}) {
            // Lowered again for each box, so that one box's click cannot answer for the next.
            w.NewSearch = false;
            QTest::mouseClick(box, Qt::LeftButton);
            QVERIFY2(w.NewSearch, qPrintable(box->objectName()));
        }
    }

    void theOwnersFlagIsSetWhileTheWindowIsOpen()
    {
        FindOwnerWindow& owner = *fixture->owner;
        QVERIFY(!owner.visible);
        // A QPointer turns null when the window is destroyed, which the last check relies on.
        QPointer<Dlg_FindReplace> w = &fixture->open();
        QVERIFY(owner.visible);
        QCOMPARE(w->OwnerWindow.data(), static_cast<MainWindowApi*>(&owner));
        QCOMPARE(owner.window, w);
        QVERIFY(w->Close());
        QVERIFY(!owner.visible);
        // The flag has to be down as soon as Close() returns, but the window's destruction is
        // expected only once pending events have run.
        tw::test::settle();
        QVERIFY(!w);
    }

    void closingClearsItsOwnMainWindowsFlag()
    {
        FindOwnerWindow& first = *fixture->owner;
        Dlg_FindReplace& w = fixture->open();
        // Another main window's editor took ParentWindow meanwhile and opened its own.
        auto* second = new FindOwnerWindow;
        // The window was opened for the first owner. If closing looked at ParentWindow instead of
        // the remembered owner, it would clear the second flag and leave the first one set.
        fixture->app().ParentWindow = second;
        second->visible = true;
        QVERIFY(w.Close());
        QVERIFY(!first.visible);
        QVERIFY(second->visible);
        delete second;
    }

    void aWindowWithoutAFindOwnerSetsAndClearsNothing_data()
    {
        QTest::addColumn<bool>("recordingOwner");
        QTest::newRow("no main window") << false;
        QTest::newRow("a main window that keeps no find window") << true;
    }
    void aWindowWithoutAFindOwnerSetsAndClearsNothing()
    {
        QFETCH(bool, recordingOwner);
        QStringList calls;
        std::unique_ptr<RecordingMainWindow> other(recordingOwner ? new RecordingMainWindow(calls) : nullptr);
        // Both a null main window and one that is no find owner must make Owner() null.
        Dlg_FindReplace& w = fixture->open(other.get());
        QVERIFY(!w.Owner());
        // Set after opening, as a trap: a close that fell back on ParentWindow would clear this
        // flag.
        fixture->owner->visible = true;
        fixture->app().ParentWindow = fixture->owner.data();
        QVERIFY(w.Close());
        QVERIFY(fixture->owner->visible);
        QVERIFY(fixture->unhandled.isEmpty());
    }

    void anOwnerClosedFirstIsLeftAlone()
    {
        Dlg_FindReplace& w = fixture->open();
        // The main window goes first, so Owner() must answer null instead of a stale pointer, and
        // closing must raise nothing.
        delete fixture->owner.data();
        QVERIFY(!w.Owner());
        QVERIFY(w.Close());
        QVERIFY(fixture->unhandled.isEmpty());
    }
};

TW_TEST_MAIN(TstDlgFindReplaceOpening)

#include "tst_dlg_find_replace_opening.moc"
