// Feature vocabularies and the collectors over garden plants.
#include "services/statistics/feature_collector.h"

#include "domain/core/json_decoders.h"
#include "domain/plant/plant_flag_text.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include <nlohmann/json.hpp>

namespace hortana::services {

using domain::GardenPlant;

const QStringList &FeatureCollector::edibleFeatures()
{
    static const QStringList words{u"Fruit"_qs,   u"Seed"_qs,  u"Root"_qs,    u"Leaves"_qs, u"Flower"_qs, u"Bark"_qs,
                                   u"Nuts"_qs,    u"Spices"_qs, u"Flour"_qs,  u"Storage"_qs, u"Oil"_qs,   u"Juice"_qs,
                                   u"Sugar"_qs,   u"Sap"_qs,   u"Raw"_qs,     u"Stimulants"_qs};
    return words;
}

const QStringList &FeatureCollector::medicinalFeatures()
{
    static const QStringList words{
        u"parasites"_qs, u"intestinal"_qs, u"urine"_qs,    u"heart"_qs,        u"liver"_qs,   u"gout"_qs,
        u"pressure"_qs,  u"lymph"_qs,      u"skin"_qs,     u"stings"_qs,       u"acne"_qs,    u"burns"_qs,
        u"inflammation"_qs, u"plaster"_qs, u"immunsystem"_qs, u"fever"_qs,     u"anemia"_qs,  u"cold"_qs,
        u"cough"_qs,     u"openings"_qs,   u"eyes"_qs,     u"mouth"_qs,        u"gender"_qs,  u"desinfectant"_qs,
        u"special"_qs,   u"head"_qs,       u"bones"_qs,    u"pain"_qs,         u"sleep"_qs,   u"cancer"_qs,
        u"women"_qs};
    return words;
}

const QStringList &FeatureCollector::otherUseFeatures()
{
    static const QStringList words{
        u"adhesive"_qs, u"construction"_qs, u"building"_qs, u"household"_qs, u"scent"_qs,      u"firewood"_qs,
        u"rope"_qs,     u"fiber"_qs,        u"handles"_qs,  u"compost"_qs,   u"garden"_qs,     u"erosion"_qs,
        u"diversity"_qs, u"weaving"_qs,     u"illuminant"_qs, u"ink"_qs,     u"charcoal"_qs,   u"clothing"_qs,
        u"dye"_qs,      u"tannin"_qs,       u"cosmetic"_qs, u"roof"_qs,      u"insulation"_qs};
    return words;
}

QStringList FeatureCollector::readFeatureText(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return {};
    const nlohmann::json decoded = nlohmann::json::parse(text->toStdString(), nullptr, false);
    if (decoded.is_discarded() || !decoded.is_array())
        return {};
    QStringList words;
    for (const auto &element : decoded) {
        if (!element.is_string())
            return {};
        words.append(QString::fromStdString(element.get<std::string>()));
    }
    return words;
}

namespace {

void addOnce(QStringList &set, const QString &word)
{
    if (!set.contains(word))
        set.append(word);
}

// Garden plants share catalogue texts: only the first plant with a text can add its
// words (a repeat adds nothing new), so each distinct text is decoded and matched once.
class FeatureTexts
{
public:
    QStringList newWords(const std::optional<QString> &text)
    {
        if (!text || text->isEmpty() || m_seen.contains(*text))
            return {};
        m_seen.insert(*text);
        return FeatureCollector::readFeatureText(text);
    }

private:
    QSet<QString> m_seen;
};

QStringList collectFeatures(const QList<GardenPlant> &plants, const std::optional<QString> &(domain::Plant::*field)() const,
                            const QStringList &vocabulary)
{
    QStringList found;
    FeatureTexts texts;
    for (const GardenPlant &plant : plants) {
        for (const QString &word : texts.newWords((plant.plant().*field)())) {
            if (vocabulary.contains(word))
                addOnce(found, word);
        }
    }
    return found;
}

// Words of the plant data that name an edible feature under another word; an empty
// value drops the word.
QString edibleFeatureOf(const QString &word)
{
    static const QHash<QString, QString> synonyms{{u"Shoots"_qs, u"Leaves"_qs}, {u"Bud"_qs, u"Leaves"_qs},
                                                  {u"Tea"_qs, QString()},       {u"Resin"_qs, QString()}};
    const auto it = synonyms.constFind(word);
    return it == synonyms.cend() ? word : *it;
}

} // namespace

QStringList FeatureCollector::collectRelevantEdibleFeatures(const QList<GardenPlant> &plants)
{
    QStringList found;
    FeatureTexts texts;
    for (const GardenPlant &plant : plants) {
        for (const auto *text : {&plant.plant().edible_parts(), &plant.plant().edible_use()}) {
            for (const QString &word : texts.newWords(*text)) {
                const QString feature = edibleFeatureOf(word);
                if (!feature.isEmpty() && edibleFeatures().contains(feature))
                    addOnce(found, feature);
            }
        }
    }
    for (const GardenPlant &plant : plants) {
        if (domain::isFlagTextSet(plant.plant().edible_raw()))
            addOnce(found, QStringLiteral("Raw"));
    }
    return found;
}

QStringList FeatureCollector::collectRelevantMedicinalFeatures(const QList<GardenPlant> &plants)
{
    return collectFeatures(plants, &domain::Plant::medicine_use, medicinalFeatures());
}

QStringList FeatureCollector::collectRelevantOtherUseFeatures(const QList<GardenPlant> &plants)
{
    return collectFeatures(plants, &domain::Plant::specificuse, otherUseFeatures());
}

namespace {

// A list text: a JSON array of texts is matched by its items only; any other text whole
// or by its trimmed comma pieces.
bool listTextHas(const QString &text, const QString &feature)
{
    if (const auto items = domain::stringArrayElements(domain::parseJsonLenient(text)))
        return items->contains(feature);
    if (text == feature)
        return true;
    const QStringList pieces = text.split(u',');
    return std::any_of(pieces.begin(), pieces.end(), [&](const QString &piece) { return piece.trimmed() == feature; });
}

// The edible uses are matched by a JSON array's items or by the whole text, never by pieces.
bool wholeTextHas(const QString &text, const QString &feature)
{
    if (const auto items = domain::stringArrayElements(domain::parseJsonLenient(text)))
        return items->contains(feature);
    return text == feature;
}

} // namespace

bool FeatureCollector::plantHasFeature(const domain::Plant &plant, const QString &feature)
{
    if (const auto &parts = plant.edible_parts(); parts && !parts->isEmpty() && listTextHas(*parts, feature))
        return true;
    if (const auto &uses = plant.edible_use(); uses && wholeTextHas(*uses, feature))
        return true;
    if (feature == u"Raw")
        return domain::isFlagTextSet(plant.edible_raw());
    if (feature == u"Poison") {
        const auto &level = plant.poison_parts();
        bool ok = true;
        const int value = level ? level->trimmed().toInt(&ok) : 0;
        if (ok && value > 1)
            return true;
    }
    for (const auto *text : {&plant.medicine_use(), &plant.specificuse()}) {
        if (*text && !(*text)->isEmpty() && listTextHas(**text, feature))
            return true;
    }
    return false;
}

QList<domain::Plant> FeatureCollector::applySearchFilter(const QList<domain::Plant> &plants,
                                                         const domain::Garden &garden)
{
    const double zone = double(garden.fields().hardinessZone.value_or(6));
    QList<domain::Plant> kept;
    for (const domain::Plant &plant : plants) {
        if (double(plant.frostresistance_min()) <= zone && zone <= double(plant.frostresistance_max()))
            kept.append(plant);
    }
    return kept;
}

QCoro::Task<QList<domain::Plant>> FeatureCollector::getPlantsByFeatureAndGardenFilter(
    QString feature, domain::Garden garden, domain::PlantRepository &repository)
{
    QList<domain::Plant> all;
    const domain::Result<QList<domain::Plant>> loaded = co_await repository.getAll();
    if (loaded)
        all = *loaded;
    else
        qCritical().noquote() << "Failed to load plants from repository: "
                              << (loaded.error() ? loaded.error()->toString() : QString());
    QList<domain::Plant> matching;
    for (const domain::Plant &plant : all) {
        if (plantHasFeature(plant, feature))
            matching.append(plant);
    }
    co_return applySearchFilter(matching, garden);
}

} // namespace hortana::services
