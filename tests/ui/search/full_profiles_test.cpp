// "Only plants with full profiles" over a real catalogue file: the plants count of the search
// page follows the checkbox, both ways, as the list search of the page's state holders runs.
#include "integration/search_community_rewards/local_catalogue_fixture.h"
#include "support/await_task.h"
#include "ui/search/search_ui_fixture.h"

#include "application/favorites/favorites_bloc.h"
#include "application/search/observer_bloc.h"
#include "application/search/result_cubit.h"
#include "application/snackbar/snackbar_messenger_cubit.h"
#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/db/open_connection.h"
#include "presentation/core/app_settings.h"
#include "presentation/search/search_page_model.h"
#include "presentation/search_results/result_options_model.h"
#include "presentation/search_results/search_results_model.h"

#include <QTemporaryDir>

using namespace hortana;
using test::UiHarness;

namespace {

// Runs the search page against a database in a temporary folder. SetUp() stores three plants, lets
// the observer follow the filter cubit of the base fixture and installs the sources the page's
// models read. A click on the checkbox then changes the cubit, the observer searches again and the
// tab shows the new count, which countIs() waits for. TearDown() removes the installed sources
// while the objects they point to still exist.
domain::Plant cataloguePlant(qint64 id, const QString &name, const QString &permission)
{
    domain::PlantArgs args;
    args.read_permission = permission;
    return domain::Plant(id, name, u"Latinus "_qs + name, args);
}

class FullProfilesTest : public test::searchui::SearchSceneTest
{
protected:
    void SetUp() override
    {
        SearchSceneTest::SetUp();
        // The UI mode is set on the shared AppSettings instance before the page is loaded.
        presentation::AppSettings::instance().setUiMode(presentation::AppSettings::UiMode::simple);
        // Two full profiles (public, checked) and one that is not.
        const QList<domain::Plant> plants{cataloguePlant(1, u"Apple"_qs, u"P"_qs), cataloguePlant(2, u"Pear"_qs, u"S"_qs),
                                          cataloguePlant(3, u"Quince"_qs, u"D"_qs)};
        (void)test::awaitTask(catalogue.local().cleanInsertAll(plants, QDateTime::currentDateTimeUtc()));
        // Follows the filter only after the plants are stored, so a search that this sets off
        // finds all three.
        observer.followFilter(&cubit);

        presentation::SearchPageModel::Sources sources;
        sources.filter = &cubit;
        sources.observer = &observer;
        sources.sendObserver = [this](application::ObserverEvent event) { observer.add(std::move(event)); };
        sources.favorites = &favorites;
        // The gardens are a fixed, loaded state without entries, and garden events are dropped, as
        // this test needs neither.
        sources.gardens.state = [] { return application::GardenState{application::GardenListLoaded{}}; };
        sources.gardens.send = [](application::GardenEvent) {};
        presentation::SearchPageModel::install(sources);
        presentation::SearchResultsModel::install(presentation::SearchResultsModel::Sources{&observer, &favorites, &results});
        presentation::ResultOptionsModel::install(&results, {});
    }
    // Takes the models' sources away before the base fixture is torn down and before the members
    // below are destroyed, because the sources hold pointers to them.
    void TearDown() override
    {
        presentation::ResultOptionsModel::install(nullptr, {});
        presentation::SearchResultsModel::install(std::nullopt);
        presentation::SearchPageModel::install(std::nullopt);
        SearchSceneTest::TearDown();
    }
    // The plants tab's count once the list search has answered.
    bool countIs(const QString &expected)
    {
        // SUCCESS may still stem from the search before, so the state alone proves nothing. The
        // observer must also be idle and the tab must show the expected number.
        return UiHarness::waitFor([&] {
            return observer.state().code == application::ObserverStateCode::SUCCESS && !observer.isBusy()
                   && text(u"resultTab1Count"_qs) == expected;
        });
    }

    // The order of these members matters: database, catalogue and observer are each built on the
    // one before. They are destroyed in reverse, so the folder goes after the database that lies
    // in it.
    QTemporaryDir dir;
    infrastructure::db::LocalDriftDatabase database{infrastructure::db::openConnection(dir.path())};
    test::LocalCatalogue catalogue{database};
    application::ObserverBloc observer{&catalogue, {}};
    application::Cubit<application::FavoritesState> favorites{application::FavoritesState{}};
    application::SnackbarMessengerCubit messages;
    // Returns the message key itself as the text, so no translations are needed.
    application::ResultCubit results{&messages, [](const QString &key, const QVariantMap &) { return key; }};
};

} // namespace

TEST_F(FullProfilesTest, ThePlantsCountFollowsTheCheckboxBothWays)
{
    ASSERT_TRUE(ui.loadPage(u"Hortana.Search"_qs, u"SearchPage"_qs, {}, {1280, 900}));
    ASSERT_TRUE(countIs(u"2"_qs)) << text(u"resultTab1Count"_qs).toStdString();
    QQuickItem *box = nullptr;
    // The box is looked up anew on each try and kept in the variable once it is found.
    ASSERT_TRUE(UiHarness::waitFor([&] { return (box = item(u"onlyFullProfilesBox"_qs)) != nullptr; }));
    EXPECT_TRUE(box->property("checked").toBool());
    ASSERT_TRUE(ui.click(box));
    // The cubit holds the new value right after the click; only the count has to be waited for.
    EXPECT_FALSE(cubit.state().onlyFullProfiles);
    EXPECT_TRUE(countIs(u"3"_qs)) << "every profile: " << text(u"resultTab1Count"_qs).toStdString();
    ui.screenshot(u"search_all_profiles"_qs);
    ASSERT_TRUE(ui.click(box));
    EXPECT_TRUE(countIs(u"2"_qs)) << "full profiles only again: " << text(u"resultTab1Count"_qs).toStdString();
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
