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

} // namespace

QString TextConstant::operator()(const QString& language) const
{
    return LocalizedString(Key(), English(), language);
}

QString LocalizedString(QStringView key, QStringView defaultText, const QString& language)
{
    const Store& s = store();
    const QString& code = language.isEmpty() ? s.current : language;
    const auto found = code.isEmpty() ? s.byLanguage.cend() : s.byLanguage.constFind(code);
    if (found != s.byLanguage.cend()) {
        const auto text = found->constFind(key.toString());
        if (text != found->cend())
            return *text;
    }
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
