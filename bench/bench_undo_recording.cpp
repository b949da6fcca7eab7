// Prints how long the undoable text field takes to record 1,000 and 10,000
// mixed edits (typed characters, Backspace, Delete, caret moves and pastes
// through the menu router) and to undo them again in reverse, beside the same
// key presses on a bare QTextEdit that records nothing.
//
//   QT_QPA_PLATFORM=offscreen bench_undo_recording
#include "editor/textfield/undoable_edit_field.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/window_base.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTextEdit>
#include <QTextStream>
#include <QtTest>

namespace {

// One edit a letter: t types a character, N a line end, B Backspace, D
// Delete, L and R move the caret, P pastes. The text grows by a line of about
// fifteen characters each round, so later edits work in a longer text.
constexpr QStringView kBenchUndoScript = u"ttttttBLLtDRPtttBBRN";

// A window whose one control is the field; it keeps every action reported.
class BenchUndoHost final : public tw::WindowBase {
public:
    BenchUndoHost() { Super_Constructor(); }
    UndoableEditField* field = nullptr;
    QList<UndoableActionPtr> actions;

protected:
    void Layout() override { resize(600, 400); }
    void CreateControls() override
    {
        field = RegisterControl(QStringLiteral("ED_Text"), new UndoableEditField);
        field->setGeometry(10, 10, 580, 380);
        // As on the editor window.
        field->SetAllowStyledText(false);
        field->FieldEvents.Modified.Bind([this](UndoableEditField*, UndoableActionPtr a) { actions << a; });
    }
};

// Plays edits of the script on the widget; paste is how each widget pastes.
template <class Paste>
void benchUndo_Play(QWidget* widget, int edits, Paste&& paste)
{
    for (int i = 0; i < edits; ++i) {
        switch (kBenchUndoScript[i % kBenchUndoScript.size()].unicode()) {
        case u't': QTest::keyClick(widget, char('a' + i % 26)); break;
        case u'N': QTest::keyClick(widget, Qt::Key_Return); break;
        case u'B': QTest::keyClick(widget, Qt::Key_Backspace); break;
        case u'D': QTest::keyClick(widget, Qt::Key_Delete); break;
        case u'L': QTest::keyClick(widget, Qt::Key_Left); break;
        case u'R': QTest::keyClick(widget, Qt::Key_Right); break;
        case u'P': paste(); break;
        }
    }
}

struct BenchUndoFigures {
    double recordMs = 0;
    double undoMs = 0;
    double bareMs = 0;
    int actions = 0;
    bool restored = false;
    bool sameText = false;
};

double benchUndo_Ms(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

BenchUndoFigures benchUndo_Run(int edits)
{
    BenchUndoFigures figures;
    BenchUndoHost host;
    host.Show();
    host.activateWindow();
    if (!QTest::qWaitForWindowActive(&host))
        qWarning("the bench window did not become active");
    UndoableEditField& field = *host.field;
    field.setFocus();

    QElapsedTimer clock;
    clock.start();
    benchUndo_Play(&field, edits, [] {
        if (!tw::Router().ChooseByName(u"EditPaste"))
            qWarning("the paste went nowhere");
    });
    figures.recordMs = benchUndo_Ms(clock);
    const QString recorded = field.Text();

    const QList<UndoableActionPtr> done = host.actions;
    figures.actions = int(done.size());
    clock.restart();
    for (auto it = done.rbegin(); it != done.rend(); ++it)
        field.Undo(*it);
    figures.undoMs = benchUndo_Ms(clock);
    figures.restored = field.Text().isEmpty();
    host.hide();

    QTextEdit bare;
    bare.setUndoRedoEnabled(false);
    bare.setAcceptRichText(false);
    bare.resize(580, 380);
    bare.show();
    bare.activateWindow();
    if (!QTest::qWaitForWindowActive(&bare))
        qWarning("the bare text edit did not become active");
    clock.restart();
    benchUndo_Play(&bare, edits, [&bare] { bare.paste(); });
    figures.bareMs = benchUndo_Ms(clock);
    figures.sameText = bare.toPlainText() == recorded;
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::clipboard()->setText(QStringLiteral("pasted "));
    QTextStream out(stdout);

    out << "edits   actions   field record ms   field undo ms   bare QTextEdit ms   record/bare   undone\n";
    for (const int edits : {1'000, 10'000}) {
        const BenchUndoFigures f = benchUndo_Run(edits);
        out << qSetFieldWidth(5) << edits << qSetFieldWidth(0) << "   " << qSetFieldWidth(7) << f.actions
            << qSetFieldWidth(0) << "   " << qSetFieldWidth(15) << QString::number(f.recordMs, 'f', 1)
            << qSetFieldWidth(0) << "   " << qSetFieldWidth(13) << QString::number(f.undoMs, 'f', 1)
            << qSetFieldWidth(0) << "   " << qSetFieldWidth(17) << QString::number(f.bareMs, 'f', 1)
            << qSetFieldWidth(0) << "   " << qSetFieldWidth(11)
            << QString::number(f.bareMs > 0 ? f.recordMs / f.bareMs : 0, 'f', 1) << qSetFieldWidth(0) << "   "
            << (f.restored ? "yes" : "NO") << (f.sameText ? "" : " (the two texts differ)") << '\n';
        out.flush();
    }
    return 0;
}
