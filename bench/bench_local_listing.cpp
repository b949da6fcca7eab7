// Prints how long the local list takes to show a made folder of 100,000 files
// (20 extensions, 1 % without one, some folders) through Local_Directory_Change,
// from the call to the rows sorted and counted (the mark: the first showing
// within 1 s). The folder is shown twice and both are printed: the first time
// asks the system for each kind's icon.
//
//   bench_local_listing
#include "bench_paths.h"

#include "app/main.h"
#include "mainwindow/layout/main_window_fixture.h"
#include "mainwindow/remote/c_navigation_history.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <string_view>

namespace {

constexpr int kBenchLocalFiles = 100'000;
constexpr int kBenchLocalFolders = 200;
constexpr int kBenchLocalExtensions = 20;
constexpr qint64 kBenchLocalMarkMs = 1000;

bool benchLocalMakeTree(const QString& root, QTextStream& out)
{
    const QDir dir(root);
    for (int i = 0; i < kBenchLocalFolders; ++i) {
        if (!dir.mkdir(QStringLiteral("folder %1").arg(i))) {
            out << "could not make the folders\n";
            return false;
        }
    }
    for (int i = 0; i < kBenchLocalFiles; ++i) {
        const QString name = i % 100 == 0 ? QStringLiteral("plain%1").arg(i)
                                          : QStringLiteral("file%1.ext%2").arg(i).arg(i % kBenchLocalExtensions);
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly)) {
            out << "could not make " << name << "\n";
            return false;
        }
        file.write(QByteArray(i % 4096, 'x'));
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("TW_SOURCE_DIR"))
        qputenv("TW_SOURCE_DIR", twbench::kSourceTree);
    if (qEnvironmentVariableIsEmpty("TW_RESOURCES_DIR"))
        qputenv("TW_RESOURCES_DIR", twbench::kBuiltResources);
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir tree;
    if (!tree.isValid() || !benchLocalMakeTree(tree.path(), out))
        return 1;
    MainWindowFixture fixture;
    Dlg_Main& window = fixture.w();
    window.LB_Files_Local()->SetSortingColumn(0);
    for (const char* pass : {"first", "second"}) {
        QElapsedTimer clock;
        clock.start();
        window.Local_Directory_Change(tree.path(), window.LB_Files_Local().get(), window.NavBar_Local().get(),
                                      window.NavigationHistory_Local.get());
        const qint64 ms = clock.elapsed();
        out << pass << " showing of " << window.LB_Files_Local()->RowCount() << " rows: " << ms << " ms ("
            << window.ST_Items_Local()->Text() << ")";
        if (pass == std::string_view("first"))
            out << ", mark: within " << kBenchLocalMarkMs << " ms, " << (ms <= kBenchLocalMarkMs ? "met" : "NOT met");
        out << "\n";
        out.flush();
    }
    // Where the time goes: reading the folder, making the rows, sorting them.
    tw::ListBox& list = *window.LB_Files_Local();
    QElapsedTimer clock;
    clock.start();
    const QList<tw::FolderItem> entries = tw::FolderItem(tree.path()).Entries();
    const qint64 read = clock.restart();
    list.DeleteAllRows();
    for (const tw::FolderItem& entry : entries)
        window.Local_AddItemToList(entry, &list);
    const qint64 rows = clock.restart();
    list.Sort();
    const qint64 sorted = clock.restart();
    out << "reading " << read << " ms, rows " << rows << " ms, sorting " << sorted << " ms\n";
    return 0;
}
