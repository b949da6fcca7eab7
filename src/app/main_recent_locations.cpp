#include "app/main.h"

#include "framework/core/guarded.h"

namespace {

constexpr qsizetype kRecentLocationsKept = 26;

} // namespace

void Main::Interface_UpdateRecentItemMenu(const QString& name, const QString& address, const QString& path,
                                          const QString& shownPath)
{
    tw::Guarded(u"[Main] Interface_UpdateRecentItemMenu (method)", [&] {
        const QString text = name + QStringLiteral(" > ") + address + shownPath;
        const QString tag = name + u'\t' + address + u'\t' + path + u'\t' + shownPath;

        // The older entry of the same location stays in the list, hidden, and
        // counts toward the limit until it is pushed out.
        for (const tw::Ref<QAction>& entry : std::as_const(RecentMenuItem)) {
            if (!entry)
                continue;
            const QString entryTag = entry->data().toString();
            if (entryTag.isEmpty())
                continue;
            if (entryTag.compare(tag, Qt::CaseInsensitive) == 0) {
                entry->setVisible(false);
                break;
            }
        }

        auto* item = new QAction(this);
        RecentMenuItem.prepend(item);
        item->setText(text);
        item->setData(tag);

        if (RecentMenuItem.size() > kRecentLocationsKept) {
            const tw::Ref<QAction> last = RecentMenuItem.takeLast();
            delete last.get();
        }
    });
}
