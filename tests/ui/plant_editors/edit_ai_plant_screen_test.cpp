// The plant editor's screen over a real editor state: what administrators and others see,
// how the controls write the state (layers, rounded ranges, ratings, phases), the field
// dialogs, and the page's one save per press.
#include "presentation/garden_plant/garden_plant_handle.h"
#include "presentation/plant_editors/edit_ai_plant_logic.h"
#include "presentation/plant_editors/lookup_sources.h"
#include "presentation/plant_editors/plant_editor_backend.h"
#include "ui/plant_editors/plant_editors_fixture.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTest>

using namespace hortana;
using presentation::EditAIPlantLogic;
using presentation::PlantEditorBackend;
using test::UiHarness;
using test::editorsui::EditorSceneTest;

namespace {

// Puts the editor's QML screen or page in a real window and checks that controls and state agree
// in both directions. `show` loads a plant into a state object and returns that object; a test
// then calls a control's signal by name, clicks or types, and reads the state's properties back.
// The signed-in role must be set before `show`, since the screen is built there. Saves go to a
// backend that records the plant and answers late, so that overlapping saves can be provoked.
class EditAIPlantScreenTest : public EditorSceneTest
{
protected:
    void SetUp() override
    {
        PlantEditorBackend backend;
        // An empty role means nobody is signed in, not a user without a role.
        backend.currentUser = [this]() -> std::optional<domain::CustomUser> {
            if (role.isEmpty())
                return std::nullopt;
            return domain::CustomUser::fromMap(nlohmann::ordered_json{{"id", "u-1"}, {"nickname", "Ida"}, {"role", role.toStdString()}});
        };
        backend.language = [] { return u"en"_qs; };
        backend.now = [] { return QDateTime::currentDateTime(); };
        backend.upsert = [this](domain::Plant plant, QDateTime) -> QCoro::Task<domain::Result<domain::Plant>> {
            // Recorded before the delay, so a second save started during the first would show up
            // as a second entry.
            upserts.append(plant);
            // The cloud takes its time.
            co_await QCoro::sleepFor(std::chrono::milliseconds(30));
            // Reached only after the event loop has run for about 30 ms, so a test has to wait on
            // the loop rather than read the result at once.
            co_return plant;
        };
        backend.online = [] { return true; };
        PlantEditorBackend::install(backend);
    }
    // The backend's callbacks point into this fixture and must not outlive it.
    void TearDown() override { PlantEditorBackend::install(std::nullopt); }

    static domain::Plant plant(const std::function<void(domain::PlantArgs &)> &set = {})
    {
        domain::PlantArgs args;
        // The defaults are chosen for the tests: a category with a rest after its letter, a
        // fertilization code that shows the blossom tile, and harvest phases stored out of order.
        args.category = u"B3"_qs;
        args.selffertilization = u"1SF"_qs;
        args.blossom_months = u"4,5"_qs;
        args.harvestmonth_fruit = u"9,0"_qs;
        if (set)
            set(args);
        return domain::Plant(7, u"Apfel"_qs, u"Malus domestica"_qs, args);
    }
    // The screen over a state initialised from `p`, 700 wide.
    EditAIPlantLogic *show(const domain::Plant &p)
    {
        // The QML starts with an empty plant map, because `place` takes only source text; the real
        // plant is handed over afterwards.
        if (!place("EditAIPlantLogic { id: logic }\n"
                   "EditAIPlantUI { id: screen; objectName: \"screen\"; width: 700; height: 1000; logic: logic\n"
                   "  plant: scene.plantMap; onSaveRequested: scene.report(\"save\") }\n"
                   "Component.onCompleted: logic.init(scene.plantMap)",
                   700, {760, 1060}, "property var plantMap: ({})\n"))
            return nullptr;
        // The screen's `plant` is bound to this property, so setting it updates the screen without
        // rebuilding it.
        m_root->setProperty("plantMap", presentation::jsonToVariantMap(p.toMap()));
        auto *logic = m_root->findChild<EditAIPlantLogic *>();
        // `Component.onCompleted` has already initialised the state from the empty map, so it is
        // loaded again with the plant under test.
        if (logic)
            logic->init(p);
        (void)ui.waitUntilStill();
        return logic;
    }
    // Waits after switching, so that a lookup that follows meets the settled tab. The tests use 1
    // for location, 2 for usage and 3 for the texts.
    void tab(int index) { item(u"editAIPlantTabs"_qs)->setProperty("currentIndex", index); (void)ui.waitUntilStill(); }

    // Read each time the backend is asked for the user, so it can change between two calls of
    // `show`.
    QString role;
    QList<domain::Plant> upserts;
};

} // namespace

TEST_F(EditAIPlantScreenTest, OnlyAdministratorsSeeTheVisibilityAndTheTexts)
{
    // "Admin" is in the list because the role is compared with its exact case: only "admin" opens
    // the extra controls.
    for (const QString &who : {u""_qs, u"Admin"_qs, u"admin"_qs}) {
        SCOPED_TRACE(who.toStdString());
        // Set before `show`, so the screen is built for this user.
        role = who;
        EditAIPlantLogic *logic = show(plant());
        ASSERT_NE(logic, nullptr);
        const bool admin = who == u"admin";
        // The visibility box exists for everyone and is merely hidden, so its `isVisible` can be
        // asked in every case.
        EXPECT_EQ(item(u"editAIPlantVisibility"_qs)->isVisible(), admin);
        if (!admin)
            shot(u"plant_editor_basic_user"_qs);
        else
            shot(u"plant_editor_basic_admin"_qs);
        tab(3);
        EXPECT_EQ(item(u"editAIPlantComingSoon"_qs)->isVisible(), !admin);
        // The text fields, by contrast, are not created at all for other users, so the check is
        // for a null item and not for a hidden one.
        EXPECT_EQ(item(u"editAIPlantText_habitat"_qs) != nullptr, admin);
        shot(admin ? u"plant_editor_texts_admin"_qs : u"plant_editor_texts_user"_qs);
    }
}

TEST_F(EditAIPlantScreenTest, TheLayerFollowsTheCategoryAndAChoiceKeepsItsRest)
{
    struct Case
    {
        QString category, shown, chosen, after;
    };
    // Choosing C for B3 keeps the 3. "x" is no known layer: it shows as A and nothing of it is
    // kept. An empty category shows no layer and takes the chosen letter alone.
    const Case cases[] = {{u"B3"_qs, u"B"_qs, u"C"_qs, u"C3"_qs}, {u"x"_qs, u"A"_qs, u"D"_qs, u"D"_qs},
                          {u""_qs, u""_qs, u"K"_qs, u"K"_qs}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.category.toStdString());
        EditAIPlantLogic *logic = show(plant([&](domain::PlantArgs &a) { a.category = c.category; }));
        ASSERT_NE(logic, nullptr);
        QQuickItem *layer = item(u"editAIPlantLayer"_qs);
        EXPECT_EQ(layer->property("selected").toString(), c.shown);
        // Calling `chosen` by name has the effect of picking an entry without opening the list.
        QMetaObject::invokeMethod(layer, "chosen", Q_ARG(QString, c.chosen));
        // The state changes with the choice itself; no save is involved.
        EXPECT_EQ(logic->property("category").toString(), c.after);
    }
}

TEST_F(EditAIPlantScreenTest, TheBlossomColourShowsOnlyForKnownFertilization)
{
    EditAIPlantLogic *logic = show(plant());
    ASSERT_NE(logic, nullptr);
    // The codes after 4MF, and the empty one, stand for fertilization the tile must not show for.
    for (const char *code : {"1SF", "2PSF", "3SS", "4MF", "5U", "7U", ""}) {
        logic->setProperty("selffertilization", QString::fromLatin1(code));
        // An empty text counts as contained in any text, so `*code` is needed to make the empty
        // code come out as unknown.
        const bool known = QByteArray("1SF 2PSF 3SS 4MF").contains(code) && *code;
        EXPECT_EQ(item(u"editAIPlantBlossomTile"_qs)->isVisible(), known) << code;
    }
}

TEST_F(EditAIPlantScreenTest, RangesAndRatingsAreStoredAsTheEditorKeepsThem)
{
    EditAIPlantLogic *logic = show(plant());
    ASSERT_NE(logic, nullptr);
    // The sliders are looked up only after their tab is open.
    tab(1);
    // Sends uneven ends as a drag would; 2.4 must read back as 2 and 7.6 as 8.
    QMetaObject::invokeMethod(item(u"plantFrostSlider"_qs), "edited", Q_ARG(double, 2.4), Q_ARG(double, 7.6));
    QMetaObject::invokeMethod(item(u"plantMoistSlider"_qs), "edited", Q_ARG(double, 2.4), Q_ARG(double, 7.6));
    QMetaObject::invokeMethod(item(u"plantClimateSlider"_qs), "edited", Q_ARG(double, 2.0), Q_ARG(double, 4.0));
    EXPECT_EQ(logic->property("frostresistanceMin").toInt(), 2);
    EXPECT_EQ(logic->property("frostresistanceMax").toInt(), 8);
    EXPECT_EQ(logic->property("moisttoleranceMin").toInt(), 2);
    EXPECT_EQ(logic->property("moisttoleranceMax").toInt(), 8);
    // The climate range is read as a decimal number, unlike the frost and moisture ends above.
    EXPECT_DOUBLE_EQ(logic->property("climateMax").toDouble(), 4.0);
    shot(u"plant_editor_location"_qs);
    tab(2);
    // A rating is cut where the range ends go to the nearest number: 8.9 gives 8, not 9.
    QMetaObject::invokeMethod(item(u"editAIPlantRating_edibilityRating"_qs), "edited", Q_ARG(double, 8.9));
    EXPECT_EQ(logic->property("edibilityRating").toInt(), 8);
    // The plant starts without stored parts, so one click has to add Fruit.
    QMetaObject::invokeMethod(item(u"usageIcon_Fruit"_qs), "clicked");
    EXPECT_TRUE(logic->property("edibleParts").toStringList().contains(u"Fruit"_qs));
    shot(u"plant_editor_usage"_qs);
}

TEST_F(EditAIPlantScreenTest, SeasonPhasesSurviveTheSelectorAndASave)
{
    EditAIPlantLogic *logic = show(plant());
    ASSERT_NE(logic, nullptr);
    QQuickItem *seasons = item(u"editAIPlantSeasons"_qs);
    ASSERT_NE(seasons, nullptr);
    EXPECT_EQ(seasons->property("blossomSlots").toList(), (QVariantList{4, 5}));
    // The selector gets the phases in stored order, 9 before 0; sorting happens only when saving.
    EXPECT_EQ(seasons->property("fruitSlots").toList(), (QVariantList{9, 0}));
    // Waiting this way keeps the event loop running, which the backend's delay needs in order to
    // end.
    const auto saved = QCoro::waitFor(logic->save());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->blossom_months(), u"4,5"_qs);
    // "9,0" comes back as "0,9": both phases survive, including 0, and only their order changes.
    EXPECT_EQ(saved->harvestmonth_fruit(), u"0,9"_qs);
}

TEST_F(EditAIPlantScreenTest, CardFieldsOpenTheirDialogsAndTheRestNothing)
{
    // The pH range set here is what the dialog at the end of the test must show.
    EditAIPlantLogic *logic = show(plant([](domain::PlantArgs &a) {
        a.phvalue_min = domain::Number(6.0);
        a.phvalue_max = domain::Number(7.0);
        // The card draws the sun icon only for a plant with a sun level.
        a.sunlover = 1;
    }));
    ASSERT_NE(logic, nullptr);
    QQuickItem *screen = item(u"screen"_qs);
    // These card fields have no dialog, so asking for one must return nothing.
    for (const char *key : {"climate", "frostrange", "age", "pollination", "shadow", "moistmax", "calendar", "growrate",
                            "overallrating"}) {
        QVariant opened;
        QMetaObject::invokeMethod(screen, "openFieldEditor", Q_RETURN_ARG(QVariant, opened), Q_ARG(QVariant, QString::fromLatin1(key)));
        // "Nothing" can arrive as a null variant or as a variant holding a null object; both are
        // accepted.
        EXPECT_TRUE(opened.isNull() || !opened.value<QObject *>()) << key;
    }
    // Taps on the card at fractions of its face: the name's left part, and the sun's corner
    // that nothing drawn later covers.
    QQuickItem *face = item(u"cardElementsFace"_qs);
    ASSERT_NE(face, nullptr);
    // Both fractions are of the face's width, the vertical one too, so callers must divide y by
    // the width as well. A failed ASSERT in here leaves only the lambda; the test itself goes on.
    const auto tapFace = [&](double fx, double fy) {
        // A popup still closing could take the click meant for the card.
        ASSERT_TRUE(ui.settlePopups());
        const QPointF at = face->mapToScene(QPointF(fx * face->width(), fy * face->width()));
        QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        // The tapped element's editor, open.
        ASSERT_TRUE(UiHarness::waitFor([&] {
            QQuickItem *editor = item(u"fieldEditorText"_qs);
            return editor && editor->isVisible();
        }));
    };
    // The common name dialog edits the name at once; cancel keeps the typed text.
    QQuickItem *name = item(u"cardElement_name"_qs);
    ASSERT_NE(name, nullptr);
    // Aims a fifth of the way into the name and at half its height, to hit its left part.
    tapFace((name->x() + name->width() * 0.2) / face->width(), (name->y() + name->height() / 2) / face->width());
    ASSERT_TRUE(ui.settlePopups());
    // The typed text is added to the name already in the field: "Apfel" plus "chen".
    ASSERT_TRUE(ui.type(item(u"fieldEditorText"_qs), u"chen"_qs));
    EXPECT_EQ(logic->property("common").toString(), u"Apfelchen"_qs);
    ASSERT_TRUE(ui.click(item(u"fieldEditorCancel"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(logic->property("common").toString(), u"Apfelchen"_qs);
    // A whole 1 to 3 typed for the sun is stored on "save".
    tapFace(0.25, 0.01);
    ASSERT_TRUE(ui.settlePopups());
    QQuickItem *sun = item(u"fieldEditorText"_qs);
    ASSERT_NE(sun, nullptr);
    // The field holds the stored level, so it is emptied first; otherwise the 2 would join the old
    // digit.
    sun->setProperty("text", QString());
    ASSERT_TRUE(ui.type(sun, u"2"_qs));
    ASSERT_TRUE(ui.click(item(u"fieldEditorSave"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(logic->property("sunlover").toInt(), 2);

    // The pH range dialog shows and saves its own values.
    QVariant range;
    // Opened by key instead of by a tap, because the returned dialog object is needed to set its
    // values.
    QMetaObject::invokeMethod(screen, "openFieldEditor", Q_RETURN_ARG(QVariant, range), Q_ARG(QVariant, u"ph"_qs));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(text(u"phRangeText"_qs), u"6.0 - 7.0"_qs);
    auto *dialog = range.value<QObject *>();
    ASSERT_NE(dialog, nullptr);
    // The label rounds to one decimal and shows 5.3, while the save below keeps the full 5.27.
    dialog->setProperty("lower", 5.27);
    EXPECT_EQ(text(u"phRangeText"_qs), u"5.3 - 7.0"_qs);
    shot(u"plant_editor_ph_dialog"_qs);
    ASSERT_TRUE(ui.click(item(u"phRangeSave"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_DOUBLE_EQ(logic->property("phvalueMin").toDouble(), 5.27);
}

TEST_F(EditAIPlantScreenTest, ThePhDialogBringsMissingValuesIntoItsScale)
{
    EditAIPlantLogic *logic = show(plant([](domain::PlantArgs &a) {
        // Zero lies below the dialog's scale, so both ends are raised to its lower limit and the
        // label reads 3.0 twice.
        a.phvalue_min = domain::Number(0.0);
        a.phvalue_max = domain::Number(0.0);
    }));
    ASSERT_NE(logic, nullptr);
    QVariant range;
    QMetaObject::invokeMethod(item(u"screen"_qs), "openFieldEditor", Q_RETURN_ARG(QVariant, range), Q_ARG(QVariant, u"ph"_qs));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(text(u"phRangeText"_qs), u"3.0 - 3.0"_qs);
}

TEST_F(EditAIPlantScreenTest, LookupAddressesEncodeTheNameForEachSource)
{
    // Sets default hosts for the comparisons below. The setting is static, so it is cleared again
    // at the end of the test.
    presentation::LookupSources::setHosts(presentation::LookupSources::Hosts{});
    // The double blank is deliberate: the article and the database page fold it into one
    // separator, while the web search keeps both as %20%20.
    const QString name = u"Malus  domestica"_qs;
    EXPECT_EQ(presentation::LookupSources::encyclopediaArticle(name, u"de"_qs), u"https://de.wikipedia.org/wiki/Malus_domestica"_qs);
    EXPECT_EQ(presentation::LookupSources::webSearch(name), u"https://www.ecosia.org/search?q=Malus%20%20domestica"_qs);
    EXPECT_EQ(presentation::LookupSources::plantDatabasePage(name), u"https://pfaf.org/user/Plant.aspx?LatinName=Malus+domestica"_qs);
    // No character of a name adds a parameter or a fragment.
    EXPECT_EQ(presentation::LookupSources::plantDatabasePage(u"Rosa a&b=c#d"_qs),
              u"https://pfaf.org/user/Plant.aspx?LatinName=Rosa+a%26b%3Dc%23d"_qs);
    // The language becomes the start of the host name, and the quotes of a cultivar name stay
    // unescaped.
    EXPECT_EQ(presentation::LookupSources::encyclopediaArticle(u"Prunus avium 'Kordia'"_qs, u"en"_qs),
              u"https://en.wikipedia.org/wiki/Prunus_avium_'Kordia'"_qs);
    presentation::LookupSources::setHosts(std::nullopt);
}

TEST_F(EditAIPlantScreenTest, TwoQuickPressesSaveOnce)
{
    // Uses the whole page, which brings its own state object, so `show` and its separate state are
    // not used here.
    ASSERT_TRUE(place("EditAIPlantPage { id: page; width: 700; height: 900; plant: scene.plantMap }", 700, {760, 960},
                      "property var plantMap: ({})\n"));
    QQuickItem *page = item(u"editAIPlantPage"_qs);
    ASSERT_NE(page, nullptr);
    auto *logic = page->findChild<EditAIPlantLogic *>();
    ASSERT_NE(logic, nullptr);
    logic->init(plant());
    // Connected before the first press, so the signal cannot be missed.
    QSignalSpy finished(logic, &EditAIPlantLogic::saveFinished);
    EXPECT_TRUE(logic->startSave());
    // The first save is still waiting in the backend's delay, so the second press is refused, and
    // the return value says so.
    EXPECT_FALSE(logic->startSave());
    // `wait` reports only signals that arrive while it runs; the count covers one that had already
    // come.
    ASSERT_TRUE(finished.wait(2000) || finished.count() == 1);
    EXPECT_EQ(upserts.size(), 1);
    EXPECT_EQ(finished.count(), 1);
    // The signal carries the saved plant as a map; an empty map here would mean that nothing was
    // saved.
    EXPECT_FALSE(finished.first().first().toMap().isEmpty());
}
