#include "framework/gui/styled_text.h"

namespace tw {

QByteArray StyledText::RTFData() const
{
    return {};
}

} // namespace tw
