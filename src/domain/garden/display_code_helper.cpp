// Display codes of garden plants.
#include "domain/garden/display_code_helper.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace hortana::domain {

QString DisplayCodeHelper::layerLetter(const GardenPlant &plant)
{
    if (const auto layer = plant.fields().layer)
        return PlantLayerExtension::name(*layer).toUpper();
    const QString category = plant.plant().category().trimmed();
    return category.isEmpty() ? u"U"_qs : category.left(1).toUpper();
}

namespace {

// The first ASCII letter of a word, "?" for a word without one.
QString firstLetter(const QString &word)
{
    for (QChar c : word) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            return QString(c);
    }
    return u"?"_qs;
}

QString speciesKey(const GardenPlant &plant)
{
    const QString latin = plant.plant().name_latin().trimmed().toLower();
    return latin.isEmpty() ? u"common:"_qs + plant.plant().name_common().trimmed().toLower() : latin;
}

QString codeOf(const GardenPlant &plant, qsizetype number)
{
    return u"%1-%2-%3"_qs.arg(DisplayCodeHelper::layerLetter(plant), DisplayCodeHelper::initials(plant)).arg(number);
}

} // namespace

QString DisplayCodeHelper::initials(const GardenPlant &plant)
{
    static const QRegularExpression whiteSpace(u"\\s+"_qs);
    const QStringList words = plant.plant().name_latin().trimmed().split(whiteSpace, Qt::SkipEmptyParts);
    if (words.size() >= 2)
        return firstLetter(words[0]).toUpper() + firstLetter(words[1]).toLower();
    if (words.size() == 1 && words[0].size() >= 2)
        return words[0].left(1).toUpper() + words[0].mid(1, 1).toLower();
    const QString common = plant.plant().name_common().trimmed();
    if (common.size() >= 2)
        return common.left(1).toUpper() + common.mid(1, 1).toLower();
    return u"Xx"_qs;
}

QHash<qint64, QString> DisplayCodeHelper::computeAll(const QList<GardenPlant> &plants)
{
    QMap<QString, QList<const GardenPlant *>> species;
    for (const GardenPlant &plant : plants)
        species[speciesKey(plant)].append(&plant);
    QHash<qint64, QString> codes;
    for (auto &group : species) {
        // A plant without id counts as id 2^30.
        std::stable_sort(group.begin(), group.end(), [](const GardenPlant *a, const GardenPlant *b) {
            return a->id().value_or(qint64(1) << 30) < b->id().value_or(qint64(1) << 30);
        });
        for (qsizetype n = 0; n < group.size(); ++n) {
            const GardenPlant &plant = *group[n];
            if (plant.id())
                codes.insert(*plant.id(), codeOf(plant, n + 1));
        }
    }
    return codes;
}

QString DisplayCodeHelper::forPlant(const GardenPlant &plant, const QList<GardenPlant> &gardenPlants)
{
    if (plant.id()) {
        const QHash<qint64, QString> codes = computeAll(gardenPlants);
        if (const auto it = codes.constFind(*plant.id()); it != codes.cend())
            return *it;
    }
    return codeOf(plant, 1);
}

} // namespace hortana::domain
