#include "framework/gui/label.h"

namespace tw {

Label::Label(const QString& text) : QLabel(text)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

} // namespace tw
