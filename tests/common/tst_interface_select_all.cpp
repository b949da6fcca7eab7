/*
 * Checks that one function selects everything in whichever control it is given: text fields, an
 * editable combo box, a list with multiple selection, or a widget that offers its own
 * TextSelection. With no control, or one that has nothing to select, the call must do nothing.
 */
#include "common/interface_select_all.h"
#include "framework/gui/list_box.h"
#include "framework/gui/text_selection.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "support/test_main.h"

namespace {

// A control with a text of its own, as a code editor is.
class SelectAllOwnText final : public QWidget, public tw::TextSelection {
public:
    // Both calls are recorded, so a wrong or a second call would show in the list.
    void SelectAllText() override { calls << QStringLiteral("all"); }
    void SelectNoText() override { calls << QStringLiteral("none"); }
    QStringList calls;
};

} // namespace

class TestInterfaceSelectAll : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Passes if the call returns without an exception or a crash.
    void nothingFocusedChangesNothing() { Interface_SelectAll(nullptr); }

    void textControls()
    {
        QLineEdit field(u"hello"_qs);
        Interface_SelectAll(&field);
        QCOMPARE(field.selectedText(), u"hello"_qs);

        QTextEdit area;
        area.setPlainText(u"one\ntwo"_qs);
        Interface_SelectAll(&area);
        // Three letters, a break and three letters. Qt returns the break as a paragraph separator,
        // not "\n", so the length is compared and not the text.
        QCOMPARE(area.textCursor().selectedText().size(), 7);

        QPlainTextEdit plain(u"abc"_qs);
        Interface_SelectAll(&plain);
        QCOMPARE(plain.textCursor().selectedText(), u"abc"_qs);
    }

    void aControlWithItsOwnTextSelectsIt()
    {
        SelectAllOwnText control;
        Interface_SelectAll(&control);
        QCOMPARE(control.calls, QStringList{u"all"_qs});
    }

    void comboBox()
    {
        QComboBox combo;
        // Without this the combo box has no line edit, and lineEdit() below would be null.
        combo.setEditable(true);
        combo.setEditText(u"abc"_qs);
        Interface_SelectAll(&combo);
        QCOMPARE(combo.lineEdit()->selectionStart(), 0);
        QCOMPARE(combo.lineEdit()->selectionLength(), 3);
    }

    void listBox_data()
    {
        QTest::addColumn<bool>("multiple");
        QTest::addColumn<int>("selected");
        QTest::newRow("multiple selection: every row") << true << 5;
        QTest::newRow("single selection: unchanged") << false << 1;
    }
    void listBox()
    {
        QFETCH(bool, multiple);
        QFETCH(int, selected);
        tw::ListBox list;
        for (int i = 0; i < 5; ++i)
            list.AddRow(QString::number(i));
        if (multiple)
            list.SetRowSelectionType(tw::ListBox::RowSelection::Multiple);
        // Row 2 is selected beforehand, so the single selection list must still have that row
        // alone, while the other goes from one row to five.
        list.SetListIndex(2);
        Interface_SelectAll(&list);
        QCOMPARE(list.SelCount(), selected);
        for (int r = 0; r < 5; ++r)
            QCOMPARE(list.Selected(r), multiple || r == 2);
    }

    void otherControlsUnchanged()
    {
        QPushButton button(u"OK"_qs);
        Interface_SelectAll(&button);
        QCOMPARE(button.text(), u"OK"_qs);
    }
};

TW_TEST_MAIN(TestInterfaceSelectAll)
#include "tst_interface_select_all.moc"
