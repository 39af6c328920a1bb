// The one search filter of the application, shared by every search form.
#pragma once

#include "application/core/state_holder.h"
#include "domain/garden/garden.h"
#include "domain/search/search_filter_plants.h"

namespace hortana::application {

class SearchFilterCubit final : public Cubit<domain::SearchFilterPlants>
{
    Q_OBJECT

public:
    static constexpr double defaultGardenPh = 7.0;
    static constexpr double defaultGardenFrostZone = 6.0;

    explicit SearchFilterCubit(QObject *parent = nullptr);

    void filterChanged(const domain::SearchFilterPlants &filter) { emitState(filter); }
    void resetFilter() { emitState(domain::SearchFilterPlants::init()); }
    // Presets pH, soil type, stone and lime tolerance and frost zone from the
    // garden; every other criterion stays.
    void applyGardenSettings(const domain::Garden &garden);

    // The filter `applyGardenSettings` publishes for `garden` over `current`.
    [[nodiscard]] static domain::SearchFilterPlants withGardenSettings(const domain::SearchFilterPlants &current,
                                                                       const domain::Garden &garden);
};

// The selected tab of one search page.
class SearchtabControllerCubit final : public Cubit<int>
{
    Q_OBJECT

public:
    explicit SearchtabControllerCubit(QObject *parent = nullptr) : Cubit(0, parent) {}
    void select(int index) { emitState(index); }
};

} // namespace hortana::application
