/*
 * Checks Dlg_Info as it stands before any item fills it: texts, places, kinds of controls, the Tab
 * order and what the keys do in its fields. The tests open the window without an owner, so nothing
 * from a listing changes the design. The accessors are not written out here but generated from the
 * same table the dialog's controls are listed in, then run one by one against the window. Tests
 * that need the focus show and activate the window first.
 */
#include "dialogs/info/info_fixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

#include "support/test_main.h"

namespace {

// Each accessor of the table with the class it answers.
struct TstInfoAccessor {
    QString name;
    // Answers a plain QObject pointer, so that accessors of different control classes fit into one
    // list.
    std::function<QObject*(const Dlg_Info&)> control;
    std::function<bool(const QObject*)> isOfKind;
};

// Builds the list by including the control table with X and XSET defined as appends. A control
// added to the table is therefore tested without a line here, apart from the expected count in
// everyAccessorAnswersItsControlOfItsKind.
QList<TstInfoAccessor> infoAccessors()
{
    QList<TstInfoAccessor> accessors;
#define X(name, type)                                                                              \
    accessors.append({QStringLiteral(#name), [](const Dlg_Info& w) -> QObject* { return w.name().get(); }, \
                      [](const QObject* o) { return dynamic_cast<const type*>(o) != nullptr; }});
// A set of controls is reached by index. Only index 0 is tried, so a whole set counts as one
// accessor.
#define XSET(name, type)                                                                              \
    accessors.append({QStringLiteral(#name), [](const Dlg_Info& w) -> QObject* { return w.name(0).get(); }, \
                      [](const QObject* o) { return dynamic_cast<const type*>(o) != nullptr; }});
#include "dialogs/info/dlg_info_controls.inc"
#undef XSET
#undef X
    return accessors;
}

} // namespace

class TstDlgInfoControls : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<InfoFixture> fixture;

    // A window opened without an owner keeps its design.
    Dlg_Info& fresh() const { return fixture->open(nullptr); }

private slots:
    void init() { fixture = std::make_unique<InfoFixture>(); }
    void cleanup() { fixture.reset(); }

    void aFreshWindowShowsItsDesign()
    {
        Dlg_Info& w = fresh();
        QCOMPARE(w.Width(), 270);
        QVERIFY(!w.Resizable());
        QVERIFY(w.HasCloseBox() && w.HasMinimizeBox() && !w.HasMaximizeBox());
        QVERIFY(!w.Bar());
        QCOMPARE(w.ST_FileName()->Text(), u"Untitled"_qs);
        QVERIFY(w.ST_FileName()->Bold());
        QCOMPARE(w.ST_Modified2()->Text(), u"Modified: --"_qs);
        QCOMPARE(w.ST_Modified2()->TextColor(), QColor(0x40, 0x40, 0x40));
        const QStringList captions{w.ST_GeneralGroup()->Text(), w.ST_KindLabel()->Text(), w.ST_SizeLabel()->Text(),
                                   w.ST_WhereLabel()->Text(),   w.ST_CreatedLabel()->Text(),
                                   w.ST_ModifiedLabel()->Text(), w.ST_NameGroup()->Text(),
                                   w.ST_OwnershipGroup()->Text(), w.ST_PermissionsGroup()->Text()};
        QCOMPARE(captions, (QStringList{u"General"_qs, u"Kind:"_qs, u"Size:"_qs, u"Location:"_qs, u"Created:"_qs,
                                        u"Modified:"_qs, u"Name"_qs, u"Ownership"_qs, u"Permissions"_qs}));
        for (const tw::Label* value : {&*w.ST_Kind(), &*w.ST_Size(), &*w.ST_Where(), &*w.ST_Created(),
                                       &*w.ST_Modified()})
            QCOMPARE(value->Text(), u"--"_qs);
        QVERIFY(w.ED_FileName()->Text().isEmpty());
        for (const tw::PushButton* apply : {&*w.PB_FileRename(), &*w.PB_Ownership(), &*w.PB_Permissions()}) {
            QCOMPARE(apply->Caption(), u"Apply"_qs);
            // With neither flag set, Return and Escape have no button to press, which
            // returnAndEscapeInAFieldPressNoButton tries out with real keys.
            QVERIFY(!apply->Default && !apply->Cancel);
        }
        for (const tw::DisclosureTriangle* t : {&*w.DisclosureTriangle1(), &*w.DisclosureTriangle2(),
                                                &*w.DisclosureTriangle3(), &*w.DisclosureTriangle4()}) {
            QVERIFY(t->Value());
            // Without focus the triangles stay out of the Tab order, which has exactly 18 stops.
            QCOMPARE(t->focusPolicy(), Qt::NoFocus);
        }
        QCOMPARE(w.ST_Perm()->Text(), u"---------"_qs);
        QCOMPARE(w.ST_UnixLabel()->Text(), u"Unix:"_qs);
        // The octal field is empty and not 000, although all nine boxes are clear: no permissions
        // are known yet.
        QVERIFY(w.ED_Octal()->Text().isEmpty());
        for (int i = 0; i < 9; ++i)
            QVERIFY(!w.CK_Perm(i)->Value());
        QVERIFY(!w.CK_OwnerShip()->Value() && !w.CK_Permissions()->Value());
        QCOMPARE(w.CK_Permissions()->Caption(), u"All the folder contents"_qs);
        // The wheel lies hidden inside the size label, at its left end.
        QVERIFY(w.ProgressWheel_Size()->isHidden());
        QCOMPARE(w.ProgressWheel_Size()->parentWidget(), &*w.ST_Size());
        // The geometry counts from the parent, so 0, 0 is the corner of the size label and not of
        // the window.
        QCOMPARE(w.ProgressWheel_Size()->geometry(), QRect(0, 0, 16, 16));
        // Only the location and the date wrap.
        for (const tw::Label* label : w.Content()->findChildren<tw::Label*>())
            QCOMPARE(label->Multiline(), label == &*w.ST_Where() || label == &*w.ST_Modified());
        // A maximum of 0 means no limit, as the 600 characters typed in the last test show.
        QVERIFY(w.ED_FileName()->MaximumCharacters() == 0 && w.ED_Owner()->MaximumCharacters() == 0);
        // A window opened without items has no window number, while the first one opened with
        // items gets 0.
        QCOMPARE(w.WindowNumber, -1);
    }

    void designPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("icon") << u"CV_Icon"_qs << QRect(10, 14, 32, 32);
        // The wide controls end 10 before the window's right edge of 270: 48 + 212, 64 + 196 and
        // 10 + 250 all give 260. The rule between the groups runs the full width.
        QTest::newRow("name") << u"ST_FileName"_qs << QRect(48, 12, 212, 20);
        QTest::newRow("header date") << u"ST_Modified2"_qs << QRect(48, 30, 212, 16);
        QTest::newRow("location") << u"ST_Where"_qs << QRect(64, 111, 196, 16);
        QTest::newRow("name field") << u"ED_FileName"_qs << QRect(10, 198, 250, 22);
        QTest::newRow("owner field") << u"ED_Owner"_qs << QRect(66, 286, 143, 22);
        QTest::newRow("octal field") << u"ED_Octal"_qs << QRect(73, 498, 30, 22);
        QTest::newRow("symbolic text") << u"ST_Perm"_qs << QRect(111, 499, 88, 20);
        QTest::newRow("execute heading") << u"ST_ExecuteLabel"_qs << QRect(164, 402, 51, 20);
        QTest::newRow("permissions rule") << u"Separator3"_qs << QRect(0, 377, 270, 1);
    }
    void designPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        const Dlg_Info& w = fresh();
        // The control is looked up by its name at run time, so a renamed control fails here and
        // not when compiling.
        QCOMPARE(InfoFixture::rectOf(w, *w.Control<QWidget>(name)), rect);
    }

    void thePermissionGridSitsUnderItsHeadings()
    {
        const Dlg_Info& w = fresh();
        // The rows are 24 and then 25 apart, so the places are written out and cannot be computed
        // from one step.
        const int tops[] = {423, 447, 472};
        const int lefts[] = {73, 126, 179};
        const tw::Label* headings[] = {&*w.ST_ReadLabel(), &*w.ST_WriteLabel(), &*w.ST_ExecuteLabel()};
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(w.CK_Perm(i)->Index(), i);
            // The index runs along a row first: box 5 has column 5 % 3 = 2 and row 5 / 3 = 1,
            // which puts it at 179, 447.
            QCOMPARE(InfoFixture::rectOf(w, *w.CK_Perm(i)), QRect(lefts[i % 3], tops[i / 3], 20, 20));
            const QRect heading = headings[i % 3]->geometry();
            // Compares the middle of a heading with that of its 20 wide box. An odd width cannot
            // be centred on a whole pixel: Execute has 164 + 25.5 = 189.5 against 179 + 10 = 189,
            // just within the half allowed. Dividing by 2.0 keeps that half.
            QVERIFY(qAbs(heading.x() + heading.width() / 2.0 - (lefts[i % 3] + 10)) <= 0.5);
        }
    }

    void everyAccessorAnswersItsControlOfItsKind()
    {
        const Dlg_Info& w = fresh();
        const QList<TstInfoAccessor> accessors = infoAccessors();
        // Adjust this number with the table. It also catches a table that lost an entry, which the
        // loop alone would pass.
        QCOMPARE(accessors.size(), 45);
        QSet<QObject*> seen;
        for (const TstInfoAccessor& accessor : accessors) {
            QObject* control = accessor.control(w);
            QVERIFY2(control, qPrintable(accessor.name));
            QVERIFY2(accessor.isOfKind(control), qPrintable(accessor.name));
            // Two accessors answering the same control would both pass the check of their kind.
            QVERIFY2(!seen.contains(control), qPrintable(accessor.name));
            seen.insert(control);
        }
        // The nearest indexes outside 0 to 8, one at each end.
        for (int index : {-1, 9})
            QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, w.CK_Perm(index));
    }

    void tabMovesThroughTheFieldsBoxesAndButtons()
    {
        Dlg_Info& w = fresh();
        w.Show();
        QVERIFY(Dialog_Activate(w));
        w.ED_FileName()->setFocus();
        QStringList order;
        // Six stops for name and ownership, nine boxes and three more for the octal field and its
        // neighbours make 18. The last Tab leaves the final button, and where it leads is not
        // checked.
        for (int i = 0; i < 18; ++i) {
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            // The nine boxes belong to one set and are told apart by their index.
            order << (qobject_cast<Dlg_Info_CK_Perm*>(focused)
                          ? u"CK_Perm(%1)"_qs.arg(qobject_cast<Dlg_Info_CK_Perm*>(focused)->Index())
                          : focused->objectName());
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QStringList expected{u"ED_FileName"_qs, u"PB_FileRename"_qs, u"ED_Owner"_qs,      u"ED_Group"_qs,
                             u"CK_OwnerShip"_qs, u"PB_Ownership"_qs};
        for (int i = 0; i < 9; ++i)
            expected << u"CK_Perm(%1)"_qs.arg(i);
        expected << u"ED_Octal"_qs << u"CK_Permissions"_qs << u"PB_Permissions"_qs;
        QCOMPARE(order, expected);
    }

    void returnAndEscapeInAFieldPressNoButton()
    {
        Dlg_Info& w = fresh();
        w.Show();
        QVERIFY(Dialog_Activate(w));
        // A QSignalSpy cannot be copied, so the list holds shared pointers to them.
        QList<std::shared_ptr<QSignalSpy>> clicks;
        for (tw::PushButton* apply : {&*w.PB_FileRename(), &*w.PB_Ownership(), &*w.PB_Permissions()})
            clicks << std::make_shared<QSignalSpy>(apply, &QPushButton::clicked);
        for (tw::TextField* field : {&*w.ED_FileName(), &*w.ED_Owner(), &*w.ED_Group(), &*w.ED_Octal()}) {
            field->setFocus();
            // Return and Enter are two different keys in Qt, the main one and the one of the
            // keypad.
            QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClick(field, Qt::Key_Enter);
            QTest::keyClick(field, Qt::Key_Escape);
        }
        for (const auto& spy : clicks)
            QCOMPARE(spy->count(), 0);
        // Escape must not close the window either.
        QVERIFY(w.isVisible());
    }

    void theOctalFieldTakesThreeCharactersOfAnyKind()
    {
        Dlg_Info& w = fresh();
        w.Show();
        QVERIFY(Dialog_Activate(w));
        // The fourth character is dropped, so 9a75 becomes 9a7. The field does not filter for
        // digits: such a text is refused only when Apply is pressed.
        QTest::keyClicks(&*w.ED_Octal(), u"9a75"_qs);
        QCOMPARE(w.ED_Octal()->Text(), u"9a7"_qs);
        w.ED_FileName()->SetText(QString(600, u'n'));
        QCOMPARE(w.ED_FileName()->Text().size(), 600);
    }
};

TW_TEST_MAIN(TstDlgInfoControls)

#include "tst_dlg_info_controls.moc"
