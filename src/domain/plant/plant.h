// The catalogue plant: one entry of the plant catalogue with its names,
// coded attributes, images and photo credit, its map form and readers, and
// the display helpers that turn its codes into pictures, texts and colours.
// Its fields come from the table in plant_fields.h.
#pragma once

#include "domain/core/map_reader.h"
#include "domain/core/number.h"
#include "domain/plant/plant_fields.h"
#include "domain/plant/plant_photo_credit.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>

namespace hortana::domain {

// A 32-bit ARGB colour.
using Argb = quint32;

// The named constructor arguments of a plant, with their defaults. Set the
// members you need (assignments, or designated initializers in map order);
// an optional member set to std::nullopt stores absent (also where the
// default is a value, as for price_per_kg).
struct PlantArgs
{
#define HORTANA_PLANT_ARG_MEMBER(name, kind, def, role, rule, copy, props)                       \
    HORTANA_PLANT_IF_##role(HORTANA_PLANT_TYPE(kind) name = def;)
    HORTANA_PLANT_FIELDS(HORTANA_PLANT_ARG_MEMBER)
#undef HORTANA_PLANT_ARG_MEMBER
};

// The fields copyWith can replace; a member left unset keeps the field.
// Fields that may be absent cannot be cleared through copyWith.
struct PlantChanges
{
#define HORTANA_PLANT_CHANGE_MEMBER(name, kind, def, role, rule, copy, props)                    \
    HORTANA_PLANT_IF_##copy(std::optional<HORTANA_PLANT_VALUE(kind)> name;)
    HORTANA_PLANT_FIELDS(HORTANA_PLANT_CHANGE_MEMBER)
#undef HORTANA_PLANT_CHANGE_MEMBER
};

// The catalogue figures stored as texts with decimal commas ("12,5"), read
// as numbers; none where a text is missing or unreadable.
struct PlantCatalogueFigures
{
    std::optional<double> harvestTonPerHa;
    std::optional<double> calPerGram;
    std::optional<double> fatPercent;
    std::optional<double> proteinPercent;
    std::optional<double> carbohydratesPercent;
};

// One layer of the composed pollination picture.
struct PictureLayer
{
    QString path;
    double offsetX = 0.0; // logical pixels to the right
    friend bool operator==(const PictureLayer &, const PictureLayer &) = default;
};

class Plant final
{
public:
    // args is taken by value: a caller that is done with its arguments moves them in.
    Plant(qint64 plantId, QString name_common, QString name_latin, PlantArgs args = {});

    // Copies share the values (a plant is immutable) and start with an empty pH memo.
    Plant(const Plant &other);
    Plant &operator=(const Plant &other);

#define HORTANA_PLANT_GETTER(name, kind, def, role, rule, copy, props)                           \
    [[nodiscard]] const HORTANA_PLANT_TYPE(kind) &name() const { return m_shared->values.name; }
    HORTANA_PLANT_FIELDS(HORTANA_PLANT_GETTER)
#undef HORTANA_PLANT_GETTER

    [[nodiscard]] Plant copyWith(const PlantChanges &changes = {}) const;

    // Read once for all copies of this plant; safe to call on a plant shared between threads.
    [[nodiscard]] const PlantCatalogueFigures &catalogueFigures() const;
    // A catalogue figure text with decimal commas; none when missing or unreadable.
    [[nodiscard]] static std::optional<double> catalogueReal(const std::optional<QString> &text);

    // Equality over props: numbers by value, the credit by identity; the
    // image path texts and the pH memo take no part.
    friend bool operator==(const Plant &a, const Plant &b);
    [[nodiscard]] size_t hash(size_t seed = 0) const;
    // The number of values in props (the equality list).
    [[nodiscard]] static int propsCount();
    // The copyWith argument names, in table order.
    [[nodiscard]] static QStringList copyWithFieldNames();

    // ---- map form ----
    // 144 keys in map order (143 without "id" when plantId <= 0); absent
    // values as null; the agroforestry value under both spellings.
    [[nodiscard]] Json toMap() const;
    // The JSON text of toMap: compact, non-ASCII unescaped. Throws
    // std::invalid_argument for a real that is not finite.
    [[nodiscard]] QString toJson() const;
    // Reads with the reader defaults (not the constructor's). Throws
    // MapReadError on a value of a kind its key does not accept.
    [[nodiscard]] static Plant fromMap(const Json &map);
    // The image URL list reader: texts of a list, or a text split at ",".
    [[nodiscard]] static QStringList safeList(const Json *value);

    // ---- pictures ----
    [[nodiscard]] QString getGrowRateImg() const;
    [[nodiscard]] QString getShadowToleranceImg() const;
    // "" without sunlover; callers show their own fallback picture.
    [[nodiscard]] QString getSunImg() const;
    [[nodiscard]] QString getMoisttoleranceMinImg() const;
    [[nodiscard]] QString getMoisttoleranceMaxImg() const;
    [[nodiscard]] QString getSoilfertilityImg() const;
    [[nodiscard]] QString getPollinationImg() const;
    [[nodiscard]] QString getLeaveImg() const;
    [[nodiscard]] QString getMandalaBgImg() const;
    [[nodiscard]] QString getGrowTypeImg() const;
    [[nodiscard]] QString getRootDeepImg() const;
    [[nodiscard]] QString getRootHeartImg() const;
    [[nodiscard]] QString getRootFlatImg() const;
    [[nodiscard]] QString getWindImg() const;
    [[nodiscard]] QString getPollinatorAnimalImg() const;
    [[nodiscard]] QString getWaterloggImg() const;
    [[nodiscard]] QString getSoilstoneImg() const;
    [[nodiscard]] QString getSoilchalkImg() const;
    [[nodiscard]] QString getSoiltypeLightImg() const;
    [[nodiscard]] QString getSoiltypeMediumImg() const;
    [[nodiscard]] QString getSoiltypeHeavyImg() const;
    [[nodiscard]] QString getSoiltypeImg(const QString &letter) const;
    // The picture of pH n (3..9) when the plant's range reaches it, else "".
    [[nodiscard]] QString getpHImg(int n) const;
    [[nodiscard]] QString getpHImg3() const { return getpHImg(3); }
    [[nodiscard]] QString getpHImg4() const { return getpHImg(4); }
    [[nodiscard]] QString getpHImg5() const { return getpHImg(5); }
    [[nodiscard]] QString getpHImg6() const { return getpHImg(6); }
    [[nodiscard]] QString getpHImg7() const { return getpHImg(7); }
    [[nodiscard]] QString getpHImg8() const { return getpHImg(8); }
    [[nodiscard]] QString getpHImg9() const { return getpHImg(9); }
    [[nodiscard]] QString getBlossomTimeImg(int slot) const;
    [[nodiscard]] QString getHarvestFruitTimeImg(int slot) const;

    // ---- texts ----
    [[nodiscard]] QString getOverallRating() const;
    [[nodiscard]] QString getEdibleRating() const;
    [[nodiscard]] QString getMedicinalRating() const;
    [[nodiscard]] QString getOtheruseRating() const;
    [[nodiscard]] QString getHarvestlvl1Txt() const;
    [[nodiscard]] QString getHarvestlvl2Txt() const;
    [[nodiscard]] QString getHarvestlvl3Txt() const;
    [[nodiscard]] QString getHarvestlvl4Txt() const;
    [[nodiscard]] QString getHarvestlvl5Txt() const;
    [[nodiscard]] QString getHeightTxt() const;
    // Half the stored width (cards show it as the approximate radius).
    [[nodiscard]] QString getWidthTxt() const;
    [[nodiscard]] QString getAgeTxt() const;
    [[nodiscard]] QString getFruitCycleTxt() const;
    [[nodiscard]] QString getLoppingperiodTxt() const;
    [[nodiscard]] QString getcaloriesTxt() const;
    [[nodiscard]] QString getKwhPerRmText() const;
    [[nodiscard]] QString getPollenTxt() const;
    [[nodiscard]] QString getNectarTxt() const;
    // The layer letter (first character of category); "" for an empty category.
    [[nodiscard]] QString getCategoryTxt() const;
    [[nodiscard]] QString getFrostrangeTxt() const;
    [[nodiscard]] QString getPriorityImageUrl() const;

    // ---- colours ----
    [[nodiscard]] QList<Argb> getClimatezoneColorRange() const;
    [[nodiscard]] QList<Argb> getMoistColorRange() const;
    // Memoised per plant: the same bounds give the same (shared) list. Safe
    // to call on a plant shared between threads.
    [[nodiscard]] QList<Argb> getPhColorRange(double min, double max) const;
    [[nodiscard]] static QList<Argb> generatePhColorRange(double min, double max);
    [[nodiscard]] Argb getTransparentBlossomColor() const;

    // ---- flags and composition ----
    [[nodiscard]] bool hasImages() const;
    // Layers A, B and C, under which smaller plants grow; false for an empty category.
    [[nodiscard]] bool sublayerPossible() const;
    // The pollination picture, then the pollinator animal and the wind
    // pictures shifted 15 logical pixels right (each only when it applies).
    [[nodiscard]] QList<PictureLayer> blossomWithPollinationLayers() const;

private:
    struct Values : PlantArgs
    {
#define HORTANA_PLANT_POS_MEMBER(name, kind, def, role, rule, copy, props)                       \
    HORTANA_PLANT_UNLESS_##role(HORTANA_PLANT_TYPE(kind) name{};)
        HORTANA_PLANT_FIELDS(HORTANA_PLANT_POS_MEMBER)
#undef HORTANA_PLANT_POS_MEMBER
    };

    // The last pH band; never copied, guarded for plants shared across threads.
    class PhMemo
    {
    public:
        PhMemo() = default;
        PhMemo(const PhMemo &) {}
        PhMemo &operator=(const PhMemo &);

        mutable std::mutex mutex;
        QList<Argb> colors;
        double min = 0.0;
        double max = 0.0;
    };

    // The values and what is derived from them, shared by all copies.
    struct Shared
    {
        explicit Shared(Values v) : values(std::move(v)) {}
        const Values values;
        mutable std::once_flag figuresRead;
        mutable PlantCatalogueFigures figures;
    };

    [[nodiscard]] static Values valuesOf(qint64 plantId, QString name_common, QString name_latin,
                                         PlantArgs &&args);
    explicit Plant(Values values) : m_shared(std::make_shared<const Shared>(std::move(values))) {}

    std::shared_ptr<const Shared> m_shared;
    mutable PhMemo m_memo;
};

[[nodiscard]] inline size_t qHash(const Plant &plant, size_t seed = 0)
{
    return plant.hash(seed);
}

} // namespace hortana::domain
