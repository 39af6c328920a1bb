// The report's pages of the garden dashboard's stored pictures, one picture a page,
// newest first, each with its name and when it was taken.
#pragma once

#include "services/pdf/pdf_section.h"

#include <QSize>
#include <QSizeF>

namespace hortana::services {

class DashboardSnapshotSection final : public pdf::PdfSection
{
public:
    [[nodiscard]] QCoro::Task<pdf::SectionOutput> build(const pdf::ExportContext &context) override;

    // The box a picture of `pixels` is drawn in: the full content width, unless that would
    // make it taller than 620 points (482 × 620 when the picture tells no size).
    [[nodiscard]] static QSizeF pictureBox(QSize pixels);
};

} // namespace hortana::services
