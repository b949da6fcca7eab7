#include "common/texts/localized_string.h"

#include <QHash>

namespace tw {

namespace {

struct Store {
    QHash<QString, QHash<QString, QString>> byLanguage;
    QString current;
};

// Texts are read on the GUI thread only, so the store needs no lock.
Store& store()
{
    static Store s;
    return s;
}

// The installed translation of key for language, or none.
const QString* localizedString_Translation(QStringView key, const QString& language)
{
    const Store& s = store();
    const QString& code = language.isEmpty() ? s.current : language;
    if (code.isEmpty())
        return nullptr;
    const auto found = s.byLanguage.constFind(code);
    if (found == s.byLanguage.cend())
        return nullptr;
    // A key over the view's own characters: a look-up copies nothing.
    const auto text = found->constFind(QString::fromRawData(key.data(), key.size()));
    return text == found->cend() ? nullptr : &*text;
}

} // namespace

// The English text lives as long as the program: the string shares it, as
// texts are asked for per row of a listing.
QString TextConstant::operator()(const QString& language) const
{
    if (const QString* translated = localizedString_Translation(Key(), language))
        return *translated;
    const QStringView text = English();
    return QString::fromRawData(text.data(), text.size());
}

QString LocalizedString(QStringView key, QStringView defaultText, const QString& language)
{
    if (const QString* translated = localizedString_Translation(key, language))
        return *translated;
    return defaultText.toString();
}

void Translations_Install(const QString& language, std::span<const TranslatedText> texts)
{
    auto& table = store().byLanguage[language];
    for (const TranslatedText& t : texts)
        table.insert(t.constant->Key().toString(), QStringView(t.text).toString());
}

void Translations_Remove(const QString& language)
{
    store().byLanguage.remove(language);
}

void Translations_SetCurrentLanguage(const QString& language)
{
    store().current = language;
}

QString Translations_CurrentLanguage()
{
    return store().current;
}

} // namespace tw
