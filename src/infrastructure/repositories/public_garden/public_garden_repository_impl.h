// Public gardens through the cloud view "public_gardens"; the community map
// adds the signed-in user's own gardens, never other users' private ones.
#pragma once

#include "domain/repositories/public_garden_repository.h"
#include "infrastructure/cloud/cloud_service.h"

namespace hortana::infrastructure {

class PublicGardenRepositoryImpl final : public domain::PublicGardenRepository
{
public:
    static inline const QString ShortSelect = QStringLiteral(
        "id, name, owner_nickname, owner_avatar_url, postal_code, country_code, garden_type, hardiness_zone, "
        "public_visibility, cover_image_url, plant_count, species_count, layer_count, likes_count, views_count, "
        "unlocked_awards, creation_date, last_activity_at, tags");

    explicit PublicGardenRepositoryImpl(CloudService &cloud) : m_cloud(cloud) {}

    // Seven of the first 50, shuffled.
    [[nodiscard]] QCoro::Task<QList<domain::PublicGardenWithUser>> loadRandomPublicGardens() override;
    [[nodiscard]] QCoro::Task<QList<domain::PublicGardenWithUser>> loadBestRatedPublicGardens() override;
    [[nodiscard]] QCoro::Task<QList<domain::PublicGardenWithUser>> loadNewestPublicGardens() override;
    [[nodiscard]] QCoro::Task<QList<domain::PublicGardenWithUser>> loadPublicGardensByUser(QString nickname) override;
    // Name or postal code holding the text, or a tag or species equal to it;
    // the text's characters are taken literally.
    [[nodiscard]] QCoro::Task<QList<domain::PublicGardenWithUser>> searchPublicGardens(QString text) override;
    [[nodiscard]] QCoro::Task<std::optional<domain::PublicGardenWithUser>> getPublicGardenById(qint64 id) override;
    // The public gardens with a position, then the signed-in user's own gardens
    // with a position that the view does not show there, as anonymous markers.
    [[nodiscard]] QCoro::Task<QList<domain::PublicGardenWithUser>> loadPublicGardensWithGeoData() override;

    // The or-expression of a search for `text` (already trimmed and lower-cased).
    [[nodiscard]] static QString searchExpression(const QString &text);
    // Latitude and longitude of a row: the first boundary point, else lat/lon.
    // Throws when a value there is of the wrong kind.
    [[nodiscard]] static std::optional<std::pair<double, double>> positionOf(const CloudService::Json &row);
    // The community map from the view's rows and the own gardens' rows.
    [[nodiscard]] static QList<domain::PublicGardenWithUser> mergeMap(const CloudService::Json &viewRows,
                                                                      const CloudService::Json &gardenRows);

private:
    [[nodiscard]] QCoro::Task<QList<domain::PublicGardenWithUser>> readList(CloudQuery query, QString failureText);

    CloudService &m_cloud;
};

} // namespace hortana::infrastructure
