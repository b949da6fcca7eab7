/*
 * Checks styled text in three stages: the value made of runs and paragraph alignments, its writing
 * to and reading from RTF, and its display in a text area. Most tests build a value with
 * styledTextValue(), send it through one of these stages and compare styledTextDescribe() of both
 * ends, which turns a difference into readable lines. The RTF tests add fixed fragments that the
 * writer must produce, and foreign or malformed input that the reader must turn into text without
 * throwing. The area tests show the widget first, because fonts and positions are measured on it.
 * The tests share no state beyond constant colours.
 */
#include "framework/core/exceptions.h"
#include "framework/gui/styled_text.h"
#include "framework/gui/styled_text_area.h"

#include <QFontInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

#include "support/test_main.h"

namespace {

// One run as a table row writes it.
struct StyledTextRunRow {
    // Designated initializers must name the fields in this order, and a field left out keeps its
    // default: {.Text = u"b"_qs} is a black, plain run with no font and no size.
    QString Text{};
    QString Font{};
    // Zero stands for no size given; the RTF writer is expected to leave the size word out for it.
    float Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor TextColor = Qt::black;
};

// Appends the runs in order, so the text of the value is their texts joined. The alignments may be
// fewer than the paragraphs; those without an entry read as Default.
tw::StyledText styledTextValue(std::initializer_list<StyledTextRunRow> runs,
                               QList<tw::ParagraphAlignment> alignments = {})
{
    tw::StyledText value;
    for (const StyledTextRunRow& row : runs) {
        tw::StyleRun run(row.Text);
        run.Font = row.Font;
        run.Size = row.Size;
        run.Bold = row.Bold;
        run.Italic = row.Italic;
        run.Underline = row.Underline;
        run.TextColor = row.TextColor;
        value.AppendStyleRun(run);
    }
    value.Alignments = alignments;
    return value;
}

// Characters outside printable ASCII shown by their code, so a failure reads.
QString styledTextVisible(const QString& text)
{
    QString shown;
    for (const QChar c : text) {
        // A line break becomes <000a> and é becomes <00e9>. The loop goes by UTF-16 units, so an
        // emoji shows as two codes, one for each surrogate.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            shown += c;
        else
            shown += QStringLiteral("<%1>").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return shown;
}

// Each enumerator is listed and there is no default label, so a compiler can warn here when one is
// added.
QString styledTextAlignmentName(tw::ParagraphAlignment a)
{
    switch (a) {
    case tw::ParagraphAlignment::Left: return QStringLiteral("left");
    case tw::ParagraphAlignment::Center: return QStringLiteral("center");
    case tw::ParagraphAlignment::Right: return QStringLiteral("right");
    case tw::ParagraphAlignment::Default: break;
    }
    return QStringLiteral("default");
}

// A value line by line: each run with its style, then each paragraph's
// alignment.
QStringList styledTextDescribe(const tw::StyledText& value)
{
    QStringList lines;
    for (const tw::StyleRun& run : value.Runs()) {
        const QString flags =
            QString(run.Bold ? u'B' : u'-') + (run.Italic ? u'I' : u'-') + (run.Underline ? u'U' : u'-');
        // The arg() calls fill the lowest markers still open: first text and font, then the size,
        // then flags and colour. A bold red run of size 20 ends in "size=20 B-- #c80000".
        lines << QStringLiteral("\"%1\" font=\"%2\" size=%3 %4 %5")
                     .arg(styledTextVisible(run.Text), styledTextVisible(run.Font))
                     .arg(run.Size)
                     .arg(flags, run.TextColor.isValid() ? run.TextColor.name() : QStringLiteral("invalid"));
    }
    // A break separates paragraphs, so there is one more of them than breaks: "a\n" has two and an
    // empty value has one.
    const qsizetype paragraphs = value.Text().count(u'\n') + 1;
    // Asks for the alignment of each paragraph instead of printing the list, so a list that is too
    // short and one filled up with Default describe alike.
    for (int p = 0; p < paragraphs; ++p)
        lines << QStringLiteral("paragraph %1 %2").arg(p).arg(styledTextAlignmentName(value.AlignmentOfParagraph(p)));
    return lines;
}

// Start and end of each run in one flat list, so a single comparison covers all of them. Ends are
// exclusive: each run starts where the one before it ended.
QList<qint64> styledTextRanges(const tw::StyledText& value)
{
    QList<qint64> bounds;
    for (int i = 0; i < value.StyleRunCount(); ++i) {
        const tw::StyleRunRange range = value.StyleRunRange(i);
        bounds << range.StartPos << range.EndPos;
    }
    return bounds;
}

// Names the calls that take a run index, so that one data table can drive them all.
enum class StyledTextOperation { Run, Range, Insert, Remove };

// An area shown on the screen, as a window holds it.
struct StyledTextShownArea {
    // The fixed size matters to the test that measures how far a centred line is moved to the
    // right.
    StyledTextShownArea()
    {
        area.resize(400, 300);
        area.show();
    }
    tw::StyledTextArea area;
};

QFont styledTextFontAt(const tw::StyledTextArea& area, int position)
{
    // A cursor reports the format of the character before it, so the format of character 0 is read
    // from position 1. The position must be that of an existing character.
    QTextCursor c(area.document());
    c.setPosition(position + 1);
    return c.charFormat().font();
}

using tw::ParagraphAlignment;

const QColor styledTextRed(200, 0, 0);
const QColor styledTextBlue(0, 0, 255);
const QColor styledTextGreen(0, 128, 0);

} // namespace

// Needed for the data columns. The macros specialize a Qt template and so stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(tw::StyledText)
Q_DECLARE_METATYPE(StyledTextOperation)

class TestStyledText : public QObject {
    Q_OBJECT

private slots:
    void value_runsMakeTheTextAndTheirRanges()
    {
        tw::StyledText value;
        QCOMPARE(value.StyleRunCount(), 0);
        QCOMPARE(value.Text(), QString());
        value.AppendStyleRun(tw::StyleRun(u"Hello "_qs));
        tw::StyleRun bold(u"big"_qs);
        bold.Bold = true;
        value.AppendStyleRun(bold);
        value.AppendStyleRun(tw::StyleRun(u" world"_qs));
        QCOMPARE(value.StyleRunCount(), 3);
        QCOMPARE(value.Text(), u"Hello big world"_qs);
        QCOMPARE(value.StyleRun(1), bold);
        // "Hello " has 6 characters, "big" 3 and " world" 6, which puts the bounds at 0, 6, 9 and
        // 15.
        QCOMPARE(styledTextRanges(value), (QList<qint64>{0, 6, 6, 9, 9, 15}));
        QCOMPARE(value.StyleRunRange(2).Length(), qint64(6));
    }

    void value_insertAndRemoveRuns()
    {
        tw::StyledText value = styledTextValue({{.Text = u"b"_qs}, {.Text = u"d"_qs}});
        value.InsertStyleRun(tw::StyleRun(u"aa"_qs), 0);
        // The index counts the list as it is now, aa, b, d, so ccc goes between b and d. The next
        // call uses the run count as its index, which appends.
        value.InsertStyleRun(tw::StyleRun(u"ccc"_qs), 2);
        value.InsertStyleRun(tw::StyleRun(u"e"_qs), value.StyleRunCount());
        QCOMPARE(value.Text(), u"aabcccde"_qs);
        QCOMPARE(styledTextRanges(value), (QList<qint64>{0, 2, 2, 3, 3, 6, 6, 7, 7, 8}));
        // The higher index goes first: removing run 0 before it would shift ccc from 2 to 1.
        value.RemoveStyleRun(2);
        value.RemoveStyleRun(0);
        QCOMPARE(value.Text(), u"bde"_qs);
        QCOMPARE(styledTextRanges(value), (QList<qint64>{0, 1, 1, 2, 2, 3}));
        value.RemoveStyleRun(2);
        value.RemoveStyleRun(1);
        value.RemoveStyleRun(0);
        QCOMPARE(value.StyleRunCount(), 0);
    }

    // The value under test has two runs, so 2 is the first bad index for reading and removing,
    // while for inserting it still means the end and 3 is the first bad one.
    void value_badIndexThrowsAndChangesNothing_data()
    {
        QTest::addColumn<StyledTextOperation>("operation");
        QTest::addColumn<int>("index");
        for (const int index : {-1, 2, 100}) {
            QTest::addRow("run %d", index) << StyledTextOperation::Run << index;
            QTest::addRow("range %d", index) << StyledTextOperation::Range << index;
            QTest::addRow("remove %d", index) << StyledTextOperation::Remove << index;
        }
        // Inserting may go after the last run, not beyond.
        QTest::newRow("insert -1") << StyledTextOperation::Insert << -1;
        QTest::newRow("insert 3") << StyledTextOperation::Insert << 3;
    }

    void value_badIndexThrowsAndChangesNothing()
    {
        QFETCH(StyledTextOperation, operation);
        QFETCH(int, index);
        tw::StyledText value = styledTextValue({{.Text = u"one"_qs}, {.Text = u"two"_qs, .Bold = true}});
        const tw::StyledText before = value;
        // Wrapped in one lambda so that a single throw check serves all four calls.
        auto act = [&] {
            switch (operation) {
            case StyledTextOperation::Run: (void)value.StyleRun(index); break;
            case StyledTextOperation::Range: (void)value.StyleRunRange(index); break;
            case StyledTextOperation::Insert: value.InsertStyleRun(tw::StyleRun(u"x"_qs), index); break;
            case StyledTextOperation::Remove: value.RemoveStyleRun(index); break;
            }
        };
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, act());
        // The copy was taken before the call, so this shows that a refused insert or removal
        // leaves no half-done change.
        QVERIFY(value == before);
    }

    // With no runs even index 0 is out of range for reading and removing, yet inserting at 0 is
    // valid, being both start and end.
    void value_badIndexOfAnEmptyValueThrows()
    {
        tw::StyledText value;
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, (void)value.StyleRun(0));
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, (void)value.StyleRunRange(0));
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, value.RemoveStyleRun(0));
        value.InsertStyleRun(tw::StyleRun(u"only"_qs), 0);
        QCOMPARE(value.Text(), u"only"_qs);
    }

    void value_setTextKeepsTheFirstStyleOnly()
    {
        tw::StyledText value = styledTextValue(
            {{.Text = u"Head"_qs, .Font = u"Times"_qs, .Size = 20, .Bold = true, .TextColor = styledTextRed},
             {.Text = u"\nbody"_qs, .Font = u"Helvetica"_qs, .Size = 12}},
            {ParagraphAlignment::Center, ParagraphAlignment::Right});
        // The first run's style is spread over the whole new text, Times at 20 in bold red, while
        // the second run's style and the alignments are dropped.
        value.SetText(u"New\ntext"_qs);
        QCOMPARE(styledTextDescribe(value),
                 (QStringList{u"\"New<000a>text\" font=\"Times\" size=20 B-- #c80000"_qs, u"paragraph 0 default"_qs,
                              u"paragraph 1 default"_qs}));
        QVERIFY(value.Alignments.isEmpty());

        // An empty value has no first style to keep, so its new run gets the one a default
        // StyleRun has.
        tw::StyledText empty;
        empty.SetText(u"plain"_qs);
        QCOMPARE(empty.StyleRunCount(), 1);
        QCOMPARE(empty.StyleRun(0), tw::StyleRun(u"plain"_qs));
    }

    void value_alignmentOfParagraphBeyondTheListIsDefault()
    {
        tw::StyledText value = styledTextValue({{.Text = u"a\nb\nc"_qs}}, {ParagraphAlignment::Right});
        QCOMPARE(value.AlignmentOfParagraph(0), ParagraphAlignment::Right);
        QCOMPARE(value.AlignmentOfParagraph(1), ParagraphAlignment::Default);
        QCOMPARE(value.AlignmentOfParagraph(2), ParagraphAlignment::Default);
        // A negative index gets Default too instead of an exception, unlike the run indexes above.
        QCOMPARE(value.AlignmentOfParagraph(-1), ParagraphAlignment::Default);
    }

    void rtf_roundTrip_data()
    {
        QTest::addColumn<tw::StyledText>("value");
        QTest::newRow("empty") << tw::StyledText();
        // Covers fonts and a colour used again after others, so table entries must be found again.
        // The size 10.5 is safe from loss because RTF counts sizes in half-points, here 21.
        QTest::newRow("styles, sizes, colours and two fonts") << styledTextValue({
            {.Text = u"Plain "_qs, .Font = u"Helvetica"_qs, .Size = 12},
            {.Text = u"bold"_qs, .Font = u"Helvetica"_qs, .Size = 12, .Bold = true, .TextColor = styledTextRed},
            {.Text = u" italic"_qs, .Font = u"Times New Roman"_qs, .Size = 14, .Italic = true,
             .TextColor = styledTextBlue},
            {.Text = u" under"_qs, .Font = u"Times New Roman"_qs, .Size = 10.5, .Underline = true,
             .TextColor = styledTextGreen},
            {.Text = u" all"_qs, .Font = u"Helvetica"_qs, .Size = 18, .Bold = true, .Italic = true, .Underline = true,
             .TextColor = QColor(12, 34, 56)},
            {.Text = u" red again"_qs, .Font = u"Times New Roman"_qs, .Size = 12, .TextColor = styledTextRed},
        });
        // Four paragraphs but three alignments: the missing entry has to survive the trip as
        // Default and still compare equal.
        QTest::newRow("three aligned paragraphs and a default one") << styledTextValue(
            {{.Text = u"Left\nCentre\nRight\nNone"_qs, .Font = u"Helvetica"_qs, .Size = 12}},
            {ParagraphAlignment::Left, ParagraphAlignment::Center, ParagraphAlignment::Right});
        // The paragraph boundary falls on the run boundary here, and the default paragraph before
        // it must not pick up the centring that follows.
        QTest::newRow("default paragraph before centred ones") << styledTextValue(
            {{.Text = u"one\n"_qs, .Font = u"Helvetica"_qs, .Size = 12},
             {.Text = u"two\nthree"_qs, .Font = u"Courier"_qs, .Size = 9}},
            {ParagraphAlignment::Default, ParagraphAlignment::Center, ParagraphAlignment::Center});
        // The text makes four paragraphs: A, an empty one, B, and an empty last one after the
        // closing break. Even the empty ones have to keep their alignment.
        QTest::newRow("empty paragraphs and a closing break") << styledTextValue(
            {{.Text = u"A\n\nB\n"_qs, .Font = u"Helvetica"_qs, .Size = 12}},
            {ParagraphAlignment::Right, ParagraphAlignment::Center, ParagraphAlignment::Default,
             ParagraphAlignment::Left});
        // The break belongs to the second run, so it must come back in size 12 and not join the
        // bold title.
        QTest::newRow("run starting with its paragraph break") << styledTextValue(
            {{.Text = u"Title"_qs, .Font = u"Helvetica"_qs, .Size = 20, .Bold = true},
             {.Text = u"\nBody"_qs, .Font = u"Helvetica"_qs, .Size = 12}},
            {ParagraphAlignment::Center});
        QTest::newRow("non-ASCII text") << styledTextValue(
            {{.Text = u"Grüße — 東京 😀"_qs, .Font = u"Helvetica"_qs, .Size = 12},
             {.Text = u" é€"_qs, .Font = u"Helvetica"_qs, .Size = 12, .Bold = true}});
        // The text itself looks like RTF, so a character left unescaped would be read back as a
        // command or a group.
        QTest::newRow("braces, backslashes and semicolons") << styledTextValue(
            {{.Text = u"{\\rtf1 \\b not bold} \\par {a;b} \\'e9 \\u8364? \\"_qs, .Font = u"Helvetica"_qs, .Size = 12}});
        // The carriage return has to stay a character within its paragraph; turned into a line
        // break it would add a paragraph to the description.
        QTest::newRow("tabs, line separators and control characters") << styledTextValue(
            {{.Text = u"a\tb"_qs + QChar::LineSeparator + u"c\rd"_qs + QChar(1), .Font = u"Helvetica"_qs, .Size = 12}});
        // After a size word a digit or space must stay text.
        QTest::newRow("text starting with digits and spaces") << styledTextValue(
            {{.Text = u"x"_qs, .Font = u"Helvetica"_qs, .Size = 12},
             {.Text = u"5 apples"_qs, .Font = u"Helvetica"_qs, .Size = 13},
             {.Text = u"  two spaces"_qs, .Font = u"Helvetica"_qs, .Size = 14},
             {.Text = u"-dash"_qs, .Font = u"Helvetica"_qs, .Size = 15}});
        // A semicolon ends a name in the font table and braces group it, so names need escaping
        // just as text does.
        QTest::newRow("font names with odd characters") << styledTextValue(
            {{.Text = u"one"_qs, .Font = u"Odd; {Font} \\Name"_qs, .Size = 12},
             {.Text = u"two"_qs, .Font = u"Ünïcode 字体"_qs, .Size = 12}});
        // The second run follows one of size 30 and must come back with size 0, not with the 30
        // still in force.
        QTest::newRow("run without a size") << styledTextValue(
            {{.Text = u"sized"_qs, .Font = u"Helvetica"_qs, .Size = 30},
             {.Text = u" unsized"_qs, .Font = u"Helvetica"_qs}});
    }

    void rtf_roundTrip()
    {
        QFETCH(tw::StyledText, value);
        const QByteArray rtf = value.RTFData();
        QVERIFY2(rtf.startsWith("{\\rtf1\\ansi\\deff0{\\fonttbl"), rtf.constData());
        QVERIFY2(rtf.endsWith('}'), rtf.constData());
        // The writer promises 7-bit output. The cast is needed because char may be signed: byte
        // 0xE9 would then be negative and pass the comparison.
        for (const char c : rtf)
            QVERIFY2(uchar(c) < 0x80, rtf.constData());
        // Writing twice must give the same bytes, so it may not depend on state left by the first
        // call.
        QCOMPARE(value.RTFData(), rtf);
        const tw::StyledText back = tw::StyledText::FromRTF(rtf);
        // Goes before the plain equality check because a failure here shows which line differs.
        QCOMPARE(styledTextDescribe(back), styledTextDescribe(value));
        QVERIFY(back == value);
        tw::StyledText set;
        set.SetRTFData(rtf);
        QVERIFY(set == back);
    }

    // Long texts read in time: joining characters into runs must not copy.
    void rtf_longTextRoundTrip()
    {
        // Eight characters 40000 times make 320000, enough for a copy of the whole text at each
        // character to show in the running time.
        QString text;
        for (int i = 0; i < 40000; ++i)
            text += u"Zeile é\t"_qs;
        const tw::StyledText value = styledTextValue({{.Text = text, .Font = u"Helvetica"_qs, .Size = 12}});
        const tw::StyledText back = tw::StyledText::FromRTF(value.RTFData());
        // Accented letters and tabs are read through control words, yet all pieces have to join
        // into the one run they came from.
        QCOMPARE(back.StyleRunCount(), 1);
        QVERIFY(back == value);
    }

    // The expected bytes are a fragment of the document, so each row pins down one feature and
    // leaves the rest open.
    void rtf_writesStandardWords_data()
    {
        QTest::addColumn<tw::StyledText>("value");
        QTest::addColumn<QByteArray>("expected");
        // Runs one and three share font and colour, so each table must hold two entries and not
        // three, numbered in order of first use.
        const tw::StyledText twoFonts = styledTextValue({
            {.Text = u"a"_qs, .Font = u"Arial"_qs, .Size = 12, .Bold = true, .TextColor = styledTextRed},
            {.Text = u"b"_qs, .Font = u"Times New Roman"_qs, .Size = 10.5, .Italic = true, .Underline = true},
            {.Text = u"c"_qs, .Font = u"Arial"_qs, .Size = 12.2f, .TextColor = styledTextRed},
        });
        QTest::newRow("font table") << twoFonts << QByteArray("{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}");
        // The lone semicolon is entry 0, the automatic colour, so red is \cf1 and black \cf2.
        QTest::newRow("colour table") << twoFonts
                                      << QByteArray("{\\colortbl;\\red200\\green0\\blue0;\\red0\\green0\\blue0;}");
        QTest::newRow("first run") << twoFonts << QByteArray("\\f0\\fs24\\b\\i0\\ulnone\\cf1 a");
        QTest::newRow("second run") << twoFonts << QByteArray("\\f1\\fs21\\b0\\i\\ul\\cf2 b");
        // Size 12.2 doubled is 24.4, which is written as 24.
        QTest::newRow("half-points rounded") << twoFonts << QByteArray("\\f0\\fs24\\b0\\i0\\ulnone\\cf1 c");
        // Font and size are fixed so that just the escaping of the text varies between the rows
        // below.
        const auto text = [](const QString& t) {
            return styledTextValue({{.Text = t, .Font = u"Arial"_qs, .Size = 12}});
        };
        QTest::newRow("braces and backslash") << text(u"a{b}c\\d"_qs) << QByteArray(" a\\{b\\}c\\\\d");
        // U+00FC is 252, and the ? is the replacement for readers without Unicode. The next
        // backslash already ends \cf1, so no space comes between; plain text needs one, as in the
        // row above.
        QTest::newRow("Latin letter") << text(u"ü"_qs) << QByteArray("\\cf1\\u252?");
        QTest::newRow("CJK letter") << text(u"東"_qs) << QByteArray("\\u26481?");
        // RTF takes the number as a signed 16-bit value, so each surrogate has 65536 taken off:
        // 0xD83D is 55357 and becomes -10179, 0xDE00 is 56832 and becomes -8704.
        QTest::newRow("surrogate pair") << text(u"😀"_qs) << QByteArray("\\u-10179?\\u-8704?");
        QTest::newRow("tab") << text(u"a\tb"_qs) << QByteArray(" a\\tab b");
        // The character words are written once, in the first paragraph, since the run goes on over
        // the breaks. Each paragraph starts with \pard, which clears the alignment before it, so
        // the default one needs no word of its own.
        QTest::newRow("paragraphs") << styledTextValue({{.Text = u"a\nb\nc"_qs, .Font = u"Arial"_qs, .Size = 12}},
                                                       {ParagraphAlignment::Center, ParagraphAlignment::Default,
                                                        ParagraphAlignment::Right})
                                    << QByteArray("}\n\\pard\\qc\\plain\\f0\\fs24\\b0\\i0\\ulnone\\cf1 a\\par\n\\pard "
                                                  "b\\par\n\\pard\\qr c}");
        // Left asked for explicitly is written as \ql, which keeps it distinct from Default, where
        // no word is written.
        QTest::newRow("left paragraph") << styledTextValue({{.Text = u"a"_qs}}, {ParagraphAlignment::Left})
                                        << QByteArray("\\pard\\ql\\plain");
    }

    void rtf_writesStandardWords()
    {
        QFETCH(tw::StyledText, value);
        QFETCH(QByteArray, expected);
        const QByteArray rtf = value.RTFData();
        QVERIFY2(rtf.contains(expected), rtf.constData());
    }

    // A run without a font is written in a real one, and one without a size
    // in none.
    void rtf_runWithoutFontOrSize()
    {
        const tw::StyledText value = styledTextValue({{.Text = u"x"_qs}});
        const QByteArray rtf = value.RTFData();
        // RTF text refers to a font table entry, so a run without a font is given the
        // application's family.
        QVERIFY2(rtf.contains("{\\f0 " + QGuiApplication::font().family().toLatin1() + ";}"), rtf.constData());
        QVERIFY2(!rtf.contains("\\fs"), rtf.constData());
        const tw::StyledText back = tw::StyledText::FromRTF(rtf);
        QCOMPARE(back.StyleRunCount(), 1);
        // The trip is not exact for such a run: the empty font comes back as the family written
        // for it. The size stays 0 because no \fs word was written.
        QCOMPARE(back.StyleRun(0).Font, QGuiApplication::font().family());
        QCOMPARE(back.StyleRun(0).Size, 0.0f);
    }

    // As a word processor writes it: code page bytes, Unicode with its
    // replacement, tables with their extra words, destinations to skip.
    void rtf_readsAnotherProgramsDocument()
    {
        const QByteArray rtf =
            "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033"
            "{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
            "{\\f1\\froman\\fprq2\\fcharset0 Times New Roman{\\*\\falt Times};}}\r\n"
            "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
            "{\\stylesheet{\\s0\\snext0 Normal;}{\\*\\cs10 Default Paragraph Font;}}\r\n"
            "{\\*\\generator Riched20 10.0.19041}{\\info{\\title Secret}{\\author Nobody}}\\viewkind4\\uc1 \r\n"
            "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9 Caf\\'e9 costs \\uc1\\u8364? 5.\\par\r\n"
            "\\pard\\qc\\b\\cf1 Bold red\\b0\\cf0  and \\i\\f1 italic\\i0\\par\r\n"
            "\\pard\\qr\\cf2\\ul blue\\ulnone\\par\r\n"
            "}\r\n";
        const tw::StyledText value = tw::StyledText::FromRTF(rtf);
        // Size \fs22 is 11. A break takes the format in force at its \par, so the first one joins
        // its paragraph's run, while the one after \i0 forms a run by itself. No \pard follows the
        // last \par, so the empty paragraph 3 stays right aligned.
        QCOMPARE(styledTextDescribe(value),
                 (QStringList{
                     u"\"Caf<00e9> costs <20ac> 5.<000a>\" font=\"Calibri\" size=11 --- #000000"_qs,
                     u"\"Bold red\" font=\"Calibri\" size=11 B-- #ff0000"_qs,
                     u"\" and \" font=\"Calibri\" size=11 --- #000000"_qs,
                     u"\"italic\" font=\"Times New Roman\" size=11 -I- #000000"_qs,
                     u"\"<000a>\" font=\"Times New Roman\" size=11 --- #000000"_qs,
                     u"\"blue\" font=\"Times New Roman\" size=11 --U #0000ff"_qs,
                     u"\"<000a>\" font=\"Times New Roman\" size=11 --- #0000ff"_qs,
                     u"paragraph 0 default"_qs,
                     u"paragraph 1 center"_qs,
                     u"paragraph 2 right"_qs,
                     u"paragraph 3 right"_qs,
                 }));
    }

    void rtf_readsSamples_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        // Bytes 80, 93, 94 and 9f are printable in code page 1252 but control codes in Latin-1, so
        // this tells the two decodings apart.
        QTest::newRow("code page bytes") << QByteArray("{\\rtf1\\ansi Caf\\'e9 \\'80 \\'93q\\'94\\'9f}")
                                         << u"Café € “q”Ÿ"_qs;
        QTest::newRow("Unicode with one replacement")
            << QByteArray("{\\rtf1\\uc1\\u8364?}") << u"€"_qs;
        QTest::newRow("Unicode, replacement count by default") << QByteArray("{\\rtf1 x\\u8364?y}") << u"x€y"_qs;
        QTest::newRow("Unicode without replacement") << QByteArray("{\\rtf1\\uc0\\u8364 y}") << u"€y"_qs;
        // Each hex escape counts as one replacement character, so both are skipped and z is the
        // first text after the euro sign.
        QTest::newRow("Unicode, two byte replacement")
            << QByteArray("{\\rtf1\\uc2\\u8364\\'80\\'80z}") << u"€z"_qs;
        QTest::newRow("replacement count belongs to its group")
            << QByteArray("{\\rtf1{\\uc2\\u233\\'e9\\'e9}\\u233?}") << u"éé"_qs;
        // Three characters are due to be skipped, but the opening brace ends the skipping and x is
        // kept.
        QTest::newRow("replacement stops at a group") << QByteArray("{\\rtf1\\uc3\\u233{x}}") << u"éx"_qs;
        QTest::newRow("negative Unicode, a surrogate pair")
            << QByteArray("{\\rtf1\\u-10179?\\u-8704?}") << u"😀"_qs;
        QTest::newRow("control symbols") << QByteArray("{\\rtf1 a\\~b\\-c\\_d\\{\\}\\\\}")
                                         << u"a\u00a0b\u00adc\u2011d{}\\"_qs;
        QTest::newRow("character words")
            << QByteArray("{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}")
            << u"—–•‘’“”"_qs;
        QTest::newRow("line and tab") << QByteArray("{\\rtf1 a\\line b\\tab c}") << u"a\u2028b\tc"_qs;
        QTest::newRow("line breaks of the source") << QByteArray("{\\rtf1 one\r\ntwo\nth\rree}") << u"onetwothree"_qs;
        // A backslash right before a line break acts as \par, unlike the bare breaks in the row
        // above, which are dropped.
        QTest::newRow("backslash before a line break") << QByteArray("{\\rtf1 one\\\ntwo}") << u"one\ntwo"_qs;
        QTest::newRow("generator and style sheet")
            << QByteArray("{\\rtf1{\\*\\generator x;}{\\stylesheet{\\s0 Normal;}{\\s1\\b Heading;}}Body}")
            << u"Body"_qs;
        QTest::newRow("information, header, footer, picture")
            << QByteArray("{\\rtf1{\\info{\\title T}{\\author A}}{\\header H}{\\footer F}"
                          "{\\pict\\pngblip 89504e47}Text}")
            << u"Text"_qs;
        // The \* mark lets a reader skip a group it does not know, with nested groups and the \par
        // in it, so no break is left behind.
        QTest::newRow("unknown optional destination")
            << QByteArray("{\\rtf1{\\*\\unknownthing {nested {deeper}} text \\par}Kept}") << u"Kept"_qs;
        // The instruction is in a skipped group, while the result is ordinary text and remains.
        QTest::newRow("field shows its result")
            << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}") << u"link"_qs;
        // The four bytes after the space are data, }}{{, and must not be counted as braces. The
        // next } then closes the picture and After is text again.
        QTest::newRow("binary data holding braces") << QByteArray("{\\rtf1{\\pict\\bin4 }}{{}After}") << u"After"_qs;
        // An unknown word is dropped with its number and the one space that ends it, so x and y
        // end up side by side.
        QTest::newRow("unknown control words") << QByteArray("{\\rtf1\\foo\\bar12 x\\baz-3 y\\qux}") << u"xy"_qs;
        // The word is 500 letters long and has to be consumed whole; stopping at some maximum
        // length would leave its rest in the text.
        QTest::newRow("overlong control word")
            << QByteArray("{\\rtf1\\") + QByteArray(500, 'b') + QByteArray(" text}") << u"text"_qs;
    }

    void rtf_readsSamples()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QCOMPARE(styledTextVisible(tw::StyledText::FromRTF(rtf).Text()), styledTextVisible(text));
    }

    void rtf_readsTables()
    {
        // Fonts come both bare, separated by semicolons, and in groups, one with no semicolon at
        // all. The second colour entry is empty and means automatic, so blue is number 3. Unused
        // numbers such as 9 give no font and black, and \deff1 makes Times the font before any \f
        // word.
        const QByteArray rtf =
            "{\\rtf1\\deff1{\\fonttbl\\f0\\fswiss Helvetica;\\f1\\froman Times;{\\f2\\fnil\\fcharset0 Caf\\'e9 Sans;}"
            "{\\f3 No semicolon}}{\\colortbl;\\red255\\green0\\blue0;;\\red0\\green0\\blue255}"
            "default \\f2\\cf1 cafe \\f3\\cf2 auto \\cf3 blue \\f9\\cf9 unknown}";
        QCOMPARE(styledTextDescribe(tw::StyledText::FromRTF(rtf)),
                 (QStringList{
                     u"\"default \" font=\"Times\" size=0 --- #000000"_qs,
                     u"\"cafe \" font=\"Caf<00e9> Sans\" size=0 --- #ff0000"_qs,
                     u"\"auto \" font=\"No semicolon\" size=0 --- #000000"_qs,
                     u"\"blue \" font=\"No semicolon\" size=0 --- #0000ff"_qs,
                     u"\"unknown\" font=\"\" size=0 --- #000000"_qs,
                     u"paragraph 0 default"_qs,
                 }));
    }

    void rtf_readsCharacterFormatting()
    {
        const QByteArray rtf = "{\\rtf1 a{\\b0 z}{\\b b{\\i c}\\b0 d}\\ul e\\ul0 f\\uldb g\\ulnone h"
                               "\\b\\i\\fs31 i\\plain j\\b1 k\\b0 l}";
        QCOMPARE(styledTextDescribe(tw::StyledText::FromRTF(rtf)),
                 (QStringList{
                     u"\"az\" font=\"\" size=0 --- #000000"_qs,
                     u"\"b\" font=\"\" size=0 B-- #000000"_qs,
                     u"\"c\" font=\"\" size=0 BI- #000000"_qs,
                     u"\"d\" font=\"\" size=0 --- #000000"_qs,
                     u"\"e\" font=\"\" size=0 --U #000000"_qs,
                     u"\"f\" font=\"\" size=0 --- #000000"_qs,
                     u"\"g\" font=\"\" size=0 --U #000000"_qs,
                     u"\"h\" font=\"\" size=0 --- #000000"_qs,
                     u"\"i\" font=\"\" size=15.5 BI- #000000"_qs,
                     u"\"j\" font=\"\" size=0 --- #000000"_qs,
                     u"\"k\" font=\"\" size=0 B-- #000000"_qs,
                     u"\"l\" font=\"\" size=0 --- #000000"_qs,
                     u"paragraph 0 default"_qs,
                 }));
    }

    // Paragraph settings carry on to the next paragraph until \pard.
    void rtf_readsParagraphAlignments()
    {
        // R2 has no word of its own and inherits \qr, while D follows a \pard and is back to
        // default. The \ql inside the group holds for L's paragraph although its \par comes after
        // the closing brace.
        const QByteArray rtf = "{\\rtf1\\pard\\qc C\\par\\qr R\\par R2\\par\\pard D\\par{\\ql L}\\par\\pard\\ql}";
        const tw::StyledText value = tw::StyledText::FromRTF(rtf);
        QCOMPARE(value.Text(), u"C\nR\nR2\nD\nL\n"_qs);
        // Skips the first line, which describes the single run; the rest are the paragraphs.
        QCOMPARE(styledTextDescribe(value).mid(1),
                 (QStringList{u"paragraph 0 center"_qs, u"paragraph 1 right"_qs, u"paragraph 2 right"_qs,
                              u"paragraph 3 default"_qs, u"paragraph 4 left"_qs, u"paragraph 5 left"_qs}));
    }

    void rtf_malformedGivesItsReadableText_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty input") << QByteArray() << QString();
        // Input without an RTF header is taken as text as it stands, braces and backslashes
        // included. CR LF and a lone CR both become one line break.
        QTest::newRow("plain text") << QByteArray("Hello, world!\r\nSecond {line} \\b ok\rthird")
                                    << u"Hello, world!\nSecond {line} \\b ok\nthird"_qs;
        QTest::newRow("plain UTF-8 text") << u"Grüße 😀"_qs.toUtf8() << u"Grüße 😀"_qs;
        // E9 followed by a space is not valid UTF-8, so the bytes are read by code page 1252,
        // where 80 is the euro sign.
        QTest::newRow("plain Latin-1 text") << QByteArray("Caf\xe9 \x80") << u"Café €"_qs;
        QTest::newRow("RTF after a byte order mark and spaces") << QByteArray("\xEF\xBB\xBF \r\n{\\rtf1 x}") << u"x"_qs;
        QTest::newRow("unclosed group") << QByteArray("{\\rtf1 {\\b bold") << u"bold"_qs;
        QTest::newRow("unclosed tables") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial") << QString();
        // Closing braces without a partner are ignored, and the text after them still counts.
        QTest::newRow("stray closing braces") << QByteArray("{\\rtf1 a}} b}}") << u"a b"_qs;
        QTest::newRow("truncated control word") << QByteArray("{\\rtf1 abc\\") << u"abc"_qs;
        QTest::newRow("truncated hex byte") << QByteArray("{\\rtf1 abc\\'4") << u"abc"_qs;
        // Just the \' is dropped: the two characters that are no hex digits stay as text.
        QTest::newRow("bad hex byte") << QByteArray("{\\rtf1 a\\'zzb}") << u"azzb"_qs;
        QTest::newRow("truncated Unicode") << QByteArray("{\\rtf1 a\\u") << u"a"_qs;
        QTest::newRow("huge and negative parameters")
            << QByteArray("{\\rtf1\\fs99999999999999 a\\u99999999 b\\uc-4 c\\cf-1\\f-7 d\\u-99999 e}") << u"acde"_qs;
        QTest::newRow("binary count beyond the end") << QByteArray("{\\rtf1 a\\bin999 xyz") << u"a"_qs;
        // The length is given because the constructor would otherwise stop at the NUL byte, after
        // 8 of the 13 bytes.
        QTest::newRow("NUL and control bytes") << QByteArray("{\\rtf1 a\0b\x01\x7f}", 13) << u"ab"_qs;
        QTest::newRow("unknown control words") << QByteArray("{\\rtf1\\zzz\\yyy12\\x-3 text\\qqq}") << u"text"_qs;
        // A reader calling itself for each group could run out of stack at 100000 levels, so
        // nesting must not cost call depth.
        QTest::newRow("deep nesting") << QByteArray("{\\rtf1 ") + QByteArray(100000, '{') + "deep" +
                                             QByteArray(100000, '}') + "}"
                                      << u"deep"_qs;
        QTest::newRow("deep nesting left open")
            << QByteArray("{\\rtf1 ") + QByteArray(100000, '{') + "{\\*\\x hidden}open" << u"open"_qs;
    }

    void rtf_malformedGivesItsReadableText()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        tw::StyledText value;
        // The value is assigned inside the macro, so an exception is reported as a failure of this
        // row and the checks below can still use the result.
        QVERIFY_THROWS_NO_EXCEPTION(value = tw::StyledText::FromRTF(rtf));
        QCOMPARE(styledTextVisible(value.Text()), styledTextVisible(text));
        // What came in goes out again.
        QCOMPARE(tw::StyledText::FromRTF(value.RTFData()).Text(), value.Text());
    }

    void area_roundTrip_data()
    {
        QTest::addColumn<tw::StyledText>("value");
        QTest::newRow("three runs, bold middle, centred second paragraph") << styledTextValue(
            {{.Text = u"Plain "_qs, .Font = u"Sans"_qs, .Size = 13},
             {.Text = u"bold"_qs, .Font = u"Sans"_qs, .Size = 13, .Bold = true},
             {.Text = u" red\nCentred line"_qs, .Font = u"Serif"_qs, .Size = 16, .TextColor = styledTextRed}},
            {ParagraphAlignment::Default, ParagraphAlignment::Center});
        // The break belongs to the second run in the value, while in the document it lies between
        // two blocks, so its format has to be kept and read back from there.
        QTest::newRow("run starting with its paragraph break") << styledTextValue(
            {{.Text = u"Title"_qs, .Font = u"Sans"_qs, .Size = 20, .Bold = true},
             {.Text = u"\nBody"_qs, .Font = u"Sans"_qs, .Size = 12}},
            {ParagraphAlignment::Center, ParagraphAlignment::Default});
        // Four paragraphs, two of them empty, with each alignment used once. An empty block has no
        // character to carry anything, so its alignment must come from the block itself.
        QTest::newRow("empty paragraphs, each alignment, closing break") << styledTextValue(
            {{.Text = u"A\n\n"_qs, .Font = u"Sans"_qs, .Size = 12, .Italic = true},
             {.Text = u"B\n"_qs, .Font = u"Monospace"_qs, .Size = 11, .Underline = true, .TextColor = styledTextBlue}},
            {ParagraphAlignment::Right, ParagraphAlignment::Left, ParagraphAlignment::Center,
             ParagraphAlignment::Default});
        QTest::newRow("non-ASCII and tabs") << styledTextValue(
            {{.Text = u"Grüße\t— 東京 😀"_qs, .Font = u"Sans"_qs, .Size = 14}});
        // The line separator stays within its paragraph, so the text has two paragraphs, not
        // three.
        QTest::newRow("no-break space and line separator") << styledTextValue(
            {{.Text = u"a\u00a0b"_qs + QChar::LineSeparator + u"c\nd"_qs, .Font = u"Sans"_qs, .Size = 14}});
    }

    void area_roundTrip()
    {
        QFETCH(tw::StyledText, value);
        StyledTextShownArea shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
        shown.area.SetStyledText(value);
        QCOMPARE(styledTextDescribe(shown.area.StyledText()), styledTextDescribe(value));
        QCOMPARE(shown.area.Text(), value.Text());
    }

    void area_plainTextKeepsEveryCharacter()
    {
        StyledTextShownArea shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
        // Qt's own plain text export turns the no-break space into a space and the line separator
        // into a line break, so the area has to read its document another way for this to hold.
        const QString text = u"no\u00a0break"_qs + QChar::LineSeparator + u"line\n\nlast\n"_qs;
        shown.area.SetText(text);
        QCOMPARE(styledTextVisible(shown.area.Text()), styledTextVisible(text));
        QCOMPARE(styledTextVisible(shown.area.StyledText().Text()), styledTextVisible(text));
        // Position 3 is the b of "break"; seven characters from there cover the word, the line
        // separator and the l of "line".
        shown.area.SetSelectionStart(3);
        shown.area.SetSelectionLength(7);
        QCOMPARE(styledTextVisible(shown.area.SelectedText()), styledTextVisible(text.mid(3, 7)));
    }

    // What the value sets is what the area shows.
    void area_showsTheValuesStyles()
    {
        StyledTextShownArea shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
        shown.area.SetStyledText(styledTextValue(
            {{.Text = u"Plain "_qs, .Font = u"Sans"_qs, .Size = 13},
             {.Text = u"bold"_qs, .Font = u"Sans"_qs, .Size = 13, .Bold = true},
             {.Text = u" red\nCentred"_qs, .Font = u"Serif"_qs, .Size = 24, .TextColor = styledTextRed}},
            {ParagraphAlignment::Default, ParagraphAlignment::Center}));
        // The helper takes character positions: 0 is in "Plain ", 6 is the b of "bold" and 15 the
        // C of "Centred", just behind the break at 14.
        QVERIFY(!QFontInfo(styledTextFontAt(shown.area, 0)).bold());
        QVERIFY(QFontInfo(styledTextFontAt(shown.area, 6)).bold());
        // The area takes the value's Size as pixels: 13 in the value is 13 pixels in the font that
        // Qt picked.
        QCOMPARE(QFontInfo(styledTextFontAt(shown.area, 6)).pixelSize(), 13);
        QCOMPARE(QFontInfo(styledTextFontAt(shown.area, 15)).pixelSize(), 24);
        // The centred line starts well right of the first one.
        QTextCursor first(shown.area.document());
        QTextCursor centred(shown.area.document()->findBlockByNumber(1));
        // The area is 400 pixels wide and the word short, so centring moves its start by well over
        // 100 pixels from the left edge, where the first line begins.
        QVERIFY(shown.area.cursorRect(centred).left() > shown.area.cursorRect(first).left() + 100);
    }

    // The text of a new value replaces the old one with all its formats.
    void area_newValueDropsTheOldParagraphFormats()
    {
        StyledTextShownArea shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
        shown.area.SetStyledText(styledTextValue({{.Text = u"old\nold"_qs, .Font = u"Sans"_qs, .Size = 12}},
                                                 {ParagraphAlignment::Right, ParagraphAlignment::Center}));
        // The first paragraph was right aligned and is now Default, so a format left over from the
        // old text would show up there.
        const tw::StyledText value = styledTextValue({{.Text = u"new\nnew"_qs, .Font = u"Sans"_qs, .Size = 12}},
                                                     {ParagraphAlignment::Default, ParagraphAlignment::Left});
        shown.area.SetStyledText(value);
        QCOMPARE(styledTextDescribe(shown.area.StyledText()), styledTextDescribe(value));
    }

    void area_setStyledTextRaisesTextChangedOnce()
    {
        StyledTextShownArea shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
        // Set before the handler is bound, so this change is not among those recorded.
        shown.area.SetText(u"before"_qs);
        QStringList seen;
        shown.area.Events.TextChanged.Bind([&](tw::StyledTextArea* a) { seen << a->Text(); });
        shown.area.SetStyledText(styledTextValue({{.Text = u"after\nsecond"_qs, .Font = u"Sans"_qs, .Size = 12}},
                                                 {ParagraphAlignment::Center, ParagraphAlignment::Right}));
        // The handler reads the area's text as it is called, so one entry shows both that there
        // was a single event and that the whole new text was in place by then, not an emptied
        // area.
        QCOMPARE(seen, QStringList{u"after\nsecond"_qs});
    }

    // Text typed in the area's own font, whose size is in points, reads as
    // its size in pixels, and setting it back shows it alike.
    void area_typedTextReadsInPixels()
    {
        StyledTextShownArea typed;
        QVERIFY(QTest::qWaitForWindowExposed(&typed.area));
        // Clicks into the viewport, where the text is, so that the area has the cursor before keys
        // are sent.
        QTest::mouseClick(typed.area.viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QTest::keyClicks(&typed.area, u"typed"_qs);
        QCOMPARE(typed.area.Text(), u"typed"_qs);
        const tw::StyledText value = typed.area.StyledText();
        // The keys arrive one by one but share a format, so they must read as a single run.
        QCOMPARE(value.StyleRunCount(), 1);
        // The expected size comes from the font as Qt resolved it, since the area's font size in
        // points maps to a pixel size that depends on the screen.
        const int pixels = QFontInfo(styledTextFontAt(typed.area, 0)).pixelSize();
        QCOMPARE(value.StyleRun(0).Size, float(pixels));

        StyledTextShownArea copy;
        QVERIFY(QTest::qWaitForWindowExposed(&copy.area));
        copy.area.SetStyledText(value);
        // Size means pixels on the way in and out, so the copy shows the text at the same height
        // although its font was set in another unit.
        QCOMPARE(QFontInfo(styledTextFontAt(copy.area, 0)).pixelSize(), pixels);
        QCOMPARE(styledTextDescribe(copy.area.StyledText()), styledTextDescribe(value));
    }

    // Out of one area as RTF and into another.
    void area_throughRtf()
    {
        const tw::StyledText value = styledTextValue(
            {{.Text = u"Plain "_qs, .Font = u"Sans"_qs, .Size = 13},
             {.Text = u"bold"_qs, .Font = u"Sans"_qs, .Size = 13, .Bold = true},
             {.Text = u" red\nCentred é"_qs, .Font = u"Serif"_qs, .Size = 16, .TextColor = styledTextRed}},
            {ParagraphAlignment::Default, ParagraphAlignment::Center});
        StyledTextShownArea from;
        StyledTextShownArea to;
        QVERIFY(QTest::qWaitForWindowExposed(&to.area));
        from.area.SetStyledText(value);
        // The number passes through RTF unchanged, though RTF calls it points: 13 is written as 26
        // half-points and read as 13, which the second area takes as pixels again.
        to.area.SetStyledText(tw::StyledText::FromRTF(from.area.StyledText().RTFData()));
        QCOMPARE(styledTextDescribe(to.area.StyledText()), styledTextDescribe(value));
    }
};

TW_TEST_MAIN(TestStyledText)
#include "tst_styled_text.moc"
