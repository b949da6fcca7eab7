/*
 * Drives the framework's small controls the way a program and a user would, by calls and by
 * simulated keys and clicks, and compares what they report afterwards. The anonymous namespace
 * supplies two windows, one recording button presses and one laid out for a picture; the remaining
 * tests put bare controls on the stack. Handlers bound to a control's Events write into local
 * lists and counters, so a missing or repeated event shows up as well as a wrong value. A slot
 * ending in _data fills a table, and the slot of the same name runs once per row of it. Tests that
 * save pictures need TW_BUILD_DIR to say where.
 */
#include "framework/gui/bevel_button.h"
#include "framework/gui/anchor_layout.h"
#include "framework/gui/disclosure_triangle.h"
#include "framework/gui/group_box.h"
#include "framework/gui/label.h"
#include "framework/gui/list_box.h"
#include "framework/gui/popup_menu.h"
#include "framework/gui/progress_wheel.h"
#include "framework/gui/push_button.h"
#include "framework/gui/separator.h"
#include "framework/gui/text_field.h"
#include "framework/gui/window_base.h"
#include "support/scripted_modal.h"

#include <QAbstractItemView>
#include <QDir>
#include <QtTest>

#include "support/test_main.h"

namespace {

// A window with a default and a cancel push button beside a bevel button.
class Dlg_Buttons final : public tw::WindowBase {
public:
    // In this body the object is already a Dlg_Buttons, so virtual calls made from here reach the
    // overrides below. The same calls made from the base class's constructor would not.
    Dlg_Buttons() { Super_Constructor(); }
    // Null until CreateControls has run; the test uses both pointers after the window is built and
    // shown.
    tw::BevelButton* bevel = nullptr;
    tw::TextField* field = nullptr;
    // Names of the pressed buttons in order of pressing. The test compares the whole list, so a
    // second press or a swapped order fails it too.
    QStringList pressed;

protected:
    void Layout() override { resize(300, 120); }
    void CreateControls() override
    {
        field = RegisterControl(QStringLiteral("ED_Name"), new tw::TextField);
        field->setGeometry(10, 10, 200, 22);
        bevel = RegisterControl(QStringLiteral("PB_Save"), new tw::BevelButton(QStringLiteral("Save")));
        bevel->setGeometry(10, 50, 80, 22);
        // The handler captures this, so it must not run after the window is gone.
        bevel->Events.Pressed.Bind([this](tw::BevelButton*) { pressed << QStringLiteral("PB_Save"); });
        auto* ok = RegisterControl(QStringLiteral("PB_OK"), new tw::PushButton(QStringLiteral("OK")));
        ok->setGeometry(100, 50, 80, 22);
        // Makes this the button that Return presses while the focus is in the text field; Cancel
        // below does the same for Escape. The bevel button gets neither mark.
        ok->Default = true;
        ok->Events.Pressed.Bind([this](tw::PushButton*) { pressed << QStringLiteral("PB_OK"); });
        auto* cancel = RegisterControl(QStringLiteral("PB_Cancel"), new tw::PushButton(QStringLiteral("Cancel")));
        cancel->setGeometry(190, 50, 80, 22);
        cancel->Cancel = true;
        cancel->Events.Pressed.Bind([this](tw::PushButton*) { pressed << QStringLiteral("PB_Cancel"); });
    }
};

// The settings group of a main window in small: a group of labelled
// fields, a pop-up menu, separators and bevel buttons, with a disclosure
// triangle beside it.
class Dlg_Settings final : public tw::WindowBase {
public:
    Dlg_Settings() { Super_Constructor(); }

protected:
    void Layout() override
    {
        SetWidth(360);
        SetHeight(230);
    }
    void CreateControls() override
    {
        using tw::LockLeft;
        using tw::LockTop;
        auto* group = RegisterControl(QStringLiteral("GroupBox1"), new tw::GroupBox);
        // The group spans x 10 to 310, which leaves the triangles at x 320 clear of it in a window
        // 360 wide.
        tw::Place(group, {10, 10, 300, 210}, LockLeft | LockTop);
        // The controls from here to the Save button are registered with the group as third
        // argument, so the group has to be created first.
        auto* label = RegisterControl(QStringLiteral("StaticText3"), new tw::Label(QStringLiteral("Host:")), group);
        tw::Place(label, {20, 30, 80, 20}, LockLeft | LockTop);
        label->SetAlignment(tw::Label::TextAlign::Right);
        auto* host = RegisterControl(QStringLiteral("ED_Site"), new tw::TextField(QStringLiteral("ftp.example.org")), group);
        tw::Place(host, {104, 29, 190, 22}, LockLeft | LockTop);
        host->SetBackColor(Qt::white);
        host->SetTextColor(Qt::black);
        auto* line = RegisterControl(QStringLiteral("Separator1"), new tw::Separator, group);
        tw::Place(line, {30, 64, 260, 4}, LockLeft | LockTop);
        auto* protocol = RegisterControl(QStringLiteral("PM_Protocol"), new tw::PopupMenu, group);
        tw::Place(protocol, {104, 80, 150, 24}, LockLeft | LockTop);
        // Adding the first row also chooses it, so the menu reads "FTP" in the picture without a
        // SetListIndex call.
        protocol->AddRow(QStringLiteral("FTP"), 0);
        protocol->AddRow(QStringLiteral("FTPES"), 1);
        auto* cancel = RegisterControl(QStringLiteral("PB_Delete11"), new tw::BevelButton(QStringLiteral("Cancel")), group);
        tw::Place(cancel, {134, 180, 80, 22}, LockLeft | LockTop);
        auto* save = RegisterControl(QStringLiteral("PB_Save"), new tw::BevelButton(QStringLiteral("Save")), group);
        tw::Place(save, {222, 180, 80, 22}, LockLeft | LockTop);
        save->SetTextColor(Qt::black);
        auto* triangle = RegisterControl(QStringLiteral("DisclosureTriangle1"), new tw::DisclosureTriangle);
        tw::Place(triangle, {320, 20, 16, 16}, LockLeft | LockTop);
        // A second triangle is opened so that the picture shows both states, closed above and open
        // below.
        auto* open = RegisterControl(QStringLiteral("DisclosureTriangle2"), new tw::DisclosureTriangle);
        tw::Place(open, {320, 44, 16, 16}, LockLeft | LockTop);
        open->SetValue(true);
    }
};

// Gives the folder for saved pictures, making it and its parents when they are missing. With
// TW_BUILD_DIR unset the variable reads as an empty string and the path starts at the root. The
// result of mkpath is not looked at here; a folder that could not be made shows as a failed save
// in the calling test.
QString picturesFolder()
{
    const QString folder = qEnvironmentVariable("TW_BUILD_DIR") + QStringLiteral("/tests/framework/pictures");
    QDir().mkpath(folder);
    return folder;
}

} // namespace

// The class has no fields, so each test builds its own controls and none depends on what another
// left behind.
class TestChoiceControls : public QObject {
    Q_OBJECT

private slots:
    void popupMenu_listIndex_data()
    {
        QTest::addColumn<QStringList>("rows");
        // -2 means "do not call SetListIndex". It can't be -1, because -1 is a real argument that
        // clears the choice.
        QTest::addColumn<int>("choose");
        QTest::addColumn<int>("listIndex");
        QTest::addColumn<QString>("text");
        // An empty menu reports index 0, not -1, though there is no row 0 to read.
        QTest::newRow("no rows") << QStringList{} << -2 << 0 << QString();
        QTest::newRow("rows, first chosen by adding") << QStringList{"FTP", "FTPES"} << -2 << 0 << u"FTP"_qs;
        QTest::newRow("second chosen") << QStringList{"FTP", "FTPES", "FTPS"} << 1 << 1 << u"FTPES"_qs;
        QTest::newRow("none chosen") << QStringList{"FTP", "FTPES"} << -1 << -1 << QString();
    }
    void popupMenu_listIndex()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, choose);
        QFETCH(int, listIndex);
        QFETCH(QString, text);
        tw::PopupMenu menu;
        QVERIFY(!menu.isEditable());
        // Tags are ten times the index (0, 10, 20), so a tag mixed up with its row number is
        // noticed from the second row on.
        for (qsizetype i = 0; i < rows.size(); ++i)
            menu.AddRow(rows[i], int(i * 10));
        if (choose != -2)
            menu.SetListIndex(choose);
        QCOMPARE(menu.ListIndex(), listIndex);
        QCOMPARE(menu.Text(), text);
        QCOMPARE(menu.RowCount(), int(rows.size()));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(menu.List(int(i)), rows[i]);
            QCOMPARE(menu.RowTag(int(i)).toInt(), int(i * 10));
        }
        // The first index past the end is the row count. For the empty menu that is 0, so List(0)
        // and SetListIndex(0) throw even though ListIndex() itself reads 0.
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, menu.List(int(rows.size())));
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, menu.RowTag(-1));
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, menu.SetListIndex(int(rows.size())));
    }

    // Choices by code and by the user both raise SelectionChanged, once each.
    void popupMenu_selectionChanged()
    {
        tw::PopupMenu menu;
        QList<int> seen;
        menu.Events.SelectionChanged.Bind([&](tw::PopupMenu* sender, int row) {
            // A QCOMPARE that fails in here leaves the lambda, not the test. The test still counts
            // as failed, and the row is then missing from seen.
            QCOMPARE(sender, &menu);
            seen << row;
        });
        // This first row is chosen as it is added and raises the event with 0; the two rows after
        // it raise nothing.
        menu.AddRow(QStringLiteral("/"), QStringLiteral("/"));
        menu.AddRow(QStringLiteral("pub"), QStringLiteral("/pub"));
        menu.AddRow(QStringLiteral("incoming"), QStringLiteral("/pub/incoming"));
        menu.SetListIndex(2);
        // Choosing the row already chosen must stay silent, which is why seen holds one 2.
        menu.SetListIndex(2);
        QCOMPARE(seen, (QList<int>{0, 2}));
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        menu.setFocus();
        // The key moves the choice from row 2 to row 1 and raises the event just as SetListIndex
        // does.
        QTest::keyClick(&menu, Qt::Key_Up);
        QCOMPARE(menu.ListIndex(), 1);
        QCOMPARE(menu.RowTag(menu.ListIndex()).toString(), u"/pub"_qs);
        // Emptying the menu raises the event with -1, while ListIndex() then reads 0 as it does
        // for a menu that never had rows.
        menu.DeleteAllRows();
        QCOMPARE(seen, (QList<int>{0, 2, 1, -1}));
        QCOMPARE(menu.ListIndex(), 0);
    }

    // A separator row reads "-" and draws as a line; the keys pass over it,
    // the program can choose it.
    void popupMenu_separatorRow()
    {
        tw::PopupMenu menu;
        menu.AddRow(QStringLiteral("Default"));
        // The separator takes an index of its own: it is row 1, counts in RowCount and pushes "9"
        // to row 2.
        menu.AddSeparator();
        menu.AddRow(QStringLiteral("9"));
        QCOMPARE(menu.RowCount(), 3);
        QCOMPARE(menu.List(1), u"-"_qs);
        QVERIFY(menu.IsSeparator(1));
        QVERIFY(!menu.IsSeparator(0));
        QVERIFY(!menu.RowTag(1).isValid());
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        menu.setFocus();
        // Down from row 0 must land on 2, and Up from there on 0, without stopping at 1.
        QTest::keyClick(&menu, Qt::Key_Down);
        QCOMPARE(menu.ListIndex(), 2);
        QTest::keyClick(&menu, Qt::Key_Up);
        QCOMPARE(menu.ListIndex(), 0);
        menu.SetListIndex(1);
        QCOMPARE(menu.ListIndex(), 1);
        QCOMPARE(menu.Text(), u"-"_qs);
    }

    // A click presses it and leaves the focus where it was; Return and
    // Escape press the window's own buttons, never it.
    void bevelButton_isNeverFocusedNorDefault()
    {
        Dlg_Buttons window;
        window.Show();
        // Being exposed is not enough here. QApplication::focusWidget() reports a widget of the
        // active window, so the focus check below would fail in an inactive one.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.field->setFocus();
        QTest::mouseClick(window.bevel, Qt::LeftButton);
        QCOMPARE(window.pressed, QStringList{"PB_Save"});
        QCOMPARE(QApplication::focusWidget(), window.field);
        // Both keys go to the text field, so they have to find their way from there to the
        // window's default and cancel buttons.
        QTest::keyClick(window.field, Qt::Key_Return);
        QTest::keyClick(window.field, Qt::Key_Escape);
        QCOMPARE(window.pressed, (QStringList{"PB_Save", "PB_OK", "PB_Cancel"}));
        QVERIFY(!window.bevel->isFlat());
        // In a Qt dialog an auto-default button can take over Return, so this has to be off for
        // the bevel button.
        QVERIFY(!window.bevel->autoDefault());
        window.bevel->setEnabled(false);
        // Push on a disabled button must not raise Pressed, so the list keeps its three entries.
        window.bevel->Push();
        QCOMPARE(window.pressed.size(), 3);
    }

    void colours_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::newRow("black") << QColor(Qt::black);
        QTest::newRow("grey") << QColor(0x4C, 0x4C, 0x4C);
    }
    void colours()
    {
        QFETCH(QColor, color);
        tw::BevelButton button(QStringLiteral("Save"));
        button.SetTextColor(color);
        QCOMPARE(button.TextColor(), color);
        tw::TextField field;
        field.SetTextColor(color);
        field.SetBackColor(Qt::white);
        QCOMPARE(field.TextColor(), color);
        QCOMPARE(field.BackColor(), QColor(Qt::white));
        // The field's picture shows its colours.
        field.SetText(QStringLiteral("MMMM"));
        field.resize(120, 24);
        const QImage shot = field.grab().toImage();
        // Reads a point near the right edge at half height, beyond the four letters, so it shows
        // the background. Taking the position from the image's own size keeps it inside on a
        // high-density screen, where the grab has more pixels than the widget's 120 by 24.
        QCOMPARE(QColor(shot.pixel(shot.width() - 8, shot.height() / 2)), QColor(Qt::white));
    }

    // Typing stops at the limit; the caret is read and put back by
    // SelStart, and a selection reads from its start.
    void textField_limitAndCaret()
    {
        tw::TextField field;
        // 0 stands for no limit; the end of this test types past three characters after going back
        // to it.
        QCOMPARE(field.MaximumCharacters(), 0);
        field.SetMaximumCharacters(3);
        QCOMPARE(field.MaximumCharacters(), 3);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        field.setFocus();
        // The fourth key is refused, so the text stays "755" with the caret behind it.
        QTest::keyClicks(&field, QStringLiteral("7554"));
        QCOMPARE(field.Text(), u"755"_qs);
        QCOMPARE(field.SelStart(), 3);
        field.SetSelStart(1);
        QCOMPARE(field.SelStart(), 1);
        // With the caret at 1, Backspace removes the first 7 and leaves "55" with the caret at 0.
        // Typing 6 there gives "655" and caret 1.
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, QStringLiteral("6"));
        QCOMPARE(field.Text(), u"655"_qs);
        QCOMPARE(field.SelStart(), 1);
        // A negative length selects backwards from 2, so characters 0 and 1 are selected and the
        // start is 0.
        field.setSelection(2, -2);
        QCOMPARE(field.SelStart(), 0);
        field.SetMaximumCharacters(0);
        // Placing the caret also drops the selection; otherwise the typing below would replace
        // text instead of inserting. "77" at 2 in "655" gives "65775", which the old limit of 3
        // would have refused.
        field.SetSelStart(2);
        QVERIFY(!field.hasSelectedText());
        QCOMPARE(field.SelStart(), 2);
        QTest::keyClicks(&field, QStringLiteral("77"));
        QCOMPARE(field.Text(), u"65775"_qs);
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, field.SetMaximumCharacters(-1));
    }

    void disclosureTriangle_data()
    {
        QTest::addColumn<tw::DisclosureTriangle::Facing>("facing");
        // The arrow shown while closed. When open, both facings show the down arrow.
        QTest::addColumn<Qt::ArrowType>("closed");
        QTest::newRow("facing right") << tw::DisclosureTriangle::Facing::Right << Qt::RightArrow;
        QTest::newRow("facing left") << tw::DisclosureTriangle::Facing::Left << Qt::LeftArrow;
    }
    void disclosureTriangle()
    {
        QFETCH(tw::DisclosureTriangle::Facing, facing);
        QFETCH(Qt::ArrowType, closed);
        tw::DisclosureTriangle triangle;
        int actions = 0;
        int presses = 0;
        // Action counts every change of the value, by code or by click, while Pressed counts
        // clicks. The first click gives 1 and 1, SetValue(false) gives 2 and 1, and two more
        // clicks give 4 and 3.
        triangle.Events.Action.Bind([&](tw::DisclosureTriangle*) { ++actions; });
        triangle.Events.Pressed.Bind([&](tw::DisclosureTriangle*) { ++presses; });
        QVERIFY(!triangle.Value());
        QCOMPARE(triangle.FacingSide(), tw::DisclosureTriangle::Facing::Right);
        triangle.SetFacing(facing);
        QCOMPARE(triangle.arrowType(), closed);
        triangle.resize(12, 12);
        triangle.show();
        QTest::mouseClick(&triangle, Qt::LeftButton);
        QVERIFY(triangle.Value());
        QCOMPARE(triangle.arrowType(), Qt::DownArrow);
        QCOMPARE(presses, 1);
        triangle.SetValue(false);
        QCOMPARE(triangle.arrowType(), closed);
        QCOMPARE(actions, 2);
        QCOMPARE(presses, 1);
        QTest::mouseClick(&triangle, Qt::LeftButton);
        QTest::mouseClick(&triangle, Qt::LeftButton);
        QVERIFY(!triangle.Value());
        QCOMPARE(actions, 4);
        QCOMPARE(presses, 3);
    }

    void picture()
    {
        Dlg_Settings window;
        window.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The picture is not compared with anything; the test fails when it can't be written.
        QVERIFY(window.grab().save(picturesFolder() + QStringLiteral("/settings_controls.png")));
    }

    // The wheel turns while it is shown, and stops when it or its label is
    // hidden.
    void progressWheel_turnsOnlyWhileVisible()
    {
        QWidget window;
        window.resize(120, 40);
        auto* label = new tw::Label;
        label->setParent(&window);
        label->setGeometry(10, 10, 100, 20);
        auto* wheel = new tw::ProgressWheel;
        // The wheel sits in the label and the label in the window, so the window deletes both, and
        // hiding the label hides the wheel without a call on the wheel itself.
        wheel->setParent(label);
        wheel->move(0, 2);
        QCOMPARE(wheel->size(), QSize(16, 16));
        QVERIFY(!wheel->Turning());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(wheel->Turning());
        const QImage first = wheel->grab().toImage();
        // Guards the wait below: against a null image any later grab would count as a change.
        QVERIFY(first != QImage());
        // Polls for up to five seconds until a grab differs from the first, which proves that the
        // drawing moves and not just that Turning() says so.
        QVERIFY(QTest::qWaitFor([&] { return wheel->grab().toImage() != first; }, 5000));
        QVERIFY(window.grab().save(picturesFolder() + QStringLiteral("/progress_wheel.png")));
        label->hide();
        // Nothing processes events between hiding and this check, so the wheel has to stop as part
        // of being hidden.
        QVERIFY(!wheel->Turning());
        label->show();
        QVERIFY(wheel->Turning());
        wheel->hide();
        QVERIFY(!wheel->Turning());
    }

    void separator_isALineNeverFocused()
    {
        tw::Separator line;
        QCOMPARE(line.frameShape(), QFrame::HLine);
        // Without a focus policy the line is skipped by Tab and by clicks.
        QCOMPARE(line.focusPolicy(), Qt::NoFocus);
    }

    // A list that keeps its active look draws its selection alike in an
    // inactive window; another list dims it as the style does.
    void listBox_keepsItsActiveLook_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("kept") << true;
        QTest::newRow("not kept") << false;
    }
    void listBox_keepsItsActiveLook()
    {
        QFETCH(bool, keep);
        tw::ListBox list;
        // Gives the active and inactive highlight colours that surely differ. The style's own
        // palette might have them equal, and then both rows of the table would pass whatever the
        // list did.
        QPalette dimmed = list.palette();
        dimmed.setColor(QPalette::Inactive, QPalette::Highlight, Qt::lightGray);
        dimmed.setColor(QPalette::Active, QPalette::Highlight, Qt::darkBlue);
        list.setPalette(dimmed);
        list.SetKeepActiveLook(keep);
        QCOMPARE(list.KeepsActiveLook(), keep);
        const QPalette p = list.palette();
        if (keep) {
            QCOMPARE(p.color(QPalette::Inactive, QPalette::Highlight), p.color(QPalette::Active, QPalette::Highlight));
            // The text colour has to follow too, or selected text could become unreadable on the
            // active highlight.
            QCOMPARE(p.color(QPalette::Inactive, QPalette::HighlightedText),
                     p.color(QPalette::Active, QPalette::HighlightedText));
            // A palette set later keeps the look too.
            list.setPalette(dimmed);
            QCOMPARE(list.palette().color(QPalette::Inactive, QPalette::Highlight), QColor(Qt::darkBlue));
        } else {
            QCOMPARE(p.color(QPalette::Inactive, QPalette::Highlight), QColor(Qt::lightGray));
        }
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included after it.
TW_TEST_MAIN(TestChoiceControls)
#include "tst_choice_controls.moc"
