#pragma once

#include <QString>
#include <QStringView>

namespace tw {

// One user-visible text: its key ("Module.kName") and its English text. Calling
// it looks the text up for a language; the empty code means the current one.
// Nothing is cached, so a translation installed later is seen at the next call.
struct TextConstant {
    const char16_t* key;
    const char16_t* english;

    QString operator()(const QString& language = {}) const;

    QStringView Key() const { return QStringView(key); }
    QStringView English() const { return QStringView(english); }
};

} // namespace tw
