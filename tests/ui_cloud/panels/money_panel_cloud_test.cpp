// The money panel of a garden whose kept animals come from the local cloud: their yearly
// revenue joins the strip as its own part, and the total grows by it.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "../../ui/statistics/statistics_ui_fixture.h"

#include "domain/core/db_failure.h"
#include "infrastructure/repositories/garden_animal/garden_animal_repository_supabase_impl.h"
#include "presentation/panels/money_animals.h"
#include "presentation/statistics/garden_handle.h"

using hortana::domain::GardenAnimal;
using hortana::domain::GardenAnimalProductOverride;
using hortana::infrastructure::GardenAnimalRepositorySupabaseImpl;
using hortana::presentation::GardenHandle;
using hortana::presentation::MoneyAnimals;
using hortana::test::awaitTask;
using hortana::test::UiHarness;
namespace domain = hortana::domain;
namespace statsui = hortana::test::statsui;

namespace {

// Stores two goats for a new garden through the cloud's animal repository, then lets a money panel
// in a small QML scene load them through that same repository. The garden shown is the sample
// garden with its id replaced by the stored one, and this id is what joins the panel to the goats.
// The revenue computed from the stored record is the yardstick for the panel's figures. The loader
// is set for the whole process, so it must be installed before the panel gets its garden and
// removed after the test.
class MoneyPanelCloudTest : public hortana::test::CloudClientTest
{
protected:
    void TearDown() override
    {
        // The loader refers to the repository inside the test body, which no longer exists at this
        // point.
        MoneyAnimals::setLoaderForTests({});
        CloudClientTest::TearDown();
    }
};

} // namespace

TEST_F(MoneyPanelCloudTest, KeptAnimalsFromTheCloudAddTheirRevenueAsTheirOwnPart)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"money-panel"_qs);
    const qint64 gardenId = awaitTask(cloud->single(
        CloudQuery::from(u"gardens"_qs).insert(Json{{"name", "Hof mit Ziegen"}}).select(u"id"_qs)))["id"].get<qint64>();
    GardenAnimalRepositorySupabaseImpl kept(*cloud);
    GardenAnimal goats;
    goats.gardenId = gardenId;
    // Looked up by slug, so the test does not depend on the id the catalogue gave the animal.
    goats.animalId = sqlValue(u"SELECT id FROM animals WHERE slug = 'goat'"_qs).toLongLong();
    goats.count = 2;
    // 650 litres a year at 1.80 each, for each of the two.
    goats.productOverrides = {GardenAnimalProductOverride{u"milk"_qs, 650.0, 1.8}};
    const auto stored = awaitTask(kept.insert(goats));
    ASSERT_TRUE(stored) << domain::failureName(stored.error()).toStdString();
    // 2 goats x 650 x 1.8 makes 2340, which is checked as a lower bound; the exact figure is kept
    // to compare with the panel.
    const double revenue = stored->totalRevenuePerYear();
    ASSERT_GE(revenue, 2340.0);
    MoneyAnimals::setLoaderForTests([&kept](qint64 id) { return kept.getForGarden(id); });

    UiHarness ui;
    // An empty item is loaded first to get a window; the panel's scene is then placed in it.
    ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {900, 300}));
    QString error;
    QQuickItem *scene = statsui::place(ui,
                                       "import QtQuick\nimport Hortana.Statistics\nimport Hortana.Panels\n"
                                       "Rectangle { color: 'white'; width: 900; height: 300\n"
                                       "  property GardenHandle garden: null\n"
                                       "  GardenMoneyPanel { objectName: 'money'; x: 20; y: 20; width: 860; garden: parent.garden }\n"
                                       "}\n",
                                       &error);
    ASSERT_NE(scene, nullptr) << error.toStdString();
    // The sample garden brings the other parts of the strip. With its own id kept, the loader
    // would ask for a garden without these goats.
    domain::Garden::Fields fields = statsui::garden(statsui::sampleGarden()).fields();
    fields.id = gardenId;
    // Parented to the scene, so Qt deletes the handle together with it.
    auto *handle = new GardenHandle(domain::Garden(fields), scene);
    scene->setProperty("garden", QVariant::fromValue<QObject *>(handle));

    // The animals come from an asynchronous load after the garden is set, so the figures may be
    // read only once their segment exists.
    ASSERT_TRUE(UiHarness::waitFor([&] { return statsui::findItem(ui, u"moneySegment_tANIMALS"_qs) != nullptr; }, 30000))
        << "the animals' part";
    QQuickItem *panel = statsui::findItem(ui, u"money"_qs);
    const QVariantMap figures = panel->property("figures").toMap();
    const QVariantList segments = figures.value(u"segments"_qs).toList();
    // The animals' part is expected last, behind four others.
    ASSERT_EQ(segments.size(), 5);
    EXPECT_DOUBLE_EQ(segments.last().toMap().value(u"value"_qs).toDouble(), revenue);
    double parts = 0;
    for (const QVariant &segment : segments)
        parts += segment.toMap().value(u"value"_qs).toDouble();
    // Compared with a tolerance, since adding doubles in another order can change the last digits.
    EXPECT_NEAR(figures.value(u"total"_qs).toDouble(), parts, 1e-6);
    ui.screenshot(u"panels/money_cloud_animals"_qs);
}
