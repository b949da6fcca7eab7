// The local list's rows: one local entry as one row, its picture, the item
// count and the order of the rows.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "common/date_text.h"
#include "common/dates.h"
#include "common/file_icons.h"
#include "common/item_count_text.h"
#include "common/size_text.h"
#include "common/texts/localized_texts.h"
#include "framework/core/guarded.h"
#include "mainwindow/local/local_browser_rules.h"
#include "startup/resources/resource_accessors.h"

#include <QHash>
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

// A missing date (a dangling link has none) sorts first.
quint64 localRowsDateKey(const tw::FolderItem& item)
{
    return Dates_ToSortingNumber(item.ListedModificationDate());
}

// The 16-pixel picture of a file: its kind's icon from the icon cache the
// remote list shares, by the name at hand; the system is asked only for a kind
// not seen yet.
tw::Ref<tw::Picture> localRowsFilePicture(Dlg_Main& window, const tw::FolderItem& item, const QString& name)
{
    if (const tw::Ref<tw::Picture> known = Icons_CachedFileIcon(name, 16))
        return known;
    return window.Local_File_GetIcon(item, 16);
}

// The date text of a modification time. Files of one folder often share
// their second (unpacked, copied or made together): each second's text is
// made once, while today stays today.
QString localRowsDateText(const tw::FolderItem& item, const QDateTime& now)
{
    static QHash<qint64, QString> bySecond;
    static QDate madeOn;
    const qint64 ms = item.ListedModificationMSecs();
    if (ms < 0)
        return QString();
    if (madeOn != now.date()) {
        bySecond.clear();
        madeOn = now.date();
    }
    const qint64 second = ms / 1000;
    const auto known = bySecond.constFind(second);
    if (known != bySecond.constEnd())
        return *known;
    const QString text = Dates_FileDateText(item.ListedModificationDate(), now, Version::kLanguageCode());
    bySecond.insert(second, text);
    return text;
}

int localRowsSelectedCount(const tw::ListBox& list)
{
    int count = 0;
    for (const QItemSelectionRange& range : list.selectionModel()->selection())
        count += range.height();
    return count;
}

} // namespace

std::optional<tw::ListRow> Dlg_Main::Local_ListRow(const tw::FolderItem& item, const QDateTime& now)
{
    return tw::Guarded(u"[Dlg_Main] Local_ListRow (method)", [&]() -> std::optional<tw::ListRow> {
        const Main& app = App();
        const QString name = item.Name();
        if (Local_IsLeftOut(name, item.IsVisible(), app.Prefs_FileLocalListHiddenFilesVisible))
            return std::nullopt;
        tw::ListRow row;
        const QString date = localRowsDateText(item, now);
        if (item.ListedIsFolder() || item.ListedIsAlias()) {
            const bool folder = item.ListedIsFolder() && !item.ListedIsAlias();
            row.expandable = true;
            row.text = {name.trimmed(), date, QStringLiteral("--"),
                        folder ? GenericStrings::kFolder() : GenericStrings::kAlias()};
            row.picture = folder ? app.Icon_Folder : app.Icon_Alias;
        } else {
            row.text = {name, date, Interface_SizeText(item.ListedLength()), GenericStrings::kFile()};
            const tw::Ref<tw::Picture> picture =
                Local_HasExeExtension(name) ? Icon_Exe_File() : localRowsFilePicture(*this, item, name);
            row.picture = picture ? *picture : tw::Picture();
        }
        row.cellTag = {QVariant::fromValue(item)};
        return row;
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
    ST_Items_Local()->SetText(Interface_ItemCountText(list->RowCount(), localRowsSelectedCount(*list)));
}

bool Dlg_Main::LB_Files_Local_RowComparison(tw::ListBox* sender, qint64 row1, qint64 row2, qint64 column,
                                            int& result)
{
    switch (column) {
    case 0:
    case 3:
        // The cell texts ignoring case: the list's own order, which folds each text once.
        return false;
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
