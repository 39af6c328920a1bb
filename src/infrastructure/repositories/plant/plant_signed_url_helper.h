// Signs the image files of catalogue rows in one storage request and adds
// the comma-separated links to each row under "<column>_url".
#pragma once

#include "infrastructure/cloud/cloud_service.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>

#include <functional>

namespace hortana::infrastructure {

// The storage path of one file of one row's image column.
using PlantImagePathFn = std::function<QString(const nlohmann::ordered_json &row, const QString &column,
                                               const QString &fileName)>;

inline constexpr auto plantImagesBucket = "plant-images";
// Ten years, so the downloaded copy shows its images without signing again.
inline constexpr int plantImageLinkSeconds = 315360000;

// "<id>/<column>/<file name>".
[[nodiscard]] QString plantImagePath(const nlohmann::ordered_json &row, const QString &column,
                                     const QString &fileName);

// The eight image columns, in the order they are processed.
[[nodiscard]] const QStringList &plantImageColumns();

// The steps of the signing, for a caller that signs a long list in stretches of rows.
// The distinct paths of rows [from, to) that are not in `seen` yet, first seen first;
// they are added to it.
[[nodiscard]] QStringList plantImagePathsOf(const nlohmann::ordered_json &rows, size_t from, size_t to,
                                            const QStringList &columns, const PlantImagePathFn &pathOf,
                                            QSet<QString> &seen);
// Signed links by path.
using PlantImageLinks = QHash<QString, QString>;
void addPlantImageLinks(PlantImageLinks &links, const QList<SignedUrl> &signedUrls);
// Adds "<column>_url" to rows [from, to), a file without a link as an empty piece.
void applyPlantImageLinks(nlohmann::ordered_json &rows, size_t from, size_t to, const QStringList &columns,
                          const PlantImagePathFn &pathOf, const PlantImageLinks &links);

// Completes `rows` (a JSON array of maps) in place. No request when no row has
// an image; a file the service did not sign gets an empty piece, which the
// model's list reader drops, so no dead link reaches the views. Throws what
// the signing request throws.
QCoro::Task<> signUrlMiddleWare(CloudService &cloud, nlohmann::ordered_json &rows, QStringList columns,
                                PlantImagePathFn pathOf);

} // namespace hortana::infrastructure
