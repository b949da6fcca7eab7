/*
 * Tests the window that asks for a new remote folder, along with the path function behind its
 * parent button. The request is a string of server name, address and path parted by tabs, placed
 * in Transfer_Str_Data before the window is created. Opening takes the request and empties that
 * string, and Move writes the chosen folder back into it, so an empty string afterwards means no
 * destination. The offered rows come from the application's recent entries, which setRecent fills
 * beforehand.
 */
#include "dialogs/dialog_fixture.h"

#include "dialogs/dlg_move.h"
#include "dialogs/remote_parent_path.h"
#include "framework/gui/menu_router.h"

#include <QLineEdit>
#include <QtTest>

#include "support/test_main.h"

namespace {

// The first two fields of a request with the closing tab, so a test only has to append the path.
const QString kSite = QStringLiteral("Site\tftp.example.com\t");

// Recent-location entries, newest first, as the application object keeps
// them: "<nil>" stands for an entry that is gone, "<hidden>" before a tag for
// one taken out of the menu.
void setRecent(Main& app, const QStringList& tags)
{
    app.RecentMenuItem.clear();
    for (const QString& entry : tags) {
        auto* item = new cRecentMenuItem(QStringLiteral("RecentMenuItem"), QStringLiteral("entry"));
        // The application object becomes the owner; nothing here deletes the item, except for
        // entries that are to be gone.
        item->setParent(&app);
        QString tag = entry;
        if (tag.startsWith(u"<hidden>")) {
            item->SetVisible(false);
            // Cuts the 8 characters of the marker and leaves the tag proper.
            tag.remove(0, 8);
        }
        item->Tag = tag;
        app.RecentMenuItem.append(item);
        // Deleted only after appending, so the list keeps a place whose item no longer exists.
        // Deleting first would append a dangling pointer.
        if (entry == u"<nil>")
            delete item;
    }
}

// A recent entry has four fields against the request's three. The last two get the same path, so
// these tests do not tell which of them the dialog reads.
QString recent(const QString& name, const QString& address, const QString& path)
{
    return name + u'\t' + address + u'\t' + path + u'\t' + path;
}

QStringList rowsOf(const tw::ComboBox& combo)
{
    QStringList rows;
    for (int i = 0; i < combo.RowCount(); ++i)
        rows << combo.List(i);
    return rows;
}

} // namespace

class TestDlgMove : public QObject {
    Q_OBJECT

private slots:
    void init() { fixture = std::make_unique<DialogFixture>(); }
    void cleanup() { fixture.reset(); }

    // A final slash is dropped before the last part is cut off: "/pub/incoming/" gives "/pub", not
    // "/pub/incoming". When only the leading slash would remain, the result is "/", and the root
    // is its own parent.
    void parentPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("parent");
        QTest::newRow("nested") << u"/pub/incoming/new"_qs << u"/pub/incoming"_qs;
        QTest::newRow("final slash names the same folder") << u"/pub/incoming/"_qs << u"/pub"_qs;
        QTest::newRow("first level") << u"/pub"_qs << u"/"_qs;
        QTest::newRow("first level with final slash") << u"/pub/"_qs << u"/"_qs;
        QTest::newRow("root") << u"/"_qs << u"/"_qs;
        QTest::newRow("no slash stays") << u"pub"_qs << u"pub"_qs;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("blanks inside kept") << u"/my files/a b"_qs << u"/my files"_qs;
    }
    void parentPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, parent);
        QCOMPARE(Remote_ParentPath(path), parent);
    }

    // For each request and set of recent entries, gives the field's text, the rows offered below
    // it and the folder the parent button leads to.
    void opening_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("recents");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("parent");
        const QString addr = u"ftp.example.com"_qs;
        QTest::newRow("no recent locations") << kSite + u"/pub/incoming/new"_qs << QStringList() << u"/pub/incoming/new"_qs
                                             << QStringList() << u"/pub/incoming"_qs;
        // Three of the four entries share the request's address. Sorting ignores case: by
        // character code "/Web/a" would come before "/alpha".
        QTest::newRow("same address, any server name; sorted, not in menu order")
            << kSite + u"/pub"_qs
            << QStringList{recent(u"Site"_qs, addr, u"/web/b"_qs), recent(u"Other name"_qs, addr, u"/Web/a"_qs),
                           recent(u"Site"_qs, u"other.example.com"_qs, u"/elsewhere"_qs),
                           recent(u"Site"_qs, addr, u"/alpha"_qs)}
            << u"/pub"_qs << QStringList{u"/alpha"_qs, u"/Web/a"_qs, u"/web/b"_qs} << u"/"_qs;
        QTest::newRow("address compared without regard to case")
            << kSite + u"/pub"_qs << QStringList{recent(u"Site"_qs, u"FTP.Example.COM"_qs, u"/docs"_qs)} << u"/pub"_qs
            << QStringList{u"/docs"_qs} << u"/"_qs;
        // "/PUB/incoming" equals the current path but for case and is dropped. The other three
        // come to one folder once trimmed, and the spelling met first, "/tmp", is kept.
        QTest::newRow("current path left out, in any case; duplicates once; blanks trimmed")
            << kSite + u"/pub/Incoming"_qs
            << QStringList{recent(u"Site"_qs, addr, u"/PUB/incoming"_qs), recent(u"Site"_qs, addr, u"  /tmp  "_qs),
                           recent(u"Site"_qs, addr, u"/tmp"_qs), recent(u"Site"_qs, addr, u"/TMP"_qs)}
            << u"/pub/Incoming"_qs << QStringList{u"/tmp"_qs} << u"/pub"_qs;
        // Hiding an entry in the menu does not withdraw its folder here; only the third entry
        // yields a row.
        QTest::newRow("empty tags and entries gone skipped, hidden ones offered")
            << kSite + u"/pub"_qs
            << QStringList{QString(), u"<nil>"_qs, u"<hidden>"_qs + recent(u"Site"_qs, addr, u"/old"_qs)} << u"/pub"_qs
            << QStringList{u"/old"_qs} << u"/"_qs;
        QTest::newRow("current path with a final slash") << kSite + u"/pub/incoming/"_qs << QStringList()
                                                         << u"/pub/incoming/"_qs << QStringList() << u"/pub"_qs;
        // Without a path the window still opens, with an empty field, no rows and an empty parent.
        QTest::newRow("fewer than three fields") << u"Site\tftp.example.com"_qs << QStringList() << QString()
                                                 << QStringList() << QString();
        // Only the first two tabs separate fields; later ones belong to the path.
        QTest::newRow("a TAB inside the path does not cut it") << kSite + u"/pub/a\tb"_qs << QStringList()
                                                               << u"/pub/a\tb"_qs << QStringList() << u"/pub"_qs;
        // Blanks stay in the field and in the parent, " /pub", and go only when the answer is
        // written, which then reads "/pub".
        QTest::newRow("current path untrimmed") << kSite + u" /pub/x "_qs << QStringList() << u" /pub/x "_qs
                                                << QStringList() << u" /pub"_qs;
    }
    void opening()
    {
        QFETCH(QString, input);
        QFETCH(QStringList, recents);
        QFETCH(QString, field);
        QFETCH(QStringList, rows);
        QFETCH(QString, parent);
        // Entries and request must both be in place before Dlg_Move_Instance is called at the end,
        // since the window reads them as it is built.
        setRecent(fixture->app(), recents);
        App().Transfer_Str_Data = input;
        tw::test::ScriptedModal modal;
        modal.OnDialog<Dlg_Move>([&](Dlg_Move& d) {
            QCOMPARE(d.CB_Destination()->Text(), field);
            // The field holds the request's path as free text; no row counts as chosen, even when
            // there are some.
            QCOMPARE(d.CB_Destination()->currentIndex(), -1);
            QCOMPARE(rowsOf(*d.CB_Destination()), rows);
            QCOMPARE(d.ParentPath, parent);
            // Emptied on opening, so leaving by Cancel or the close box needs no further step to
            // report that nothing was chosen.
            QCOMPARE(App().Transfer_Str_Data, QString());
            QTest::mouseClick(d.PB_Parent().get(), Qt::LeftButton);
            QCOMPARE(d.CB_Destination()->Text(), parent);
            // The parent of the input, not of what the field holds now.
            QTest::mouseClick(d.PB_Parent().get(), Qt::LeftButton);
            QCOMPARE(d.CB_Destination()->Text(), parent);
            if (!rows.isEmpty()) {
                // Choosing a row puts its path in the field, and the parent button must still go
                // back to the request's parent rather than the row's.
                d.CB_Destination()->setCurrentIndex(rows.size() - 1);
                QCOMPARE(d.CB_Destination()->Text(), rows.last());
                QTest::mouseClick(d.PB_Parent().get(), Qt::LeftButton);
            }
            QTest::mouseClick(d.PB_Ok().get(), Qt::LeftButton);
        });
        App().ShowDialog(Dlg_Move_Instance(), fixture->main.data(), true);
        // Each row ends with the parent in the field, so this is the expected answer after
        // trimming.
        QCOMPARE(App().Transfer_Str_Data, parent.trimmed());
    }

    void design()
    {
        TableMeasurer measurer;
        measurer.widths.insert(u"Destination folder:"_qs, 113.6);
        measurer.widths.insert(u"Parent Directory"_qs, 98.2);
        // Must be in force before the window is built, as the measured widths decide its layout.
        // The label gets 113.6 + 10 cut to 123, the parent button 98.2 + 40 cut to 138.
        tw::ScopedService<tw::TextMeasurer> use(measurer);
        App().Transfer_Str_Data = kSite + u"/pub"_qs;
        // The window opens as it is built, before ShowDialog records the
        // parent: it copies what the last ShowDialog left.
        App().ParentWindow = fixture->main.data();
        tw::test::ScriptedModal modal;
        modal.OnDialog<Dlg_Move>([&](Dlg_Move& d) {
            QCOMPARE(d.Title(), u"Save As..."_qs);
            QCOMPARE(QSize(d.Width(), d.Height()), QSize(613, 114));
            QVERIFY(!d.Resizable() && d.HasCloseBox() && d.HasMinimizeBox() && !d.HasMaximizeBox());
            QCOMPARE(d.StaticText1()->Text(), u"Destination folder:"_qs);
            QCOMPARE(d.StaticText1()->geometry(), QRect(20, 30, 123, 20));
            // Starts where the label ends, 20 + 123 = 143, and runs to 593, which leaves a margin
            // of 20 in the window of 613.
            QCOMPARE(d.CB_Destination()->geometry(), QRect(143, 29, 450, 22));
            QCOMPARE(d.PB_Parent()->geometry(), QRect(20, 74, 138, 20));
            QCOMPARE(d.PB_Parent()->Caption(), u"Parent Directory"_qs);
            QCOMPARE(d.PB_Ok()->Caption(), u"Move"_qs);
            QCOMPARE(d.PB_Ok()->geometry(), QRect(397, 74, 92, 20));
            QCOMPARE(d.PB_Cancel()->geometry(), QRect(501, 74, 92, 20));
            // Return presses Move, but Cancel is not bound to Escape; answers() shows that Escape
            // leaves the window open.
            QVERIFY(d.PB_Ok()->Default && !d.PB_Cancel()->Cancel);
            QCOMPARE(d.ParentWindow.get(), fixture->main.data());
            QCOMPARE(d.focusWidget(), d.CB_Destination().get());
            d.PB_Cancel()->Push();
        });
        App().ShowDialog(Dlg_Move_Instance(), fixture->main.data(), true);
    }

    // A null typed text means that the field is left alone, which differs from typing blanks. Only
    // Move and Return give an answer, and it is trimmed, so blanks alone count as no destination.
    void answers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("answer");
        QTest::newRow("unchanged") << QString() << u"Move"_qs << u"/pub/incoming"_qs;
        QTest::newRow("blank") << u"   "_qs << u"Move"_qs << QString();
        QTest::newRow("blanks around") << u"  /dest  "_qs << u"Move"_qs << u"/dest"_qs;
        QTest::newRow("Return in the field") << u"/dest "_qs << u"Return"_qs << u"/dest"_qs;
        QTest::newRow("Cancel") << u"/dest"_qs << u"Cancel"_qs << QString();
        QTest::newRow("close box") << u"/dest"_qs << u"close box"_qs << QString();
        QTest::newRow("Escape, then close box") << u"/dest"_qs << u"Escape"_qs << QString();
    }
    void answers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, ending);
        QFETCH(QString, answer);
        setRecent(fixture->app(), {recent(u"Site"_qs, u"ftp.example.com"_qs, u"/docs"_qs)});
        App().Transfer_Str_Data = kSite + u"/pub/incoming"_qs;
        tw::test::ScriptedModal modal;
        modal.OnDialog<Dlg_Move>([&](Dlg_Move& d) {
            QLineEdit* edit = d.CB_Destination()->lineEdit();
            if (!typed.isNull()) {
                // Typing then replaces the request's path instead of adding to it.
                edit->selectAll();
                QTest::keyClicks(edit, typed);
            }
            if (ending == u"Move") {
                QTest::mouseClick(d.PB_Ok().get(), Qt::LeftButton);
            } else if (ending == u"Return") {
                QTest::keyClick(edit, Qt::Key_Return);
                // An editable Qt combo box can add the entered text as a new row on Return. The
                // count stays at the one recent folder, so "/dest " was not added.
                QCOMPARE(d.CB_Destination()->RowCount(), 1);
            } else if (ending == u"Cancel") {
                QTest::mouseClick(d.PB_Cancel().get(), Qt::LeftButton);
            } else {
                if (ending == u"Escape") {
                    // A marker in place of the emptied string: it shows that Escape writes
                    // nothing, and the final check shows that closing the window then clears it.
                    App().Transfer_Str_Data = u"untouched"_qs;
                    QTest::keyClick(edit, Qt::Key_Escape);
                    QVERIFY(d.isVisible());
                    QCOMPARE(App().Transfer_Str_Data, u"untouched"_qs);
                }
                d.close();
            }
        });
        App().ShowDialog(Dlg_Move_Instance(), fixture->main.data(), true);
        QCOMPARE(App().Transfer_Str_Data, answer);
    }

    // Select All selects the field's text; Select None leaves a combo box as it is.
    void editMenuInTheField()
    {
        App().Transfer_Str_Data = kSite + u"/pub/incoming"_qs;
        tw::test::ScriptedModal modal;
        modal.OnDialog<Dlg_Move>([&](Dlg_Move& d) {
            // The menu command below names no target, so the window has to be active for it to
            // reach the field.
            QVERIFY(Dialog_Activate(d));
            QLineEdit* edit = d.CB_Destination()->lineEdit();
            // Also drops any selection, so the selected text checked next must come from the menu
            // command.
            edit->setCursorPosition(0);
            QVERIFY(tw::Router().ChooseByName(u"EditSelectAllMenu"));
            QCOMPARE(edit->selectedText(), u"/pub/incoming"_qs);
            // The keys for Select None. The selection from the step before has to survive them.
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(edit->selectedText(), u"/pub/incoming"_qs);
            d.PB_Cancel()->Push();
        });
        App().ShowDialog(Dlg_Move_Instance(), fixture->main.data(), true);
    }

private:
    std::unique_ptr<DialogFixture> fixture;
};

TW_TEST_MAIN(TestDlgMove)
#include "tst_dlg_move.moc"
