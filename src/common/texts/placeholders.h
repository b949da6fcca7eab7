#pragma once

#include <QString>

namespace tw {

// Placeholder filling for looked-up texts. "%1" and "%2" are each replaced at
// their first occurrence in the text as looked up; the values go in as they
// are, and a value that itself holds "%2" is not filled again.
QString Fill(const QString& text, const QString& value1);
QString Fill(const QString& text, const QString& value1, const QString& value2);

// Replaces every "%1": only for kErrors::kError_DirectoryNotFound, the one text
// that names its value twice.
QString FillEvery(const QString& text, const QString& value1);

} // namespace tw
