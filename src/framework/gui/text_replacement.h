#pragma once

#include <QString>

namespace tw {

// A stretch of a text, in QString indices, and the text that takes its place.
struct TextReplacement {
    int start = 0;
    int length = 0;
    QString text;
};

} // namespace tw
