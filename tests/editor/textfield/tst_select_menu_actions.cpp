/*
 * Runs the Select All and Select None commands on a window that has one control of each kind, once
 * for every possible focus. Before each command the prepare lambda resets the selections and moves
 * the focus, and afterwards selectionOf() turns the control's state into one string to compare
 * with the data row. The commands receive only the window, so which control they act on follows
 * from its focus.
 */
#include "editor/textfield/select_menu_actions.h"

#include "framework/gui/combo_box.h"
#include "framework/gui/list_box.h"
#include "framework/gui/push_button.h"
#include "framework/gui/text_field.h"
#include "framework/gui/window_base.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QtTest>

#include "support/test_main.h"

namespace {

// None means that no control has the focus; the other values name the control that gets it.
enum class Focused { None, TextField, TextArea, PlainTextArea, SingleList, MultipleList, ComboBox, PushButton };

// A window with one control of each kind.
class Dlg_Controls final : public tw::WindowBase {
public:
    // Called from the constructor's body, when the pointers below already have their null values
    // and virtual calls reach the overrides of this class.
    Dlg_Controls() { Super_Constructor(); }

    tw::TextField* field = nullptr;
    QTextEdit* area = nullptr;
    QPlainTextEdit* plain = nullptr;
    tw::ListBox* single = nullptr;
    tw::ListBox* multiple = nullptr;
    tw::ComboBox* combo = nullptr;
    tw::PushButton* button = nullptr;

protected:
    void Layout() override { resize(400, 400); }
    void CreateControls() override
    {
        field = RegisterControl(QStringLiteral("ED_Field"), new tw::TextField(QStringLiteral("hello")));
        area = RegisterControl(QStringLiteral("TA_Area"), new QTextEdit);
        area->setPlainText(QStringLiteral("one\ntwo"));
        plain = RegisterControl(QStringLiteral("TA_Plain"), new QPlainTextEdit(QStringLiteral("abc")));
        single = RegisterControl(QStringLiteral("LB_Single"), new tw::ListBox);
        multiple = RegisterControl(QStringLiteral("LB_Multiple"), new tw::ListBox);
        // Only this list is switched; the other keeps the default of one row at a time, which the
        // expected results depend on.
        multiple->SetRowSelectionType(tw::ListBox::RowSelection::Multiple);
        for (tw::ListBox* list : {single, multiple}) {
            // Each row's text is its own index, 0 to 3.
            for (int r = 0; r < 4; ++r)
                list->AddRow(QString::number(r));
        }
        combo = RegisterControl(QStringLiteral("CB_Combo"), new tw::ComboBox);
        combo->SetText(QStringLiteral("xyz"));
        button = RegisterControl(QStringLiteral("PB_Button"), new tw::PushButton(QStringLiteral("OK")));
        // Steps of 45 for controls 40 high keep them from overlapping. The seven registered here
        // start at 0 to 270 and end at 310, inside the window's 400.
        int top = 0;
        for (QWidget* c : Controls()) {
            c->setGeometry(10, top, 300, 40);
            top += 45;
        }
    }
};

// What a control holds selected, in one text: the selected characters and
// the caret of a text, or the selected rows of a list.
QString selectionOf(Dlg_Controls& w, Focused kind)
{
    // Lists the selected row numbers, so rows 0 and 2 give "rows 0,2" and no selection gives "rows
    // " with nothing after it.
    auto rows = [](tw::ListBox* list) {
        QStringList selected;
        for (int r = 0; r < list->RowCount(); ++r) {
            if (list->Selected(r))
                selected << QString::number(r);
        }
        return u"rows "_qs + selected.join(u',');
    };
    // The position is the caret's end of the selection, not its anchor.
    auto cursor = [](const QTextCursor& c) {
        return c.selectedText() + u" @"_qs + QString::number(c.position());
    };
    switch (kind) {
    // With nothing focused, the multiple-row list serves as witness: it would show a Select All
    // that acted without a focus.
    case Focused::None: return rows(w.multiple);
    case Focused::TextField: return w.field->selectedText() + u" @"_qs + QString::number(w.field->cursorPosition());
    case Focused::TextArea: return cursor(w.area->textCursor());
    case Focused::PlainTextArea: return cursor(w.plain->textCursor());
    case Focused::SingleList: return rows(w.single);
    case Focused::MultipleList: return rows(w.multiple);
    case Focused::ComboBox:
        return w.combo->lineEdit()->selectedText() + u" @"_qs + QString::number(w.combo->lineEdit()->cursorPosition());
    case Focused::PushButton: return w.button->text();
    }
    return {};
}

} // namespace

// Needed for the enum to be a column of the test data, and placed outside the unnamed namespace
// because it specialises a Qt template.
Q_DECLARE_METATYPE(Focused)

class TestSelectMenuActions : public QObject {
    Q_OBJECT

private slots:
    void handlers_data()
    {
        QTest::addColumn<Focused>("focused");
        QTest::addColumn<QString>("afterSelectAll");
        QTest::addColumn<QString>("afterSelectNone");
        // Before each command: texts with the caret at 1 and the first
        // character selected, lists with row 1 selected.
        QTest::newRow("nothing focused") << Focused::None << u"rows 1"_qs << u"rows 1"_qs;
        QTest::newRow("text field") << Focused::TextField << u"hello @5"_qs << u" @5"_qs;
        // QTextCursor gives a line break in selected text as U+2029. The caret ends at 7: three
        // letters, the break and three letters.
        QTest::newRow("text area") << Focused::TextArea << u"one\u2029two @7"_qs << u" @7"_qs;
        QTest::newRow("plain text area") << Focused::PlainTextArea << u"abc @3"_qs << u" @3"_qs;
        // Select All must leave a list that allows one row as it was, while Select None clears it.
        QTest::newRow("list, one row at a time") << Focused::SingleList << u"rows 1"_qs << u"rows "_qs;
        QTest::newRow("list, several rows") << Focused::MultipleList << u"rows 0,1,2,3"_qs << u"rows "_qs;
        // Select All reaches the text inside the combo box, but Select None leaves the prepared
        // selection of "x" alone.
        QTest::newRow("combo box") << Focused::ComboBox << u"xyz @3"_qs << u"x @1"_qs;
        // A button has no selection, so its caption merely has to stay the same.
        QTest::newRow("push button") << Focused::PushButton << u"OK"_qs << u"OK"_qs;
    }
    void handlers()
    {
        QFETCH(Focused, focused);
        QFETCH(QString, afterSelectAll);
        QFETCH(QString, afterSelectNone);
        Dlg_Controls w;
        w.Show();
        // A control gets the keyboard focus only in an active window, so everything below depends
        // on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Run before each command, so that Select None starts from the same state as Select All
        // and not from its result.
        const auto prepare = [&] {
            w.field->setSelection(0, 1);
            for (auto* edit : {static_cast<QWidget*>(w.area), static_cast<QWidget*>(w.plain)}) {
                // textCursor() returns a copy, so changes to it take effect only when it is set
                // back on the editor below.
                QTextCursor c = qobject_cast<QTextEdit*>(edit) ? w.area->textCursor() : w.plain->textCursor();
                c.setPosition(0);
                // Keeping the anchor at 0 while the caret moves to 1 selects the first character.
                c.setPosition(1, QTextCursor::KeepAnchor);
                if (auto* rich = qobject_cast<QTextEdit*>(edit))
                    rich->setTextCursor(c);
                else
                    w.plain->setTextCursor(c);
            }
            w.single->SetListIndex(1);
            w.multiple->SetListIndex(1);
            w.combo->lineEdit()->setSelection(0, 1);
            QWidget* target = nullptr;
            switch (focused) {
            case Focused::None: break;
            case Focused::TextField: target = w.field; break;
            case Focused::TextArea: target = w.area; break;
            case Focused::PlainTextArea: target = w.plain; break;
            case Focused::SingleList: target = w.single; break;
            case Focused::MultipleList: target = w.multiple; break;
            case Focused::ComboBox: target = w.combo; break;
            case Focused::PushButton: target = w.button; break;
            }
            // With no target, a focus left on some control has to be taken away, or the command
            // would act on that control.
            if (target)
                target->setFocus();
            else if (QApplication::focusWidget())
                QApplication::focusWidget()->clearFocus();
            return target;
        };
        // The combo box's own line edit has the focus; the control is the combo box.
        QCOMPARE(w.Focus(), prepare());
        // The two commands answer differently in every row, even with nothing focused: Select All
        // returns true and Select None false.
        QVERIFY(EditSelectAllMenu_Action(w));
        QCOMPARE(selectionOf(w, focused), afterSelectAll);
        prepare();
        QVERIFY(!EditSelectNoneMenu_Action(w));
        QCOMPARE(selectionOf(w, focused), afterSelectNone);
    }
};

TW_TEST_MAIN(TestSelectMenuActions)
#include "tst_select_menu_actions.moc"
