// The report's season calendar: the chosen calendar snapshots, then for each of the ten
// season phases the garden's plants that flower in it and those whose fruit is eaten raw.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/garden/garden.h"
#include "services/pdf/pdf_section.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace hortana::services {

// The PDF colour of a blossom-colour word: its display colour, opacity included.
[[nodiscard]] QColor pdfColorFromName(const QString &word);

// The phases 0 to 9 a catalogue text of comma-separated numbers names, in its order; parts
// that are no whole number, or outside 0 to 9, are left out.
[[nodiscard]] QList<int> seasonPhasesOf(const std::optional<QString> &text);

// The garden plants one phase names: flowering ones once per Latin name (the first in garden
// order), fruiting ones whose fruit is eaten raw, each as often as planted.
struct SeasonPhasePlants
{
    QList<domain::GardenPlant> flowering;
    QList<domain::GardenPlant> fruiting;

    [[nodiscard]] static SeasonPhasePlants of(const domain::Garden &garden, int phase);
};

class SeasonCalendarSection final : public pdf::PdfSection
{
public:
    explicit SeasonCalendarSection(domain::TextLookup texts);

    // A garden with at least one plant.
    [[nodiscard]] bool isAvailable(const pdf::ExportContext &context) const override;
    [[nodiscard]] QCoro::Task<pdf::SectionOutput> build(const pdf::ExportContext &context) override;

    // The size a calendar snapshot of `pixels` (as displayed) is drawn: the page's width,
    // unless that makes it taller than 320 points.
    [[nodiscard]] static QSizeF snapshotBox(QSize pixels);
    // The ten phase blocks, in phase order.
    [[nodiscard]] QList<pdf::ElementPtr> phaseBlocks(const domain::Garden &garden) const;

private:
    [[nodiscard]] QString tr(const QString &key) const;
    [[nodiscard]] pdf::ElementPtr plantList(const QString &key, const QList<domain::GardenPlant> &plants,
                                            const pdf::Theme &theme) const;

    domain::TextLookup m_texts;
};

} // namespace hortana::services
