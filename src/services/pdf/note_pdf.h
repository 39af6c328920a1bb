// The printed form of a note: its title as a bold header, then its plain text at 12 pt,
// flowing over as many A4 pages as it needs.
#pragma once

#include "services/pdf/pdf_layout.h"

#include <QString>

#include <expected>

namespace hortana::services::pdf {

inline constexpr double noteTitleSize = 18;
inline constexpr double noteBodySize = 12;

// An empty title leaves the header out. The error when the fonts cannot be loaded or the
// text cannot be laid out.
[[nodiscard]] std::expected<PdfDocument, QString> noteDocument(const QString &title, const QString &body);

} // namespace hortana::services::pdf
