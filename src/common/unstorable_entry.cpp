#include "common/unstorable_entry.h"

#include "common/message_dialog.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"

namespace {

constexpr int kUnstorableEntryIcon = 1;

} // namespace

bool Entry_CanBeStored(QStringView entry)
{
    return !entry.contains(u'\t') && !entry.contains(u'\r') && !entry.contains(u'\n');
}

void Entry_TellCannotBeStored(tw::WindowBase* window, const QString& entry, const QString& explanation)
{
    Interface_ShowMessageDialog(kUnstorableEntryIcon, GenericStrings::kWarning(),
                                tw::Fill(kGenericAlerts::kAlert_EntryCannotBeStored(), entry), explanation,
                                kStandardButtons::kOkBtn(), QString(), QString(), false, false, window, false);
}
