// A tycoon plant pool of given plants, answering after `waitMs` when set, and a tree
// that may stand on any ground a plant may.
#pragma once

#include "domain/repositories/tycoon_plant_pool_repository.h"

#include <QCoroTimer>
#include <QTimer>

namespace hortana::test {

class FakeTycoonPool final : public domain::TycoonPlantPoolRepository
{
public:
    explicit FakeTycoonPool(QList<domain::Plant> plants) : plants(std::move(plants)) {}

    QCoro::Task<QList<domain::Plant>> getPool(domain::EnumClimateZone zone) override
    {
        zones.append(zone);
        if (waitMs > 0) {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(waitMs);
            co_await timer;
        }
        // A copy: QCoro moves from a non-const lvalue given to co_return, which would empty the pool.
        co_return QList<domain::Plant>(plants);
    }

    QList<domain::Plant> plants;
    QList<domain::EnumClimateZone> zones;
    int waitMs = 0;
};

// A tree that grows anywhere a plant may, with a crown of `width` metres ("Plant <id>" unless
// a name is given).
inline domain::Plant anywherePlant(qint64 id, double width = 40.0, const char *growtype = "B",
                                   const QString &name = QString())
{
    domain::PlantArgs args;
    args.growtype = QString::fromLatin1(growtype);
    args.moisttolerance_min = 1;
    args.moisttolerance_max = 9;
    args.soiltype = QString();
    args.forest = true;
    args.steppe = true;
    args.openland = true;
    args.coast = true;
    args.wetland = true;
    args.edge = true;
    args.width = width;
    args.height = 2.0;
    args.growrate = 5;
    args.age_max = 10;
    return domain::Plant(id, name.isEmpty() ? u"Plant %1"_qs.arg(id) : name, u"Planta %1"_qs.arg(id), args);
}

} // namespace hortana::test
