#include "engine_events_fixture.h"

#include "common/texts/localized_texts.h"
#include "mainwindow/shell/dlg_main_engine_alerts.h"
#include "support/message_box_picture.h"

#include <QFile>

#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

const QString kTstUnreadAddress = QStringLiteral("ftp.example.test");

FTP_DirectoryItemPtr tstUnreadItem(const QString& name)
{
    auto item = FTP_DirectoryItemPtr::create();
    item->Name = name;
    item->Location = QStringLiteral("/");
    return item;
}

QStringList tstUnreadLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << u"-rw-r--r-- 1 u%1"_qs.arg(i);
    return lines;
}

enum class TstUnreadWalk { Download, Deletion, Batch, FolderSize };

} // namespace

// Listing lines that gave no entry: the remote list's listing says so once
// it is shown, with the lines; a folder walk's run says so in its end.
class TstEngineEventsUnread : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TstEngineEventsWindow> env;

    // The log file once the event loop has turned: the window writes it then.
    QString logged() const
    {
        QCoreApplication::processEvents();
        if (!env->w().ConnectionLogFile)
            return QString();
        QFile log(env->w().ConnectionLogFile.NativePath());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

private slots:
    void init() { env = std::make_unique<TstEngineEventsWindow>(); }
    void cleanup() { env.reset(); }

    void aListingSaysOnceThatLinesWereNotRead_data()
    {
        QTest::addColumn<int>("unread");
        QTest::addColumn<QString>("message");
        QTest::newRow("one") << 1 << u"One entry of the folder '/' could not be read."_qs;
        QTest::newRow("three") << 3 << u"3 entries of the folder '/' could not be read."_qs;
        QTest::newRow("more than a screenful") << 1200 << u"1,200 entries of the folder '/' could not be read."_qs;
    }
    void aListingSaysOnceThatLinesWereNotRead()
    {
        QFETCH(int, unread);
        QFETCH(QString, message);
        const TstEngineEventsWindow::Opened own = env->open(-1, FTP_Protocol::Plain, kTstUnreadAddress);
        const QStringList lines = tstUnreadLines(unread);
        tw::test::ScriptedModal script;
        int rowsWhenTold = -1;
        script.OnMessageDialog([&](const tw::MessageDialogRequest&) {
            rowsWhenTold = env->w().LB_Files()->RowCount();
            return 1;
        });
        own.listener->Send_CurrentPathUpdated(u"/"_qs);
        own.listener->Send_DirectoryListInitiated();
        own.listener->Send_DirectoryListItem(tstUnreadItem(u"a.txt"_qs));
        own.listener->Send_DirectoryListItem(tstUnreadItem(u"b.txt"_qs));
        own.listener->Send_ListingUnread(u"/"_qs, lines);
        own.listener->Send_DirectoryListComplete();
        QVERIFY(script.Consumed());
        const QList<tw::MessageDialogRequest> alerts = script.MessageDialogs();
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.at(0).icon, 1);
        QCOMPARE(alerts.at(0).message, message);
        QCOMPARE(alerts.at(0).explanation, EngineEvents_ListedItems(lines));
        // Told once the folder is shown.
        QCOMPARE(rowsWhenTold, 2);
        const QString log = logged();
        QVERIFY(log.contains(message));
        for (const QString& line : lines)
            QVERIFY2(log.contains(line + u'\n'), qPrintable(line));
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
        const QString picture = u"listing-unread-"_qs + tag;
        QVERIFY(MessageBox_ShowAndSave(alerts.at(0), MainWindowFixture::picturePath(picture)));

        // The next listing of the folder reads every line: nothing is told.
        tw::test::ScriptedModal next;
        own.listener->Send_DirectoryListInitiated();
        own.listener->Send_DirectoryListItem(tstUnreadItem(u"a.txt"_qs));
        own.listener->Send_DirectoryListComplete();
        QVERIFY(next.Consumed());
        QVERIFY(next.MessageDialogs().isEmpty());
    }

    // A refresh (after an upload, a rename, a deletion) that meets the lines
    // already told puts them in the log only; other lines are told again.
    void aRefreshTellsOnlyLinesNotToldBefore()
    {
        const TstEngineEventsWindow::Opened own = env->open(-1, FTP_Protocol::Plain, kTstUnreadAddress);
        // The alerts one listing of path with those unread lines brings; an
        // alert not expected fails the test.
        const auto list = [&](const QString& path, const QStringList& unread, bool expectAlert) {
            tw::test::ScriptedModal script;
            if (expectAlert)
                script.AnswerMessageDialog(1);
            own.listener->Send_CurrentPathUpdated(path);
            own.listener->Send_DirectoryListInitiated();
            own.listener->Send_DirectoryListItem(tstUnreadItem(u"a.txt"_qs));
            own.listener->Send_ListingUnread(path, unread);
            own.listener->Send_DirectoryListComplete();
            QStringList told;
            for (const tw::MessageDialogRequest& alert : script.MessageDialogs())
                told << alert.message;
            return told;
        };
        const QStringList two = tstUnreadLines(2);
        QCOMPARE(list(u"/"_qs, two, true), QStringList{u"2 entries of the folder '/' could not be read."_qs});
        QCOMPARE(list(u"/"_qs, two, false), QStringList());
        QCOMPARE(logged().count(two.constFirst() + u'\n'), 2);
        QCOMPARE(list(u"/"_qs, tstUnreadLines(3), true),
                 QStringList{u"3 entries of the folder '/' could not be read."_qs});
        QCOMPARE(list(u"/other"_qs, two, true), QStringList{u"2 entries of the folder '/other' could not be read."_qs});
    }

    // The walk's folders with lines that gave no entry are named by its end,
    // after the remote list's own listing; the next run starts with none.
    void aWalkSaysSoInItsEnd_data()
    {
        QTest::addColumn<TstUnreadWalk>("walk");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("message");
        QTest::newRow("download") << TstUnreadWalk::Download << 2
                                  << u"An error ocurred during the download process."_qs;
        QTest::newRow("deletion")
            << TstUnreadWalk::Deletion << 1
            << u"Entries that could not be read were not deleted: they are still on the server."_qs;
        QTest::newRow("batch change") << TstUnreadWalk::Batch << 2
                                      << u"The server 'ftp.example.test' did not make every change."_qs;
        QTest::newRow("folder size") << TstUnreadWalk::FolderSize << 1
                                     << u"The size leaves out entries that could not be read."_qs;
    }
    void aWalkSaysSoInItsEnd()
    {
        QFETCH(TstUnreadWalk, walk);
        QFETCH(int, icon);
        QFETCH(QString, message);
        const TstEngineEventsWindow::Opened own = env->open(-1, FTP_Protocol::Plain, kTstUnreadAddress);
        FTP_InterfaceHandler& l = *own.listener;
        Dlg_Main& w = env->w();
        w.LB_Files()->AddRow(QStringList{u"top"_qs, QString(), u"--"_qs});
        const auto run = [&](bool unread) {
            switch (walk) {
            case TstUnreadWalk::Download:
                l.Send_DownloadProcessInitiated();
                break;
            case TstUnreadWalk::Deletion:
                l.Send_DeletionProcessInitiated();
                break;
            case TstUnreadWalk::Batch:
                l.Send_BatchProcessInitiated(u"755"_qs);
                break;
            case TstUnreadWalk::FolderSize:
                l.Send_FolderSizeInitiated();
                break;
            }
            if (unread) {
                l.Send_ListingUnread(u"/top/sub"_qs, tstUnreadLines(2));
                l.Send_ListingUnread(u"/top/sub/deeper"_qs, tstUnreadLines(1));
            }
            switch (walk) {
            case TstUnreadWalk::Download:
                l.Send_DownloadProcessComplete(!unread);
                break;
            case TstUnreadWalk::Deletion:
                // The refresh that follows reads every line of its folder.
                l.Send_CurrentPathUpdated(u"/"_qs);
                l.Send_DirectoryListInitiated();
                l.Send_DirectoryListComplete();
                l.Send_DeletionProcessComplete();
                break;
            case TstUnreadWalk::Batch:
                l.Send_BatchProcessComplete();
                break;
            case TstUnreadWalk::FolderSize:
                l.Send_FolderSizeComplete(7, FTP_Window(&w), 0);
                break;
            }
        };
        tw::test::ScriptedModal script;
        script.AnswerMessageDialog(1);
        run(true);
        QVERIFY(script.Consumed());
        const QList<tw::MessageDialogRequest> alerts = script.MessageDialogs();
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.at(0).icon, icon);
        QCOMPARE(alerts.at(0).message, message);
        QCOMPARE(alerts.at(0).explanation, u"2 entries of the folder '/top/sub' could not be read.\n"
                                           u"One entry of the folder '/top/sub/deeper' could not be read."_qs);
        QCOMPARE(w.Status_CurrentProcess, -1);
        const QString log = logged();
        QVERIFY(log.contains(u"2 entries of the folder '/top/sub' could not be read."_qs));
        for (const QString& line : tstUnreadLines(2))
            QVERIFY2(log.contains(line + u'\n'), qPrintable(log));
        const QString picture = u"walk-unread-"_qs + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
        QVERIFY(MessageBox_ShowAndSave(alerts.at(0), MainWindowFixture::picturePath(picture)));

        tw::test::ScriptedModal next;
        run(false);
        QVERIFY(next.Consumed());
        QVERIFY(next.MessageDialogs().isEmpty());
    }
};

TW_TEST_MAIN(TstEngineEventsUnread)
#include "tst_engine_events_unread.moc"
