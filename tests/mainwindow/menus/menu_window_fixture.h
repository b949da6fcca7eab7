#pragma once

#include "mainwindow/layout/main_window_fixture.h"
#include "menu_recording_connection.h"

#include "app/main.h"
#include "engine/ftp_protocol.h"
#include "framework/core/clock.h"
#include "framework/gui/menu_item.h"
#include "framework/gui/menu_router.h"
#include "mainwindow/menus/menu_enabling.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using MenuWindowEntry = TstListedEntry;

// The list a situation gives the focus.
enum class MenuWindowFocus { None, Servers, Files, FilesLocal };
Q_DECLARE_METATYPE(MenuWindowFocus)

// A real main window whose connections record, with a scripted modal driver,
// a local folder for local rows and one server record.
class MenuWindowFixture {
public:
    MenuWindowFixture()
        : server(FTP_ServerPtr::create(u"Alpha"_qs, u"ftp.example.test"_qs, 21, QString(), QString(), true,
                                       u"user"_qs, u"secret"_qs, FTP_StoredProtocol(FTP_Protocol::Plain), QString(),
                                       FTP_Date::create(tw::Clock_Now()), false, QString()))
    {
    }

    Dlg_Main& w() const { return window.w(); }
    TstMenuRecordingConnection& connection() const { return *factory.connections.first(); }
    static tw::MenuItem& item(QStringView name) { return *Menu_SharedInstance().Find(name); }

    // Connected and listing path on the remote page, idle.
    void connectAndList(const QList<MenuWindowEntry>& entries, const QString& path = u"/home/user"_qs)
    {
        w().FTP_OpenConnection(server, -1);
        w().Interface_SelectPanel(2);
        TstSendListing(*factory.listeners.last(), path, entries);
        w().Status_Idle = true;
        connection().calls.clear();
    }
    // Local rows as the local list keeps them, each with its file item.
    bool addLocalRows(const QList<MenuWindowEntry>& entries)
    {
        tw::ListBox& local = *w().LB_Files_Local();
        for (const MenuWindowEntry& entry : entries) {
            const QString path = localDir.filePath(entry.name);
            QFile file(path);
            if (entry.folder ? !QDir().mkpath(path) : !file.open(QIODevice::WriteOnly))
                return false;
            local.AddRow(entry.name);
            local.SetCellTag(local.LastIndex(), 0, QVariant::fromValue(tw::FolderItem(path)));
        }
        return true;
    }
    void addServerRow(const QString& name)
    {
        tw::ListBox& servers = *w().LB_Servers();
        servers.AddRow(name);
        servers.SetRowTag(servers.LastIndex(), QVariant::fromValue(server));
    }
    static void select(tw::ListBox& list, const QList<int>& rows)
    {
        list.DeselectAllRows();
        for (int row : rows)
            list.SetSelected(row, true);
    }
    tw::ListBox* listFor(MenuWindowFocus focus) const
    {
        switch (focus) {
        case MenuWindowFocus::Servers:
            return &*w().LB_Servers();
        case MenuWindowFocus::Files:
            return &*w().LB_Files();
        case MenuWindowFocus::FilesLocal:
            return &*w().LB_Files_Local();
        case MenuWindowFocus::None:
            return nullptr;
        }
        return nullptr;
    }
    // The list takes the keyboard focus and is recorded as focused.
    bool focusList(MenuWindowFocus focus) const
    {
        tw::ListBox* list = listFor(focus);
        if (!list)
            return true;
        list->setEnabled(true);
        list->setFocus();
        if (!QTest::qWaitFor([list] { return list->hasFocus(); }))
            return false;
        w().Interface_SetFocusedControl(list);
        return tw::Router().FocusedControl() == list;
    }
    // A menu of the bar opened with a click on its title, as the user opens it.
    QMenu* openFromBar(QStringView menuName) const
    {
        QMenuBar* bar = w().Bar();
        QMenu* menu = item(menuName).menu();
        for (QAction* title : bar->actions()) {
            if (title->menu() == menu) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
                if (QTest::qWaitFor([menu] { return menu->isVisible(); }))
                    return menu;
            }
        }
        return nullptr;
    }

    MainWindowFixture window;
    TstMenuRecordingFactory factory;
    tw::test::ScriptedModal modal;
    QTemporaryDir localDir;
    FTP_ServerPtr server;
};
