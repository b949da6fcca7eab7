#include "engine_events_fixture.h"

#include "app/main.h"
#include "app/window_registry.h"
#include "dialogs/dlg_file_exist_with_resume.h"

#include <QFile>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

// Answers the file-exists prompt with one of its buttons.
void tstTransfersAnswer(tw::test::ScriptedModal& script, qint64 answer, bool applyToAll)
{
    script.OnDialog<Dlg_FileExistWithResume>([answer, applyToAll](Dlg_FileExistWithResume& d) {
        d.CK_ApplyToAll()->SetValue(applyToAll);
        switch (answer) {
        case 1: d.PB_Replace()->Push(); break;
        case 2: d.PB_Resume()->Push(); break;
        case 0: d.PB_Skip()->Push(); break;
        default: d.PB_Stop()->Push(); break;
        }
    });
}

bool tstTransfersWrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An editor window as the editor's factory would make it.
class TstTransfersEditor final : public tw::WindowBase {
    Q_OBJECT
public:
    TstTransfersEditor(qint64 number, QString name) : number(number), name(std::move(name)) { Super_Constructor(); }
    qint64 number;
    QString name;
};

} // namespace

class TstEngineEventsTransfers : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TstEngineEventsWindow> env;
    QTemporaryDir files;

    tw::FolderItem file(const QString& name, const QByteArray& bytes = "x")
    {
        const QString path = files.filePath(name);
        if (!tstTransfersWrite(path, bytes))
            return tw::FolderItem();
        return tw::FolderItem(path);
    }

private slots:
    void init()
    {
        env = std::make_unique<TstEngineEventsWindow>();
        App().Prefs_TextFile_Ext = u"txt,html"_qs;
        App().Prefs_ImageFile_Ext = u"jpg,jpeg,gif,png,tif,tiff,bmp"_qs;
    }
    void cleanup()
    {
        Windows().Dlg_Edit = nullptr;
        env.reset();
    }

    void eachAnswerOfThePromptIsReturned_data()
    {
        QTest::addColumn<bool>("upload");
        QTest::addColumn<qint64>("answer");
        for (const bool upload : {false, true}) {
            for (const qint64 answer : {1, 2, 0, -1})
                QTest::addRow("%s %lld", upload ? "upload" : "download", answer) << upload << answer;
        }
    }
    void eachAnswerOfThePromptIsReturned()
    {
        QFETCH(bool, upload);
        QFETCH(qint64, answer);
        const TstEngineEventsWindow::Opened own = env->open();
        tw::test::ScriptedModal script;
        tstTransfersAnswer(script, answer, false);
        const tw::FolderItem target = file(u"a.bin"_qs);
        const qint64 got = upload ? own.listener->Send_FileUploadOverwrite(target)
                                  : own.listener->Send_FileDownloadOverwrite(target);
        QCOMPARE(got, answer);
        QVERIFY(script.Consumed());
        QVERIFY(!env->w().Status_ApplyToAll);
    }

    // "Skip" for all: no more questions in the job; the next job asks again.
    void applyToAllHoldsForTheJobOnly()
    {
        const TstEngineEventsWindow::Opened own = env->open();
        tw::test::ScriptedModal script;
        tstTransfersAnswer(script, 0, true);
        QCOMPARE(own.listener->Send_FileDownloadOverwrite(file(u"a"_qs)), 0);
        QCOMPARE(own.listener->Send_FileDownloadOverwrite(file(u"b"_qs)), 0);
        QCOMPARE(own.listener->Send_FileDownloadOverwrite(file(u"c"_qs)), 0);
        QVERIFY(script.Consumed());
        own.listener->Send_DownloadProcessComplete(true);
        tstTransfersAnswer(script, 1, false);
        QCOMPARE(own.listener->Send_FileDownloadOverwrite(file(u"d"_qs)), 1);
        QVERIFY(script.Consumed());
    }

    // Closing the prompt by its box stops, even after an earlier "apply to all".
    void aPromptClosedByItsBoxStops()
    {
        const TstEngineEventsWindow::Opened own = env->open();
        tw::test::ScriptedModal script;
        App().ActionResult = 2;
        App().ActionApplyToAll = true;
        script.OnDialog<Dlg_FileExistWithResume>([](Dlg_FileExistWithResume& d) { d.Close(); });
        QCOMPARE(own.listener->Send_FileUploadOverwrite(file(u"a"_qs)), -1);
        QVERIFY(!env->w().Status_ApplyToAll);
        QVERIFY(script.Consumed());
    }

    // The copy of a file being opened is fetched anew without a question.
    void anOpenIsAnsweredReplaceWithoutAQuestion()
    {
        const TstEngineEventsWindow::Opened own = env->open();
        tw::test::ScriptedModal script;
        env->w().Status_ProcessType = 1;
        env->w().Status_TransferType = 0;
        QCOMPARE(own.listener->Send_FileDownloadOverwrite(file(u"a.txt"_qs)), 1);
        QCOMPARE(env->w().Status_TransferType, 0);
        QVERIFY(!env->w().Status_ApplyToAll);
    }

    // A one-shot upload's "apply to all" is its own.
    void aOneShotKeepsItsOwnAnswer()
    {
        const TstEngineEventsWindow::Opened own = env->open();
        env->w().LB_Servers()->AddRow(QStringList{u"s"_qs, QString()});
        const TstEngineEventsWindow::Opened oneShot = env->open(0);
        tw::test::ScriptedModal script;
        tstTransfersAnswer(script, 1, true);
        QCOMPARE(oneShot.listener->Send_FileUploadOverwrite(file(u"a"_qs)), 1);
        QVERIFY(!env->w().Status_ApplyToAll);
        tstTransfersAnswer(script, 0, false);
        QCOMPARE(own.listener->Send_FileUploadOverwrite(file(u"b"_qs)), 0);
        QCOMPARE(oneShot.listener->Send_FileUploadOverwrite(file(u"c"_qs)), 1);
        QVERIFY(script.Consumed());
    }

    void theTransferTypeFollowsTheMarks_data()
    {
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("type");
        QTest::newRow("automatic") << u"TransferModeAutomaticMenu"_qs << QString();
        QTest::newRow("text") << u"TransferModeTextMenu"_qs << u"A"_qs;
        QTest::newRow("binary") << u"TransferModeBinaryMenu"_qs << u"I"_qs;
        QTest::newRow("none") << QString() << QString();
    }
    void theTransferTypeFollowsTheMarks()
    {
        QFETCH(QString, checked);
        QFETCH(QString, type);
        const TstEngineEventsWindow::Opened own = env->open();
        Dlg_Main& w = env->w();
        const QList<tw::Ref<tw::MenuItem>> marks{w.TransferModeAutomaticMenu(), w.TransferModeTextMenu(),
                                                 w.TransferModeBinaryMenu()};
        for (const tw::Ref<tw::MenuItem>& item : marks) {
            QVERIFY(item);
            item->SetChecked(item->objectName() == checked || item->Name() == checked);
        }
        QCOMPARE(own.listener->Send_TransferType(), type);
        for (const tw::Ref<tw::MenuItem>& item : marks)
            item->SetChecked(item == w.TransferModeAutomaticMenu());
    }

    void anInlineOpenReturnsTheWindow()
    {
        const TstEngineEventsWindow::Opened own = env->open();
        tw::test::ScriptedModal script;
        env->w().Status_EditInline = true;
        const FTP_Window shown = own.listener->Send_FileOpen(u"a.txt"_qs, u"/a.txt"_qs, file(u"a.txt"_qs));
        QCOMPARE(shown.get(), static_cast<QObject*>(&env->w()));
        QCOMPARE(env->w().Status_CurrentProcess, -1);
        QVERIFY(env->launcher.files.isEmpty());
    }

    void editorsAreNumberedInOrder()
    {
        const TstEngineEventsWindow::Opened own = env->open();
        tw::test::ScriptedModal script;
        QList<QPointer<TstTransfersEditor>> made;
        Windows().Dlg_Edit = [&](MainWindowApi* parent, const QString& name, const QString&, const tw::FolderItem&,
                                 qint64 number) -> tw::WindowBase* {
            if (parent != &env->w())
                return nullptr;
            made.append(new TstTransfersEditor(number, name));
            return made.last();
        };
        const FTP_Window first = own.listener->Send_FileOpen(u"a.txt"_qs, u"/a.txt"_qs, file(u"a.txt"_qs));
        const FTP_Window second = own.listener->Send_FileOpen(u"b.png"_qs, u"/b.png"_qs, file(u"b.png"_qs));
        QCOMPARE(made.size(), 2);
        QCOMPARE(made.at(0)->number, 0);
        QCOMPARE(made.at(1)->number, 1);
        QCOMPARE(first.get(), static_cast<QObject*>(made.at(0).data()));
        QCOMPARE(second.get(), static_cast<QObject*>(made.at(1).data()));
        QCOMPARE(env->w().Dialog_Edit.size(), 2);
        QVERIFY(made.at(1)->isVisible());
        QCOMPARE(App().ParentWindow.get(), static_cast<MainWindowApi*>(&env->w()));
        for (const QPointer<TstTransfersEditor>& editor : made)
            delete editor.data();
    }

    // Without an editor window to make, nothing opens.
    void noEditorFactoryOpensNothing()
    {
        const TstEngineEventsWindow::Opened own = env->open();
        tw::test::ScriptedModal script;
        QVERIFY(own.listener->Send_FileOpen(u"a.txt"_qs, u"/a.txt"_qs, file(u"a.txt"_qs)).IsNull());
        QVERIFY(env->w().Dialog_Edit.isEmpty());
        QVERIFY(env->launcher.files.isEmpty());
    }

    // An open run passes over what it cannot open (a link that led to a
    // folder): its item comes without a copy, and nothing is asked or opened.
    void anItemWithoutACopyOpensNothing()
    {
        const TstEngineEventsWindow::Opened own = env->open();
        tw::test::ScriptedModal script;
        env->w().Interface_UpdateStatus(u"before"_qs, false);
        QVERIFY(own.listener->Send_FileOpen(u"docs-link"_qs, u"/pub"_qs, tw::FolderItem()).IsNull());
        QVERIFY2(script.Consumed(), qPrintable(script.Unexpected().join(u", ")));
        QVERIFY(env->w().Dialog_Edit.isEmpty());
        QVERIFY(env->launcher.files.isEmpty());
        QCOMPARE(env->w().ST_Status()->Text(), u"before"_qs);
    }

    void aFileNoWindowShowsIsOpenedOnlyWhenAgreed_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("launched");
        QTest::newRow("Open") << 1 << true;
        QTest::newRow("Cancel") << 0 << false;
    }
    void aFileNoWindowShowsIsOpenedOnlyWhenAgreed()
    {
        QFETCH(int, answer);
        QFETCH(bool, launched);
        const TstEngineEventsWindow::Opened own = env->open();
        const tw::FolderItem pdf = file(u"report.pdf"_qs, "%PDF-1.4\n");
        tw::test::ScriptedModal script;
        tw::MessageDialogRequest asked;
        script.OnMessageDialog([&](const tw::MessageDialogRequest& r) {
            asked = r;
            return answer;
        });
        QVERIFY(own.listener->Send_FileOpen(u"report.pdf"_qs, u"/report.pdf"_qs, pdf).IsNull());
        QVERIFY(script.Consumed());
        QCOMPARE(asked.action, u"Open"_qs);
        QCOMPARE(asked.cancel, u"Cancel"_qs);
        QVERIFY(asked.cancelVisible);
        QVERIFY(asked.message.contains(u"report.pdf"_qs));
        QCOMPARE(env->launcher.files, launched ? QStringList{pdf.NativePath()} : QStringList());
    }

    // The system shows no folder and opens no file: an alert says so and
    // names what was not shown, as an unopened link is told.
    void whatTheSystemCannotShowIsTold_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("folder");
        QTest::newRow("a program's folder") << u"run.sh"_qs << QByteArray("echo hi\n") << true;
        QTest::newRow("a file agreed to open") << u"report.pdf"_qs << QByteArray("%PDF-1.4\n") << false;
    }
    void whatTheSystemCannotShowIsTold()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, folder);
        const TstEngineEventsWindow::Opened own = env->open();
        const tw::FolderItem item = file(name, content);
        env->launcher.filesOpen = false;
        tw::test::ScriptedModal script;
        // A file asked about first, then the alert.
        if (!folder)
            script.AnswerMessageDialog(1);
        script.AnswerMessageDialog(1);
        QVERIFY(own.listener->Send_FileOpen(name, u"/"_qs + name, item).IsNull());
        QVERIFY2(script.Consumed(), qPrintable(script.Unexpected().join(u", ")));
        const QString shown = folder ? QFileInfo(item.NativePath()).absolutePath() : item.NativePath();
        QCOMPARE(env->launcher.files, QStringList{shown});
        const tw::MessageDialogRequest& told = script.MessageDialogs().last();
        QCOMPARE(told.message, folder ? u"The folder could not be shown: no file manager could be started."_qs
                                      : u"The file could not be opened: no application could be started for it."_qs);
        QCOMPARE(told.explanation, shown);
        QCOMPARE(told.title, u"Caution"_qs);
    }

    void aFileThatCouldRunIsNeverLaunched_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("executable");
        QTest::newRow("executable bit") << u"tool.dat"_qs << QByteArray("data") << true;
        QTest::newRow("shell script by content") << u"install.dat"_qs << QByteArray("#!/bin/sh\necho hi\n") << false;
        QTest::newRow("shell script by name") << u"run.sh"_qs << QByteArray("echo hi\n") << false;
        QTest::newRow("desktop entry") << u"app.desktop"_qs << QByteArray("[Desktop Entry]\nExec=x\n") << false;
        QTest::newRow("Java archive") << u"app.jar"_qs << QByteArray("PK\x03\x04") << false;
        QTest::newRow("Windows program") << u"setup.exe"_qs << QByteArray("MZ\x90\x00") << false;
        QTest::newRow("AppImage") << u"tool.AppImage"_qs << QByteArray("\x7f" "ELF") << false;
        QTest::newRow("ELF program by content") << u"blob.dat"_qs << QByteArray("\x7f" "ELF\x02\x01\x01\x00") << false;
    }
    void aFileThatCouldRunIsNeverLaunched()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, executable);
        const TstEngineEventsWindow::Opened own = env->open();
        const tw::FolderItem item = file(name, content);
        if (executable)
            QVERIFY(QFile::setPermissions(item.NativePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        tw::test::ScriptedModal script;
        QVERIFY(own.listener->Send_FileOpen(name, u"/"_qs + name, item).IsNull());
        QVERIFY(script.MessageDialogs().isEmpty());
        QCOMPARE(env->launcher.files, QStringList{files.path()});
    }

    void theHomeFolderLosesOneTrailingSlash_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("stored");
        QTest::newRow("/home/user/") << u"/home/user/"_qs << u"/home/user"_qs;
        QTest::newRow("/") << u"/"_qs << QString();
        QTest::newRow("/a//") << u"/a//"_qs << u"/a/"_qs;
    }
    void theHomeFolderLosesOneTrailingSlash()
    {
        QFETCH(QString, root);
        QFETCH(QString, stored);
        const TstEngineEventsWindow::Opened own = env->open();
        own.listener->Send_HomeDirectoryFound(root, u"/removed"_qs, u"/start"_qs);
        QCOMPARE(env->w().Status_HomeDirectory, stored);
        QCOMPARE(env->w().Status_RemovedFromPath, u"/removed"_qs);
        QCOMPARE(env->w().Status_ServerDefaultStartPath, u"/start"_qs);
    }

    // A move or a copy whose download ends without an upload half leaves the busy state.
    void aMoveOrCopyEndingAtItsDownloadIsNotLeftBusy_data()
    {
        QTest::addColumn<qint64>("type");
        QTest::newRow("move") << qint64(3);
        QTest::newRow("copy") << qint64(4);
        QTest::newRow("download") << qint64(0);
    }
    void aMoveOrCopyEndingAtItsDownloadIsNotLeftBusy()
    {
        QFETCH(qint64, type);
        const TstEngineEventsWindow::Opened own = env->open();
        env->w().Status_ProcessType = type;
        own.listener->Send_DownloadProcessInitiated();
        QCOMPARE(env->w().Status_CurrentProcess, 0);
        own.listener->Send_DownloadProcessComplete(true);
        QCOMPARE(env->w().Status_CurrentProcess, -1);
        QVERIFY(env->w().LB_Files()->isEnabled());
    }

    // A cancelled job leaves the busy state; "apply to all" stays as it was.
    void cancellationsLeaveTheBusyState_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<QString>("text");
        QTest::newRow("download") << 0 << u"The download has been cancelled."_qs;
        QTest::newRow("upload") << 1 << u"The upload has been cancelled."_qs;
        QTest::newRow("deletion") << 2 << u"The file deletion has been cancelled."_qs;
        QTest::newRow("batch change") << 3 << u"The process has been cancelled."_qs;
        QTest::newRow("folder size") << 4 << u"The folder size calculation has been cancelled."_qs;
    }
    void cancellationsLeaveTheBusyState()
    {
        QFETCH(int, event);
        QFETCH(QString, text);
        const TstEngineEventsWindow::Opened own = env->open();
        env->w().Status_ApplyToAll = true;
        own.listener->Send_DownloadProcessInitiated();
        QCOMPARE(env->w().Status_CurrentProcess, 0);
        switch (event) {
        case 0: own.listener->Send_DownloadProcessCancelled(); break;
        case 1: own.listener->Send_UploadProcessCancelled(); break;
        case 2: own.listener->Send_DeletionProcessCancelled(); break;
        case 3: own.listener->Send_BatchProcessCancelled(); break;
        default: own.listener->Send_FolderSizeCancelled(FTP_Window()); break;
        }
        QCOMPARE(env->w().Status_CurrentProcess, -1);
        QVERIFY(env->w().LB_Files()->isEnabled());
        QCOMPARE(env->w().ST_Status()->Text(), text);
        QVERIFY(env->w().Status_ApplyToAll);
    }

    // A path without "/" keeps the old one.
    void aPathWithoutASlashKeepsTheOldOne()
    {
        const TstEngineEventsWindow::Opened own = env->open();
        own.listener->Send_CurrentPathUpdated(u"/pub"_qs);
        own.listener->Send_CurrentPathUpdated(u"garbage"_qs);
        QCOMPARE(env->w().CurrentPath, u"/pub"_qs);
        QCOMPARE(env->w().StaticText5()->Text(), u"/pub"_qs);
    }
};

TW_TEST_MAIN(TstEngineEventsTransfers)
#include "tst_engine_events_transfers.moc"
