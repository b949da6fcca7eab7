/*
 * Checks the rules behind the local list as plain functions, without a window: which items are
 * left out, what counts as a program, how a path splits into tabs, which actions a running task
 * allows, and how names and move targets are written. Each table of rows feeds the test of the
 * same name, which calls one function and compares its result. The last tests draw the picture
 * shown during a drag, and check its size at two scales and where its ink falls.
 */
#include "mainwindow/local/drag_picture.h"
#include "mainwindow/local/local_browser_rules.h"

#include <QtTest>

#include "support/test_main.h"

using Tabs = QList<LocalPathTab>;
// addColumn and QFETCH carry the value in a QVariant, which needs the list type to be declared.
Q_DECLARE_METATYPE(Tabs)

class TstLocalBrowserRules : public QObject {
    Q_OBJECT

private slots:
    void leftOutItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<qint64>("hiddenShown");
        QTest::addColumn<bool>("leftOut");
        QTest::newRow("plain") << "a.txt" << true << qint64(0) << false;
        // An empty name is left out even with hidden items shown.
        QTest::newRow("empty name") << "" << true << qint64(1) << true;
        QTest::newRow(".DS_Store hidden") << ".DS_Store" << false << qint64(0) << true;
        // The setting is 1 here and the item is still left out, so this name goes in any letter
        // case and whatever the setting, unlike the other dot files.
        QTest::newRow(".DS_Store shown, other case") << ".ds_store" << false << qint64(1) << true;
        QTest::newRow("dot file hidden") << ".profile" << true << qint64(0) << true;
        // With the setting at 1 neither the leading dot nor visible being false leaves an item
        // out.
        QTest::newRow("dot file shown") << ".profile" << false << qint64(1) << false;
        QTest::newRow("marked hidden") << "x" << false << qint64(0) << true;
        QTest::newRow("marked hidden, shown") << "x" << false << qint64(1) << false;
    }

    void leftOutItems()
    {
        QFETCH(QString, name);
        QFETCH(bool, visible);
        QFETCH(qint64, hiddenShown);
        QFETCH(bool, leftOut);
        QCOMPARE(Local_IsLeftOut(name, visible, hiddenShown), leftOut);
    }

    void exeExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exe");
        QTest::newRow("capitals") << "SETUP.EXE" << true;
        QTest::newRow("blank after the extension") << "x.exe " << true;
        // Together with "notexe" below this fixes what is compared: the whole part after the last
        // dot, or the whole name when there is no dot, and not merely the last three letters.
        QTest::newRow("name without a dot") << "exe" << true;
        QTest::newRow("other extension") << "a.exe.txt" << false;
        QTest::newRow("ends in exe") << "notexe" << false;
    }

    void exeExtension()
    {
        QFETCH(QString, name);
        QFETCH(bool, exe);
        QCOMPARE(Local_HasExeExtension(name), exe);
    }

    void pathTabs_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Tabs>("tabs");
        // A tab pairs its title with the path it leads to, which ends in a slash; for the root
        // both are "/".
        QTest::newRow("root") << "/" << Tabs{{u"/"_qs, u"/"_qs}};
        QTest::newRow("runs of the root") << "///" << Tabs{{u"/"_qs, u"/"_qs}};
        const Tabs bob{{u"/"_qs, u"/"_qs}, {u"home"_qs, u"/home/"_qs}, {u"bob"_qs, u"/home/bob/"_qs}};
        // The list is copied first, because << appends to its left operand and bob is const and
        // used again below.
        QTest::newRow("documents") << "/home/bob/Documents"
                                   << (Tabs(bob) << LocalPathTab{u"Documents"_qs, u"/home/bob/Documents/"_qs});
        QTest::newRow("final slash adds none") << "/home/bob/" << bob;
        QTest::newRow("runs collapse") << "//home//bob" << bob;
        // An empty path gives no tabs at all, not even the root.
        QTest::newRow("empty") << "" << Tabs{};
    }

    void pathTabs()
    {
        QFETCH(QString, path);
        QFETCH(Tabs, tabs);
        QCOMPARE(Local_PathTabs(path), tabs);
    }

    void guard_data()
    {
        QTest::addColumn<qint64>("process");
        QTest::addColumn<bool>("idle");
        QTest::addColumn<QString>("allowed"); // kinds 1, 2, 5, 6
        // One letter for each kind in the order 1, 2, 5, 6: "ynny" allows kinds 1 and 6 and
        // refuses 2 and 5.
        QTest::newRow("no task") << qint64(-1) << false << "yyyy";
        // The same code 5 refuses everything two rows further down; only the idle flag makes the
        // difference.
        QTest::newRow("one-shot upload, bar hidden") << qint64(5) << true << "yyyy";
        QTest::newRow("download") << qint64(0) << false << "nnnn";
        QTest::newRow("upload") << qint64(5) << false << "nnnn";
        QTest::newRow("raw command") << qint64(19) << false << "nnnn";
        QTest::newRow("change directory") << qint64(13) << false << "ynny";
        QTest::newRow("open") << qint64(1) << false << "ynny";
        QTest::newRow("connecting") << qint64(20) << false << "ynny";
        QTest::newRow("unused code 18") << qint64(18) << false << "ynny";
        // A code outside the known tasks blocks nothing, just like -1.
        QTest::newRow("code no task uses") << qint64(7) << false << "yyyy";
    }

    void guard()
    {
        QFETCH(qint64, process);
        QFETCH(bool, idle);
        QFETCH(QString, allowed);
        const qint64 kinds[] = {1, 2, 5, 6};
        QString got;
        // Gathers the four answers in one string, so that a failure shows all of them at once:
        // process 13 gives y, n, n, y.
        for (qint64 kind : kinds)
            got += Local_ActionAllowed(process, idle, kind) ? u'y' : u'n';
        QCOMPARE(got, allowed);
        // Kinds no caller passes are allowed during the other tasks.
        if (process == 13)
            QVERIFY(Local_ActionAllowed(11, false, 3) && Local_ActionAllowed(11, false, 4));
    }

    void shownMoveTarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("shown");
        QTest::newRow("below") << "/data/Projects/2019" << "/data" << "Projects/2019";
        QTest::newRow("below, current with final slash") << "/data/Projects" << "/data/" << "Projects";
        QTest::newRow("elsewhere") << "/archive" << "/data" << "/archive";
        // Another letter case is another folder, and a name that only begins alike is no folder below.
        QTest::newRow("other case") << "/Data/x" << "/data" << "/Data/x";
        QTest::newRow("a name beginning alike") << "/database/x" << "/data" << "/database/x";
        // The root already ends in a slash, so only that one character is cut: "/data/x" becomes
        // "data/x".
        QTest::newRow("below the root") << "/data/x" << "/" << "data/x";
    }

    void shownMoveTarget()
    {
        QFETCH(QString, target);
        QFETCH(QString, current);
        QFETCH(QString, shown);
        QCOMPARE(Local_ShownMoveTarget(target, current), shown);
    }

    void newEntryNames_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("name");
        QTest::newRow("slash becomes a blank") << "a/b" << "a b";
        QTest::newRow("blanks only") << "   " << "";
        QTest::newRow("dot") << "." << "";
        QTest::newRow("dot dot") << ".." << "";
        // Each slash turns into a blank, and a name of nothing but blanks is then refused as
        // empty.
        QTest::newRow("slashes only") << "//" << "";
        // The zero character is added as a QChar, since a plain literal would end at it and the
        // test would see just "a".
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) << "";
        // Blanks around a name stay, although a name made of blanks alone does not.
        QTest::newRow("kept as typed") << " x " << " x ";
    }

    void newEntryNames()
    {
        QFETCH(QString, answer);
        QFETCH(QString, name);
        QCOMPARE(Local_NewEntryName(answer), name);
    }

    void dragPictureSizes_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("height");
        // Rows are 20 high and the limit is 300: 3 rows give 60, 30 rows would give 600 and are
        // cut to 300, and 15 rows reach 300 exactly.
        QTest::newRow("three rows") << 3 << 60;
        QTest::newRow("thirty rows, capped") << 30 << 300;
        QTest::newRow("hundred rows, capped") << 100 << 300;
        QTest::newRow("fifteen rows fill the list") << 15 << 300;
    }

    void dragPictureSizes()
    {
        QFETCH(int, rows);
        QFETCH(int, height);
        const int drawn = Drag_PictureHeight(rows, 20, 300);
        QCOMPARE(drawn, height);
        const QList<DragPictureRow> shown(rows, DragPictureRow{nullptr, nullptr, u"name"_qs, u"1 KB"_qs});
        const tw::Picture picture = Drag_RowsPicture(shown, 500, drawn);
        // The picture is 2 pixels higher than the rows drawn, so 60 becomes 62, and at scale 2 it
        // measures 1000 by 124.
        QCOMPARE(QSize(picture.Width(), picture.Height()), QSize(500, height + 2));
        QCOMPARE(picture.Best(1).size(), QSize(500, height + 2));
        QCOMPARE(picture.Best(2).size(), QSize(1000, 2 * (height + 2)));
        QCOMPARE(picture.Best(2).devicePixelRatio(), 2.0);
    }

    void dragPictureDrawsTheRowsAtTheirTops()
    {
        // Three rows: text is drawn from each row's top, nothing above row 0 or below the last.
        const QList<DragPictureRow> shown(3, DragPictureRow{nullptr, nullptr, u"MMMM"_qs, u"MM"_qs});
        const QImage one = Drag_RowsPicture(shown, 500, 60).Best(1).toImage();
        // True when a pixel in the lines from top up to, but not including, bottom is not fully
        // transparent.
        const auto inkInRows = [&](int top, int bottom) {
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < one.width(); ++x)
                    if (qAlpha(one.pixel(x, y)) != 0)
                        return true;
            return false;
        };
        // The three bands follow the row height of 20 but start 3 pixels down; the last one stops
        // at 62, the height of the picture, as pixel() must not be asked beyond it.
        QVERIFY(!inkInRows(0, 3));
        QVERIFY(inkInRows(3, 23));
        QVERIFY(inkInRows(23, 43));
        QVERIFY(inkInRows(43, 62));
        // The size text ends 10 pixels before the right edge.
        bool inkAtRight = false;
        // Looks at the first row's band only, in columns 490 to 499 of the 500.
        for (int y = 3; y < 23; ++y)
            for (int x = one.width() - 10; x < one.width(); ++x)
                inkAtRight = inkAtRight || qAlpha(one.pixel(x, y)) != 0;
        QVERIFY(!inkAtRight);
    }
};

TW_TEST_MAIN(TstLocalBrowserRules)
#include "tst_local_browser_rules.moc"
