// The garden plants in season now, each garden judged by its own season phase, and the
// season start days a garden keeps.
#pragma once

#include "domain/garden/garden.h"

#include <QDate>
#include <QDateTime>
#include <QList>

#include <functional>
#include <optional>

namespace hortana::services {

struct SeasonPlantsInfo final
{
    QList<domain::GardenPlant> plants;
    qsizetype plantCount = 0;
    qsizetype gardenCount = 0;
};

class SeasonPlants final
{
public:
    // One of a catalogue plant's slot-list fields.
    using SlotField = std::function<const std::optional<QString> &(const domain::Plant &)>;

    // In garden order, then each garden's own plant order; `now` gives each garden's phase.
    [[nodiscard]] static QList<domain::GardenPlant> getGardenPlantsInSeason(const QList<domain::Garden> &gardens,
                                                                             const SlotField &field,
                                                                             const QDateTime &now);
    [[nodiscard]] static QList<domain::GardenPlant> getGardenPlantsInSeason(const QList<domain::Garden> &gardens,
                                                                             const SlotField &field);
    [[nodiscard]] static SeasonPlantsInfo getSeasonPlantsInfo(const QList<domain::Garden> &gardens,
                                                              const SlotField &field, const QDateTime &now);
};

// The four season starts of a garden as the start picker edits them.
struct SeasonStartDays final
{
    qint64 winter = 0;
    qint64 spring = 50;
    qint64 summer = 140;
    qint64 autumn = 240;

    [[nodiscard]] static SeasonStartDays of(const domain::Garden &garden);
    // A copy of the garden with these four start days.
    [[nodiscard]] domain::Garden applyTo(const domain::Garden &garden) const;

    // The date of `year` that stands for stored day `day`: day 0 (before 1 January) and
    // days below it show as 1 January, days past the year's end as 31 December.
    [[nodiscard]] static QDate dateForDay(qint64 day, int year);
    // The day of the year of a picked date, 1 for 1 January.
    [[nodiscard]] static qint64 dayOfPickedDate(const QDate &date);
};

} // namespace hortana::services
