/*
 * Packs an alert's wording, buttons and owner into one request, runs it through the modal driver
 * and reduces the answer to 0, 1 or 2.
 */
#include "common/message_dialog.h"

#include "framework/gui/modal_driver.h"
#include "framework/gui/sound_player.h"
#include "framework/gui/window_base.h"

int Interface_ShowMessageDialog(AlertIcon icon, const QString& title, const QString& message,
                                const QString& explanation, const QString& actionCaption, const QString& cancelCaption,
                                const QString& alternateCaption, bool cancelVisible, bool alternateVisible,
                                tw::WindowBase* parent, bool beep)
{
    tw::MessageDialogRequest request;
    request.icon = int(icon);
    request.title = title;
    request.message = message;
    request.explanation = explanation;
    request.action = actionCaption;
    request.cancel = cancelCaption;
    request.cancelVisible = cancelVisible;
    request.alternateVisible = alternateVisible;
    request.alternate = alternateCaption;
    request.owner = parent;
    // Comes before the dialog call, which returns only with the answer; a later beep would sound
    // after the user has replied.
    if (beep)
        tw::Sound().Beep();
    const int answer = tw::Modal().MessageDialog(request);
    // An answer other than 1 or 2, such as 3 or -1, becomes 0.
    return answer == 1 || answer == 2 ? answer : 0;
}
