// The rules of the admins' picture and catalogue tools that need no cloud: what a plant
// misses, the review's category choice, the badge, the photo-fetch lists and the
// download checks of animal pictures.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace hortana::domain {
class Plant;
}

namespace hortana::services {

// The German labels of the basic values `plant` misses, in the fixed order: "Höhe",
// "Klimazone", "Bewertung", "Wuchsgröße", "Frosthärte".
[[nodiscard]] QStringList plantAttentionIssues(const domain::Plant &plant);
// "<Latin>  ·  fehlt: <labels joined by ", ">".
[[nodiscard]] QString plantAttentionSubtitle(const domain::Plant &plant);

// A submission's preset: its suggestion when that is one of the nine categories, else
// "image_user"; the suggestion never becomes a column name unchecked.
[[nodiscard]] QString presetImageCategory(const QString &suggested);

// The pending-count badge: none at 0 (or below), the count up to 99, "99+" from 100.
[[nodiscard]] QString pendingBadgeText(int count);

// A newest-first list of at most `limit` lines.
inline constexpr int photoFetchListLimit = 25;
void pushNewest(QStringList &lines, const QString &line, int limit = photoFetchListLimit);
// The batch size of a licence mode: 12 for "all", 40 for "public".
[[nodiscard]] int photoFetchBatchSize(const QString &licenceMode);
// "Fehler (n)", or "Fehler (letzte 25 von n)" once more errors came than are kept.
[[nodiscard]] QString photoFetchErrorHeading(int errors, int limit = photoFetchListLimit);

// The wait before retry `attempt` (1..4) of a rate-limited download: the "retry-after"
// header's whole seconds, else attempt² × 800 ms.
[[nodiscard]] int rateLimitDelayMs(int attempt, const QByteArray &retryAfter);
inline constexpr int rateLimitRetries = 4;

// What an animal picture download is stored as, or why not: only JPEG, PNG or WebP that
// decode, at most 10 MB.
struct AnimalPictureCheck
{
    QString extension;   // "jpg", "png" or "webp"
    QString contentType; // "image/jpeg", "image/png" or "image/webp"
    QString error;       // empty when the picture may be stored
};
inline constexpr qint64 animalPictureMaxBytes = 10 * 1024 * 1024;
[[nodiscard]] AnimalPictureCheck checkAnimalPicture(const QByteArray &bytes);
// Only http and https addresses are fetched.
[[nodiscard]] bool isFetchableAddress(const QString &address);

} // namespace hortana::services
