#include "common/unstorable_entry.h"

#include "common/message_dialog.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"

namespace {

// The entry as the alert names it: each TAB and line end as a mark, which
// shows where it stands instead of breaking the alert's lines.
QString unstorableEntry_Shown(QString entry)
{
    return entry.replace(u"\r\n"_qs, u"\u21B5"_qs)
        .replace(u'\r', u'\u21B5')
        .replace(u'\n', u'\u21B5')
        .replace(u'\t', u'\u21E5');
}

} // namespace

bool Entry_CanBeStored(QStringView entry)
{
    return !entry.contains(u'\t') && !entry.contains(u'\r') && !entry.contains(u'\n');
}

void Entry_TellCannotBeStored(tw::WindowBase* window, const QString& entry, const QString& explanation)
{
    Interface_ShowMessageDialog(AlertIcon::Caution, GenericStrings::kWarning(),
                                tw::Fill(kGenericAlerts::kAlert_EntryCannotBeStored(), unstorableEntry_Shown(entry)), explanation,
                                kStandardButtons::kOkBtn(), QString(), QString(), false, false, window, false);
}
