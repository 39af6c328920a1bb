// The report's plant overview: one table of every garden plant, grouped by layer letter,
// with the plants, species and ground of the garden and of each layer.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/garden/garden.h"
#include "services/pdf/pdf_section.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace hortana::services {

// The counts the table reads: a garden plant counts max(copies, 1) plants, species are
// distinct Latin names (a missing one counting as ""), the area sums the occupied ground
// in square metres (missing or not finite: 0).
struct PlantTally
{
    qint64 plants = 0;
    qsizetype species = 0;
    double area = 0;

    [[nodiscard]] static PlantTally of(const QList<domain::GardenPlant> &plants);
};

struct OverviewColumn
{
    double width;
    int share;
};

class OverviewSection final : public pdf::PdfSection
{
public:
    // One row of the table: the plant, its display code (none without), and whether the
    // code column shows.
    using RowBuilder = std::function<pdf::ElementPtr(const domain::GardenPlant &, const std::optional<QString> &, bool)>;

    // `rows` makes the rows (the table's own when not given).
    explicit OverviewSection(domain::TextLookup texts, int currentYear, RowBuilder rows = {});

    [[nodiscard]] bool isAvailable(const pdf::ExportContext &context) const override;
    // Empty for a garden without plants.
    [[nodiscard]] QCoro::Task<pdf::SectionOutput> build(const pdf::ExportContext &context) override;

    // The table's parts in order; the code column only when there are codes.
    [[nodiscard]] QList<pdf::ElementPtr> table(const domain::Garden &garden,
                                               const QHash<qint64, QString> &displayCodes) const;
    // The cells' texts of a plant's row, left to right (the status icon left out).
    [[nodiscard]] QStringList rowTexts(const domain::GardenPlant &plant, const std::optional<QString> &code,
                                       bool showCodes) const;
    [[nodiscard]] pdf::ElementPtr plantRow(const domain::GardenPlant &plant, const std::optional<QString> &code,
                                           bool showCodes) const;

private:
    [[nodiscard]] QString tr(const QString &key) const;
    [[nodiscard]] QStringList headings() const;
    // The columns' widths, measured once.
    [[nodiscard]] const QList<OverviewColumn> &columns() const;
    [[nodiscard]] QString counts(const PlantTally &tally, bool withArea) const;

    domain::TextLookup m_texts;
    int m_currentYear;
    RowBuilder m_rows;
    mutable QList<OverviewColumn> m_columns;
};

} // namespace hortana::services
