// The remote list's rows: one listed entry as one row, made as the entry
// comes and added once its listing is whole; the item count and the pictures
// of remote file names.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "common/date_text.h"
#include "common/file_extension.h"
#include "common/file_icons.h"
#include "common/item_count_text.h"
#include "common/size_text.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "engine/ftp_local_path.h"
#include "framework/core/guarded.h"

#include <QFile>
#include <QHash>
#include <QItemSelectionModel>

#include <limits>
#include <map>

namespace {

// The selected rows the view knows of; rows still waiting to be shown cannot
// be selected, so the pending insertions stay pending.
int remoteRowsSelectedCount(const tw::ListBox& list)
{
    int count = 0;
    for (const QItemSelectionRange& range : list.selectionModel()->selection())
        count += range.height();
    return count;
}

// The blank picture of a size, kept for the run like the system's icons.
tw::Ref<tw::Picture> remoteRowsBlankPicture(qint64 size)
{
    static std::map<qint64, tw::Picture> blanks;
    auto it = blanks.find(size);
    if (it == blanks.end()) {
        QPixmap blank{int(size), int(size)};
        blank.fill(Qt::transparent);
        it = blanks.emplace(size, tw::Picture(blank)).first;
    }
    return &it->second;
}

// The file row's picture: the 16-pixel icon with the 32-pixel one for
// double-resolution screens; the representations the system has. The icons
// of a kind stay in the icon cache for the run, so their picture is made once
// per kind (the text after the name's last ".", none for a name without one),
// not once per row.
tw::Picture remoteRowsFilePicture(Dlg_Main& window, const QString& name)
{
    static QHash<QString, tw::Picture> madeOfKind;
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString kind = dot < 0 ? QString() : name.mid(dot + 1);
    if (const auto made = madeOfKind.constFind(kind); made != madeOfKind.constEnd())
        return *made;
    const tw::Ref<tw::Picture> one = window.File_GetIcon(name, 16);
    const tw::Ref<tw::Picture> two = window.File_GetIcon(name, 32);
    QList<QPixmap> representations;
    if (one)
        representations.append(one->Best(1));
    if (two) {
        QPixmap pixmap = two->Best(1);
        pixmap.setDevicePixelRatio(2);
        representations.append(pixmap);
    }
    const tw::Picture picture(representations);
    const bool lasting = one && two && Icons_CachedFileIcon(name, 16).get() == one.get()
                         && Icons_CachedFileIcon(name, 32).get() == two.get();
    if (lasting)
        madeOfKind.insert(kind, picture);
    return picture;
}

} // namespace

QString RemoteListingDates::Text(const QDateTime& modified)
{
    if (!modified.isValid())
        return Dates_FileDateText(modified, now, Version::kLanguageCode());
    // The shown fields' second: no time-zone look-up.
    const qint64 second = modified.date().toJulianDay() * 86400 + modified.time().msecsSinceStartOfDay() / 1000;
    const auto known = bySecond.constFind(second);
    if (known != bySecond.constEnd())
        return *known;
    const QString text = Dates_FileDateText(modified, now, Version::kLanguageCode());
    bySecond.insert(second, text);
    return text;
}

std::optional<tw::ListRow> Dlg_Main::Remote_ListRow(const FTP_DirectoryItemPtr& item, RemoteListingDates& dates)
{
    const QString& name = item->Name;
    const bool parentRow = name == u"../";
    if (name.isEmpty() || (!Status_ShowInvisibleFiles && name.startsWith(u'.') && !parentRow))
        return std::nullopt;
    const Main& app = App();
    tw::ListRow row;
    if (item->Folder || item->Linked) {
        row.expandable = true;
        row.text = {name.trimmed(), dates.Text(item->ModificationDate), QStringLiteral("--"),
                    item->Folder ? GenericStrings::kFolder() : GenericStrings::kAlias()};
        row.picture = item->Folder ? app.Icon_Folder : app.Icon_Alias;
    } else {
        const quint64 size = std::min<quint64>(item->Size, quint64(std::numeric_limits<qint64>::max()));
        row.text = {name, dates.Text(item->ModificationDate), Interface_SizeText(qint64(size)), GenericStrings::kFile()};
        row.picture = remoteRowsFilePicture(*this, name);
    }
    row.cellTag = {QVariant::fromValue(item)};
    return row;
}

void Dlg_Main::AddItemsToList(std::vector<tw::ListRow> rows)
{
    LB_Files()->AddRows(std::move(rows));
}

// A link's row shows a folder with an arrow while it may lead to a folder;
// one that leads to a file shows as a file, its size unknown.
void Dlg_Main::Interface_ShowLinkTarget(const QString& path, const QString& name, bool folder)
{
    const tw::Ref<cListBox> list = LB_Files();
    for (int row = 0; row < list->RowCount(); ++row) {
        const auto item = list->CellTag(row, 0).value<FTP_DirectoryItemPtr>();
        if (!item || !item->Linked || item->Name != name || item->Location != path)
            continue;
        item->LinkTarget = folder ? FTP_LinkTarget::Folder : FTP_LinkTarget::File;
        if (folder)
            continue;
        list->SetCell(row, 3, GenericStrings::kFile());
        list->SetRowPicture(row, remoteRowsFilePicture(*this, name));
    }
}

void Dlg_Main::Interface_UpdateItemCount()
{
    const tw::Ref<cListBox> list = LB_Files();
    qint64 rows = list->RowCount();
    if (App().Prefs_ShowParentFolderLinkInList == 1)
        --rows;
    ST_Items()->SetText(Interface_ItemCountText(rows, remoteRowsSelectedCount(*list)));
}

tw::Ref<tw::Picture> Dlg_Main::File_GetIcon(const QString& name, qint64 size)
{
    return tw::Guarded(u"[Dlg_Main] File_GetIcon (method)", [&]() -> tw::Ref<tw::Picture> {
        // A name without an extension is of the one kind without: placeholder "temp".
        const QString extension = Files_GetExtension(name);
        const QString placeholderName =
            extension.isEmpty() ? QStringLiteral("temp") : QStringLiteral("temp.") + extension;
        if (!FTP_IsSafeLocalName(placeholderName))
            return remoteRowsBlankPicture(size);
        // A kind seen before: no placeholder to look for, one row costs no system call.
        if (const tw::Ref<tw::Picture> known = Icons_CachedFileIcon(placeholderName, int(size)))
            return known;
        const tw::FolderItem folder = App().Folder_Temporary;
        const tw::FolderItem placeholder = folder.Child(placeholderName);
        if (!placeholder)
            return remoteRowsBlankPicture(size);
        if (!placeholder.Exists()) {
            QFile file(placeholder.NativePath());
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                throw tw::IOException(file.errorString(), qint64(file.error()));
        }
        return Icons_GetFileIcon(placeholder, int(size), 0, folder);
    });
}
