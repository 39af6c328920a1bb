// A fake app behind the garden editors: a garden bloc whose states the test pushes and
// whose events it records, a connection the test switches, the snack bars and a fake clock.
#pragma once

#include "app/connectivity/connectivity_cubit.h"
#include "app/connectivity/network_status_source.h"
#include "app/navigation/snack_bar_queue.h"
#include "application/garden/garden_state.h"
#include "presentation/core/connectivity_guard.h"
#include "presentation/core/snack_bars.h"
#include "presentation/garden_editor/garden_editor_backend.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QtQuickTest/quicktest.h>

#include <algorithm>

#include <memory>

namespace hortana::test::editorui {

// Emits garden bloc states as the garden bloc would.
class GardenStates final : public application::Cubit<application::GardenState>
{
public:
    GardenStates()
        : Cubit(application::GardenInitial{})
    {
    }
    void push(application::GardenState state) { emitState(std::move(state)); }
};

class FakeEditorApp final
{
public:
    FakeEditorApp()
    {
        presentation::SnackBars::install(snackBars, nullptr, nullptr);
        presentation::ConnectivityGuard::install(connectivity);
        setOnline(true);
        presentation::GardenEditorBackend backend;
        backend.gardens.state = [this] { return states.state(); };
        backend.gardens.send = [this](application::GardenEvent event) { sent.append(std::move(event)); };
        backend.gardens.onState = [this](QObject *context, std::function<void()> changed) {
            return QObject::connect(&states, &application::StateHolder::stateChanged, context, std::move(changed));
        };
        backend.scheduler = scheduler;
        backend.locationCountry = [this] { return country; };
        presentation::GardenEditorBackend::install(backend);
    }
    ~FakeEditorApp()
    {
        presentation::GardenEditorBackend::install(std::nullopt);
        presentation::ConnectivityGuard::install(nullptr);
        presentation::SnackBars::install(nullptr, nullptr, nullptr);
    }

    // Switches the connection and waits until the connectivity state follows.
    void setOnline(bool online)
    {
        network->set(online ? QList{app::ConnectivityResult::ethernet} : QList<app::ConnectivityResult>{});
        UiHarness::waitFor([&] { return connectivity->isOffline() != online; }, 2000);
    }

    // The create events sent, in order.
    [[nodiscard]] QList<domain::Garden> created() const
    {
        QList<domain::Garden> gardens;
        for (const auto &event : sent) {
            if (const auto *create = std::get_if<application::CreateGardenEvent>(&event))
                gardens.append(create->garden);
        }
        return gardens;
    }
    [[nodiscard]] QString snackBarText() const
    {
        return snackBars->current() ? snackBars->current()->text : QString();
    }

    GardenStates states;
    QList<application::GardenEvent> sent;
    std::optional<QString> country;
    std::shared_ptr<FakeScheduler> scheduler = std::make_shared<FakeScheduler>();
    std::shared_ptr<app::SnackBarQueue> snackBars = std::make_shared<app::SnackBarQueue>(scheduler);
    std::unique_ptr<app::ManualNetworkStatusSource> network =
        std::make_unique<app::ManualNetworkStatusSource>(QList<app::ConnectivityResult>{});
    std::shared_ptr<app::ConnectivityCubit> connectivity = std::make_shared<app::ConnectivityCubit>(network.get());
};

} // namespace hortana::test::editorui

namespace hortana::test::editorui {

// Scrolls the nearest scrolling ancestor of `item` so that `item` lies in its view.
inline void scrollIntoView(QQuickItem *item)
{
    for (QQuickItem *up = item ? item->parentItem() : nullptr; up; up = up->parentItem()) {
        if (!up->inherits("QQuickFlickable"))
            continue;
        auto *content = up->property("contentItem").value<QQuickItem *>();
        const qreal y = item->mapToItem(content, QPointF()).y();
        const qreal most = std::max(0.0, up->property("contentHeight").toDouble() - up->height());
        up->setProperty("contentY", std::clamp(y - 40, 0.0, most));
        (void)QQuickTest::qWaitForPolish(up->window());
        return;
    }
}

// A public garden of a user, with every property set.
inline domain::Garden publicGarden()
{
    domain::Garden::Fields f;
    f.id = 31;
    f.name = u"Obstwiese am Hang"_qs;
    f.gardenType = domain::GardenType::forestgarden;
    f.hardinessZone = 8;
    f.soilType = domain::SoilType::S;
    f.soilFertility = 3;
    f.soilConditions = QList{domain::SoilConditions::K};
    f.landscapeType = QList{domain::Ecosystem::F, domain::Ecosystem::E};
    f.isActive = true;
    f.size = 4200;
    f.phValue = 6.8;
    f.publicVisibility = u"public1_view"_qs;
    f.postalCode = u"79102"_qs;
    f.countryCode = u"DE"_qs;
    f.publicDescription = u"Alte Hochstämme"_qs;
    f.tags = {u"Streuobst"_qs};
    return domain::Garden(std::move(f));
}

// A garden with only a name and a size: no zone, soil type, fertility, pH or lists.
inline domain::Garden bareGarden()
{
    domain::Garden::Fields f;
    f.id = 32;
    f.name = u"Neuland"_qs;
    f.size = 300;
    return domain::Garden(std::move(f));
}

} // namespace hortana::test::editorui
