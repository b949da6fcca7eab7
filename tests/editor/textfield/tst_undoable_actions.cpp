/*
 * Checks what the undo action classes store, what they leave alone, and how they relate to the
 * field that sends them. In the main table a function builds an action, and ActionsValues::fields
 * turns its state into name and value pairs. These are compared as one string with a known start
 * state in which just the named changes were made, so a field changed by mistake fails the row
 * too. The remaining tests cover class names, the label set when a field reports an action, and
 * the sender after its field is gone.
 */
#include "editor/textfield/undoable_action.h"
#include "editor/textfield/undoable_edit_field.h"

#include <QtTest>

#include <functional>
#include <memory>

#include "support/test_main.h"

namespace {

// A provider that is no QObject, so only the test decides when it goes away.
class ActionsProvider final : public UndoProvider {
public:
    explicit ActionsProvider(QString name) : name(std::move(name)) {}
    void Undo(const UndoableActionPtr&) override {}
    void FireModifiedEvent(const UndoableActionPtr&, const QString&) override {}
    void EndCurrentAction() override {}
    // Returns the name given by the test, so the sender entry of a description tells one provider
    // from another.
    QString ClassName() const override { return name; }
    QString name;
};

// The values the rows store, each with a name that shows where it went.
struct ActionsValues {
    // The actions point to these providers and objects without owning them, so the values have to
    // outlive the actions built from them.
    ActionsProvider p1{QStringLiteral("P1")};
    ActionsProvider p2{QStringLiteral("P2")};
    QObject parentA;
    QObject parentB;
    QObject parentC;
    QObject parentD;
    QSharedPointer<tw::StyledText> styledX = QSharedPointer<tw::StyledText>::create();
    QSharedPointer<tw::StyledText> styledY = QSharedPointer<tw::StyledText>::create();

    ActionsValues()
    {
        parentA.setObjectName(QStringLiteral("A"));
        parentB.setObjectName(QStringLiteral("B"));
        parentC.setObjectName(QStringLiteral("C"));
        parentD.setObjectName(QStringLiteral("D"));
        styledX->AppendStyleRun(tw::StyleRun(QStringLiteral("xx")));
        styledY->AppendStyleRun(tw::StyleRun(QStringLiteral("yy")));
    }

    // A styled value is named by which one it is, so a copy shows as one.
    QString describe(const tw::Variant& v) const
    {
        if (v.IsNil())
            return QStringLiteral("nil");
        // Text goes in quotes, so an empty text reads '' and cannot be taken for nil.
        if (v.IsText())
            return u'\'' + v.StringValue() + u'\'';
        if (v.IsStyled()) {
            const auto styled = v.StyledValue();
            // Shared pointers compare by address, so equal content in another object does not
            // match.
            if (styled == styledX)
                return QStringLiteral("styledX");
            if (styled == styledY)
                return QStringLiteral("styledY");
            return QStringLiteral("styled copy of '%1'").arg(styled->Text());
        }
        // What is left is taken to be an object. A stored null pointer reads "object null", which
        // is different from nil.
        const QObject* object = v.ObjectValue();
        return object ? QStringLiteral("object ") + object->objectName() : QStringLiteral("object null");
    }

    // Every field of the action, by name, in declaration order.
    QList<QPair<QString, QString>> fields(const UndoableAction& a) const
    {
        const UndoProvider* sender = a.sender.get();
        QList<QPair<QString, QString>> out{
            {QStringLiteral("class"), a.ClassName()},
            {QStringLiteral("sender"), sender ? sender->ClassName() : QStringLiteral("null")},
            {QStringLiteral("menuText"), u'\'' + a.menuText + u'\''},
        };
        // A plain UndoableAction matches none of the casts and keeps the three common entries. The
        // order of the entries counts, because they are compared as a joined string; it has to
        // agree with the lists in storesItsArguments.
        if (const auto* c = dynamic_cast<const ChangeAction*>(&a)) {
            out << qMakePair(QStringLiteral("oldContents"), describe(c->oldContents))
                << qMakePair(QStringLiteral("newContents"), describe(c->newContents))
                << qMakePair(QStringLiteral("pos"), QString::number(c->pos));
        } else if (const auto* m = dynamic_cast<const MoveAction*>(&a)) {
            out << qMakePair(QStringLiteral("oldParent"), describe(m->oldParent))
                << qMakePair(QStringLiteral("oldPos"), QString::number(m->oldPos))
                << qMakePair(QStringLiteral("newParent"), describe(m->newParent))
                << qMakePair(QStringLiteral("newPos"), QString::number(m->newPos))
                << qMakePair(QStringLiteral("length"), QString::number(m->length));
        } else if (const auto* s = dynamic_cast<const StyleAction*>(&a)) {
            out << qMakePair(QStringLiteral("style"), describe(s->style))
                << qMakePair(QStringLiteral("text"), u'\'' + s->text + u'\'');
        }
        return out;
    }
};

// One string for the whole action lets a failed comparison show all its fields at once.
QString actionsJoin(const QList<QPair<QString, QString>>& fields)
{
    QStringList pairs;
    for (const auto& [name, value] : fields)
        pairs << name + u'=' + value;
    return pairs.join(u' ');
}

// The start, with each "name=value" of the changes put in place; a name the
// action does not have fails the row.
QString actionsApply(QList<QPair<QString, QString>> fields, const QString& changes)
{
    // Empty parts are skipped, so an empty list of changes returns the start as it was. A value
    // cannot contain a semicolon, which separates the changes.
    for (const QString& change : changes.split(u';', Qt::SkipEmptyParts)) {
        // Splits at the first equals sign, so a value may contain others.
        const qsizetype eq = change.indexOf(u'=');
        const QString name = change.left(eq);
        auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == name; });
        // The message takes the place of the expected string and cannot equal a real description,
        // so a misspelt name shows up in the failure.
        if (it == fields.end())
            return QStringLiteral("no field ") + name;
        it->second = change.mid(eq + 1);
    }
    return actionsJoin(fields);
}

// Every field set, none to a value a row stores, through the fields alone.
std::unique_ptr<ChangeAction> actionsFilledChange(ActionsValues& v)
{
    // Starting from values unlike the fresh ones shows a setter that clears what it should keep:
    // after Changed(old), the position must still be 7 and the label "Typing".
    auto a = std::make_unique<ChangeAction>(nullptr);
    a->sender = &v.p1;
    a->menuText = QStringLiteral("Typing");
    a->oldContents = tw::Variant(QStringLiteral("old"));
    a->newContents = tw::Variant(QStringLiteral("new"));
    a->pos = 7;
    return a;
}

std::unique_ptr<MoveAction> actionsFilledMove(ActionsValues& v)
{
    auto a = std::make_unique<MoveAction>(nullptr);
    a->sender = &v.p1;
    a->menuText = QStringLiteral("Drag");
    // Two different parents, so that a swap of old and new would be seen. The rows bring in C and
    // D.
    a->oldParent = tw::Variant(&v.parentA);
    a->oldPos = 1;
    a->newParent = tw::Variant(&v.parentB);
    a->newPos = 2;
    a->length = 3;
    return a;
}

std::unique_ptr<StyleAction> actionsFilledStyle(ActionsValues& v)
{
    auto a = std::make_unique<StyleAction>(nullptr);
    a->sender = &v.p1;
    a->menuText = QStringLiteral("Style");
    a->style = tw::Variant(QStringLiteral("old style"));
    // No row changes this text, so Styled has to leave it as it is.
    a->text = QStringLiteral("whole text");
    return a;
}

using ActionsBuild = std::function<std::unique_ptr<UndoableAction>(ActionsValues&)>;

// Fresh rows test constructors against the defaults; Filled rows call a setter on an action that
// already holds values.
enum class ActionsStart { Fresh, Filled };

} // namespace

// Test data columns need their types known to the meta-type system. The macro specialises a
// template of Qt's, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(ActionsBuild)
Q_DECLARE_METATYPE(ActionsStart)

class TestUndoableActions : public QObject {
    Q_OBJECT
private slots:
    void storesItsArguments_data();
    void storesItsArguments();
    void classNameThroughTheBase();
    void styleActionOfTheFieldHoldsNoSnapshot();
    void menuTextIsTheLastReported();
    void senderOfADestroyedFieldReadsNull();
};

void TestUndoableActions::storesItsArguments_data()
{
    QTest::addColumn<ActionsStart>("start");
    QTest::addColumn<QString>("className");
    // A function instead of a finished action: the rows are made before the test body runs, and
    // each run builds its action from its own ActionsValues.
    QTest::addColumn<ActionsBuild>("build");
    QTest::addColumn<QString>("changes");

    using V = ActionsValues;
    using Ptr = std::unique_ptr<UndoableAction>;
    const auto fresh = ActionsStart::Fresh;
    const auto filled = ActionsStart::Filled;

    QTest::newRow("base: provider") << fresh << "UndoableAction"
                                    << ActionsBuild([](V& v) { return Ptr(new UndoableAction(&v.p1)); })
                                    << "sender=P1";
    QTest::newRow("base: null provider")
        << fresh << "UndoableAction" << ActionsBuild([](V&) { return Ptr(new UndoableAction(nullptr)); }) << "";

    QTest::newRow("change: provider") << fresh << "ChangeAction"
                                      << ActionsBuild([](V& v) { return Ptr(new ChangeAction(&v.p1)); })
                                      << "sender=P1";
    // A single value after the provider is the old contents; the new contents stay nil and the
    // position 0.
    QTest::newRow("change: provider, old contents")
        << fresh << "ChangeAction"
        << ActionsBuild([](V& v) { return Ptr(new ChangeAction(&v.p1, tw::Variant(v.styledX))); })
        << "sender=P1;oldContents=styledX";
    QTest::newRow("change: provider, pos, old, new")
        << fresh << "ChangeAction"
        << ActionsBuild([](V& v) { return Ptr(new ChangeAction(&v.p2, 4, tw::Variant(v.styledX), tw::Variant(u"n"))); })
        << "sender=P2;pos=4;oldContents=styledX;newContents='n'";
    // A null QString is still stored as text and reads ''. The position 0 equals the default, so
    // it is not among the changes.
    QTest::newRow("change: a text old and a styled new")
        << fresh << "ChangeAction"
        << ActionsBuild([](V& v) { return Ptr(new ChangeAction(&v.p1, 0, tw::Variant(QString()), tw::Variant(v.styledY))); })
        << "sender=P1;oldContents='';newContents=styledY";
    QTest::newRow("change: provider, pos, old")
        << fresh << "ChangeAction"
        << ActionsBuild([](V& v) { return Ptr(new ChangeAction(&v.p1, 9, tw::Variant(u"o"))); })
        << "sender=P1;pos=9;oldContents='o'";
    // A missing provider does not keep the other arguments from being stored.
    QTest::newRow("change: null provider with values")
        << fresh << "ChangeAction"
        << ActionsBuild([](V&) { return Ptr(new ChangeAction(nullptr, 2, tw::Variant(u"o"), tw::Variant(u"n"))); })
        << "pos=2;oldContents='o';newContents='n'";
    // Position 7 and the new contents 'new' are not listed as changes, so they have to survive the
    // call.
    QTest::newRow("Changed(old) is the old contents") << filled << "ChangeAction" << ActionsBuild([](V& v) {
        auto a = actionsFilledChange(v);
        a->Changed(tw::Variant(v.styledY));
        // Hands the action over as a pointer to the base class, which is the type the table's
        // function returns.
        return Ptr(std::move(a));
    }) << "oldContents=styledY";
    QTest::newRow("Changed(pos, old, new)") << filled << "ChangeAction" << ActionsBuild([](V& v) {
        auto a = actionsFilledChange(v);
        a->Changed(11, tw::Variant(u"o2"), tw::Variant(v.styledX));
        return Ptr(std::move(a));
    }) << "pos=11;oldContents='o2';newContents=styledX";

    QTest::newRow("move: provider") << fresh << "MoveAction"
                                    << ActionsBuild([](V& v) { return Ptr(new MoveAction(&v.p1)); }) << "sender=P1";
    // The parents go in as plain object pointers and come back as variants that hold them.
    QTest::newRow("move: provider, parents and positions")
        << fresh << "MoveAction"
        << ActionsBuild([](V& v) { return Ptr(new MoveAction(&v.p1, &v.parentC, 5, &v.parentD, 6)); })
        << "sender=P1;oldParent=object C;oldPos=5;newParent=object D;newPos=6";
    // Without parents or a length these stay nil and 0. Two whole numbers after the provider are
    // the old and the new position, in that order.
    QTest::newRow("move: provider, positions")
        << fresh << "MoveAction" << ActionsBuild([](V& v) { return Ptr(new MoveAction(&v.p2, 5, 6)); })
        << "sender=P2;oldPos=5;newPos=6";
    QTest::newRow("move: provider, positions, length")
        << fresh << "MoveAction" << ActionsBuild([](V& v) { return Ptr(new MoveAction(&v.p1, 5, 6, 8)); })
        << "sender=P1;oldPos=5;newPos=6;length=8";
    // The parents A and B and the length 3 stay as they were filled in.
    QTest::newRow("Moved(old, new)") << filled << "MoveAction" << ActionsBuild([](V& v) {
        auto a = actionsFilledMove(v);
        a->Moved(10, 20);
        return Ptr(std::move(a));
    }) << "oldPos=10;newPos=20";
    // Here the length is the one not mentioned, so it must still be 3.
    QTest::newRow("Moved(parents and positions)") << filled << "MoveAction" << ActionsBuild([](V& v) {
        auto a = actionsFilledMove(v);
        a->Moved(tw::Variant(&v.parentC), 10, tw::Variant(&v.parentD), 20);
        return Ptr(std::move(a));
    }) << "oldParent=object C;oldPos=10;newParent=object D;newPos=20";
    // This form adds the length but still leaves the parents alone.
    QTest::newRow("Moved(old, new, length)") << filled << "MoveAction" << ActionsBuild([](V& v) {
        auto a = actionsFilledMove(v);
        a->Moved(10, 20, 30);
        return Ptr(std::move(a));
    }) << "oldPos=10;newPos=20;length=30";

    QTest::newRow("style: provider") << fresh << "StyleAction"
                                     << ActionsBuild([](V& v) { return Ptr(new StyleAction(&v.p1)); })
                                     << "sender=P1";
    // The style can be a text as well as a styled value. The doubled backslashes are C++ escapes
    // for single ones in the stored and the expected text.
    QTest::newRow("style: provider, style")
        << fresh << "StyleAction"
        << ActionsBuild([](V& v) { return Ptr(new StyleAction(&v.p2, tw::Variant(u"{\\rtf1}"))); })
        << "sender=P2;style='{\\rtf1}'";
    // The label "Style" and the text "whole text" must stay, as the row names a change of style
    // alone.
    QTest::newRow("Styled(style)") << filled << "StyleAction" << ActionsBuild([](V& v) {
        auto a = actionsFilledStyle(v);
        a->Styled(tw::Variant(v.styledX));
        return Ptr(std::move(a));
    }) << "style=styledX";
}

void TestUndoableActions::storesItsArguments()
{
    QFETCH(ActionsStart, start);
    QFETCH(QString, className);
    QFETCH(ActionsBuild, build);
    QFETCH(QString, changes);

    ActionsValues values;
    // A fresh action's fields, written out so that no constructor sets them.
    const QHash<QString, QList<QPair<QString, QString>>> freshFields{
        {QStringLiteral("UndoableAction"),
         {{"class", "UndoableAction"}, {"sender", "null"}, {"menuText", "''"}}},
        {QStringLiteral("ChangeAction"),
         {{"class", "ChangeAction"}, {"sender", "null"}, {"menuText", "''"}, {"oldContents", "nil"},
          {"newContents", "nil"}, {"pos", "0"}}},
        {QStringLiteral("MoveAction"),
         {{"class", "MoveAction"}, {"sender", "null"}, {"menuText", "''"}, {"oldParent", "nil"}, {"oldPos", "0"},
          {"newParent", "nil"}, {"newPos", "0"}, {"length", "0"}}},
        {QStringLiteral("StyleAction"),
         {{"class", "StyleAction"}, {"sender", "null"}, {"menuText", "''"}, {"style", "nil"}, {"text", "''"}}},
    };
    QList<QPair<QString, QString>> before;
    if (start == ActionsStart::Fresh) {
        // An unknown class name gives an empty list here, which the check after the branches
        // catches before anything is compared.
        before = freshFields.value(className);
    } else if (className == u"ChangeAction") {
        // The temporary action lives just for this statement, which is enough because the
        // description consists of strings. The row's function fills a second action from the same
        // values, so both start out equal.
        before = values.fields(*actionsFilledChange(values));
    } else if (className == u"MoveAction") {
        before = values.fields(*actionsFilledMove(values));
    } else {
        before = values.fields(*actionsFilledStyle(values));
    }
    QVERIFY(!before.isEmpty());

    const std::unique_ptr<UndoableAction> action = build(values);
    // The built action is described by the same function as the start, with the row's changes
    // applied to the expected side.
    QCOMPARE(actionsJoin(values.fields(*action)), actionsApply(before, changes));
}

void TestUndoableActions::classNameThroughTheBase()
{
    const UndoableAction base(nullptr);
    const ChangeAction change(nullptr);
    const MoveAction move(nullptr);
    const StyleAction style(nullptr);
    // The calls go through base pointers, so a ClassName that was not virtual would answer
    // "UndoableAction" four times.
    const QList<const UndoableAction*> all{&base, &change, &move, &style};
    QStringList names;
    for (const UndoableAction* a : all)
        names << a->ClassName();
    QCOMPARE(names, QStringList({"UndoableAction", "ChangeAction", "MoveAction", "StyleAction"}));
}

void TestUndoableActions::styleActionOfTheFieldHoldsNoSnapshot()
{
    // The field gets text, a selection and a bold style so that there is something the action
    // could have picked up.
    UndoableEditField field;
    field.SetText(QStringLiteral("some text"));
    field.SetSelectionStart(0);
    field.SetSelectionLength(4);
    field.SetSelectionBold(true);
    const StyleAction action(&field);
    QVERIFY(action.sender == &field);
    QCOMPARE(action.text, QString());
    // Nil, not an empty text: no style was stored at all.
    QVERIFY(action.style.IsNil());
    QCOMPARE(action.menuText, QString());
}

void TestUndoableActions::menuTextIsTheLastReported()
{
    UndoableEditField field;
    QStringList seen;
    // Notes the label at the moment the event arrives. Looking at the action afterwards could not
    // tell whether the label was set before or after the event.
    field.FieldEvents.Modified.Bind(
        [&](UndoableEditField*, UndoableActionPtr action) { seen << action->ClassName() + u':' + action->menuText; });
    const QList<UndoableActionPtr> actions{
        UndoableActionPtr(new ChangeAction(&field, 0, tw::Variant(QString()), tw::Variant(u"x"))),
        UndoableActionPtr(new MoveAction(&field, 0, 1, 1)),
        UndoableActionPtr(new StyleAction(&field)),
    };
    // Each action is reported three times, and the label is replaced every time, not added to. An
    // empty label clears the one before it. Three actions with three reports each make the nine
    // entries compared at the end.
    for (const UndoableActionPtr& action : actions) {
        QCOMPARE(action->menuText, QString());
        field.FireModifiedEvent(action, QStringLiteral("Drag"));
        QCOMPARE(action->menuText, QStringLiteral("Drag"));
        field.FireModifiedEvent(action, QStringLiteral("Typing"));
        QCOMPARE(action->menuText, QStringLiteral("Typing"));
        field.FireModifiedEvent(action, QString());
        QCOMPARE(action->menuText, QString());
    }
    // The label is in place when the event carries the action.
    QCOMPARE(seen, QStringList({"ChangeAction:Drag", "ChangeAction:Typing", "ChangeAction:", "MoveAction:Drag",
                                "MoveAction:Typing", "MoveAction:", "StyleAction:Drag", "StyleAction:Typing",
                                "StyleAction:"}));
}

void TestUndoableActions::senderOfADestroyedFieldReadsNull()
{
    // Held by a smart pointer so that the field can be destroyed in the middle of the test while
    // its actions live on.
    auto field = std::make_unique<UndoableEditField>();
    ChangeAction change(field.get(), 0, tw::Variant(u"a"), tw::Variant(u"b"));
    MoveAction move(field.get());
    QVERIFY(change.sender == field.get());
    QVERIFY(bool(move.sender));
    // The actions do not own the field. From here on their sender has to read null by itself,
    // since nothing in the test clears it.
    field.reset();
    QVERIFY(change.sender.get() == nullptr);
    QVERIFY(!change.sender);
    QVERIFY(!move.sender);
    // The values it held are its own and still read.
    QCOMPARE(change.newContents.StringValue(), QStringLiteral("b"));

    // A provider that is no object is stored as given.
    ActionsProvider plain(QStringLiteral("plain"));
    // The provider is declared before the action and so outlives it; this checks that a sender
    // that is not a QObject can be stored and compared like a field.
    const UndoableAction other(&plain);
    QVERIFY(other.sender == &plain);
}

TW_TEST_MAIN(TestUndoableActions)
#include "tst_undoable_actions.moc"
