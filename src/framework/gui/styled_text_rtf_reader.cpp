/*
 * Turns RTF bytes into a StyledText: runs of equally styled text plus paragraph alignments. Data
 * without an RTF opening takes a separate path and is decoded as plain text. For RTF, a single
 * pass over the tokens updates a current group state, which braces save and restore, and each text
 * character gets the style that state yields at that moment. Fonts and colours are looked up right
 * then, so their tables have to come before the text that uses them. Unknown control words are
 * passed over without hiding the text around them.
 */
#include "framework/gui/rtf_tokenizer.h"
#include "framework/gui/styled_text.h"

#include <QHash>
#include <QStringDecoder>

namespace tw {

namespace {

// Windows code page 1252, the ANSI character set of RTF: Latin-1 but for
// 0x80..0x9F, whose unassigned bytes stay as they are.
char16_t rtfReaderFromCp1252(uchar byte)
{
    static constexpr char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    // A byte in the special range is counted from 0x80: 0x93 takes entry 19, 0x201C. Others, such
    // as 0x41 or 0xE9, already equal their Latin-1 code.
    return byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : char16_t(byte);
}

// Groups whose content is no text of the document.
bool rtfReaderIsIgnorableDestination(const QByteArray& word)
{
    static const QList<QByteArray> words = {
        "stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf", "footer", "footerl",
        "footerr", "footerf", "footnote", "generator", "fldinst", "object", "listtable",
        "listoverridetable", "revtbl", "rsidtbl", "filetbl", "themedata", "colorschememapping",
        "latentstyles", "datastore", "xmlnstbl", "pn", "pntext", "nonshppict", "shp", "ftnsep",
        "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "private", "userprops", "xe", "tc",
    };
    // Only the exact word matches. A field's instruction is skipped through fldinst, while its
    // result, whose word is not listed, stays text.
    return words.contains(word);
}

// The state has a single underline flag, so all these patterns set the same one. ulnone is left to
// controlWord, as it turns the flag off whatever its parameter.
bool rtfReaderIsUnderlineWord(const QByteArray& word)
{
    static const QList<QByteArray> words = {
        "ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth",
        "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave",
    };
    return words.contains(word);
}

// Control words that stand for one character.
char16_t rtfReaderCharacterWord(const QByteArray& word)
{
    // "line" gives a line separator and not '\n', so it breaks the line without starting a
    // paragraph that would need its own alignment entry.
    static const QHash<QByteArray, char16_t> characters = {
        {"tab", u'\t'}, {"line", QChar::LineSeparator}, {"emdash", 0x2014}, {"endash", 0x2013},
        {"bullet", 0x2022}, {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C},
        {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005},
    };
    // 0 stands for "no such word"; the last branch of controlWord relies on it to ignore what it
    // does not know.
    return characters.value(word, 0);
}

// Where a group's characters go: into the runs, into a font name, or nowhere. A colour table drops
// its characters too, apart from the semicolons that end its entries.
enum class RtfDestination { Text, FontTable, ColorTable, Skip };

// What a group sets and its subgroups inherit.
struct RtfGroupState {
    RtfDestination Destination = RtfDestination::Text;
    // -1: the document's default font.
    int Font = -1;
    // Twice the size, as \fs gives it; 0 when none is set.
    int HalfPoints = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    // Index into colors_, checked only when a style is made from it.
    int Color = 0;
    int UnicodeSkip = 1;
    ParagraphAlignment Alignment = ParagraphAlignment::Default;

    // openGroup merges equal states, so a field left out of this comparison would be lost when a
    // group closes. The defaulted form takes in new fields by itself.
    friend bool operator==(const RtfGroupState&, const RtfGroupState&) = default;

    void ResetCharacterFormat()
    {
        Font = -1;
        HalfPoints = 0;
        Bold = Italic = Underline = false;
        Color = 0;
    }
};

// Good for one document: Read does not reset the members first, so each document needs a fresh
// reader.
class RtfReader {
public:
    StyledText Read(QByteArrayView rtf);

private:
    void openGroup();
    void closeGroup();
    void controlWord(const RtfToken& token);
    void controlSymbol(char symbol);
    void plainCharacter(char c);
    void character(char16_t unit);
    void paragraphMark();
    void finishFont();
    void finishColor(bool entryEnded);
    tw::StyleRun styleOfState() const;

    // Beyond any real document's sizes; keeps the numbers of a hostile one
    // within what a font can take.
    static constexpr int maxHalfPoints = 20000;

    RtfGroupState state_;
    // The outer groups' states, each with how many groups in a row opened on
    // it: a run of braces costs one entry.
    QList<std::pair<RtfGroupState, qsizetype>> stack_;
    // Replacement characters of the last \u still to drop.
    int pendingSkip_ = 0;

    int defaultFont_ = -1;
    QHash<int, QString> fonts_;
    // Number of the font entry being read; -1 between entries, when a collected name is thrown
    // away.
    int fontNumber_ = -1;
    QString fontName_;
    QList<QColor> colors_;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    // Tells an entry that spells out black, 0, 0, 0, from an empty one, which is the automatic
    // colour.
    bool colorComponents_ = false;

    QList<tw::StyleRun> runs_;
    QList<ParagraphAlignment> alignments_;
    // Alignment of the paragraph being read, kept outside the group state: in {\qc Title}\par the
    // group is closed before the paragraph ends, yet Title must stay centred.
    ParagraphAlignment paragraphAlignment_ = ParagraphAlignment::Default;
};

StyledText RtfReader::Read(QByteArrayView rtf)
{
    RtfTokenizer tokenizer(rtf);
    for (RtfToken token = tokenizer.Next(); token.Type != RtfToken::Kind::End; token = tokenizer.Next()) {
        if (token.Type == RtfToken::Kind::GroupStart || token.Type == RtfToken::Kind::GroupEnd) {
            // A brace ends the fallback early. Were it counted as a replacement character, the
            // group stack would lose its balance.
            pendingSkip_ = 0;
            if (token.Type == RtfToken::Kind::GroupStart)
                openGroup();
            else
                closeGroup();
            continue;
        }
        // Any token but a brace counts as one here, be it a letter, a hex byte or a control word.
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            continue;
        }
        switch (token.Type) {
        case RtfToken::Kind::ControlWord: controlWord(token); break;
        case RtfToken::Kind::ControlSymbol: controlSymbol(token.Byte); break;
        case RtfToken::Kind::HexByte: character(rtfReaderFromCp1252(uchar(token.Byte))); break;
        case RtfToken::Kind::Character: plainCharacter(token.Byte); break;
        case RtfToken::Kind::GroupStart:
        case RtfToken::Kind::GroupEnd:
        case RtfToken::Kind::End: break;
        }
    }
    finishFont();
    finishColor(false);

    // The last paragraph has no mark after it, so its alignment is added here.
    alignments_.append(paragraphAlignment_);
    // Trailing defaults carry nothing: Center, Default, Default is stored as Center alone.
    while (!alignments_.isEmpty() && alignments_.back() == ParagraphAlignment::Default)
        alignments_.removeLast();
    StyledText value;
    for (const tw::StyleRun& run : runs_)
        value.AppendStyleRun(run);
    value.Alignments = alignments_;
    return value;
}

void RtfReader::openGroup()
{
    // Three braces in a row on one state give a single entry with count 3, which closeGroup counts
    // down again.
    if (!stack_.isEmpty() && stack_.back().first == state_)
        ++stack_.back().second;
    else
        stack_.append({state_, 1});
}

void RtfReader::closeGroup()
{
    // A brace without its opening one closes nothing.
    if (stack_.isEmpty())
        return;
    // Taken as a copy, because the entry may be removed before the state is restored.
    const RtfGroupState outer = stack_.back().first;
    if (--stack_.back().second == 0)
        stack_.removeLast();
    // Tables whose last entry lacks its semicolon still keep it.
    if (state_.Destination == RtfDestination::FontTable)
        finishFont();
    // Only leaving the table ends its entry; a group nested inside the table must not split one
    // colour in two.
    if (state_.Destination == RtfDestination::ColorTable && outer.Destination != RtfDestination::ColorTable)
        finishColor(false);
    state_ = outer;
}

void RtfReader::controlWord(const RtfToken& token)
{
    // Nothing inside a skipped group can switch it back to text; only its closing brace does, by
    // restoring the outer state.
    if (state_.Destination == RtfDestination::Skip)
        return;
    const QByteArray& word = token.Word;
    const int parameter = token.Parameter;
    // For toggles: \b and \b1 turn bold on, \b0 turns it off.
    const bool on = !token.HasParameter || parameter != 0;

    if (word == "fonttbl") {
        state_.Destination = RtfDestination::FontTable;
    } else if (word == "colortbl") {
        state_.Destination = RtfDestination::ColorTable;
    } else if (rtfReaderIsIgnorableDestination(word)) {
        state_.Destination = RtfDestination::Skip;
    } else if (word == "f") {
        if (state_.Destination == RtfDestination::FontTable) {
            // The number opens a new entry, so the name gathered for the one before is stored
            // first.
            finishFont();
            fontNumber_ = parameter;
        } else {
            state_.Font = token.HasParameter ? parameter : -1;
        }
    } else if (word == "deff") {
        defaultFont_ = parameter;
    } else if (word == "fs") {
        state_.HalfPoints = std::clamp(parameter, 0, maxHalfPoints);
    } else if (word == "b") {
        state_.Bold = on;
    } else if (word == "i") {
        state_.Italic = on;
    } else if (rtfReaderIsUnderlineWord(word)) {
        state_.Underline = on;
    } else if (word == "ulnone") {
        state_.Underline = false;
    } else if (word == "cf") {
        state_.Color = parameter;
    } else if (word == "plain") {
        state_.ResetCharacterFormat();
    } else if (word == "red" || word == "green" || word == "blue") {
        int& component = word == "red" ? red_ : word == "green" ? green_ : blue_;
        component = std::clamp(parameter, 0, 255);
        colorComponents_ = true;
    } else if (word == "uc") {
        state_.UnicodeSkip = std::max(parameter, 0);
    } else if (word == "u" && token.HasParameter) {
        const int unit = parameter < 0 ? parameter + 65536 : parameter;
        if (unit >= 0 && unit <= 0xFFFF)
            character(char16_t(unit));
        pendingSkip_ = state_.UnicodeSkip;
    } else if (word == "pard" || word == "ql" || word == "qc" || word == "qr") {
        state_.Alignment = word == "ql"   ? ParagraphAlignment::Left
                           : word == "qc" ? ParagraphAlignment::Center
                           : word == "qr" ? ParagraphAlignment::Right
                                          : ParagraphAlignment::Default;
        // Takes effect for the whole current paragraph, even after some of its text.
        if (state_.Destination == RtfDestination::Text)
            paragraphAlignment_ = state_.Alignment;
    } else if (word == "par") {
        paragraphMark();
    } else if (const char16_t named = rtfReaderCharacterWord(word)) {
        character(named);
    }
}

void RtfReader::controlSymbol(char symbol)
{
    switch (symbol) {
    case '\\':
    case '{':
    case '}': character(char16_t(symbol)); break;
    case '~': character(0x00A0); break;
    case '-': character(0x00AD); break;
    case '_': character(0x2011); break;
    // An optional destination: one this reader does not know.
    case '*': state_.Destination = RtfDestination::Skip; break;
    default: break;
    }
}

void RtfReader::plainCharacter(char c)
{
    if (c == ';' && state_.Destination == RtfDestination::FontTable) {
        finishFont();
        return;
    }
    if (c == ';' && state_.Destination == RtfDestination::ColorTable) {
        finishColor(true);
        return;
    }
    // Raw line breaks in the source are only layout; real breaks come from control words.
    if ((uchar(c) < 0x20 && c != '\t') || c == 0x7f)
        return;
    character(rtfReaderFromCp1252(uchar(c)));
}

void RtfReader::character(char16_t unit)
{
    switch (state_.Destination) {
    case RtfDestination::Text: {
        tw::StyleRun style = styleOfState();
        if (!runs_.isEmpty()) {
            // The text is set aside for the comparison: a copy of it would
            // make every appended character copy the whole run.
            tw::StyleRun& last = runs_.back();
            QString text = std::move(last.Text);
            // A moved-from string has no promised content, and the comparison needs it empty like
            // the new style's text.
            last.Text.clear();
            const bool sameStyle = style == last;
            last.Text = std::move(text);
            if (sameStyle) {
                last.Text += QChar(unit);
                return;
            }
        }
        style.Text = QString(QChar(unit));
        runs_.append(style);
        return;
    }
    case RtfDestination::FontTable:
        fontName_ += QChar(unit);
        return;
    case RtfDestination::ColorTable:
    case RtfDestination::Skip: return;
    }
}

void RtfReader::paragraphMark()
{
    if (state_.Destination != RtfDestination::Text)
        return;
    // The break is a character of the text, in the current style, and goes in before the next
    // paragraph's alignment is taken up.
    character(u'\n');
    alignments_.append(paragraphAlignment_);
    // The next paragraph starts from the group's alignment, not from one set in a group closed
    // since.
    paragraphAlignment_ = state_.Alignment;
}

// A font name ends at its semicolon, at the next font's number or with its
// group.
void RtfReader::finishFont()
{
    const QString name = fontName_.trimmed();
    // The first definition of a number wins. Text ahead of any \f has no number and is dropped.
    if (fontNumber_ >= 0 && !name.isEmpty() && !fonts_.contains(fontNumber_))
        fonts_.insert(fontNumber_, name);
    fontName_.clear();
    fontNumber_ = -1;
}

// An entry ends at its semicolon, or with the table when that is missing. One
// without components is the automatic colour.
void RtfReader::finishColor(bool entryEnded)
{
    // After the usual closing semicolon nothing is pending, and the end of the table must not add
    // an extra entry.
    if (!entryEnded && !colorComponents_)
        return;
    // An empty entry still takes its place, or later numbers would shift: in \colortbl;\red255;
    // entry 0 is automatic and \cf1 is red.
    colors_.append(colorComponents_ ? QColor(red_, green_, blue_) : QColor());
    red_ = green_ = blue_ = 0;
    colorComponents_ = false;
}

tw::StyleRun RtfReader::styleOfState() const
{
    tw::StyleRun style;
    // Without a usable number the key is -1, which is never stored, so the name comes out empty,
    // as it does for an unknown font.
    style.Font = fonts_.value(state_.Font >= 0 ? state_.Font : defaultFont_);
    // \fs25 gives 12.5.
    style.Size = float(state_.HalfPoints) / 2;
    style.Bold = state_.Bold;
    style.Italic = state_.Italic;
    style.Underline = state_.Underline;
    // Entries without components, usually the first, and unknown numbers
    // are the automatic colour.
    if (state_.Color >= 0 && state_.Color < colors_.size() && colors_[state_.Color].isValid())
        style.TextColor = colors_[state_.Color];
    return style;
}

// Text that is no RTF document: UTF-8 when it decodes as that, else ANSI.
StyledText rtfReaderPlainText(QByteArrayView data)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(data);
    // The decoder converts only when the result is assigned to the string, so the error can be
    // asked for only after that.
    if (utf8.hasError()) {
        text.clear();
        for (const char c : data)
            text += QChar(rtfReaderFromCp1252(uchar(c)));
    }
    // Pairs go first; otherwise each \r\n would end up as two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    StyledText value;
    if (!text.isEmpty())
        value.SetText(text);
    return value;
}

// The document from its opening brace, past a byte order mark and white
// space; empty when the data is no RTF.
QByteArrayView rtfReaderDocument(QByteArrayView data)
{
    QByteArrayView rest = data;
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    while (!rest.isEmpty() && QChar::isSpace(uchar(rest.front())))
        rest = rest.sliced(1);
    // The result is a view into the caller's bytes, which must outlive it.
    return rest.startsWith("{\\rtf") || rest.startsWith("{\\urtf") ? rest : QByteArrayView();
}

} // namespace

StyledText StyledText::FromRTF(const QByteArray& rtf)
{
    const QByteArrayView document = rtfReaderDocument(rtf);
    // The plain path gets the original bytes, so leading white space is kept as text.
    if (document.isEmpty())
        return rtfReaderPlainText(rtf);
    return RtfReader().Read(document);
}

} // namespace tw
