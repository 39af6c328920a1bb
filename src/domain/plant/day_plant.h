// The plant of the day: a day-plant row's id and its catalogue plant.
#pragma once

#include "domain/plant/plant.h"

namespace hortana::domain {

class DayPlant final
{
public:
    DayPlant(qint64 id, Plant plant) : m_id(id), m_plant(std::move(plant)) {}

    [[nodiscard]] qint64 id() const { return m_id; }
    [[nodiscard]] const Plant &plant() const { return m_plant; }

    friend bool operator==(const DayPlant &a, const DayPlant &b)
    {
        return a.m_id == b.m_id && a.m_plant == b.m_plant;
    }

private:
    qint64 m_id;
    Plant m_plant;
};

} // namespace hortana::domain
