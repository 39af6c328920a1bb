// The result cards' actions over a garden bloc and the last-used-garden preference: what
// the express adds send, what they store, and what they refuse.
#include "presentation/search_results/result_actions.h"
#include "presentation/shared/plant_variant.h"
#include "ui/home/home_fixture.h"
#include "ui/search_results/search_results_fixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace hortana;
using application::AddGardenPlantEvent;
using application::GardenState;
using presentation::ResultActions;

namespace {

// Runs the result cards' add actions against fakes and checks the returned message key, the garden
// plants sent and the remembered garden id. An empty string returned means the plant was added;
// otherwise the key names the refusal. The fixture hands the shared ResultActions instance a
// backend of lambdas that read and write the fixture's members, so a test steers it by setting the
// gardens or the stored id and then calls an action. The backend must be in place before a call
// and is taken away after each test.
QVariant actionsPlantMap(const QString &category = u"B"_qs, qint64 ageMax = 10)
{
    return presentation::plantToVariant(test::resultsui::resultPlant(7, u"Apfel"_qs, category, ageMax));
}

domain::Garden actionsGarden(qint64 id, const QString &name, int entries = 0)
{
    return test::resultsui::resultGarden(id, name, std::nullopt, entries);
}

class ResultActionsTest : public ::testing::Test
{
protected:
    // The lambdas look at the members when they are called, not when they are installed. A test
    // can therefore change the gardens or the stored id between two calls without setting the
    // backend again.
    void SetUp() override
    {
        ResultActions::Backend backend;
        backend.gardens.state = [this] { return gardens.state(); };
        backend.gardens.send = [this](application::GardenEvent event) {
            // Only events that add a garden plant are recorded; other garden events pass without a
            // trace.
            if (auto *add = std::get_if<AddGardenPlantEvent>(&event))
                sent.append(add->gardenPlant);
        };
        backend.gardens.onState = [this](QObject *context, std::function<void()> changed) {
            // The context object owns the connection's lifetime: once it is destroyed, Qt drops
            // the connection and the callback is not called again.
            return QObject::connect(&gardens, &application::StateHolder::stateChanged, context, std::move(changed));
        };
        backend.readLastUsedGarden = [this] { return stored; };
        backend.writeLastUsedGarden = [this](const QString &id) { stored = id; };
        // A fixed date keeps the expected germination years from changing with the calendar.
        backend.now = [] { return QDateTime(QDate(2025, 3, 1), QTime(8, 0)); };
        backend.showNoGardens = [this](std::function<void()> action) {
            ++noGardenMessages;
            // The action is kept rather than run, so that a test can press the message's button
            // itself later.
            noGardenAction = std::move(action);
        };
        ResultActions::instance().setBackend(backend);
    }
    // The instance outlives the fixture, while the backend's lambdas capture the fixture's
    // address. Left in place, they would point to a destroyed object.
    void TearDown() override { ResultActions::instance().setBackend(std::nullopt); }
    ResultActions &actions() { return ResultActions::instance(); }
    void loaded(QList<domain::Garden> list) { gardens.set(application::GardenListLoaded{std::move(list)}); }

    test::homeui::FakeState<GardenState> gardens{GardenState{application::GardenInitial{}}};
    QList<domain::GardenPlant> sent;
    // No value means that no garden was used yet, which is not the same as an id that matches no
    // garden.
    std::optional<QString> stored;
    int noGardenMessages = 0;
    std::function<void()> noGardenAction;
};

} // namespace

TEST_F(ResultActionsTest, ExpressAddWithoutAStoredGardenGoesToTheFirstAndStoresIt)
{
    loaded({actionsGarden(5, u"Vorgarten"_qs), actionsGarden(12, u"Waldgarten"_qs)});
    EXPECT_EQ(actions().expressAdd(actionsPlantMap()), QString());
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().fields().gardenId, 5);
    // With the clock at 2025 and a maximum age of 10, the plain express add gives 2020. The
    // sheet's add gives 2019 for the same plant and date, so the two years are not
    // interchangeable.
    EXPECT_EQ(sent.first().fields().germYear, 2020);
    EXPECT_EQ(stored, u"5"_qs);

    // A stored garden that is gone: the first garden again, and the preference follows.
    stored = u"99"_qs;
    actions().expressAdd(actionsPlantMap());
    EXPECT_EQ(sent.last().fields().gardenId, 5);
    EXPECT_EQ(stored, u"5"_qs);

    // Garden 12 is second in the list, so this add fails if the first garden is taken regardless
    // of the preference.
    stored = u"12"_qs;
    actions().expressAdd(actionsPlantMap());
    EXPECT_EQ(sent.last().fields().gardenId, 12);
}

TEST_F(ResultActionsTest, ExpressAddWithoutLoadedGardensShowsTheMessageWhoseActionOpensTheSheet)
{
    // Three ways to have no garden: nothing loaded yet, loading under way, and a finished load
    // with an empty list. The last one has the loaded type, so checking the state's type alone
    // would not be enough.
    for (const GardenState &state : {GardenState{application::GardenInitial{}},
                                     GardenState{application::NewGardenLoading{}},
                                     GardenState{application::GardenListLoaded{}}}) {
        gardens.set(state);
        EXPECT_EQ(actions().expressAdd(actionsPlantMap()), u"tNOGARDENS_INFO"_qs);
    }
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_FALSE(stored.has_value()) << "nothing added, the preference untouched";
    EXPECT_EQ(noGardenMessages, 3);

    // The spy has to exist before the action runs, since it records only signals emitted after it
    // was made.
    QSignalSpy sheet(&actions(), &ResultActions::addToGardenRequested);
    ASSERT_TRUE(noGardenAction);
    noGardenAction();
    ASSERT_EQ(sheet.size(), 1);
    EXPECT_EQ(sheet.first().first().toMap().value(u"name_common"_qs), u"Apfel"_qs);
}

TEST_F(ResultActionsTest, ARefusedPlantSendsNothingAndStoresNothing)
{
    loaded({actionsGarden(5, u"Vorgarten"_qs)});
    // A plant without a category has no layer, and one with a maximum age of 0 has no usable age.
    // Each refusal has its own message key.
    EXPECT_EQ(actions().expressAdd(actionsPlantMap(QString())), u"tEXPRESS_ADD_NO_LAYER"_qs);
    EXPECT_EQ(actions().expressAdd(actionsPlantMap(u"B"_qs, 0)), u"tEXPRESS_ADD_NO_AGE"_qs);
    // The sheet's add refuses with the no-gardens key while nothing is stored. A valid garden is
    // needed here to reach the refusal over the layer.
    stored = u"5"_qs;
    EXPECT_EQ(actions().sheetExpressAdd(actionsPlantMap(QString())), u"tEXPRESS_ADD_NO_LAYER"_qs);
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(ResultActionsTest, TheSheetOffersOnlyAStoredGardenAndCountsEntriesNotCopies)
{
    loaded({actionsGarden(5, u"Vorgarten"_qs, 3), actionsGarden(12, u"Waldgarten"_qs)});
    // Unlike the card's express add, the sheet does not fall back to the first garden, although
    // two are loaded.
    EXPECT_TRUE(actions().sheetLastUsedGarden().isEmpty());
    EXPECT_EQ(actions().sheetExpressAdd(actionsPlantMap()), u"tNOGARDENS_INFO"_qs);
    EXPECT_TRUE(sent.isEmpty());

    // A garden row's dialog, saved or cancelled, makes its garden the last used one.
    actions().rememberGarden(12);
    EXPECT_EQ(actions().sheetLastUsedGarden().value(u"name"_qs), u"Waldgarten"_qs);
    EXPECT_EQ(actions().sheetExpressAdd(actionsPlantMap()), QString());
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().fields().gardenId, 12);
    EXPECT_EQ(sent.first().fields().germYear, 2019);
    EXPECT_EQ(stored, u"12"_qs);

    const QVariantList rows = actions().gardens();
    ASSERT_EQ(rows.size(), 2);
    // The garden holds three entries of ten copies each, so 3 is expected and not 30.
    EXPECT_EQ(rows.first().toMap().value(u"entries"_qs), 3);
    EXPECT_NE(rows.first().toMap().value(u"garden"_qs).value<QObject *>(), nullptr);
}
