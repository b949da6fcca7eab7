#pragma once

#include "common/texts/text_constant.h"

#include <QString>
#include <QStringView>

#include <span>

namespace tw {

// The translation of one text into a language; the constant names the key, so a
// translation of a text that does not exist fails the build.
struct TranslatedText {
    const TextConstant* constant;
    const char16_t* text;
};

// The lookup behind every text constant: the translation of key for language
// (the empty code: the current language) when one is installed, else
// defaultText, unchanged. An installed translation wins even when it is empty.
QString LocalizedString(QStringView key, QStringView defaultText, const QString& language);

// Adds (or replaces) the translations of one language (a non-empty code such as
// "FR"). Adding a language is adding one table and installing it at start-up:
//
//     constexpr tw::TranslatedText kFrench[] = {
//         {&kStandardButtons::kCancelBtn, u"Annuler"},
//         {&Version::kLanguageCode, u"FR"},
//     };
//     tw::Translations_Install(u"FR"_s, kFrench);
//
// Texts the table leaves out stay English.
void Translations_Install(const QString& language, std::span<const TranslatedText> texts);
void Translations_Remove(const QString& language);

// The language that the empty code stands for; empty by default, which gives
// the English texts.
void Translations_SetCurrentLanguage(const QString& language);
QString Translations_CurrentLanguage();

} // namespace tw
