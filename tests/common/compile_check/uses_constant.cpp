/*
 * Returns one error text, by a misspelt name if TW_MISSPELT is defined.
 */
#include "common/texts/localized_texts.h"

QString uploadFailedText()
{
#ifdef TW_MISSPELT
    return kErrors::kError_FailedUplaod();
#else
    return kErrors::kError_FailedUpload();
#endif
}
