// A small catalogue for the plant list parsers, ordered by common name as the
// plant store gives it, and the German labels of the grammar.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/garden/garden_plant.h"
#include "domain/plant/plant.h"

#include <QHash>
#include <QList>

namespace hortana::test {

inline domain::Plant cataloguePlant(qint64 id, const QString &common, const QString &latin, const QString &category,
                                    std::optional<QString> synonyms = std::nullopt)
{
    domain::PlantArgs args;
    args.category = category;
    args.synonyme = std::move(synonyms);
    args.width = 8;     // diameter 4 when no width is given
    args.age_max = 101; // germinated 50 years back when no age is given
    return domain::Plant(id, common, latin, args);
}

// "Kulturapfel" is a synonym of Apfel and the common name of a later plant;
// Ohnelage has no category and Moos a category that starts with no layer letter.
inline QList<domain::Plant> addPlantsCatalogue()
{
    return {
        cataloguePlant(1, u"Apfel"_qs, u"Malus domestica"_qs, u"B"_qs, u"Kulturapfel, Garten-Apfel"_qs),
        cataloguePlant(2, u"Beere"_qs, u"Ribes"_qs, u"F"_qs),
        cataloguePlant(3, u"Birne"_qs, u"Pyrus communis"_qs, u"B"_qs),
        cataloguePlant(4, u"Boskoop"_qs, u"Malus domestica 'Boskoop'"_qs, u"B"_qs),
        cataloguePlant(5, u"Haselnuss"_qs, u"Corylus avellana"_qs, u"D"_qs, u"Hasel"_qs),
        cataloguePlant(6, u"Kulturapfel"_qs, u"Malus pumila"_qs, u"B"_qs),
        cataloguePlant(7, u"Moos"_qs, u"Bryophyta"_qs, u"moss"_qs),
        cataloguePlant(8, u"Ohnelage"_qs, u"Nullus stratus"_qs, QString()),
    };
}

inline domain::TextLookup lookupOf(QHash<QString, QString> texts)
{
    return [texts = std::move(texts)](const QString &key, const QVariantMap &) { return texts.value(key, key); };
}

inline domain::TextLookup germanLabels()
{
    return lookupOf({{u"Age"_qs, u"Alter"_qs},
                     {u"tWIDTH"_qs, u"Breite"_qs},
                     {u"Variety"_qs, u"Sorte"_qs},
                     {u"Hedge"_qs, u"Hecke"_qs},
                     {u"tNOT_FOUND"_qs, u"Nicht gefunden"_qs}});
}

// Years since germination, as the parsers' year sees it.
inline constexpr int parserYear = 2026;
inline std::optional<qint64> ageOf(const domain::GardenPlant &entry)
{
    const auto germ = entry.fields().germYear;
    return germ ? std::optional<qint64>(parserYear - *germ) : std::nullopt;
}

} // namespace hortana::test
