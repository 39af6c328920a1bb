// The process-wide objects that C++ fills (badge counts, like figures, the
// report and block backend, the rail mode, the UI mode) must be the very objects the
// scenes read: an engine that built its own copy would show nothing C++ set.
#include "support/ui_harness.h"

#include "presentation/core/app_settings.h"
#include "presentation/core/badge_counts.h"
#include "presentation/core/rail_mode_controller.h"
#include "presentation/social/comment_likes_model.h"
#include "presentation/social/community_actions.h"
#include "presentation/social/garden_likes_model.h"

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
        const char *module;
        const char *name;
        QObject *shared;
    };
    const Case cases[] = {
        {"Hortana.Core", "Badges", &BadgeCounts::instance()},
        {"Hortana.Social", "CommentLikes", &CommentLikesModel::instance()},
        {"Hortana.Social", "GardenLikes", &GardenLikesModel::instance()},
        {"Hortana.Social", "CommunityActions", &CommunityActions::instance()},
        {"Hortana.Core", "RailModeController", &RailModeController::instance()},
        {"Hortana.Core", "AppSettings", &AppSettings::instance()},
    };
    // Two engines, as two scenes or a restarted window have.
    for (int round = 0; round < 2; ++round) {
        UiHarness ui;
        // A module's types are registered once an engine imports it.
        QQmlComponent importer(&ui.engine());
        importer.setData("import Hortana.Core\nimport Hortana.Social\nimport QtQml\nQtObject {}", QUrl());
        std::unique_ptr<QObject> scene(importer.create());
        ASSERT_NE(scene, nullptr) << importer.errorString().toStdString();
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            const int typeId = qmlTypeId(c.module, 1, 0, c.name);
            ASSERT_GE(typeId, 0);
            EXPECT_EQ(ui.engine().singletonInstance<QObject *>(typeId), c.shared);
        }
    }
}

// The UI mode chosen in one window holds in every other: a second engine (a
// restarted UI root, another scene) reads what the first one set.
TEST(SharedSingletonsTest, AUiModeChosenInOneEngineHoldsInTheNext)
{
    const auto uiModeIn = [](UiHarness &ui, const char *body) {
        QQmlComponent scene(&ui.engine());
        scene.setData(QByteArray("import Hortana.Core\nimport QtQml\nQtObject {\n") + body + "\n}", QUrl());
        std::unique_ptr<QObject> object(scene.create());
        return object ? object->property("mode").toString() : u"<no scene: "_qs + scene.errorString() + u">"_qs;
    };
    {
        UiHarness first;
        EXPECT_EQ(uiModeIn(first, "property string mode: AppSettings.uiModeName\n"
                                  "Component.onCompleted: AppSettings.setUiModeNamed(\"expert\")"),
                  u"expert");
    }
    UiHarness second;
    EXPECT_EQ(uiModeIn(second, "property string mode: AppSettings.uiModeName"), u"expert");
    uiModeIn(second, "property string mode\nComponent.onCompleted: AppSettings.setUiModeNamed(\"simple\")");
}
