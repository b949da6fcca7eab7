/*
 * Takes a shown main window from its places menu to the favourites editor and back, checking the
 * stored paths at both ends. The scripted pop-up answers each menu by returning the action to
 * choose. It is one long test in strict order: each stage starts from the windows and preferences
 * the stage before it left behind.
 */
#include "favorites_fixture.h"

#include "framework/gui/menu_item.h"
#include "startup/startup.h"

#include <QMenu>
#include <QtTest>

#include "support/test_main.h"

namespace {

QAction* favMenuItem(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        // A plain QAction fails the cast and is skipped, so only tw::MenuItem entries have their
        // text compared.
        const auto* item = qobject_cast<const tw::MenuItem*>(action);
        if (item && item->Text() == text)
            return action;
    }
    return nullptr;
}

QStringList favMenuTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (const auto* item = qobject_cast<const tw::MenuItem*>(action))
            texts << item->Text();
    }
    return texts;
}

// The local places menu, as its button opens it.
void favPressPlaces(Dlg_Main& w)
{
    w.Interface_CM_Favorites_Local(true);
    tw::test::settle();
}

} // namespace

class TestFavoritesWiring : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStringLiteral("Fusion")); }

    // The places menu's "Edit..." opens the real editor, as the program's
    // start-up registers it; again, it brings back the same editor as it is;
    // after OK the menu lists what was stored.
    void editOpensTheFavoritesEditor()
    {
        FavoritesFixture f;
        Startup_RegisterWindows();
        QVERIFY(f.main.show());
        Dlg_Main& w = f.main.w();
        Main& app = App();
        app.SpecialFolder_UserHome = tw::FolderItem(QDir::homePath());
        app.SpecialFolder_Desktop = tw::FolderItem(QDir::homePath() + u"/Desktop"_qs);
        app.SpecialFolder_Documents = tw::FolderItem(QDir::homePath() + u"/Documents"_qs);
        // Stored as b, a, yet the editor is expected to show a, b, so row 0 below is /srv/a.
        app.Prefs_FileLocalListFavorites = {u"/srv/b"_qs, u"/srv/a"_qs};

        f.modal.OnPopUp([](QMenu& menu) { return favMenuItem(menu, u"Edit..."_qs); });
        favPressPlaces(w);
        // A QPointer turns null when the editor is deleted; the check after OK depends on that.
        QPointer<Dlg_EditFavorites> editor = FavoritesFixture::openEditor();
        QVERIFY2(editor, qPrintable(f.main.bar.fresh.systemLog.join(u'\n')));
        QVERIFY(editor->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(editor.data()));
        QCOMPARE(editor->ParentWindow.get(), static_cast<MainWindowApi*>(&w));
        tw::ListBox& list = *editor->LB_Paths();
        QCOMPARE(FavoritesFixture::shownPaths(list), (QStringList{u"/srv/a"_qs, u"/srv/b"_qs}));

        // An edit not yet confirmed. A second editor, or a reload of this one, would show /srv/a
        // in row 0 again.
        list.SetCell(0, 1, u"/srv/edited"_qs);
        // With the main window active first, the later wait shows that the menu brought the editor
        // forward.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        f.modal.OnPopUp([](QMenu& menu) { return favMenuItem(menu, u"Edit..."_qs); });
        favPressPlaces(w);
        QCOMPARE(FavoritesFixture::openEditor(), editor.data());
        QCOMPARE(list.Cell(0, 1), u"/srv/edited"_qs);
        QVERIFY(QTest::qWaitForWindowActive(editor.data()));

        QTest::mouseClick(editor->PB_Ok().get(), Qt::LeftButton);
        tw::test::settle();
        QVERIFY(!editor);
        QStringList shown;
        // Returning null chooses nothing; the handler only notes the texts.
        f.modal.OnPopUp([&shown](QMenu& menu) -> QAction* {
            shown = favMenuTexts(menu);
            return nullptr;
        });
        QVERIFY(f.main.show());
        favPressPlaces(w);
        QVERIFY(shown.contains(u"/srv/b"_qs));
        QVERIFY(shown.contains(u"/srv/edited"_qs));
        QVERIFY(!shown.contains(u"/srv/a"_qs));
        QVERIFY(f.modal.Consumed());
        QVERIFY2(f.main.bar.fresh.systemLog.isEmpty(), qPrintable(f.main.bar.fresh.systemLog.join(u'\n')));
    }
};

TW_TEST_MAIN(TestFavoritesWiring)
#include "tst_favorites_wiring.moc"
