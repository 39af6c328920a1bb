// The report's map pictures: the chosen snapshots taken on the garden map, one a page, each
// as large as the page allows and turned a quarter when it is wide, with its name, extent
// on the ground and when it was taken.
#pragma once

#include "domain/core/text_lookup.h"
#include "services/pdf/pdf_section.h"

#include <QByteArray>
#include <QSize>
#include <QSizeF>

namespace hortana::services {

// How a snapshot of `pixels` (as displayed) is drawn: its drawn size, and whether it is then
// turned a quarter (a wide picture, wider than 1.05 times its height).
struct SnapshotPlacement
{
    QSizeF drawn;
    bool turned = false;

    [[nodiscard]] static SnapshotPlacement of(QSize pixels);
    // The size it takes on the page.
    [[nodiscard]] QSizeF area() const { return turned ? drawn.transposed() : drawn; }
};

class MapSnapshotSection final : public pdf::PdfSection
{
public:
    explicit MapSnapshotSection(domain::TextLookup texts);

    // The hint alone when no map snapshot was chosen; empty when none of them can be shown.
    [[nodiscard]] QCoro::Task<pdf::SectionOutput> build(const pdf::ExportContext &context) override;

    // "<extent> · <date time>", the extent only when both sides are known.
    [[nodiscard]] QString metaLine(const GardenMapSnapshot &snapshot) const;

private:
    [[nodiscard]] QList<pdf::ElementPtr> renderOne(const GardenMapSnapshot &snapshot, const QByteArray &bytes) const;

    domain::TextLookup m_texts;
};

} // namespace hortana::services
