// Prints how long the program takes to start: from the launch of its process
// to the application object (the QApplication made), to the end of the
// application's opening (settings, folders, icons, preferences), to the first
// main window shown and to its first paint; beside it, in the same run, a bare
// Qt window (startup_bare_window) launched the same way, to its application
// object and its first paint. Each start is a process of its own in the same
// environment (platform plugin, home folder of the benchmark's own whose
// preferences ask no launch question); the program goes through its real
// start. The two alternate, which one goes first changing every round, so a
// busy machine weighs on both alike. One round warms the caches; every other
// round is printed, then the medians, the ratio of the first paints and the
// mark. The runs quit once the window is painted.
#include "app/main_window_api.h"
#include "app/window_registry.h"
#include "mainwindow/layout/dlg_main.h"
#include "startup/startup.h"

#include "framework/gui/application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 9;
// The first paint at most this many times the bare window's.
constexpr double kMark = 2.0;
constexpr const char* kRunOption = "--run";

enum class Stage { Application, OpeningDone, Shown, Painted, Count };
constexpr std::array<const char*, int(Stage::Count)> kStageNames = {"application object", "opening done",
                                                                    "first window shown", "first window painted"};

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The run's side: what it has seen so far, in ns since the launch.
struct RunProbe {
    bool active = false;
    qint64 launchNs = 0;
    std::array<qint64, int(Stage::Count)> at{};

    void Mark(Stage stage)
    {
        if (at[int(stage)] == 0)
            at[int(stage)] = nowNs() - launchNs;
    }
};

RunProbe& probe()
{
    static RunProbe p;
    return p;
}

// Watches the first main window: its showing, then its first paint, after
// which the run prints its figures and quits as File > Exit does.
class FirstWindowWatch final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            probe().Mark(Stage::Shown);
        } else if (event->type() == QEvent::Paint && probe().at[int(Stage::Painted)] == 0) {
            probe().Mark(Stage::Painted);
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] {
                for (const qint64 ns : probe().at)
                    std::printf("%lld ", static_cast<long long>(ns));
                std::printf("\n");
                std::fflush(stdout);
                tw::Application::Quit();
            });
        }
        return false;
    }
};

// Runs inside the application object's construction: the registry of windows
// is filled just before the loop starts, and this call is queued ahead of the
// opening, so the first main window is made by the slot below: the main
// window itself, with all its controls.
void installRunProbe()
{
    if (!probe().active)
        return;
    probe().Mark(Stage::Application);
    QTimer::singleShot(0, qApp, [] {
        static FirstWindowWatch watch;
        Windows().MainWindow = []() -> MainWindowApi* {
            probe().Mark(Stage::OpeningDone);
            MainWindowApi* window = new Dlg_Main;
            window->installEventFilter(&watch);
            return window;
        };
    });
}
Q_COREAPP_STARTUP_FUNCTION(installRunProbe)

int run(int argc, char** argv)
{
    probe().active = true;
    probe().launchNs = QByteArray(argv[2]).toLongLong();
    return ApplicationMain(argc, argv);
}

bool writePreferences(const QString& home)
{
    const QString folder = home + QStringLiteral("/.config/Corvane/Tarnwell");
    QFile file(folder + QStringLiteral("/Preferences.ini"));
    return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write("FileVersion=3\r\nCheckForUpdatesAtLaunch=0\r\n") > 0;
}

// One start of program in its own process, given the launch time as its last
// argument; the fields it prints, in ms, or nothing.
std::optional<std::vector<double>> startOnce(const QString& home, const QString& program, QStringList arguments,
                                             int fieldCount)
{
    if (!writePreferences(home))
        return std::nullopt;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 launch = nowNs();
    arguments << QString::number(launch);
    child.start(program, arguments);
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> fields = child.readAllStandardOutput().simplified().split(' ');
    if (fields.size() != fieldCount)
        return std::nullopt;
    std::vector<double> ms;
    for (const QByteArray& field : fields) {
        ms.push_back(field.toLongLong() / 1e6);
        if (ms.back() <= 0)
            return std::nullopt;
    }
    return ms;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && qstrcmp(argv[1], kRunOption) == 0)
        return run(argc, argv);
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    if (!home.isValid() || !QDir(home.path()).mkdir(QStringLiteral("runtime"))
        || !QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        std::fprintf(stderr, "no temporary home folder: %s\n", qPrintable(home.errorString()));
        return 1;
    }
    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/startup_bare_window");
    std::array<std::vector<double>, int(Stage::Count)> times;
    std::vector<double> bareApplication;
    std::vector<double> barePainted;
    for (int i = 0; i <= kRuns; ++i) {
        std::optional<std::vector<double>> ours;
        std::optional<std::vector<double>> reference;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn + i) % 2 == 0)
                ours = startOnce(home.path(), self, {QLatin1String(kRunOption)}, int(Stage::Count));
            else
                reference = startOnce(home.path(), bare, {}, 2);
        }
        if (!ours || !reference) {
            std::fprintf(stderr, "start %d failed: %s\n", i, !ours ? "the program" : qPrintable(bare));
            return 1;
        }
        // The first round fills the caches and makes the data folders.
        if (i == 0)
            continue;
        std::printf("start %d:", i);
        for (int s = 0; s < int(Stage::Count); ++s) {
            times[s].push_back((*ours)[s]);
            std::printf(" %s %.1f ms,", kStageNames[s], (*ours)[s]);
        }
        bareApplication.push_back((*reference)[0]);
        barePainted.push_back((*reference)[1]);
        std::printf(" bare window: application object %.1f ms, painted %.1f ms\n", (*reference)[0], (*reference)[1]);
    }
    std::printf("median of %d starts each (platform %s), from the launch of the process:\n", kRuns,
                qgetenv("QT_QPA_PLATFORM").constData());
    for (int s = 0; s < int(Stage::Count); ++s)
        std::printf("  %-22s %7.1f ms\n", kStageNames[s], median(times[s]));
    std::printf("  bare Qt window: application object %.1f ms, painted %.1f ms\n", median(bareApplication),
                median(barePainted));
    const double ratio = median(times[int(Stage::Painted)]) / median(barePainted);
    std::printf("first window painted: %.2fx the bare window's first paint (mark <= %.1fx): %s\n", ratio, kMark,
                ratio <= kMark ? "met" : "NOT met");
    return 0;
}
