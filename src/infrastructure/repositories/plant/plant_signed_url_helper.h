// Signs the image files of catalogue rows in one storage request and adds
// the comma-separated links to each row under "<column>_url".
#pragma once

#include "infrastructure/cloud/cloud_service.h"

#include <QCoroTask>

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

// Completes `rows` (a JSON array of maps) in place. No request when no row has
// an image; a file the service did not sign gets an empty piece, which the
// model's list reader drops, so no dead link reaches the views. Throws what
// the signing request throws.
QCoro::Task<> signUrlMiddleWare(CloudService &cloud, nlohmann::ordered_json &rows, QStringList columns,
                                PlantImagePathFn pathOf);

} // namespace hortana::infrastructure
