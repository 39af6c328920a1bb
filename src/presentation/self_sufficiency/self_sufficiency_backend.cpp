// The self-sufficiency views' backend in the app.
#include "presentation/self_sufficiency/self_sufficiency_backend.h"

#include "app/i18n/localization.h"
#include "app/navigation/snack_bar_queue.h"
#include "domain/core/db_failure.h"
#include "domain/core/logger.h"
#include "domain/repositories/garden_animal_repository.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/snack_bars.h"

#include <QLoggingCategory>

namespace hortana::presentation {

namespace {

// Created on first use, so it is ready whatever the order of static initialisation; the reference
// lets the install function assign to it.
std::optional<SelfSufficiencyBackend> &installed()
{
    static std::optional<SelfSufficiencyBackend> backend;
    return backend;
}

// Falls back to the key while there is no Localization instance.
QString appText(const QString &key, const QVariantMap &args)
{
    app::Localization *localization = app::Localization::instance();
    return localization ? localization->translations().text(key, args) : key;
}

// Builds the callbacks on weak pointers. The result lives in a static until the program ends, so
// shared ones would keep the store and the repository alive that long. Each call locks anew: with
// the store gone, reads give none and writes do nothing.
SelfSufficiencyBackend appBackend()
{
    SelfSufficiencyBackend backend;
    const std::weak_ptr<infrastructure::KeyValueStore> store = appService<infrastructure::KeyValueStore>();
    backend.getBool = [store](const QString &key) -> std::optional<bool> {
        const auto s = store.lock();
        return s ? s->getBool(key) : std::nullopt;
    };
    backend.setBool = [store](const QString &key, bool value) {
        if (const auto s = store.lock())
            s->setBool(key, value);
    };
    backend.getDouble = [store](const QString &key) -> std::optional<double> {
        const auto s = store.lock();
        return s ? s->getDouble(key) : std::nullopt;
    };
    backend.setDouble = [store](const QString &key, double value) {
        if (const auto s = store.lock())
            s->setDouble(key, value);
    };
    const std::weak_ptr<domain::GardenAnimalRepository> animals = appService<domain::GardenAnimalRepository>();
    // The capture belongs to the lambda, not to the coroutine, so it is read before the first
    // wait; the locked pointer is a local of the coroutine and keeps the repository alive until
    // the answer is there.
    backend.loadAnimals = [animals](qint64 gardenId) -> QCoro::Task<domain::Result<QList<domain::GardenAnimal>>> {
        const auto repository = animals.lock();
        // A missing repository is reported as a failure, so callers can tell it from a garden
        // without animals.
        if (!repository)
            co_return domain::fail<domain::UnexpectedFailure>();
        co_return co_await repository->getForGarden(gardenId);
    };
    backend.insertAnimal = [animals](domain::GardenAnimal animal) -> QCoro::Task<domain::Result<domain::GardenAnimal>> {
        const auto repository = animals.lock();
        if (!repository)
            co_return domain::fail<domain::UnexpectedFailure>();
        co_return co_await repository->insert(std::move(animal));
    };
    backend.removeAnimal = [animals](qint64 id) -> QCoro::Task<domain::UnitResult> {
        const auto repository = animals.lock();
        if (!repository)
            co_return domain::fail<domain::UnexpectedFailure>();
        co_return co_await repository->remove(id);
    };
    backend.text = appText;
    backend.info = [](const QString &line) { qCInfo(domain::logSelfSufficiency).noquote() << line; };
    backend.error = [](const QString &line) { domain::logger.error(line); };
    // Takes a text key, not a finished text, and translates it here. Without a queue nothing is
    // shown.
    backend.showError = [](const QString &key) {
        if (const auto queue = SnackBars::queue()) {
            app::SnackBar bar;
            bar.text = appText(key, {});
            bar.tone = app::SnackBar::Tone::error;
            queue->show(std::move(bar));
        }
    };
    return backend;
}

} // namespace

// An installed backend wins. The app's is built once, on the first call that finds none installed,
// and keeps the service pointers it got at that moment. The reference to an installed backend
// holds only until the next install, so code that waits must copy it.
const SelfSufficiencyBackend &selfSufficiencyBackend()
{
    if (installed())
        return *installed();
    static const SelfSufficiencyBackend app = appBackend();
    return app;
}

void installSelfSufficiencyBackend(std::optional<SelfSufficiencyBackend> backend)
{
    // None brings the app's backend back. The models read their stored values in their
    // constructors, so a backend has to be installed before they are created.
    installed() = std::move(backend);
}

} // namespace hortana::presentation
