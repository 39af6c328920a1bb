// The pictures our PDFs load: the app's logo and banner from the app's resources, and
// plant photos over plain HTTP.
#pragma once

#include "services/pdf/pdf_fonts.h"

#include <QCoroTask>

#include <QByteArray>
#include <QString>

#include <expected>
#include <optional>

class QNetworkAccessManager;

namespace hortana::services::pdf {

// The PNG bytes of the logo ("assets/logos/Hortana_logo.png"); a failure is logged as
// "Failed to load PDF logo" and given to the caller, who decides.
[[nodiscard]] std::expected<QByteArray, QString> loadPdfLogo(const AssetReader &reader = readResourceAsset);
// The same for the banner ("assets/logos/Hortana_banner1.png"), "Failed to load PDF banner".
[[nodiscard]] std::expected<QByteArray, QString> loadPdfBanner(const AssetReader &reader = readResourceAsset);

// How long a photo's host may stay silent before the photo is given up, so one dead
// host cannot stall an export.
inline constexpr int kPlantImageTimeoutMs = 20000;

// One plain GET of `url`: the body of a 200 answer; none for an empty address (no
// request then), any other status, a transport error or a host silent for `timeoutMs`.
[[nodiscard]] QCoro::Task<std::optional<QByteArray>> loadPlantImage(QNetworkAccessManager &network, QString url,
                                                                   int timeoutMs = kPlantImageTimeoutMs);

} // namespace hortana::services::pdf
