/*
 * Checks the size field of the info window for folders and links: when its Calculate link reacts
 * to the mouse, and which requests then reach the connection. A test lists entries in the fixture,
 * opens the window and presses the label through the window's handle. The owner's connection
 * records its calls as text, and sent() reads them back. The Abort menu item is a second probe: a
 * test switches it off first, and finding it on again means that the menus were refreshed. The
 * main window's part, such as ending a calculation, is played by calling the window's methods
 * directly.
 */
#include "dialogs/info/info_fixture.h"

#include "app/menu_accessors.h"

#include <QEnterEvent>
#include <QtTest>

#include "support/test_main.h"

namespace {

// The location ends in the first letter of the name, so docs lies in /srv/d. Entries with
// different initials sit in different folders, and a recorded request shows which location went
// with which name.
TstInfoEntry sizeEntry(const QString& name, bool folder, quint64 size = 0, bool linked = false)
{
    TstInfoEntry entry;
    entry.name = name;
    entry.folder = folder;
    entry.linked = linked;
    entry.size = size;
    entry.location = u"/srv/"_qs + name.left(1);
    return entry;
}

} // namespace

class TstDlgInfoFolderSize : public QObject {
    Q_OBJECT

private:
    // Made anew for each test function and each data row, so calls recorded by one never show up
    // in the next.
    std::unique_ptr<InfoFixture> fixture;

    QStringList sent() const { return fixture->owner->connection->calls; }
    Dlg_Info& shown(Dlg_Info& w) const
    {
        w.Show();
        // QVERIFY returns without a value, so it cannot stand in a function that returns a
        // reference. qFatal ends the whole run instead.
        if (!Dialog_Activate(w))
            qFatal("the window did not become active");
        return w;
    }
    // A press on the size label and its release somewhere else in the window,
    // through the window's handle as the system delivers it: the label keeps the mouse.
    static void pressAndReleaseElsewhere(Dlg_Info& w)
    {
        press(w);
        QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, QPoint(200, 300));
    }
    static void press(Dlg_Info& w)
    {
        const tw::Ref<tw::Label> size = w.ST_Size();
        // The event goes to the window, so the point 5, 5 inside the label is first turned into
        // window coordinates.
        QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, size->mapTo(&w, QPoint(5, 5)));
    }
    // Whether a menu refresh ran since the Abort item was switched off: the
    // window then switched it on again from its owner's button.
    static bool refreshed() { return TransferAbortMenu().Enabled(); }

private slots:
    void init()
    {
        fixture = std::make_unique<InfoFixture>();
        // refreshed() depends on this: with false here the Abort item would stay off after a
        // refresh, and the refresh would go unseen.
        fixture->owner->abortEnabled = true;
    }
    void cleanup() { fixture.reset(); }

    void aPressedLinkSendsOnItsRelease()
    {
        // The folder is in row 1, so the row number in the expected request cannot be mistaken for
        // a default of 0.
        fixture->list({sizeEntry(u"a"_qs, false, 10), sizeEntry(u"docs"_qs, true)}, {1});
        Dlg_Info& w = shown(fixture->open());
        const tw::Ref<tw::Label> size = w.ST_Size();
        TransferAbortMenu().SetEnabled(false);
        press(w);
        QVERIFY(size->Bold());
        QCOMPARE(size->Text(), u"Calculate"_qs);
        // The press only turns the text bold. The request waits for the release, which is why the
        // two are sent apart here.
        QVERIFY(sent().isEmpty());
        QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, QPoint(200, 300));
        QVERIFY(!size->Bold());
        QCOMPARE(size->Text(), QString());
        QVERIFY(!w.ProgressWheel_Size()->isHidden());
        QVERIFY(refreshed());
        QCOMPARE(sent(), QStringList{u"FolderSize|docs|1|/srv/d|"_qs});
        QCOMPARE(fixture->owner->connection->callers.first().get(), static_cast<QObject*>(&w));
        // Calculating, a press does nothing.
        TransferAbortMenu().SetEnabled(false);
        pressAndReleaseElsewhere(w);
        QCOMPARE(sent().size(), 1);
        QVERIFY(!refreshed());
    }

    void aPressOnAnythingButTheLinkDoesNothing_data()
    {
        QTest::addColumn<int>("look");
        QTest::newRow("a size") << int(InfoWindowApi::SizeLook::Result);
        QTest::newRow("an error") << int(InfoWindowApi::SizeLook::Failure);
    }
    void aPressOnAnythingButTheLinkDoesNothing()
    {
        QFETCH(int, look);
        fixture->list({sizeEntry(u"docs"_qs, true)}, {0});
        Dlg_Info& w = shown(fixture->open());
        // An unsized folder opens with the link, so the other look has to be set before the press.
        w.ShowSize(InfoWindowApi::SizeLook(look), u"4 KB"_qs);
        const QString before = w.ST_Size()->Text();
        TransferAbortMenu().SetEnabled(false);
        pressAndReleaseElsewhere(w);
        QVERIFY(sent().isEmpty());
        QVERIFY(!refreshed());
        QCOMPARE(w.ST_Size()->Text(), before);
        QVERIFY(!w.ST_Size()->Bold());
    }

    void aCancelledCalculationCanBeAskedAgain()
    {
        fixture->list({sizeEntry(u"docs"_qs, true)}, {0});
        Dlg_Info& w = shown(fixture->open());
        pressAndReleaseElsewhere(w);
        // What the main window does with a cancellation.
        w.HideSizeWheel();
        // The link has to be back before the second click: a label without it ignores presses, and
        // the count below would stay at 1.
        w.ShowSize(InfoWindowApi::SizeLook::Link, QString());
        pressAndReleaseElsewhere(w);
        QCOMPARE(sent().size(), 2);
    }

    void thePointerShowsTheLink()
    {
        fixture->list({sizeEntry(u"docs"_qs, true)}, {0});
        Dlg_Info& w = shown(fixture->open());
        const tw::Ref<tw::Label> size = w.ST_Size();
        // Sent straight to the label, so the result does not depend on where the real pointer is.
        const auto enter = [&] {
            QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(&*size, &event);
        };
        const auto leave = [&] {
            QEvent event(QEvent::Leave);
            QApplication::sendEvent(&*size, &event);
        };
        enter();
        QCOMPARE(size->PointerShape(), tw::Label::Pointer::PointingHand);
        QCOMPARE(size->cursor().shape(), Qt::PointingHandCursor);
        leave();
        QCOMPARE(size->PointerShape(), tw::Label::Pointer::Arrow);
        // Entering again after this shows that the shape follows the present look, not the one the
        // window opened with.
        w.ShowSize(InfoWindowApi::SizeLook::Result, u"4 KB"_qs);
        enter();
        QCOMPARE(size->PointerShape(), tw::Label::Pointer::Arrow);
    }

    void whatIsSent_data()
    {
        QTest::addColumn<QList<TstInfoEntry>>("entries");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("refilled");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("shown");
        // The selected column refers to these by row: 0 is a file, 1 a folder, 2 a link and 3
        // another file.
        const QList<TstInfoEntry> rows{sizeEntry(u"a.txt"_qs, false, 100), sizeEntry(u"box"_qs, true),
                                       sizeEntry(u"link"_qs, false, 0, true), sizeEntry(u"zip"_qs, false, 2000)};
        QTest::newRow("one folder, with its row") << rows << QList<int>{1} << false
                                                  << QStringList{u"FolderSize|box|1|/srv/b|"_qs} << QString();
        // A row number holds only while the row still has the item the window was opened for.
        // After a change -1 is sent in its place.
        QTest::newRow("one folder whose row changed meanwhile")
            << rows << QList<int>{1} << true << QStringList{u"FolderSize|box|-1|/srv/b|"_qs} << QString();
        // With several items no row is sent, and a.txt gets a request although its size of 100 is
        // known.
        QTest::newRow("three items, each in its own folder")
            << rows << QList<int>{0, 1, 2} << false
            << QStringList{u"FolderSize|a.txt|-1|/srv/a|"_qs, u"FolderSize|box|-1|/srv/b|"_qs,
                           u"FolderSize|link|-1|/srv/l|"_qs}
            << QString();
        // A link is sized as what it leads to, which only the connection can learn.
        QTest::newRow("a lone link, with its row") << rows << QList<int>{2} << false
                                                   << QStringList{u"FolderSize|link|2|/srv/l|"_qs} << QString();
        QTest::newRow("files and a link")
            << rows << QList<int>{0, 2, 3} << false
            << QStringList{u"FolderSize|a.txt|-1|/srv/a|"_qs, u"FolderSize|link|-1|/srv/l|"_qs,
                           u"FolderSize|zip|-1|/srv/z|"_qs}
            << QString();
    }
    void whatIsSent()
    {
        QFETCH(QList<TstInfoEntry>, entries);
        QFETCH(QList<int>, selected);
        QFETCH(bool, refilled);
        QFETCH(QStringList, requests);
        QFETCH(QString, shown);
        fixture->list(entries, selected);
        // The fetched column hides the method of the same name, hence this->.
        Dlg_Info& w = this->shown(fixture->open());
        QCOMPARE(w.ST_Size()->Text(), u"Calculate"_qs);
        if (refilled) {
            // Another listing put another item in the row.
            fixture->owner->files->SetCellTag(1, 0, QVariant::fromValue(sizeEntry(u"box"_qs, true).item()));
        }
        pressAndReleaseElsewhere(w);
        QCOMPARE(sent(), requests);
        if (!shown.isEmpty()) {
            QCOMPARE(w.ST_Size()->Text(), shown);
            QVERIFY(!w.ST_Size()->Underline());
            QCOMPARE(w.ST_Size()->TextColor(), QColor(Qt::black));
            QVERIFY(w.ProgressWheel_Size()->isHidden());
        }
    }

    void picturesWhileCalculatingAndAfter()
    {
        fixture->list({sizeEntry(u"public_html"_qs, true)}, {0});
        Dlg_Info& w = shown(fixture->open());
        pressAndReleaseElsewhere(w);
        // Only the saving is checked, not the look of the picture.
        QVERIFY(Dialog_SavePicture(w, u"info-calculating"_qs));
        w.HideSizeWheel();
        w.ShowSize(InfoWindowApi::SizeLook::Result, u"12.50 MB"_qs);
        QVERIFY(Dialog_SavePicture(w, u"info-calculated"_qs));
    }
};

TW_TEST_MAIN(TstDlgInfoFolderSize)

#include "tst_dlg_info_folder_size.moc"
