// The add-plant buttons of the garden pages: the inline "Add plants" with its five ways and
// the floating fan with four, on a scene router. Each way folds its panel and opens its
// target once, with the garden where the target needs it; the name search logs the plants
// it added, and nothing when it added none.
#include "app/router/app_router.h"
#include "presentation/planting/search_plant_popup_state.h"
#include "presentation/statistics/garden_handle.h"
#include "support/captured_logs.h"
#include "support/ui_harness.h"
#include "ui/garden/garden_ui_fixture.h"
#include "ui/gardens/gardens_ui_fixture.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QLoggingCategory>
#include <QQuickItem>
#include <gtest/gtest.h>

#include <algorithm>

using hortana::presentation::GardenHandle;
using hortana::presentation::SearchPlantPopupState;
using hortana::test::UiHarness;
namespace gardenui = hortana::test::gardenui;
namespace gardensui = hortana::test::gardensui;
namespace statsui = hortana::test::statsui;

namespace {

// What differs between the two sets of buttons, so that one test body can run on both. The tests
// tell the forms apart by address or by component name.
struct Form
{
    // Goes into the trace of a failure and into the names of the screenshots, which would
    // overwrite each other if both forms had the same name.
    const char *name;
    QString component;
    // The button that opens the panel or the fan.
    QString opener;
    // The prefix of its option buttons' names.
    QString optionPrefix;
    // The start of the log line for added plants. The number follows in brackets.
    QString addedLogLabel;
};

// The tests compare the address of a form with this one and with fabForm, so a case has to refer
// to these objects and not hold a copy.
const Form inlineForm{"inline", u"AddPlantActions"_qs, u"addPlantsExpand"_qs, u"addPlantsWay_"_qs,
                      u"Plant added via popup"_qs};
const Form fabForm{"fab", u"AddPlantFabActions"_qs, u"addPlantFab"_qs, u"addPlantFabWay_"_qs,
                   u"Plant added via FAB popup"_qs};

// Puts the buttons on a real router, with fakes for the gardens and the plant search. A test loads
// a form, opens its panel and taps a way, then reads the router's stack, the fake's records or the
// log to see what happened.
class AddPlantButtonsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fake.installScene(&router);
        // The stack starts with two pages, the garden list and garden 12. Tests rely on this
        // depth: 3 means that a way opened one page, 2 that it opened none.
        router.replaceAll({{u"GardenRoutes"_qs, {}}, {u"GardenDetailRoute"_qs, {{u"gardenId"_qs, 12}}}});
        SearchPlantPopupState::Backend backend;
        // Gives the same single plant whatever is typed, so the search never depends on its text.
        backend.search = [](QString) -> QCoro::Task<std::optional<QList<hortana::domain::Plant>>> {
            co_return QList<hortana::domain::Plant>{gardenui::plant(101, u"Apfel"_qs, "B")};
        };
        // Reads the member at each call, so a state put there later is seen without installing the
        // backend again.
        backend.gardens.state = [this] { return gardenState; };
        // The name change of a plain QObject serves as the signal for a new state. The connection
        // is returned to the subscriber and also ends when its context is destroyed.
        backend.gardens.onState = [this](QObject *context, std::function<void()> changed) {
            return QObject::connect(&gardenStates, &QObject::objectNameChanged, context, std::move(changed));
        };
        SearchPlantPopupState::install(backend);
    }
    // The search backend refers to this fixture, so it is taken out before the members go. The log
    // filter applies to the whole process and is reset here, or the rule of one test would reach
    // the next.
    void TearDown() override
    {
        SearchPlantPopupState::install(std::nullopt);
        gardensui::FakeGardens::uninstall();
        QLoggingCategory::setFilterRules(QString());
    }

    // Calling this again on the same harness gives the next case a new page with its panel folded,
    // which is how the loops below go through forms and widths.
    bool load(const Form &form, int width = 1280, int height = 800)
    {
        return ui.loadPage(u"Hortana.Garden"_qs, form.component,
                           {{u"garden"_qs, QVariant::fromValue(static_cast<QObject *>(&handle))}}, {width, height});
    }
    [[nodiscard]] QQuickItem *root(const Form &form) const
    {
        return ui.item(form.component == u"AddPlantActions" ? u"addPlantActions"_qs : u"addPlantFabActions"_qs);
    }
    // The two components name their state differently, "expanded" and "open". A missing root also
    // counts as closed, so a false means something only after load() succeeded.
    [[nodiscard]] bool panelOpen(const Form &form) const
    {
        QQuickItem *item = root(form);
        return item && item->property(form.component == u"AddPlantActions" ? "expanded" : "open").toBool();
    }
    // The opacity it is drawn with: its own times its parents'.
    [[nodiscard]] static qreal shownOpacity(const QQuickItem *item)
    {
        // Example: an option at 0.5 in a parent at 0.5 is drawn at 0.25, although its own value
        // says 0.5.
        qreal opacity = 1;
        for (; item; item = item->parentItem())
            opacity *= item->opacity();
        return opacity;
    }
    // The shown options' ways, top to bottom and left to right.
    [[nodiscard]] QStringList shownWays(const Form &form) const
    {
        // Tuples compare part by part: first y, then x. An option that wrapped to a second line
        // comes after the whole first line, even if it stands further left.
        QList<std::tuple<qreal, qreal, QString>> found;
        for (const char *way : {"voice", "photo", "search", "name", "table"}) {
            QQuickItem *item = statsui::findItem(ui, form.optionPrefix + QString::fromLatin1(way));
            // An option that is still fading is visible to Qt but not counted here. The list is
            // therefore complete only after the panel has opened, and empty soon after it begins
            // to close.
            if (item && item->isVisible() && shownOpacity(item) > 0.99) {
                const QPointF at = item->mapToScene({0, 0});
                found.append({at.y(), at.x(), QString::fromLatin1(way)});
            }
        }
        std::sort(found.begin(), found.end());
        QStringList ways;
        for (const auto &[y, x, way] : found)
            ways.append(way);
        return ways;
    }
    // The opener folds an open panel, so call this only while it is closed. It returns at four
    // options, all that the fan has. The inline form's fifth may still be fading in, so a test
    // that needs the full list waits once more.
    bool openPanel(const Form &form)
    {
        if (!ui.click(statsui::findItem(ui, form.opener)))
            return false;
        return UiHarness::waitFor([&] { return shownWays(form).size() >= 4; });
    }
    // The state is stored before the signal, because a subscriber reads it back through the
    // backend. Qt signals a name only when it differs from the old one, so each call adds a
    // character: "", "+", "++".
    void emitGardenState(hortana::application::GardenState state)
    {
        gardenState = std::move(state);
        gardenStates.setObjectName(gardenStates.objectName() + u'+');
    }

    // Members are destroyed in reverse order. The harness stands last so that its page goes first,
    // while the router, the garden handle and the signal object it may use still exist.
    gardensui::FakeGardens fake;
    hortana::app::AppRouter router{hortana::app::AuthGuard([] { return true; })};
    GardenHandle handle{gardenui::sampleGarden()};
    hortana::application::GardenState gardenState{hortana::application::GardenInitial{}};
    QObject gardenStates;
    UiHarness ui;
};

} // namespace

TEST_F(AddPlantButtonsTest, TheInlineFormOffersFiveWaysAndTheFanFourInOrder)
{
    struct Case
    {
        // A reference, because the width check below compares the address with inlineForm.
        const Form &form;
        int width;
        QStringList ways;
    };
    const QList<Case> cases{
        {inlineForm, 1280, {u"voice"_qs, u"photo"_qs, u"search"_qs, u"name"_qs, u"table"_qs}},
        {inlineForm, 420, {u"voice"_qs, u"photo"_qs, u"search"_qs, u"name"_qs, u"table"_qs}},
        {fabForm, 1280, {u"voice"_qs, u"photo"_qs, u"search"_qs, u"name"_qs}},
        {fabForm, 420, {u"voice"_qs, u"photo"_qs, u"search"_qs, u"name"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.form.name) + " " + std::to_string(c.width));
        ASSERT_TRUE(load(c.form, c.width));
        EXPECT_FALSE(panelOpen(c.form));
        EXPECT_TRUE(shownWays(c.form).isEmpty()) << "closed at creation";
        ui.screenshot(u"add_plant_buttons_"_qs + QString::fromLatin1(c.form.name) + u"_closed_"_qs
                      + QString::number(c.width));
        ASSERT_TRUE(openPanel(c.form));
        // openPanel() is content with four options. This waits for all of them in the right order.
        ASSERT_TRUE(UiHarness::waitFor([&] { return shownWays(c.form) == c.ways; })) << shownWays(c.form).join(u' ').toStdString();
        // The inline row wraps inside the page's width.
        if (&c.form == &inlineForm)
            for (const QString &way : c.ways) {
                // The right edge is taken in scene coordinates, as the option's own x counts from
                // its parent. The narrow case at 420 is the one that makes the row wrap.
                QQuickItem *option = statsui::findItem(ui, c.form.optionPrefix + way);
                EXPECT_LE(option->mapToScene({option->width(), 0}).x(), c.width) << way.toStdString();
            }
        ui.screenshot(u"add_plant_buttons_"_qs + QString::fromLatin1(c.form.name) + u"_open_"_qs
                      + QString::number(c.width));
        // The main button folds it again.
        ASSERT_TRUE(ui.click(statsui::findItem(ui, c.form.opener)));
        ASSERT_TRUE(UiHarness::waitFor([&] { return shownWays(c.form).isEmpty(); }));
        EXPECT_FALSE(panelOpen(c.form));
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}

TEST_F(AddPlantButtonsTest, TheFansOptionsStandSeventyApartAboveTheBottomWhenOpen)
{
    // The fan's area as the plant list page gives it: the page's width, 500 high.
    ASSERT_TRUE(load(fabForm, 1280, 500));
    QQuickItem *fan = root(fabForm);
    ASSERT_NE(fan, nullptr);
    ASSERT_TRUE(openPanel(fabForm));
    // The distances below are compared as exact values, so the movement has to be finished first.
    ASSERT_TRUE(UiHarness::waitFor([&] { return fan->property("progress").toDouble() == 1.0; }));
    // From the bottom edge of an option to the bottom of the fan, each 70 less than the one
    // before: 296, 226, 156, 86. In a fan 500 high, the voice option ends at y = 204.
    const QList<std::pair<const char *, qreal>> distances{{"voice", 296}, {"photo", 226}, {"search", 156}, {"name", 86}};
    for (const auto &[way, distance] : distances) {
        QQuickItem *option = statsui::findItem(ui, fabForm.optionPrefix + QString::fromLatin1(way));
        ASSERT_NE(option, nullptr) << way;
        EXPECT_DOUBLE_EQ(fan->height() - (option->y() + option->height()), distance) << way;
        EXPECT_DOUBLE_EQ(fan->width() - (option->x() + option->width()), 16) << way;
    }
    // The fan does not build this option at all; a hidden one would still be found.
    EXPECT_EQ(statsui::findItem(ui, fabForm.optionPrefix + u"table"_qs), nullptr);
    // Closing, they sink under the main button and fade.
    ASSERT_TRUE(ui.click(statsui::findItem(ui, fabForm.opener)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return fan->property("progress").toDouble() == 0.0; }));
    QQuickItem *voice = statsui::findItem(ui, fabForm.optionPrefix + u"voice"_qs);
    EXPECT_FALSE(voice->isVisible());
    // Folded, the option lies 16 above the bottom, so voice has moved down by 296 - 16 = 280.
    EXPECT_DOUBLE_EQ(fan->height() - (voice->y() + voice->height()), 16);
}

TEST_F(AddPlantButtonsTest, EachWayFoldsItsPanelAndOpensItsTargetOnceWithTheGardenWhereNeeded)
{
    struct Case
    {
        const char *way;
        QString route;
        // Whether the target gets the garden.
        bool garden;
    };
    // The name search is not among these because it opens a popup and no route. It has its own
    // test below.
    const QList<Case> cases{
        {"voice", u"AddPlantsByVoiceRoute"_qs, true},
        {"photo", u"PlantIdentifierScreenForTrippleRoute"_qs, false},
        {"search", u"SearchRoute"_qs, true},
        {"table", u"AddPlantsFromTableRoute"_qs, true},
    };
    for (const Form *form : {&inlineForm, &fabForm})
        for (const Case &c : cases) {
            if (form == &fabForm && c.route == u"AddPlantsFromTableRoute")
                continue;
            SCOPED_TRACE(std::string(form->name) + " " + c.way);
            // Each round starts from the same two pages and without recorded presets, otherwise
            // the counts below would include the rounds before.
            router.replaceAll({{u"GardenRoutes"_qs, {}}, {u"GardenDetailRoute"_qs, {{u"gardenId"_qs, 12}}}});
            fake.presets.clear();
            ASSERT_TRUE(load(*form));
            ASSERT_TRUE(openPanel(*form));
            ASSERT_TRUE(ui.click(statsui::findItem(ui, form->optionPrefix + QString::fromLatin1(c.way))));
            // The panel is closed by the tap itself, so this is checked without waiting. Only the
            // fading of its options takes time.
            EXPECT_FALSE(panelOpen(*form));
            ASSERT_TRUE(UiHarness::waitFor([&] { return shownWays(*form).isEmpty(); }));
            const QList<hortana::app::PageRouteInfo> stack = router.stack();
            ASSERT_EQ(stack.size(), 3) << "one page opened";
            EXPECT_EQ(stack.last().name, c.route);
            // A missing argument gives an empty map here, so the checks on id and name fail where
            // a garden was expected but not passed.
            const QVariantMap garden = stack.last().args.value(u"garden"_qs).toMap();
            if (c.garden) {
                EXPECT_EQ(garden.value(u"id"_qs).toLongLong(), 12);
                EXPECT_EQ(garden.value(u"name"_qs).toString(), u"Obstwiese am Hang"_qs);
            } else {
                EXPECT_TRUE(stack.last().args.isEmpty());
            }
            // Only the search presets the filter from the garden, and says so on its page.
            EXPECT_EQ(fake.presets.size(), c.route == u"SearchRoute" ? 1 : 0);
            if (c.route == u"SearchRoute") {
                EXPECT_EQ(stack.last().args.value(u"showGardenAppliedSnackbar"_qs), QVariant(true));
                EXPECT_EQ(stack.last().args.value(u"gardenName"_qs).toString(), u"Obstwiese am Hang"_qs);
            }
            EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
        }
}

TEST_F(AddPlantButtonsTest, TheNameSearchLogsHowManyPlantsItAddedAndNothingForNone)
{
    // Turns on the info level of this log category so that the lines counted below are not
    // filtered out.
    QLoggingCategory::setFilterRules(u"hortana.ui.info=true"_qs);
    for (const Form *form : {&inlineForm, &fabForm})
        for (const int added : {0, 3}) {
            SCOPED_TRACE(std::string(form->name) + " " + std::to_string(added));
            // One fixture serves all four rounds, so what the last round recorded is removed and
            // its last state, a plant added, is set back before the page loads.
            fake.tracked.clear();
            gardenState = hortana::application::GardenInitial{};
            ASSERT_TRUE(load(*form));
            ASSERT_TRUE(openPanel(*form));
            hortana::test::CapturedLogs logs;
            ASSERT_TRUE(ui.click(statsui::findItem(ui, form->optionPrefix + u"name"_qs)));
            EXPECT_FALSE(panelOpen(*form));
            ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"searchPlantPopup"_qs) != nullptr; }));
            ASSERT_TRUE(ui.settlePopups());
            EXPECT_EQ(router.stack().size(), 2) << "the popup opens above the page";
            EXPECT_EQ(fake.tracked, QStringList{u"search_plant_for_garden_popup-opened"_qs});
            // Each state is a new garden plant, 200, 201 and 202, but all are of the same plant
            // 101. The expected 3 therefore counts additions and not different plants.
            for (int i = 0; i < added; ++i)
                emitGardenState(hortana::application::GardenPlantAddedSuccessfully{
                    gardenui::gardenPlant(200 + i, gardenui::plant(101, u"Apfel"_qs, "B"))});
            // The total is looked for only after the popup has closed, so the log is not read
            // before it is gone.
            ASSERT_TRUE(ui.click(statsui::findItem(ui, u"searchPlantClose"_qs)));
            ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"searchPlantPopup"_qs) == nullptr; }));
            const QStringList lines = logs.all();
            // Both labels start with these words, so a line written under the other form's label
            // is counted too. One line in all, together with the exact text below, means the right
            // label was used once.
            const auto addedLines = std::count_if(lines.cbegin(), lines.cend(), [](const QString &line) {
                return line.startsWith(u"Plant added via");
            });
            if (added == 0) {
                EXPECT_EQ(addedLines, 0) << lines.join(u'\n').toStdString();
            } else {
                EXPECT_EQ(addedLines, 1) << lines.join(u'\n').toStdString();
                EXPECT_TRUE(lines.contains(form->addedLogLabel + u" (3)"_qs)) << lines.join(u'\n').toStdString();
            }
            EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
        }
}
