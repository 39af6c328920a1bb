// The food self-sufficiency view's figures and animals.
#include "presentation/self_sufficiency/food_self_sufficiency_model.h"

#include "presentation/self_sufficiency/self_sufficiency_backend.h"

#include <cmath>

namespace hortana::presentation {

using domain::GardenAnimal;

namespace {

QString flagText(bool on)
{
    return on ? u"true"_qs : u"false"_qs;
}

// A switch is off when the backend has no getter or nothing is stored under the key.
bool storedFlag(const char *key)
{
    const SelfSufficiencyBackend &backend = selfSufficiencyBackend();
    return backend.getBool ? backend.getBool(QString::fromLatin1(key)).value_or(false) : false;
}

// Storing and logging are independent, so a backend may supply either one alone. The log line has
// to end where the flag's text can follow.
void storeFlag(const char *key, bool on, const QString &logLine)
{
    const SelfSufficiencyBackend &backend = selfSufficiencyBackend();
    if (backend.setBool)
        backend.setBool(QString::fromLatin1(key), on);
    if (backend.info)
        backend.info(logLine + flagText(on));
}

} // namespace

// Only restores the switches; the figures keep their defaults until a garden is set, a switch
// changes or animals are loaded.
FoodSelfSufficiencyModel::FoodSelfSufficiencyModel(QObject *parent) : QObject(parent)
{
    m_options.includeAnnuals = storedFlag(annualsKey);
    m_options.includeOptionals = storedFlag(optionalsKey);
    m_options.includeAnimals = storedFlag(animalsKey);
}

// Moves the view to another garden: the signal connection is swapped, the animals are loaded anew
// if the id differs, and the figures are computed in either case.
void FoodSelfSufficiencyModel::setGarden(GardenHandle *garden)
{
    if (garden == m_garden)
        return;
    disconnect(m_gardenConnection);
    m_garden = garden;
    const std::optional<qint64> before = m_gardenId;
    // Set before gardenChanged, which also announces hasGardenId and gardenId.
    m_gardenId = garden && garden->hasId() ? std::optional<qint64>(garden->gardenId()) : std::nullopt;
    if (garden)
        m_gardenConnection = connect(garden, &GardenHandle::gardenChanged, this, &FoodSelfSufficiencyModel::recompute);
    emit gardenChanged();
    // Two handles with the same id share one animal list, so it is kept. For another id the list
    // is emptied first; otherwise the former garden's animals would count here until the load
    // ends, or for good without an id.
    if (m_gardenId != before) {
        m_animals.clear();
        emit animalsChanged();
        loadAnimals();
    }
    // A load may still be running, so these figures can lack the animals; loadGardenAnimals
    // computes again when it is done.
    recompute();
}

// An unchanged value returns early, which avoids a needless write. Otherwise recompute must
// follow, since its figuresChanged is also the switch's own change signal. The two setters below
// work the same way.
void FoodSelfSufficiencyModel::setIncludeAnnuals(bool on)
{
    if (on == m_options.includeAnnuals)
        return;
    m_options.includeAnnuals = on;
    storeFlag(annualsKey, on, u"Include annual crops switched to: "_qs);
    recompute();
}

void FoodSelfSufficiencyModel::setIncludeOptionals(bool on)
{
    if (on == m_options.includeOptionals)
        return;
    m_options.includeOptionals = on;
    storeFlag(optionalsKey, on, u"Include optional crops switched to: "_qs);
    recompute();
}

void FoodSelfSufficiencyModel::setIncludeAnimals(bool on)
{
    if (on == m_options.includeAnimals)
        return;
    m_options.includeAnimals = on;
    storeFlag(animalsKey, on, u"Include animals switched to: "_qs);
    recompute();
}

// Computes everything from the garden's plants, the options and the animals at hand. The animals
// are handed over whatever their switch says; the switch travels in m_options.
void FoodSelfSufficiencyModel::recompute()
{
    const QList<domain::GardenPlant> plants = m_garden ? m_garden->garden().gardenPlants() : QList<domain::GardenPlant>();
    QList<services::YearlyFood> animals;
    for (const GardenAnimal &animal : std::as_const(m_animals))
        animals.append({animal.totalKcalPerYear(), animal.totalCarbsGramPerYear(), animal.totalFatGramPerYear(),
                        animal.totalProteinGramPerYear()});
    m_figures = services::FoodSelfSufficiency::compute(plants, m_options, animals);
    const SelfSufficiencyBackend &backend = selfSufficiencyBackend();
    if (backend.info)
        backend.info(u"Calculating self-sufficiency... includeAnnuals="_qs + flagText(m_options.includeAnnuals)
                     + u", plantCount="_qs + QString::number(m_figures.plantCount));
    emit figuresChanged();
}

QVariantList FoodSelfSufficiencyModel::animals() const
{
    const SelfSufficiencyBackend &backend = selfSufficiencyBackend();
    // Without a text lookup the keys themselves stand in for the texts.
    const domain::TextLookup texts = backend.text ? backend.text : domain::TextLookup([](const QString &key, const QVariantMap &) { return key; });
    QVariantList rows;
    for (const GardenAnimal &animal : m_animals) {
        const QStringList labels = animal.edibleProductLabels(texts);
        const QString kcal = QString::number(std::llround(animal.totalKcalPerYear())) + u" kcal/a"_qs;
        rows.append(QVariantMap{
            {u"id"_qs, animal.id ? QVariant(*animal.id) : QVariant()},
            {u"title"_qs, QString::number(animal.count) + u"× "_qs + animal.displayName()},
            {u"subtitle"_qs, labels.isEmpty() ? kcal : labels.join(u" + "_qs) + u"  ·  "_qs + kcal},
        });
    }
    return rows;
}

QString FoodSelfSufficiencyModel::fruitWeightText() const
{
    return QString::number(m_figures.fruitWeightKg, 'f', 1) + u" kg"_qs;
}

QString FoodSelfSufficiencyModel::coverageText() const
{
    const SelfSufficiencyBackend &backend = selfSufficiencyBackend();
    return services::getCalorieCoverageText(
        m_figures.food.kcal,
        backend.text ? backend.text : domain::TextLookup([](const QString &key, const QVariantMap &) { return key; }));
}

// A free function holding a QPointer, so it can notice after the wait that the model is gone. A
// QCoro task starts at once and keeps running when its return value is dropped, as loadAnimals
// does.
QCoro::Task<> loadGardenAnimals(QPointer<FoodSelfSufficiencyModel> self, qint64 gardenId)
{
    // Copied, not referenced: another backend may be installed during the wait, and the coroutine
    // must finish with the one it began with.
    const SelfSufficiencyBackend backend = selfSufficiencyBackend();
    if (!backend.loadAnimals)
        co_return;
    self->m_loading = true;
    emit self->animalsChanged();
    domain::Result<QList<GardenAnimal>> loaded = co_await backend.loadAnimals(gardenId);
    // A view gone meanwhile, or one showing another garden now, takes nothing.
    if (!self || self->m_gardenId != gardenId)
        co_return;
    // A failure is only logged and leaves the list as it was; the steps below run for both
    // outcomes.
    if (loaded) {
        self->m_animals = std::move(*loaded);
    } else if (backend.error) {
        backend.error(u"Failed to load garden animals: "_qs + domain::failureName(loaded.error()));
    }
    self->m_loading = false;
    emit self->animalsChanged();
    // The animals enter the yearly totals, so a new list needs new figures.
    self->recompute();
}

void FoodSelfSufficiencyModel::loadAnimals()
{
    if (m_gardenId)
        loadGardenAnimals(this, *m_gardenId);
}

// Stores the record and then reads the whole list again instead of appending, so ids and order
// come from the repository.
QCoro::Task<> insertGardenAnimal(QPointer<FoodSelfSufficiencyModel> self, GardenAnimal animal)
{
    const SelfSufficiencyBackend backend = selfSufficiencyBackend();
    if (!backend.insertAnimal)
        co_return;
    const domain::Result<GardenAnimal> stored = co_await backend.insertAnimal(std::move(animal));
    if (!stored) {
        if (backend.error)
            backend.error(u"Insert garden animal failed: "_qs + domain::failureName(stored.error()));
        // The failure is logged in any case, but the user is told only while the view still
        // exists.
        if (self && backend.showError)
            backend.showError(u"tGARDEN_ANIMAL_ADD_FAILED"_qs);
        co_return;
    }
    // Reloads whichever garden the view shows by now.
    if (self)
        self->loadAnimals();
}

// Ignores the call without a garden id, for a value that is no GardenAnimal, and for a record
// whose animalId is not positive.
void FoodSelfSufficiencyModel::addAnimal(const QVariant &gardenAnimal)
{
    if (!m_gardenId || !gardenAnimal.canConvert<GardenAnimal>())
        return;
    GardenAnimal animal = gardenAnimal.value<GardenAnimal>();
    if (animal.animalId <= 0)
        return;
    // The view's garden is where the record goes, whatever the dialog was given.
    animal.gardenId = m_gardenId;
    insertGardenAnimal(this, std::move(animal));
}

// Follows insertGardenAnimal: the row leaves the list only through the reload after a successful
// delete.
QCoro::Task<> removeGardenAnimal(QPointer<FoodSelfSufficiencyModel> self, qint64 id)
{
    const SelfSufficiencyBackend backend = selfSufficiencyBackend();
    if (!backend.removeAnimal)
        co_return;
    const domain::UnitResult removed = co_await backend.removeAnimal(id);
    if (!removed) {
        if (backend.error)
            backend.error(u"Delete garden animal failed: "_qs + domain::failureName(removed.error()));
        if (self && backend.showError)
            backend.showError(u"tGARDEN_ANIMAL_DELETE_FAILED"_qs);
        co_return;
    }
    if (self)
        self->loadAnimals();
}

// The row is turned into an id right away, so a reload that reorders the list during the delete
// cannot change which animal is meant.
void FoodSelfSufficiencyModel::deleteAnimal(int row)
{
    if (row < 0 || row >= m_animals.size() || !m_animals[row].id)
        return;
    removeGardenAnimal(this, *m_animals[row].id);
}

QVariant FoodSelfSufficiencyModel::recordAt(int row) const
{
    if (row < 0 || row >= m_animals.size())
        return {};
    return QVariant::fromValue(m_animals[row]);
}

} // namespace hortana::presentation
