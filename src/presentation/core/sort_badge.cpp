// Sort badges of plant cards.
#include "presentation/core/sort_badge.h"

#include "domain/core/logger.h"

#include <QJsonDocument>

#include <nlohmann/json.hpp>

namespace hortana::presentation {

// Works out the picture and the text of a plant card's badge for one sort category. The QML side,
// forPlant(), finds the category by its stored name, turns the row into a domain plant by way of
// JSON and passes both to buildSortBadge(). An unknown category and an unreadable row both end in
// a map with two empty texts, so QML finds the same keys either way.
SortBadgeContent buildSortBadge(const domain::Plant &plant, services::PlantSortCategory category)
{
    SortBadgeContent content;
    content.iconPath = services::sortCategoryPlantIconPath(category, plant);
    if (category != services::PlantSortCategory::growrate)
        content.ratingText = services::sortCategoryRatingText(category, plant);
    return content;
}

QVariantMap SortBadges::forPlant(const QVariantMap &plantRow, const QString &category) const
{
    for (const services::PlantSortCategory candidate : services::allPlantSortCategories()) {
        if (services::plantSortCategoryName(candidate) != category)
            continue;
        // QML hands the row as plain values; the plant reads its catalogue form.
        const QByteArray json = QJsonDocument::fromVariant(plantRow).toJson(QJsonDocument::Compact);
        try {
            // The variant row is written out as JSON text and parsed again because the plant is
            // read from nlohmann's type; parse() throws on malformed text, which the catch below
            // turns into the empty badge.
            const domain::Plant plant = domain::Plant::fromMap(nlohmann::ordered_json::parse(json.toStdString()));
            const SortBadgeContent content = buildSortBadge(plant, candidate);
            return {{u"picture"_qs, content.iconPath}, {u"rating"_qs, content.ratingText}};
        } catch (const std::exception &error) {
            domain::logger.error(u"Sort badge of an unreadable plant row"_qs, QString::fromUtf8(error.what()));
            break;
        }
    }
    return {{u"picture"_qs, QString()}, {u"rating"_qs, QString()}};
}

} // namespace hortana::presentation
