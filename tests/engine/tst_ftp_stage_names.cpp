#include "engine/ftp_directory_confirmations.h"
#include "engine/ftp_stage_names.h"

#include <QSet>
#include <QtTest>

#include <algorithm>

namespace {

bool IsStageName(QStringView stage)
{
    return std::find(FTP_StageName::All.cbegin(), FTP_StageName::All.cend(), stage) != FTP_StageName::All.cend();
}

} // namespace

class TestFtpStageNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two constants with one name would make two stages react as one.
    void namesAreUniqueAndStartWithTheirTask()
    {
        const QList<QStringView> tasks{FTP_TaskName::Login, FTP_TaskName::List, FTP_TaskName::Retr,
                                       FTP_TaskName::Stor, FTP_TaskName::RawCommand, FTP_TaskName::Del,
                                       FTP_TaskName::Batch, FTP_TaskName::Size, FTP_TaskName::Rnfr,
                                       FTP_TaskName::Mkd};
        QSet<QString> seen;
        for (QStringView stage : FTP_StageName::All) {
            QVERIFY2(!seen.contains(stage.toString()), qPrintable(stage.toString()));
            seen.insert(stage.toString());
            const QStringView task = stage.left(stage.indexOf(u'-') < 0 ? stage.size() : stage.indexOf(u'-'));
            QVERIFY2(tasks.contains(task), qPrintable(stage.toString()));
        }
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
    }
};

QTEST_GUILESS_MAIN(TestFtpStageNames)
#include "tst_ftp_stage_names.moc"
