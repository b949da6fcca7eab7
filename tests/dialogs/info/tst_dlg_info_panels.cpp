/*
 * Checks how the information window stacks its four foldable panels and how its height follows.
 * Clicks on a triangle or a heading fold and unfold a panel, after which the tests compare
 * positions, visibility and the window's height with fixed numbers. A window opened without an
 * owner has no item and gives the plain layout, stacked only by Interface_DistributeControls or a
 * click; windows with items add the effects of the selection and the date text. Panels are
 * addressed by index from 0 to 3 in the order General, Name, Ownership, Permissions.
 */
#include "dialogs/info/info_fixture.h"

#include "common/dialog_layout.h"
#include "common/texts/localized_string.h"
#include "common/texts/localized_texts.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

// The triangles of General, Name, Ownership and Permissions.
QList<tw::DisclosureTriangle*> infoTriangles(const Dlg_Info& w)
{
    return {&*w.DisclosureTriangle1(), &*w.DisclosureTriangle2(), &*w.DisclosureTriangle3(),
            &*w.DisclosureTriangle4()};
}

// Same order as infoTriangles, since the tests use one panel index for both lists.
QList<tw::Label*> infoHeadings(const Dlg_Info& w)
{
    return {&*w.ST_GeneralGroup(), &*w.ST_NameGroup(), &*w.ST_OwnershipGroup(), &*w.ST_PermissionsGroup()};
}

void clickTriangle(tw::DisclosureTriangle& triangle)
{
    QTest::mouseClick(&triangle, Qt::LeftButton, {}, triangle.rect().center());
}

// The tops of the controls of each panel below General, for comparing two layouts.
QList<int> infoTops(const Dlg_Info& w)
{
    // Covers every direct child of the content, header included, as pairs of y and hidden flag,
    // with the window's height last. The flag is needed because a control can be hidden without
    // being moved.
    QList<int> tops;
    for (const QWidget* control : w.Content()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        tops << control->y() << int(control->isHidden());
    return tops << w.Height();
}

} // namespace

class TstDlgInfoPanels : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<InfoFixture> fixture;

    // Without an owner there is no item, so no date or name text influences the layout.
    Dlg_Info& fresh() { return fixture->open(nullptr); }
    // One item gives the layout with the Name panel, several give the one without it.
    Dlg_Info& openFor(int items)
    {
        QList<TstInfoEntry> entries;
        for (int i = 0; i < items; ++i) {
            TstInfoEntry entry;
            entry.name = u"f%1"_qs.arg(i);
            entries << entry;
        }
        return fixture->openSelected(entries);
    }

private slots:
    void init() { fixture = std::make_unique<InfoFixture>(); }
    void cleanup() { fixture.reset(); }

    void theWindowFollowsThePanels_data()
    {
        QTest::addColumn<QList<int>>("folded");
        QTest::addColumn<int>("height");
        // Each fold takes a fixed amount off 561: General 97, Name 63, Ownership 89 and
        // Permissions 157. Together that is 406, which leaves 155 with all folded.
        QTest::newRow("all open") << QList<int>{} << 561;
        QTest::newRow("General folded") << QList<int>{0} << 464;
        QTest::newRow("Name folded") << QList<int>{1} << 498;
        QTest::newRow("Ownership folded") << QList<int>{2} << 472;
        QTest::newRow("Permissions folded") << QList<int>{3} << 404;
        QTest::newRow("all folded") << QList<int>{0, 1, 2, 3} << 155;
    }
    void theWindowFollowsThePanels()
    {
        QFETCH(QList<int>, folded);
        QFETCH(int, height);
        Dlg_Info& w = fresh();
        const QList<tw::DisclosureTriangle*> triangles = infoTriangles(w);
        // The row without folded panels makes no click, so the stacking has to be started here;
        // otherwise the window would still have its unstacked height.
        w.Interface_DistributeControls();
        for (int panel : folded)
            clickTriangle(*triangles[panel]);
        QCOMPARE(w.Height(), height);
        QCOMPARE(w.Width(), 270);
        for (int panel = 0; panel < 4; ++panel)
            QCOMPARE(triangles[panel]->Value(), !folded.contains(panel));
        // The header never moves; the triangles and headings stay shown.
        QCOMPARE(InfoFixture::rectOf(w, *w.CV_Icon()), QRect(10, 14, 32, 32));
        QCOMPARE(w.ST_Modified2()->y(), 30);
        for (int panel = 0; panel < 4; ++panel)
            QVERIFY(!triangles[panel]->isHidden() && !infoHeadings(w)[panel]->isHidden());
        // One control stands for each panel, except for Permissions, where all nine boxes are
        // checked.
        QCOMPARE(w.ST_Kind()->isHidden(), folded.contains(0));
        QCOMPARE(w.ED_FileName()->isHidden(), folded.contains(1));
        QCOMPARE(w.ED_Owner()->isHidden(), folded.contains(2));
        for (int i = 0; i < 9; ++i)
            QCOMPARE(w.CK_Perm(i)->isHidden(), folded.contains(3));
        if (folded.isEmpty()) {
            QCOMPARE(w.PB_FileRename()->y(), 231);
            QCOMPARE(w.PB_Ownership()->y(), 347);
            QCOMPARE(w.PB_Permissions()->y(), 531);
        }
        // The separator below General moves from 171 to 74, up by the 97 that the folded panel
        // gives free.
        if (folded == QList<int>{0})
            QCOMPARE(w.Separator1()->y(), 74);
    }

    void unfoldingMovesThePanelsBelow_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<int>("delta");
        QTest::newRow("General") << 0 << 97;
        QTest::newRow("Name") << 1 << 63;
        QTest::newRow("Ownership") << 2 << 89;
        QTest::newRow("Permissions") << 3 << 157;
    }
    void unfoldingMovesThePanelsBelow()
    {
        QFETCH(int, panel);
        QFETCH(int, delta);
        Dlg_Info& w = fresh();
        tw::DisclosureTriangle& triangle = *infoTriangles(w)[panel];
        // The first click folds the panel and also stacks the window, so both heights compared
        // come from a stacked layout.
        clickTriangle(triangle);
        const int folded = w.Height();
        const int permissions = w.DisclosureTriangle4()->y();
        clickTriangle(triangle);
        QCOMPARE(w.Height() - folded, delta);
        // A triangle stays visible above its own panel. Unfolding Permissions therefore leaves its
        // triangle in place, while unfolding any panel above pushes it down by the full delta.
        QCOMPARE(w.DisclosureTriangle4()->y() - permissions, panel == 3 ? 0 : delta);
    }

    void aHeadingFoldsItsOwnPanel()
    {
        Dlg_Info& w = fresh();
        w.Interface_DistributeControls();
        // The reference layout is taken after stacking, because the heading presses below stack
        // the window too.
        const QList<int> open = infoTops(w);
        const QList<tw::Label*> headings = infoHeadings(w);
        const QList<tw::DisclosureTriangle*> triangles = infoTriangles(w);
        for (int panel = 0; panel < 4; ++panel) {
            tw::Label& heading = *headings[panel];
            QTest::mousePress(&heading, Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseRelease(&heading, Qt::LeftButton, {}, QPoint(5, 5));
            // Only the triangle of the pressed heading may change; all panels are open again
            // before the next round.
            for (int other = 0; other < 4; ++other)
                QCOMPARE(triangles[other]->Value(), other != panel);
            QVERIFY(infoTops(w) != open);
            // Pressed again, the layout is back as it was.
            QTest::mousePress(&heading, Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseRelease(&heading, Qt::LeftButton, {}, QPoint(5, 5));
            QCOMPARE(infoTops(w), open);
        }
        // The triangle changed in code tells of no press: nothing is stacked again.
        triangles[3]->SetValue(false);
        // Folding Permissions by a click would give 404; set in code, the triangle changes its
        // value and nothing else.
        QCOMPARE(w.Height(), 561);
    }

    void severalItemsHaveNoNamePanel()
    {
        Dlg_Info& w = openFor(3);
        // The Name panel disappears together with its heading and separator, 90 in all, so 561
        // becomes 471. Folding it would save only 63, as the heading stays.
        QCOMPARE(w.Height(), 471);
        QVERIFY(w.Separator1()->isHidden() && w.ST_NameGroup()->isHidden() && w.DisclosureTriangle2()->isHidden());
        QVERIFY(w.ED_FileName()->isHidden() && w.PB_FileRename()->isHidden());
        // Separator2 takes the place at 171 that Separator1 has in the window with a Name panel.
        QCOMPARE(w.Separator2()->y(), 171);
        QCOMPARE(w.DisclosureTriangle3()->y(), 175);
        // Its triangle no longer counts.
        w.DisclosureTriangle2()->SetValue(false);
        clickTriangle(*w.DisclosureTriangle1());
        QCOMPARE(w.Separator2()->y(), 74);
        clickTriangle(*w.DisclosureTriangle3());
        clickTriangle(*w.DisclosureTriangle4());
        // 471 less 97, 89 and 157 is 128. The Name triangle, set to folded above, takes nothing
        // off.
        QCOMPARE(w.Height(), 128);
        QVERIFY(w.ST_NameGroup()->isHidden());
    }

    void aDateOnTwoLinesMakesTheWindowTaller()
    {
        // The General panel grows by two text lines less the 16 planned for the date, plus 1. With
        // a line height of 13, for example, step is 10, the window is 572 high and Separator1 lies
        // at 182.
        const int step = 2 * Interface_GetStringHeight(u"I"_qs, u"SmallSystem"_qs, 0) - 16;
        const Dlg_Info& w = openFor(1);
        QVERIFY(w.ST_Modified()->Text().contains(u'\n'));
        QCOMPARE(w.Height(), 561 + step + 1);
        QCOMPARE(w.Separator1()->y(), 171 + step + 1);
    }

    void buttonsAreCentredAtTheirPlatformHeight()
    {
        // A date without a line end keeps the General panel at its design height.
        static constexpr tw::TranslatedText kChinese[] = {{&Version::kLanguageCode, u"CN"}};
        // Only the language code is translated; it selects the Chinese date form, which has no
        // line break.
        tw::Translations_Install(u"CN"_qs, kChinese);
        tw::Translations_SetCurrentLanguage(u"CN"_qs);
        const Dlg_Info& w = openFor(1);
        // The language is reset before the first check, since a failing check returns at once and
        // would leave it set for later tests.
        tw::Translations_SetCurrentLanguage(QString());
        tw::Translations_Remove(u"CN"_qs);
        QCOMPARE(w.Height(), 561);
        // The three buttons lie 3 higher than in the window without an item: 231, 347 and 531
        // become 228, 344 and 528. The check boxes beside the last two share their top.
        QCOMPARE(w.PB_FileRename()->geometry().top(), 228);
        QCOMPARE(w.PB_Ownership()->y(), 344);
        QCOMPARE(w.PB_Permissions()->y(), 528);
        QCOMPARE(w.CK_OwnerShip()->geometry(), QRect(8, 344, 189, 24));
        QCOMPARE(w.CK_Permissions()->geometry(), QRect(8, 528, 189, 24));
    }
};

TW_TEST_MAIN(TstDlgInfoPanels)

#include "tst_dlg_info_panels.moc"
