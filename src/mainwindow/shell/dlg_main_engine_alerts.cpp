#include "mainwindow/shell/dlg_main_engine_alerts.h"

#include "common/message_dialog.h"
#include "common/texts/localized_texts.h"

void EngineEvents_Alert(tw::WindowBase* parent, EngineAlertIcon icon, const QString& message,
                        const QString& explanation)
{
    Interface_ShowMessageDialog(static_cast<int>(icon), GenericStrings::kError(), message, explanation,
                                kStandardButtons::kOkBtn(), QString(), QString(), false, false, parent, true);
}
