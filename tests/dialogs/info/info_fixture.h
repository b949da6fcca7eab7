#pragma once

#include "app/app_with_bar.h"
#include "dialogs/dialog_fixture.h"
#include "mainwindow/remote/remote_recording_connection.h"
#include "startup/resources/built_resources.h"

#include "app/main.h"
#include "dialogs/info/dlg_info.h"
#include "dialogs/info/info_owner.h"
#include "engine/ftp_directory_item.h"
#include "engine/ftp_protocol.h"
#include "framework/core/clock.h"
#include "framework/core/services.h"
#include "framework/gui/file_icon_source.h"
#include "framework/gui/screen_info.h"

#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include <memory>

// A main window as the information window sees its owner: a real remote list
// whose rows carry shared items, an Abort button and idle state, a recording
// connection that records the changes sent, and the aborts asked.
class TstInfoOwner final : public MainWindowApi, public InfoOwner {
public:
    TstInfoOwner()
    {
        Super_Constructor();
        files->SetColumnCount(4);
        files->SetRowSelectionType(tw::ListBox::RowSelection::Multiple);
    }

    static QSharedPointer<TstRemoteRecordingConnection> newConnection()
    {
        const auto server = FTP_ServerPtr::create(u"Site"_qs, u"ftp.example.test"_qs, 21, QString(), QString(), true,
                                                  u"user"_qs, u"secret"_qs, FTP_StoredProtocol(FTP_Protocol::Plain),
                                                  QString(), FTP_Date::create(tw::Clock_Now()), false, QString());
        return QSharedPointer<TstRemoteRecordingConnection>::create(QSharedPointer<FTP_InterfaceHandler>::create(),
                                                                    server, -1);
    }

    void FTP_Connect(qint64, const QString&) override {}
    void Interface_SelectPanel(qint64) override {}
    bool Local_Directory_Restore() override { return false; }
    QList<tw::ListBox*> Lists() const override { return {files}; }

    tw::Ref<cListBox> Info_RemoteList() const override { return files; }
    bool Info_AbortEnabled() const override { return abortEnabled; }
    bool Info_Idle() const override { return idle; }
    qint64 Info_TasksRefused() const override { return tasksRefused; }
    void FTP_AbortProcess(bool ask) override { aborts << ask; }
    QSharedPointer<FTP_CommandSocket> FTP_CurrentConnection() const override { return connection; }
    // As the main window does, each change goes to the current connection.
    void File_SetPermissions(const QString& name, bool isFolder, const QString& value, bool recursive,
                             const QString& path) override
    {
        connection->SetPermissions(name, isFolder, value, recursive, path);
    }
    void File_SetOwnerAndGroup(const QString& name, bool isFolder, const QString& value, bool recursive,
                               const QString& path) override
    {
        connection->SetOwnerAndGroup(name, isFolder, value, recursive, path);
    }
    void File_Rename(const QString& oldName, const QString& newName, qint64 row, const FTP_Window& caller) override
    {
        connection->Rename(oldName, newName, row, caller);
    }

    // A row for the item, as the remote list fills one.
    FTP_DirectoryItemPtr add(const FTP_DirectoryItemPtr& item, bool selected = false)
    {
        files->AddRow(item->Name);
        const int row = files->LastIndex();
        files->SetCellTag(row, 0, QVariant::fromValue(item));
        files->SetSelected(row, selected);
        return item;
    }

    cListBox* files = new cListBox(this);
    bool abortEnabled = false;
    bool idle = true;
    // Raised as the main window counts its connections' refusals.
    qint64 tasksRefused = 0;
    QList<bool> aborts;
    QSharedPointer<TstRemoteRecordingConnection> connection = newConnection();
};

// A listed entry with the fields the window shows.
struct TstInfoEntry {
    QString name;
    quint64 size = 0;
    bool folder = false;
    bool linked = false;
    QString owner = QStringLiteral("alice");
    QString group = QStringLiteral("staff");
    QString permissions = QStringLiteral("rw-r--r--");
    QString location = QStringLiteral("/pub/docs");
    QDateTime date = QDateTime(QDate(2026, 3, 17), QTime(14, 5, 9));

    FTP_DirectoryItemPtr item() const
    {
        auto made = FTP_DirectoryItemPtr::create();
        made->Name = name;
        made->Size = size;
        made->Folder = folder;
        made->Linked = linked;
        made->Owner = owner;
        made->Group = group;
        made->Permissions = permissions;
        made->Location = location;
        made->ModificationDate = date;
        return made;
    }
};

Q_DECLARE_METATYPE(QList<TstInfoEntry>)

// Screens as the test sets them.
class TstInfoScreens final : public tw::ScreenInfo {
public:
    QList<tw::ScreenArea> screens{{QRect(0, 0, 1600, 1000), QRect(0, 30, 1600, 970)}};
    QList<tw::ScreenArea> Screens() const override { return screens; }
};

// The system's icons as plain squares of one colour per size; a size can be
// left without one.
class TstInfoIcons final : public tw::FileIconSource {
public:
    QStringList asked;
    QList<int> missingSizes;
    std::optional<tw::Picture> IconOf(const tw::FolderItem& file, int size, int) override
    {
        asked << file.Name() + u'@' + QString::number(size);
        if (missingSizes.contains(size))
            return std::nullopt;
        QPixmap square(size, size);
        square.fill(size == 32 ? Qt::blue : Qt::green);
        return tw::Picture(square);
    }
};

// A started application with the shared bar, the built images, fixed screens,
// icons and measured widths, en_US dates, and one owner window with its list.
class InfoFixture {
public:
    InfoFixture()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        owner->Show();
    }
    ~InfoFixture()
    {
        for (const QPointer<Dlg_Info>& window : std::as_const(opened))
            delete window.data();
        delete owner.data();
        tw::test::settle();
    }
    InfoFixture(const InfoFixture&) = delete;
    InfoFixture& operator=(const InfoFixture&) = delete;

    Main& app() const { return bar.app(); }

    // Opens a window as the owner's Get Info does: the owner handed over first.
    Dlg_Info& open(MainWindowApi* parent)
    {
        app().ParentWindow = parent;
        auto* window = new Dlg_Info(opened.size());
        opened.append(window);
        return *window;
    }
    Dlg_Info& open() { return open(owner.data()); }

    // Rows for the entries; those named in selected are selected.
    QList<FTP_DirectoryItemPtr> list(const QList<TstInfoEntry>& entries, const QList<int>& selected)
    {
        QList<FTP_DirectoryItemPtr> items;
        for (int i = 0; i < entries.size(); ++i)
            items << owner->add(entries[i].item(), selected.contains(i));
        return items;
    }

    // A window for the entries, all of them selected.
    Dlg_Info& openSelected(const QList<TstInfoEntry>& entries)
    {
        QList<int> all;
        for (int i = 0; i < entries.size(); ++i)
            all << i;
        list(entries, all);
        return open();
    }

    // A control's rectangle in the window's content coordinates.
    static QRect rectOf(const Dlg_Info& window, const QWidget& control)
    {
        return QRect(control.parentWidget()->mapTo(window.Content(), QPoint(0, 0)) + control.pos(), control.size());
    }

    BuiltResources resources;
    TstInfoScreens screens;
    tw::ScopedService<tw::ScreenInfo> useScreens{screens};
    TstInfoIcons icons;
    tw::ScopedService<tw::FileIconSource> useIcons{icons};
    TableMeasurer measurer;
    tw::ScopedService<tw::TextMeasurer> useMeasurer{measurer};
    AppWithBar bar;
    QPointer<TstInfoOwner> owner{new TstInfoOwner};
    QList<QPointer<Dlg_Info>> opened;
};
