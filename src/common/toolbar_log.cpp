/*
 * Fills the log toolbar with its buttons, which are appended in the order of the assignments and
 * are all enabled from the start.
 */
#include "common/toolbar_log.h"

#include "common/texts/localized_texts.h"
#include "common/toolbar_items.h"

Toolbar_Log::Toolbar_Log()
{
    // The tw::Toolbar base is already constructed here, so *this can take items.
    ClearButton = Toolbar_AppendPushButton(*this, u"ClearButton"_qs, kStandardButtons::kClearBtn, true,
                                           u"Btn_ClearLog_Orange"_qs);
    ReloadButton =
        Toolbar_AppendPushButton(*this, u"ReloadButton"_qs, kStandardButtons::kReloadBtn, true, u"Btn_Reset_Blue"_qs);
    MarkButton = Toolbar_AppendPushButton(*this, u"MarkButton"_qs, kStandardButtons::kMarkBtn, true,
                                          u"Btn_MarkAsFlagged_Red"_qs);
}
