/*
 * Checks the find window's fixed properties, its control accessors and its keyboard handling. The
 * first two are read from a window that is opened but not shown, while the keyboard tests show and
 * activate it, because focus and keys depend on an active window. The accessor test builds its
 * list from the same table of controls that names them, so a new row there is tested without a
 * change to the list.
 */
#include "editor/textfield/find_fixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

#include "support/test_main.h"

namespace {

// Each accessor of the table with the class it answers.
struct FindAccessor {
    // Passed to the failure messages, since the loop over the accessors would otherwise not tell
    // which one failed.
    QString name;
    std::function<QObject*(const Dlg_FindReplace&)> control;
    // The control arrives as a plain QObject, so its class has to be tested at run time; a null
    // pointer answers false.
    std::function<bool(const QObject*)> isOfKind;
};

// The macro turns each row of the included table into one entry. It must be defined before the
// include and undefined after it, so that another use of the table can give X its own meaning.
QList<FindAccessor> findAccessors()
{
    QList<FindAccessor> accessors;
#define X(name, type)                                                                                       \
    accessors.append({QStringLiteral(#name), [](const Dlg_FindReplace& w) -> QObject* { return w.name().get(); }, \
                      [](const QObject* o) { return dynamic_cast<const type*>(o) != nullptr; }});
#include "editor/textfield/dlg_find_replace_controls.inc"
#undef X
    return accessors;
}

// The name of the control that has the keyboard focus.
QString findFocusedName()
{
    // No widget has the focus when the application has no active window; the placeholder then
    // turns up in the compared list instead of a null pointer being followed.
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("<none>");
}

} // namespace

class TstDlgFindReplaceDesign : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FindFixture> fixture;

private slots:
    void init() { fixture = std::make_unique<FindFixture>(); }
    void cleanup() { fixture.reset(); }

    void theWindowShowsItsDesign()
    {
        // Opened without Show(), so the hidden check below proves that creating the window does
        // not display it.
        Dlg_FindReplace& w = fixture->open();
        QCOMPARE(w.Title(), u"Find"_qs);
        QCOMPARE(QSize(w.Width(), w.Height()), QSize(680, 220));
        QCOMPARE(w.MinimumContentSize(), QSize(680, 164));
        QVERIFY(!w.Resizable());
        QVERIFY(w.HasCloseBox() && w.HasMinimizeBox() && !w.HasMaximizeBox());
        QVERIFY(!w.Bar());
        QVERIFY(w.isHidden());
        QCOMPARE(w.ST_Find()->Text(), u"Find:"_qs);
        QCOMPARE(w.ST_ReplaceWith()->Text(), u"Replace with:"_qs);
        for (const tw::Label* label : {&*w.ST_Find(), &*w.ST_ReplaceWith()}) {
            QCOMPARE(label->Alignment(), tw::Label::TextAlign::Right);
            QCOMPARE(label->TextColor(), QColor(Qt::black));
            QVERIFY(!label->Multiline());
        }
        QCOMPARE(w.CK_WholeWord()->Caption(), u"Whole Word"_qs);
        QCOMPARE(w.CK_MatchCase()->Caption(), u"Match Case"_qs);
        QCOMPARE(w.CK_WrapAround()->Caption(), u"Wrap around"_qs);
        QCOMPARE(w.CK_SelectedTextOnly()->Caption(), u"Search in selected text only"_qs);
        QCOMPARE(w.PB_ReplaceAll()->Caption(), u"Replace All"_qs);
        QCOMPARE(w.PB_Replace()->Caption(), u"Replace"_qs);
        QCOMPARE(w.PB_Next()->Caption(), u"Find"_qs);
        // Only Find answers Return, and nothing answers Escape.
        for (const tw::PushButton* button : w.Content()->findChildren<tw::PushButton*>()) {
            QCOMPARE(button->Default, button == &*w.PB_Next());
            QVERIFY(!button->Cancel);
        }
        for (const tw::TextField* field : {&*w.ED_Find(), &*w.ED_ReplaceWith()}) {
            QCOMPARE(field->MaximumCharacters(), 0);
            QVERIFY(!field->isReadOnly());
        }
        for (const QWidget* control : w.Controls())
            QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
        QVERIFY(!w.CK_SelectedTextOnly()->Value());
    }

    void everyAccessorAnswersItsControlOfItsKind()
    {
        const Dlg_FindReplace& w = fixture->open();
        const QList<FindAccessor> accessors = findAccessors();
        QCOMPARE(accessors.size(), 13);
        // Catches two rows of the table that answer the same control, which the class check alone
        // would let pass when both are of one kind.
        QSet<QObject*> seen;
        for (const FindAccessor& accessor : accessors) {
            QObject* control = accessor.control(w);
            QVERIFY2(control, qPrintable(accessor.name));
            QVERIFY2(accessor.isOfKind(control), qPrintable(accessor.name));
            QVERIFY2(!seen.contains(control), qPrintable(accessor.name));
            seen.insert(control);
        }
        // Compares the other way round: a control registered without a row in the table would make
        // this count larger than the accessors'.
        QCOMPARE(w.Controls().size(), 13);
    }

    void tabGoesThroughFieldsBoxesAndButtons()
    {
        Dlg_FindReplace& w = fixture->openShown();
        w.ED_Find()->setFocus();
        QStringList order;
        // Nine controls take the focus, and the tenth round shows that Tab returns to the first.
        // The name is noted before each key press, so the starting field is in the list.
        for (int i = 0; i < 10; ++i) {
            order << findFocusedName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // The labels and separators are absent because Tab passes over them. The extra parentheses
        // keep the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(order, (QStringList{u"ED_Find"_qs, u"ED_ReplaceWith"_qs, u"CK_WholeWord"_qs, u"CK_MatchCase"_qs,
                                     u"CK_WrapAround"_qs, u"CK_SelectedTextOnly"_qs, u"PB_ReplaceAll"_qs,
                                     u"PB_Replace"_qs, u"PB_Next"_qs, u"ED_Find"_qs}));
    }

    void returnFindsAndEscapeDoesNothing()
    {
        fixture->editor->setText(u"alpha beta"_qs, 0, 0);
        QPointer<Dlg_FindReplace> w = &fixture->openShown();
        tw::TextField& find = *w->ED_Find();
        find.setFocus();
        QTest::keyClicks(&find, u"beta"_qs);
        // No button is set as the cancel button, so Escape neither closes the window nor sends a
        // request.
        QTest::keyClick(&find, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QVERIFY(fixture->editor->calls.isEmpty());
        // Return goes to the other field on purpose: the default button answers wherever the focus
        // is, and the search still uses the text typed in the find field.
        QTest::keyClick(&*w->ED_ReplaceWith(), Qt::Key_Return);
        QCOMPARE(fixture->editor->calls.size(), 1);
        QCOMPARE(fixture->editor->calls[0].textToSearch, u"beta"_qs);
        tw::test::settle();
        QVERIFY(!w);
    }

    void selectAllAndNoneInTheFields()
    {
        Dlg_FindReplace& w = fixture->openShown();
        for (tw::TextField* field : {&*w.ED_Find(), &*w.ED_ReplaceWith()}) {
            field->SetText(u"needle"_qs);
            field->setFocus();
            // A caret in the middle makes both shortcuts show an effect: the first has to select
            // all six characters, and the second has to leave the caret at the end, 6, and not
            // back at 2.
            field->setCursorPosition(2);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(field->selectedText(), u"needle"_qs);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY(!field->hasSelectedText());
            QCOMPARE(field->cursorPosition(), 6);
        }
    }
};

TW_TEST_MAIN(TstDlgFindReplaceDesign)

#include "tst_dlg_find_replace_design.moc"
