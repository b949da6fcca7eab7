#pragma once

#include "support/test_ca.h"

#include "support/wait_until.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <optional>

// The application of a test that shows web pages: as main() does, the GL
// contexts are shared before the application is made, which the web engine
// asks for.
class WebEngineTestApplication : public QApplication {
public:
    WebEngineTestApplication(int& argc, char** argv) : QApplication(prepared(argc), argv) {}

private:
    static int& prepared(int& argc)
    {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        return argc;
    }
};

// The web engine checks certificates through NSS, not through Qt: the test
// CA goes into the NSS database of the test's home, before the first page.
// Empty on success, else what certutil said.
inline QString TrustTestCaInNss()
{
    if (!twtest::TestCa::trusted().isValid())
        return twtest::TestCa::trusted().errorString();
    const QString folder = QDir::homePath() + QStringLiteral("/.pki/nssdb");
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot make ") + folder;
    const QString database = QStringLiteral("sql:") + folder;
    const QList<QStringList> runs = {
        {QStringLiteral("-N"), QStringLiteral("-d"), database, QStringLiteral("--empty-password")},
        {QStringLiteral("-A"), QStringLiteral("-d"), database, QStringLiteral("-n"), QStringLiteral("tarnwell-test-ca"),
         QStringLiteral("-t"), QStringLiteral("C,,"), QStringLiteral("-i"), twtest::TestCa::trusted().caCertificatePath()},
    };
    for (const QStringList& arguments : runs) {
        QProcess certutil;
        certutil.setProcessChannelMode(QProcess::MergedChannels);
        certutil.start(QStringLiteral("certutil"), arguments);
        if (!certutil.waitForFinished(60000) || certutil.exitStatus() != QProcess::NormalExit ||
            certutil.exitCode() != 0)
            return QStringLiteral("certutil %1: %2 %3")
                .arg(arguments.join(u' '), certutil.errorString(), QString::fromLocal8Bit(certutil.readAll()));
    }
    return {};
}

// The web engine's view inside an HTML view, which the engine module made,
// and its page; nullptr when the view has none.
inline QWebEngineView* WebViewOf(const QWidget& view)
{
    return view.findChild<QWebEngineView*>();
}
inline QWebEnginePage* WebPageOf(const QWidget& view)
{
    QWebEngineView* web = WebViewOf(view);
    return web ? web->page() : nullptr;
}
// The widget of the engine's view that takes the mouse and the keys.
inline QWidget* SurfaceOf(const QWidget& view)
{
    QWebEngineView* web = WebViewOf(view);
    return web ? web->focusProxy() : nullptr;
}

// A page's answer to a question asked from outside it: the program's own
// scripts run where the page's may not. "no answer" when none came in time.
inline QVariant PageAnswer(QWebEnginePage& page, const QString& script)
{
    std::optional<QVariant> answer;
    page.runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& value) { answer = value; });
    if (!twtest::WaitUntil([&] { return answer.has_value(); }, 60000))
        return QStringLiteral("no answer");
    return *answer;
}
