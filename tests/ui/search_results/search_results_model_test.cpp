// The result rows: group headers where the group changes, the status of the list, and a
// sort made once per list and sort options however often the view changes.
#include "app/navigation/snack_bar_helper.h"
#include "presentation/search_results/search_results_model.h"
#include "ui/home/home_fixture.h"
#include "ui/search_results/search_results_fixture.h"

#include <gtest/gtest.h>

using namespace hortana;
using application::GroupingOption;
using application::ObserverState;
using application::ObserverStateCode;
using presentation::SearchResultsModel;
namespace resultsui = test::resultsui;

namespace {

// Checks the list model that turns a plant list and the sort options into rows with headers. The
// fixture installs two fake list states and the real options as the model's sources; a test then
// changes a source and reads the model, which follows without being told. Small lists cover
// headers, statuses and the number of sorts. Lists of 1000 plants cover the rows that are sorted
// later by a worker, whose end arrives through the event loop. The sources must be installed
// before a model is made.
class SearchResultsModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        observer.set(ObserverState{ObserverStateCode::SUCCESS,
                                   {resultsui::resultPlant(1, u"Apfel"_qs, u"A"_qs),
                                    resultsui::resultPlant(2, u"Birne"_qs, u"A"_qs),
                                    resultsui::resultPlant(3, u"Cassis"_qs, u"G"_qs)}});
        // The model gets pointers to the fixture's members, so the sources are removed again in
        // TearDown before those members are destroyed.
        SearchResultsModel::install(SearchResultsModel::Sources{&observer, &favorites, &options});
    }
    void TearDown() override { SearchResultsModel::install(std::nullopt); }
    // Gives one entry per row, empty where the row has no header, so that a test can compare texts
    // and positions at once.
    static QStringList headers(const SearchResultsModel &model)
    {
        QStringList all;
        for (int i = 0; i < model.rowCount(); ++i)
            all.append(model.headerAt(i));
        return all;
    }

    test::homeui::FakeState<ObserverState> observer;
    test::homeui::FakeState<application::FavoritesState> favorites;
    application::ResultCubit options;
};

} // namespace

TEST_F(SearchResultsModelTest, AHeaderStandsAboveEachRowWhoseGroupDiffersFromTheRowBefore)
{
    SearchResultsModel model;
    // Without grouping no row has a header, not even the first.
    EXPECT_EQ(headers(model), (QStringList{{}, {}, {}}));

    options.grouping(GroupingOption::LAYER);
    const QStringList layer = headers(model);
    // Two plants of category A and one of G: the headers stand above rows 0 and 2, and row 1 stays
    // bare because it continues the group of row 0.
    ASSERT_EQ(layer.size(), 3);
    EXPECT_FALSE(layer.at(0).isEmpty());
    EXPECT_TRUE(layer.at(1).isEmpty());
    EXPECT_FALSE(layer.at(2).isEmpty());
    EXPECT_NE(layer.at(0), layer.at(2));

    options.grouping(GroupingOption::FAMILY);
    // The fixture gives Rosaceae to category A and Lamiaceae to the rest. Cassis, category G,
    // therefore moves from last to first, since Lamiaceae sorts ahead of Rosaceae.
    EXPECT_EQ(headers(model), (QStringList{u"Lamiaceae"_qs, u"Rosaceae"_qs, {}}));
    EXPECT_EQ(model.plantAt(0).value(u"name_common"_qs), u"Cassis"_qs) << "grouped lists come sorted by group";
}

TEST_F(SearchResultsModelTest, PlantsWithoutTheGroupedPropertyStandUnderAHeaderOfTheirOwn)
{
    domain::PlantArgs none;
    // Both properties are emptied because the loop groups once by layer and once by category, and
    // each of them needs a plant without a value.
    none.category = QString();
    none.growtype = QString();
    observer.set(ObserverState{ObserverStateCode::SUCCESS,
                               {resultsui::resultPlant(1, u"Apfel"_qs, u"A"_qs), domain::Plant(4, u"Ohne"_qs, u"Sine"_qs, none)}});
    SearchResultsModel model;
    for (const GroupingOption grouping : {GroupingOption::LAYER, GroupingOption::CATEGORY}) {
        SCOPED_TRACE(int(grouping));
        options.grouping(grouping);
        const QStringList shown = headers(model);
        EXPECT_TRUE(shown.contains(app::translated(u"tRESULT_GROUP_NONE"_qs))) << shown.join(u", "_qs).toStdString();
        // A translation key built from its prefix and an empty value would come out as the bare
        // prefix. The plant must get the translated header for no group instead.
        EXPECT_FALSE(shown.contains(u"tLAYER_"_qs) || shown.contains(u"tAPPEARANCE_"_qs))
            << shown.join(u", "_qs).toStdString();
    }
}

TEST_F(SearchResultsModelTest, ChangingTheViewDoesNotSortAgainButAChangedListOrKeyDoes)
{
    SearchResultsModel model;
    // The count is compared with this starting value, because the model may already have sorted
    // when it was made.
    const int sorted = model.sortCount();
    options.listView();
    options.gridView(application::GridColumns::three);
    options.changeActiveDesign(application::Design::Circle);
    EXPECT_EQ(model.sortCount(), sorted);
    EXPECT_EQ(model.viewType(), u"GridView"_qs);
    EXPECT_EQ(model.columns(), 3);

    options.sortingDirection(application::SortingDirection::DESC);
    // A change of the sort direction costs exactly one more sort, and so does the new list below:
    // sorted + 1, then sorted + 2.
    EXPECT_EQ(model.sortCount(), sorted + 1);
    EXPECT_EQ(model.plantAt(0).value(u"name_common"_qs), u"Cassis"_qs);
    observer.set(ObserverState{ObserverStateCode::SUCCESS_FILTERED, {resultsui::resultPlant(9, u"Dost"_qs, u"E"_qs)}});
    EXPECT_EQ(model.sortCount(), sorted + 2);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.status(), u"filtered"_qs);
}

TEST_F(SearchResultsModelTest, EachViewReadsTheStatusOfItsOwnList)
{
    SearchResultsModel plants;
    SearchResultsModel favourites;
    // A model reads the plants unless it is given another source; this one is switched to the
    // favourites.
    favourites.setSource(u"favorites"_qs);
    struct Case
    {
        ObserverStateCode code;
        const char *status;
    };
    for (const Case c : {Case{ObserverStateCode::INITIAL, "initial"}, Case{ObserverStateCode::LOADING, "loading"},
                         Case{ObserverStateCode::FAILURE, "failure"}, Case{ObserverStateCode::SUCCESS, "success"}}) {
        // The plants change first while the favourites still hold the previous code, so a model
        // that reads the wrong list shows the wrong status.
        observer.set(ObserverState{c.code, {}});
        EXPECT_EQ(plants.status(), QString::fromLatin1(c.status));
        application::FavoritesState state;
        state.state = c.code;
        favorites.set(state);
        EXPECT_EQ(favourites.status(), QString::fromLatin1(c.status));
    }
    // Both indexes lie outside the list, which is empty by now. They give an empty result, so
    // callers need not check the range first.
    EXPECT_TRUE(plants.plantAt(5).isEmpty());
    EXPECT_TRUE(plants.headerAt(-1).isEmpty());
}

// A list longer than the rows found first: read at once (beyond the first rows before the
// rest is sorted) and read once everything is sorted, it has the whole sort's rows in order,
// and a header wherever the group changes and nowhere else, each group's once.
TEST_F(SearchResultsModelTest, ALongListHasTheWholeSortsRowsAndHeadersReadAtOnceOrAfterItsRestIsSorted)
{
    // The empty string is one of the categories on purpose: plants without a layer have to form a
    // group of their own in the long list too.
    const QStringList categories{u"C"_qs, u"A1"_qs, u""_qs, u"F"_qs, u"B"_qs, u"A"_qs};
    QList<domain::Plant> plants;
    for (int i = 0; i < 1000; ++i) {
        domain::PlantArgs a;
        a.category = categories[(i * 7) % categories.size()];
        a.growtype = QStringList{u"B"_qs, u"PA"_qs, u"S"_qs, u""_qs}[i % 4];
        a.family = u"Familie %1"_qs.arg(i % 13);
        a.growrate = i % 5;
        // Every name comes three times: ties keep the order of the list.
        plants.append(domain::Plant(i + 1, u"Pflanze %1"_qs.arg((i * 389) % 333), u"Planta %1"_qs.arg(i % 17), a));
    }
    // The list has to be well beyond the first rows; otherwise there would be no rest to sort
    // later and the test would prove nothing about it.
    ASSERT_GT(plants.size(), SearchResultsModel::firstRows * 2);
    observer.set(ObserverState{ObserverStateCode::SUCCESS, plants});
    struct Case
    {
        GroupingOption grouping;
        application::SortingOption key;
        application::SortingDirection direction;
    };
    for (const Case c : {Case{GroupingOption::LAYER, application::SortingOption::PLANTNAME, application::SortingDirection::ASC},
                         Case{GroupingOption::FAMILY, application::SortingOption::GROWRATE, application::SortingDirection::DESC},
                         Case{GroupingOption::CATEGORY, application::SortingOption::LATINNAME, application::SortingDirection::ASC},
                         Case{GroupingOption::NONE, application::SortingOption::PLANTNAME, application::SortingDirection::DESC}}) {
        SCOPED_TRACE(int(c.grouping));
        options.grouping(c.grouping);
        options.sorting(c.key);
        options.sortingDirection(c.direction);
        // The expectation comes from sorting a copy of the whole list with the application's own
        // sort. The model may find its rows in pieces but must end at the same order, ties
        // included.
        QList<domain::Plant> expected = plants;
        application::sortPlants(expected, c.grouping, c.direction, c.key);
        QList<qint64> expectedIds;
        QList<bool> expectedHeaders;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            expectedIds.append(expected[i].plantId());
            // A header is expected at row 0 and wherever the group key differs from the row
            // before, and nowhere without grouping.
            expectedHeaders.append(c.grouping != GroupingOption::NONE
                                   && (i == 0 || presentation::resultGroupKey(expected[i], c.grouping)
                                                     != presentation::resultGroupKey(expected[i - 1], c.grouping)));
        }
        // Reads the rows through the roles, as a view does, and compares ids and header positions
        // with the whole sort.
        const auto shown = [&](const SearchResultsModel &model) {
            QList<qint64> ids;
            QList<bool> headed;
            QStringList texts;
            for (int i = 0; i < model.rowCount(); ++i) {
                ids.append(model.data(model.index(i), SearchResultsModel::PlantIdRole).toLongLong());
                const QString header = model.data(model.index(i), SearchResultsModel::HeaderRole).toString();
                headed.append(!header.isEmpty());
                if (!header.isEmpty())
                    texts.append(header);
            }
            EXPECT_EQ(ids, expectedIds);
            EXPECT_EQ(headed, expectedHeaders);
            // A set drops duplicates, so equal sizes mean that no header text came twice. A group
            // torn apart by a wrong join of first rows and rest would show here.
            EXPECT_EQ(QSet<QString>(texts.cbegin(), texts.cend()).size(), texts.size()) << texts.join(u", "_qs).toStdString();
            EXPECT_EQ(model.plantAt(model.rowCount() - 1).value(u"id"_qs).toLongLong(), expectedIds.last());
        };

        SearchResultsModel atOnce;
        // The row count is complete from the start, although the rows beyond the first ones are
        // not sorted yet. Views can size their scroll range at once.
        ASSERT_EQ(atOnce.rowCount(), plants.size());
        // The last row first: it lies beyond the rows found first.
        EXPECT_EQ(atOnce.data(atOnce.index(999), SearchResultsModel::PlantIdRole).toLongLong(), expectedIds.last());
        shown(atOnce);

        // This second model is left unread until its worker is done, which takes the other path to
        // the same rows. The loop keeps events running because the result is delivered through
        // them, and gives up after ten seconds.
        SearchResultsModel later;
        QElapsedTimer waited;
        waited.start();
        while (!later.allRowsSorted() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(later.allRowsSorted());
        shown(later);
    }
}

// Nothing of the model outlives the rows of a long list once a new list replaces them,
// whether its rest was taken when the worker was done or by a read beyond the first rows:
// plants kept longer are freed whenever the next long list comes, in the midst of that
// list's change (some 65 ms for 30,000 catalogue plants).
TEST_F(SearchResultsModelTest, ALongListsPlantsGoWithItsRows)
{
    for (const bool readBeyondTheFirstRows : {false, true}) {
        SCOPED_TRACE(readBeyondTheFirstRows);
        QList<domain::Plant> plants;
        // The names count down from 1000 to 0001, so sorting reverses the list: index 700 is named
        // 0300 and lands in row 299, and the plant with id 1 lands in row 999. The zeros in front
        // make the text order equal the number order.
        for (int i = 0; i < 1000; ++i)
            plants.append(domain::Plant(i + 1, u"Pflanze %1"_qs.arg(1000 - i, 4, 10, QChar(u'0')), u"Planta %1"_qs.arg(i)));
        // Shares the text of the plant of row 299 (beyond the first rows) as long as that plant lives.
        const QString name = plants.at(700).name_common();
        // The exchange hands the list over and leaves the local one empty. A copy kept here would
        // hold the plants alive and spoil the check at the end.
        observer.set(ObserverState{ObserverStateCode::SUCCESS, std::exchange(plants, {})});
        SearchResultsModel model;
        if (readBeyondTheFirstRows) {
            // Reading row 999 forces the rest to be sorted at once instead of waiting for the
            // worker.
            EXPECT_EQ(model.plantIdAt(999).toLongLong(), 1);
        }
        QElapsedTimer waited;
        waited.start();
        while (!model.allRowsSorted() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(model.allRowsSorted());
        // The worker's end is told through the event loop.
        QCoreApplication::processEvents();
        // QString shares its text between copies, so it counts as detached only when no other copy
        // is left. Here the plant must still hold it, or the final check could pass without
        // proving anything.
        ASSERT_FALSE(name.isDetached());

        observer.set(ObserverState{ObserverStateCode::SUCCESS, {resultsui::resultPlant(1, u"Apfel"_qs, u"A"_qs)}});
        ASSERT_EQ(model.rowCount(), 1);
        // Once the new list is in, this string must be the last holder of the text, which means
        // that the plant and every copy of it are gone.
        EXPECT_TRUE(name.isDetached());
    }
}
