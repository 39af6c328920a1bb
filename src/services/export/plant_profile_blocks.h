// The blocks of a garden plant's profile PDF that describe the plant: the photo with
// its rating chips, the garden facts of the specimen, the four uses with their icons,
// the cultivation texts and the plant's events. Each block's content is worked out
// first (what a test reads), then drawn over the PDF layout layer.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/garden/garden_plant.h"
#include "domain/garden/garden_plant_event.h"
#include "domain/plant/plant.h"
#include "services/export/feature_asset_cache.h"
#include "services/pdf/pdf_layout.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace hortana::services {

// The greys and accents of the profile and its QR codes.
namespace profile_colors {
inline const QColor lightGrey{0xf5, 0xf5, 0xf5};
inline const QColor grey{0xee, 0xee, 0xee};
inline const QColor midGrey{0x75, 0x75, 0x75};
inline const QColor darkGrey{0x61, 0x61, 0x61};
inline const QColor borderGrey{0xbd, 0xbd, 0xbd};
inline const QColor badgeGrey{0xe0, 0xe0, 0xe0};
inline const QColor green{0x38, 0x8e, 0x3c};
inline const QColor blue{0x19, 0x76, 0xd2};
} // namespace profile_colors

// What the profile prints in: the user's language and the year its ages count from.
struct PlantProfileTexts
{
    domain::TextLookup lookup;
    // "de", "en", "en_US"...
    QString localeName = QStringLiteral("en");
    int currentYear = 0;

    [[nodiscard]] QString tr(const QString &key) const;
    // "yMMMd" of the locale: year, short month name, day.
    [[nodiscard]] QString formatDate(const QDateTime &time) const;
};

struct RatingChip
{
    // "edible", "medicinal", "other" or "overall".
    QString key;
    QByteArray icon;
    QString text;

    bool operator==(const RatingChip &) const = default;
};

struct ProfileFact
{
    QString label;
    QString value;

    bool operator==(const ProfileFact &) const = default;
};

struct UsageBlock
{
    QString title;
    QString description;
    // (key, icon bytes) in the icon table's order.
    QList<std::pair<QString, QByteArray>> icons;
    // Printed over the small icon: a rating, or the poison parts.
    QString badgeText;
    std::optional<QByteArray> badgeIcon;
};

struct CultivationText
{
    QString title;
    QString text;
};

// The ratings edible, medicinal, other use and overall that have a value other than
// "0" and an icon, in that order.
[[nodiscard]] QList<RatingChip> profileRatingChips(const domain::Plant &plant, FeatureAssetCache &cache);

// 330 × 200 pt: the photo cut to cover, else a grey box saying "tNO_IMAGE", with the
// rating chips at its top right.
[[nodiscard]] pdf::ElementPtr profilePhotoBlock(const domain::Plant &plant, const std::optional<QByteArray> &photo,
                                                FeatureAssetCache &cache, const PlantProfileTexts &texts);
// `base` of `size` with the chips (30 × 30, 4 apart) 6 pt from its top right corner.
[[nodiscard]] pdf::ElementPtr withRatingChips(pdf::ElementPtr base, QSizeF size, const QList<RatingChip> &chips);

// Age, ground taken, copies, sizes, yield, price, status, germ year and the day added;
// each only when known and positive, the status always.
[[nodiscard]] QList<ProfileFact> profileFacts(const domain::GardenPlant &gardenPlant, const PlantProfileTexts &texts);
// "tSTATUS_<NAME>" translated; the plain name when there is no translation.
[[nodiscard]] QString profileStatusLabel(domain::PlantStatus status, const PlantProfileTexts &texts);
[[nodiscard]] pdf::ElementPtr profileFactsColumn(const domain::GardenPlant &gardenPlant,
                                                 const PlantProfileTexts &texts);

// Edible, medicinal, other uses and hazards; with `skipEmpty`, each left out when it has no
// text, no icon and nothing to print over its small icon.
[[nodiscard]] QList<UsageBlock> profileUsageBlocks(const domain::Plant &plant, FeatureAssetCache &cache,
                                                   const PlantProfileTexts &texts, bool skipEmpty = true);
[[nodiscard]] QList<pdf::ElementPtr> profileUsageElements(const QList<UsageBlock> &blocks);

// Description (the first of specialty and other text that is not blank), cultivation
// and propagation, each only when not blank.
[[nodiscard]] QList<CultivationText> profileCultivationTexts(const domain::Plant &plant,
                                                             const PlantProfileTexts &texts);
[[nodiscard]] QList<pdf::ElementPtr> profileCultivationElements(const QList<CultivationText> &texts);

// The translated name of the events the app writes (harvest names as fruit); any other
// type as stored.
[[nodiscard]] QString profileEventTypeLabel(const QString &type, const PlantProfileTexts &texts);
[[nodiscard]] QList<domain::GardenPlantEvent> eventsNewestFirst(QList<domain::GardenPlantEvent> events);
// The header and one row per event, newest first: date, type, note.
[[nodiscard]] QList<pdf::ElementPtr> profileEventsBlock(const QList<domain::GardenPlantEvent> &events,
                                                        const PlantProfileTexts &texts);

// `image` no larger than `points` × `points` needs at 300 dpi, so the profile neither holds
// nor embeds more of a large asset than it prints.
[[nodiscard]] QImage forPrint(const QImage &image, double points);

// The heading of a titled profile section: bold 14 pt over a thin rule.
[[nodiscard]] pdf::ElementPtr profileSectionHeader(const QString &title);

// `text` in bold white with a black outline (four black copies shifted by `offset`),
// centred in a box of `box`: a number readable on any icon.
[[nodiscard]] pdf::ElementPtr outlinedText(const QString &text, double size, QSizeF box, double offset = 1.2);

} // namespace hortana::services
