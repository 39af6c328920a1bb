// The statistics blocks at the end of the report's header: the plants' ratings, the harvest
// against one person's yearly need, the wildlife figures and the awards achieved.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/garden/garden.h"
#include "domain/note/note.h"
#include "services/export/feature_asset_cache.h"
#include "services/pdf/pdf_fonts.h"
#include "services/pdf/pdf_layout.h"

#include <QList>

namespace hortana::services {

class GardenStatsPanel final
{
public:
    explicit GardenStatsPanel(domain::TextLookup texts, pdf::AssetReader assets = pdf::readResourceAsset);

    // The blocks in order; none for a garden without plants. `currentYear` dates the ages.
    [[nodiscard]] QList<pdf::ElementPtr> build(const domain::Garden &garden, FeatureAssetCache &icons,
                                               const QList<domain::Note> &notes, int currentYear) const;
    // One wrapping row of the achieved awards' tiles, or nothing; an award whose icon is
    // missing is left out, one whose title has no text shows its id.
    [[nodiscard]] QList<pdf::ElementPtr> awardsRow(const domain::Garden &garden, const QList<domain::Note> &notes) const;

    // A nutrient's label, a track filled to the share (full from 100 %) and the percent.
    [[nodiscard]] static pdf::ElementPtr coverageBar(const QString &label, double percent);
    // The rating over its icon (when there is one), white outlined in black.
    [[nodiscard]] static pdf::ElementPtr ratingChip(const std::optional<QByteArray> &icon, double value);

private:
    [[nodiscard]] QString tr(const QString &key) const;

    domain::TextLookup m_texts;
    pdf::AssetReader m_assets;
};

} // namespace hortana::services
