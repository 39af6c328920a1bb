// The help tours' done flags in the preferences store, read and written raw under the
// tours' names.
#pragma once

#include "presentation/help/help_tour_steps.h"

#include <QCoroTask>

namespace hortana::infrastructure {
class KeyValueStore;
}

namespace hortana::presentation {

class HelpOverlayService final
{
public:
    explicit HelpOverlayService(infrastructure::KeyValueStore *store) : m_store(store) {}

    // The app's store, or the one a scene installed.
    [[nodiscard]] static HelpOverlayService app();
    static void install(infrastructure::KeyValueStore *store);

    // True unless the store holds true under the tour's name.
    [[nodiscard]] QCoro::Task<bool> shouldShowOverlay(HelpOverlayType type) const;
    QCoro::Task<> markOverlayDone(HelpOverlayType type) const;
    [[nodiscard]] bool isDone(HelpOverlayType type) const;
    QCoro::Task<> setDone(HelpOverlayType type, bool done) const;

private:
    infrastructure::KeyValueStore *m_store;
};

} // namespace hortana::presentation
