/*
 * Checks how a styled edit field puts text on the clipboard, hands out stretches of its text as
 * styled runs, and takes styled text in over a selection. The tables write runs as short strings
 * such as "B:abcd|I:efgh". styledRuns turns these into a value for the field, and styledDescribe
 * turns what comes back into a string to compare. A shown, focused window stands behind each test,
 * because the menu router sends its commands to the focused control. The tests share the
 * application's clipboard, so those that read it first put a known text there.
 */
#include "editor/textfield/styled_edit_field.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/window_base.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QtTest>

#include "support/test_main.h"

namespace {

// A small window whose one control is the field.
class StyledHost final : public tw::WindowBase {
public:
    StyledHost() { Super_Constructor(); }
    // Null until CreateControls has run, so the fixture must not touch it before the host is
    // built.
    StyledEditField* field = nullptr;

protected:
    void Layout() override { resize(400, 200); }
    void CreateControls() override
    {
        field = RegisterControl(QStringLiteral("ED_Styled"), new StyledEditField);
        field->setGeometry(10, 10, 380, 180);
    }
};

// A shown host with its field focused, so the router sends commands to it.
class StyledFixture {
public:
    // The order matters: a window has to be shown before it can be activated, and the field can
    // hold the keyboard focus only in an active window. A failed activation is just a warning
    // here, since most tests call the field directly; the router test checks the focus itself.
    StyledFixture()
    {
        host.Show();
        host.activateWindow();
        if (!QTest::qWaitForWindowActive(&host))
            qWarning("the host window did not become active");
        host.field->setFocus();
    }
    StyledEditField& field() { return *host.field; }
    // Takes a 0-based start, unlike StyledTextAtPos, which counts from 1. A length of 0 leaves a
    // bare caret at the start.
    void select(int start, int length)
    {
        field().SetSelectionStart(start);
        field().SetSelectionLength(length);
    }

    StyledHost host;
};

// Font and size keep whatever a new StyleRun has, so tests that care about them set them on the
// result.
tw::StyleRun styledRun(const QString& text, bool bold, bool italic, const QColor& color, bool underline = false)
{
    tw::StyleRun run(text);
    run.Bold = bold;
    run.Italic = italic;
    run.Underline = underline;
    run.TextColor = color;
    return run;
}

// The runs the tables put into the field, by a letter each.
tw::StyledText styledRuns(const QString& layout)
{
    tw::StyledText value;
    // Entries are split at "|", so a run's text cannot hold that character. Each entry needs at
    // least its letter, because at(0) must not be read from an empty string.
    for (const QString& entry : layout.split(u'|')) {
        // Skips the letter and the colon: "B:abcde" gives "abcde".
        const QString text = entry.mid(2);
        switch (entry.at(0).unicode()) {
        case u'B': value.AppendStyleRun(styledRun(text, true, false, Qt::black)); break;
        case u'I': value.AppendStyleRun(styledRun(text, false, true, Qt::black)); break;
        case u'R': value.AppendStyleRun(styledRun(text, false, false, Qt::red)); break;
        // Other letters give an unstyled black run; the tables write P for it.
        default: value.AppendStyleRun(styledRun(text, false, false, Qt::black)); break;
        }
    }
    return value;
}

// A run as "text[b i u colour]"; the style letters only where set.
QString styledDescribe(const tw::StyleRun& run)
{
    QStringList style;
    if (run.Bold)
        style << QStringLiteral("b");
    if (run.Italic)
        style << QStringLiteral("i");
    if (run.Underline)
        style << QStringLiteral("u");
    // Black is left out as the ordinary colour, so an unstyled "fg" reads "fg[]" and a red bold
    // one "fg[b #ff0000]".
    if (run.TextColor != QColor(Qt::black))
        style << run.TextColor.name();
    return run.Text + u'[' + style.join(u' ') + u']';
}

QString styledDescribe(const StyledTextPtr& value)
{
    // A null pointer reads "none", which keeps it apart from a styled text without runs, whose
    // description is an empty string.
    if (!value)
        return QStringLiteral("none");
    QStringList runs;
    for (const tw::StyleRun& run : value->Runs())
        runs << styledDescribe(run);
    return runs.join(u'|');
}

QString styledDescribe(const tw::StyledText& value)
{
    // Wraps a copy in a shared pointer so that both overloads describe a value in the same way.
    return styledDescribe(StyledTextPtr::create(value));
}

// The run of the field's own styled text that holds the 0-based offset.
tw::StyleRun styledRunAt(const tw::StyledText& whole, qint64 offset)
{
    for (int i = 0; i < whole.StyleRunCount(); ++i) {
        const tw::StyleRunRange range = whole.StyleRunRange(i);
        // The range is half open, so an offset on a border belongs to the later run: in
        // "abcd|efgh" offset 4 is "e". An offset past the last run falls through to a run without
        // text.
        if (range.StartPos <= offset && offset < range.EndPos)
            return whole.StyleRun(i);
    }
    return tw::StyleRun();
}

void styledSetClipboard(const QString& text)
{
    // The clipboard takes ownership of the data, so it is not deleted here. The new data replaces
    // all formats of the old, so a styled format left by an earlier row cannot satisfy the next
    // check.
    auto* data = new QMimeData;
    data->setText(text);
    QApplication::clipboard()->setMimeData(data);
}

bool styledClipboardHasRtf()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // A clipboard without any data gives a null pointer, which counts as no styled format.
    return data && data->hasFormat(QString::fromLatin1(StyledEditField::kStyledMimeType));
}

} // namespace

class TestStyledEditField : public QObject {
    Q_OBJECT
private slots:
    void cutAndCopyHandlers_data();
    void cutAndCopyHandlers();
    void cutAndCopyThroughTheRouter_data();
    void cutAndCopyThroughTheRouter();
    void styledTextAtPos_data();
    void styledTextAtPos();
    void selectionAsStyledText();
    void assignToPlainField();
    void assignToStyledField();
    void assignNothing();
    void copyOfNoRunIsTheDefault();
};

void TestStyledEditField::cutAndCopyHandlers_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("styled");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    // Whether the styled format is expected next to the plain text. By the rows below, cut offers
    // it even when the field allows no styled text, while copy offers it only when the field does.
    QTest::addColumn<bool>("rtf");

    QTest::newRow("cut, styled, some selected") << "EditCut" << true << 2 << 3 << true;
    QTest::newRow("cut, plain, some selected") << "EditCut" << false << 2 << 3 << true;
    QTest::newRow("cut, plain, nothing selected") << "EditCut" << false << 4 << 0 << true;
    QTest::newRow("copy, styled, some selected") << "EditCopy" << true << 2 << 3 << true;
    QTest::newRow("copy, plain, some selected") << "EditCopy" << false << 2 << 3 << false;
    // The 13 characters are the whole of "one two three"; selecting everything does not make a
    // plain copy styled.
    QTest::newRow("copy, plain, all selected") << "EditCopy" << false << 0 << 13 << false;
}

// The handlers alone: the whole text goes on the clipboard, and the command
// is left to the area.
void TestStyledEditField::cutAndCopyHandlers()
{
    QFETCH(QString, command);
    QFETCH(bool, styled);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(bool, rtf);

    StyledFixture f;
    f.field().SetAllowStyledText(styled);
    f.field().SetText(QStringLiteral("one two three"));
    f.select(start, length);
    // A known text from before the command shows up a handler that puts nothing on the clipboard.
    styledSetClipboard(QStringLiteral("before"));

    const bool handled = command == u"EditCut" ? f.field().EditCut_Action() : f.field().EditCopy_Action();
    QVERIFY(!handled);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("one two three"));
    QCOMPARE(styledClipboardHasRtf(), rtf);
    // Cut must not remove anything at this stage. If the handler changed the text or the
    // selection, the area's own cut would then work on the wrong stretch.
    QCOMPARE(f.field().Text(), QStringLiteral("one two three"));
    QCOMPARE(f.field().SelectionStart(), start);
    QCOMPARE(f.field().SelectionLength(), length);
}

void TestStyledEditField::cutAndCopyThroughTheRouter_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("styled");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");

    QTest::newRow("copy of a selection") << "EditCopy" << false << 4 << 3 << "two" << "one two three";
    QTest::newRow("copy of a styled selection") << "EditCopy" << true << 4 << 3 << "two" << "one two three";
    // With no selection the area has nothing to put there, so the whole text from the handler
    // stays on the clipboard. The cut row below expects the same, with the field's text untouched.
    QTest::newRow("copy with nothing selected") << "EditCopy" << false << 4 << 0 << "one two three"
                                                << "one two three";
    // Start 4 and length 4 take "two " with its space, which leaves "one three".
    QTest::newRow("cut of a selection") << "EditCut" << false << 4 << 4 << "two " << "one three";
    QTest::newRow("cut of a styled selection") << "EditCut" << true << 0 << 4 << "one " << "two three";
    QTest::newRow("cut with nothing selected") << "EditCut" << false << 4 << 0 << "one two three"
                                               << "one two three";
}

// The command as a menu chooses it: the handler puts the whole text there,
// then the area's own Cut or Copy puts the selection, where there is one.
void TestStyledEditField::cutAndCopyThroughTheRouter()
{
    QFETCH(QString, command);
    QFETCH(bool, styled);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);

    StyledFixture f;
    // Focus can arrive some events later, so this polls for it. Without it the router would have
    // no reason to pick this field.
    QTRY_VERIFY(f.field().hasFocus());
    f.field().SetAllowStyledText(styled);
    f.field().SetText(QStringLiteral("one two three"));
    f.select(start, length);
    styledSetClipboard(QStringLiteral("before"));

    QVERIFY(tw::Router().ChooseByName(command));
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    QCOMPARE(f.field().Text(), after);
    // A cut leaves a bare caret where the removed stretch began, so the start is the same for both
    // commands and only the length differs.
    QCOMPARE(f.field().SelectionLength(), command == u"EditCut" ? 0 : length);
    QCOMPARE(f.field().SelectionStart(), start);
}

void TestStyledEditField::styledTextAtPos_data()
{
    QTest::addColumn<bool>("styled");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<qint64>("pos");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QString>("expected");

    // Twelve characters in runs of four: positions 1 to 4 are bold, 5 to 8 italic and 9 to 12 red.
    const QString three = QStringLiteral("B:abcd|I:efgh|R:ijkl");
    // Positions count from 1: in "abcde|fghijk" position 3 is "c".
    QTest::newRow("two runs, the worked example") << true << "B:abcde|P:fghijk" << qint64(3) << qint64(5)
                                                  << "cde[b]|fg[]";
    QTest::newRow("inside one run") << true << three << qint64(6) << qint64(2) << "fg[i]";
    // Positions 3 to 10: two characters of the first run, all four of the second and two of the
    // third make up the 8.
    QTest::newRow("over three runs, cut at both ends")
        << true << three << qint64(3) << qint64(8) << "cd[b]|efgh[i]|ij[#ff0000]";
    // Positions 5 to 8 are exactly the italic run. An off-by-one at either end would add a piece
    // of a neighbour or an empty run.
    QTest::newRow("runs touching the stretch are left out") << true << three << qint64(5) << qint64(4) << "efgh[i]";
    QTest::newRow("the first character") << true << three << qint64(1) << qint64(1) << "a[b]";
    QTest::newRow("the last character") << true << three << qint64(12) << qint64(1) << "l[#ff0000]";
    QTest::newRow("the whole text") << true << three << qint64(1) << qint64(12) << "abcd[b]|efgh[i]|ijkl[#ff0000]";
    // Positions 11 to 20 are asked for, but the text ends at 12.
    QTest::newRow("past the end takes what is there") << true << three << qint64(11) << qint64(10) << "kl[#ff0000]";
    // The line end counts as one character: "b", the line end, "c" and "d" are four, and "e" is
    // the fifth.
    QTest::newRow("across a line end") << true << "B:ab\ncd|I:ef" << qint64(2) << qint64(5) << "b\ncd[b]|e[i]";
    QTest::newRow("length 0 gives none") << true << three << qint64(2) << qint64(0) << "none";
    QTest::newRow("length -1 gives none") << true << three << qint64(2) << qint64(-1) << "none";
    // Without styled text: one run in the field's own style (bold, blue).
    QTest::newRow("plain, over three runs") << false << three << qint64(3) << qint64(8) << "cdefghij[b #0000ff]";
    QTest::newRow("plain, past the end") << false << three << qint64(11) << qint64(5) << "kl[b #0000ff]";
    QTest::newRow("plain, length 0 gives none") << false << three << qint64(3) << qint64(0) << "none";
    QTest::newRow("plain, length -1 gives none") << false << three << qint64(3) << qint64(-1) << "none";
}

void TestStyledEditField::styledTextAtPos()
{
    QFETCH(bool, styled);
    QFETCH(QString, runs);
    QFETCH(qint64, pos);
    QFETCH(qint64, length);
    QFETCH(QString, expected);

    StyledFixture f;
    f.field().SetStyledText(styledRuns(runs));
    // Taken before the field's own style changes below, so it holds the runs as they were put in.
    // The comparison after it makes sure that setting them lost nothing.
    const tw::StyledText whole = f.field().StyledText();
    QCOMPARE(styledDescribe(whole), styledDescribe(styledRuns(runs)));
    f.field().SetAllowStyledText(styled);
    // The field's own style now differs from the runs. Styled rows must not show it, and plain
    // rows must show nothing else.
    f.field().SetBold(true);
    f.field().SetFontName(QStringLiteral("Courier"));
    f.field().SetFontSize(17);
    f.field().SetTextColor(Qt::blue);

    const StyledTextPtr got = f.field().StyledTextAtPos(pos, length);
    QCOMPARE(styledDescribe(got), expected);
    if (!got)
        return;
    if (!styled) {
        QCOMPARE(got->StyleRunCount(), 1);
        tw::StyleRun own(got->Text());
        own.Bold = f.field().Bold();
        own.Font = f.field().FontName();
        own.Size = float(f.field().FontSize());
        own.TextColor = f.field().TextColor();
        QCOMPARE(got->StyleRun(0), own);
        return;
    }
    // Each run of the result carries all of its source run's style, font and size included.
    qint64 offset = pos - 1;
    for (const tw::StyleRun& taken : got->Runs()) {
        tw::StyleRun source = styledRunAt(whole, offset);
        // The result may hold just a part of the source run, so the text is levelled and the
        // comparison is left with the style.
        source.Text = taken.Text;
        QCOMPARE(taken, source);
        // For position 3 and length 8 the offsets are 2, 4 and 8, each inside the next source run.
        offset += taken.Text.size();
    }
}

void TestStyledEditField::selectionAsStyledText()
{
    StyledFixture f;
    f.field().SetStyledText(styledRuns(QStringLiteral("B:abcde|P:fghijk")));
    // Start 2 is position 3, so this is the same stretch as the worked example in the table above.
    f.select(2, 5);
    QCOMPARE(styledDescribe(f.field().SelStyledText()), QStringLiteral("cde[b]|fg[]"));
    f.select(4, 0);
    QVERIFY(!f.field().SelStyledText());
    f.field().SetAllowStyledText(false);
    QVERIFY(!f.field().SelStyledText());
}

void TestStyledEditField::assignToPlainField()
{
    StyledFixture f;
    f.field().SetAllowStyledText(false);
    f.field().SetText(QStringLiteral("[XY]"));
    f.select(1, 2);
    f.field().SetSelStyledText(
        StyledTextPtr::create(styledRuns(QStringLiteral("B:one|I:two|R:three"))));
    QCOMPARE(f.field().Text(), QStringLiteral("[onetwothree]"));
    // The inserted text is 3 + 3 + 5 = 11 characters long, so the caret ends at 1 + 11 = 12, just
    // before the closing bracket.
    QCOMPARE(f.field().SelectionStart(), 12);
    QCOMPARE(f.field().SelectionLength(), 0);
    // The texts went in unstyled.
    f.field().SetAllowStyledText(true);
    // The first pair of brackets is the text itself; the empty pair at the end says that it is one
    // run without style.
    QCOMPARE(styledDescribe(f.field().StyledText()), QStringLiteral("[onetwothree][]"));
}

void TestStyledEditField::assignToStyledField()
{
    StyledFixture f;
    f.field().SetText(QStringLiteral("[XY]"));
    f.select(1, 2);
    tw::StyledText value = styledRuns(QStringLiteral("B:one|I:two|R:three"));
    tw::StyledText underlined;
    // Each run is taken by value so it can be changed. Underline is set here because the layout
    // letters cannot express it.
    for (tw::StyleRun run : value.Runs()) {
        run.Underline = run.Text == u"three";
        underlined.AppendStyleRun(run);
    }
    f.field().SetSelStyledText(StyledTextPtr::create(underlined));
    QCOMPARE(f.field().Text(), QStringLiteral("[onetwothree]"));
    QCOMPARE(f.field().SelectionStart(), 12);
    QCOMPARE(f.field().SelectionLength(), 0);
    // The brackets around the selection stay as unstyled runs of their own, so "[[]" is the text
    // "[" with no style.
    QCOMPARE(styledDescribe(f.field().StyledText()), QStringLiteral("[[]|one[b]|two[i]|three[u #ff0000]|][]"));
}

void TestStyledEditField::assignNothing()
{
    StyledFixture f;
    f.field().SetStyledText(styledRuns(QStringLiteral("B:abcd|I:efgh")));
    const QString before = styledDescribe(f.field().StyledText());
    f.select(2, 3);
    f.field().SetSelStyledText({});
    // A value without runs is treated like the null pointer before it: the selected text is not
    // deleted and the selection stays.
    f.field().SetSelStyledText(StyledTextPtr::create());
    QCOMPARE(styledDescribe(f.field().StyledText()), before);
    QCOMPARE(f.field().SelectionStart(), 2);
    QCOMPARE(f.field().SelectionLength(), 3);
}

void TestStyledEditField::copyOfNoRunIsTheDefault()
{
    StyledFixture f;
    f.field().SetItalic(true);
    f.field().SetUnderline(true);
    f.field().SetFontName(QStringLiteral("Courier"));
    f.field().SetFontSize(15);
    f.field().SetTextColor(Qt::darkGreen);
    const tw::StyleRun defaults = f.field().DefaultStyleRun();
    QCOMPARE(f.field().CopyStyleRun(nullptr), defaults);
    QCOMPARE(styledDescribe(defaults), QStringLiteral("[i u #008000]"));
    QCOMPARE(defaults.Font, QStringLiteral("Courier"));
    QCOMPARE(defaults.Size, 15.0f);

    tw::StyleRun run = styledRun(QStringLiteral("text"), true, false, Qt::red, true);
    run.Font = QStringLiteral("Serif");
    // A fractional size would show a copy that goes through whole numbers. Bold, italic, colour
    // and font differ from the field's defaults too, so a value taken from the field instead of
    // the run is noticed.
    run.Size = 21.5f;
    QCOMPARE(f.field().CopyStyleRun(&run), run);
}

TW_TEST_MAIN(TestStyledEditField)
#include "tst_styled_edit_field.moc"
