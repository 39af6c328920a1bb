// One plant placed in a garden: the catalogue plant, variety, age, size, position,
// copies or hedge, layer and status, measured figures, extra entries and groups,
// with the figures derived from them (ground taken, yields, nutrition, tree value).
#pragma once

#include "domain/core/map_reader.h"
#include "domain/garden/clearable.h"
#include "domain/core/number.h"
#include "domain/core/result.h"
#include "domain/garden/garden_plant_enums.h"
#include "domain/geo/geo_point.h"
#include "domain/plant/plant.h"
#include "domain/plant/unknown_plant.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace hortana::domain {

struct Note;

class GardenPlant
{
public:
    struct Fields
    {
        // Negative while the plant is only stored on this device.
        std::optional<qint64> id;
        qint64 gardenId = 0;
        Plant plant = unknownPlant();
        std::optional<QString> variant;
        // Calendar year of germination.
        std::optional<qint64> germYear;
        // Crown diameter in metres.
        std::optional<double> diameter;
        std::optional<QDateTime> addedOn;
        std::optional<QDateTime> lastEditOn;
        bool sublayerPossible = false;
        bool isHedge = false;
        bool isPlanted = true;
        // Hedge length in metres.
        std::optional<double> hedgeLength;
        qint64 copies = 1;
        std::optional<PlantLayer> layer;
        PlantStatus plantStatus = PlantStatus::planted;
        // A single point, the points of copies, or hedge paths.
        std::optional<Json> geoData;
        std::optional<Number> trunkDiameter;
        std::optional<Number> height;
        std::optional<Number> harvestPricePerKg;
        std::optional<Number> realYieldKg;
        std::optional<Number> maxWidth;
        std::optional<Number> maxHeight;
        // Years from now at which the planned planting or removal takes effect.
        std::optional<qint64> futureEvent;
        // Free extra entries, a JSON object.
        std::optional<Json> moreInfo;
        std::optional<qint64> quantityInCache = 1;
        std::optional<QList<qint64>> groupIds;
    };

    // The values copyWith replaces; gardenId, quantityInCache and groupIds are always
    // kept. Only id, geoData and moreInfo can be cleared.
    struct Changes
    {
        Clearable<qint64> id;
        std::optional<Plant> plant;
        std::optional<QString> variant;
        std::optional<qint64> germYear;
        std::optional<double> diameter;
        std::optional<QDateTime> addedOn;
        std::optional<QDateTime> lastEditOn;
        std::optional<bool> sublayerPossible;
        std::optional<bool> isPlanted;
        std::optional<bool> isHedge;
        std::optional<double> hedgeLength;
        std::optional<qint64> copies;
        std::optional<PlantLayer> layer;
        std::optional<PlantStatus> plantStatus;
        Clearable<Json> geoData;
        std::optional<Number> trunkDiameter;
        std::optional<Number> height;
        std::optional<Number> harvestPricePerKg;
        std::optional<Number> realYieldKg;
        std::optional<Number> maxWidth;
        std::optional<Number> maxHeight;
        std::optional<qint64> futureEvent;
        Clearable<Json> moreInfo;
    };

    GardenPlant(qint64 gardenId, Plant plant);
    explicit GardenPlant(Fields fields);
    // Copies only: a move would leave the moved-from plant without fields, and a copy
    // costs no more than a move here.
    GardenPlant(const GardenPlant &) = default;
    GardenPlant &operator=(const GardenPlant &) = default;

    // A planned plant, one year old, sized by the growth model, with the layer of the
    // plant's category letter. A category that starts with no layer letter (also the
    // empty one) gives InvalidValueFailure "Invalid PlantLayer: " and the letter.
    [[nodiscard]] static Result<GardenPlant> fromPlant(qint64 gardenId, const Plant &plant);

    // The extra entries: an object as it is, the text of an object decoded; anything
    // else (a blank text, a list, bad JSON) gives none.
    [[nodiscard]] static std::optional<Json> parseMoreInfo(const Json &value);

    [[nodiscard]] const Fields &fields() const { return *m_fields; }
    [[nodiscard]] std::optional<qint64> id() const { return m_fields->id; }
    [[nodiscard]] qint64 gardenId() const { return m_fields->gardenId; }
    [[nodiscard]] const Plant &plant() const { return m_fields->plant; }

    // The map form; every field written, null when absent, except "id".
    [[nodiscard]] Json toMap() const;
    [[nodiscard]] QString toJson() const;
    [[nodiscard]] QString toString() const;

    // Always a plain garden plant, also when this is a joined record.
    [[nodiscard]] GardenPlant copyWith(const Changes &changes) const;

    // Age in years: this year minus the germ year; a joined record keeps the age
    // computed when it was read.
    [[nodiscard]] std::optional<qint64> gpAge() const;
    // The same in a given calendar year: loops over many plants read the clock once.
    [[nodiscard]] std::optional<qint64> gpAge(int currentYear) const;

    // Positions read with the precedence "paths", "points", "coordinates"; no
    // positions when any point cannot be read.
    [[nodiscard]] QList<GeoPoint> geoLatLngPoints() const;
    [[nodiscard]] std::optional<GeoPoint> firstGeoPoint() const;

    // ---- derived figures, computed on each call from the catalogue figures read once per plant ----
    // Square metres, two decimals: a hedge with a length is diameter × length,
    // otherwise π (d/2)² per copy.
    [[nodiscard]] std::optional<double> occupiedSpace() const;
    [[nodiscard]] std::optional<double> occupiedSpacePerPlant() const;
    // Kilograms a year from the catalogue's tonnes per hectare and the ground taken.
    [[nodiscard]] std::optional<double> yieldByArea() const;
    [[nodiscard]] std::optional<double> yieldByAreaPerPlant() const;
    // 0 when the plant never fruits, else age ÷ years to first fruit clamped to 1..5.
    [[nodiscard]] int harvestLevel() const;
    [[nodiscard]] std::optional<double> yieldByAge() const;
    // Grams a year.
    [[nodiscard]] double fat() const;
    [[nodiscard]] double carbohydrates() const;
    [[nodiscard]] double protein() const;
    [[nodiscard]] double calPerGram() const;
    // Kilocalories a year.
    [[nodiscard]] double totalCalories() const;
    // Share of one person's yearly calorie need, in percent.
    [[nodiscard]] double calorieCoveragePercent() const;
    [[nodiscard]] double treeValueEuro() const;
    // Notes whose garden-plant id is this plant's id as decimal text.
    [[nodiscard]] qsizetype noteCount(const QList<Note> &notes) const;

    // True for a garden plant read joined with its catalogue plant.
    [[nodiscard]] bool isWithPlant() const { return m_joinedAge.has_value(); }
    // Copies of one record share its fields: the same address means the same plant,
    // unchanged, without comparing a field (views keep what they built per record).
    [[nodiscard]] const void *recordAddress() const { return m_fields.get(); }
    [[nodiscard]] bool isSameRecord(const GardenPlant &other) const
    {
        return m_fields == other.m_fields && m_joinedAge == other.m_joinedAge;
    }

    // Same kind (plain or joined) and equal props; a joined record's stored age takes no part.
    friend bool operator==(const GardenPlant &a, const GardenPlant &b);
    [[nodiscard]] size_t hash(size_t seed = 0) const;

protected:
    // A joined record: `storedAge` holds the age computed when it was read.
    GardenPlant(Fields fields, std::optional<qint64> storedAge);

private:
    [[nodiscard]] std::optional<double> groundTaken(bool perPlant) const;
    [[nodiscard]] std::optional<double> yieldOn(const std::optional<double> &area) const;
    [[nodiscard]] double nutritionYield() const;
    [[nodiscard]] double percentOfYield(const std::optional<double> &percent) const;

    // Shared between copies: a garden plant is a value that never changes, and lists of
    // thousands are copied into every state, strip and tile, where copying the fields
    // (the positions' and extra entries' JSON above all) cost more than the work itself.
    std::shared_ptr<const Fields> m_fields;
    // Present (holding the stored age, which may itself be none) for a joined record.
    std::optional<std::optional<qint64>> m_joinedAge;
};

[[nodiscard]] inline size_t qHash(const GardenPlant &plant, size_t seed = 0)
{
    return plant.hash(seed);
}

// One person's yearly need: "calories" 730000, "carbs" 91000, "fat" 29000, "protein" 18000 (grams).
[[nodiscard]] double yearlyNeedPerPerson(const QString &key);

} // namespace hortana::domain
