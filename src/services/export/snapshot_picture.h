// The stored pictures of the report (map and calendar snapshots) as they are shown: their
// size after the camera's orientation, and the picture drawn upright or turned.
#pragma once

#include "services/pdf/pdf_layout.h"

#include <QByteArray>
#include <QSize>
#include <QSizeF>

namespace hortana::services {

// The picture's pixel size as displayed: the sides swapped where its EXIF orientation turns
// it a quarter (orientations 5 to 8); invalid when the bytes are no picture.
[[nodiscard]] QSize displayedPixels(const QByteArray &bytes);

// The picture upright, drawn `drawn` large; `turned`: drawn so and then turned a quarter
// clockwise, taking the turned size. Decoded only while its page is painted.
[[nodiscard]] pdf::ElementPtr snapshotPicture(const QByteArray &bytes, QSizeF drawn, bool turned = false);

} // namespace hortana::services
