#include "app/error_log.h"
#include "app/folders.h"

#include "framework/core/host.h"
#include "framework/core/services.h"
#include "support/scripted_modal.h"
#include "support/test_system_log.h"

#include <QtTest>

#include <optional>

#include "support/test_main.h"

namespace {

// Logs as the application object will: into the error-log folder it was given.
class FolderHost final : public tw::Host {
public:
    explicit FolderHost(const AppFolders& f) : folders(f) {}
    void Log_Exception(const QString& location, const QString& kind) override
    {
        ErrorLog_Write(folders.Folder_ErrorLogs, location, kind);
    }
    tw::FolderItem Folder_Temporary() const override { return folders.Folder_Temporary; }
    QString Prefs_TextFile_Ext() const override { return {}; }
    const AppFolders& folders;
};

const QStringList kDataFolders{QStringLiteral("Error Logs"), QStringLiteral("Connection Logs"),
                               QStringLiteral("Old files"), QStringLiteral("Temporary Files")};

} // namespace

class TestFolders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each case starts from a home folder as the test runner made it.
    void init()
    {
        const QString home = QDir::homePath();
        QDir(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Corvane")).removeRecursively();
        QDir(home + QStringLiteral("/Documents/Corvane")).removeRecursively();
        QFile::remove(home + QStringLiteral("/Documents/Corvane"));
        QFile::remove(home + QStringLiteral("/not-a-folder"));
        QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME"));
        QDir().mkpath(home + QStringLiteral("/Documents"));
        host_ = std::make_unique<FolderHost>(folders_);
        folders_ = {};
        useHost_.emplace(*host_);
        alerts_.clear();
        ErrorLog_SetFallbackAlert([this](const QString& t) { alerts_ << t; });
    }

    void cleanup()
    {
        useHost_.reset();
        ErrorLog_SetFallbackAlert({});
    }

    // A new account, a container or a minimal desktop may have neither
    // ~/.config nor ~/Documents: both are made, with every folder of ours.
    void newHomeWithoutBaseFolders()
    {
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        const QString documents = QDir::homePath() + QStringLiteral("/Documents");
        QVERIFY(QDir(config).removeRecursively());
        QVERIFY(QDir(documents).removeRecursively());
        tw::test::ScriptedModal nothingShown;

        QVERIFY(Prefs_CreateFolders(folders_));

        QVERIFY(QFileInfo(config + QStringLiteral("/Corvane/Tarnwell")).isDir());
        for (const QString& name : kDataFolders)
            QVERIFY2(QFileInfo(documents + QStringLiteral("/Corvane/Tarnwell/") + name).isDir(), qPrintable(name));
        QCOMPARE(folders_.Folder_Temporary.NativePath(), documents + QStringLiteral("/Corvane/Tarnwell/Temporary Files"));
        QVERIFY(alerts_.isEmpty());
    }

    // A folder that cannot be made is named to the user with the system's
    // reason, once in a message box and once in the system log, and the run
    // reports that not every folder is there.
    void folderThatCannotBeMade_data()
    {
        QTest::addColumn<QString>("blocker");     // a file, relative to the home folder
        QTest::addColumn<bool>("configBase");     // true: the config base lies below it
        QTest::addColumn<QString>("unmadeFolder"); // relative to the home folder

        QTest::newRow("config base folder below a file") << QStringLiteral("not-a-folder") << true
                                                         << QStringLiteral("not-a-folder/.config");
        QTest::newRow("data folder below a file") << QStringLiteral("Documents/Corvane") << false
                                                  << QStringLiteral("Documents/Corvane/Tarnwell");
    }
    void folderThatCannotBeMade()
    {
        QFETCH(QString, blocker);
        QFETCH(bool, configBase);
        QFETCH(QString, unmadeFolder);
        const QString home = QDir::homePath() + u'/';
        QFile file(home + blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        PlatformFolders platform = PlatformFolders::System();
        if (configBase)
            platform.preferences = [home] { return tw::FolderItem(home + QStringLiteral("not-a-folder/.config")); };

        QStringList systemLog;
        twtest::TestSystemLog systemLogSeam([&](const QString& text) { systemLog << text; });
        QString shown;
        int style = -1;
        tw::test::ScriptedModal script;
        script.OnMsgBox([&](const QString& text, int s, const QString&) {
            shown = text;
            style = s;
            return tw::msgbox::AnswerOK;
        });

        QVERIFY(!Prefs_CreateFolders(folders_, platform));

        QVERIFY(script.Consumed());
        QVERIFY2(shown.contains(u'\u201C' + home + unmadeFolder + u'\u201D'), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("Not a directory")), qPrintable(shown));
        QCOMPARE(style, tw::msgbox::OK | tw::msgbox::IconStop);
        QCOMPARE(systemLog, QStringList{shown});
        QVERIFY(alerts_.isEmpty());
    }

    // HOME and the XDG folders point into the test's own home (see isolated-home.sh).
    void firstStartCreatesBothTrees()
    {
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        const QString documents = QDir::homePath() + QStringLiteral("/Documents");
        QVERIFY(config.startsWith(QDir::homePath()));

        QVERIFY(Prefs_CreateFolders(folders_));

        QCOMPARE(folders_.Folder_Prefs.NativePath(), config + QStringLiteral("/Corvane/Tarnwell"));
        const QString data = documents + QStringLiteral("/Corvane/Tarnwell");
        QCOMPARE(folders_.Folder_ErrorLogs.NativePath(), data + QStringLiteral("/Error Logs"));
        QCOMPARE(folders_.Folder_ConnectionLogs.NativePath(), data + QStringLiteral("/Connection Logs"));
        QCOMPARE(folders_.Folder_Trash.NativePath(), data + QStringLiteral("/Old files"));
        QCOMPARE(folders_.Folder_Temporary.NativePath(), data + QStringLiteral("/Temporary Files"));
        QCOMPARE(QDir(data).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
                 QStringList({QStringLiteral("Connection Logs"), QStringLiteral("Error Logs"),
                              QStringLiteral("Old files"), QStringLiteral("Temporary Files")}));
        QVERIFY(QFileInfo(folders_.Folder_Prefs.NativePath()).isDir());
        QVERIFY(!QFile::exists(folders_.Folder_Prefs.NativePath() + QStringLiteral("/Preferences.ini")));

        // A later start keeps every file and clears a read-only flag set meanwhile.
        QFile kept(folders_.Folder_Temporary.NativePath() + QStringLiteral("/kept.txt"));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.close();
        folders_.Folder_ErrorLogs.SetLocked(true);
        AppFolders again;
        Prefs_CreateFolders(again);
        QVERIFY(kept.exists());
        QVERIFY(!again.Folder_ErrorLogs.Locked());
        QCOMPARE(again.Folder_Temporary, folders_.Folder_Temporary);
        QVERIFY(alerts_.isEmpty());
    }

    // With no documents folder the settings folder is still set, the data
    // folders are not, and the failure cannot reach the error log: the user
    // sees the fallback alert.
    void noDocumentsFolder()
    {
        PlatformFolders platform = PlatformFolders::System();
        platform.documents = [] { return tw::FolderItem(); };
        QVERIFY(!Prefs_CreateFolders(folders_, platform));
        QVERIFY(!folders_.Folder_Prefs.IsNull());
        QVERIFY(folders_.Folder_ErrorLogs.IsNull());
        QVERIFY(folders_.Folder_Temporary.IsNull());
        QCOMPARE(alerts_, QStringList{QStringLiteral("[Main] Log_Exception (method) Nil Object Exception.")});
    }

    // A failure after the error-log folder exists is logged in it.
    void failureIsLoggedWhenTheLogFolderExists()
    {
        Prefs_CreateFolders(folders_);
        QFile blocker(QDir::homePath() + QStringLiteral("/Documents/Corvane/Tarnwell/Temporary Files"));
        QVERIFY(QDir(blocker.fileName()).removeRecursively());
        QVERIFY(QFile::link(QDir::homePath() + QStringLiteral("/nowhere"), blocker.fileName()));
        AppFolders again;
        useHost_.reset();
        host_ = std::make_unique<FolderHost>(again);
        useHost_.emplace(*host_);
        QVERIFY(!Prefs_CreateFolders(again));
        QVERIFY(again.Folder_Temporary.IsNull());
        QVERIFY(!again.Folder_Trash.IsNull());
        const QStringList logs = QDir(again.Folder_ErrorLogs.NativePath()).entryList(QDir::Files);
        QCOMPARE(logs.size(), 1);
        QFile log(again.Folder_ErrorLogs.NativePath() + u'/' + logs[0]);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().endsWith("[Main] Prefs_CreateFolders (method) - Nil Object Exception\r\n"));
    }

private:
    AppFolders folders_;
    std::unique_ptr<FolderHost> host_;
    std::optional<tw::ScopedService<tw::Host>> useHost_;
    QStringList alerts_;
};

TW_TEST_GUILESS_MAIN(TestFolders)
#include "tst_folders.moc"
