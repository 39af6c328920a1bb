// Country names from iso-codes.
#include "infrastructure/i18n/iso_country_names.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QtEndian>

namespace hortana::infrastructure {

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QHash<QString, QString> IsoCountryNames::readMoCatalogue(const QByteArray &data)
{
    QHash<QString, QString> pairs;
    const auto size = quint64(data.size());
    if (size < 28)
        return pairs;
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const quint32 magic = qFromLittleEndian<quint32>(bytes);
    const bool little = magic == 0x950412deu;
    if (!little && qFromBigEndian<quint32>(bytes) != 0x950412deu)
        return pairs;
    const auto word = [&](quint64 at) -> std::optional<quint32> {
        if (at + 4 > size)
            return std::nullopt;
        return little ? qFromLittleEndian<quint32>(bytes + at) : qFromBigEndian<quint32>(bytes + at);
    };
    const auto count = word(8);
    const auto originals = word(12);
    const auto translations = word(16);
    if (!count || !originals || !translations || quint64(*count) * 8 > size)
        return pairs;
    // A string of the table at `table`, entry `i`; none when it points outside the data.
    const auto text = [&](quint32 table, quint32 i) -> std::optional<QString> {
        const auto length = word(quint64(table) + quint64(i) * 8);
        const auto offset = word(quint64(table) + quint64(i) * 8 + 4);
        if (!length || !offset || quint64(*offset) + quint64(*length) > size)
            return std::nullopt;
        return QString::fromUtf8(data.constData() + *offset, qsizetype(*length));
    };
    for (quint32 i = 0; i < *count; ++i) {
        const auto original = text(*originals, i);
        const auto translation = text(*translations, i);
        if (!original || !translation)
            return {};
        // Plural forms hold a NUL between their variants: the first one is taken.
        if (!original->isEmpty())
            pairs.insert(original->section(QChar(0), 0, 0), translation->section(QChar(0), 0, 0));
    }
    return pairs;
}

QList<CountryName> IsoCountryNames::load(const QString &language, const QString &jsonPath, const QString &localeDir)
{
    QList<CountryName> countries;
    const QByteArray table = readAll(jsonPath);
    const nlohmann::json json = nlohmann::json::parse(table.constData(), table.constData() + table.size(), nullptr, false);
    if (!json.is_object() || !json.contains("3166-1") || !json["3166-1"].is_array())
        return countries;
    QHash<QString, QString> translated;
    const QString lang = language.section(u'_', 0, 0).toLower();
    if (!lang.isEmpty() && lang != u"en" && !lang.contains(u'/') && !lang.contains(u'.'))
        translated = readMoCatalogue(readAll(localeDir + u'/' + lang + u"/LC_MESSAGES/iso_3166-1.mo"_qs));
    for (const auto &entry : json["3166-1"]) {
        if (!entry.is_object() || !entry.contains("alpha_2") || !entry["alpha_2"].is_string())
            continue;
        // The everyday name where the standard's is a long form ("Taiwan").
        const char *key = entry.contains("common_name") && entry["common_name"].is_string() ? "common_name" : "name";
        if (!entry.contains(key) || !entry[key].is_string())
            continue;
        const QString english = QString::fromStdString(entry[key].get<std::string>());
        countries.append({QString::fromStdString(entry["alpha_2"].get<std::string>()).toUpper(),
                          translated.value(english, english)});
    }
    return countries;
}

} // namespace hortana::infrastructure
