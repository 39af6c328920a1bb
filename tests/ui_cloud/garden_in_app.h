// A garden of the started app's user, made through its garden bloc, as tests of pages that
// add plants to it need one.
#pragma once

#include "application/garden/garden_bloc.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <optional>

namespace hortana::test {

// The listed garden named `name`, once the bloc has it with `plants` plants.
inline std::optional<domain::Garden> listedGarden(application::GardenBloc &bloc, const QString &name, qsizetype plants)
{
    std::optional<domain::Garden> found;
    UiHarness::waitFor(
        [&] {
            if (const auto *list = std::get_if<application::GardenListLoaded>(&bloc.state())) {
                for (const auto &garden : list->gardens)
                    if (garden.name() == name && garden.gardenPlants().size() == plants)
                        found = garden;
            }
            return found.has_value();
        },
        60000);
    return found;
}

// The user's first garden, named `name`, once listed; its celebration closed, so that it does
// not come over a dialog or page at a moment of its own.
inline std::optional<domain::Garden> firstGarden(application::GardenBloc &bloc, UiHarness &ui, const QString &name)
{
    domain::Garden::Fields fields;
    fields.name = name;
    fields.size = 300;
    bloc.add(application::CreateGardenEvent{domain::Garden(fields)});
    std::optional<domain::Garden> garden = listedGarden(bloc, name, 0);
    if (!garden || !garden->id())
        return std::nullopt;
    if (!UiHarness::waitFor([&] { return statsui::findItem(ui, u"celebrationContinue"_qs) != nullptr; }))
        return std::nullopt;
    if (!ui.click(statsui::findItem(ui, u"celebrationContinue"_qs)))
        return std::nullopt;
    ui.settlePopups();
    return garden;
}

} // namespace hortana::test
