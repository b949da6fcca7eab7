// The path pop-up of a server row: its saved paths, "None" and "Add...";
// the choice becomes the server's initial path.

#include "mainwindow/layout/dlg_main.h"

#include "common/texts/localized_texts.h"
#include "framework/core/guarded.h"
#include "framework/gui/menu_item.h"
#include "framework/gui/modal_driver.h"
#include "mainwindow/servers/server_list_rows.h"
#include "startup/resources/resource_accessors.h"

#include <QCursor>
#include <QMenu>
#include <QPointer>

namespace {

tw::MenuItem* pathPopUpItem(const QString& text, const QVariant& tag, const tw::Ref<tw::Picture>& icon)
{
    auto* item = new tw::MenuItem(QString(), text);
    item->Tag = tag;
    if (icon)
        item->SetIcon(*icon);
    return item;
}

} // namespace

void Dlg_Main::Server_ShowPathList(qint64 row, tw::MenuItem* base)
{
    tw::Guarded(u"[Dlg_Main] Server_ShowPathList (method)", [&] {
        const FTP_ServerPtr server = LB_Servers()->RowTagAs<FTP_ServerPtr>(int(row));
        base->Append(pathPopUpItem(GenericMenus::kNoneItem(), -2, Icon_Menu_Folder()));
        for (qsizetype i = 0; i < server->Paths.size(); ++i)
            base->Append(pathPopUpItem(server->Paths.at(i), qint64(i), Icon_Menu_Folder()));
        base->Append(pathPopUpItem(QStringLiteral("-"), -1, nullptr));
        base->Append(pathPopUpItem(kStandardButtons::kAddAsBtn(), 0, Icon_Menu_Add()));
    });
}

void Dlg_Main::Server_RunPathPopUp(qint64 row)
{
    tw::ListBox& list = *LB_Servers();
    const FTP_ServerPtr server = ServerList_ServerAt(list, row);
    if (!server)
        return;

    tw::MenuItem base{QString()};
    Server_ShowPathList(row, &base);
    if (!base.menu())
        return;
    const QString shown = list.Cell(int(row), 1);
    if (shown != kStandardButtons::kAddAsBtn()) {
        for (tw::MenuItem* item : base.Children()) {
            if (!item->IsSeparator() && item->Text().compare(shown, Qt::CaseInsensitive) == 0) {
                item->SetChecked(true);
                break;
            }
        }
    }

    QPointer<Dlg_Main> self(this);
    auto* chosen = qobject_cast<tw::MenuItem*>(tw::Modal().PopUp(*base.menu(), QCursor::pos()));
    if (!self || !chosen || chosen->IsSeparator())
        return;
    // The rows may have been rebuilt while the menu was up: the server is found again by its record.
    row = Server_RowOf(server.get());
    if (row < 0)
        return;
    // The item decides, not its text: a folder saved as "None" or "Add..." is a folder.
    if (chosen == base.Children().last()) {
        Server_Edit(row);
        LB_Paths()->setFocus();
        Interface_PathList_AddRow(LB_Paths()->RowCount() - 1, QString());
        return;
    }
    if (chosen == base.Children().first()) {
        server->InitialPath.clear();
        list.SetCell(int(row), 1, GenericMenus::kNoneItem());
    } else {
        server->InitialPath = chosen->Text();
        list.SetCell(int(row), 1, server->InitialPath);
    }
    Server_SaveList();
}
