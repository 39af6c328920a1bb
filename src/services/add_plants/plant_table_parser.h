// Reads a pasted plant table (spreadsheet cells split by tabs, or columns
// aligned with two or more spaces), one plant per row, with or without a
// header row, into new garden plant entries matched against the catalogue.
#pragma once

#include "domain/garden/garden_plant.h"
#include "services/add_plants/plant_name_index.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace hortana::services {

struct TableParseResult
{
    QList<domain::GardenPlant> entries;
    // The names of rows that gave no entry, in row order.
    QStringList unknownNames;
    // Data rows in the text, counted before the row limit; the header is no data row.
    int rowCount = 0;
    int entryCount = 0;
    // More than maxRows data rows: only the first were read.
    bool truncated = false;
};

class PlantTableParser final
{
public:
    static constexpr int maxRows = 30;

    // `catalogue` as the plant store gives it (by common name): the earlier
    // plant wins a name. Reads the current year.
    explicit PlantTableParser(QList<domain::Plant> catalogue);
    PlantTableParser(QList<domain::Plant> catalogue, int currentYear);

    // Never fails: unknown plants become unknown names, unreadable numbers
    // keep their defaults (one copy, the plant's age and width).
    [[nodiscard]] TableParseResult parse(const QString &text, qint64 gardenId) const;

private:
    PlantNameIndex m_index;
    int m_currentYear;
};

} // namespace hortana::services
