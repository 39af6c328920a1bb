// QR codes of a garden plant's public link in our PDFs: the small square of headers and
// cards, and the card that fills the QR sheet. With the app's logo over the centre a
// code takes the high error correction, else the medium one.
#pragma once

#include "services/pdf/pdf_layout.h"
#include "services/sharing/qr_code_matrix.h"

#include <QImage>

#include <optional>

namespace hortana::services::pdf {

// A QR code of `size` × `size` points, its modules drawn as vector rectangles (as a
// picture, the PDF writer would store it lossily); empty for a text it cannot encode.
[[nodiscard]] ElementPtr qrCode(const QString &text, double size, QrErrorCorrection level);

// `size` × `size` points holding the code of the garden plant's link (`webBase` + "/gp/"
// + id), the link also a link annotation; the logo in a white box over the centre.
[[nodiscard]] ElementPtr buildPdfPlantQrMini(const std::optional<QImage> &logo, qint64 gardenPlantId, double size,
                                             const QString &webBase);

struct PlantQrCard
{
    std::optional<QImage> logo;
    QString label;
    QString displayCode;
    QString gardenName;
    qint64 gardenPlantId = 0;
    QString idLabel;
    QString plantName;
    QString hint;
    std::optional<QString> variant;
    QString webBase;
};

// The bordered card of the QR sheet: garden, plant and variant, the badges of display
// code and id, the code (320 pt) with its link text and the hint.
[[nodiscard]] ElementPtr buildPdfPlantQrFullPageCard(const PlantQrCard &card);

} // namespace hortana::services::pdf
