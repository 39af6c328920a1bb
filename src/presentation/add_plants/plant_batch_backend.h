// What the pages that add many plants at once need of the app: the local catalogue, the
// one write that stores a whole preview, the garden bloc for a single tile, the messages,
// the navigation, the texts and the speech recogniser; a test scene installs its own.
#pragma once

#include "app/navigation/snack_bar_queue.h"
#include "domain/core/result.h"
#include "domain/core/text_lookup.h"
#include "domain/garden/garden_plant.h"
#include "presentation/core/app_state_access.h"
#include "services/add_plants/speech_recognizer.h"

#include <QCoroTask>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

struct PlantBatchBackend
{
    // The whole local catalogue by common name; a failure as its text.
    std::function<QCoro::Task<domain::Result<QList<domain::Plant>>>()> catalogue;
    // Stores every entry in one transaction, offline first: all of them or none (the app
    // sends them to the garden bloc as one batch).
    std::function<QCoro::Task<domain::Result<QList<domain::GardenPlant>>>(QList<domain::GardenPlant>)> addAll;
    GardenBlocAccess gardens;
    std::function<void(app::SnackBar)> show;
    // A destination as Destinations.activate takes it ({verb, route, args}).
    std::function<void(QVariantMap)> navigate;
    domain::TextLookup texts;
    // The app's locale name ("de", "de_AT").
    std::function<QString()> localeName;
    std::shared_ptr<services::SpeechRecognizer> speech;

    // The installed backend, else the app's.
    [[nodiscard]] static PlantBatchBackend current();
    static void install(std::optional<PlantBatchBackend> backend);
};

} // namespace hortana::presentation
