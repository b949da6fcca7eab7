/*
 * Sizes a button to its measured caption plus 40, so a caption of 60 gives 100; a nil button
 * throws before measuring.
 */
#include "common/parent_button_opening.h"

#include "common/dialog_layout.h"
#include "framework/core/exceptions.h"
#include "framework/gui/push_button.h"

void PB_Parent_Opening(tw::PushButton* button)
{
    if (!button)
        throw tw::NilObjectException(QStringLiteral("nil button"));
    button->resize(Interface_GetStringWidth(button->Caption(), QStringLiteral("System"), 0, false) + 40,
                   button->height());
}
