#include "framework/gui/styled_text.h"

#include <QFont>
#include <QGuiApplication>

namespace tw {

namespace {

// What a run without a font name is written in.
QString rtfWriterDefaultFontName()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QString family = QGuiApplication::font().family();
        if (!family.isEmpty())
            return family;
    }
    return QStringLiteral("Helvetica");
}

// The RTF being written. A control word ends at the next non-letter, so a
// space goes between a word and text only when text follows.
class RtfWriterOutput {
public:
    void Word(const char* word)
    {
        bytes_ += '\\';
        bytes_ += word;
        needsDelimiter_ = true;
    }

    void Word(const char* word, int parameter)
    {
        Word(word);
        bytes_ += QByteArray::number(parameter);
    }

    // Braces, semicolons and line breaks of the document's own structure.
    void Mark(const char* mark)
    {
        bytes_ += mark;
        needsDelimiter_ = false;
    }

    // Every UTF-16 unit but the paragraph mark, which the caller writes.
    // Inside a table a semicolon ends an entry, so there it is escaped.
    void Text(QStringView text, bool inTable = false)
    {
        for (const QChar ch : text) {
            const char16_t unit = ch.unicode();
            if (unit == u'\t') {
                Word("tab");
            } else if (unit == QChar::LineSeparator) {
                Word("line");
            } else if (unit == u'\\' || unit == u'{' || unit == u'}') {
                bytes_ += '\\';
                bytes_ += char(unit);
                needsDelimiter_ = false;
            } else if (inTable && unit == u';') {
                Mark("\\'3b");
            } else if (unit < 0x20 || unit >= 0x7f) {
                bytes_ += "\\u" + QByteArray::number(qint16(unit)) + '?';
                needsDelimiter_ = false;
            } else {
                if (needsDelimiter_)
                    bytes_ += ' ';
                bytes_ += char(unit);
                needsDelimiter_ = false;
            }
        }
    }

    QByteArray Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    bool needsDelimiter_ = false;
};

void rtfWriterParagraphStart(RtfWriterOutput& out, ParagraphAlignment alignment)
{
    out.Word("pard");
    switch (alignment) {
    case ParagraphAlignment::Left: out.Word("ql"); break;
    case ParagraphAlignment::Center: out.Word("qc"); break;
    case ParagraphAlignment::Right: out.Word("qr"); break;
    case ParagraphAlignment::Default: break;
    }
}

} // namespace

QByteArray StyledText::RTFData() const
{
    const QString defaultFont = rtfWriterDefaultFontName();
    auto fontName = [&](const tw::StyleRun& run) { return run.Font.isEmpty() ? defaultFont : run.Font; };
    QStringList fonts;
    QList<QRgb> colors;
    for (const tw::StyleRun& run : runs_) {
        if (!fonts.contains(fontName(run)))
            fonts.append(fontName(run));
        if (run.TextColor.isValid() && !colors.contains(run.TextColor.rgb()))
            colors.append(run.TextColor.rgb());
    }
    if (fonts.isEmpty())
        fonts.append(defaultFont);

    RtfWriterOutput out;
    out.Mark("{");
    out.Word("rtf", 1);
    out.Word("ansi");
    out.Word("deff", 0);
    out.Mark("{");
    out.Word("fonttbl");
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        out.Mark("{");
        out.Word("f", int(i));
        out.Text(fonts[i], true);
        out.Mark(";}");
    }
    out.Mark("}\n{");
    out.Word("colortbl");
    out.Mark(";");
    for (const QRgb rgb : colors) {
        out.Word("red", qRed(rgb));
        out.Word("green", qGreen(rgb));
        out.Word("blue", qBlue(rgb));
        out.Mark(";");
    }
    out.Mark("}\n");

    int paragraph = 0;
    rtfWriterParagraphStart(out, AlignmentOfParagraph(paragraph));
    for (const tw::StyleRun& run : runs_) {
        if (run.Text.isEmpty())
            continue;
        // \plain first: a run without a size then reads back without one.
        out.Word("plain");
        out.Word("f", int(fonts.indexOf(fontName(run))));
        // Sizes beyond what any font takes are cut, so the number stays one.
        if (run.Size > 0) {
            if (const int halfPoints = qRound(std::min(run.Size, 10000.0f) * 2); halfPoints > 0)
                out.Word("fs", halfPoints);
        }
        out.Word(run.Bold ? "b" : "b0");
        out.Word(run.Italic ? "i" : "i0");
        out.Word(run.Underline ? "ul" : "ulnone");
        out.Word("cf", run.TextColor.isValid() ? int(colors.indexOf(run.TextColor.rgb())) + 1 : 0);
        const QStringList lines = run.Text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                out.Word("par");
                out.Mark("\n");
                rtfWriterParagraphStart(out, AlignmentOfParagraph(++paragraph));
            }
            out.Text(lines[i]);
        }
    }
    out.Mark("}");
    return out.Bytes();
}

} // namespace tw
