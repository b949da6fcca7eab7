/*
 * Holds the tables of stage names to one another: names are unique, begin with a known task, and
 * the directory tables use listed names. The last test also drives a connection from each stage
 * and learns which stages it passes through from the engine's debug trace, which StageChanges
 * catches with a message handler of its own.
 */
#include "engine/ftp_command_socket.h"
#include "engine/ftp_directory_confirmations.h"
#include "engine/ftp_stage_names.h"
#include "engine/ftp_task.h"
#include "engine_accounts.h"
#include "recording_handler.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <algorithm>

#include "support/test_main.h"

namespace {

// The comparison is exact, letter case included, although FTP_TaskOf accepts a stage in lower
// case.
bool IsStageName(QStringView stage)
{
    return std::find(FTP_StageName::All.cbegin(), FTP_StageName::All.cend(), stage) != FTP_StageName::All.cend();
}

// The stage changes the engine's trace reports while it is installed.
class StageChanges {
public:
    // A Qt message handler is a plain function, so it finds its object through the static pointer;
    // two objects must not live at the same time. The pointer is set before the handler is
    // installed, so a message finds it ready.
    StageChanges()
    {
        current = this;
        QLoggingCategory::setFilterRules(u"tarnwell.engine.debug=true"_qs);
        previous = qInstallMessageHandler(&StageChanges::Handle);
    }
    // The handler goes first and the pointer last, so no message reaches Handle after the object
    // is gone. Clearing the filter rules drops whatever setFilterRules had set.
    ~StageChanges()
    {
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        current = nullptr;
    }
    QStringList stages;

private:
    static void Handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        // A message "[X] -> [Y]" adds both X and Y to the list. Other messages are dropped, not
        // handed to the previous handler, so Qt's warnings do not appear while an object is
        // installed.
        static const QRegularExpression change(u"^\\[(.*)\\] -> \\[(.*)\\]$"_qs);
        const QRegularExpressionMatch m = change.match(message);
        if (m.hasMatch() && current)
            current->stages << m.captured(1) << m.captured(2);
    }
    static inline StageChanges* current = nullptr;
    QtMessageHandler previous = nullptr;
};

} // namespace

class TestFtpStageNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two constants with one name would make two stages react as one.
    void namesAreUniqueAndStartWithTheirTask()
    {
        // A new task has to be added here as well, or its stages fail the check below.
        const QList<QStringView> tasks{FTP_TaskName::Login, FTP_TaskName::List, FTP_TaskName::Retr,
                                       FTP_TaskName::Stor, FTP_TaskName::RawCommand, FTP_TaskName::Del,
                                       FTP_TaskName::Batch, FTP_TaskName::Size, FTP_TaskName::Rnfr,
                                       FTP_TaskName::Mkd};
        QSet<QString> seen;
        for (QStringView stage : FTP_StageName::All) {
            QVERIFY2(!seen.contains(stage.toString()), qPrintable(stage.toString()));
            seen.insert(stage.toString());
            // "LOGIN-AUTH-1" gives "LOGIN"; a name without a dash is its own task.
            const QStringView task = stage.left(stage.indexOf(u'-') < 0 ? stage.size() : stage.indexOf(u'-'));
            QVERIFY2(tasks.contains(task), qPrintable(stage.toString()));
        }
    }

    // A stage's task is the part of its name before the first "-", in any case.
    void taskOfAStage_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<FTP_Task>("task");
        QTest::newRow("login") << u"LOGIN-AUTH-1"_qs << FTP_Task::Login;
        QTest::newRow("lower case") << u"retr-done"_qs << FTP_Task::Retr;
        QTest::newRow("no dash") << u"FTP_CMD"_qs << FTP_Task::RawCommand;
        QTest::newRow("size, not its command") << u"SIZE-START-CWD"_qs << FTP_Task::Size;
        // The part before the dash must equal a task's name, so "LISTX" does not pass as "LIST".
        QTest::newRow("a task's name inside another") << u"LISTX-1"_qs << FTP_Task::Other;
        QTest::newRow("unknown") << u"XYZ-1"_qs << FTP_Task::Other;
        QTest::newRow("empty") << QString() << FTP_Task::Other;
    }
    void taskOfAStage()
    {
        QFETCH(QString, stage);
        QFETCH(FTP_Task, task);
        QCOMPARE(FTP_TaskOf(stage), task);
    }

    // Every named stage belongs to a task the stage machine routes.
    void everyStageHasATask()
    {
        for (QStringView stage : FTP_StageName::All)
            QVERIFY2(FTP_TaskOf(stage) != FTP_Task::Other, qPrintable(stage.toString()));
    }

    // The reply table's only stages kept as data: each is one of the named stages.
    void directoryConfirmationsNameKnownStages()
    {
        for (const FTP_DirectoryConfirmation& c : kFTP_DirectoryConfirmations) {
            QVERIFY2(IsStageName(c.stage), qPrintable(c.stage.toString()));
            QVERIFY2(IsStageName(c.confirmed), qPrintable(c.confirmed.toString()));
            QVERIFY2(IsStageName(c.next), qPrintable(c.next.toString()));
            QVERIFY2(c.confirmed.endsWith(u"-CWD"), qPrintable(c.confirmed.toString()));
        }
        for (const FTP_WorkEntry& e : kFTP_WorkEntries) {
            for (QStringView stage : {e.start, e.confirmed, e.list, e.done})
                QVERIFY2(IsStageName(stage), qPrintable(stage.toString()));
            QVERIFY2(e.confirmed.endsWith(u"-CWD"), qPrintable(e.confirmed.toString()));
        }
    }

    // The route from every stage, on a connection that has none to the server
    // (each command fails as on a closed connection): every stage it passes
    // through is a named one.
    void routeStaysInsideTheTable()
    {
        const FTP_ServerPtr account = twtest::MakeAccount(u"127.0.0.1"_qs, 21, u"joe"_qs, u"secret"_qs, 0);
        for (QStringView stage : FTP_StageName::All) {
            StageChanges changes;
            {
                // The inner block destroys the connection while changes still listens, so stage
                // changes made on closing are checked too.
                FTP_CommandSocket connection(QSharedPointer<twtest::RecordingHandler>::create(), account, -1);
                connection.Run(stage.toString());
                connection.Run({});
                // Asks the connection for the stage it ended in, so that this one is checked even
                // if the trace did not report it.
                changes.stages << connection.GetCurrentStage();
            }
            // The starting stage must show up in the list. Without this check, a trace that no
            // longer matches the pattern would leave the loop below with next to nothing to test.
            QVERIFY2(changes.stages.contains(stage.toString()), qPrintable(stage.toString()));
            for (const QString& seen : std::as_const(changes.stages))
                QVERIFY2(IsStageName(seen), qPrintable(stage.toString() + u" passes through "_qs + seen));
        }
    }
};

TW_TEST_GUILESS_MAIN(TestFtpStageNames)
#include "tst_ftp_stage_names.moc"
