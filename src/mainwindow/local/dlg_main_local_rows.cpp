// The local list's rows: one local entry as one row, its picture, the item
// count and the order of the rows.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "common/date_text.h"
#include "common/dates.h"
#include "common/file_icons.h"
#include "common/number_format.h"
#include "common/size_text.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "framework/core/clock.h"
#include "framework/core/guarded.h"
#include "mainwindow/local/local_browser_rules.h"
#include "startup/resources/resource_accessors.h"

#include <QItemSelectionModel>

namespace {

tw::FolderItem localRowsItemAt(const tw::ListBox& list, qint64 row)
{
    return list.CellTagAs<tw::FolderItem>(int(row), 0);
}

template <class T>
int localRowsOrder(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A missing date (a dangling link has none) sorts as 0.
quint64 localRowsDateKey(const tw::FolderItem& item)
{
    const QDateTime modified = item.ListedModificationDate();
    return modified.isValid() ? Dates_ToDateTimeNumber(modified) : 0;
}

int localRowsSelectedCount(const tw::ListBox& list)
{
    int count = 0;
    for (const QItemSelectionRange& range : list.selectionModel()->selection())
        count += range.height();
    return count;
}

} // namespace

void Dlg_Main::Local_AddItemToList(const tw::FolderItem& item, tw::ListBox* list)
{
    tw::Guarded(u"[Dlg_Main] Local_AddItemToList (method)", [&] {
        const QDateTime now = tw::Clock_Now();
        const Main& app = App();
        const QString name = item.Name();
        if (!Local_IsLeftOut(name, item.IsVisible(), app.Prefs_FileLocalListHiddenFilesVisible)) {
            if (item.ListedIsFolder() || item.ListedIsAlias()) {
                const bool folder = item.ListedIsFolder() && !item.ListedIsAlias();
                list->AddExpandableRow(name.trimmed());
                const int row = list->LastIndex();
                list->SetCell(row, 3, folder ? GenericStrings::kFolder() : GenericStrings::kAlias());
                list->SetRowPicture(row, folder ? app.Icon_Folder : app.Icon_Alias);
                list->SetCell(row, 2, QStringLiteral("--"));
            } else {
                list->AddRow(name);
                const int row = list->LastIndex();
                list->SetCell(row, 3, GenericStrings::kFile());
                list->SetRowPicture(row, Local_HasExeExtension(name) ? Icon_Exe_File() : Local_File_GetIcon(item, 16));
                list->SetCell(row, 2, Interface_SizeText(item.ListedLength()));
            }
            const int row = list->LastIndex();
            list->SetCellTag(row, 0, QVariant::fromValue(item));
            const QDateTime modified = item.ListedModificationDate();
            if (modified.isValid())
                list->SetCell(row, 1, Dates_FileDateText(modified, now, Version::kLanguageCode()));
        }
        if (list->ScrollPosition() != 0)
            list->SetScrollPosition(-1);
        Local_UpdateItemCount();
    });
}

tw::Ref<tw::Picture> Dlg_Main::Local_File_GetIcon(const tw::FolderItem& item, qint64 size)
{
    return tw::Guarded(u"[Dlg_Main] Local_File_GetIcon (method)", [&]() -> tw::Ref<tw::Picture> {
        if (!item) {
            static tw::Picture blank = [] {
                QPixmap empty(16, 16);
                empty.fill(Qt::transparent);
                return tw::Picture(empty);
            }();
            return &blank;
        }
        return Icons_GetFileIcon(item, int(size), 0, App().Folder_Temporary);
    });
}

void Dlg_Main::Local_UpdateItemCount()
{
    const tw::Ref<cListBox> list = LB_Files_Local();
    const int rows = list->RowCount();
    const int selected = localRowsSelectedCount(*list);
    const QString mask = QStringLiteral("###,###,###");
    QString text;
    if (selected > 0)
        text = tw::Fill(GenericStrings::kItemsofCountSelected(), Number_Format(selected, mask),
                        Number_Format(double(rows), mask));
    else if (rows == 1)
        text = tw::Fill(GenericStrings::kItemCustom(), QStringLiteral("1"));
    else
        text = tw::Fill(GenericStrings::kItemsCustom(), Number_Format(double(rows), mask));
    ST_Items_Local()->SetText(text);
}

bool Dlg_Main::LB_Files_Local_RowComparison(tw::ListBox* sender, qint64 row1, qint64 row2, qint64 column,
                                            int& result)
{
    switch (column) {
    case 0:
    case 3:
        result = localRowsOrder(sender->Cell(int(row1), int(column))
                                    .compare(sender->Cell(int(row2), int(column)), Qt::CaseInsensitive),
                                0);
        return true;
    case 1:
        result = localRowsOrder(localRowsDateKey(localRowsItemAt(*sender, row1)),
                                localRowsDateKey(localRowsItemAt(*sender, row2)));
        return true;
    case 2:
        result = localRowsOrder(localRowsItemAt(*sender, row1).ListedLength(),
                                localRowsItemAt(*sender, row2).ListedLength());
        return true;
    default:
        return false;
    }
}
