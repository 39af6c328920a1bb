// The report's plant overview table.
#include "services/export/overview_section.h"

#include "domain/core/logger.h"
#include "services/export/plant_cards_section.h"
#include "services/export/report_style.h"
#include "services/pdf/pdf_fonts.h"
#include "services/pdf/pdf_layout_p.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <exception>

namespace hortana::services {

using namespace pdf;

namespace {

// Draws the plant table: a title with totals, then for each layer a subtitle with its counts, the
// column headings and one row per garden plant. The work goes to a worker thread, where table()
// groups and sorts the plants and takes each row from m_rows when it is set, else from plantRow.
// Headings, widths and cells are tied together only by column index, 0 to 6, so a change to one
// must be made in all. Column 0 holds the display code and is dropped when the garden has no
// codes. The widths are measured on first use and then kept.
const QColor ruleGrey(0x75, 0x75, 0x75);

// Display code, status, quantity, Latin name, name, age, width: a fixed width in points,
// else a share of what the fixed ones leave.
const OverviewColumn columnsAsDrawn[] = {{0, 2}, {16, 0}, {22, 0}, {0, 5}, {0, 5}, {50, 0}, {60, 0}};

ElementPtr cell(ElementPtr content, const OverviewColumn &column, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    // A shared column gets its width from the row, so only fixed columns need a box to hold them
    // to theirs.
    if (column.share > 0)
        return content;
    BoxStyle slot;
    slot.width = column.width;
    slot.alignment = alignment;
    return box(std::move(content), slot);
}

// The cells laid out in `columns`, of which the first `first` are not shown.
ElementPtr tableRow(const QList<ElementPtr> &cells, const QList<OverviewColumn> &columns, int first)
{
    // With `first` at 1 the first cell takes columns[1], so cells and hidden columns together must
    // not outnumber the columns.
    QList<RowItem> items;
    for (qsizetype i = 0; i < cells.size(); ++i)
        items.append({cells[i], columns[first + i].share});
    BoxStyle padding;
    padding.padding = QMarginsF(0, 2, 0, 2);
    padding.expand = true;
    return box(row(items, 4, CrossAlign::start), padding);
}

ElementPtr heading(const QString &title)
{
    return text(title, reportText(10, true));
}

QString oneDecimal(std::optional<double> value)
{
    // A missing, infinite or NaN value prints "?", while a real 0 prints "0.0".
    return value && std::isfinite(*value) ? QString::number(*value, 'f', 1) : u"?"_qs;
}

} // namespace

PlantTally PlantTally::of(const QList<domain::GardenPlant> &plants)
{
    PlantTally tally;
    QSet<QString> species;
    for (const domain::GardenPlant &plant : plants) {
        // A plant with 0 or fewer copies counts as one. rowTexts applies the same floor, so the
        // quantities shown in the rows add up to this total.
        tally.plants += std::max<qint64>(plant.fields().copies, 1);
        // Species are told apart by Latin name alone, so all plants with an empty one count
        // together as a single species.
        species.insert(plant.plant().name_latin());
        const double area = plant.occupiedSpace().value_or(0);
        // A single NaN or infinite area would spoil the whole sum, so such a plant adds nothing to
        // it.
        if (std::isfinite(area))
            tally.area += area;
    }
    tally.species = species.size();
    return tally;
}

OverviewSection::OverviewSection(domain::TextLookup texts, int currentYear, RowBuilder rows)
    : m_texts(std::move(texts))
    , m_currentYear(currentYear)
    , m_rows(std::move(rows))
{
}

QStringList OverviewSection::headings() const
{
    // The order must match columnsAsDrawn. The status column has an empty heading, which also
    // keeps it at its fixed width when the columns are measured.
    return {tr(u"tDISPLAY_CODE"_qs), QString(),          tr(u"tQUANTITY"_qs), tr(u"tLATINNAME"_qs),
            tr(u"tPLANTNAME"_qs),    tr(u"tAGE"_qs), tr(u"tWIDTH"_qs) + u" (m)"_qs};
}

const QList<OverviewColumn> &OverviewSection::columns() const
{
    // Measured once, since each row asks for the columns and measuring lays out the headings.
    // Later calls return the first result, even if the text lookup has come to answer differently.
    if (m_columns.isEmpty()) {
        // A heading wider than its fixed column widens it: "Quantity" does not fit 22 points,
        // and a heading broken inside its word is not read.
        const Theme theme = buildPdfTheme();
        const LayoutContext context{theme};
        const QStringList titles = headings();
        for (qsizetype i = 0; i < std::ssize(columnsAsDrawn); ++i) {
            OverviewColumn column = columnsAsDrawn[i];
            // The limit of 1e6 points leaves the heading on one line, so its natural width is
            // measured, then rounded up so that it still fits: a heading of 43.2 points turns a
            // column of 22 into 44. Shared columns are left alone.
            if (column.share == 0 && !titles[i].isEmpty())
                column.width = std::max(column.width, std::ceil(heading(titles[i])->layout(context, 1e6)->size().width()));
            m_columns.append(column);
        }
    }
    return m_columns;
}

QString OverviewSection::tr(const QString &key) const
{
    return m_texts ? m_texts(key, {}) : key;
}

bool OverviewSection::isAvailable(const ExportContext &context) const
{
    return !context.garden.gardenPlants().isEmpty();
}

QString OverviewSection::counts(const PlantTally &tally, bool withArea) const
{
    // A tally of 12 plants, 3 species and 4.5 gives "(12 …, 3 …, 4.50 m²)", with the translated
    // words in the gaps.
    QString line = u"("_qs + QString::number(tally.plants) + u' ' + tr(u"tPLANTS"_qs) + u", "_qs +
                   QString::number(tally.species) + u' ' + tr(u"tSPECIES"_qs);
    if (withArea)
        line += u", "_qs + QString::number(tally.area, 'f', 2) + u" m²"_qs;
    return line + u')';
}

QStringList OverviewSection::rowTexts(const domain::GardenPlant &plant, const std::optional<QString> &code,
                                      bool showCodes) const
{
    const domain::GardenPlant::Fields &fields = plant.fields();
    const domain::Plant &species = plant.plant();
    QStringList texts;
    // With codes shown, a plant without one still adds an empty text, because plantRow reads the
    // texts by position; with codes hidden the entry is left out altogether.
    if (showCodes)
        texts.append(code.value_or(QString()));
    texts.append(QString::number(std::max<qint64>(fields.copies, 1)));
    texts.append(species.name_latin());
    QString name = species.name_common().trimmed();
    if (name.isEmpty())
        name = u"—"_qs;
    // A variant of blanks only is empty once trimmed and adds no brackets.
    if (const QString variant = fields.variant.value_or(QString()).trimmed(); !variant.isEmpty())
        name += u" ("_qs + variant + u')';
    texts.append(name);
    const std::optional<qint64> age = plant.gpAge(m_currentYear);
    // A maximum age below 1 counts as unknown: age 3 with maximum 0 prints "3 / ?".
    texts.append((age ? QString::number(*age) : u"?"_qs) + u" / "_qs +
                 (species.age_max() >= 1 ? QString::number(species.age_max()) : u"?"_qs));
    const double width = species.width().toDouble();
    // The plant's own diameter comes first, then the width of its species: no diameter and a width
    // of 1.5 print "? / 1.5". A negative width counts as unknown.
    texts.append(oneDecimal(fields.diameter) + u" / "_qs +
                 (width >= 0 ? oneDecimal(width) : u"?"_qs));
    return texts;
}

ElementPtr OverviewSection::plantRow(const domain::GardenPlant &plant, const std::optional<QString> &code,
                                     bool showCodes) const
{
    const QStringList texts = rowTexts(plant, code, showCodes);
    const QList<OverviewColumn> &widths = columns();
    const int first = showCodes ? 0 : 1;
    QList<ElementPtr> cells;
    // The texts have no entry for the status icon, so they need an index of their own: column 2
    // reads texts[1] when codes are shown and texts[0] when they are not.
    qsizetype next = 0;
    if (showCodes)
        cells.append(text(texts[next++], reportText(10)));
    cells.append(cell(pdfPlantStatusIcon(plant.fields().plantStatus, 12), widths[1], Qt::AlignHCenter | Qt::AlignTop));
    for (int column = 2; column < 7; ++column)
        cells.append(cell(text(texts[next++], reportText(10)), widths[column]));
    return tableRow(cells, widths, first);
}

QList<ElementPtr> OverviewSection::table(const domain::Garden &garden, const QHash<qint64, QString> &displayCodes) const
{
    // Decided once for the whole table: a single display code is enough to give every row the code
    // column.
    const bool showCodes = !displayCodes.isEmpty();
    const QList<domain::GardenPlant> &plants = garden.gardenPlants();
    QList<ElementPtr> parts{
        row({{text(tr(u"tPLANTS_OVERVIEW"_qs), reportText(16, true)), 1},
             {text(counts(PlantTally::of(plants), false), reportText(12, true))}},
            8, CrossAlign::center),
        spacer(8)};

    QList<ElementPtr> titles;
    const int first = showCodes ? 0 : 1;
    const QStringList texts = headings();
    const QList<OverviewColumn> &widths = columns();
    for (int column = first; column < 7; ++column)
        titles.append(cell(heading(texts[column]), widths[column]));
    // Built once; every layer below adds this same element under its subtitle.
    const ElementPtr header = tableRow(titles, widths, first);

    // QMap's keys are in code-unit order: "A" < "B" < … < "U" < "W".
    QMap<QString, QList<domain::GardenPlant>> layers;
    // The layers hold copies of the plants, so the sorting below leaves the garden's own order
    // untouched.
    for (const domain::GardenPlant &plant : plants)
        layers[reportLayerKey(plant)].append(plant);
    for (auto layer = layers.begin(); layer != layers.end(); ++layer) {
        QList<domain::GardenPlant> &members = layer.value();
        // Plants with the same Latin name keep the garden's order, because the sort is stable.
        std::stable_sort(members.begin(), members.end(), [](const domain::GardenPlant &a, const domain::GardenPlant &b) {
            return a.plant().name_latin() < b.plant().name_latin();
        });
        parts << row({{text(reportLayerTitle(m_texts, layer.key()), reportText(14, true)), 1},
                      {text(counts(PlantTally::of(members), true), reportText(11, true))}},
                     8, CrossAlign::center)
              << spacer(3) << header << spacer(1.8) << rule(0.4, ruleGrey) << spacer(1.8);
        for (const domain::GardenPlant &plant : std::as_const(members)) {
            // A plant not yet given an id, or one without a code, passes none, which shows as a
            // blank cell.
            const std::optional<QString> code = plant.id() && displayCodes.contains(*plant.id())
                                                    ? std::optional<QString>(displayCodes.value(*plant.id()))
                                                    : std::nullopt;
            // A row that throws is replaced by a line with its Latin name, so one bad plant does
            // not cost the whole table. Nothing of the failed row is left behind, as it is
            // appended only once complete.
            try {
                parts.append(m_rows ? m_rows(plant, code, showCodes) : plantRow(plant, code, showCodes));
            } catch (const std::exception &error) {
                const QString latin = plant.plant().name_latin();
                qCDebug(domain::logExport).noquote()
                    << u"Overview row failed for "_qs + latin + u": "_qs + QString::fromUtf8(error.what());
                parts.append(text(u"— "_qs + latin, reportText(10)));
            }
        }
        parts.append(spacer(10));
    }
    return parts;
}

QCoro::Task<SectionOutput> OverviewSection::build(const ExportContext &context)
{
    if (!isAvailable(context))
        co_return SectionOutput{};
    // The table of a large garden is laid out on a worker, the window drawing meanwhile.
    auto compose = [this, &context] {
        // This runs on the worker with `this` and `context` held by reference, so both must live
        // until the task is done. The text lookup and a given row builder are called there too and
        // must not touch the window.
        QList<ElementPtr> elements = table(context.garden, context.displayCodes);
        elements.append(spacer(10));
        return SectionOutput{elements, {}};
    };
    SectionOutput output = co_await offUiThread(std::move(compose));
    co_return output;
}

} // namespace hortana::services
