#pragma once

#include <QRegularExpression>
#include <QString>

// The expression that finds the text literally, every metacharacter taken
// as itself: only as a whole word between word boundaries when wholeWord,
// letter case significant only when matchCase. Word characters and letter
// case are those of every script: "é" is part of a word as "e" is, and "É"
// is "é" in another case.
QRegularExpression LiteralSearch_Pattern(const QString& text, bool matchCase, bool wholeWord);
