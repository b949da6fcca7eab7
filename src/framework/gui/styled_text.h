#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

namespace tw {

// One stretch of a styled text in one style. Size is the font size: points
// in RTF, logical pixels in a text area; 0 is no size of its own.
struct StyleRun {
    explicit StyleRun(QString text = {}) : Text(std::move(text)) {}

    QString Text;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QString Font;
    float Size = 0;
    QColor TextColor = Qt::black;

    friend bool operator==(const StyleRun&, const StyleRun&) = default;
};

// Where a run lies in its text: EndPos is StartPos plus the run's length.
struct StyleRunRange {
    qint64 StartPos = 0;
    qint64 EndPos = 0;
    qint64 Length() const { return EndPos - StartPos; }
};

enum class ParagraphAlignment { Default, Left, Center, Right };

// A text with its ordered style runs, whose texts together make up the text.
// A new value holds no run. Paragraphs are separated by "\n"; each has an
// alignment (Default where none was set).
class StyledText {
public:
    StyledText() = default;

    QString Text() const;
    // Replaces the text: one run in the first run's style (a default run when
    // there is none); the paragraph alignments are dropped.
    void SetText(const QString& text);

    int StyleRunCount() const { return int(runs_.size()); }
    // OutOfBoundsException for an index outside 0..StyleRunCount()-1.
    const tw::StyleRun& StyleRun(int index) const;
    tw::StyleRunRange StyleRunRange(int index) const;
    void AppendStyleRun(const tw::StyleRun& run);
    // Inserts before the run at index (0..StyleRunCount()).
    void InsertStyleRun(const tw::StyleRun& run, int index);
    void RemoveStyleRun(int index);
    const QList<tw::StyleRun>& Runs() const { return runs_; }

    // One entry per paragraph of Text() when set; shorter lists leave the
    // remaining paragraphs at Default.
    QList<ParagraphAlignment> Alignments;
    ParagraphAlignment AlignmentOfParagraph(int paragraph) const;

    // The value as a Rich Text Format document, and back. Reading never
    // fails: what it cannot understand it skips, keeping the readable text.
    QByteArray RTFData() const;
    void SetRTFData(const QByteArray& rtf);
    static StyledText FromRTF(const QByteArray& rtf);

    friend bool operator==(const StyledText&, const StyledText&) = default;

private:
    QList<tw::StyleRun> runs_;
};

} // namespace tw
