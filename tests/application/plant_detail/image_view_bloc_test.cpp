// The gallery's image index: selection always shows, stepping clamps at both
// ends and emits only on a change, an empty gallery ignores steps.
#include "application/plant_detail/image_view_bloc.h"

#include <gtest/gtest.h>

#include <QTest>

namespace app = hortana::application;

TEST(ImageViewBlocTest, StepsClampAndEmitOnlyOnChange)
{
    struct Case
    {
        const char *name;
        QStringList images;
        std::vector<app::ImageViewEvent> events;
        std::optional<int> index;
        int emitted;
    };
    const QStringList three{u"a"_qs, u"b"_qs, u"c"_qs};
    const std::vector<Case> cases{
        {"next twice", three, {app::ImageViewNextEvent{}, app::ImageViewNextEvent{}}, 2, 2},
        {"next past the end", three, {app::ImageViewNextEvent{}, app::ImageViewNextEvent{}, app::ImageViewNextEvent{}}, 2, 2},
        {"previous at the start", three, {app::ImageViewPrevoiusEvent{}}, 0, 0},
        {"select then previous", three, {app::ImageViewSelectEvent{2}, app::ImageViewPrevoiusEvent{}}, 1, 2},
        {"select the shown image still emits", three, {app::ImageViewSelectEvent{0}}, 0, 1},
        {"empty gallery ignores steps", {}, {app::ImageViewNextEvent{}, app::ImageViewPrevoiusEvent{}}, std::nullopt, 0},
    };
    for (const Case &c : cases) {
        app::ImageViewBloc bloc(c.images);
        EXPECT_EQ(bloc.hasImages(), !c.images.isEmpty()) << c.name;
        int emitted = 0;
        QObject::connect(&bloc, &app::StateHolder::stateChanged, [&] { ++emitted; });
        for (const app::ImageViewEvent &event : c.events)
            bloc.add(event);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !bloc.isBusy(); }, 2000)) << c.name;
        EXPECT_EQ(bloc.state().index, c.index) << c.name;
        EXPECT_EQ(emitted, c.emitted) << c.name;
    }
}
