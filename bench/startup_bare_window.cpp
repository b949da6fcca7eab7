// The start benchmark's reference: a bare Qt widgets program that shows one
// empty window and quits at its first paint, launched by startup_bench as it
// launches the program, in the same environment (so on the same platform
// plugin). Prints, in ns since the launch given as its one argument, when its
// application object was made and when its window was first painted.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Taken inside the application object's construction, where the program's
// run takes its own.
qint64 applicationNs = 0;
void markApplication()
{
    applicationNs = nowNs();
}
Q_COREAPP_STARTUP_FUNCTION(markApplication)

class BareWindow final : public QWidget {
public:
    explicit BareWindow(qint64 launchNs) : launchNs_(launchNs) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (painted_)
            return;
        painted_ = true;
        std::printf("%lld %lld\n", static_cast<long long>(applicationNs - launchNs_),
                    static_cast<long long>(nowNs() - launchNs_));
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    qint64 launchNs_;
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const qint64 launchNs = QByteArray(argv[1]).toLongLong();
    QApplication app(argc, argv);
    BareWindow window(launchNs);
    window.resize(800, 600);
    window.show();
    return app.exec();
}
