// The global garden listener.
#include "app/navigation/global_limit_listener.h"

#include "app/navigation/snack_bar_helper.h"
#include "domain/core/logger.h"

namespace hortana::app {

using namespace application;

GlobalLimitListener::GlobalLimitListener(Cubit<GardenState> &gardens, SnackBarQueue &snackBars, QObject *parent)
    : QObject(parent)
    , m_gardens(gardens)
    , m_snackBars(snackBars)
{
    connect(&m_gardens, &StateHolder::stateChanged, this, &GlobalLimitListener::onState);
}

void GlobalLimitListener::onState()
{
    const GardenState &state = m_gardens.state();
    if (const auto *added = std::get_if<GardenPlantAddedSuccessfully>(&state)) {
        const QString name = added->gardenPlant.plant().name_common();
        domain::logger.debug(u"✅ Plant added successfully: "_qs + name);
        SnackBarHelper::showPlantSnackBar(m_snackBars, PlantSnackBarAction::added, name);
    } else if (const auto *failed = std::get_if<GardenFailure>(&state)) {
        const QString text = failed->failure ? failed->failure->toString() : u"Failure"_qs;
        domain::logger.error(u"❌ Garden operation failed: "_qs + text);
        SnackBar bar;
        bar.text = translated(u"tGARDEN_OPERATION_FAILED"_qs);
        bar.tone = SnackBar::Tone::error;
        bar.durationMs = 0;
        bar.actionLabel = translated(u"tMORE_TO_THIS"_qs);
        bar.actionKind = u"errorDetails"_qs;
        bar.actionData = text;
        m_snackBars.show(std::move(bar));
    } else if (const auto *created = std::get_if<GardenCreatedSuccessfully>(&state)) {
        domain::logger.debug(u"🎉 First garden created: "_qs + created->garden.name());
        const auto &type = created->garden.fields().gardenType;
        emit gardenCreated(created->garden.id().value_or(0), created->garden.name(),
                           type ? domain::gardenTypeName(*type) : QString());
    }
}

} // namespace hortana::app
