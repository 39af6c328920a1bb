// Whether the user has hidden the garden planning guide of the garden dashboard; one
// flag for the installation, not per garden.
#pragma once

#include "infrastructure/preferences/key_value_store.h"

#include <QCoroTask>

namespace hortana::services {

class GardenPlanningVisibilityService final
{
public:
    static inline const QString hiddenKey = QStringLiteral("garden_planning_hidden");

    // `store` must outlive the service.
    explicit GardenPlanningVisibilityService(infrastructure::KeyValueStore &store) : m_store(store) {}

    // Read on every call; true unless the guide was hidden.
    [[nodiscard]] QCoro::Task<bool> isVisible() const;
    // Each completes when the flag is stored; false when it could not be written.
    [[nodiscard]] QCoro::Task<bool> hide();
    [[nodiscard]] QCoro::Task<bool> showAgain();

private:
    infrastructure::KeyValueStore &m_store;
};

} // namespace hortana::services
