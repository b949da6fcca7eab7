#include "context_menus_fixture.h"

#include "app/main.h"
#include "mainwindow/servers/accounts_record.h"

#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

const QList<ContextMenusFixture::Entry> kTstCmFavoritesRows{{u"docs"_qs, true}, {u"a.txt"_qs}};

bool tstCmFavoritesActivate(Dlg_Main& window)
{
    window.activateWindow();
    const bool active = QTest::qWaitForWindowActive(&window);
    tw::test::settle();
    return active;
}

// A second main window over the same accounts file, shown.
std::unique_ptr<Dlg_Main> tstCmFavoritesSecondWindow()
{
    std::unique_ptr<Dlg_Main> second(MainWindowFixture::designedWindow());
    second->Show();
    if (!QTest::qWaitForWindowExposed(second.get()) || !tstCmFavoritesActivate(*second))
        return nullptr;
    return second;
}

int tstCmFavoritesServerRow(Dlg_Main& window, const QString& name)
{
    return ContextMenusFixture::rowOf(*window.LB_Servers(), name);
}

} // namespace

class TstContextMenusFavorites : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ContextMenusFixture> f;

    Dlg_Main& w() const { return f->w(); }

    // Connected to Alpha, the login's home /home/u, the folder shown path.
    TstCmConnection& connectAlpha(const QString& path)
    {
        TstCmConnection& connection = f->connect(0, {});
        w().Status_HomeDirectory = u"/home/u"_qs;
        f->list(path, kTstCmFavoritesRows);
        connection.calls.clear();
        return connection;
    }
    // Opens the favourites menu of window, answers it with choose and gives the lines shown.
    QStringList openFavorites(Dlg_Main& window, const QString& chosen, QPoint* drop = nullptr)
    {
        QStringList shown;
        f->modal.OnPopUp([&, chosen](QMenu& menu, QPoint at) {
            shown = ContextMenusFixture::lines(menu);
            if (drop)
                *drop = at - QCursor::pos();
            return ContextMenusFixture::item(menu, chosen);
        });
        ContextMenusFixture::pressBar(*window.NavBar(), u"heading"_qs);
        return shown;
    }

private slots:
    void init()
    {
        f = std::make_unique<ContextMenusFixture>();
        QVERIFY(f->open());
    }
    void cleanup()
    {
        const QString left = ContextMenusFixture::leftOver(f->modal);
        f.reset();
        QVERIFY2(left.isEmpty(), qPrintable(left));
    }

    // The heading button opens the sorted favourites 22 points below the
    // pointer; the record keeps them sorted and dismissing runs nothing.
    void theHeadingButtonOpensTheSortedFavorites()
    {
        TstCmConnection& connection = connectAlpha(u"/home/u/docs"_qs);
        ContextMenusFixture::Seen seen;
        ContextMenusFixture::dismissNext(f->modal, seen, u"favorites"_qs);
        ContextMenusFixture::pressBar(*w().NavBar(), u"heading"_qs);
        QCOMPARE(seen.lines, (QStringList{u"Home Directory"_qs, u"-"_qs, u"docs [x]"_qs, u"www"_qs, u"-"_qs,
                                     u"Add to Favorites"_qs}));
        QCOMPARE(seen.drop, QPoint(0, 22));
        QCOMPARE(f->record(0)->Paths, (QStringList{u"docs"_qs, u"www"_qs}));
        QCOMPARE(connection.calls, QStringList());
    }

    // A choice changes folder with the busy state shown, so no second task
    // starts meanwhile, and with no status text of its own.
    void aChoiceChangesFolderShowingTheBusyState_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("target");
        QTest::newRow("a favourite") << u"/home/u"_qs << u"www"_qs << u"/home/u/www"_qs;
        QTest::newRow("the home") << u"/home/u"_qs << u"Home Directory"_qs << u"/home/u"_qs;
        QTest::newRow("a root home") << QString() << u"Home Directory"_qs << u"/"_qs;
        QTest::newRow("a favourite of a root home") << QString() << u"docs"_qs << u"/docs"_qs;
    }
    void aChoiceChangesFolderShowingTheBusyState()
    {
        QFETCH(QString, home);
        QFETCH(QString, chosen);
        QFETCH(QString, target);
        TstCmConnection& connection = connectAlpha(u"/pub"_qs);
        w().Status_HomeDirectory = home;
        w().Interface_UpdateStatus(u"before"_qs, false);
        openFavorites(w(), chosen);
        QCOMPARE(connection.calls, QStringList{u"ChangeDirectory "_qs + target});
        QCOMPARE(w().Status_CurrentProcess, qint64(13));
        QVERIFY(!w().Status_Idle);
        QCOMPARE(w().ST_Status()->Text(), u"before"_qs);

        // Busy, the menu opens with everything off and runs nothing.
        connection.calls.clear();
        const QStringList shown = openFavorites(w(), chosen);
        for (const QString& line : shown)
            QVERIFY2(line.endsWith(u" (off)"), qPrintable(line));
        QCOMPARE(connection.calls, QStringList());
    }

    // A favourite is known by its item: one labelled like a command opens
    // its folder, and an ampersand shows as itself.
    void favouritesLabelledLikeCommandsOpenTheirFolders()
    {
        f->record(0)->Paths = {u"Add to Favorites"_qs, u"Home Directory"_qs, u"R&D"_qs};
        TstCmConnection& connection = connectAlpha(u"/pub"_qs);
        QString shownAmpersand;
        f->modal.OnPopUp([&](QMenu& menu) {
            const QList<QAction*> actions = menu.actions();
            shownAmpersand = actions.at(4)->text();
            return actions.at(3);
        });
        ContextMenusFixture::pressBar(*w().NavBar(), u"heading"_qs);
        QCOMPARE(shownAmpersand, u"R&&D"_qs);
        QCOMPARE(connection.calls, QStringList{u"ChangeDirectory /home/u/Home Directory"_qs});
        f->list(u"/pub"_qs, kTstCmFavoritesRows);
        connection.calls.clear();
        f->modal.OnPopUp([](QMenu& menu) { return menu.actions().at(2); });
        ContextMenusFixture::pressBar(*w().NavBar(), u"heading"_qs);
        QCOMPARE(connection.calls, QStringList{u"ChangeDirectory /home/u/Add to Favorites"_qs});
        QCOMPARE(f->record(0)->Paths.size(), 3);
    }

    void addToFavoritesSavesTheFolderShown()
    {
        connectAlpha(u"/home/u/site"_qs);
        ContextMenusFixture::select(*w().LB_Files(), {});
        openFavorites(w(), u"Add to Favorites"_qs);
        QCOMPARE(f->record(0)->Paths, (QStringList{u"docs"_qs, u"www"_qs, u"site"_qs}));
        QCOMPARE(ContextMenusFixture::accountPaths(ContextMenusFixture::alphaID()),
                 (QStringList{u"docs"_qs, u"www"_qs, u"site"_qs}));
    }

    // With two windows, the favourites are those of the connected account,
    // never of the selected row, and an addition is saved in its own line.
    void twoWindowsKeepEachServersFavorites()
    {
        connectAlpha(u"/home/u/first"_qs);
        std::unique_ptr<Dlg_Main> second = tstCmFavoritesSecondWindow();
        QVERIFY(second);
        QCOMPARE(App().MainWindowCount, 2);
        Dlg_Main& other = *second;

        // The second window's connection holds a record of its own for Alpha.
        bool idMade = false;
        const FTP_ServerPtr copy = Accounts_RecordFromLine(
            QString::fromUtf8(ContextMenusFixture::accountLine(u"Alpha"_qs, {u"stale"_qs}, ContextMenusFixture::alphaID()))
                .chopped(2),
            idMade);
        QVERIFY(copy != other.LB_Servers()->RowTagAs<FTP_ServerPtr>(tstCmFavoritesServerRow(other, u"Alpha"_qs)));
        other.FTP_OpenConnection(copy, -1);
        f->factory.listeners.last()->Send_ServiceReady();
        other.Status_HomeDirectory = u"/home/u"_qs;
        other.Interface_SelectPanel(2);
        f->factory.listeners.last()->Send_CurrentPathUpdated(u"/home/u/second"_qs);
        tw::test::settle();

        // The first window saves a favourite of Alpha; the second reloads its list as when activated.
        openFavorites(w(), u"Add to Favorites"_qs);
        QVERIFY(tstCmFavoritesActivate(w()));
        QVERIFY(tstCmFavoritesActivate(other));
        other.LB_Servers()->SetListIndex(tstCmFavoritesServerRow(other, u"Beta"_qs));

        const QStringList shown = openFavorites(other, u"Add to Favorites"_qs);
        QCOMPARE(shown, (QStringList{u"Home Directory"_qs, u"-"_qs, u"docs"_qs, u"first"_qs, u"www"_qs, u"-"_qs,
                                     u"Add to Favorites"_qs}));
        QCOMPARE(ContextMenusFixture::accountPaths(ContextMenusFixture::alphaID()),
                 (QStringList{u"docs"_qs, u"first"_qs, u"www"_qs, u"second"_qs}));
        QCOMPARE(ContextMenusFixture::accountPaths(ContextMenusFixture::betaID()), QStringList{u"beta"_qs});
        QCOMPARE(other.LB_Servers()->RowTagAs<FTP_ServerPtr>(tstCmFavoritesServerRow(other, u"Beta"_qs))->Paths,
                 QStringList{u"beta"_qs});
        second.reset();
        tw::test::settle();
    }
};

TW_TEST_MAIN(TstContextMenusFavorites)
#include "tst_context_menus_favorites.moc"
