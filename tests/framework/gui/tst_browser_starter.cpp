#include "framework/gui/launcher.h"

#include "support/wait_until.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include "support/test_main.h"

namespace {

constexpr int kStarterWaitMs = 30000;
// How long a starter that ended well is given to be told as a failure all
// the same: a busy machine only makes the check weaker.
constexpr int kNoFailureMs = 300;

} // namespace

// The production launcher runs the desktop's browser starter, a script of
// the test's own first on the path, and tells a failure once it has ended.
class TestBrowserStarter : public QObject {
    Q_OBJECT

private:
    QTemporaryDir bin;
    QByteArray path;

    QString marker() const { return bin.filePath(QStringLiteral("ran")); }

    // The starter writes its session, its argument count and its first
    // argument into the marker, then does ending.
    bool installStarter(const QByteArray& ending)
    {
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        if (!script.open(QIODevice::WriteOnly))
            return false;
        script.write("#!/bin/sh\n"
                     "printf '%s\\n%s\\n%s\\n' \"$(cut -d' ' -f6 /proc/$$/stat)\" \"$#\" \"$1\" > '"
                     + QFile::encodeName(marker()) + ".part'\n"
                     "mv '" + QFile::encodeName(marker()) + ".part' '" + QFile::encodeName(marker()) + "'\n"
                     + ending + "\n");
        script.close();
        return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(bin.isValid());
        path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    }
    void cleanupTestCase() { qputenv("PATH", path); }
    void cleanup() { QFile::remove(marker()); }

    // Told only when the starter found no browser: it exits with a failure
    // or is killed; one that exits well, or keeps the browser it started in
    // the foreground, opened the page. It runs in a session of its own and
    // gets the address as one argument.
    void aFailureIsToldOnceTheStarterHasEnded_data()
    {
        QTest::addColumn<QByteArray>("ending");
        QTest::addColumn<bool>("told");
        QTest::newRow("no browser") << QByteArray("echo 'xdg-open: no method available' >&2; exit 3") << true;
        QTest::newRow("killed") << QByteArray("kill -9 $$") << true;
        QTest::newRow("a browser started") << QByteArray("exit 0") << false;
        QTest::newRow("a browser in the foreground") << QByteArray("sleep 2") << false;
    }
    void aFailureIsToldOnceTheStarterHasEnded()
    {
        QFETCH(QByteArray, ending);
        QFETCH(bool, told);
        QVERIFY(installStarter(ending));
        const QUrl url(QStringLiteral("https://example.org/a page?x=1&y=2"));
        int failures = 0;
        tw::Launcher::Production().OpenUrlOrTell(url, [&] { ++failures; });
        QVERIFY2(twtest::WaitUntil([&] { return QFile::exists(marker()); }, kStarterWaitMs), "the starter did not run");
        QFile ran(marker());
        QVERIFY(ran.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = ran.readAll().split('\n');
        QVERIFY(lines.size() >= 3);
        QVERIFY2(lines[0].toLongLong() != qint64(getsid(0)), lines[0].constData());
        QCOMPARE(lines[1], QByteArray("1"));
        QCOMPARE(lines[2], url.toEncoded());
        if (told)
            QVERIFY(twtest::WaitUntil([&] { return failures > 0; }, kStarterWaitMs));
        else
            QTest::qWait(kNoFailureMs);
        QTest::qWait(50);
        QCOMPARE(failures, told ? 1 : 0);
    }

    // What is no web address never reaches the starter.
    void whatIsNoWebAddressIsToldAtOnce()
    {
        QVERIFY(installStarter("exit 0"));
        int failures = 0;
        tw::Launcher::Production().OpenUrlOrTell(QUrl(QStringLiteral("file:///etc/passwd")), [&] { ++failures; });
        QCOMPARE(failures, 1);
        QTest::qWait(kNoFailureMs);
        QVERIFY(!QFile::exists(marker()));
    }
};

TW_TEST_MAIN(TestBrowserStarter)
#include "tst_browser_starter.moc"
