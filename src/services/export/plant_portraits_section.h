// The report's plant portraits: a page per species, layer by layer, with its photo and
// rating badges, its header and code range, the table of the garden's exemplars, its uses,
// description and care texts, and the notes kept on its exemplars. Each page is laid out
// alone first; a species whose page cannot be laid out is left out, the others stay.
#pragma once

#include "domain/core/map_reader.h"
#include "domain/garden/garden_plant.h"
#include "services/export/feature_asset_cache.h"
#include "services/export/plant_cards_section.h"
#include "services/pdf/pdf_fonts.h"
#include "services/pdf/pdf_section.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace hortana::services {

// What a species page is made of besides the context: its exemplars (garden plants of one
// catalogue plant, in display-code order) and its pictures.
struct SpeciesPageInput
{
    QList<domain::GardenPlant> exemplars;
    // The photo encoded at its printed size.
    std::optional<QByteArray> photo;
    std::optional<QImage> mandala;
};

class PlantPortraitsSection final : public pdf::PdfSection
{
public:
    // Lays a species page out alone and writes it, throwing where it cannot.
    using Probe = std::function<void(const QList<pdf::ElementPtr> &page)>;

    // `probe` lays each page out alone; when not given, each build writes its pages into
    // one scratch PDF, as `probePage` writes one.
    explicit PlantPortraitsSection(PlantCardTexts texts, pdf::AssetReader assets = pdf::readResourceAsset,
                                   Probe probe = {});

    // A garden with at least one plant.
    [[nodiscard]] bool isAvailable(const pdf::ExportContext &context) const override;
    // One group per layer key in text order, none for a layer whose species were all left out.
    [[nodiscard]] QCoro::Task<pdf::SectionOutput> build(const pdf::ExportContext &context) override;

    // The page alone on A4 with margins of 20 mm and no footer, written into a scratch PDF:
    // throws `LayoutOverflow` for anything the report could not lay out.
    static void probePage(const QList<pdf::ElementPtr> &page);

    // The species' exemplars in display-code order (as text; no code counts as "").
    [[nodiscard]] static QList<domain::GardenPlant> exemplarsInCodeOrder(QList<domain::GardenPlant> plants,
                                                                         const QHash<qint64, QString> &codes);
    // "", the one code, or the first, "  …  " and the last.
    [[nodiscard]] static QString codeRange(const QStringList &codes);
    // The layer's title: its translation, else "<key>-<translated tLAYER>".
    [[nodiscard]] QString groupTitle(const QString &key) const;

    // The exemplar table's cells: code (and copies), variant, age, status, size, notes.
    [[nodiscard]] QStringList exemplarCells(const pdf::ExportContext &context, const domain::GardenPlant &exemplar) const;
    // Width and height in metres ("2.5m / ~3.1m"), "?" for what is not known.
    [[nodiscard]] QString formatSize(const domain::GardenPlant &exemplar) const;
    // The modelled height at the exemplar's age and crown; none without both.
    [[nodiscard]] std::optional<double> estimatedHeight(const domain::GardenPlant &exemplar) const;
    // "label: value" of each entry with a value, joined by " · ".
    [[nodiscard]] QString formatMoreInfo(const std::optional<domain::Json> &moreInfo) const;
    // The species page of `input`'s exemplars.
    [[nodiscard]] QList<pdf::ElementPtr> speciesPage(const pdf::ExportContext &context, const SpeciesPageInput &input,
                                                     FeatureAssetCache &cache) const;

private:
    class ScratchPdf;

    [[nodiscard]] QString tr(const QString &key) const;
    [[nodiscard]] static QList<domain::Note> notesOf(const pdf::ExportContext &context,
                                                     const domain::GardenPlant &exemplar);
    [[nodiscard]] pdf::ElementPtr speciesHeader(const domain::Plant &plant, const QString &range, qsizetype count) const;
    [[nodiscard]] pdf::ElementPtr exemplarTable(const pdf::ExportContext &context,
                                                const QList<domain::GardenPlant> &exemplars) const;
    [[nodiscard]] QList<pdf::ElementPtr> exemplarDetails(const pdf::ExportContext &context,
                                                         const domain::GardenPlant &exemplar,
                                                         const QList<domain::Note> &notes) const;
    [[nodiscard]] QList<pdf::ElementPtr> textBlock(const QString &titleKey, const std::optional<QString> &body) const;

    PlantCardTexts m_texts;
    pdf::AssetReader m_assets;
    Probe m_probe;
};

} // namespace hortana::services
