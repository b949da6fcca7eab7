// Prints how long the editor's search takes in a 10 MB text with 100,000
// occurrences, three rounds, each printed: 1,000 Find Next near the end of
// the text through the plain field (the mark: 20 ms each at most), and one
// Replace All through the plain field, with the view at the end and at the
// top, and one through the syntax editor's find bar, each beside
// QString::replace of the same text in the same round (the mark: 3 times
// that at most), each plain field's one followed by its Undo (the mark: 3
// times the Replace All at most), and one QRegularExpression scan.
//
//   QT_QPA_PLATFORM=offscreen bench_editor_find
#include "editor/editor_find.h"
#include "editor/textfield/c_find_settings.h"
#include "editor/textfield/undoable_edit_field.h"
#include "kits/graffiti/graffiti_find_bar.h"
#include "kits/graffiti/graffiti_syntax_editor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextStream>

namespace {

constexpr int kBenchFindLines = 100'000;
constexpr int kBenchFindNexts = 1'000;
constexpr int kBenchFindRounds = 3;
constexpr double kBenchFindNextMarkMs = 20;
constexpr double kBenchReplaceAllMark = 3;
constexpr double kBenchUndoMark = 3;

// 100,000 lines of 100 characters, each with one "needle".
QString benchFindText()
{
    const QString filler(88, u'x');
    QString text;
    text.reserve(qsizetype(kBenchFindLines) * 100);
    for (int n = 0; n < kBenchFindLines; ++n)
        text += QStringLiteral("%1 needle %2\n").arg(n % 1000, 3, 10, QChar(u'0')).arg(filler);
    return text;
}

double benchFindSeconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

const char* benchFindMet(bool met)
{
    return met ? "met" : "NOT met";
}

// One Replace All through the field and its Undo, the view left where it
// is: the field lays out at once what the lines shown need.
void benchFieldReplaceAll(QTextStream& out, UndoableEditField& field, const QString& text, const QString& replaced,
                          double reference, const char* where)
{
    int actions = 0;
    UndoableActionPtr replaceAction;
    field.FieldEvents.Modified.Bind([&actions, &replaceAction](UndoableEditField*, UndoableActionPtr action) {
        ++actions;
        replaceAction = action;
    });
    cFindSettings all(&field, u"needle"_qs, false, false, false, 0, text.size(), 0, u"pin"_qs);
    QElapsedTimer timer;
    timer.start();
    Editor_DocumentFind(all, false);
    const double fieldSeconds = benchFindSeconds(timer);
    out << "  Replace All through the field, " << where << ": " << fieldSeconds << " s ("
        << fieldSeconds / reference << " times the reference; " << actions << " action, text "
        << (field.Text() == replaced ? "as QString::replace" : "DIFFERENT") << "); mark: " << kBenchReplaceAllMark
        << " times, " << benchFindMet(fieldSeconds <= kBenchReplaceAllMark * reference) << Qt::endl;

    // The Undo reports the Redo, which takes the pointer's place.
    const UndoableActionPtr done = replaceAction;
    timer.restart();
    field.Undo(done);
    const double undoSeconds = benchFindSeconds(timer);
    out << "  its Undo:                             " << undoSeconds << " s (" << undoSeconds / fieldSeconds
        << " times the Replace All; text " << (field.Text() == text ? "as before" : "DIFFERENT") << "); mark: "
        << kBenchUndoMark << " times, " << benchFindMet(undoSeconds <= kBenchUndoMark * fieldSeconds) << Qt::endl;
    field.FieldEvents.Modified.Unbind();
}

void benchFindRound(QTextStream& out, const QString& text, int round)
{
    out << "round " << round << ":" << Qt::endl;
    QElapsedTimer timer;
    timer.start();
    QString replaced = text;
    replaced.replace(u"needle"_qs, u"pin"_qs);
    const double reference = benchFindSeconds(timer);
    out << "  QString::replace (the reference):     " << reference << " s" << Qt::endl;

    timer.restart();
    const QRegularExpression pattern(u"needle"_qs, QRegularExpression::CaseInsensitiveOption
                                                      | QRegularExpression::UseUnicodePropertiesOption);
    qsizetype found = 0;
    for (QRegularExpressionMatchIterator it = pattern.globalMatch(text); it.hasNext(); it.next())
        ++found;
    out << "  QRegularExpression scan (" << found << "):    " << benchFindSeconds(timer) << " s" << Qt::endl;

    UndoableEditField field;
    // As on the editor window.
    field.SetAllowStyledText(false);
    field.resize(800, 600);
    field.show();
    timer.restart();
    field.SetText(text);
    out << "  the text into the field (not searched): " << benchFindSeconds(timer) << " s" << Qt::endl;

    // Near the end: the last 1,000 occurrences, one after the other.
    cFindSettings next(&field, u"needle"_qs, false, false, false, 0, text.size(), 0, QString());
    field.SetSelectionStart(int(text.size() - qsizetype(kBenchFindNexts + 1) * 100));
    timer.restart();
    for (int n = 0; n < kBenchFindNexts; ++n) {
        next.mStartPosition = field.SelectionStart() + field.SelectionLength();
        next.mStopPosition = text.size();
        Editor_DocumentFind(next, false);
    }
    const double eachMs = benchFindSeconds(timer) / kBenchFindNexts * 1000;
    out << "  1,000 Find Next near the end:         " << benchFindSeconds(timer) << " s (" << eachMs
        << " ms each, at " << field.SelectionStart() << "); mark: " << kBenchFindNextMarkMs << " ms each, "
        << benchFindMet(eachMs <= kBenchFindNextMarkMs) << Qt::endl;

    benchFieldReplaceAll(out, field, text, replaced, reference, "the view at the end");
    field.SetSelectionStart(0);
    field.SetScrollPosition(0);
    benchFieldReplaceAll(out, field, text, replaced, reference, "the view at the top");

    kits::GraffitiSyntaxEditor editor;
    editor.resize(800, 600);
    editor.show();
    editor.SetText(text);
    editor.ShowFind();
    editor.FindBar().Field().setText(u"needle"_qs);
    editor.FindBar().ReplaceField().setText(u"pin"_qs);
    timer.restart();
    const int count = editor.FindBar().ReplaceAll();
    const double barSeconds = benchFindSeconds(timer);
    out << "  Replace All through the find bar:     " << barSeconds << " s (" << barSeconds / reference
        << " times the reference; " << count << " occurrences, text "
        << (editor.Text() == replaced ? "as QString::replace" : "DIFFERENT") << "); mark: " << kBenchReplaceAllMark
        << " times, " << benchFindMet(barSeconds <= kBenchReplaceAllMark * reference) << Qt::endl;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QString text = benchFindText();
    out << "text: " << text.size() << " characters, " << kBenchFindLines << " occurrences" << Qt::endl;
    for (int round = 1; round <= kBenchFindRounds; ++round)
        benchFindRound(out, text, round);
    return 0;
}
