// Prints how long one menu-enabling pass of the main window takes with
// 100,000 of 200,000 remote rows selected (the analysis reads every selected
// row's item), in one span and as every other row (100,000 spans of one row).
// Its reference, in the same run, is a plain walk of the same selection that
// reads each selected row's item and tests its kind, the least such an
// analysis can do; the mark is the pass within twice that walk. Each
// selection is timed in several runs, every run printed, then the medians.
//
//   bench_menu_enabling
#include "bench_environment.h"
#include "bench_median.h"

#include "mainwindow/layout/main_window_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <QTextStream>

#include <vector>

namespace {

constexpr int kBenchMenuRows = 100'000;
constexpr int kBenchMenuRuns = 5;
constexpr double kBenchMenuMark = 2.0;

double benchMenu_PassMs(Dlg_Main& w)
{
    QElapsedTimer clock;
    clock.start();
    w.Interface_EnableMenuItems();
    return clock.nsecsElapsed() / 1e6;
}

// The reference: each selected row's item read and its kind tested.
double benchMenu_WalkMs(const tw::ListBox& files, int& folders)
{
    QElapsedTimer clock;
    clock.start();
    folders = 0;
    for (const QItemSelectionRange& range : files.selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            const FTP_DirectoryItemPtr item = files.CellTagAs<FTP_DirectoryItemPtr>(row, 0);
            if (item && FTP_KindOf(*item) == FTP_EntryKind::Folder)
                ++folders;
        }
    }
    return clock.nsecsElapsed() / 1e6;
}

// Selects whole rows, count of them from row 0, step rows apart. The ranges
// span every column already and the old selection is cleared first: with the
// Rows flag the model merges each range into the others, and against an old
// selection it compares every range with every other, both quadratic.
void benchMenu_Select(tw::ListBox& files, int count, int step)
{
    const QAbstractItemModel& model = *files.model();
    const int lastColumn = model.columnCount() - 1;
    QItemSelection rows;
    if (step == 1) {
        rows.select(model.index(0, 0), model.index(count - 1, lastColumn));
    } else {
        rows.reserve(count);
        for (int i = 0; i < count * step; i += step)
            rows.append(QItemSelectionRange(model.index(i, 0), model.index(i, lastColumn)));
    }
    files.selectionModel()->clearSelection();
    files.selectionModel()->select(rows, QItemSelectionModel::Select);
}

// Times the pass and the walk over the selection made, every run printed;
// answers whether the medians meet the mark.
bool benchMenu_Measure(QTextStream& out, Dlg_Main& w, const QString& what)
{
    const tw::ListBox& files = *w.LB_Files();
    std::vector<double> passes;
    std::vector<double> walks;
    for (int run = 1; run <= kBenchMenuRuns; ++run) {
        const double pass = benchMenu_PassMs(w);
        int folders = 0;
        const double walk = benchMenu_WalkMs(files, folders);
        passes.push_back(pass);
        walks.push_back(walk);
        out << what << ", run " << run << ": enabling pass " << pass << " ms (" << w.Status_SelectedFilesCount
            << " counted), reference walk " << walk << " ms (" << folders << " folders)\n";
        out.flush();
    }
    const double ratio = twbench::Median(passes) / twbench::Median(walks);
    const bool met = ratio <= kBenchMenuMark;
    out << what << ": median pass " << twbench::Median(passes) << " ms, median walk " << twbench::Median(walks)
        << " ms, " << ratio << "x (mark <= " << kBenchMenuMark << "x): " << (met ? "met" : "NOT met") << "\n";
    out.flush();
    return met;
}

} // namespace

int main(int argc, char** argv)
{
    twbench::UseBuildTree();
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    twbench::UseHome(home.path());
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QElapsedTimer setUp;
    setUp.start();

    MainWindowFixture fixture;
    Dlg_Main& w = fixture.w();
    w.Interface_SelectPanel(2);
    tw::ListBox& files = *w.LB_Files();
    for (int i = 0; i < kBenchMenuRows * 2; ++i) {
        auto item = FTP_DirectoryItemPtr::create();
        item->Name = QStringLiteral("file%1.txt").arg(i);
        item->Folder = i % 1000 == 999;
        files.AddRow(item->Name);
        files.SetCellTag(files.LastIndex(), 0, QVariant::fromValue(item));
    }
    w.Interface_SetFocusedControl(&files);
    // Rows added in a batch reach the view at its next read.
    files.ListIndex();
    out << "set-up: " << kBenchMenuRows * 2 << " remote rows in " << setUp.elapsed() << " ms\n";
    out.flush();

    setUp.restart();
    benchMenu_Select(files, kBenchMenuRows, 1);
    out << "selected " << kBenchMenuRows << " rows in one span in " << setUp.elapsed() << " ms\n";
    const bool spanMet = benchMenu_Measure(out, w, QStringLiteral("one span of %1 rows").arg(kBenchMenuRows));

    setUp.restart();
    benchMenu_Select(files, kBenchMenuRows, 2);
    out << "selected every other row of " << kBenchMenuRows * 2 << " in " << setUp.elapsed() << " ms\n";
    const bool scatteredMet = benchMenu_Measure(
        out, w, QStringLiteral("every other row of %1").arg(kBenchMenuRows * 2));
    out << "marks " << (spanMet && scatteredMet ? "met" : "NOT met") << "\n";
    return 0;
}
