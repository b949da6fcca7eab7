#include "support/test_main.h"

#include <QFileInfo>
#include <QMap>

#include <cstdio>
#include <vector>

namespace {

QMap<QString, tw_test::TestMain>& Registry()
{
    static QMap<QString, tw_test::TestMain> registry;
    return registry;
}

} // namespace

bool tw_test::RegisterTestMain(const char* sourceFile, TestMain main)
{
    Registry().insert(QFileInfo(QString::fromLocal8Bit(sourceFile)).completeBaseName(), main);
    return true;
}

// Usage: SUITE TEST [QtTest arguments]. TEST is a test file's base name.
int main(int argc, char** argv)
{
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto found = Registry().constFind(name);
    if (found == Registry().cend()) {
        std::fprintf(stderr, "Usage: %s TEST [QtTest arguments]\nTests:\n", argv[0]);
        for (const QString& known : Registry().keys()) {
            std::fprintf(stderr, "  %s\n", qPrintable(known));
        }
        return 2;
    }
    // As when each test file was an executable of its own: the application
    // name, and with it the standard folders, follow the test.
    QCoreApplication::setApplicationName(name);
    std::vector<char*> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    arguments.push_back(nullptr);
    return (*found)(static_cast<int>(arguments.size()) - 1, arguments.data());
}
