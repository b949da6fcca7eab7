// Prints how long a navigation bar 1000 points wide takes to rebuild its path
// tabs as the main window does on every change of directory: DeleteAllTabs and
// 20 AppendTab, each followed by a whole redraw (21 in all), at scale 1 and 2.
// Each scale runs in a child process, since a process has one scale factor.
#include "bench_paths.h"
#include "controls/navbar/c_nav_bar.h"
#include "framework/core/services.h"
#include "startup/resources/resource_files.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kComponents = 20;
constexpr int kRounds = 50;

class BuiltResources final : public ResourceFiles {
public:
    QString Folder() const override { return QString::fromUtf8(twbench::kBuiltResources); }
};

int measure(int argc, char** argv)
{
    QApplication app(argc, argv);
    BuiltResources files;
    tw::ScopedService<ResourceFiles> installed(files);
    QWidget window;
    window.resize(1000, 40);
    auto* bar = new cNavBar(&window);
    bar->setGeometry(0, 0, 1000, 31);
    window.show();
    bar->RaiseOpening();
    bar->Update(true);
    int redraws = 0;
    bar->Events.Change.Bind([&](qint64) { ++redraws; });
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        bar->DeleteAllTabs();
        QString path;
        for (int i = 0; i < kComponents; ++i) {
            const QString name = QStringLiteral("folder%1").arg(i);
            path += u'/' + name;
            bar->AppendTab(name, path);
        }
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("scale %.1f: one path rebuild (%d redraws) median %.2f ms, best %.2f ms; condensed: %s\n",
        bar->devicePixelRatioF(), redraws / kRounds, times[times.size() / 2], times.front(),
        bar->Status_FirstTabCondensed ? "yes" : "no");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && qstrcmp(argv[1], "--measure") == 0)
        return measure(argc, argv);
    QCoreApplication app(argc, argv);
    for (const char* scale : {"1", "2"}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QLatin1String(scale));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure")});
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            std::fprintf(stderr, "the run at scale %s failed\n", scale);
            return 1;
        }
    }
    return 0;
}
