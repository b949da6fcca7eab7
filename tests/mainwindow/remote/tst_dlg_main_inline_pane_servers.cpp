/*
 * Opens files from a live FTP server in the main window's inline pane and checks what the pane
 * then shows. One scenario runs once per server kind: it writes four files to the server's disk,
 * connects, and opens a Latin-1 text, a UTF-8 PHP file, a picture and a file deleted in the
 * meantime. These steps share one window and one connection, so their order matters: the number
 * given to waitForEvent rises with each download, and the last step expects the picture of the
 * step before it. init builds a new window environment for each row.
 */
#include "mainwindow/shell/server_window_run.h"

#include "app/file_types.h"
#include "app/preferences_format.h"
#include "engine/engine_accounts.h"
#include "engine/server_modes.h"
#include "engine/transfer_support.h"
#include "kits/graffiti/graffiti_loader_overlay.h"
#include "support/test_ca.h"

#include <QImage>
#include <QtTest>

#include "support/test_main.h"

namespace {

constexpr int kInlineServersWaitMs = 30000;

// In UTF-8 the byte E9 would need a continuation byte after it, but a blank follows, so this text
// cannot pass as UTF-8. A hex escape runs on while hex digits follow; the blank, the m and the v
// end these three.
const QByteArray kInlineServersLatin1 = "Caf\xE9 cr\xE8me\r\nna\xEFve\r\n\r\nend\r\n";
// C3 A9 and E2 82 AC are one character each in UTF-8. Read as Latin-1 they would become five
// characters, so a wrong guess of the encoding fails the text comparison.
const QByteArray kInlineServersUtf8 = "Caf\xC3\xA9 \xE2\x82\xAC\nline two\n";

} // namespace

// QObject has to stay the first base class, as moc requires with multiple inheritance.
class TestDlgMainInlinePaneServers : public QObject, private TstServerWindowRun {
    Q_OBJECT

public:
    TestDlgMainInlinePaneServers() : TstServerWindowRun(kInlineServersWaitMs) {}

private:
    // As a Shift + double-click on the row does: the pane waits, the copy is fetched and opened.
    void openInline(const QString& name)
    {
        // File_Edit gets no file name, so the row must be selected before the call. Clearing first
        // drops the row left by an earlier openInline.
        w().LB_Files()->DeselectAllRows();
        w().LB_Files()->SetSelected(rowNamed(name), true);
        w().File_Edit(true);
    }

    kits::GraffitiLoaderOverlay* inlinePanePictureLoader() const
    {
        // The null name matches a child of any name, so the type alone decides. The result is null
        // if the view has no such direct child.
        return w().CV_InlinePicture()->findChild<kits::GraffitiLoaderOverlay*>(QString(), Qt::FindDirectChildrenOnly);
    }
    void setTextTransfers(bool text) const
    {
        // The two menu items are set to opposite states, so exactly one of them is checked.
        w().TransferModeAutomaticMenu()->SetChecked(!text);
        w().TransferModeTextMenu()->SetChecked(text);
    }

private slots:
    void initTestCase()
    {
        FileTypeSet_Init();
        // A failure here makes Qt Test skip the test slots.
        QVERIFY2(twtest::TestCa::trustInProcess(), "the test CA could not be made");
    }
    void init()
    {
        env = std::make_unique<TstEngineEventsWindow>();
        env->fixture.bar.app().Prefs_TextFile_Ext = Prefs_DefaultTextFileExtensions();
        env->fixture.bar.app().Prefs_ImageFile_Ext = kImageFileExtensions.toString();
        env->fixture.bar.app().Prefs_TextEditorTheme = u"TomorrowNight"_qs;
    }
    void cleanup()
    {
        // Qt Test also calls cleanup after a failed check, so automatic mode is put back however
        // the row ended.
        setTextTransfers(false);
        endRun();
    }

    void remoteFilesReachThePane_data()
    {
        QTest::addColumn<twtest::ServerKind>("kind");
        QTest::newRow("pyftpdlib") << twtest::ServerKind::Pyftpdlib;
        QTest::newRow("vsftpd") << twtest::ServerKind::Vsftpd;
    }
    void remoteFilesReachThePane()
    {
        QFETCH(twtest::ServerKind, kind);
        server = std::make_unique<twtest::RealServer>(kind, twtest::RealServerOptions{.tls = false});
        QVERIFY2(server->start(), qPrintable(server->error()));
        QImage picture(64, 32, QImage::Format_RGB32);
        picture.fill(QColor(0x10, 0xA0, 0x40));
        // All four files, gone.txt too, must exist before Connect, because openInline picks them
        // from the rows of the listing.
        QVERIFY(twtest::WriteFile(disk(u"latin.txt"_qs), kInlineServersLatin1)
                && twtest::WriteFile(disk(u"utf8.php"_qs), kInlineServersUtf8)
                && twtest::WriteFile(disk(u"gone.txt"_qs), "soon gone\n") && picture.save(disk(u"green.png"_qs)));
        // A copy to view or edit is the server's bytes, whatever the transfer mode says.
        setTextTransfers(true);
        QVERIFY(env->fixture.show());
        env->factory.spy = true;
        const twtest::FtpAccount account = server->account();
        connection = w().FTP_OpenConnection(
            twtest::MakeAccount(account.host, account.port, account.user, account.password, 0), -1);
        connection->Connect();
        QVERIFY2(waitForEvent(FTP_Event::DirectoryListComplete, 1), qPrintable(server->log()));
        tw::test::ScriptedModal script;
        kits::GraffitiSyntaxEditor& editor = *w().GSE_Edit();

        // A Latin-1 text with CR LF line ends: the server's bytes, decoded.
        openInline(u"latin.txt"_qs);
        // This has to be checked before the wait: once the download is complete the overlay is
        // expected to be gone.
        QVERIFY(editor.LoaderVisible());
        QVERIFY2(waitForEvent(FTP_Event::DownloadProcessComplete, 1), qPrintable(server->log()));
        // fromLatin1 turns each byte into one character, so the expected text keeps its CR LF
        // pairs.
        QCOMPARE(editor.Text(), QString::fromLatin1(kInlineServersLatin1));
        QCOMPARE(w().ItemEncoding, std::optional(QStringConverter::Latin1));
        QCOMPARE(w().ItemFile.Name(), u"latin.txt"_qs);
        QCOMPARE(editor.Mode(), 127);
        QCOMPARE(editor.Theme(), 27);
        QVERIFY(!editor.LoaderVisible());
        // Filling the editor from a download must not count as a change by the user.
        QVERIFY(!w().ContentsChanged());
        QCOMPARE(w().PP_ViewEdit()->Value(), 1);

        // A UTF-8 PHP file.
        openInline(u"utf8.php"_qs);
        QVERIFY2(waitForEvent(FTP_Event::DownloadProcessComplete, 2), qPrintable(server->log()));
        QCOMPARE(editor.Text(), QString::fromUtf8(kInlineServersUtf8));
        QCOMPARE(w().ItemEncoding, std::optional(QStringConverter::Utf8));
        QCOMPARE(editor.Mode(), 93);
        // The row tag keeps the pictures of the two server kinds apart, as in
        // inline-pane-server-php-vsftpd.
        QVERIFY(env->fixture.savePicture(u"inline-pane-server-php-"_qs + QString::fromLatin1(QTest::currentDataTag())));

        // A picture shows in the picture view.
        openInline(u"green.png"_qs);
        QVERIFY2(waitForEvent(FTP_Event::DownloadProcessComplete, 3), qPrintable(server->log()));
        QCOMPARE(w().ItemType, 1);
        QVERIFY(w().CV_InlinePicture()->isVisible());
        QVERIFY(!editor.isVisible());
        tw::test::settle();
        // PNG is lossless and the picture has one flat colour, so scaling cannot alter the centre
        // pixel and an exact comparison holds.
        const QImage shown = w().CV_InlinePicture()->grab().toImage();
        QCOMPARE(QColor(shown.pixel(shown.rect().center())), QColor(0x10, 0xA0, 0x40));

        // A file removed from the server before its download leaves no overlay,
        // and the picture shown before stays.
        QVERIFY(QFile::remove(disk(u"gone.txt"_qs)));
        // Both answers are queued before the download starts, and Consumed() checks later that
        // they were used.
        script.AnswerMessageDialog(1).AnswerMessageDialog(1);
        openInline(u"gone.txt"_qs);
        QVERIFY(inlinePanePictureLoader()->isVisible());
        // A failed download also ends with DownloadProcessComplete, so the count goes on to 4.
        QVERIFY2(waitForEvent(FTP_Event::DownloadProcessComplete, 4), qPrintable(server->log()));
        QVERIFY(script.Consumed());
        QCOMPARE(script.MessageDialogs().at(0).message,
                 u"The file 'gone.txt' was not downloaded properly due to a communication error."_qs);
        QVERIFY(!editor.LoaderVisible());
        QVERIFY(!inlinePanePictureLoader()->isVisible());
        QVERIFY(w().CV_InlinePicture()->isVisible());
        // The failed download must not replace the current item, which is still the picture.
        QCOMPARE(w().ItemFile.Name(), u"green.png"_qs);
    }
};

TW_TEST_MAIN(TestDlgMainInlinePaneServers)
#include "tst_dlg_main_inline_pane_servers.moc"
