// Garden-plant CSV import and export.
#include "services/csv/garden_plant_csv_helper.h"

#include "domain/core/logger.h"
#include "domain/core/map_reader.h"
#include "domain/repositories/garden_repository.h"
#include "domain/repositories/plant_repository.h"
#include "services/export/file_export_helper.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cmath>

namespace hortana::services {

using domain::GardenPlant;
using domain::Plant;

namespace {

// Converts garden plants to CSV rows and back, and runs the import and export around that with the
// user's screen. An import picks a file, parses it, loads the plant catalogue and lets readPlants
// match each row to a catalogue plant; the result is a list of plants that are not yet stored.
// Storing them is a separate step through addAllToGarden. An export builds rows in the order of
// columns() and writes them to a new file. Problems are logged even when messages on the screen
// are switched off.
std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// A decimal number written with a point; "1,5" is none.
std::optional<double> decimalNumber(const QString &text)
{
    if (text.isEmpty() || text.contains(u','))
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Words such as "nan" and "inf" parse successfully, so the finite check is what turns them
    // away.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

QString decimalText(const std::optional<double> &value)
{
    // No value becomes an empty cell, which decimalNumber reads back as no value.
    return value ? domain::jsonValueText(domain::Json(*value)) : QString();
}

bool sameName(const QString &a, const QString &b)
{
    return a.toLower() == b.toLower();
}

// The first catalogue plant whose common or latin name, or one of whose
// synonyms, equals `name` without regard to case.
const Plant *findPlant(const QList<Plant> &catalogue, const QString &name)
{
    // All names of one plant are tried before the next plant, so a synonym of an earlier plant
    // wins over the common name of a later one. The returned pointer points into `catalogue` and
    // is valid only while that list lives unchanged.
    for (const Plant &plant : catalogue) {
        if (sameName(plant.name_common(), name) || sameName(plant.name_latin(), name))
            return &plant;
        if (plant.synonyme()) {
            for (const QString &synonym : plant.synonyme()->split(u','))
                if (sameName(synonym.trimmed(), name))
                    return &plant;
        }
    }
    return nullptr;
}

} // namespace

const QStringList &GardenPlantCsvHelper::columns()
{
    // readPlants looks up these same names as literals of its own, so a renamed column must be
    // changed in both places. exportRows relies on the order.
    static const QStringList names{u"name_latin"_qs, u"variant"_qs,  u"germYear"_qs,   u"diameter"_qs,
                                   u"hedgeLength"_qs, u"copies"_qs, u"plantStatus"_qs};
    return names;
}

// The repository is kept by reference and must outlive the helper. Without a clock the current
// system time is used; passing one fixes the time stamps that imported plants receive.
GardenPlantCsvHelper::GardenPlantCsvHelper(domain::PlantRepository &plants, domain::TextLookup texts,
                                           QString documentsDir, Clock clock)
    : m_plants(plants)
    , m_texts(std::move(texts))
    , m_documentsDir(std::move(documentsDir))
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
{
}

QString GardenPlantCsvHelper::text(const QString &key, const QVariantMap &args) const
{
    // Without a text lookup the key itself is shown.
    return m_texts ? m_texts(key, args) : key;
}

GardenPlantCsvHelper::ImportOutcome GardenPlantCsvHelper::readPlants(const QByteArray &bytes, qint64 gardenId,
                                                                     const QList<Plant> &catalogue) const
{
    ImportOutcome outcome;
    const std::expected<QList<CsvRow>, CsvParseError> rows = CsvTable::read(bytes);
    // A parse error leaves `plants` empty, because no row is looked at before the whole file has
    // parsed.
    if (!rows) {
        outcome.error = rows.error();
        return outcome;
    }
    if (rows->isEmpty()) {
        outcome.empty = true;
        return outcome;
    }
    // Columns by header name; a name given twice: the later column wins.
    QHash<QString, qsizetype> column;
    const QStringList &header = rows->front().cells;
    // Columns may come in any order and unknown ones are ignored, but the header names must match
    // in upper and lower case.
    for (qsizetype i = 0; i < header.size(); ++i)
        column.insert(header.at(i), i);

    // Row 0 is the header. A file with nothing else gives no plants, and `empty` stays false.
    for (qsizetype r = 1; r < rows->size(); ++r) {
        const CsvRow &row = rows->at(r);
        // The try block encloses a single row, so one that throws is logged and the following rows
        // are still read.
        try {
            const auto value = [&](const char *name) {
                const qsizetype index = column.value(QString::fromLatin1(name), -1);
                // A missing column and a row shorter than the header both read as an empty text,
                // so optional columns need no check of their own.
                return index >= 0 && index < row.cells.size() ? row.cells.at(index) : QString();
            };
            const QString name = value("name_latin");
            // A row without a name is passed over and does not appear in `notFound`.
            if (name.isEmpty())
                continue;
            const Plant *plant = findPlant(catalogue, name);
            if (!plant) {
                domain::logger.error(u"❌ Plant not found: "_qs + name);
                outcome.notFound.append(name);
                continue;
            }
            // Read once per row, so both time stamps of a plant are equal.
            const QDateTime now = m_clock();
            GardenPlant::Fields fields;
            fields.gardenId = gardenId;
            // The plant is copied, so the result does not depend on the catalogue list staying
            // alive.
            fields.plant = *plant;
            if (const QString variant = value("variant"); !variant.isEmpty())
                fields.variant = variant;
            // Text that is no whole number, such as "2020.5", leaves the year unset instead of
            // rejecting the row.
            fields.germYear = wholeNumber(value("germYear"));
            fields.diameter = decimalNumber(value("diameter"));
            fields.hedgeLength = decimalNumber(value("hedgeLength"));
            // The file has no hedge column; the length decides. "2.5" makes a hedge, while "0" or
            // an empty cell does not.
            fields.isHedge = fields.hedgeLength.has_value() && *fields.hedgeLength != 0;
            // An empty or unreadable number of copies counts as one.
            fields.copies = wholeNumber(value("copies")).value_or(1);
            // An unknown or missing status falls back to planted, so it never costs a row.
            fields.plantStatus = domain::PlantStatusExtension::find(value("plantStatus")).value_or(
                domain::PlantStatus::planted);
            fields.isPlanted = true;
            fields.addedOn = now;
            fields.lastEditOn = now;
            fields.sublayerPossible = plant->sublayerPossible();
            fields.quantityInCache = 1;
            outcome.plants.append(GardenPlant(std::move(fields)));
        } catch (const std::exception &error) {
            domain::logger.error(u"Error parsing row: %1, %2, line %3"_qs.arg(row.cells.join(u", "_qs),
                                                                               QString::fromUtf8(error.what()))
                                     .arg(row.line));
        }
    }
    return outcome;
}

// The screen is held by reference across the waits below and must stay alive until the task ends.
// An empty list can mean a cancelled pick, a failed read, a malformed file or no match; only the
// log and the messages tell them apart.
QCoro::Task<QList<GardenPlant>> GardenPlantCsvHelper::importGardenPlantsFromCsv(qint64 gardenId, CsvScreen &screen,
                                                                               bool showMessages)
{
    const auto show = [&screen, showMessages](ScreenMessage message) {
        if (showMessages)
            screen.showMessage(std::move(message));
    };
    const std::optional<QString> path = co_await screen.pickFile(u"csv"_qs);
    if (!path) {
        show({text(u"tNO_FILE_SELECTED"_qs), MessageColor::orange, 2000, {}, {}});
        co_return QList<GardenPlant>();
    }
    show({text(u"tCSV_FILE_SELECTED"_qs), MessageColor::blue, 2000, {}, {}});

    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        domain::logger.error(u"Error reading CSV file: "_qs + file.errorString());
        show({text(u"tCSV_FILE_READ_ERROR"_qs), MessageColor::red, 3000, {}, {}});
        co_return QList<GardenPlant>();
    }
    const QByteArray bytes = file.readAll();

    // An empty file needs no catalogue.
    const std::expected<QList<CsvRow>, CsvParseError> probe = CsvTable::read(bytes);
    // Ends without a further message. A malformed file does not stop here: its probe holds an
    // error, which readPlants meets again below and which is reported there.
    if (probe && probe->isEmpty())
        co_return QList<GardenPlant>();

    QList<Plant> catalogue;
    // The catalogue is loaded only for a file that parses. If loading fails the import goes on
    // with an empty catalogue, so every named row ends up in `notFound`.
    if (probe) {
        const domain::Result<QList<Plant>> all = co_await m_plants.getAll();
        if (all)
            catalogue = *all;
        else
            domain::logger.error(u"❌ Failed to load plants: "_qs + all.error()->toString());
    }

    ImportOutcome outcome = readPlants(bytes, gardenId, catalogue);
    if (outcome.error) {
        // A file that is no CSV imports nothing rather than some of its rows.
        domain::logger.error(u"Error reading CSV file: line %1: %2"_qs.arg(outcome.error->line)
                                 .arg(outcome.error->message));
        QVariantMap args;
        args.insert(u"line"_qs, outcome.error->line);
        show({text(u"tCSV_IMPORT_MALFORMED"_qs, args), MessageColor::red, 5000, {}, {}});
        co_return QList<GardenPlant>();
    }
    // Also decides the case of a header without rows, which gets the message for an empty import.
    if (!outcome.plants.isEmpty()) {
        QVariantMap args;
        args.insert(u"count"_qs, outcome.plants.size());
        show({text(u"tCSV_IMPORT_SUCCESS"_qs, args), MessageColor::green, 3000, {}, {}});
    } else {
        show({text(u"tCSV_IMPORT_EMPTY"_qs), MessageColor::red, 3000, {}, {}});
    }
    // Shown in addition to the message above: with three matched rows and one unknown name, the
    // user sees the count 3 and then that name.
    if (!outcome.notFound.isEmpty())
        show({text(u"tNOT_FOUND"_qs) + u": "_qs + outcome.notFound.join(u", "_qs), MessageColor::red, 5000, {}, {}});
    co_return outcome.plants;
}

QList<QStringList> GardenPlantCsvHelper::exportRows(const QList<GardenPlant> &plants)
{
    QList<QStringList> rows{columns()};
    for (const GardenPlant &plant : plants) {
        const GardenPlant::Fields &f = plant.fields();
        // The cells must follow the order of columns(). The latin name is written because
        // findPlant compares it on import.
        rows.append({plant.plant().name_latin(), f.variant.value_or(QString()),
                     f.germYear ? QString::number(*f.germYear) : QString(), decimalText(f.diameter),
                     decimalText(f.hedgeLength), QString::number(f.copies),
                     domain::PlantStatusExtension::name(f.plantStatus)});
    }
    return rows;
}

QCoro::Task<std::optional<QString>> GardenPlantCsvHelper::exportGardenPlantsToCsv(QList<GardenPlant> plants,
                                                                                  domain::Garden garden,
                                                                                  CsvScreen &screen, bool showMessages)
{
    const QByteArray bytes = CsvTable::write(exportRows(plants));
    // Blanks become underscores: "My Garden" gives "My_Garden_csv.csv". The name is copied first
    // because replace changes the string in place.
    const QString fileName = QString(garden.name()).replace(u' ', u'_') + u"_csv.csv"_qs;

    const QString folder = FileExportHelper::getExportFolder(m_documentsDir);
    const std::expected<QString, QString> result = FileExportHelper::writeNewFile(fileName, folder, bytes);
    const std::optional<QString> written = result ? std::optional<QString>(*result) : std::nullopt;
    const QString error = result ? QString() : result.error();
    // A failed write is logged in any case, and the caller gets no path.
    if (!written) {
        domain::logger.error(u"Error exporting CSV file: "_qs + error);
        if (showMessages)
            screen.showMessage({text(u"tERROR_WHILE_SAVING_FILE"_qs), MessageColor::red, 2000, {}, {}});
        co_return std::nullopt;
    }
    if (showMessages) {
        // The action can run after this coroutine has ended, so it holds the screen's address and
        // its own copy of the folder. The screen must still exist when the action is used.
        CsvScreen *target = &screen;
        screen.showMessage({text(u"tCSV_SUCCESSFULLY_SAVED"_qs) + u": "_qs + *written, MessageColor::green,
                            std::nullopt, text(u"tOPEN"_qs), [target, folder] { target->openFolder(folder); }});
    }
    co_return written;
}

QCoro::Task<domain::Result<QList<GardenPlant>>> GardenPlantCsvHelper::addAllToGarden(domain::GardenRepository &gardens,
                                                                                    QList<GardenPlant> plants)
{
    // The list goes to the repository in a single call, and its result is passed on unchanged.
    co_return co_await gardens.addGardenPlants(std::move(plants));
}

} // namespace hortana::services
