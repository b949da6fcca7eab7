#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// The texts the information window makes of an item's data.

// The header's date line and the General panel's date, by the build's
// language code: "JP" and "CN" have forms of their own, any other code the
// system's short date, long date and short time. An unknown (invalid) date
// reads "--" in both.
struct InfoDateTexts {
    QString header;
    QString panel;
};
InfoDateTexts Info_DateTexts(const QDateTime& date, const QString& languageCode);

// A size as the General panel shows it: "1.5 KB (1,536 Bytes)"; up to 1,024
// bytes the bytes alone, "1,024 Bytes".
QString Info_SizeText(qint64 bytes);

// The name cut to the longest start that fits, ending in "..." when cut;
// empty when not even the empty text fits. A start never ends inside a
// surrogate pair.
QString Info_ShortenedName(const QString& name, const std::function<bool(const QString&)>& fits);

// What a merged value becomes where the items differ.
inline const QString kInfoDifferent = QStringLiteral("--");

// One step of merging a value over several items: the first non-empty value
// is kept, any later value that differs from it (case ignored, an empty one
// too) makes it "--", and "--" stays.
QString Info_MergedValue(const QString& merged, const QString& value);
