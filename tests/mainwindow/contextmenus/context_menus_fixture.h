#pragma once

#include "context_menu_connection.h"
#include "mainwindow/layout/pop_up_clicks.h"
#include "mainwindow/servers/servers_fixture.h"

#include "framework/gui/menu_item.h"
#include "mainwindow/servers/accounts_fields.h"

#include <QCursor>
#include <QMenu>
#include <QTest>

// A shown main window over an accounts file of two servers, Alpha (with the
// favourites "www" and "docs") and Beta (with "beta"), whose connections
// record what they are asked to do.
class ContextMenusFixture : public ServersFixture {
public:
    using Entry = TstListedEntry;

    static QByteArray accountLine(const QString& name, const QStringList& paths, const QString& id, bool hidden = false)
    {
        const QStringList fields{name, name.toLower() + u".test"_qs, u"21"_qs, QString(), u"1"_qs, u"user"_qs,
                                 QString(), QString(), u"0"_qs, Accounts_WritePaths(paths), u"2026-12-01 10:00:00"_qs,
                                 hidden ? u"1"_qs : u"0"_qs, id};
        return (fields.join(u'\t') + u"\r\n"_qs).toUtf8();
    }
    static QString alphaID() { return QStringLiteral("20261201100000AAAAAAAAAA"); }
    static QString betaID() { return QStringLiteral("20261201100000BBBBBBBBBB"); }
    static void writeTwoServers()
    {
        writeAccounts(accountLine(u"Alpha"_qs, {u"www"_qs, u"docs"_qs}, alphaID())
                      + accountLine(u"Beta"_qs, {u"beta"_qs}, betaID()));
    }
    // The accounts file's line of that server, in fields.
    static QStringList accountFields(const QString& id)
    {
        for (const QString& line : accountsLines()) {
            const QStringList fields = Accounts_Fields(line);
            if (fields.value(12) == id)
                return fields;
        }
        return {};
    }

    static QStringList accountPaths(const QString& id)
    {
        return Accounts_ReadPaths(accountFields(id).value(9)).split(u'\t', Qt::SkipEmptyParts);
    }

    // Shows the window with the two servers listed.
    bool open()
    {
        writeTwoServers();
        if (!show())
            return false;
        w().Server_LoadList();
        return w().LB_Servers()->RowCount() == 2;
    }

    // Connects to the server of that row and shows the remote page listing entries in /pub.
    TstCmConnection& connect(int row, const QList<Entry>& entries)
    {
        w().LB_Servers()->SetListIndex(row);
        w().FTP_OpenConnection(record(row), -1);
        factory.listeners.last()->Send_ServiceReady();
        w().Interface_SelectPanel(2);
        list(u"/pub"_qs, entries);
        return *factory.connections.last();
    }
    void list(const QString& path, const QList<Entry>& entries)
    {
        TstSendListing(*factory.listeners.last(), path, entries);
        tw::test::settle();
    }
    // Selects the rows whose first cell shows one of the names.
    static void selectNamed(tw::ListBox& list, const QStringList& names)
    {
        list.DeselectAllRows();
        for (int row = 0; row < list.RowCount(); ++row) {
            if (names.contains(list.Cell(row, 0)))
                list.SetSelected(row, true);
        }
    }
    static int rowOf(tw::ListBox& list, const QString& name)
    {
        for (int row = 0; row < list.RowCount(); ++row) {
            if (list.Cell(row, 0) == name)
                return row;
        }
        return -1;
    }
    static void select(tw::ListBox& list, const QList<int>& rows)
    {
        list.DeselectAllRows();
        for (int row : rows)
            list.SetSelected(row, true);
    }

    static void rightClick(tw::ListBox& list, int row) { TstRightClickRow(list, row); }
    // A press on a path bar's heading button ("heading") or action button ("action").
    static void pressBar(cNavBar& bar, const QString& button)
    {
        const int x = button == u"heading" ? int(bar.Status_Heading_Start + 3) : int(bar.Status_Action_Start + 2);
        const QPoint at(x, bar.height() / 2);
        QCursor::setPos(bar.mapToGlobal(at));
        QTest::mouseClick(&bar, Qt::LeftButton, {}, at);
        tw::test::settle();
    }

    // The menu's items as lines: text, " [x]" when checked, " (off)" when disabled.
    static QStringList lines(const QMenu& menu)
    {
        QStringList shown;
        for (const QAction* action : menu.actions()) {
            const auto* item = qobject_cast<const tw::MenuItem*>(action);
            QString line = item ? item->Text() : action->text();
            if (action->isChecked() || (item && item->Checked()))
                line += u" [x]"_qs;
            if (!action->isEnabled())
                line += u" (off)"_qs;
            shown << line;
        }
        return shown;
    }
    static QAction* item(const QMenu& menu, const QString& text) { return TstMenuItemNamed(menu, text); }
    // What a pop-up showed: its lines, and where it opened against the pointer.
    struct Seen {
        QStringList lines;
        QPoint drop;
    };
    // The next pop-up is written down into seen, saved as a picture and dismissed.
    static void dismissNext(tw::test::ScriptedModal& modal, Seen& seen, const QString& picture)
    {
        modal.OnPopUp([&seen, picture](QMenu& menu, QPoint at) -> QAction* {
            seen.lines = lines(menu);
            seen.drop = at - QCursor::pos();
            QTest::qVerify(saveMenuPicture(menu, picture), "saveMenuPicture", "", __FILE__, __LINE__);
            return nullptr;
        });
    }

    // The menu's picture under mainwindow-shots/ in the tests' build folder.
    static bool saveMenuPicture(QMenu& menu, const QString& name)
    {
        const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + QStringLiteral("/tests/mainwindow-shots");
        menu.ensurePolished();
        menu.adjustSize();
        return QDir().mkpath(dir) && menu.grab().toImage().save(dir + u"/context-menu-"_qs + name + u".png"_qs);
    }

    // Why the modals the test expected did not go as scripted; empty when they did.
    static QString leftOver(const tw::test::ScriptedModal& modal)
    {
        return modal.Consumed() ? QString() : u"modals left over or unexpected: "_qs + modal.Unexpected().join(u", ");
    }

    TstCmFactory factory;
    tw::test::ScriptedModal modal;
};
