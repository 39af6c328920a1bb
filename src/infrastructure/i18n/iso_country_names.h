// Country names by ISO 3166 two-letter code, in a language: the names of
// Debian's iso-codes and their gettext translations, read from the system.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace hortana::infrastructure {

struct CountryName
{
    QString code;  // "DE"
    QString name;  // in the language asked for; English when it has no translation
};

class IsoCountryNames final
{
public:
    static constexpr auto defaultJson = "/usr/share/iso-codes/json/iso_3166-1.json";
    static constexpr auto defaultLocaleDir = "/usr/share/locale";

    // The countries with their names in `language` ("de", "pt"); unreadable files give
    // English names, or no countries at all without the JSON table.
    [[nodiscard]] static QList<CountryName> load(const QString &language, const QString &jsonPath = QString::fromLatin1(defaultJson),
                                                 const QString &localeDir = QString::fromLatin1(defaultLocaleDir));

    // The message pairs of a gettext catalogue (.mo), original to translation; an
    // empty table for anything that is not a well-formed catalogue.
    [[nodiscard]] static QHash<QString, QString> readMoCatalogue(const QByteArray &data);
};

} // namespace hortana::infrastructure
