// The plant of the day.
#pragma once

#include "domain/core/result.h"
#include "domain/plant/day_plant.h"

#include <QCoroTask>

#include <QObject>

namespace hortana::domain {

class DayPlantsRepository : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual QCoro::Task<Result<DayPlant>> get() = 0;
    // Starts following the day plant; each new one arrives as dayPlantChanged.
    virtual void watch() = 0;

Q_SIGNALS:
    void dayPlantChanged(const hortana::domain::DayPlant &dayPlant);
};

} // namespace hortana::domain
