// The app's side of the pages that add many plants at once.
#include "presentation/add_plants/plant_batch_backend.h"

#include "app/i18n/localization.h"
#include "domain/core/db_failure.h"
#include "domain/repositories/plant_repository.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/core/snack_bars.h"

#include <QCoroSignal>

namespace hortana::presentation {

namespace {

// The garden bloc's answer to a batch, once it has stored it or failed.
class StoredAnswer final : public QObject
{
    Q_OBJECT

public:
    std::optional<domain::Result<QList<domain::GardenPlant>>> stored;

Q_SIGNALS:
    void answered();
};

std::optional<PlantBatchBackend> &installed()
{
    static std::optional<PlantBatchBackend> backend;
    return backend;
}

PlantBatchBackend appBackend()
{
    PlantBatchBackend backend;
    const std::weak_ptr<domain::PlantRepository> plants = appService<domain::PlantRepository>();
    backend.catalogue = [plants]() -> QCoro::Task<domain::Result<QList<domain::Plant>>> {
        const auto repository = plants.lock();
        if (!repository)
            co_return domain::fail<domain::UnexpectedFailure>();
        co_return co_await repository->getAll();
    };
    backend.gardens = appGardenBloc();
    // Through the garden bloc, so that its list and whoever follows its added plants (the
    // award celebrations) see them as plants added one by one.
    backend.addAll = [send = backend.gardens.send](QList<domain::GardenPlant> entries)
        -> QCoro::Task<domain::Result<QList<domain::GardenPlant>>> {
        if (!send)
            co_return domain::fail<domain::UnexpectedFailure>();
        auto answer = std::make_shared<StoredAnswer>();
        send(application::AddGardenPlantsEvent{std::move(entries), [answer](const auto &stored) {
                                                   answer->stored = stored;
                                                   emit answer->answered();
                                               }});
        if (!answer->stored)
            co_await qCoro(answer.get(), &StoredAnswer::answered);
        co_return *answer->stored;
    };
    backend.show = appSnackBar();
    backend.navigate = [](QVariantMap destination) { NavigationDestinations::activate(destination); };
    backend.texts = appTexts();
    backend.localeName = appLocaleName();
    backend.speech = appService<services::SpeechRecognizer>();
    if (!backend.speech)
        backend.speech = std::make_shared<services::UnavailableSpeechRecognizer>();
    return backend;
}

} // namespace

PlantBatchBackend PlantBatchBackend::current()
{
    return installed() ? *installed() : appBackend();
}

void PlantBatchBackend::install(std::optional<PlantBatchBackend> backend)
{
    installed() = std::move(backend);
}

} // namespace hortana::presentation

#include "plant_batch_backend.moc"
