// Prints how long a shown list box takes to take 100,000 rows of 4 columns, one
// AddRow at a time as a directory listing adds them, and to sort them through a
// row-comparison hook that reads each row's cell tag of column 0, as the file
// lists keep their items there.
#include "framework/gui/list_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>

namespace {

constexpr int kRows = 100000;

bool bySize(tw::ListBox* list, int row1, int row2, int column, int& result)
{
    if (column != 2)
        return false;
    const qint64 a = list->CellTagAs<qint64>(row1, 0);
    const qint64 b = list->CellTagAs<qint64>(row2, 0);
    result = a < b ? -1 : (a > b ? 1 : 0);
    return true;
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    tw::ListBox list;
    list.SetColumnCount(4);
    list.SetColumnWidths(QStringLiteral("*,30%,10%,10%"));
    list.resize(800, 600);
    list.show();
    list.Events.RowComparison.Bind(&bySize);
    settle();

    QRandomGenerator random(42);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRows; ++i) {
        const qint64 size = random.bounded(1 << 30);
        list.AddRow({QStringLiteral("file %1.txt").arg(i), QStringLiteral("2026-12-15 10:%1").arg(i % 60),
                     QString::number(size), QStringLiteral("Text")});
        list.SetCellTag(list.LastIndex(), 0, size);
    }
    settle();
    const qint64 addMs = timer.elapsed();

    timer.restart();
    list.SetSortingColumn(2);
    list.Sort();
    settle();
    const qint64 hookMs = timer.elapsed();

    timer.restart();
    list.SetSortingColumn(0);
    list.Sort();
    settle();
    const qint64 textMs = timer.elapsed();

    std::printf("list box, %d rows x 4 columns, shown:\n", kRows);
    std::printf("  add:              %lld ms\n", static_cast<long long>(addMs));
    std::printf("  sort through hook: %lld ms\n", static_cast<long long>(hookMs));
    std::printf("  sort by text:      %lld ms\n", static_cast<long long>(textMs));
    return 0;
}
