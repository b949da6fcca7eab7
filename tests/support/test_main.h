#pragma once

#include <QtTest>

#include <type_traits>

// The test files of one folder share an executable (a suite). Each file
// registers its test class under the file's base name; the suite's main runs
// the one that its first argument names.
namespace tw_test {

using TestMain = int (*)(int argc, char** argv);

bool RegisterTestMain(const char* sourceFile, TestMain main);

enum class Dpi { Fixed96, Platform };

template <typename Test>
int RunTest(int argc, char** argv, const char* sourceFile)
{
    Test test;
    QTest::setMainSourcePath(sourceFile);
    return QTest::qExec(&test, argc, argv);
}

// App void: no application object at all.
template <typename Test, typename App, Dpi dpi>
int RunTestCase(int argc, char** argv, const char* sourceFile)
{
    if constexpr (std::is_void_v<App>) {
        return RunTest<Test>(argc, argv, sourceFile);
    } else {
        App app(argc, argv);
        if constexpr (dpi == Dpi::Fixed96) {
            app.setAttribute(Qt::AA_Use96Dpi, true);
        }
        return RunTest<Test>(argc, argv, sourceFile);
    }
}

} // namespace tw_test

#define TW_TEST_REGISTER(Test, App, dpi)                                                  \
    namespace {                                                                           \
    const bool registered##Test = tw_test::RegisterTestMain(__FILE__, [](int argc, char** argv) { \
        return tw_test::RunTestCase<Test, App, dpi>(argc, argv, __FILE__);                \
    });                                                                                   \
    }

// As QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN.
#define TW_TEST_MAIN(Test) TW_TEST_REGISTER(Test, QApplication, tw_test::Dpi::Fixed96)
#define TW_TEST_GUILESS_MAIN(Test) TW_TEST_REGISTER(Test, QCoreApplication, tw_test::Dpi::Fixed96)
#define TW_TEST_APPLESS_MAIN(Test) TW_TEST_REGISTER(Test, void, tw_test::Dpi::Platform)
// For a test that runs under an application class of its own.
#define TW_TEST_MAIN_WITH(Test, App) TW_TEST_REGISTER(Test, App, tw_test::Dpi::Platform)
