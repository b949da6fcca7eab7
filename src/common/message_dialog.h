#pragma once

#include <QString>

namespace tw {
class WindowBase;
}

// The program's one message box. icon: 0 note, 1 caution, 2 stop, 3 question,
// any other value none. The action button is always shown; cancel and alternate
// only when asked, though their captions are set either way. The box is
// modal to the whole application and opens over parent (nil: the window the
// user works in), as its transient, centred on it. With beep
// the system beep sounds just before the box appears. Texts are shown as plain
// text. Answers 1 for the action button, 2 for the alternate, 0 for cancel or
// any other dismissal.
int Interface_ShowMessageDialog(int icon, const QString& title, const QString& message, const QString& explanation,
                                const QString& actionCaption, const QString& cancelCaption,
                                const QString& alternateCaption, bool cancelVisible, bool alternateVisible,
                                tw::WindowBase* parent, bool beep);
