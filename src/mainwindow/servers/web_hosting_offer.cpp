/*
 * Finds the language code in a fixed table and appends the matching query to the shop's base
 * address. A code without an entry still gets the offer page, with neither language nor currency
 * named.
 */
#include "mainwindow/servers/web_hosting_offer.h"

#include <array>

namespace {

struct HostingLanguage {
    QStringView code;
    QStringView language;
    int currency;
};

// Codes are compared exactly, letter case included: "us" finds no entry.
constexpr std::array kHostingLanguages{
    HostingLanguage{u"US", u"english", 1},   HostingLanguage{u"JP", u"english", 1},
    HostingLanguage{u"KR", u"english", 1},   HostingLanguage{u"FR", u"french", 2},
    HostingLanguage{u"DE", u"german", 2},    HostingLanguage{u"ES", u"spanish", 2},
    HostingLanguage{u"IT", u"italian", 2},   HostingLanguage{u"NL", u"dutch", 2},
    HostingLanguage{u"SE", u"swedish", 2},   HostingLanguage{u"BR", u"portuguese-pt", 2},
    HostingLanguage{u"RU", u"russian", 2},   HostingLanguage{u"SCH", u"chinese", 1},
    HostingLanguage{u"TCH", u"chinese", 1},  HostingLanguage{u"AR", u"arabic", 1},
};

} // namespace

// "DE" gives "rp=%2Fstore%2Fshared-hosting&language=german&currency=2". The base must not end in a
// slash, as the path added begins with one.
QUrl Server_WebHostingOfferUrl(const QString& base, const QString& languageCode)
{
    QString query = QStringLiteral("rp=/store/shared-hosting");
    for (const HostingLanguage& entry : kHostingLanguages) {
        if (entry.code == languageCode) {
            // Joined, not filled in: the query's "%2F" would read as a placeholder.
            query = QStringLiteral("rp=%2Fstore%2Fshared-hosting&language=") + entry.language.toString()
                    + QStringLiteral("&currency=") + QString::number(entry.currency);
            break;
        }
    }
    // The query is sent as written: its "%2F" escapes stay escapes.
    return QUrl(base + QStringLiteral("/billing/index.php?") + query, QUrl::StrictMode);
}

QString Server_WebHostingBase()
{
    // The macro must be a string literal; a build that leaves it undefined does not compile.
    return QStringLiteral(TW_WEB_HOSTING_BASE);
}
