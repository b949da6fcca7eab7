// Prints how long one menu-enabling pass of the main window takes with
// 100,000 remote rows selected (the analysis reads every selected row's item),
// and the same pass with every other row selected (100,000 spans of one row).
//
//   bench_menu_enabling
#include "bench_environment.h"

#include "mainwindow/layout/main_window_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int kBenchMenuRows = 100'000;

qint64 benchMenu_Pass(Dlg_Main& w)
{
    QElapsedTimer clock;
    clock.start();
    w.Interface_EnableMenuItems();
    return clock.nsecsElapsed() / 1000;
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

    const auto selectRows = [&files](int step) {
        QItemSelection rows;
        for (int i = 0; i < kBenchMenuRows * step; i += step)
            rows.select(files.model()->index(i, 0), files.model()->index(i, 0));
        files.selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    // Rows added in a batch reach the view at its next read.
    files.ListIndex();
    files.selectionModel()->select(QItemSelection(files.model()->index(0, 0), files.model()->index(kBenchMenuRows - 1, 0)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const qint64 contiguous = benchMenu_Pass(w);
    out << "one enabling pass, " << kBenchMenuRows << " of " << kBenchMenuRows * 2
        << " remote rows selected in one span: " << contiguous / 1000.0 << " ms (" << w.Status_SelectedFilesCount
        << " counted)\n";

    selectRows(2);
    const qint64 scattered = benchMenu_Pass(w);
    out << "one enabling pass, every other row of " << kBenchMenuRows * 2 << " selected: " << scattered / 1000.0
        << " ms (" << w.Status_SelectedFilesCount << " counted)\n";
    return 0;
}
