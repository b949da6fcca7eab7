#include "shell_fixture.h"

#include "framework/gui/toolbar.h"

#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

QString statusBusyText(int characters)
{
    QString text;
    for (int i = 0; i < characters; ++i)
        text += QChar(u'a' + i % 26);
    return text;
}

} // namespace

class TestDlgMainStatusBusy : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { fixture = std::make_unique<MainWindowFixture>(); }
    void cleanup() { fixture.reset(); }

    void theStatusLineCutsByTheCharacterCount_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<qint64>("characterSize");
        QTest::addColumn<int>("characters");
        QTest::addColumn<QString>("shown");
        QTest::newRow("51 fit in 361") << 361 << 7LL << 51 << statusBusyText(51);
        QTest::newRow("52 cut to 48") << 361 << 7LL << 52 << statusBusyText(48) + "...";
        QTest::newRow("exactly the width fits") << 357 << 7LL << 51 << statusBusyText(51);
        QTest::newRow("one more is cut") << 357 << 7LL << 52 << statusBusyText(48) + "...";
        QTest::newRow("size 0 never cuts") << 361 << 0LL << 500 << statusBusyText(500);
        QTest::newRow("room for under 4 is dots alone") << 27 << 7LL << 10 << "...";
        QTest::newRow("room for 4 keeps one") << 28 << 7LL << 10 << "a...";
        QTest::newRow("empty text") << 361 << 7LL << 0 << "";
    }
    void theStatusLineCutsByTheCharacterCount()
    {
        QFETCH(int, width);
        QFETCH(qint64, characterSize);
        QFETCH(int, characters);
        QFETCH(QString, shown);
        Dlg_Main& w = fixture->w();
        w.ST_Status()->resize(width, w.ST_Status()->height());
        w.Status_CharacterSize = characterSize;
        w.Interface_UpdateStatus(statusBusyText(characters), false);
        QCOMPARE(w.ST_Status()->Text(), shown);
    }

    void anErrorColourLastsUntilTheNextStatus()
    {
        Dlg_Main& w = fixture->w();
        w.Interface_UpdateStatus(QStringLiteral("failed"), true);
        QCOMPARE(w.ST_Status()->TextColor(), QColor(0xC8, 0x34, 0x00));
        w.Interface_UpdateStatus(QStringLiteral("next"), false);
        QCOMPARE(w.ST_Status()->TextColor(), QColor(0x3E, 0x3E, 0x3E));
        QCOMPARE(w.ST_Status()->Text(), QStringLiteral("next"));
    }

    // The window's busy display follows its own connection; a one-shot
    // upload's start and end leave it as it is and reset only themselves.
    void theBusyStateOnAnOwnAndAOneShotConnection_data()
    {
        QTest::addColumn<bool>("oneShot");
        QTest::addColumn<bool>("abortable");
        QTest::addColumn<qint64>("code");
        QTest::newRow("own download") << false << true << 0LL;
        QTest::newRow("own rename") << false << false << 12LL;
        QTest::newRow("one-shot upload") << true << true << 5LL;
    }
    void theBusyStateOnAnOwnAndAOneShotConnection()
    {
        QFETCH(bool, oneShot);
        QFETCH(bool, abortable);
        QFETCH(qint64, code);
        Dlg_Main& w = fixture->w();
        QVERIFY(fixture->show());
        w.Interface_SelectPanel(2);
        const auto own = addConnection(w, -1);
        const auto upload = addConnection(w, 0);
        RecordingConnection& acting = oneShot ? *upload : *own;
        w.LB_Files()->setEnabled(true);
        w.Interface_UpdateStatus(QStringLiteral("before"), false);
        tw::ToolbarItem& abort = *w.ToolbarMain()->AbortButton;

        w.Interface_ProcessInitiated(abortable, code, &acting);
        if (oneShot) {
            QCOMPARE(w.Status_CurrentProcess, -1);
            QVERIFY(w.LB_Files()->isEnabled());
            QVERIFY(w.ProgressBar1()->isHidden() && w.ST_Items()->isVisible());
            QVERIFY(!abort.Enabled() && w.Status_Idle);
        } else {
            QCOMPARE(w.Status_CurrentProcess, code);
            QVERIFY(!w.LB_Files()->isEnabled());
            QVERIFY(w.ProgressBar1()->isVisible() && w.ST_Items()->isHidden());
            QCOMPARE(w.ProgressBar1()->Maximum(), 0);
            QCOMPARE(abort.Enabled(), abortable);
            QVERIFY(!w.Status_Idle);
        }

        w.Interface_ProcessComplete(QStringLiteral("finished"), false, &acting);
        QCOMPARE(acting.calls, QStringList{QStringLiteral("Reset")});
        QCOMPARE((oneShot ? *own : *upload).calls, QStringList());
        QCOMPARE(w.Status_CurrentProcess, -1);
        QVERIFY(w.LB_Files()->isEnabled());
        QVERIFY(w.ProgressBar1()->isHidden() && w.ST_Items()->isVisible());
        QVERIFY(!abort.Enabled() && w.Status_Idle);
        QCOMPARE(w.ST_Status()->Text(), oneShot ? QStringLiteral("before") : QStringLiteral("finished"));
        if (!oneShot)
            QCOMPARE(QApplication::focusWidget(), w.LB_Files().get());
    }

    // A one-shot upload ending while the window's own task runs leaves that task's busy state.
    void aOneShotEndDuringAnOwnTaskKeepsTheWindowBusy()
    {
        Dlg_Main& w = fixture->w();
        const auto own = addConnection(w, -1);
        const auto upload = addConnection(w, 3);
        w.Interface_ProcessInitiated(true, 0, own.get());
        w.Interface_ProcessComplete(QStringLiteral("uploaded"), false, upload.get());
        QCOMPARE(w.Status_CurrentProcess, 0);
        QVERIFY(!w.Status_Idle && !w.LB_Files()->isEnabled());
        QCOMPARE(own->calls, QStringList());
        QCOMPARE(upload->calls, QStringList{QStringLiteral("Reset")});
    }

    void withoutAConnectionNothingIsReset()
    {
        Dlg_Main& w = fixture->w();
        w.Interface_ProcessInitiated(true, 15);
        QCOMPARE(w.Status_CurrentProcess, 15);
        w.Interface_ProcessComplete(QStringLiteral("done"), true);
        QCOMPARE(w.Status_CurrentProcess, -1);
        QCOMPARE(w.ST_Status()->Text(), QStringLiteral("done"));
        const auto own = addConnection(w, -1);
        w.Interface_ProcessComplete(QStringLiteral("none"), false, nullptr);
        QCOMPARE(own->calls, QStringList());
        w.Interface_ProcessComplete(QStringLiteral("current"), false);
        QCOMPARE(own->calls, QStringList{QStringLiteral("Reset")});
    }

    void theSenderIsTheConnectionAtItsListenersIndex()
    {
        Dlg_Main& w = fixture->w();
        const auto first = addConnection(w, -1);
        const auto second = addConnection(w, 2);
        QCOMPARE(w.FTP_SenderConnection(w.FTP_NewListener(0).get()).get(), first.get());
        QCOMPARE(w.FTP_SenderConnection(w.FTP_NewListener(1).get()).get(), second.get());
        QVERIFY(!w.FTP_SenderConnection(w.FTP_NewListener(2).get()));
        QVERIFY(!w.FTP_SenderConnection(w.FTP_NewListener(-1).get()));
        QVERIFY(!w.FTP_SenderConnection(nullptr));
        Dlg_Main other;
        QVERIFY(!w.FTP_SenderConnection(other.FTP_NewListener(0).get()));
    }

private:
    std::unique_ptr<MainWindowFixture> fixture;
};

TW_TEST_MAIN(TestDlgMainStatusBusy)
#include "tst_dlg_main_status_busy.moc"
