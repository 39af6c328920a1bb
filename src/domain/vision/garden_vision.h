// A garden's vision: what its users want the garden to become, one row of the
// cloud table garden_vision per garden. This file is the one description of
// that row every reader shares: its keys in the order a save writes them, the
// standard elements, the nine weights with their slider titles, chart labels,
// icons and colours, and the appearance scales with their step labels.
#pragma once

#include "domain/core/map_reader.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace hortana::domain {

// The keys a save writes, in the order it writes them.
inline constexpr std::array<const char *, 21> visionRowKeys{
    "user_id",           "garden_id",       "vision",          "inspiration",     "existing_elements",
    "desired_elements",  "weight_self_sufficiency", "weight_autarky", "weight_creativity", "weight_wellness",
    "weight_therapy",    "weight_events",   "weight_sales",    "weight_movement", "weight_learning",
    "visibility",        "character",       "style",           "time_now",        "time_future",
    "updated_at"};

// The standard elements the elements dialog offers, in its order. A list
// stores an element as the translation of its key, not the key.
inline constexpr std::array<const char *, 34> visionElementKeys{
    "tEL_NASCHGARTEN",   "tEL_GEMUESEBEETE",  "tEL_STREUOBSTWIESE", "tEL_WALDGARTEN",     "tEL_BEERENLABYRINTH",
    "tEL_KRAEUTERGARTEN", "tEL_ABENTEUERPARK", "tEL_TOBEWIESE",     "tEL_RUHEORT",        "tEL_NATURALTER",
    "tEL_FEUERPLATZ",    "tEL_BUEHNE",        "tEL_AUSSENKUECHE",   "tEL_WERKSTATT",      "tEL_GEWAECHSHAUS",
    "tEL_ERDKELLER",     "tEL_TEICH",         "tEL_AQUAPONIK",      "tEL_TIERHALTUNG",    "tEL_AUTARKIE",
    "tEL_WASSER_SPEICHERUNG", "tEL_KOMPOST",  "tEL_BIOGASANLAGE",   "tEL_AUSSICHT",       "tEL_SPIELPLATZ",
    "tEL_SAUNA",         "tEL_OFFENTLICH",    "tEL_VERKAUFSSTAND",  "tEL_BESUCHERPLAETZE", "tEL_COMMUNITY",
    "tEL_TECHNIKFLAECHE", "tEL_INSEKTENZONEN", "tEL_SPEZIELLE_KULTUREN", "tEL_OTHER"};

struct VisionWeight
{
    const char *key;       // the row's column
    const char *sliderKey; // translation key of the questionnaire's slider title
    const char *label;     // the fixed English label charts are given
    const char *icon;      // icon font glyph name at the chart's axis end
};

// What the garden is for, 1 to 5 each, in the order of the questionnaire, the
// save, the summary and the public garden.
inline constexpr std::array<VisionWeight, 9> visionWeights{{
    {"weight_self_sufficiency", "tDD_WEIGHT_SELF_SUFFICIENCY", "Self-Sufficiency", "eco"},
    {"weight_autarky", "tDD_WEIGHT_AUTARKY", "Autarky", "offline_bolt"},
    {"weight_creativity", "tDD_WEIGHT_CREATIVITY", "Creativity", "brush"},
    {"weight_wellness", "tDD_WEIGHT_WELLNESS", "Wellness", "spa"},
    {"weight_therapy", "tDD_WEIGHT_THERAPY", "Therapy", "favorite"},
    {"weight_events", "tDD_WEIGHT_EVENTS", "Events", "groups"},
    {"weight_sales", "tDD_WEIGHT_SALES", "Sales", "store"},
    {"weight_movement", "tDD_WEIGHT_MOVEMENT", "Movement", "directions_walk"},
    {"weight_learning", "tDD_WEIGHT_LEARNING", "Learning", "school"},
}};

// The radar chart's k-th axis takes colour k mod 9 (ARGB).
inline constexpr std::array<std::uint32_t, 9> visionAxisColours{0xFF4CAF50, 0xFFFFC107, 0xFF00D5C0,
                                                                0xFF9C27B0, 0xFF6BC800, 0xFFE91E63,
                                                                0xFFFF9800, 0xFF005EFF, 0xFFFF22DA};

struct VisionScale
{
    const char *key;
    const char *titleKey;
    const char *hintKey;
    std::array<const char *, 7> stepKeys; // translation keys of steps 1 to 7
};

// How the garden should look, 1 to 7 each.
inline constexpr std::array<VisionScale, 3> visionScales{{
    {"visibility", "tDD_VISIBILITY", "tDD_VISIBILITY_HINT",
     {"tVISIBILITY_NOT", "tVISIBILITY_LOW", "tVISIBILITY_FEW", "tVISIBILITY_MEDIUM", "tVISIBILITY_GOOD",
      "tVISIBILITY_VERY_GOOD", "tVISIBILITY_EXTREME"}},
    {"character", "tDD_CHARACTER", "tDD_CHARACTER_HINT",
     {"tCHARACTER_VERY_FRAGMENTED", "tCHARACTER_FRAGMENTED", "tCHARACTER_STRUCTURED", "tCHARACTER_VERSATILE",
      "tCHARACTER_PARTLY_OPEN", "tCHARACTER_MOSTLY_OPEN", "tCHARACTER_ONE_SPACE"}},
    {"style", "tDD_STYLE", "tDD_STYLE_HINT",
     {"tSTYLE_LINEAR", "tSTYLE_LINEAR_NATURAL", "tSTYLE_EFFICIENT_NATURAL", "tSTYLE_ORGANIC", "tSTYLE_WILD_NATURAL",
      "tSTYLE_MYSTIC", "tSTYLE_WILDERNESS"}},
}};

inline constexpr int visionWeightMin = 1, visionWeightMax = 5, visionWeightDefault = 3;
inline constexpr int visionScaleMin = 1, visionScaleMax = 7, visionScaleDefault = 4;
inline constexpr int visionTimeMin = 1, visionTimeMax = 120, visionTimeDefault = 3;

// The translation key of a scale's step: step n takes the n-th label; below 1
// (a missing value read as 0) the first, above 7 the last.
[[nodiscard]] const char *visionStepKey(const VisionScale &scale, qint64 value);

// The questionnaire's form of the row: a key the row lacks holds the value of
// a new vision.
struct GardenVision
{
    QString userId;
    qint64 gardenId = 0;
    QString vision;
    QString inspiration;
    QStringList existingElements;
    QStringList desiredElements;
    std::array<qint64, 9> weights{3, 3, 3, 3, 3, 3, 3, 3, 3};
    std::array<qint64, 3> scales{4, 4, 4}; // visibility, character, style
    qint64 timeNow = visionTimeDefault;
    qint64 timeFuture = visionTimeDefault;
    QString updatedAt;

    // A new vision of `gardenId`.
    [[nodiscard]] static GardenVision blank(qint64 gardenId);
    // Strict: a number that is not whole (3.5) or is given as text ("3"), a
    // text that is not one, or a list with an entry that is no text throws
    // MapReadError. Missing or null keys keep the new vision's values.
    [[nodiscard]] static GardenVision fromRow(const Json &row, qint64 gardenId);
    // Exactly visionRowKeys in their order; texts trimmed at both ends.
    [[nodiscard]] Json toRow() const;

    [[nodiscard]] bool operator==(const GardenVision &) const = default;
};

} // namespace hortana::domain
