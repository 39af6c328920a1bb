// The AI-added plant editor's state: stored codes read and written back, what a save
// writes (and what it leaves as stored), and the one upsert it makes.
#include "presentation/plant_editors/edit_ai_plant_codes.h"
#include "presentation/plant_editors/edit_ai_plant_logic.h"
#include "presentation/plant_editors/plant_editor_backend.h"

#include "domain/core/db_failure.h"
#include "support/ui_harness.h"

#include <QCoroTask>
#include <gtest/gtest.h>

using namespace hortana;
using presentation::EditAIPlantLogic;
using presentation::PlantEditorBackend;
namespace aiplant = presentation::aiplant;

namespace {

template <class T>
T awaitTask(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// Each test gets its own fixture object, so recorded upserts and errors start empty and the
// switches start at their defaults.
class EditAIPlantLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PlantEditorBackend backend;
        // Reads the field at call time, which lets a test set `user` after SetUp has already
        // installed the backend.
        backend.currentUser = [this]() { return user; };
        // Differs on purpose from the "en" that one save case stores, so that case can tell the
        // app's language from the plant's.
        backend.language = [] { return u"de"_qs; };
        // A fixed clock keeps the tests independent of the day they run on.
        backend.now = [] { return QDateTime(QDate(2026, 5, 1), QTime(12, 0)); };
        // The plant is taken by value because a coroutine's frame keeps its own copy of value
        // parameters, whereas a reference could dangle after a suspension.
        backend.upsert = [this](domain::Plant plant, QDateTime) -> QCoro::Task<domain::Result<domain::Plant>> {
            // Recorded before the failure switch is looked at, so `upserts` counts attempts, not
            // successes.
            upserts.append(plant);
            if (failSave)
                co_return std::unexpected(domain::DBFailure::unexpectedWithMessage(u"offline"_qs));
            // Echoes the plant, so what `save` hands back can be checked as the values that were
            // sent.
            co_return plant;
        };
        // Keeps the first text only; the second argument is dropped, so tests cannot assert on it.
        backend.error = [this](const QString &message, const QString &) { errors << message; };
        backend.findExact = [this](QString latin) -> QCoro::Task<std::optional<domain::Plant>> {
            // Ignores case in the Latin name, and with `existing` empty every lookup finds
            // nothing.
            if (existing && existing->name_latin().compare(latin, Qt::CaseInsensitive) == 0)
                co_return existing;
            co_return std::nullopt;
        };
        backend.online = [this] { return online; };
        PlantEditorBackend::install(backend);
    }
    // The callbacks capture this fixture, so they must be uninstalled before it is destroyed.
    void TearDown() override { PlantEditorBackend::install(std::nullopt); }

    // A stored plant (id 7) with the catalogue's values changed by `set`.
    static domain::Plant stored(const std::function<void(domain::PlantArgs &)> &set = {}, qint64 id = 7)
    {
        domain::PlantArgs args;
        // The default is set before `set` runs, so a case can replace it, for example with "P" or
        // "S".
        args.read_permission = u"USER"_qs;
        if (set)
            set(args);
        // Id 7 stands for a plant already in the catalogue; tests pass id 0 for a new one, which
        // takes another path on save: formatted name, duplicate check and the "USER+AI"
        // visibility.
        return domain::Plant(id, u"Apfel"_qs, u"Malus domestica"_qs, args);
    }
    // Runs one full round trip in a fresh editor: load, edit if an edit is given, save. The edit
    // has to come after `init`, which fills the state from the plant.
    domain::Plant saved(const domain::Plant &plant, const std::function<void(EditAIPlantLogic &)> &edit = {})
    {
        EditAIPlantLogic logic;
        logic.init(plant);
        if (edit)
            edit(logic);
        const std::optional<domain::Plant> result = awaitTask(logic.save());
        EXPECT_TRUE(result);
        // On a failed save the unsaved plant is returned, so the caller's checks still run instead
        // of reading an empty optional; the expectation above has already marked the test as
        // failed.
        return result ? *result : plant;
    }

    // Empty means nobody is signed in, and the author then becomes "unknown".
    std::optional<domain::CustomUser> user;
    QList<domain::Plant> upserts;
    QStringList errors;
    // Makes each upsert return a failure while still recording it.
    bool failSave = false;
    // Does not stop an upsert; it decides which message a failed save shows.
    bool online = true;
    // The one plant the lookup by Latin name can find.
    std::optional<domain::Plant> existing;
};

} // namespace

TEST(EditAIPlantCodesTest, StoredCodesAndNamesAreReadAndWrittenBack)
{
    // Plain comma text is split and trimmed, and the stored order is kept.
    EXPECT_EQ(aiplant::parseCodes(u"Fruit, Leaves"_qs), (QStringList{u"Fruit"_qs, u"Leaves"_qs}));
    // A JSON list drops repeats and keeps the first position: Seed, Fruit, Seed gives Seed, Fruit.
    EXPECT_EQ(aiplant::parseCodes(u"[\"Seed\",\"Fruit\",\"Seed\"]"_qs), (QStringList{u"Seed"_qs, u"Fruit"_qs}));
    // A quoted text is one JSON string, so its comma is part of the code and does not split it.
    EXPECT_EQ(aiplant::parseCodes(u"\"Fruit,Leaves\""_qs), QStringList{u"Fruit,Leaves"_qs});
    EXPECT_EQ(aiplant::parseCodes(u"  "_qs), QStringList{});
    EXPECT_EQ(aiplant::parseCodes(std::nullopt), QStringList{});
    // Valid JSON that is neither list nor string is still kept as its text, so an odd stored value
    // is not lost.
    EXPECT_EQ(aiplant::parseCodes(u"42"_qs), QStringList{u"42"_qs});
    // Writing sorts, so the same choice gives the same text whatever the order of clicks.
    EXPECT_EQ(aiplant::encodeCodes({u"Leaves"_qs, u"Fruit"_qs}), u"[\"Fruit\",\"Leaves\"]"_qs);
    // No codes are written as an empty list, whereas no months are written as an empty text.
    EXPECT_EQ(aiplant::encodeCodes({}), u"[]"_qs);
    // Months differ from codes: "x" is skipped, but the repeated 3 stays, and so do both 3s when
    // written back.
    EXPECT_EQ(aiplant::parseMonths(u"5,3, x,3"_qs), (QList<int>{5, 3, 3}));
    EXPECT_EQ(aiplant::encodeMonths({5, 3, 3}), u"3,3,5"_qs);
    EXPECT_EQ(aiplant::encodeMonths({}), u""_qs);

    // Only the first letter ends up upper case, even inside a quoted cultivar name. Outer blanks
    // are trimmed, but the double blank inside "malus  sylvestris" survives.
    const std::pair<QString, QString> latin[] = {
        {u"MALUS DOMESTICA"_qs, u"Malus domestica"_qs}, {u"mentha"_qs, u"Mentha"_qs},
        {u"Prunus Avium 'Kordia'"_qs, u"Prunus avium 'kordia'"_qs}, {u"  malus  sylvestris "_qs, u"Malus  sylvestris"_qs},
        {u""_qs, u""_qs}};
    for (const auto &[name, formatted] : latin)
        EXPECT_EQ(aiplant::formatLatin(name), formatted) << name.toStdString();

    // "50.0" is not accepted as a whole number, so the fallback 111 is returned rather than 50.
    EXPECT_EQ(aiplant::wholeOr(u"50.0"_qs, 111), 111);
    EXPECT_EQ(aiplant::wholeOr(u"leaves"_qs, 0), 0);
    EXPECT_EQ(aiplant::wholeOr(u"12"_qs, 11), 12);
    // Rounds to two decimals. A decimal comma or an empty text gives no value, and the caller
    // picks the replacement.
    EXPECT_EQ(aiplant::savedSize(u"2.456"_qs), 2.46);
    EXPECT_EQ(aiplant::savedSize(u"1,5"_qs), std::nullopt);
    EXPECT_EQ(aiplant::savedSize(u""_qs), std::nullopt);
    // The older code "iw" for Hebrew becomes "he", and the region after the underscore is dropped.
    EXPECT_EQ(aiplant::preferredLanguage(u"iw_IL"_qs), u"he"_qs);
    EXPECT_EQ(aiplant::preferredLanguage(u"de"_qs), u"de"_qs);

    struct Layer
    {
        QString category, shown, chosen, after;
    };
    // The layer is the first letter and the rest is carried along: B3 with C chosen becomes C3. An
    // unknown "x" shows as A and leaves no rest, so D stays D. " e1 " is trimmed and upper-cased
    // to show E, and an empty choice falls back to A, giving A1.
    const Layer layers[] = {
        {u"B3"_qs, u"B"_qs, u"C"_qs, u"C3"_qs},
        {u"x"_qs, u"A"_qs, u"D"_qs, u"D"_qs},
        {u""_qs, u""_qs, u"K"_qs, u"K"_qs},
        {u" e1 "_qs, u"E"_qs, u""_qs, u"A1"_qs},
    };
    for (const Layer &l : layers) {
        EXPECT_EQ(aiplant::layerOfCategory(l.category), l.shown) << l.category.toStdString();
        EXPECT_EQ(aiplant::categoryWithLayer(l.category, l.chosen), l.after) << l.category.toStdString();
    }
}

TEST_F(EditAIPlantLogicTest, InitReadsTheStoredValues)
{
    EditAIPlantLogic logic;
    logic.init(stored([](domain::PlantArgs &a) {
        a.edible_raw = u"TRUE"_qs;
        a.edible_parts = u"Fruit, Leaves"_qs;
        // "Raw" is stored as a use while the raw flag is set too, so the test can tell the two
        // apart further down.
        a.edible_use = u"[\"Juice\",\"Raw\"]"_qs;
        a.blossom_months = u"5,3, x,3"_qs;
        // An empty climate text means the full range, read below as 1 to 5.
        a.climatezone = u""_qs;
        a.nitrogenbinder = u"L"_qs;
        a.dynacc = u"0"_qs;
        a.pioneer = u"P"_qs;
        a.lopping = true;
        a.edibility_rating_zd = domain::Number(6.7);
        a.poison_parts = u"leaves"_qs;
        a.habitat = u"Waldränder"_qs;
    }));
    EXPECT_TRUE(logic.property("edibleRaw").toBool());
    EXPECT_EQ(logic.property("edibleParts").toStringList(), (QStringList{u"Fruit"_qs, u"Leaves"_qs}));
    EXPECT_EQ(logic.property("blossomMonths").value<QList<int>>(), (QList<int>{5, 3, 3}));
    EXPECT_DOUBLE_EQ(logic.property("climateMin").toDouble(), 1);
    EXPECT_DOUBLE_EQ(logic.property("climateMax").toDouble(), 5);
    // The comparison includes the order: nitrogen binding was stored before the pioneer value but
    // comes last in the list.
    EXPECT_EQ(logic.property("traits").toStringList(),
              (QStringList{u"leafs"_qs, u"pioneer"_qs, u"coppicing"_qs, u"nitrogenbinding"_qs}));
    // The rating is cut, not rounded: 6.7 reads as 6.
    EXPECT_EQ(logic.property("edibilityRating").toInt(), 6);
    // The stored text "leaves" is no number and reads as 0.
    EXPECT_EQ(logic.property("poisonParts").toInt(), 0);
    EXPECT_EQ(logic.property("currentUserName").toString(), u"unknown"_qs);
    EXPECT_EQ(logic.text(u"habitat"_qs), u"Waldränder"_qs);
    EXPECT_EQ(logic.text(u"hazards"_qs), u""_qs);
    EXPECT_EQ(logic.property("blossomColor").toString(), u"grau"_qs);
    // "Raw" shows by the flag; a stored "Raw" use stays a use.
    EXPECT_TRUE(logic.edibleSelection().contains(u"Raw"_qs));
    // Turns off the flag only. The selection then lacks "Raw" although the stored use still has
    // it, so the selection takes "Raw" from the flag alone.
    logic.toggleEdible(u"Raw"_qs);
    EXPECT_FALSE(logic.property("edibleRaw").toBool());
    EXPECT_TRUE(logic.property("edibleUse").toStringList().contains(u"Raw"_qs));
    EXPECT_FALSE(logic.edibleSelection().contains(u"Raw"_qs));
    // One toggle serves both lists: Oil is filed under the uses and Nuts under the parts.
    logic.toggleEdible(u"Oil"_qs);
    logic.toggleEdible(u"Nuts"_qs);
    EXPECT_TRUE(logic.property("edibleUse").toStringList().contains(u"Oil"_qs));
    EXPECT_TRUE(logic.property("edibleParts").toStringList().contains(u"Nuts"_qs));
}

// Each row stores values on plant 7, may edit them, saves, and checks the returned plant. An empty
// `store` or `edit` is skipped by the helpers, which shows what a save does to a plant nobody
// touched.
TEST_F(EditAIPlantLogicTest, SaveWritesTheEditedValuesOnTheOpenedPlant)
{
    struct Case
    {
        const char *what;
        std::function<void(domain::PlantArgs &)> store;
        std::function<void(EditAIPlantLogic &)> edit;
        std::function<void(const domain::Plant &)> check;
    };
    const Case cases[] = {
        {"an empty climate range saves every letter", [](domain::PlantArgs &a) { a.climatezone = u""_qs; }, {},
         [](const domain::Plant &p) { EXPECT_EQ(p.climatezone(), u"RMWST"_qs); }},
        {"a climate text without letters saves none", [](domain::PlantArgs &a) { a.climatezone = u"xyz"_qs; }, {},
         [](const domain::Plant &p) { EXPECT_EQ(p.climatezone(), u""_qs); }},
        {"codes save sorted as a list", [](domain::PlantArgs &a) { a.edible_parts = u"Leaves, Fruit"_qs; }, {},
         [](const domain::Plant &p) { EXPECT_EQ(p.edible_parts(), u"[\"Fruit\",\"Leaves\"]"_qs); }},
        {"phases save sorted", [](domain::PlantArgs &a) { a.blossom_months = u"5,3, x,3"_qs; }, {},
         [](const domain::Plant &p) { EXPECT_EQ(p.blossom_months(), u"3,3,5"_qs); }},
        {"poison parts that are no number save 0", [](domain::PlantArgs &a) { a.poison_parts = u"leaves"_qs; }, {},
         [](const domain::Plant &p) { EXPECT_EQ(p.poison_parts(), u"0"_qs); }},
        {"the raw flag saves as true", [](domain::PlantArgs &a) { a.edible_raw = u"TRUE"_qs; }, {},
         [](const domain::Plant &p) { EXPECT_EQ(p.edible_raw(), u"true"_qs); }},
        {"sizes save rounded, unreadable ones as 1", {},
         [](EditAIPlantLogic &l) {
             // "2.456" is rounded to 2.46; "1,5" cannot be read because of its comma, so 1 is
             // written instead of 1.5.
             l.setProperty("height", u"2.456"_qs);
             l.setProperty("width", u"1,5"_qs);
         },
         [](const domain::Plant &p) {
             EXPECT_EQ(p.height(), domain::Number(2.46));
             EXPECT_EQ(p.width(), domain::Number(qint64(1)));
         }},
        {"only nitrogen binding of the traits reaches the plant", [](domain::PlantArgs &a) { a.nitrogenbinder = u"L"_qs; },
         [](EditAIPlantLogic &l) {
             // Replaces the whole trait list, so nitrogen binding is switched off by its absence
             // and the stored "L" becomes "0".
             l.setProperty("traits", QStringList{u"evergreen"_qs, u"hedge"_qs});
         },
         [](const domain::Plant &p) {
             EXPECT_EQ(p.nitrogenbinder(), u"0"_qs);
             EXPECT_FALSE(p.evergreen());
             EXPECT_FALSE(p.hedge());
         }},
        {"nitrogen binding turned on saves N", {},
         [](EditAIPlantLogic &l) { l.setProperty("traits", QStringList{u"nitrogenbinding"_qs}); },
         [](const domain::Plant &p) { EXPECT_EQ(p.nitrogenbinder(), u"N"_qs); }},
        {"the language is the app's", [](domain::PlantArgs &a) { a.language = u"en"_qs; }, {},
         [](const domain::Plant &p) { EXPECT_EQ(p.language(), u"de"_qs); }},
        {"without a user the author is unknown", {}, {},
         [](const domain::Plant &p) { EXPECT_EQ(p.author(), u"unknown"_qs); }},
        // The catalogue matches plants on their Latin name.
        {"a stored plant keeps its Latin name as stored", {},
         [](EditAIPlantLogic &l) { l.setProperty("latin", u"Malus sylvestris"_qs); },
         [](const domain::Plant &p) { EXPECT_EQ(p.name_latin(), u"Malus domestica"_qs); }},
        {"a stored visibility stays unless the box was used", [](domain::PlantArgs &a) { a.read_permission = u"P"_qs; }, {},
         [](const domain::Plant &p) { EXPECT_EQ(p.read_permission(), u"P"_qs); }},
        {"a public plant stays public", [](domain::PlantArgs &a) { a.read_permission = u"S"_qs; }, {},
         [](const domain::Plant &p) { EXPECT_EQ(p.read_permission(), u"S"_qs); }},
        {"the box writes its choice", [](domain::PlantArgs &a) { a.read_permission = u"S"_qs; },
         [](EditAIPlantLogic &l) { l.setReadPermission(u"USER+AI"_qs); },
         [](const domain::Plant &p) { EXPECT_EQ(p.read_permission(), u"USER+AI"_qs); }},
        {"texts save as edited, others as loaded", [](domain::PlantArgs &a) { a.hazards = u"giftig"_qs; },
         [](EditAIPlantLogic &l) { l.setText(u"habitat"_qs, u"Hecken"_qs); },
         [](const domain::Plant &p) {
             EXPECT_EQ(p.habitat(), u"Hecken"_qs);
             EXPECT_EQ(p.hazards(), u"giftig"_qs);
         }},
        {"values the editor has no field for stay", [](domain::PlantArgs &a) { a.image_card = u"card.jpg"_qs; a.kwh_per_rm = 1700; }, {},
         [](const domain::Plant &p) {
             EXPECT_EQ(p.image_card(), u"card.jpg"_qs);
             EXPECT_EQ(p.kwh_per_rm(), 1700);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every row gets its own plant and editor, so no edit leaks into the next row.
        c.check(saved(stored(c.store), c.edit));
    }
}

TEST_F(EditAIPlantLogicTest, ANewPlantIsWrittenUnderItsFormattedNameAndMarkedAsAnAiPlant)
{
    user = domain::CustomUser::fromMap(nlohmann::ordered_json{{"id", "u-1"}, {"nickname", "Gärtnerin"}});
    EditAIPlantLogic logic;
    logic.init(stored({}, 0).copyWith({.name_latin = u"PRUNUS avium"_qs}));
    // The name is formatted on `init`, so the user sees the final spelling before saving.
    EXPECT_EQ(logic.property("latin").toString(), u"Prunus avium"_qs);
    const auto plant = awaitTask(logic.save());
    ASSERT_TRUE(plant);
    EXPECT_EQ(plant->name_latin(), u"Prunus avium"_qs);
    // The plant was loaded with "USER"; a new plant is written with "USER+AI" even though nobody
    // used the visibility box.
    EXPECT_EQ(plant->read_permission(), u"USER+AI"_qs);
    EXPECT_EQ(plant->author(), u"Gärtnerin"_qs);
}

TEST_F(EditAIPlantLogicTest, ANewPlantNeverOverwritesTheStoredPlantOfItsName)
{
    existing = stored();
    EditAIPlantLogic logic;
    // The different case still collides, because the name is formatted on loading and the lookup
    // ignores case.
    logic.init(stored({}, 0).copyWith({.name_latin = u"malus DOMESTICA"_qs}));
    EXPECT_FALSE(awaitTask(logic.save()));
    // The duplicate is caught before the upsert, so the stored plant is never sent a replacement.
    EXPECT_TRUE(upserts.isEmpty());
    EXPECT_EQ(logic.property("saveError").toString(), u"tPLANT_ALREADY_EXISTS_TITLE"_qs);
    // A stored plant is corrected on its own row.
    EditAIPlantLogic correction;
    // This plant has the same Latin name as `existing` but carries id 7, so the name is no
    // obstacle and the save goes through.
    correction.init(stored());
    EXPECT_TRUE(awaitTask(correction.save()));
    EXPECT_EQ(correction.property("saveError").toString(), u""_qs);
}

TEST_F(EditAIPlantLogicTest, AFailedSaveIsLoggedAndKeepsTheEdits)
{
    failSave = true;
    EditAIPlantLogic logic;
    logic.init(stored());
    logic.setProperty("common", u"Holzapfel"_qs);
    EXPECT_FALSE(awaitTask(logic.save()));
    // The log gets a fixed text, not the backend's "offline", which here is only the failure's own
    // message.
    EXPECT_EQ(errors, QStringList{u"Save failed"_qs});
    EXPECT_EQ(logic.property("saveError").toString(), u"tERROR_OCCURRED"_qs);
    // `failSave` is still on, so this save fails too; only the message shown to the user changes.
    online = false;
    EXPECT_FALSE(awaitTask(logic.save()));
    EXPECT_EQ(logic.property("saveError").toString(), u"tNO_INTERNET"_qs);
    online = true;
    EXPECT_EQ(logic.property("common").toString(), u"Holzapfel"_qs);
    failSave = false;
    // The same editor saves again without a new `init`, so a failure must neither block later
    // saves nor reset the name.
    const auto again = awaitTask(logic.save());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->name_common(), u"Holzapfel"_qs);
    // Three attempts reached the backend: the failed one, the one while offline, and the last,
    // successful one.
    EXPECT_EQ(upserts.size(), 3);
}
