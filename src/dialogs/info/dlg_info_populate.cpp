// What the information window shows of its selection: title, header, the
// General panel's values, the name, owner and group fields and the
// permissions. Filled once, as the window opens.

#include "dialogs/info/dlg_info.h"

#include "app/main.h"
#include "common/dialog_layout.h"
#include "common/number_format.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "dialogs/info/dlg_info_design.h"
#include "dialogs/info/info_item_texts.h"
#include "startup/resources/resource_accessors.h"

#include <algorithm>
#include <limits>

namespace {

// The header name keeps 10 pixels clear of the label's end.
constexpr int kNameMargin = 10;
// Several items: the count sits lower, where one item's date line would be.
constexpr int kCountDrop = 10;

qint64 populateBytes(quint64 size)
{
    return qint64(std::min<quint64>(size, quint64(std::numeric_limits<qint64>::max())));
}

} // namespace

void Dlg_Info::Interface_PopulateData()
{
    const FTP_DirectoryItem& item = selectedItem();
    const bool several = Selection_Count > 1;
    // A link known to lead to a file shows as that file, as its row does.
    const bool linkShown = item.Linked && FTP_KindOf(item) != FTP_EntryKind::File;
    const InfoDateTexts dates = Info_DateTexts(item.ModificationDate, Version::kLanguageCode());

    const tw::Ref<tw::Label> name = ST_FileName();
    if (several) {
        SetTitle(tw::Fill(GenericStrings::kFileInfo(), QString()));
        const tw::Ref<tw::Picture> duplicate = Btn_Duplicate();
        CV_Icon()->SetBackdrop(duplicate ? *duplicate : tw::Picture());
        name->SetText(tw::Fill(GenericStrings::kItemsCustom(), Number_Format(double(Selection_Count), u"###,###,###")));
        name->move(name->x(), name->y() + kCountDrop);
        ST_Modified2()->setVisible(false);
    } else {
        SetTitle(tw::Fill(GenericStrings::kFileInfo(), item.Name));
        CV_Icon()->SetBackdrop(item.Folder ? Interface_GetFolderIcon()
                               : linkShown ? Interface_GetLinkIcon()
                                           : Interface_GetFileIcon(item.Name));
        const int limit = name->width() - kNameMargin;
        name->SetText(Info_ShortenedName(item.Name, [limit](const QString& start) {
            return Interface_GetStringWidth(start, kInfoSystemFont, 0, false) < limit;
        }));
        ST_Modified2()->SetText(dates.header);
    }

    App().Interface_UpdateWindowMenu(*this, Title());

    ST_Kind()->SetText(several       ? GenericStrings::kMiscellaneous()
                       : item.Folder ? GenericStrings::kFolder()
                       : linkShown   ? GenericStrings::kAlias()
                                     : GenericStrings::kFile());

    // A folder or link listed with size 0 keeps "--": the layout offers to
    // calculate it instead.
    if (!((item.Folder || Selection_HasFolder) && item.Size == 0))
        ST_Size()->SetText(Info_SizeText(several ? Selection_Size : populateBytes(item.Size)));

    ST_Where()->SetText(item.Location);
    if (Selection_Count == 1)
        ST_Modified()->SetText(dates.panel);
    ED_FileName()->SetText(item.Name);
    Interface_PopulateChangeableValues();
}

void Dlg_Info::Interface_PopulateChangeableValues()
{
    const FTP_DirectoryItem& item = selectedItem();
    if (Selection_Count <= 1) {
        ED_Owner()->SetText(item.Owner);
        ED_Group()->SetText(item.Group);
        Interface_Perm_FromString(item.Permissions);
        return;
    }
    QString owner;
    QString group;
    QString permissions;
    for (const FTP_DirectoryItemPtr& selected : std::as_const(Selection_Items)) {
        owner = Info_MergedValue(owner, selected->Owner);
        group = Info_MergedValue(group, selected->Group);
        permissions = Info_MergedValue(permissions, selected->Permissions);
    }
    if (owner != kInfoDifferent)
        ED_Owner()->SetText(owner);
    if (group != kInfoDifferent)
        ED_Group()->SetText(group);
    if (permissions != kInfoDifferent)
        Interface_Perm_FromString(permissions);
}
