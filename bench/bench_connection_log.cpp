// Prints how long 100,000 listing lines take through the main window's
// connection log with the log window shown: each line is appended to the
// log window and written to the connection's log file.
//
//   bench_connection_log
#include "bench_environment.h"

#include "mainwindow/layout/main_window_fixture.h"
#include "mainwindow/servers/log/dlg_log.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int kBenchLogLines = 100'000;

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
    w.Status_ConnectionID = 1;
    w.ToolbarMain_Pressed(&*w.ToolbarMain(), w.ToolbarMain()->LogButton);
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kBenchLogLines; ++i) {
        w.Interface_UpdateLog(QStringLiteral("-rw-r--r--   1 user     group        %1 Dec 16 12:00 file%2.txt\r\n")
                                  .arg(i * 37)
                                  .arg(i),
                              QString(), false);
        // The event loop runs now and then, as between the engine's reads.
        if (i % 1000 == 999)
            QCoreApplication::processEvents();
    }
    w.Dialog_Log->ED_Log()->FlushAppends();
    const qint64 elapsed = clock.elapsed();
    out << kBenchLogLines << " listing lines through the connection log, log window shown: " << elapsed << " ms ("
        << (elapsed * 1000.0 / kBenchLogLines) << " us a line)\n";
    out << "log window lines: " << w.Dialog_Log->ED_Log()->blockCount() << "\n";
    return 0;
}
