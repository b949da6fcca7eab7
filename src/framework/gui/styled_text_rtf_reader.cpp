#include "framework/gui/styled_text.h"

namespace tw {

StyledText StyledText::FromRTF(const QByteArray& rtf)
{
    Q_UNUSED(rtf);
    return {};
}

} // namespace tw
