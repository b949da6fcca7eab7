#pragma once

#include <QString>

// The characters a review may have before the counter turns orange-red.
inline constexpr qint64 kReviewCharacterAllowance = 1024;

// The characters of text: code points, a pair of surrogates counting once.
qint64 Review_CharacterCount(const QString& text);

// The counter's markup for a review text: three font spans, the counter
// text's part before "%1", the number left (blue above 0, orange-red at 0 and
// below) and the part after; the texts escaped for the markup.
QString Review_CounterMarkup(const QString& reviewText);
