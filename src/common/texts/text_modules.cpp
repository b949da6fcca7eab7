/*
 * Gathers the text constants into one list of modules, for code that walks them all. Each module's
 * .inc file is included in the middle of an array initializer, and the TW_TEXT in force at that
 * point decides what an entry becomes: the name of an existing constant or, for the two window
 * modules at the end, a constant built on the spot. kModules pairs each array with its module's
 * name, and TextModules() hands out a view of it. All tables are constexpr, so there is no state
 * to change at run time.
 */
#include "common/texts/text_modules.h"

#include "common/texts/localized_texts.h"

#include <array>

namespace tw {

namespace {

// TW_TEXT_MODULE is expanded where TW_TEXT is used, not here, so this one definition serves every
// table that sets TW_TEXT_MODULE first. Under kStandardButtons an entry for kOkBtn becomes
// ::kStandardButtons::kOkBtn. The English argument is dropped, since the constant already carries
// it.
#define TW_TEXT(name, english) ::TW_TEXT_MODULE::name,

#define TW_TEXT_MODULE kStandardButtons
// Each element is a copy of the named constant, which shares its key and text pointers. The table
// is constexpr, so the constants must be usable at compile time too.
constexpr TextConstant kStandardButtons_Table[] = {
#include "common/texts/modules/k_standard_buttons.inc"
};
#undef TW_TEXT_MODULE

// The #undef after each table is needed: defining the macro again with another value while the old
// one stands is an error.
#define TW_TEXT_MODULE StandardMenus
constexpr TextConstant StandardMenus_Table[] = {
#include "common/texts/modules/standard_menus.inc"
};
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE SpecificMenus
constexpr TextConstant SpecificMenus_Table[] = {
#include "common/texts/modules/specific_menus.inc"
};
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE GenericStrings
constexpr TextConstant GenericStrings_Table[] = {
#include "common/texts/modules/generic_strings.inc"
};
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE GenericStatus
constexpr TextConstant GenericStatus_Table[] = {
#include "common/texts/modules/generic_status.inc"
};
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE GenericMenus
constexpr TextConstant GenericMenus_Table[] = {
#include "common/texts/modules/generic_menus.inc"
};
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE GenericLabels
constexpr TextConstant GenericLabels_Table[] = {
#include "common/texts/modules/generic_labels.inc"
};
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE GenericErrors
constexpr TextConstant GenericErrors_Table[] = {
#include "common/texts/modules/generic_errors.inc"
};
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE Dates
constexpr TextConstant Dates_Table[] = {
#include "common/texts/modules/dates.inc"
};
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE Multilingua
constexpr TextConstant Multilingua_Table[] = {
#include "common/texts/modules/multilingua.inc"
};
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE kGenericAlerts
constexpr TextConstant kGenericAlerts_Table[] = {
#include "common/texts/modules/k_generic_alerts.inc"
};
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE kCheckForUpdates
constexpr TextConstant kCheckForUpdates_Table[] = {
#include "common/texts/modules/k_check_for_updates.inc"
};
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE kErrors
constexpr TextConstant kErrors_Table[] = {
#include "common/texts/modules/k_errors.inc"
};
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE kAlerts
constexpr TextConstant kAlerts_Table[] = {
#include "common/texts/modules/k_alerts.inc"
};
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE kStatus
constexpr TextConstant kStatus_Table[] = {
#include "common/texts/modules/k_status.inc"
};
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE kMenus
constexpr TextConstant kMenus_Table[] = {
#include "common/texts/modules/k_menus.inc"
};
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE Version
constexpr TextConstant Version_Table[] = {
#include "common/texts/modules/version.inc"
};
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE Internal
constexpr TextConstant Internal_Table[] = {
#include "common/texts/modules/internal.inc"
};
#undef TW_TEXT_MODULE

#undef TW_TEXT

// A window's own texts are members of its class, which this layer cannot
// name: the table holds constants of the same keys.
#define TW_TEXT(name, english) {u"Dlg_Tickets." #name, u"" english},
// #name turns the entry's name into a string, and the u"" before the English text makes the joined
// literal a char16_t one. An entry TW_TEXT(kTitle, "Hello") would give the key
// u"Dlg_Tickets.kTitle" and the text u"Hello".
constexpr TextConstant Dlg_Tickets_Table[] = {
#include "common/texts/modules/dlg_tickets.inc"
};

#undef TW_TEXT

// The module's name is part of the key literal here, so each window module needs its own
// definition of TW_TEXT.
#define TW_TEXT(name, english) {u"Dlg_NewTicket." #name, u"" english},
constexpr TextConstant Dlg_NewTicket_Table[] = {
#include "common/texts/modules/dlg_new_ticket.inc"
};

#undef TW_TEXT

// The array's length and each span's length are deduced, so a constant added to an .inc file is
// counted without an edit here. A new module needs both a table above and a row here. Callers see
// the modules in this order.
constexpr std::array kModules{
    TextModule{u"kStandardButtons", kStandardButtons_Table},
    TextModule{u"StandardMenus", StandardMenus_Table},
    TextModule{u"SpecificMenus", SpecificMenus_Table},
    TextModule{u"GenericStrings", GenericStrings_Table},
    TextModule{u"GenericStatus", GenericStatus_Table},
    TextModule{u"GenericMenus", GenericMenus_Table},
    TextModule{u"GenericLabels", GenericLabels_Table},
    TextModule{u"GenericErrors", GenericErrors_Table},
    TextModule{u"Dates", Dates_Table},
    TextModule{u"Multilingua", Multilingua_Table},
    TextModule{u"kGenericAlerts", kGenericAlerts_Table},
    TextModule{u"kCheckForUpdates", kCheckForUpdates_Table},
    TextModule{u"kErrors", kErrors_Table},
    TextModule{u"kAlerts", kAlerts_Table},
    TextModule{u"kStatus", kStatus_Table},
    TextModule{u"kMenus", kMenus_Table},
    TextModule{u"Version", Version_Table},
    TextModule{u"Internal", Internal_Table},
    TextModule{u"Dlg_Tickets", Dlg_Tickets_Table},
    TextModule{u"Dlg_NewTicket", Dlg_NewTicket_Table},
};

} // namespace

std::span<const TextModule> TextModules()
{
    // The view stays valid for the whole run, because kModules and the tables it points to have
    // static storage.
    return kModules;
}

} // namespace tw
