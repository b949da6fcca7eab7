/*
 * Keeps the recent locations, newest first, as menu items whose tags also serve as their lines in
 * the preferences file. Both a new location and each line read by Prefs_ApplyLine pass through
 * Interface_UpdateRecentItemMenu.
 */
#include "app/main.h"
#include "app/menu_accessors.h"
#include "common/unstorable_entry.h"

#include "framework/core/guarded.h"
#include "framework/gui/menu_router.h"
#include "startup/resources/resource_accessors.h"

namespace {

constexpr qsizetype kRecentLocationsKept = 26;

void closeEntry(cRecentMenuItem& entry)
{
    // Prefs_Save skips an entry by its visibility, so hiding also keeps it out of the file.
    entry.SetVisible(false);
    entry.Close();
}

} // namespace

void Main::Interface_UpdateRecentItemMenu(const QString& name, const QString& address, const QString& path,
                                          const QString& shownPath)
{
    tw::Guarded(u"[Main] Interface_UpdateRecentItemMenu (method)", [&] {
        // One field that cannot be stored rejects the whole location before anything is changed.
        for (const QString* field : {&name, &address, &path, &shownPath}) {
            if (!Entry_CanBeStored(*field))
                return;
        }
        const QString text = name + QStringLiteral(" > ") + address + shownPath;
        // Prefs_ApplyLine splits at the tabs and expects this order of fields.
        const QString tag = name + u'\t' + address + u'\t' + path + u'\t' + shownPath;

        // The older entry of the same location stays in the list, hidden, and
        // counts toward the limit until it is pushed out.
        for (const tw::Ref<cRecentMenuItem>& entry : std::as_const(RecentMenuItem)) {
            if (!entry)
                continue;
            const QString entryTag = entry->Tag.toString();
            if (entryTag.isEmpty())
                continue;
            if (entryTag.compare(tag, Qt::CaseInsensitive) == 0) {
                closeEntry(*entry);
                // The first match is the newest; older ones were closed when it was added.
                break;
            }
        }

        auto* item = new cRecentMenuItem(QStringLiteral("RecentMenuItem"), text);
        if (const tw::Ref<tw::Picture> icon = Icon_Menu_Server())
            item->SetIcon(*icon);
        item->AutoEnabled = true;
        item->Tag = tag;
        RecentMenuItem.prepend(item);
        // Without a bar (the preferences read before start-up gave one) the
        // entry is only listed.
        if (MenuBar)
            FileMenuRecentLocations().Insert(0, item);
        else
            item->setParent(this);

        // Each call adds one entry, so removing one is enough: the 27th pushes out the oldest.
        if (RecentMenuItem.size() > kRecentLocationsKept) {
            const tw::Ref<cRecentMenuItem> last = RecentMenuItem.takeLast();
            if (last)
                closeEntry(*last);
        }
        tw::Router().RequestRefresh();
    });
}

void Main::RecentLocations_Clear()
{
    for (qsizetype i = 0; i < RecentMenuItem.size(); ++i) {
        // Entries are closed while the list still refers to them.
        if (const tw::Ref<cRecentMenuItem> entry = RecentMenuItem[i])
            closeEntry(*entry);
    }
    RecentMenuItem.clear();
    tw::Router().RequestRefresh();
}
