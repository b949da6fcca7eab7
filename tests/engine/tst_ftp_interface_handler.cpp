#include "engine/ftp_interface_handler.h"

#include <QSet>
#include <QtTest>

namespace {

// Handles two events, as a window handles the ones it binds.
class TwoEvents : public FTP_InterfaceHandler {
public:
    TwoEvents()
        : FTP_InterfaceHandler({FTP_Event::CommandSent, FTP_Event::FileOpen})
    {
    }
};

class NoEvents : public FTP_InterfaceHandler { };

} // namespace

class TestFtpInterfaceHandler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fiftyNineEventsInTheirOrder()
    {
        QCOMPARE(FTP_EventName(FTP_Event::DataTransferProgress), u"DataTransferProgress"_qs);
        QCOMPARE(FTP_EventName(FTP_Event::CommandSent), u"CommandSent"_qs);
        QCOMPARE(FTP_EventName(FTP_Event::HomeDirectoryFound), u"HomeDirectoryFound"_qs);
        QCOMPARE(FTP_EventName(FTP_Event::FileDownloadSkipped), u"FileDownloadSkipped"_qs);
        QCOMPARE(int(FTP_Event::FileDownloadSkipped), FTP_EventCount - 1);
        QCOMPARE(int(FTP_Event::HomeDirectoryFound), 44);
        QCOMPARE(int(FTP_Event::ServiceLoginError), 57);
        QSet<QString> names;
        for (int i = 0; i < FTP_EventCount; ++i)
            names.insert(FTP_EventName(FTP_Event(i)));
        QCOMPARE(names.size(), FTP_EventCount);
    }

    void implementedEventsByName()
    {
        const TwoEvents handler;
        QVERIFY(handler.IsEventImplemented(u"CommandSent"_qs));
        QVERIFY(handler.IsEventImplemented(u"fileopen"_qs));
        QVERIFY(!handler.IsEventImplemented(u"ServerResponse"_qs));
        QVERIFY(!handler.IsEventImplemented(u"NoSuchEvent"_qs));
        QVERIFY(!NoEvents().IsEventImplemented(u"CommandSent"_qs));
    }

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
};

QTEST_GUILESS_MAIN(TestFtpInterfaceHandler)
#include "tst_ftp_interface_handler.moc"
