// The food and firewood self-sufficiency views of a garden as a user works them: the stored
// switches and which plants they count, the garden's animals loaded, added, opened and
// deleted (a refused insert or delete tells the user), the coverage text, and the heating
// demand slider with its stored value and the growth part from one year of stock.
#include "presentation/self_sufficiency/firewood_self_sufficiency_model.h"
#include "presentation/self_sufficiency/food_self_sufficiency_model.h"
#include "presentation/self_sufficiency/self_sufficiency_backend.h"
#include "presentation/statistics/garden_handle.h"
#include "domain/core/db_failure.h"
#include "support/ui_harness.h"
#include "../plant_details/community_scene.h"
#include "../statistics/statistics_ui_fixture.h"

#include <QCoroTimer>

#include <gtest/gtest.h>

using hortana::presentation::FirewoodSelfSufficiencyModel;
using hortana::presentation::FoodSelfSufficiencyModel;
using hortana::presentation::GardenHandle;
using hortana::presentation::SelfSufficiencyBackend;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;
using namespace hortana;

namespace {

// An animal whose group yields `kcal` a year (one unit of one gram at `kcal` per gram).
domain::GardenAnimal animal(qint64 id, const QString &name, qint64 count, double kcal)
{
    // The ids are offset by 100, so a species id never equals the id of the kept animal built from
    // it here.
    domain::Animal species;
    species.id = 100 + id;
    species.nameCommon = name;
    // With `kcal` at 0 the species gets no product at all, which is the case of an animal without
    // yearly amounts.
    if (kcal > 0) {
        domain::AnimalProduct eggs;
        eggs.type = u"eggs"_qs;
        // The amount is per head, so the group's size cancels out: 6 hens at 1/6 piece each give 1
        // piece of 1 g, and at 30000 per gram the group yields 30000 kcal. `count` must not be 0
        // when `kcal` is above 0.
        eggs.amountPerYear = 1.0 / double(count);
        eggs.unit = u"pieces"_qs;
        eggs.gramPerUnit = 1.0;
        eggs.calPerG = kcal;
        eggs.protein = 10;
        species.products.append(eggs);
    }
    domain::GardenAnimal kept;
    kept.id = id;
    // The same id as the test garden's, which is why the tests expect a load for garden 12.
    kept.gardenId = 12;
    kept.animalId = species.id;
    kept.animal = species;
    kept.count = count;
    return kept;
}

// Counts a backend call as unanswered for as long as it runs.
class Answering final
{
public:
    // As a local of a coroutine the object lives in the coroutine's frame, so the count stays
    // raised across a `co_await` and falls on every way out, a failure's early `co_return`
    // included. The counter is held by reference and must outlive the call.
    explicit Answering(int &unanswered) : m_unanswered(unanswered) { ++m_unanswered; }
    ~Answering() { --m_unanswered; }
    // A copy would lower the count a second time without having raised it.
    Answering(const Answering &) = delete;
    Answering &operator=(const Answering &) = delete;

private:
    int &m_unanswered;
};

// Replaces the backend with one kept in memory. Its functions write to the members below, so a
// test prepares the stored state, drives the view or model, and then reads what was called, logged
// or shown. The animal calls answer after a short sleep, so their results need `waitFor`.
class SelfSufficiencyViewsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SelfSufficiencyBackend backend;
        // A key that was never stored gives `nullopt`, which is different from a stored `false`.
        backend.getBool = [this](const QString &key) -> std::optional<bool> {
            return bools.contains(key) ? std::optional<bool>(bools.value(key)) : std::nullopt;
        };
        backend.setBool = [this](const QString &key, bool on) { bools.insert(key, on); };
        backend.getDouble = [this](const QString &key) -> std::optional<double> {
            return doubles.contains(key) ? std::optional<double>(doubles.value(key)) : std::nullopt;
        };
        backend.setDouble = [this](const QString &key, double value) { doubles.insert(key, value); };
        // The garden id is noted before the first suspension, so a test can see at once that a
        // load has started. `loadFails` and `stored` are read only after the sleep: their values
        // at that moment decide the answer, not those at the call.
        backend.loadAnimals = [this](qint64 gardenId) -> QCoro::Task<domain::Result<QList<domain::GardenAnimal>>> {
            loads.append(gardenId);
            const Answering answering(unanswered);
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
            if (loadFails)
                co_return domain::fail<domain::UnexpectedFailure>();
            // A copy: returning the member itself would move it away.
            co_return QList<domain::GardenAnimal>(stored);
        };
        // The record is taken by value, so the coroutine's frame owns it across the sleep. A
        // refusal leaves both `stored` and `inserted` untouched.
        backend.insertAnimal = [this](domain::GardenAnimal kept) -> QCoro::Task<domain::Result<domain::GardenAnimal>> {
            const Answering answering(unanswered);
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            if (refuse)
                co_return domain::fail<domain::InsertFailure>();
            // The id comes from the size before the insert: with one animal stored the new one
            // gets 91. Ids can repeat if a test deletes between two inserts.
            kept.id = 90 + stored.size();
            inserted.append(kept);
            // The new animal goes to the front, so after an insert the older rows move down by
            // one. The delete by row further below depends on this.
            stored.prepend(kept);
            co_return kept;
        };
        backend.removeAnimal = [this](qint64 id) -> QCoro::Task<domain::UnitResult> {
            const Answering answering(unanswered);
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            if (refuse)
                co_return domain::fail<domain::DeleteFailure>();
            removed.append(id);
            // An id that isn't stored removes nothing, yet the call still succeeds and is noted in
            // `removed`.
            stored.removeIf([id](const domain::GardenAnimal &a) { return a.id == id; });
            co_return domain::Unit{};
        };
        // Answers with the key and its arguments instead of a translation, so expectations don't
        // depend on a language. A `QVariantMap` iterates in key order, which keeps the text
        // stable: `percent` at 100 gives `tCOVERS_PERCENT_OF_DAILY_NEED(percent=100)`, and a key
        // without arguments comes back as it is.
        backend.text = [](const QString &key, const QVariantMap &args) {
            QStringList parts;
            for (auto it = args.cbegin(); it != args.cend(); ++it)
                parts.append(it.key() + u'=' + it.value().toString());
            return parts.isEmpty() ? key : key + u'(' + parts.join(u',') + u')';
        };
        backend.info = [this](const QString &line) { infos.append(line); };
        backend.error = [this](const QString &line) { errors.append(line); };
        backend.showError = [this](const QString &key) { shown.append(key); };
        presentation::installSelfSufficiencyBackend(backend);
    }
    void TearDown() override
    {
        // Reads still on their way would end in the next test's fixture.
        EXPECT_TRUE(UiHarness::waitFor([this] { return unanswered == 0; }));
        // Comes after the wait, because a suspended lambda coroutine still reaches the fixture
        // through the lambda's own capture, so the functions have to stay in place until the last
        // call has answered.
        presentation::installSelfSufficiencyBackend(std::nullopt);
    }

    // Loads an empty page and places `body`, a piece of QML, in a white rectangle filling it.
    // Returns null if either step fails, with the QML error in the test's output. The body has to
    // give its view an `objectName` for `find` and `modelOf` to reach it. A second call in one
    // test builds a new view.
    QQuickItem *scene(const QByteArray &body, QSize size)
    {
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, size))
            return nullptr;
        QString error;
        QQuickItem *item = statsui::place(ui,
                                          "import QtQuick\nimport QtQuick.Controls\nimport Hortana.SelfSufficiency\n"
                                          "Rectangle { color: 'white'; anchors.fill: parent\n" + body + "\n}\n",
                                          &error);
        EXPECT_NE(item, nullptr) << error.toStdString();
        return item;
    }
    QQuickItem *find(const QString &name) const { return statsui::findItem(ui, name); }
    // Reads the view's `model` property. The result is null if there is no such view or if its
    // model isn't a `T`, so callers check it before use where that isn't certain.
    template <class T>
    T *modelOf(const QString &name) const
    {
        QQuickItem *view = find(name);
        return view ? qobject_cast<T *>(view->property("model").value<QObject *>()) : nullptr;
    }

    QHash<QString, bool> bools;
    QHash<QString, double> doubles;
    // What the next load answers with. Changing it doesn't touch a view until that view loads
    // again.
    QList<domain::GardenAnimal> stored;
    QList<domain::GardenAnimal> inserted;
    QList<qint64> removed;
    // The garden id of each load in the order of the calls, failed loads included, so its size
    // tells whether an action read the list again.
    QList<qint64> loads;
    // The backend calls that have not answered yet.
    int unanswered = 0;
    bool loadFails = false;
    // Refuses inserts and deletes alike, while loads follow `loadFails` alone.
    bool refuse = false;
    QStringList infos;
    QStringList errors;
    QStringList shown;
    // Declared last and so destroyed first: the views are gone before the stores above them.
    UiHarness ui;
};

// 100 kg a year at `kcalPerKg` (the catalogue counts kcal per gram).
domain::GardenPlant crop(qint64 id, const QString &name, double kcalPerKg,
                         const std::function<void(domain::GardenPlant::Fields &)> &set = {})
{
    return statsui::gardenPlant(id,
                                statsui::plant(100 + id, name,
                                               [&](domain::PlantArgs &a) {
                                                   // 10 t per hectare is 1 kg per m², so the crown's
                                                   // 100 m² give 100 kg.
                                                   a.harvest_ton_per_ha = u"10"_qs;
                                                   // 10 kcal per kg becomes 0.01 per gram, and 100 kg
                                                   // of it 1000 kcal.
                                                   a.cal_per_g = QString::number(kcalPerKg / 1000.0);
                                               }),
                                [&](domain::GardenPlant::Fields &f) {
                                    // 100 m²: a crown of 11.28 m.
                                    f.diameter = 2.0 * std::sqrt(100.0 / 3.14159265358979);
                                    // These three values make a plant that counts with every
                                    // switch off. `set` runs after them, so a test overrides just
                                    // the one that matters.
                                    f.plantStatus = domain::PlantStatus::planted;
                                    f.isPlanted = true;
                                    f.layer = domain::PlantLayer::B;
                                    // Calling an empty `std::function` would throw, hence the
                                    // check.
                                    if (set)
                                        set(f);
                                });
}

// Each plant has twice the kcal of the one before, so every selection has its own total and a
// wrongly counted plant can't hide behind another. The apple gives 1000 kcal, the potato 2000, the
// quince 4000, the dead pear 8000 and the planned plum 16000.
domain::Garden foodGarden()
{
    return statsui::garden({
        crop(1, u"Apfel"_qs, 10),
        crop(2, u"Kartoffel"_qs, 20, [](auto &f) { f.layer = domain::PlantLayer::G; }),
        crop(3, u"Quitte"_qs, 40, [](auto &f) { f.isPlanted = false; }),
        crop(4, u"Birne"_qs, 80, [](auto &f) { f.plantStatus = domain::PlantStatus::dead; }),
        crop(5, u"Pflaume"_qs, 160, [](auto &f) { f.plantStatus = domain::PlantStatus::idea; }),
    });
}

} // namespace

TEST_F(SelfSufficiencyViewsTest, EachSwitchAddsItsPlantsAndIsStored)
{
    GardenHandle garden(foodGarden());
    ASSERT_NE(scene("GardenSelfSufficiencyFood { objectName: 'food'; width: parent.width }", {420, 900}), nullptr);
    find(u"food"_qs)->setProperty("garden", QVariant::fromValue(&garden));
    FoodSelfSufficiencyModel *food = modelOf<FoodSelfSufficiencyModel>(u"food"_qs);
    ASSERT_NE(food, nullptr);
    const double apple = food->kcal();
    // The expectations below are multiples of this value, and with 0 they would hold for any
    // selection.
    ASSERT_GT(apple, 0.0);
    // The annual, the plant outside the fixed plan, the dead and the planned one are left out.
    EXPECT_EQ(infos.last(), u"Calculating self-sufficiency... includeAnnuals=false, plantCount=1"_qs);
    const struct
    {
        const char *switchName;
        double addedShare; // of the apple's kcal
        const char *key;
        const char *line;
    } cases[] = {
        {"includeAnnualsSwitchControl", 2, FoodSelfSufficiencyModel::annualsKey, "Include annual crops switched to: true"},
        {"includeOptionalsSwitchControl", 4, FoodSelfSufficiencyModel::optionalsKey,
         "Include optional crops switched to: true"},
    };
    // The switches stay on from case to case, so the expected total grows: 1000 for the apple,
    // 3000 with the annual, 7000 with the optional plant as well.
    double expected = apple;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.switchName);
        ASSERT_TRUE(ui.click(find(QString::fromLatin1(c.switchName))));
        expected += c.addedShare * apple;
        EXPECT_NEAR(food->kcal(), expected, 1e-6);
        // `value` gives false for a missing key, so true means the switch was written and is on.
        EXPECT_TRUE(bools.value(QString::fromLatin1(c.key)));
        EXPECT_TRUE(infos.contains(QString::fromLatin1(c.line)));
    }
    // The fruit weight counts the plants only: three plants of 100 kg.
    EXPECT_EQ(food->fruitWeightText(), u"300.0 kg"_qs);
    ui.screenshot(u"self_sufficiency_food_animals_off"_qs);

    // A new view starts with the stored switches.
    ASSERT_NE(scene("GardenSelfSufficiencyFood { objectName: 'food'; width: parent.width }", {420, 900}), nullptr);
    find(u"food"_qs)->setProperty("garden", QVariant::fromValue(&garden));
    food = modelOf<FoodSelfSufficiencyModel>(u"food"_qs);
    EXPECT_TRUE(food->includeAnnuals());
    EXPECT_TRUE(food->includeOptionals());
    // The animals' switch was never touched and stays off, so the other two weren't stored under
    // its key.
    EXPECT_FALSE(food->includeAnimals());
    EXPECT_NEAR(food->kcal(), expected, 1e-6);
}

TEST_F(SelfSufficiencyViewsTest, AnimalsAddToTheFoodButNotToTheFruitWeight)
{
    stored = {animal(2, u"Hühner"_qs, 6, 30000), animal(1, u"Enten"_qs, 2, 0)};
    GardenHandle garden(foodGarden());
    ASSERT_NE(scene("GardenSelfSufficiencyFood { objectName: 'food'; width: parent.width }", {420, 900}), nullptr);
    find(u"food"_qs)->setProperty("garden", QVariant::fromValue(&garden));
    FoodSelfSufficiencyModel *food = modelOf<FoodSelfSufficiencyModel>(u"food"_qs);
    // The list arrives only after the backend's sleep, so nothing about animals can be checked
    // before this.
    ASSERT_TRUE(UiHarness::waitFor([&] { return food->animals().size() == 2; }));
    EXPECT_EQ(loads, QList<qint64>{12});
    // Taken with the animals loaded but their switch off, so this is the plants' share alone: 1000
    // kcal from the apple.
    const double plants = food->kcal();
    const QString weight = food->fruitWeightText();
    EXPECT_FALSE(find(u"animalList"_qs)->isVisible());

    ASSERT_TRUE(ui.click(find(u"includeAnimalsSwitchControl"_qs)));
    EXPECT_TRUE(bools.value(QString::fromLatin1(FoodSelfSufficiencyModel::animalsKey)));
    EXPECT_NEAR(food->kcal(), plants + 30000, 1e-6);
    EXPECT_EQ(food->fruitWeightText(), weight);
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.items(u"animalRow"_qs).size() == 2; }));
    const QVariantList rows = food->animals();
    EXPECT_EQ(rows[0].toMap().value(u"title"_qs).toString(), u"6× Hühner"_qs);
    // 6 hens at 1/6 piece each make the 1 in the text.
    EXPECT_EQ(rows[0].toMap().value(u"subtitle"_qs).toString(), u"1 eggs  ·  30000 kcal/a"_qs);
    // An animal without yearly amounts feeds nobody.
    EXPECT_EQ(rows[1].toMap().value(u"subtitle"_qs).toString(), u"0 kcal/a"_qs);
    ui.screenshot(u"self_sufficiency_food_animals_on"_qs);

    // A failed reload is logged and keeps the list.
    loadFails = true;
    food->loadAnimals();
    // The wait is on the log, since the list looks the same before and after a failed reload.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors.last(), u"Failed to load garden animals: UnexpectedFailure"_qs);
    EXPECT_EQ(food->animals().size(), 2);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(SelfSufficiencyViewsTest, AddingAndDeletingReloadAndARefusalKeepsTheRowAndTellsTheUser)
{
    stored = {animal(2, u"Hühner"_qs, 6, 30000)};
    // Stored before the view is made, so the view starts with the animals switched on and its rows
    // can be clicked later.
    bools.insert(QString::fromLatin1(FoodSelfSufficiencyModel::animalsKey), true);
    GardenHandle garden(foodGarden());
    ASSERT_NE(scene("GardenSelfSufficiencyFood { objectName: 'food'; width: parent.width }", {420, 900}), nullptr);
    find(u"food"_qs)->setProperty("garden", QVariant::fromValue(&garden));
    FoodSelfSufficiencyModel *food = modelOf<FoodSelfSufficiencyModel>(u"food"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return food->animals().size() == 1; }));

    // The add dialog's whole record is stored, in the view's garden, and the list read again.
    domain::GardenAnimal geese = animal(0, u"Gänse"_qs, 3, 0);
    // The id and the garden id are left empty, so the values found in the stored record must have
    // been filled in on the way.
    geese.id.reset();
    geese.animalId = 105;
    geese.gardenId.reset();
    geese.productOverrides = {{u"eggs"_qs, 40.0, 0.5}};
    geese.ownLaborMinutesPerYear = 120;
    food->addAnimal(QVariant::fromValue(geese));
    ASSERT_TRUE(UiHarness::waitFor([&] { return food->animals().size() == 2; }));
    ASSERT_EQ(inserted.size(), 1);
    // The backend gave the id and the view's garden its own. With both copied over, the comparison
    // is about the rest of the record, such as the overrides and the labour.
    geese.id = inserted[0].id;
    geese.gardenId = foodGarden().fields().id;
    EXPECT_EQ(inserted[0], geese);
    // One load for setting the garden and one after the insert.
    EXPECT_EQ(loads.size(), 2);
    // Anything but a record stores nothing.
    food->addAnimal(QVariantMap{{u"animalId"_qs, 105}});
    EXPECT_EQ(inserted.size(), 1);

    // A refused delete keeps the row and says so; a refused insert too.
    refuse = true;
    // The argument is a row, not an id: the geese were put in front, so row 1 holds the hens with
    // id 2.
    food->deleteAnimal(1);
    ASSERT_TRUE(UiHarness::waitFor([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown, QStringList{u"tGARDEN_ANIMAL_DELETE_FAILED"_qs});
    EXPECT_EQ(errors.last(), u"Delete garden animal failed: DeleteFailure"_qs);
    EXPECT_EQ(food->animals().size(), 2);
    food->addAnimal(QVariant::fromValue(geese));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown.size() == 2; }));
    EXPECT_EQ(shown.last(), u"tGARDEN_ANIMAL_ADD_FAILED"_qs);
    EXPECT_EQ(errors.last(), u"Insert garden animal failed: InsertFailure"_qs);
    // Neither refusal read the list again.
    EXPECT_EQ(loads.size(), 2);

    // A delete that goes through reloads the list.
    refuse = false;
    food->deleteAnimal(1);
    ASSERT_TRUE(UiHarness::waitFor([&] { return food->animals().size() == 1; }));
    EXPECT_EQ(removed, QList<qint64>{2});
    EXPECT_EQ(loads.size(), 3);

    // A row opens its page, whose closing reads the list again; a scene has no router to
    // push it on, so the list is read again at once.
    ASSERT_TRUE(ui.click(ui.items(u"animalRow"_qs).first()));
    ASSERT_TRUE(UiHarness::waitFor([&] { return loads.size() == 4; }));
}

TEST_F(SelfSufficiencyViewsTest, AGardenWithoutIdHasNoAnimalFunctionsAndLateResultsAreDropped)
{
    test::community::RecordedSnacks snacks;
    domain::Garden::Fields f = foodGarden().fields();
    // Without an id there is nothing to load animals for, so the backend must not even be asked.
    f.id = std::nullopt;
    GardenHandle noId{domain::Garden(f)};
    ASSERT_NE(scene("GardenSelfSufficiencyFood { objectName: 'food'; width: parent.width }", {420, 900}), nullptr);
    find(u"food"_qs)->setProperty("garden", QVariant::fromValue(&noId));
    EXPECT_TRUE(loads.isEmpty());
    // The future view's simulated garden: "Add animal" says why it adds nothing, no picker opens.
    QQuickItem *add = qobject_cast<QQuickItem *>(find(u"addAnimalButton"_qs));
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(ui.click(add));
    EXPECT_TRUE(UiHarness::waitFor([&] {
        return snacks.texts().contains(u"Animals are added to the garden as it is now: switch to \"Now\" to add one."_qs);
    })) << snacks.texts().join(u" | "_qs).toStdString();
    EXPECT_TRUE(ui.openPopupNames().isEmpty()) << ui.openPopupNames().join(u", "_qs).toStdString();

    // The view goes while its animals load: nothing arrives anywhere.
    stored = {animal(2, u"Hühner"_qs, 6, 30000)};
    GardenHandle garden(foodGarden());
    {
        // The model is destroyed at the end of this block while the backend still sleeps for 20
        // ms. The event loop doesn't run in between, so the load can't finish earlier.
        FoodSelfSufficiencyModel model;
        model.setGarden(&garden);
        ASSERT_EQ(loads.size(), 1);
    }
    // Lets the load answer with its model already gone. It must neither touch the model nor log an
    // error.
    ASSERT_TRUE(UiHarness::waitFor([this] { return unanswered == 0; }));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(SelfSufficiencyViewsTest, TheCoverageTextThroughTheView)
{
    // The need is 2000 kcal a day. 1999 kcal rounds to 100 percent but is still short of a day, so
    // the unrounded value picks the text. 15 days are 2 weeks and 1 day, 61 days are 2 months of
    // 30 days and 1 day, and 730 days are 2 years of 365.
    const struct
    {
        double kcal;
        const char *text;
    } cases[] = {
        {1999, "tCOVERS_PERCENT_OF_DAILY_NEED(percent=100)"},
        {1, "tCOVERS_PERCENT_OF_DAILY_NEED(percent=0)"},
        {2000, "tCOVERS_DURATION(duration=1 tDAY)"},
        {15 * 2000, "tCOVERS_DURATION(duration=2 tWEEKS 1 tDAY)"},
        {61 * 2000, "tCOVERS_DURATION(duration=2 tMONTHS 1 tDAY)"},
        {730 * 2000, "tCOVERS_DURATION(duration=2 tYEARS)"},
    };
    // The garden has no plants, so with this switch on the one animal's kcal are the whole total.
    bools.insert(QString::fromLatin1(FoodSelfSufficiencyModel::animalsKey), true);
    GardenHandle garden(statsui::garden({}));
    ASSERT_NE(scene("GardenSelfSufficiencyFood { objectName: 'food'; width: parent.width }", {420, 900}), nullptr);
    FoodSelfSufficiencyModel *food = modelOf<FoodSelfSufficiencyModel>(u"food"_qs);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        stored = {animal(1, u"Kuh"_qs, 1, c.kcal)};
        // The garden is taken away and set again so that each case loads its own animal.
        find(u"food"_qs)->setProperty("garden", QVariant());
        find(u"food"_qs)->setProperty("garden", QVariant::fromValue(&garden));
        // The size alone could still be that of the previous case's list, so the load must have
        // ended too.
        ASSERT_TRUE(UiHarness::waitFor([&] { return !food->loadingAnimals() && food->animals().size() == 1; }));
        EXPECT_EQ(find(u"foodCoverage"_qs)->property("text").toString(), QString::fromLatin1(c.text));
    }
}

TEST_F(SelfSufficiencyViewsTest, TheDemandSliderStepsByAThousandKeepsItsBoxAndIsStored)
{
    // 60 trees of 4 m and 10 m at 1,500 kWh a stacked cubic metre: about 6,150 kWh.
    QList<domain::GardenPlant> trees;
    trees.append(statsui::gardenPlant(1, statsui::plant(101, u"Eiche"_qs, [](domain::PlantArgs &a) { a.kwh_per_rm = 1500; }),
                                      [](domain::GardenPlant::Fields &f) {
                                          f.diameter = 4.0;
                                          f.height = 10;
                                          f.copies = 60;
                                          f.plantStatus = domain::PlantStatus::planted;
                                      }));
    GardenHandle garden(statsui::garden(trees));
    // The two ends of the scale: about 6150 kWh last 1.23 years at 5000 kWh a year, but only 0.12
    // years at 50000.
    for (const double demand : {5000.0, 50000.0}) {
        SCOPED_TRACE(demand);
        ASSERT_NE(scene("GardenFirewoodSelfSufficiency { objectName: 'firewood'; width: parent.width }", {420, 500}),
                  nullptr);
        find(u"firewood"_qs)->setProperty("garden", QVariant::fromValue(&garden));
        FirewoodSelfSufficiencyModel *firewood = modelOf<FirewoodSelfSufficiencyModel>(u"firewood"_qs);
        QQuickItem *slider = find(u"heatingDemandSlider"_qs);
        EXPECT_EQ(slider->property("from").toDouble(), 5000.0);
        EXPECT_EQ(slider->property("to").toDouble(), 50000.0);
        EXPECT_EQ(slider->property("stepSize").toDouble(), 1000.0);
        firewood->setDemandKwh(demand);
        QQuickItem *box = find(u"heatingDemandValue"_qs);
        // The box has the same width for the shortest and the longest value, and the text has to
        // fit into it.
        EXPECT_EQ(box->width(), 90.0);
        EXPECT_EQ(box->property("text").toString(), QString::number(demand, 'f', 0) + u" kWh"_qs);
        EXPECT_LE(box->property("contentWidth").toDouble(), 90.0);
        // The growth part shows only from one year of stock.
        EXPECT_EQ(firewood->figures().yearsIfCut >= 1.0, demand == 5000.0);
        EXPECT_EQ(find(u"growthPart"_qs)->isVisible(), demand == 5000.0);
        ui.screenshot(u"self_sufficiency_firewood_%1"_qs.arg(int(demand)));
    }
    // Off-scale and between-step demands are held to the scale; the demand stays stored.
    FirewoodSelfSufficiencyModel model;
    // A new model starts from the store, where the loop's last pass left 50000.
    EXPECT_EQ(model.demandKwh(), 50000.0);
    // 5499 goes down to 5000 and 21600 below goes up to 22000, so a demand is rounded to the
    // nearest thousand, not cut off.
    model.setDemandKwh(5499);
    EXPECT_EQ(model.demandKwh(), 5000.0);
    model.setDemandKwh(120000);
    EXPECT_EQ(model.demandKwh(), 50000.0);
    model.setDemandKwh(21600);
    EXPECT_EQ(doubles.value(QString::fromLatin1(FirewoodSelfSufficiencyModel::demandKey)), 22000.0);
    EXPECT_TRUE(infos.contains(u"Heating demand → 22000"_qs));
    // Shares nothing with the model above but the store, as after a new start of the app.
    FirewoodSelfSufficiencyModel afterRestart;
    EXPECT_EQ(afterRestart.demandKwh(), 22000.0);

    // Without living plants only the hint shows.
    GardenHandle gone(statsui::garden({statsui::gardenPlant(2, statsui::plant(102, u"Fichte"_qs), [](auto &f) {
        f.plantStatus = domain::PlantStatus::dead;
    })}));
    // The view is the one from the loop's last pass, so this also checks that a shown view changes
    // over to the hint.
    find(u"firewood"_qs)->setProperty("garden", QVariant::fromValue(&gone));
    EXPECT_TRUE(find(u"firewoodNoPlants"_qs)->isVisible());
    EXPECT_FALSE(find(u"firewoodFigures"_qs)->isVisible());
}
