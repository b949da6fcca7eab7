#include "mainwindow/layout/main_window_fixture.h"
#include "remote_recording_connection.h"

#include "engine/ftp_protocol.h"
#include "framework/gui/launcher.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

struct TstRemoteCommandsEntry {
    QString name;
    bool folder = false;
};

// Records what would have been handed to the system.
class TstRemoteCommandsLauncher final : public tw::Launcher {
public:
    bool OpenUrl(const QUrl& url) override
    {
        urls.append(QString::fromUtf8(url.toEncoded()));
        return true;
    }
    bool OpenFile(const QString& path) override
    {
        files.append(path);
        return true;
    }
    QStringList urls;
    QStringList files;

private:
    tw::ScopedService<tw::Launcher> use_{*this};
};

} // namespace

Q_DECLARE_METATYPE(TstRemoteCommandsEntry)

class TstRemoteCommands : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindowFixture> fixture;
    std::unique_ptr<TstRemoteRecordingFactory> factory;
    std::unique_ptr<tw::test::ScriptedModal> modal;
    FTP_ServerPtr server;

    Dlg_Main& w() const { return fixture->w(); }
    tw::ListBox& files() const { return *w().LB_Files(); }
    TstRemoteRecordingConnection& connection() const { return factory->last(); }

    // A connection of the window whose engine lists entries in path.
    void list(const QString& path, const QList<TstRemoteCommandsEntry>& entries)
    {
        FTP_InterfaceHandler& listener = *factory->listeners.last();
        listener.Send_CurrentPathUpdated(path);
        listener.Send_DirectoryListInitiated();
        for (const TstRemoteCommandsEntry& entry : entries) {
            auto item = FTP_DirectoryItemPtr::create();
            item->Name = entry.name;
            item->Folder = entry.folder;
            item->Location = path;
            listener.Send_DirectoryListItem(item);
        }
        listener.Send_DirectoryListComplete();
    }
    void select(const QList<int>& rows)
    {
        files().DeselectAllRows();
        for (int row : rows)
            files().SetSelected(row, true);
    }

private slots:
    void init()
    {
        fixture = std::make_unique<MainWindowFixture>();
        factory = std::make_unique<TstRemoteRecordingFactory>();
        modal = std::make_unique<tw::test::ScriptedModal>();
        server = FTP_ServerPtr::create(u"Web <b>site</b>"_qs, u"ftp.example.test"_qs, 21, QString(), QString(), true,
                                       u"user"_qs, u"secret"_qs, FTP_StoredProtocol(FTP_Protocol::Plain), QString(),
                                       FTP_Date::create(), false, QString());
        w().FTP_OpenConnection(server, -1);
    }
    void cleanup()
    {
        QVERIFY2(modal->Consumed(), qPrintable(modal->Unexpected().join(u", ")));
        modal.reset();
        fixture.reset();
        factory.reset();
    }

    void deleteAsksThenDeletesTheItems_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("calls");
        const QString undone = u"\n\nThis action cannot be undone."_qs;
        QTest::newRow("one file, its real name")
            << QList<int>{0} << tw::msgbox::AnswerOK << u"Are you sure you want to delete the file ' x '?"_qs + undone
            << u"Deleting the file ' x '..."_qs << QStringList{u"Delete| x |file|"_qs};
        QTest::newRow("one folder") << QList<int>{1} << tw::msgbox::AnswerOK
                                    << u"Are you sure you want to delete the folder ' docs '?"_qs + undone
                                    << u"Deleting the folder ' docs '..."_qs
                                    << QStringList{u"Delete| docs |folder|"_qs};
        QTest::newRow("several in row order")
            << QList<int>{2, 0} << tw::msgbox::AnswerOK << u"Are you sure you want to delete the selected items?"_qs + undone
            << u"Deleting the selected files..."_qs << QStringList{u"Delete| x |file|"_qs, u"Delete|z.txt|file|"_qs};
        QTest::newRow("cancelled") << QList<int>{0} << tw::msgbox::AnswerCancel
                                   << u"Are you sure you want to delete the file ' x '?"_qs + undone << u"before"_qs
                                   << QStringList();
    }
    void deleteAsksThenDeletesTheItems()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QString, status);
        QFETCH(QStringList, calls);
        list(u"/pub"_qs, {{u" x "_qs}, {u" docs "_qs, true}, {u"z.txt"_qs}});
        select(rows);
        w().Interface_UpdateStatus(u"before"_qs, false);
        QString asked;
        int askedStyle = -1;
        QString askedTitle;
        modal->OnMsgBox([&](const QString& text, int style, const QString& title) {
            asked = text;
            askedStyle = style;
            askedTitle = title;
            return answer;
        });
        w().File_Delete(true);
        QCOMPARE(asked, question);
        QCOMPARE(askedStyle, tw::msgbox::OKCancel + tw::msgbox::IconCaution);
        QCOMPARE(askedTitle, u"Warning"_qs);
        QCOMPARE(w().ST_Status()->Text(), status);
        QCOMPARE(connection().calls, calls);
        QCOMPARE(w().Status_CurrentProcess, calls.isEmpty() ? -1 : 11);
    }

    // The list refilled while the question is open changes nothing of what is deleted.
    void deleteActsOnTheItemsTakenBeforeTheQuestion()
    {
        list(u"/pub"_qs, {{u"a.txt"_qs}, {u"b.txt"_qs}});
        select({1});
        modal->OnMsgBox([&](const QString&, int, const QString&) {
            list(u"/pub"_qs, {{u"c.txt"_qs}, {u"d.txt"_qs}});
            select({0});
            return tw::msgbox::AnswerOK;
        });
        w().File_Delete(false);
        QCOMPARE(connection().calls, QStringList{u"Delete|b.txt|file|"_qs});
    }

    void renameCommit_data()
    {
        QTest::addColumn<TstRemoteCommandsEntry>("entry");
        QTest::addColumn<QString>("typed"); // null: the cell left as it was
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("file renamed") << TstRemoteCommandsEntry{u"a.txt"_qs} << u"b.txt"_qs << false
                                      << QStringList{u"Rename|a.txt|b.txt|0"_qs};
        QTest::newRow("letter case only") << TstRemoteCommandsEntry{u"a.txt"_qs} << u"A.txt"_qs << false
                                          << QStringList{u"Rename|a.txt|A.txt|0"_qs};
        QTest::newRow("escape") << TstRemoteCommandsEntry{u"a.txt"_qs} << u"b.txt"_qs << true << QStringList();
        QTest::newRow("untouched") << TstRemoteCommandsEntry{u"a.txt"_qs} << QString() << false << QStringList();
        QTest::newRow("untouched folder with blanks") << TstRemoteCommandsEntry{u" old "_qs, true} << QString()
                                                      << false << QStringList();
        QTest::newRow("folder with blanks renamed by its name")
            << TstRemoteCommandsEntry{u" old "_qs, true} << u"new"_qs << false
            << QStringList{u"Rename| old |new|0"_qs};
    }
    void renameCommit()
    {
        QFETCH(TstRemoteCommandsEntry, entry);
        QFETCH(QString, typed);
        QFETCH(bool, escape);
        QFETCH(QStringList, calls);
        list(u"/"_qs, {entry});
        Dlg_Main& window = w();
        window.LB_Files_CellFocusReceived(&files(), 0, 0);
        if (!typed.isNull())
            files().SetCell(0, 0, typed);
        if (escape)
            window.LB_Files_CellKeyDown(&files(), 0, 0, QChar(27));
        window.LB_Files_CellFocusLost(&files(), 0, 0);
        QCOMPARE(connection().calls, calls);
        if (escape)
            QCOMPARE(files().Cell(0, 0), entry.name);
        if (!calls.isEmpty()) {
            QCOMPARE(window.Status_CurrentProcess, 12);
            QCOMPARE(window.ST_Status()->Text(), u"Renaming '"_qs + entry.name + u"' to '"_qs + typed + u"'..."_qs);
        }
    }

    void attributeCommands()
    {
        w().File_SetPermissions(u"a.txt"_qs, false, u"644"_qs, true, u"/pub"_qs);
        QCOMPARE(w().Status_CurrentProcess, 16);
        w().File_SetOwnerAndGroup(u"docs"_qs, true, u"web;staff"_qs, false, QString());
        QCOMPARE(w().Status_CurrentProcess, 17);
        QCOMPARE(connection().calls, (QStringList{u"SetPermissions|a.txt|0|644|1|/pub"_qs,
                                                  u"SetOwnerAndGroup|docs|1|web;staff|0|"_qs}));
    }

    void keysOfTheList_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<bool>("asked");
        QTest::newRow("backspace") << 8 << true << true << true;
        QTest::newRow("delete") << 127 << true << true << true;
        QTest::newRow("backspace, nothing selected") << 8 << false << false << false;
        QTest::newRow("a letter") << int('a') << true << false << false;
    }
    void keysOfTheList()
    {
        QFETCH(int, key);
        QFETCH(bool, selected);
        QFETCH(bool, handled);
        QFETCH(bool, asked);
        list(u"/"_qs, {{u"a.txt"_qs}});
        select(selected ? QList<int>{0} : QList<int>{});
        if (asked)
            modal->OnMsgBox([](const QString&, int, const QString&) { return tw::msgbox::AnswerCancel; });
        QCOMPARE(w().LB_Files_KeyDown(&files(), QChar(key)), handled);
    }

    void copyAndOpenWebAddresses()
    {
        TstRemoteCommandsLauncher launcher;
        server->BaseURL = u"https://www.example.test/"_qs;
        w().Status_HomeDirectory = u"/home/user/www"_qs;
        // Sorted by name: a b.png, c#.png, skip.png.
        list(u"/home/user/www/img"_qs, {{u"skip.png"_qs}, {u"c#.png"_qs}, {u"a b.png"_qs}});
        select({0, 1});
        QCOMPARE(w().LB_Files_MenuHandler_Copy(w().LB_Files().get()), true);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 u"https://www.example.test/img/a%20b.png\nhttps://www.example.test/img/c%23.png"_qs);
        w().File_OpenInBrowser();
        QCOMPARE(launcher.urls, QStringList{u"https://www.example.test/img/a%20b.png"_qs});
        // A base of another kind is never handed to the system.
        server->BaseURL = u"file:///etc/"_qs;
        w().File_OpenInBrowser();
        QCOMPARE(launcher.urls.size(), 1);
    }
};

TW_TEST_MAIN(TstRemoteCommands)
#include "tst_remote_commands.moc"
