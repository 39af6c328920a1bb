// Reads a pasted plant table into new garden plant entries.
#include "services/add_plants/plant_table_parser.h"

#include "domain/core/logger.h"
#include "services/add_plants/new_garden_plant_entry.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

namespace hortana::services {

namespace {

// Turns pasted text into lines, lines into cells, and each cell into a value according to the
// column kind at its position. The kinds come once from the first line if it reads as a header,
// otherwise from each data row on its own. The name read from a row is looked up in the catalogue
// index: a hit gives an entry, a miss gives an unknown name. Parsing changes nothing in the
// parser, so each call stands alone.
enum class ColumnKind { name, count, age, width, ignored, extra };

struct ColumnSpec
{
    // Cells beyond the last known column get this default and so end up in the extra information.
    ColumnKind kind = ColumnKind::extra;
    // The header cell's text; none for a column inferred from a data row.
    std::optional<QString> header;
};

struct HeaderWords
{
    ColumnKind kind;
    // Must be lower case, since headerKind() compares them with a lower-cased cell.
    QStringList words;
};

// Tested in this order; a header cell holding a word (not only equal to it)
// is of its kind. The lone "n" makes every other word with an "n" a count
// column ("Notiz", "Kronendurchmesser"): pasted tables rely on it.
const std::array<HeaderWords, 4> &headerWords()
{
    static const std::array<HeaderWords, 4> lists{{
        {ColumnKind::name,
         {u"name"_qs, u"pflanze"_qs, u"pflanzen"_qs, u"art"_qs, u"plant"_qs, u"plants"_qs, u"lateinisch"_qs,
          u"latein"_qs, u"latin"_qs, u"wissenschaftlich"_qs, u"species"_qs, u"bezeichnung"_qs, u"sorte"_qs}},
        {ColumnKind::count,
         {u"anzahl"_qs, u"menge"_qs, u"stk"_qs, u"stück"_qs, u"stueck"_qs, u"count"_qs, u"quantity"_qs, u"qty"_qs,
          u"amount"_qs, u"nummer"_qs, u"n"_qs}},
        {ColumnKind::age, {u"alter"_qs, u"age"_qs, u"jahre"_qs, u"years"_qs, u"jahr"_qs}},
        {ColumnKind::width,
         {u"breite"_qs, u"durchmesser"_qs, u"width"_qs, u"diameter"_qs, u"ø"_qs, u"kronendurchmesser"_qs}},
    }};
    return lists;
}

// The order of the lists decides when a cell holds words of several kinds: "Plant width" is a name
// column because "plant" is found before "width" is tried.
std::optional<ColumnKind> headerKind(const QString &cell)
{
    const QString key = cell.trimmed().toLower();
    for (const HeaderWords &list : headerWords()) {
        for (const QString &word : list.words) {
            if (key.contains(word))
                return list.kind;
        }
    }
    // parse() turns this into an extra column that keeps the header's text.
    return std::nullopt;
}

// One tab anywhere makes tabs the only separator; otherwise a single space stays inside a cell, as
// in "Rosa canina". Empty cells are kept, so "Rose", tab, tab, "3" gives three cells and the 3
// stays in the third column.
QStringList cellsOf(const QString &line)
{
    static const QRegularExpression spaceRun(u" {2,}"_qs);
    QStringList cells = line.contains(u'\t') ? line.split(u'\t') : line.split(spaceRun);
    for (QString &cell : cells)
        cell = cell.trimmed();
    return cells;
}

// Dropping other characters lets a number be read next to a unit: "30 cm" becomes "30". Only the
// ASCII digits and the characters in `kept` survive.
QString keptCharacters(const QString &text, QStringView kept)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || kept.contains(c))
            out.append(c);
    }
    return out;
}

// Text without digits leaves nothing that converts, so it is not numeric. "0,8 m" becomes "0.8"
// and is; "3-5" is not, because the inner minus stops the conversion.
bool isNumeric(const QString &cell)
{
    if (cell.isEmpty())
        return false;
    bool ok = false;
    keptCharacters(QString(cell).replace(u',', u'.'), u".-").toDouble(&ok);
    return ok;
}

// Points and commas are dropped, not read as decimal signs, so "1.200" counts as the integer 1200.
// A value too large for 64 bits is not integral.
bool isIntegral(const QString &cell)
{
    if (cell.isEmpty())
        return false;
    bool ok = false;
    keptCharacters(cell, u"-").toLongLong(&ok);
    return ok;
}

// Without a header: the first text cell names the plant, numbers in front
// of it are ignored, and numbers after it are count, age, then width.
QList<ColumnSpec> inferredSpecs(const QStringList &cells)
{
    QList<ColumnSpec> specs;
    bool haveName = false, haveCount = false, haveAge = false, haveWidth = false;
    for (const QString &cell : cells) {
        ColumnKind kind = ColumnKind::extra;
        if (!haveName) {
            if (isNumeric(cell)) {
                kind = ColumnKind::ignored;
            } else {
                kind = ColumnKind::name;
                haveName = true;
            }
        } else if (isIntegral(cell) && !haveCount) {
            // The order of these branches hands out the roles: "1", "Rose", "3", "5", "0,8" become
            // ignored, name, count 3, age 5 and width 0.8. A further number stays extra.
            kind = ColumnKind::count;
            haveCount = true;
        } else if (isIntegral(cell) && !haveAge) {
            kind = ColumnKind::age;
            haveAge = true;
        } else if (isNumeric(cell) && !haveWidth) {
            kind = ColumnKind::width;
            haveWidth = true;
        }
        specs.append({kind, std::nullopt});
    }
    // With numbers alone, the first cell becomes the name, so that the row is still looked up and
    // can be reported as unknown.
    if (!haveName && !specs.isEmpty())
        specs.first().kind = ColumnKind::name;
    return specs;
}

// A sign is dropped as well, so the value is never negative. No digits or an overflow gives none.
std::optional<qint64> digitsValue(const QString &cell)
{
    bool ok = false;
    const qint64 value = keptCharacters(cell, {}).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Unlike isNumeric(), the whole cell must be a number: "0,8" gives 0.8, but "80 cm" gives none.
std::optional<double> wholeNumber(const QString &cell)
{
    bool ok = false;
    const double value = QString(cell).replace(u',', u'.').toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// The text to report for a row without a plant: its first name column, even if that cell is empty.
// A row too short to reach that column gives its first cell instead.
QString nameCandidate(const QStringList &cells, const QList<ColumnSpec> &specs)
{
    for (qsizetype i = 0; i < cells.size() && i < specs.size(); ++i) {
        if (specs.at(i).kind == ColumnKind::name)
            return cells.at(i);
    }
    return cells.isEmpty() ? QString() : cells.first();
}

} // namespace

// The year is read once here; a parser kept past the turn of the year goes on using the old one.
PlantTableParser::PlantTableParser(QList<domain::Plant> catalogue)
    : PlantTableParser(std::move(catalogue), QDate::currentDate().year())
{
}

PlantTableParser::PlantTableParser(QList<domain::Plant> catalogue, int currentYear)
    : m_index(std::move(catalogue))
    , m_currentYear(currentYear)
{
}

TableParseResult PlantTableParser::parse(const QString &text, qint64 gardenId) const
{
    static const QRegularExpression trailingSpace(u"\\s+\\z"_qs);
    QString normalised = text;
    // The pair is replaced first so that it gives one line break, not two.
    normalised.replace(u"\r\n"_qs, u"\n"_qs).replace(u'\r', u'\n');
    QStringList lines;
    for (QString line : normalised.split(u'\n')) {
        // Only the end is stripped: a leading tab stands for an empty first cell and keeps the
        // later cells under their headers.
        line.remove(trailingSpace);
        // Blank lines are dropped before counting, so they are neither header nor data rows.
        if (!line.trimmed().isEmpty())
            lines.append(line);
    }
    TableParseResult result;
    if (lines.isEmpty())
        return result;

    // The first line is a header only when it names a plant column.
    std::optional<QList<ColumnSpec>> headerSpecs;
    {
        QList<ColumnSpec> specs;
        bool hasName = false;
        for (const QString &cell : cellsOf(lines.first())) {
            const std::optional<ColumnKind> kind = headerKind(cell);
            hasName = hasName || kind == ColumnKind::name;
            specs.append({kind.value_or(ColumnKind::extra), cell});
        }
        // Without a name column the line is left as data and its kinds are inferred like those of
        // other rows.
        if (hasName)
            headerSpecs = std::move(specs);
    }

    const qsizetype firstRow = headerSpecs ? 1 : 0;
    result.rowCount = int(lines.size() - firstRow);
    result.truncated = result.rowCount > maxRows;
    const qsizetype endRow = firstRow + std::min<qsizetype>(result.rowCount, maxRows);

    for (qsizetype row = firstRow; row < endRow; ++row) {
        const QStringList cells = cellsOf(lines.at(row));
        if (std::all_of(cells.cbegin(), cells.cend(), [](const QString &cell) { return cell.isEmpty(); }))
            continue;
        const QList<ColumnSpec> specs = headerSpecs ? *headerSpecs : inferredSpecs(cells);

        QString name;
        qint64 copies = 1;
        std::optional<qint64> age;
        std::optional<double> diameter;
        domain::Json moreInfo = domain::Json::object();
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const QString &cell = cells.at(i);
            // An empty cell leaves the default standing and adds no extra information.
            if (cell.isEmpty())
                continue;
            const ColumnSpec spec = i < specs.size() ? specs.at(i) : ColumnSpec{};
            switch (spec.kind) {
            case ColumnKind::name:
                // With several name columns the last filled one is looked up.
                name = cell;
                break;
            case ColumnKind::count:
                // A count of 0 is passed over, so an entry has at least one copy.
                if (const auto count = digitsValue(cell); count && *count > 0)
                    copies = *count;
                break;
            case ColumnKind::age:
                if (const auto years = digitsValue(cell))
                    age = years;
                break;
            case ColumnKind::width:
                if (const auto width = wholeNumber(cell))
                    diameter = width;
                break;
            case ColumnKind::ignored:
                break;
            case ColumnKind::extra: {
                // Numbered from 1: an unnamed third column becomes "col_3". Of two columns with
                // the same header, the later cell replaces the earlier.
                const QString column = spec.header && !spec.header->isEmpty() ? *spec.header
                                                                               : u"col_%1"_qs.arg(i + 1);
                moreInfo[column.toStdString()] = cell.toStdString();
                break;
            }
            }
        }

        // Points into the catalogue held by m_index, so it stays valid for the whole call.
        const domain::Plant *plant = name.isEmpty() ? nullptr : m_index.find(name);
        if (!plant) {
            if (!name.isEmpty())
                domain::logger.debug(u"Table import: plant not found \"%1\""_qs.arg(name));
            if (const QString candidate = nameCandidate(cells, specs); !candidate.isEmpty())
                result.unknownNames.append(candidate);
            continue;
        }
        domain::GardenPlant::Fields fields =
            newEntryFields(gardenId, *plant, layerOfCategory(plant->category()).value_or(domain::PlantLayer::G),
                           m_currentYear, age, diameter);
        fields.copies = copies;
        // Set only when there is something to store; otherwise the value from newEntryFields()
        // stays.
        if (!moreInfo.empty())
            fields.moreInfo = std::move(moreInfo);
        result.entries.append(domain::GardenPlant(std::move(fields)));
    }
    result.entryCount = int(result.entries.size());
    return result;
}

} // namespace hortana::services
