// The app's side of the pages that add many plants at once, for their scenes: the fixture
// catalogue, the write of a whole preview, the garden bloc, the messages and the navigation,
// each recorded.
#pragma once

#include "app/i18n/localization.h"
#include "domain/core/db_failure.h"
#include "presentation/add_plants/plant_batch_backend.h"
#include "services/add_plants/plant_catalogue_fixture.h"
#include "support/scripted_speech_recognizer.h"

#include <QCoroSignal>
#include <QObject>

#include <memory>

namespace hortana::test {

inline const QVariantMap gardenArgs{{u"garden"_qs, QVariantMap{{u"id"_qs, 7}, {u"name"_qs, u"Waldgarten"_qs}}}};

// The garden of the route as the garden bloc holds it.
inline domain::Garden pageGarden()
{
    domain::Garden::Fields f;
    f.id = 7;
    f.name = u"Waldgarten"_qs;
    return domain::Garden(f);
}

// The catalogue is answered at once, held back until released, or failing.
struct BatchScene
{
    enum class Catalogue { ready, heldBack, failing };

    std::shared_ptr<ScriptedSpeechRecognizer> speech = std::make_shared<ScriptedSpeechRecognizer>();
    std::shared_ptr<QList<app::SnackBar>> shown = std::make_shared<QList<app::SnackBar>>();
    std::shared_ptr<QList<QVariantMap>> navigated = std::make_shared<QList<QVariantMap>>();
    std::shared_ptr<QList<application::GardenEvent>> sent = std::make_shared<QList<application::GardenEvent>>();
    std::shared_ptr<QList<QList<domain::GardenPlant>>> stored = std::make_shared<QList<QList<domain::GardenPlant>>>();
    std::shared_ptr<bool> storeFails = std::make_shared<bool>(false);
    // Its name set releases a held-back catalogue.
    std::shared_ptr<QObject> release = std::make_shared<QObject>();

    explicit BatchScene(app::Localization &localization, Catalogue catalogue = Catalogue::ready)
    {
        presentation::PlantBatchBackend backend;
        backend.catalogue = [catalogue, release = release]() -> QCoro::Task<domain::Result<QList<domain::Plant>>> {
            if (catalogue == Catalogue::heldBack)
                co_await qCoro(release.get(), &QObject::objectNameChanged);
            if (catalogue == Catalogue::failing)
                co_return domain::fail<domain::UnexpectedFailure>();
            co_return addPlantsCatalogue();
        };
        backend.addAll = [stored = stored, fails = storeFails](QList<domain::GardenPlant> entries)
            -> QCoro::Task<domain::Result<QList<domain::GardenPlant>>> {
            if (*fails)
                co_return domain::fail<domain::UnexpectedFailure>();
            stored->append(entries);
            co_return entries;
        };
        backend.gardens.send = [sent = sent](application::GardenEvent event) { sent->append(std::move(event)); };
        backend.gardens.state = [] {
            return application::GardenState{application::GardenListLoaded{{pageGarden()}, {}, std::nullopt, {}}};
        };
        backend.show = [shown = shown](app::SnackBar bar) { shown->append(std::move(bar)); };
        backend.navigate = [navigated = navigated](QVariantMap destination) { navigated->append(destination); };
        backend.texts = [&localization](const QString &key, const QVariantMap &args) {
            return localization.translations().text(key, args);
        };
        backend.localeName = [] { return u"de_AT"_qs; };
        backend.speech = speech;
        presentation::PlantBatchBackend::install(backend);
    }
    ~BatchScene() { presentation::PlantBatchBackend::install(std::nullopt); }

    [[nodiscard]] QStringList texts() const
    {
        QStringList list;
        for (const app::SnackBar &bar : *shown)
            list.append(bar.text);
        return list;
    }
};

} // namespace hortana::test
