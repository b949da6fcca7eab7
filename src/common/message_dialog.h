#pragma once

#include <QString>

namespace tw {
class WindowBase;
}

// The icons of the program's message boxes; the numbers are the box's own
// (tw::MessageDialogRequest::icon), which the modal driver reads.
enum class AlertIcon { None = -1, Note = 0, Caution = 1, Stop = 2, Question = 3 };

// The program's one message box. The action button is always shown; cancel
// and alternate only when asked, though their captions are set either way.
// The box is modal to the whole application and opens over parent (nil: the
// window the user works in), as its transient, centred on it. With beep the
// system beep sounds just before the box appears. Texts are shown as plain
// text. Answers 1 for the action button, 2 for the alternate, 0 for cancel or
// any other dismissal.
int Interface_ShowMessageDialog(AlertIcon icon, const QString& title, const QString& message,
                                const QString& explanation, const QString& actionCaption, const QString& cancelCaption,
                                const QString& alternateCaption, bool cancelVisible, bool alternateVisible,
                                tw::WindowBase* parent, bool beep);
