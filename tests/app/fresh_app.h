#pragma once

#include "app/error_log.h"
#include "app/main.h"
#include "app/review_state.h"

#include "support/test_system_log.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <memory>

// A newly started application object in an empty home: no settings or data
// folders from an earlier test, the review state as at program start, and the
// system log and the log's fallback alert captured.
class FreshApp {
public:
    FreshApp()
    {
        wipe();
        systemLogSeam_ = std::make_unique<twtest::TestSystemLog>([this](const QString& t) { systemLog << t; });
        ErrorLog_SetFallbackAlert([this](const QString& t) { alerts << t; });
        start();
    }
    ~FreshApp()
    {
        app.reset();
        systemLogSeam_.reset();
        ErrorLog_SetFallbackAlert({});
    }
    FreshApp(const FreshApp&) = delete;
    FreshApp& operator=(const FreshApp&) = delete;

    // Ends this application object and starts another on the same folders, as
    // the next run of the program does.
    void restart()
    {
        app.reset();
        start();
    }

    static QString settingsFolder()
    {
        return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Corvane/Tarnwell");
    }
    static QString dataFolder() { return QDir::homePath() + QStringLiteral("/Documents/Corvane/Tarnwell"); }
    static QString prefsPath() { return settingsFolder() + QStringLiteral("/Preferences.ini"); }

    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    static QByteArray prefsBytes() { return readFile(prefsPath()); }
    static void writePrefs(const QByteArray& bytes) { writeFile(prefsPath(), bytes); }

    // Every line of every error-log file.
    static QStringList errorLogLines()
    {
        QStringList lines;
        const QDir logs(dataFolder() + QStringLiteral("/Error Logs"));
        for (const QString& name : logs.entryList(QDir::Files, QDir::Name))
            lines << QString::fromUtf8(readFile(logs.filePath(name))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        return lines;
    }

    std::unique_ptr<Main> app;
    QStringList systemLog;
    QStringList alerts;

    // Takes away the settings and data folders of an earlier run.
    static void wipe()
    {
        for (const QString& top : {qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Corvane"),
                                   QDir::homePath() + QStringLiteral("/Documents/Corvane")}) {
            QDir dir(top);
            if (dir.exists() && !dir.removeRecursively())
                qFatal("cannot empty %s", qPrintable(top));
        }
    }

private:
    std::unique_ptr<twtest::TestSystemLog> systemLogSeam_;
    void start()
    {
        Review_LaunchCount = 0;
        Review_IsReviewed = false;
        Review_SavedTitle.clear();
        Review_SavedText.clear();
        app = std::make_unique<Main>();
        app->Prefs_CreateFolders();
    }
};
