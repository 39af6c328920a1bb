// The garden vision hub under Xvfb, in English and German: its texts top to bottom with
// their gaps, the three raised starting buttons, and where a press of each leads.
#include "support/ui_harness.h"

#include "app/router/app_router.h"
#include "app/router/auth_guard.h"
#include "presentation/core/navigation_destinations.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace hortana;
using presentation::NavigationDestinations;
using test::UiHarness;

namespace {

// One language's expected texts. The texts are UTF-8, and the buttons stand in the order the page
// shows them, because the test pairs buttons[i] with order[2 + i].
struct VisionLocale
{
    const char *name;
    const char *title;
    const char *buttons[3];
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// VisionLocale. Without it a failure would print the parameter as raw bytes.
void PrintTo(const VisionLocale &locale, std::ostream *out)
{
    *out << locale.name;
}

class GardenVisionPageScene : public ::testing::TestWithParam<VisionLocale>
{
protected:
    void SetUp() override
    {
        // The router has to be in place before a page is loaded or pressed. The hub is its sole
        // entry, so a press that pushes one route gives depth 2.
        NavigationDestinations::useRouter(&router);
        router.replaceAll({{u"GardenVisionRoute"_qs, {}}});
    }
    // The router is a member and dies with the fixture, so the static pointer to it is cleared
    // first.
    void TearDown() override { NavigationDestinations::useRouter(nullptr); }

    app::AppRouter router{app::AuthGuard([] { return true; })};
};

// The item's box in the page's body.
QRectF bodyBoxOf(QQuickItem *item, QQuickItem *page)
{
    // Measuring from the contentItem keeps the expected 16 px margins independent of where the
    // body sits in the window.
    return item->mapRectToItem(page->property("contentItem").value<QQuickItem *>(), item->boundingRect());
}

TEST_P(GardenVisionPageScene, ShowsItsTextsAndThreeStartingPointsLeadingToTheGardensAndThePlantSearch)
{
    const VisionLocale locale = GetParam();
    UiHarness ui{QString::fromLatin1(locale.name)};
    // Both passes share one harness and one router. The page is loaded anew for the second size,
    // but the route stack is not reset, so the first pass must leave it at depth 1.
    for (const QSize size : {QSize(1000, 700), QSize(420, 800)}) {
        SCOPED_TRACE(size.width());
        ASSERT_TRUE(ui.loadPage(u"Hortana.Planner"_qs, u"GardenVisionPage"_qs, {}, size))
            << ui.errors().join(u'\n').toStdString();
        QQuickItem *page = ui.item(u"gardenVisionPage"_qs);
        ASSERT_TRUE(page);
        // Positions are read below, so the layout has to have settled first.
        ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
        EXPECT_EQ(ui.item(u"gardenVisionTitle"_qs)->property("text").toString(), QString::fromUtf8(locale.title));

        const char *order[] = {"gardenVisionHeadline", "gardenVisionDescription", "defineGardenGoals",
                               "planGardenAreas", "selectPlants", "gardenVisionHint"};
        // gaps[i - 1] is the space between order[i - 1] and order[i]: 24 px set the group of
        // buttons off from the description above and the hint below, 12 px separate the rest.
        const double gaps[] = {12, 24, 12, 12, 24};
        QList<QRectF> boxes;
        for (const char *name : order) {
            QQuickItem *item = ui.item(QString::fromLatin1(name));
            ASSERT_TRUE(item && item->isVisible() && item->height() > 0) << name;
            const QString text = item->property("text").toString();
            EXPECT_FALSE(text.isEmpty() || text.startsWith(u't')) << name << " " << text.toStdString();
            boxes.append(bodyBoxOf(item, page));
        }
        EXPECT_DOUBLE_EQ(boxes.first().top(), 16.0);
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            EXPECT_DOUBLE_EQ(boxes[i].left(), 16.0) << order[i] << ": aligned to the start edge";
            // This is an upper bound, since a text may be narrower than the body. At width 420 the
            // right edge may reach 404.5, the half pixel allowing for rounding.
            EXPECT_LE(boxes[i].right(), size.width() - 16.0 + 0.5) << order[i];
            if (i > 0) {
                EXPECT_NEAR(boxes[i].top() - boxes[i - 1].bottom(), gaps[i - 1], 0.5) << order[i];
            }
        }
        for (int i = 0; i < 3; ++i) {
            QQuickItem *button = ui.item(QString::fromLatin1(order[2 + i]));
            EXPECT_EQ(button->property("text").toString(), QString::fromUtf8(locale.buttons[i]));
            EXPECT_TRUE(button->isEnabled());
        }
        // Equal channels make the colour a grey, and the lower bound on red keeps it apart from
        // black.
        const QColor hint = ui.item(u"gardenVisionHint"_qs)->property("color").value<QColor>();
        EXPECT_EQ(hint.red(), hint.green()) << "grey";
        EXPECT_EQ(hint.green(), hint.blue()) << "grey";
        EXPECT_GT(hint.red(), 80);
        ui.screenshot(u"planner/vision_%1_%2"_qs.arg(QString::fromLatin1(locale.name)).arg(size.width()));

        // Goals and areas are a garden's: they lead to the gardens; the plants to the search.
        const char *leadsTo[] = {"GardenRoutes", "GardenRoutes", "SearchRoute"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(order[2 + i]);
            ASSERT_TRUE(ui.click(QString::fromLatin1(order[2 + i])));
            EXPECT_EQ(router.topRouteName(), QString::fromLatin1(leadsTo[i]));
            EXPECT_EQ(router.depth(), 2) << "pushed over the hub, which the way back returns to";
            // Going back restores depth 1 for the next button and for the next window size.
            ASSERT_TRUE(router.pop());
        }
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}

// The locale name becomes the suffix of the test name, so it must be unique and made of characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Locales, GardenVisionPageScene,
    ::testing::Values(VisionLocale{"en", "Garden vision", {"Define garden goals", "Plan garden areas", "Select plants"}},
                      VisionLocale{"de", "Gartenvision", {"Gartenziele festlegen", "Gartenbereiche planen", "Pflanzen auswählen"}}),
    [](const ::testing::TestParamInfo<VisionLocale> &info) { return std::string(info.param.name); });

} // namespace
