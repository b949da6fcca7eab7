/*
 * Generates the text constants by including each module's data file while TW_TEXT_MODULE holds
 * that module's name. The name serves twice: as the namespace around the include and as the first
 * half of each key. TW_TEXT reads it at each use, so it must be set before the include and
 * undefined after it, or the next block could not give it another value.
 */
#pragma once

// Every user-visible text of the program, one namespace per module, each
// constant generated from its module's data file in texts/modules/. A constant
// is named and read as
//
//     kStandardButtons::kCancelBtn()          // "Cancel", or its translation
//
// so a misspelt name does not compile. Fill placeholders with tw::Fill.

#include "common/texts/text_constant.h"

// The # operator quotes its argument unexpanded. TW_TEXT_STR therefore expands TW_TEXT_MODULE
// first and lets TW_TEXT_STR2 quote the result; in one step each key would begin with the macro's
// own name.
#define TW_TEXT_STR2(x) #x
#define TW_TEXT_STR(x) TW_TEXT_STR2(x)
// Adjacent literals join into one UTF-16 literal: kCancelBtn in kStandardButtons gets the key
// "kStandardButtons.kCancelBtn". Being inline, a constant is one object across all sources that
// include this header, so its address is the same everywhere.
#define TW_TEXT(name, english) \
    inline constexpr tw::TextConstant name{u"" TW_TEXT_STR(TW_TEXT_MODULE) "." #name, u"" english};

#define TW_TEXT_MODULE kStandardButtons
namespace TW_TEXT_MODULE {
#include "common/texts/modules/k_standard_buttons.inc"
}
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE StandardMenus
namespace TW_TEXT_MODULE {
#include "common/texts/modules/standard_menus.inc"
}
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE SpecificMenus
namespace TW_TEXT_MODULE {
#include "common/texts/modules/specific_menus.inc"
}
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE GenericStrings
namespace TW_TEXT_MODULE {
#include "common/texts/modules/generic_strings.inc"
}
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE GenericStatus
namespace TW_TEXT_MODULE {
#include "common/texts/modules/generic_status.inc"
}
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE GenericMenus
namespace TW_TEXT_MODULE {
#include "common/texts/modules/generic_menus.inc"
}
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE GenericLabels
namespace TW_TEXT_MODULE {
#include "common/texts/modules/generic_labels.inc"
}
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE GenericErrors
namespace TW_TEXT_MODULE {
#include "common/texts/modules/generic_errors.inc"
}
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE Dates
namespace TW_TEXT_MODULE {
#include "common/texts/modules/dates.inc"
}
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE Multilingua
namespace TW_TEXT_MODULE {
#include "common/texts/modules/multilingua.inc"
}
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE kGenericAlerts
namespace TW_TEXT_MODULE {
#include "common/texts/modules/k_generic_alerts.inc"
}
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE kCheckForUpdates
namespace TW_TEXT_MODULE {
#include "common/texts/modules/k_check_for_updates.inc"
}
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE kErrors
namespace TW_TEXT_MODULE {
#include "common/texts/modules/k_errors.inc"
}
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE kAlerts
namespace TW_TEXT_MODULE {
#include "common/texts/modules/k_alerts.inc"
}
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE kStatus
namespace TW_TEXT_MODULE {
#include "common/texts/modules/k_status.inc"
}
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE kMenus
namespace TW_TEXT_MODULE {
#include "common/texts/modules/k_menus.inc"
}
#undef TW_TEXT_MODULE

#define TW_TEXT_MODULE Version
namespace TW_TEXT_MODULE {
#include "common/texts/modules/version.inc"
}
#undef TW_TEXT_MODULE

// A further module's block has to stand before the #undef lines that follow this one, since its
// data file needs TW_TEXT.
#define TW_TEXT_MODULE Internal
namespace TW_TEXT_MODULE {
#include "common/texts/modules/internal.inc"
}
#undef TW_TEXT_MODULE

#undef TW_TEXT
#undef TW_TEXT_STR
#undef TW_TEXT_STR2
