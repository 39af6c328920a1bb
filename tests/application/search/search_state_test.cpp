// The search filter preset from a garden, the recommendation rules, the sort
// rule of the result lists and the result-view toggles.
#include "application/search/observer_bloc.h"
#include "application/search/plant_sorting.h"
#include "application/search/result_cubit.h"
#include "application/search/search_filter_cubit.h"
#include "application/snackbar/snackbar_messenger_cubit.h"

#include "support/fake_plant_catalogue.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>

namespace app = hortana::application;
namespace domain = hortana::domain;

namespace {

domain::Garden garden(std::optional<double> ph, std::optional<qint64> zone, std::optional<domain::SoilType> soil,
                      std::optional<QList<domain::SoilConditions>> conditions)
{
    domain::Garden::Fields fields;
    fields.id = 1;
    fields.name = u"g"_qs;
    fields.phValue = ph;
    fields.hardinessZone = zone;
    fields.soilType = soil;
    fields.soilConditions = conditions;
    return domain::Garden(fields);
}

domain::Plant plant(qint64 id, const QString &common, const domain::PlantArgs &args = {})
{
    return domain::Plant(id, common, u"Latinus "_qs + common, args);
}

QStringList names(const QList<domain::Plant> &plants)
{
    QStringList out;
    for (const domain::Plant &p : plants)
        out << p.name_common();
    return out;
}

QList<qint64> ids(const QList<domain::Plant> &plants)
{
    QList<qint64> out;
    for (const domain::Plant &p : plants)
        out.append(p.plantId());
    return out;
}

} // namespace

TEST(SearchFilterCubitTest, GardenSettingsSetPhSoilToleranceAndZoneWithTheirDefaults)
{
    using domain::SoilConditions;
    struct Case
    {
        const char *name;
        domain::Garden garden;
        double ph;
        double zone;
        QStringList soil;
        QStringList tolerant;
    };
    const std::vector<Case> cases{
        {"nothing set: pH 7, zone 6", garden({}, {}, {}, {}), 7.0, 6.0, {}, {}},
        {"all set", garden(5.5, 8, domain::SoilType::T, QList{SoilConditions::S, SoilConditions::K, SoilConditions::W,
                                                                 SoilConditions::R}),
         5.5, 8.0, {u"T"_qs}, {u"K"_qs, u"R"_qs}},
        {"conditions without stone or lime", garden(6.0, 3, domain::SoilType::L, QList{SoilConditions::P}), 6.0, 3.0,
         {u"L"_qs}, {}},
    };
    for (const Case &c : cases) {
        app::SearchFilterCubit cubit;
        domain::SearchFilterPlants start;
        start.plantname = u"apple"_qs;
        start.growrate = {3};
        cubit.filterChanged(start);
        cubit.applyGardenSettings(c.garden);
        const domain::SearchFilterPlants &f = cubit.state();
        EXPECT_EQ(f.pHRange, domain::RangeObject(c.ph, c.ph)) << c.name;
        EXPECT_EQ(f.frostResistanceRange, domain::RangeObject(c.zone, c.zone)) << c.name;
        EXPECT_EQ(f.soiltype, c.soil) << c.name;
        EXPECT_EQ(f.lime_stone_tolerant, c.tolerant) << c.name;
        // Everything else stays as it was.
        EXPECT_EQ(f.plantname, u"apple"_qs) << c.name;
        EXPECT_EQ(f.growrate, QList<int>{3}) << c.name;
        EXPECT_EQ(f.heightRange, domain::SearchFilterPlants::init().heightRange) << c.name;
    }
}

TEST(SearchFilterCubitTest, PublishesOnlyFiltersThatDifferByValue)
{
    app::SearchFilterCubit cubit;
    int published = 0;
    cubit.listen(&cubit, [&](const domain::SearchFilterPlants &) { ++published; });
    domain::SearchFilterPlants filter;
    filter.plantname = u"oak"_qs;
    cubit.filterChanged(filter);
    cubit.filterChanged(filter);
    EXPECT_EQ(published, 1);
    cubit.resetFilter();
    cubit.resetFilter();
    EXPECT_EQ(published, 2);
    EXPECT_EQ(cubit.state(), domain::SearchFilterPlants::init());
}

TEST(ObserverBlocRecommendationTest, ClimateBandFollowsTheFrostZone)
{
    const std::vector<std::pair<double, QString>> cases{
        {1, u"RM"_qs}, {6, u"RM"_qs}, {6.5, u"MW"_qs}, {8, u"MW"_qs}, {9, u"WS"_qs}, {10, u"WS"_qs}, {11, u"ST"_qs}, {13, u"ST"_qs}};
    for (const auto &[zone, band] : cases)
        EXPECT_EQ(app::ObserverBloc::climateBand(zone), band) << zone;
}

TEST(ObserverBlocRecommendationTest, APlantMustPassEveryRule)
{
    domain::SearchFilterPlants garden7zone6 = app::SearchFilterCubit::withGardenSettings(
        domain::SearchFilterPlants::init(), garden(7.0, 6, domain::SoilType::M, QList{domain::SoilConditions::K}));
    auto args = [](const QString &climate, double phMin, double phMax, qint64 frostMin, qint64 frostMax,
                   const QString &soil, std::optional<QString> lime) {
        domain::PlantArgs a;
        a.climatezone = climate;
        a.phvalue_min = phMin;
        a.phvalue_max = phMax;
        a.frostresistance_min = frostMin;
        a.frostresistance_max = frostMax;
        a.soiltype = soil;
        a.lime_stone_tolerant = lime;
        return a;
    };
    struct Case
    {
        const char *name;
        domain::PlantArgs args;
        bool passes;
    };
    const std::vector<Case> cases{
        {"all fit", args(u"M"_qs, 6, 8, 4, 8, u"LM"_qs, u"KS"_qs), true},
        {"lower-case climate is upper-cased", args(u"r"_qs, 6, 8, 4, 8, u"M"_qs, u"K"_qs), true},
        {"empty climate passes", args(u""_qs, 6, 8, 4, 8, u"M"_qs, u"K"_qs), true},
        {"climate outside the band", args(u"WS"_qs, 6, 8, 4, 8, u"M"_qs, u"K"_qs), false},
        {"pH below the plant's range", args(u"M"_qs, 7.5, 8, 4, 8, u"M"_qs, u"K"_qs), false},
        {"pH bounds are inclusive", args(u"M"_qs, 7, 7, 6, 6, u"M"_qs, u"K"_qs), true},
        {"zone above the plant's range", args(u"M"_qs, 6, 8, 1, 5, u"M"_qs, u"K"_qs), false},
        {"soil type missing", args(u"M"_qs, 6, 8, 4, 8, u"LT"_qs, u"K"_qs), false},
        {"comma-separated soils", args(u"M"_qs, 6, 8, 4, 8, u"l, m"_qs, u"K"_qs), true},
        {"no lime tolerance", args(u"M"_qs, 6, 8, 4, 8, u"M"_qs, std::nullopt), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(app::ObserverBloc::recommendable(plant(1, u"p"_qs, c.args), garden7zone6), c.passes) << c.name;

    // The default filter asks for no soil type and no tolerance.
    domain::SearchFilterPlants open = domain::SearchFilterPlants::init();
    open.pHRange = domain::RangeObject(7, 7);
    open.frostResistanceRange = domain::RangeObject(6, 6);
    EXPECT_TRUE(app::ObserverBloc::recommendable(plant(1, u"p"_qs, args(u"M"_qs, 6, 8, 4, 8, u""_qs, std::nullopt)), open));
}

// The page that owns the bloc can close while a search runs: the answer then finds no bloc.
TEST(ObserverBlocTest, ABlocDestroyedWhileItsSearchRunsTakesNoAnswer)
{
    for (const bool recommended : {false, true}) {
        hortana::test::FakePlantCatalogue catalogue;
        catalogue.searchMs = 20;
        auto bloc = std::make_unique<app::ObserverBloc>(&catalogue, app::ObserverBloc::CardCredits{});
        if (recommended)
            bloc->add(app::GetRecommendedPlantsEvent{});
        else
            bloc->add(app::GetFilteredPlantsEvent{});
        EXPECT_EQ(bloc->state().code, app::ObserverStateCode::LOADING) << recommended;
        bloc.reset();
        QElapsedTimer timer;
        timer.start();
        while (catalogue.searchesDone == 0 && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(catalogue.searchesDone, 1) << recommended;
        // The search's end is handled on the next turn of the loop.
        QCoreApplication::processEvents();
    }
}

// A search shows its first rows while the whole answer is read, still loading, and one that
// fits in them is answered by them alone; plants kept for the programming interface never show.
TEST(ObserverBlocTest, ASearchShowsItsFirstRowsWhileTheWholeAnswerIsRead)
{
    const auto catalogueOf = [](int count) {
        QList<domain::Plant> plants;
        for (int i = 1; i <= count; ++i) {
            domain::PlantArgs a;
            a.read_permission = i == 2 ? u"API"_qs : u"P"_qs;
            plants.append(plant(i, QStringLiteral("p%1").arg(i, 3, 10, QChar(u'0')), a));
        }
        return plants;
    };
    const auto idsFrom = [](int from, int to) {
        QList<qint64> out;
        for (int i = from; i <= to; ++i) {
            if (i != 2)
                out.append(i);
        }
        return out;
    };
    struct Case
    {
        const char *name;
        int plants;
        bool readsFirstRowsApart;
        // The plants of each state after the first loading one, which keeps the list before.
        std::vector<std::pair<app::ObserverStateCode, QList<qint64>>> states;
        int wholeSearches;
    };
    const std::vector<Case> cases{
        {"a long answer", 120, true,
         {{app::ObserverStateCode::LOADING, idsFrom(1, 50)}, {app::ObserverStateCode::SUCCESS, idsFrom(1, 120)}}, 1},
        {"exactly one more than the first rows", 51, true,
         {{app::ObserverStateCode::LOADING, idsFrom(1, 50)}, {app::ObserverStateCode::SUCCESS, idsFrom(1, 51)}}, 1},
        {"an answer that fits in the first rows", 50, true, {{app::ObserverStateCode::SUCCESS, idsFrom(1, 50)}}, 0},
        {"no answer", 0, true, {{app::ObserverStateCode::SUCCESS, {}}}, 0},
        {"a catalogue that reads only whole answers", 120, false,
         {{app::ObserverStateCode::SUCCESS, idsFrom(1, 120)}}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hortana::test::FakePlantCatalogue catalogue(catalogueOf(c.plants));
        catalogue.readsFirstRowsApart = c.readsFirstRowsApart;
        app::ObserverBloc bloc(&catalogue, app::ObserverBloc::CardCredits{});
        std::vector<std::pair<app::ObserverStateCode, QList<qint64>>> seen;
        QObject context;
        bloc.listen(&context, [&](const app::ObserverState &state) { seen.emplace_back(state.code, ids(state.plants)); });
        bloc.add(app::GetFilteredPlantsEvent{});
        QElapsedTimer timer;
        timer.start();
        while ((seen.empty() || seen.back().first == app::ObserverStateCode::LOADING) && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), std::make_pair(app::ObserverStateCode::LOADING, QList<qint64>{}));
        const std::vector<std::pair<app::ObserverStateCode, QList<qint64>>> after(seen.begin() + 1, seen.end());
        EXPECT_EQ(after, c.states);
        EXPECT_EQ(catalogue.searchesDone, c.wholeSearches);
        EXPECT_EQ(catalogue.firstRowReads, c.readsFirstRowsApart ? 1 : 0);
    }
}

// Once a search is done, the plants shown before it go back to the catalogue (which frees a
// long list away from this thread), whether the search found others or failed and keeps them.
TEST(ObserverBlocTest, ASearchHandsThePlantsShownBeforeItBackToTheCatalogue)
{
    const auto listOf = [](qint64 from, qint64 to) {
        QList<domain::Plant> plants;
        for (qint64 id = from; id <= to; ++id) {
            domain::PlantArgs a;
            a.read_permission = u"P"_qs;
            plants.append(plant(id, QStringLiteral("p%1").arg(id), a));
        }
        return plants;
    };
    struct Case
    {
        const char *name;
        bool recommended;
        bool secondFails;
        app::ObserverStateCode code;
        QList<qint64> shownAfter;
    };
    const std::vector<Case> cases{
        {"a search that finds others", false, false, app::ObserverStateCode::SUCCESS, {61, 62, 63}},
        {"a search that fails", false, true, app::ObserverStateCode::FAILURE, ids(listOf(1, 60))},
        {"the recommendations", true, false, app::ObserverStateCode::SUCCESS, {61, 62, 63}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hortana::test::FakePlantCatalogue catalogue(listOf(1, 60));
        catalogue.readsFirstRowsApart = true;
        app::ObserverBloc bloc(&catalogue, app::ObserverBloc::CardCredits{});
        const auto search = [&] {
            if (c.recommended)
                bloc.add(app::GetRecommendedPlantsEvent{});
            else
                bloc.add(app::GetFilteredPlantsEvent{});
            QElapsedTimer timer;
            timer.start();
            while (bloc.state().code == app::ObserverStateCode::LOADING && timer.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        };
        search();
        ASSERT_EQ(ids(bloc.state().plants), ids(listOf(1, 60)));
        ASSERT_EQ(catalogue.released.size(), 1);
        EXPECT_TRUE(catalogue.released.front().isEmpty()) << "nothing was shown before the first search";

        catalogue.plants = listOf(61, 63);
        catalogue.failSearch = c.secondFails;
        catalogue.readsFirstRowsApart = !c.secondFails;
        search();
        EXPECT_EQ(bloc.state().code, c.code);
        EXPECT_EQ(ids(bloc.state().plants), c.shownAfter);
        ASSERT_EQ(catalogue.released.size(), 2);
        EXPECT_EQ(ids(catalogue.released.back()), ids(listOf(1, 60)));
    }
}

TEST(PlantSortingTest, GroupsAlwaysAscendAndTheKeyFollowsTheDirection)
{
    auto typed = [](qint64 id, const QString &name, const QString &growtype, double height) {
        domain::PlantArgs a;
        a.growtype = growtype;
        a.height = height;
        return plant(id, name, a);
    };
    const QList<domain::Plant> plants{typed(1, u"b"_qs, u"W"_qs, 1), typed(2, u"a"_qs, u"B"_qs, 5),
                                      typed(3, u"Zed"_qs, u"B"_qs, 2), typed(4, u"c"_qs, u"X"_qs, 3),
                                      typed(5, u"d"_qs, u"S"_qs, 4), typed(6, u"e"_qs, u"F"_qs, 1),
                                      typed(7, u"f"_qs, u"X"_qs, 1)};
    struct Case
    {
        const char *name;
        app::GroupingOption grouping;
        app::SortingDirection direction;
        app::SortingOption key;
        QStringList order;
    };
    using G = app::GroupingOption;
    using D = app::SortingDirection;
    using K = app::SortingOption;
    const std::vector<Case> cases{
        // Character codes: capitals before small letters.
        {"names ascending", G::NONE, D::ASC, K::PLANTNAME,
         {u"Zed"_qs, u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs, u"f"_qs}},
        {"height descending", G::NONE, D::DESC, K::HEIGHT,
         {u"a"_qs, u"d"_qs, u"c"_qs, u"Zed"_qs, u"b"_qs, u"e"_qs, u"f"_qs}},
        // Unknown growtypes first, each a group of its own in text order (F before X: every group
        // together under its one header), then B, S, K, P, W; names descending inside a group.
        {"growtype groups", G::CATEGORY, D::DESC, K::PLANTNAME,
         {u"e"_qs, u"f"_qs, u"c"_qs, u"a"_qs, u"Zed"_qs, u"d"_qs, u"b"_qs}},
    };
    for (const Case &c : cases) {
        app::ObserverState state{app::ObserverStateCode::SUCCESS, plants};
        EXPECT_EQ(names(state.plantsSorted(c.grouping, c.direction, c.key)), c.order) << c.name;
        EXPECT_EQ(names(state.plants), c.order) << c.name << ": sorted in place";
    }
}

// Every grouping, key and direction over plants with equal names, heights and groups, unknown
// growtypes and empty categories orders exactly as comparing the plants' fields pair by pair,
// and the first rows found alone are the first rows of that order.
TEST(PlantSortingTest, EveryOrderMatchesComparingTheFieldsDirectly)
{
    const QStringList growtypes{u"B"_qs, u"S"_qs, u"K"_qs, u"P"_qs, u"W"_qs, u"PA"_qs, u"F"_qs, u""_qs};
    const QStringList categories{u"A1"_qs, u"B"_qs, u"c2"_qs, u""_qs, u"Ä"_qs};
    const QStringList commonNames{u"apfel"_qs, u"Apfel"_qs, u"Äpfel"_qs, u"Birne"_qs, u""_qs, u"zwetschge"_qs};
    QList<domain::Plant> plants;
    for (int i = 0; i < 120; ++i) {
        domain::PlantArgs a;
        a.growtype = growtypes[i % growtypes.size()];
        a.category = categories[(i / 3) % categories.size()];
        a.family = u"Familie %1"_qs.arg(i % 4);
        a.height = double((i * 7) % 5);
        a.growrate = (i * 3) % 4;
        plants.append(domain::Plant(i + 1, commonNames[(i * 5) % commonNames.size()], u"Latin %1"_qs.arg(i % 9), a));
    }
    const auto group = [](const domain::Plant &a, const domain::Plant &b, app::GroupingOption grouping) {
        static const QStringList order{u"B"_qs, u"S"_qs, u"K"_qs, u"P"_qs, u"W"_qs};
        switch (grouping) {
        case app::GroupingOption::NONE: return 0;
        case app::GroupingOption::CATEGORY: {
            const int ra = int(order.indexOf(a.growtype())), rb = int(order.indexOf(b.growtype()));
            if (ra != rb)
                return ra - rb;
            return ra < 0 ? QString::compare(a.growtype(), b.growtype()) : 0;
        }
        case app::GroupingOption::LAYER: return QString::compare(a.category().left(1), b.category().left(1));
        case app::GroupingOption::FAMILY: return QString::compare(a.family(), b.family());
        }
        return 0;
    };
    const auto key = [](const domain::Plant &a, const domain::Plant &b, app::SortingOption option) {
        switch (option) {
        case app::SortingOption::PLANTNAME: return QString::compare(a.name_common(), b.name_common());
        case app::SortingOption::LATINNAME: return QString::compare(a.name_latin(), b.name_latin());
        case app::SortingOption::HEIGHT: {
            const double x = a.height().toDouble(), y = b.height().toDouble();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        case app::SortingOption::GROWRATE: return a.growrate() < b.growrate() ? -1 : (b.growrate() < a.growrate() ? 1 : 0);
        }
        return 0;
    };
    for (const auto grouping : {app::GroupingOption::NONE, app::GroupingOption::CATEGORY, app::GroupingOption::LAYER,
                                app::GroupingOption::FAMILY}) {
        for (const auto option : {app::SortingOption::PLANTNAME, app::SortingOption::LATINNAME,
                                  app::SortingOption::HEIGHT, app::SortingOption::GROWRATE}) {
            for (const auto direction : {app::SortingDirection::ASC, app::SortingDirection::DESC}) {
                QList<domain::Plant> expected = plants;
                std::stable_sort(expected.begin(), expected.end(), [&](const domain::Plant &a, const domain::Plant &b) {
                    if (const int g = group(a, b, grouping); g != 0)
                        return g < 0;
                    const int k = key(a, b, option);
                    return direction == app::SortingDirection::ASC ? k < 0 : k > 0;
                });
                QList<domain::Plant> sorted = plants;
                app::sortPlants(sorted, grouping, direction, option);
                QList<qint64> expectedIds, sortedIds;
                for (qsizetype i = 0; i < plants.size(); ++i) {
                    expectedIds.append(expected[i].plantId());
                    sortedIds.append(sorted[i].plantId());
                }
                EXPECT_EQ(sortedIds, expectedIds) << "grouping " << int(grouping) << ", key " << int(option)
                                                  << ", direction " << int(direction);
                // The first rows alone are those of the whole order, ties and all.
                for (const qsizetype count : {qsizetype(0), qsizetype(1), qsizetype(7), qsizetype(119), qsizetype(120),
                                              qsizetype(500)}) {
                    QList<qint64> firstIds;
                    for (const domain::Plant &plant : app::firstSortedPlants(plants, count, grouping, direction, option))
                        firstIds.append(plant.plantId());
                    EXPECT_EQ(firstIds, expectedIds.first(std::min(count, expectedIds.size())))
                        << "first " << count << ", grouping " << int(grouping) << ", key " << int(option)
                        << ", direction " << int(direction);
                }
            }
        }
    }
}

TEST(ResultCubitTest, DesignTogglesMapEveryDesignInBothDirections)
{
    using Dn = app::Design;
    struct Case
    {
        Dn from;
        Dn forward; // (index + 1) mod 5
        Dn reverse;
    };
    const std::vector<Case> cases{
        {Dn::HortaplayTCG, Dn::Cap, Dn::PhotoFruit},    {Dn::Cap, Dn::Circle, Dn::HortaplayTCG},
        {Dn::Circle, Dn::PhotoFruit, Dn::Cap},          {Dn::PhotoFruit, Dn::PhotoBlossomF, Dn::Circle},
        {Dn::PhotoBlossomF, Dn::HortaplayTCG, Dn::PhotoFruit}, {Dn::Hortanacard, Dn::Cap, Dn::HortaplayTCG},
        {Dn::Mandala, Dn::Circle, Dn::Cap},             {Dn::Photo, Dn::PhotoFruit, Dn::Circle},
        {Dn::PhotoCircle, Dn::PhotoBlossomF, Dn::PhotoFruit},
    };
    for (const Case &c : cases) {
        app::ResultCubit forward;
        forward.changeActiveDesign(c.from);
        ASSERT_EQ(forward.state().activeDesign, c.from);
        forward.toggleDesign();
        EXPECT_EQ(forward.state().activeDesign, c.forward) << int(c.from);

        app::ResultCubit reverse;
        reverse.changeActiveDesign(c.from);
        reverse.toggleDesignReverse();
        EXPECT_EQ(reverse.state().activeDesign, c.reverse) << int(c.from);
    }
}

TEST(ResultCubitTest, PhotoDesignFallsBackToPhotoCircleForAPlantWithoutImages)
{
    app::ResultCubit cubit;
    cubit.changeActiveDesign(app::Design::Photo);
    EXPECT_EQ(cubit.state().activeDesign, app::Design::Photo) << "no plant shown yet";
    EXPECT_DOUBLE_EQ(cubit.state().activeDesignAspectRatio(), 1.0);

    domain::PlantArgs withImage;
    withImage.image_card_url = {u"https://x/card.jpg"_qs};
    cubit.selectPlant(plant(1, u"with"_qs, withImage));
    EXPECT_EQ(cubit.state().activeDesign, app::Design::HortaplayTCG) << "selecting resets the design";
    cubit.changeActiveDesign(app::Design::Photo);
    EXPECT_EQ(cubit.state().activeDesign, app::Design::Photo);
    EXPECT_DOUBLE_EQ(cubit.state().activeDesignAspectRatio(), 4.0 / 3.0);

    cubit.selectPlant(plant(2, u"without"_qs));
    cubit.changeActiveDesign(app::Design::Photo);
    EXPECT_EQ(cubit.state().activeDesign, app::Design::PhotoCircle);
}

TEST(ResultCubitTest, TogglesCycleAndSortingIsAnnounced)
{
    app::SnackbarMessengerCubit snackbar;
    app::ResultCubit cubit(&snackbar, [](const QString &key, const QVariantMap &) { return u"<"_qs + key + u">"_qs; });
    EXPECT_EQ(cubit.state(), app::ResultState{}) << "first state";
    EXPECT_EQ(cubit.state().viewType, app::ViewType::ListViewCardLarge);

    QStringList announced;
    snackbar.listen(&snackbar, [&](const app::SnackbarMessage &m) {
        announced << m.text;
        EXPECT_EQ(m.durationMs, 2000);
        EXPECT_EQ(m.background, u"primary"_qs);
    });
    for (int i = 0; i < 4; ++i)
        cubit.toggleSorting();
    EXPECT_EQ(cubit.state().sortingOption, app::SortingOption::PLANTNAME);
    EXPECT_EQ(announced, (QStringList{u"<tSORTED_BY>: <tLATINNAME>"_qs, u"<tSORTED_BY>: <tHEIGHT>"_qs,
                                      u"<tSORTED_BY>: <tGROWRATE>"_qs, u"<tSORTED_BY>: <tPLANTNAME>"_qs}));

    QList<app::GroupingOption> groupings;
    for (int i = 0; i < 4; ++i) {
        cubit.toggleGrouping();
        groupings << cubit.state().groupingOption;
    }
    EXPECT_EQ(groupings, (QList{app::GroupingOption::CATEGORY, app::GroupingOption::LAYER, app::GroupingOption::FAMILY,
                                app::GroupingOption::NONE}));

    cubit.toggleSortingDirection();
    EXPECT_EQ(cubit.state().sortingDirection, app::SortingDirection::DESC);
    cubit.toggleSortingDirection();
    EXPECT_EQ(cubit.state().sortingDirection, app::SortingDirection::ASC);

    cubit.gridView(app::GridColumns::three);
    EXPECT_EQ(cubit.state().viewType, app::ViewType::GridView);
    cubit.setColumnsFromInt(2);
    cubit.setColumnsFromInt(7);
    EXPECT_EQ(cubit.state().numberColumns, app::GridColumns::two);
    cubit.listView();
    EXPECT_EQ(cubit.state().viewType, app::ViewType::ListView);
    EXPECT_EQ(cubit.state().numberColumns, app::GridColumns::two) << "other options stay";
}
