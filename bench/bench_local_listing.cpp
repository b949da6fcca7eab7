// Prints how long the local list takes to show a made folder of 100,000 files
// (20 extensions, 1 % without one, some folders) through Local_Directory_Change,
// from the call to the rows sorted and counted (the mark: the first showing
// within 1 s). Each run is a process of its own, so that its first showing
// asks the system for each kind's icon as a start of the program does; it
// shows the folder twice and, between the two, walks it bare with
// QDirIterator and QFileInfo (name, kind and size, one stat per entry):
// what the window adds to reading the folder. Every run is printed, with the
// load average before the first and after the last.
//
//   bench_local_listing [runs]
#include "bench_environment.h"
#include "bench_median.h"

#include "app/main.h"
#include "mainwindow/layout/main_window_fixture.h"
#include "mainwindow/remote/c_navigation_history.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <optional>
#include <vector>

namespace {

constexpr int kBenchLocalFiles = 100'000;
constexpr int kBenchLocalFolders = 200;
constexpr int kBenchLocalExtensions = 20;
constexpr qint64 kBenchLocalMarkMs = 1000;
constexpr int kBenchLocalRuns = 6;
constexpr int kBenchLocalRunWaitMs = 120'000;
constexpr char kBenchLocalRunOption[] = "--run";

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

QString benchLocalLoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(file.readAll()).section(u' ', 0, 2);
}

// What the list reads of each entry, read bare: the entries seen.
qsizetype benchLocalBareWalk(const QString& path)
{
    qsizetype seen = 0;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // The size's stat brings the date along; its local time is left out,
        // as the list makes a date's text once per second it shows.
        if (!info.fileName().isEmpty() && (info.isDir() || info.size() >= 0))
            ++seen;
    }
    return seen;
}

// One run in this process: "first second bare rows", in ms but rows.
int benchLocalRun(const QString& path)
{
    QTextStream out(stdout);
    MainWindowFixture fixture;
    Dlg_Main& window = fixture.w();
    window.LB_Files_Local()->SetSortingColumn(0);
    const auto show = [&] {
        QElapsedTimer clock;
        clock.start();
        window.Local_Directory_Change(path, window.LB_Files_Local().get(), window.NavBar_Local().get(),
                                      window.NavigationHistory_Local.get());
        return clock.elapsed();
    };
    const qint64 first = show();
    QElapsedTimer clock;
    clock.start();
    const qsizetype walked = benchLocalBareWalk(path);
    const qint64 bare = clock.elapsed();
    const qint64 second = show();
    const int rows = window.LB_Files_Local()->RowCount();
    if (walked != rows) {
        out << "the bare walk saw " << walked << " entries, the list shows " << rows << "\n";
        return 1;
    }
    out << first << ' ' << second << ' ' << bare << ' ' << rows << '\n';
    return 0;
}

// One run in a process of its own: first, second and bare ms and the rows shown.
std::optional<std::vector<qint64>> benchLocalRunApart(const QString& path)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(kBenchLocalRunOption), path});
    if (!child.waitForFinished(kBenchLocalRunWaitMs) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> fields = child.readAllStandardOutput().simplified().split(' ');
    std::vector<qint64> figures;
    for (const QByteArray& field : fields)
        figures.push_back(field.toLongLong());
    if (figures.size() != 4)
        return std::nullopt;
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    twbench::UseBuildTree();
    if (argc == 3 && qstrcmp(argv[1], kBenchLocalRunOption) == 0) {
        QApplication app(argc, argv);
        return benchLocalRun(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : kBenchLocalRuns;
    if (runs < 1) {
        out << "usage: bench_local_listing [runs]\n";
        return 2;
    }
    QTemporaryDir tree;
    if (!tree.isValid() || !benchLocalMakeTree(tree.path(), out))
        return 1;
    out << "load average before: " << benchLocalLoadAverage() << "\n";
    std::vector<qint64> firsts;
    std::vector<qint64> bares;
    int met = 0;
    for (int i = 1; i <= runs; ++i) {
        const std::optional<std::vector<qint64>> run = benchLocalRunApart(tree.path());
        if (!run) {
            out << "run " << i << " failed\n";
            return 1;
        }
        const qint64 first = (*run)[0];
        const qint64 second = (*run)[1];
        const qint64 bare = (*run)[2];
        firsts.push_back(first);
        bares.push_back(bare);
        met += first <= kBenchLocalMarkMs ? 1 : 0;
        out << "run " << i << ": first showing of " << (*run)[3] << " rows " << first << " ms, mark within "
            << kBenchLocalMarkMs << " ms " << (first <= kBenchLocalMarkMs ? "met" : "NOT met") << "; second "
            << second << " ms; bare QDirIterator walk " << bare << " ms (the window adds " << first - bare
            << " ms to the first showing)\n";
        out.flush();
    }
    out << "load average after: " << benchLocalLoadAverage() << "\n";
    out << "median of " << runs << ": first showing " << twbench::Median(firsts) << " ms, bare walk "
        << twbench::Median(bares) << " ms; mark met in " << met << " of " << runs << "\n";
    return 0;
}
