// The process-wide objects that C++ fills (badge counts, like figures, the
// report and block backend, the rail mode) must be the very objects the
// scenes read: an engine that built its own copy would show nothing C++ set.
#include "support/ui_harness.h"

#include "presentation/core/badge_counts.h"
#include "presentation/core/comment_likes_model.h"
#include "presentation/core/community_actions.h"
#include "presentation/core/garden_likes_model.h"
#include "presentation/core/rail_mode_controller.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>

#include <memory>

using namespace hortana::presentation;
using hortana::test::UiHarness;

TEST(SharedSingletonsTest, EveryEngineGetsTheProcessWideInstance)
{
    struct Case
    {
        const char *name;
        QObject *shared;
    };
    const Case cases[] = {
        {"Badges", &BadgeCounts::instance()},
        {"CommentLikes", &CommentLikesModel::instance()},
        {"GardenLikes", &GardenLikesModel::instance()},
        {"CommunityActions", &CommunityActions::instance()},
        {"RailModeController", &RailModeController::instance()},
    };
    // Two engines, as two scenes or a restarted window have.
    for (int round = 0; round < 2; ++round) {
        UiHarness ui;
        // The module's types are registered once an engine imports it.
        QQmlComponent importer(&ui.engine());
        importer.setData("import Hortana.Core\nimport QtQml\nQtObject {}", QUrl());
        std::unique_ptr<QObject> scene(importer.create());
        ASSERT_NE(scene, nullptr) << importer.errorString().toStdString();
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            const int typeId = qmlTypeId("Hortana.Core", 1, 0, c.name);
            ASSERT_GE(typeId, 0);
            EXPECT_EQ(ui.engine().singletonInstance<QObject *>(typeId), c.shared);
        }
    }
}
