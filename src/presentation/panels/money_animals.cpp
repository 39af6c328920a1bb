// The money panel's animal revenue.
#include "presentation/panels/money_animals.h"

#include "domain/repositories/garden_animal_repository.h"
#include "presentation/core/app_state_access.h"

#include <cmath>

namespace hortana::presentation {

namespace {

MoneyAnimals::Loader &testLoader()
{
    static MoneyAnimals::Loader loader;
    return loader;
}

} // namespace

void MoneyAnimals::setLoaderForTests(Loader loader)
{
    testLoader() = std::move(loader);
}

void MoneyAnimals::setGarden(GardenHandle *garden)
{
    if (m_garden == garden)
        return;
    m_garden = garden;
    emit gardenChanged();
    // One load for the panel's life: a new state of the same garden keeps what it has.
    if (m_started || !garden || !garden->hasId())
        return;
    m_started = true;
    load(QPointer<MoneyAnimals>(this), garden->gardenId());
}

QCoro::Task<> MoneyAnimals::load(QPointer<MoneyAnimals> self, qint64 gardenId)
{
    domain::Result<QList<domain::GardenAnimal>> animals = QList<domain::GardenAnimal>();
    try {
        if (testLoader()) {
            animals = co_await testLoader()(gardenId);
        } else if (const auto repository = appService<domain::GardenAnimalRepository>()) {
            animals = co_await repository->getForGarden(gardenId);
        }
    } catch (const std::exception &) {
        // The repository has logged it; the panel shows no animal part.
        co_return;
    }
    if (!self || !animals)
        co_return;
    double revenue = 0.0;
    for (const domain::GardenAnimal &animal : *animals) {
        const double value = animal.totalRevenuePerYear();
        if (std::isfinite(value))
            revenue += value;
    }
    self->m_revenue = revenue;
    self->m_loaded = true;
    emit self->revenueChanged();
}

} // namespace hortana::presentation
