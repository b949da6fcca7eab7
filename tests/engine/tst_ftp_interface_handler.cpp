/*
 * Checks the event table and the handler that listeners bind to. The first test pins names and
 * numbers of events, so that inserting or reordering one shows up. The others follow a single
 * rule: binding a function makes an event implemented and lets the matching Send_ method return
 * that function's answer, while an unbound event yields an empty one. Handlers here are made with
 * or without bindings, and the last test also takes a binding away again.
 */
#include "engine/ftp_interface_handler.h"

#include <QSet>
#include <QtTest>

#include "support/test_main.h"

namespace {

// Handles two events, as a window handles the ones it binds.
class TwoEvents : public FTP_InterfaceHandler {
public:
    // Binding in the constructor is what makes these two events count as implemented; nothing is
    // overridden. FileOpen has to return a window, and an empty one is enough because the test
    // asks only whether it is bound.
    TwoEvents()
    {
        CommandSent.Bind([](const QString&, const QString&) { });
        FileOpen.Bind([](const QString&, const QString&, const tw::FolderItem&) { return FTP_Window(); });
    }
};

class NoEvents : public FTP_InterfaceHandler { };

} // namespace

class TestFtpInterfaceHandler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Spot checks tie names to numbers at several places, and the loop at the end covers the whole
    // range. An event inserted before FileDownloadSkipped, for example, would move it from 58 to
    // 59 and fail here.
    void everyEventInItsOrder()
    {
        QCOMPARE(FTP_EventName(FTP_Event::DataTransferProgress), u"DataTransferProgress"_qs);
        QCOMPARE(FTP_EventName(FTP_Event::CommandSent), u"CommandSent"_qs);
        QCOMPARE(FTP_EventName(FTP_Event::HomeDirectoryFound), u"HomeDirectoryFound"_qs);
        QCOMPARE(FTP_EventName(FTP_Event::FileDownloadSkipped), u"FileDownloadSkipped"_qs);
        QCOMPARE(int(FTP_Event::FileDownloadSkipped), 58);
        QCOMPARE(FTP_EventName(FTP_Event::DownloadConnectionLost), u"DownloadConnectionLost"_qs);
        QCOMPARE(int(FTP_Event::DownloadConnectionLost), 60);
        QCOMPARE(FTP_EventName(FTP_Event::TaskRefused), u"TaskRefused"_qs);
        QCOMPARE(int(FTP_Event::TaskRefused), 61);
        QCOMPARE(FTP_EventName(FTP_Event::UploadConnectionLost), u"UploadConnectionLost"_qs);
        QCOMPARE(FTP_EventName(FTP_Event::FileBatchProcessRefused), u"FileBatchProcessRefused"_qs);
        QCOMPARE(FTP_EventName(FTP_Event::FileUploadStoring), u"FileUploadStoring"_qs);
        QCOMPARE(FTP_EventName(FTP_Event::ServiceSecured), u"ServiceSecured"_qs);
        QCOMPARE(FTP_EventName(FTP_Event::FileResumeSkipped), u"FileResumeSkipped"_qs);
        QCOMPARE(int(FTP_Event::FileResumeSkipped), 66);
        QCOMPARE(FTP_EventName(FTP_Event::LinkResolved), u"LinkResolved"_qs);
        QCOMPARE(int(FTP_Event::LinkResolved), 67);
        QCOMPARE(FTP_EventName(FTP_Event::FileDownloadRefused), u"FileDownloadRefused"_qs);
        QCOMPARE(int(FTP_Event::FileDownloadRefused), 68);
        QCOMPARE(FTP_EventName(FTP_Event::FolderRevisited), u"FolderRevisited"_qs);
        QCOMPARE(int(FTP_Event::FolderRevisited), 69);
        QCOMPARE(FTP_EventName(FTP_Event::ListingUnread), u"ListingUnread"_qs);
        // ListingUnread has to stay last: with a count of 71 its number is 70. An event added
        // after it breaks this check as well as the count.
        QCOMPARE(int(FTP_Event::ListingUnread), FTP_EventCount - 1);
        QCOMPARE(FTP_EventCount, 71);
        QCOMPARE(int(FTP_Event::HomeDirectoryFound), 44);
        QCOMPARE(int(FTP_Event::ServiceLoginError), 57);
        QSet<QString> names;
        // Numbers 0 to 70 are turned into names and collected in a set, which drops duplicates.
        // The set reaches 71 only if no two events share a name, so two events without a name
        // would also be caught.
        for (int i = 0; i < FTP_EventCount; ++i)
            names.insert(FTP_EventName(FTP_Event(i)));
        QCOMPARE(names.size(), FTP_EventCount);
    }

    void implementedEventsByName()
    {
        const TwoEvents handler;
        QVERIFY(handler.IsEventImplemented(u"CommandSent"_qs));
        // The lower-case spelling still finds FileOpen, so the lookup by name ignores case here.
        QVERIFY(handler.IsEventImplemented(u"fileopen"_qs));
        QVERIFY(!handler.IsEventImplemented(u"ServerResponse"_qs));
        // An unknown name is answered with false, just like an event that has no binding.
        QVERIFY(!handler.IsEventImplemented(u"NoSuchEvent"_qs));
        QVERIFY(!NoEvents().IsEventImplemented(u"CommandSent"_qs));
    }

    // A question nobody has bound must still return something the engine can act on: zero, false,
    // an empty string or a null window, depending on its type.
    void unhandledQuestionsGetTheEmptyAnswer()
    {
        NoEvents handler;
        const tw::FolderItem file(QDir::tempPath());
        QCOMPARE(handler.Send_FileUploadOverwrite(file), 0);
        QCOMPARE(handler.Send_FileDownloadOverwrite(file), 0);
        QVERIFY(!handler.Send_FileRenamingOverwrite(u"a"_qs, u"b"_qs, 1, {}));
        QVERIFY(handler.Send_TransferType().isEmpty());
        QVERIFY(handler.Send_FileOpen(u"a"_qs, u"/a"_qs, file).IsNull());
    }

    void sendRaisesTheBoundEvent()
    {
        NoEvents handler;
        QStringList seen;
        // The listener appends both arguments in the order received, so the comparison below also
        // shows that text and stage are not swapped.
        handler.CommandSent.Bind([&](const QString& text, const QString& stage) { seen << text << stage; });
        // The bound function answers with the enum value, and the Send_ method hands it on as a
        // plain number: Resume arrives as 2.
        handler.FileDownloadOverwrite.Bind([](const tw::FolderItem&) { return FTP_OverwriteAnswer::Resume; });
        handler.FileRenamingOverwrite.Bind([](const QString&, const QString&, qint64, const FTP_Window&) {
            return true;
        });
        handler.TransferType.Bind([] { return u"I"_qs; });
        handler.Send_CommandSent(u"> NOOP\r"_qs, u"FTP_CMD"_qs);
        QCOMPARE(seen, (QStringList{u"> NOOP\r"_qs, u"FTP_CMD"_qs}));
        QCOMPARE(handler.Send_FileDownloadOverwrite(tw::FolderItem(QDir::tempPath())), 2);
        // The upload question is still unbound and stays at 0, although the download question now
        // has an answer: each binding serves its own event.
        QCOMPARE(handler.Send_FileUploadOverwrite(tw::FolderItem(QDir::tempPath())), 0);
        QVERIFY(handler.Send_FileRenamingOverwrite(u"a"_qs, u"b"_qs, 1, {}));
        QCOMPARE(handler.Send_TransferType(), u"I"_qs);
        QVERIFY(handler.IsEventImplemented(u"TransferType"_qs));
        // After unbinding, the event is as if never bound: the lookup says no, and the answer
        // falls back from "I" to the empty string.
        handler.TransferType.Unbind();
        QVERIFY(!handler.IsEventImplemented(u"TransferType"_qs));
        QVERIFY(handler.Send_TransferType().isEmpty());
    }
};

TW_TEST_GUILESS_MAIN(TestFtpInterfaceHandler)
#include "tst_ftp_interface_handler.moc"
