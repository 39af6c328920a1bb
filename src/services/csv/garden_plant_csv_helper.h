// The garden-plant CSV format: a garden's plants written to a file in the
// export folder, and a picked file read into new garden plants matched
// against the local plant catalogue.
#pragma once

#include "domain/core/result.h"
#include "domain/core/text_lookup.h"
#include "domain/garden/garden.h"
#include "domain/garden/garden_plant.h"
#include "domain/plant/plant.h"
#include "services/csv/csv_screen.h"
#include "services/csv/csv_table.h"

#include <QCoroTask>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace hortana::domain {
class GardenRepository;
class PlantRepository;
} // namespace hortana::domain

namespace hortana::services {

class GardenPlantCsvHelper final
{
public:
    using Clock = std::function<QDateTime()>;

    // The export columns, in their written order.
    static const QStringList &columns();

    // What a file gives: the new plants in file order, the names no catalogue
    // plant matched, or the error of a file that is no CSV (then no plant at all).
    struct ImportOutcome
    {
        QList<domain::GardenPlant> plants;
        QStringList notFound;
        std::optional<CsvParseError> error;
        bool empty = false;   // the file holds no row at all
    };

    GardenPlantCsvHelper(domain::PlantRepository &plants, domain::TextLookup texts, QString documentsDir,
                         Clock clock = {});

    // Lets the user pick a ".csv" file and reads it; the list may be empty.
    [[nodiscard]] QCoro::Task<QList<domain::GardenPlant>> importGardenPlantsFromCsv(qint64 gardenId, CsvScreen &screen,
                                                                                     bool showMessages);
    // Writes the plants to a new file in the export folder; none on failure.
    [[nodiscard]] QCoro::Task<std::optional<QString>> exportGardenPlantsToCsv(QList<domain::GardenPlant> plants,
                                                                              domain::Garden garden, CsvScreen &screen,
                                                                              bool showMessages);

    // The rows of a file's bytes as garden plants of `gardenId`.
    [[nodiscard]] ImportOutcome readPlants(const QByteArray &bytes, qint64 gardenId,
                                           const QList<domain::Plant> &catalogue) const;
    // The header row and one row per plant.
    [[nodiscard]] static QList<QStringList> exportRows(const QList<domain::GardenPlant> &plants);

    // Adds every plant to the garden in one batch, or none: the failure is returned.
    [[nodiscard]] static QCoro::Task<domain::Result<QList<domain::GardenPlant>>> addAllToGarden(
        domain::GardenRepository &gardens, QList<domain::GardenPlant> plants);

private:
    [[nodiscard]] QString text(const QString &key, const QVariantMap &args = {}) const;

    domain::PlantRepository &m_plants;
    domain::TextLookup m_texts;
    QString m_documentsDir;
    Clock m_clock;
};

} // namespace hortana::services
