/*
 * Fills the main toolbar in one pass, each call appending an item and storing its pointer in the
 * field of the same name. The order of the calls is the order of the items, so moving a line moves
 * the button. The flag passed with each push button is only its state at the start; later changes
 * go through the stored pointers or the bar.
 */
#include "common/toolbar_main.h"

#include "common/texts/localized_texts.h"
#include "common/toolbar_items.h"

using Kind = tw::ToolbarItem::Kind;

Toolbar_Main::Toolbar_Main()
{
    // Open and Close both start enabled.
    OpenButton = Toolbar_AppendPushButton(*this, u"OpenButton"_qs, kStandardButtons::kOpenBtn, true, u"Btn_Run_Blue"_qs);
    CloseButton =
        Toolbar_AppendPushButton(*this, u"CloseButton"_qs, kStandardButtons::kCloseBtn, true, u"Btn_Stop_Red"_qs);
    Separator1 = Toolbar_AppendSpacer(*this, u"Separator1"_qs, Kind::Separator);
    // From here to GetInfoButton the push buttons start disabled, so each stays unusable until
    // other code enables it.
    DownloadButton = Toolbar_AppendPushButton(*this, u"DownloadButton"_qs, kStandardButtons::kDownloadBtn, false,
                                              u"Btn_Import_Green"_qs);
    UploadButton = Toolbar_AppendPushButton(*this, u"UploadButton"_qs, kStandardButtons::kUploadBtn, false,
                                            u"Btn_Export_Green"_qs);
    AbortButton = Toolbar_AppendPushButton(*this, u"AbortButton"_qs, kStandardButtons::kAbortBtn, false,
                                           u"Btn_Abort_Orange"_qs);
    Separator2 = Toolbar_AppendSpacer(*this, u"Separator2"_qs, Kind::Separator);
    EditButton = Toolbar_AppendPushButton(*this, u"EditButton"_qs, kStandardButtons::kEditBtn, false,
                                          u"Btn_Composing_lightblue"_qs);
    DeleteButton = Toolbar_AppendPushButton(*this, u"DeleteButton"_qs, kStandardButtons::kDeleteBtn, false,
                                            u"Btn_Delete_Red"_qs);
    // The item's name is GetInfoButton although its caption constant is kGetInfoBtn_Alt1: names
    // and captions are independent, and a caption can change without touching the name.
    GetInfoButton = Toolbar_AppendPushButton(*this, u"GetInfoButton"_qs, kStandardButtons::kGetInfoBtn_Alt1, false,
                                             u"Btn_GetInfo_Blue"_qs);
    Separator3 = Toolbar_AppendSpacer(*this, u"Separator3"_qs, Kind::Separator);
    LogButton = Toolbar_AppendPushButton(*this, u"LogButton"_qs, kStandardButtons::kLogBtn, true,
                                         u"Btn_ShowLog_LightGreen"_qs);
    // Help and Preferences are appended after the flexible space and so form the bar's last group.
    FlexibleSpace = Toolbar_AppendSpacer(*this, u"FlexibleSpace"_qs, Kind::FlexibleSpace);
    HelpButton =
        Toolbar_AppendPushButton(*this, u"HelpButton"_qs, kStandardButtons::kHelpBtn, true, u"Btn_Support_Blue"_qs);
    PreferencesButton = Toolbar_AppendPushButton(*this, u"PreferencesButton"_qs, kStandardButtons::kPreferencesBtn,
                                                 true, u"Btn_Prefs"_qs);
}
