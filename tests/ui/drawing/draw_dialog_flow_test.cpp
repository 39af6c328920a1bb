// The draw dialog's steps with every dialog answered as a user would: which dialogs open
// for which layer type, what their rows offer, the link left in the draw controller, and how
// a dismissal, a cancel or a closed page ends the flow.
#include "application/layer/draw_controller.h"
#include "domain/core/logger.h"
#include "presentation/drawing/draw_dialog_flow.h"
#include "presentation/drawing/plant_picker_model.h"
#include "support/ui_harness.h"
#include "ui/garden_map/garden_map_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <gtest/gtest.h>

using namespace hortana::presentation;
using namespace hortana::test::gardenmap;
using hortana::application::DrawController;
using hortana::domain::GardenPlantGroup;
using hortana::domain::Json;
using hortana::domain::LayerCoupling;
using hortana::test::UiHarness;

namespace {

// Returns the value stored under `name`, such as "both" or "desiredOnly". The file is opened and
// parsed again on each call, so no test can change another's data. A failed open is recorded by
// EXPECT_TRUE, which doesn't stop the function.
Json visionFixture(const char *name)
{
    QFile file(QStringLiteral(HORTANA_TEST_DATA_DIR "/garden_vision_rows.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return Json::parse(file.readAll().toStdString()).at(name);
}

// The texts (or keys) of a list dialog's option rows, in order; headings as "# key".
QStringList rowTexts(const QVariantMap &args)
{
    QStringList texts;
    for (const QVariant &row : args.value(u"rows"_qs).toList()) {
        const QVariantMap r = row.toMap();
        // A heading is told by its key being present, a divider by its flag being true. For the
        // remaining rows the key wins over the text, so a fixed option reads as "tWITHOUT_LINK"
        // while a data row without a key reads as its text, such as "Salbei".
        if (r.contains(u"heading"_qs))
            texts.append(u"# "_qs + r.value(u"heading"_qs).toString());
        else if (r.value(u"divider"_qs).toBool())
            texts.append(u"---"_qs);
        else
            texts.append(r.value(u"key"_qs).toString().isEmpty() ? r.value(u"text"_qs).toString()
                                                                  : r.value(u"key"_qs).toString());
    }
    return texts;
}

// Finds the first row whose text or key equals `text` and returns the value that row carries,
// which is what choosing it answers. If no row matches, the failure is recorded and an invalid
// QVariant goes back. The flow takes that as a dismissal, so a wrong label ends the run instead of
// leaving a dialog waiting.
QVariant rowValue(const QVariantMap &args, const QString &text)
{
    for (const QVariant &row : args.value(u"rows"_qs).toList()) {
        const QVariantMap r = row.toMap();
        if (r.value(u"text"_qs) == text || r.value(u"key"_qs) == text)
            return r.value(u"value"_qs);
    }
    ADD_FAILURE() << "no row " << text.toStdString();
    return {};
}

// Runs a real DrawDialogFlow against a real DrawController, with the backend and the user
// replaced. The backend callbacks serve the fields below, so a test sets its data before run().
// Each dialog the flow requests is recorded in `steps` and `stepArgs` and takes the next function
// from `answers`. What the flow decides shows up in `modes`, `presets` and the controller's
// coupling.
class DrawDialogFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DrawDialogFlow::Backend backend;
        backend.visionRow = [this](qint64 gardenId) -> QCoro::Task<std::optional<Json>> {
            visionReads.append(gardenId);
            // The page is hidden after the flow has asked for the row and before it gets the
            // result, which is the moment a user could leave during a slow read.
            if (hideDuringLookup)
                page->setVisible(false);
            // Thrown inside a coroutine, the exception is kept in the task and reaches the flow
            // where it awaits the result, not where it calls the callback.
            if (visionFails)
                throw std::runtime_error("offline");
            co_return vision;
        };
        backend.catalogue = [this]() -> QCoro::Task<QList<hortana::domain::Plant>> { co_return catalogue; };
        backend.groups = [this] { return groups; };
        // Loading returns nothing itself. It replaces `groups`, and the new list is seen through
        // the `groups` callback above.
        backend.loadGroups = [this](qint64 gardenId) -> QCoro::Task<void> {
            groupLoads.append(gardenId);
            groups = groupsAfterLoad;
            co_return;
        };
        // The backend is installed on the class, not on one flow, and its callbacks capture this
        // fixture, so TearDown has to take it out again.
        DrawDialogFlow::install(backend);
        window.resize(400, 400);
        // The content item is the parent and so deletes the page, hence the raw pointer. Hiding
        // this item stands for closing the page.
        page = new QQuickItem(window.contentItem());
        flow = std::make_unique<DrawDialogFlow>();
        flow->setContext(page);
        flow->setController(&controller);
        flow->setGardenId(7);
        QObject::connect(flow.get(), &DrawDialogFlow::stepRequested, flow.get(),
                         [this](const QString &step, const QVariantMap &args) {
                             steps.append(step);
                             stepArgs.append(args);
                             // As a dialog does: the answer comes once it is open.
                             if (!answers.isEmpty()) {
                                 // The answer is taken off the queue now, so each dialog uses up
                                 // exactly one, but it is evaluated and delivered from the event
                                 // loop, after this signal has returned. With the flow as context,
                                 // the timer's call is dropped if the flow is destroyed first.
                                 // When the queue is empty the dialog simply stays open.
                                 auto answer = answers.takeFirst();
                                 QTimer::singleShot(0, flow.get(), [this, answer, args] { flow->answer(answer(args)); });
                             }
                         });
        QObject::connect(flow.get(), &DrawDialogFlow::modeSelected, flow.get(),
                         [this](const QString &name) { modes.append(name); });
        QObject::connect(flow.get(), &DrawDialogFlow::presetShapeChosen, flow.get(),
                         [this](const QString &name, const QVariantMap &choice) { presets.append({name, choice}); });
    }
    void TearDown() override
    {
        // The flow goes first, while the page, controller and backend it was given still exist.
        // The lists its signal handlers write to are declared after `flow` and would otherwise be
        // destroyed before it.
        flow.reset();
        DrawDialogFlow::install(std::nullopt);
    }

    // Answers the dialogs in order: a fixed value, or one read from the dialog's rows.
    void answerWith(QVariant value)
    {
        // An empty value, as in answerWith({}), is an invalid QVariant and stands for dismissing
        // or cancelling the dialog.
        answers.append([value](const QVariantMap &) { return value; });
    }
    void pick(const QString &rowText)
    {
        // The row is looked up when the dialog is open, because its rows aren't known while the
        // test is still queueing answers.
        answers.append([rowText](const QVariantMap &args) { return rowValue(args, rowText); });
    }
    // Runs the flow with the scripted answers until it ends.
    void run()
    {
        flow->show();
        // The ASSERT leaves this helper, not the calling test, so lines after run() are still
        // reached following a timeout. The message lists the dialogs opened so far, which shows
        // where the flow stopped.
        ASSERT_TRUE(UiHarness::waitFor([this] { return !flow->running(); }, 10000)) << steps.join(u',').toStdString();
    }
    [[nodiscard]] QVariantMap argsOf(const QString &step) const
    {
        // The index of the first such step is used for both lists, so a test with several runs
        // must clear `steps` and `stepArgs` together. A step that didn't open gives an empty map,
        // and rowTexts then gives an empty list.
        const qsizetype i = steps.indexOf(step);
        return i < 0 ? QVariantMap() : stepArgs.at(i);
    }

    QQuickWindow window;
    QQuickItem *page = nullptr;
    DrawController controller{[](qint64) -> QCoro::Task<void> { co_return; }};
    std::unique_ptr<DrawDialogFlow> flow;
    std::optional<Json> vision;
    bool visionFails = false;
    bool hideDuringLookup = false;
    QList<qint64> visionReads;
    QList<hortana::domain::Plant> catalogue;
    QList<GardenPlantGroup> groups;
    // What a load brings in. Keeping it apart from `groups` lets a test start with no groups and
    // have them appear through loadGroups.
    QList<GardenPlantGroup> groupsAfterLoad;
    QList<qint64> groupLoads;
    QList<std::function<QVariant(const QVariantMap &)>> answers;
    QStringList steps;
    QList<QVariantMap> stepArgs;
    QStringList modes;
    QList<std::pair<QString, QVariantMap>> presets;
};

} // namespace

TEST_F(DrawDialogFlowTest, TheTypeDialogListsPointsLinesAndAreasInValueOrderWithoutDronePhotos)
{
    answerWith({});
    run();
    ASSERT_EQ(steps, QStringList{u"type"_qs});
    QStringList names;
    for (const QVariant &row : argsOf(u"type"_qs).value(u"rows"_qs).toList()) {
        const QVariantMap r = row.toMap();
        // The rows' values are compared here rather than their texts, since the value is what
        // comes back as the chosen layer type.
        names.append(r.contains(u"heading"_qs) ? r.value(u"heading"_qs).toString()
                     : r.contains(u"divider"_qs) ? u"-"_qs
                                                 : r.value(u"value"_qs).toString());
    }
    EXPECT_EQ(names.join(u' '),
              u"tPOINTS pointOfInterest - tLINES contour waterways pathes row swales walls infrastructureWires "
              "undergroundTubes - tPOLYGONS structures waterareas zones spaces view sector sealed -"_qs);
    // Dismissed: nothing drawn.
    EXPECT_TRUE(modes.isEmpty());
}

TEST_F(DrawDialogFlowTest, PointsAndLinesOtherThanRowDrawAtOnce)
{
    for (const char *type : {"pointOfInterest", "contour", "waterways", "pathes", "swales", "walls",
                             "infrastructureWires", "undergroundTubes"}) {
        SCOPED_TRACE(type);
        steps.clear();
        stepArgs.clear();
        modes.clear();
        // A link is put in place before each pass, so finding none afterwards shows that this run
        // removed it.
        controller.setCoupling(LayerCoupling(LayerCoupling::Fields{.label = u"old"_qs, .linkedGroupId = 3}));
        answerWith(QString::fromLatin1(type));
        run();
        EXPECT_EQ(steps, QStringList{u"type"_qs});
        EXPECT_EQ(modes, QStringList{QString::fromLatin1(type)});
        // The tap cleared the link left from before.
        EXPECT_FALSE(controller.coupling());
    }
    EXPECT_TRUE(visionReads.isEmpty());
}

TEST_F(DrawDialogFlowTest, RowOffersPlantAndGroupLinksButNoVisionElementAndNoDrawMethod)
{
    // Vision elements are available here, so their absence from the link dialog comes from the
    // layer type and not from missing data. The read isn't even started.
    vision = visionFixture("both");
    answerWith(u"row"_qs);
    pick(u"tWITHOUT_LINK"_qs);
    run();
    EXPECT_EQ(steps, (QStringList{u"type"_qs, u"link"_qs}));
    EXPECT_EQ(rowTexts(argsOf(u"link"_qs)),
              (QStringList{u"tPLANT_OR_BED"_qs, u"tPLANT_GROUP"_qs, u"---"_qs, u"tWITHOUT_LINK"_qs}));
    EXPECT_TRUE(visionReads.isEmpty());
    EXPECT_EQ(modes, QStringList{u"row"_qs});
    EXPECT_FALSE(controller.coupling());
}

TEST_F(DrawDialogFlowTest, TheVisionOptionNeedsAnElementInEitherList)
{
    struct Case
    {
        const char *fixture;
        bool offered;
    };
    // A null fixture means the garden has no vision row at all, while "empty" is a row without
    // elements. Neither brings the option, but desired elements alone are enough.
    for (const Case &c : {Case{nullptr, false}, Case{"empty", false}, Case{"desiredOnly", true}, Case{"both", true}}) {
        SCOPED_TRACE(c.fixture ? c.fixture : "no row");
        steps.clear();
        stepArgs.clear();
        stepArgs.clear();
        vision = c.fixture ? std::optional<Json>(visionFixture(c.fixture)) : std::nullopt;
        answerWith(u"zones"_qs);
        answerWith({});
        run();
        EXPECT_EQ(rowTexts(argsOf(u"link"_qs)).contains(u"tVISION_ELEMENT"_qs), c.offered);
    }
    // One read for each of the four runs, with the id given to setGardenId. The result of an
    // earlier run isn't reused.
    EXPECT_EQ(visionReads, (QList<qint64>{7, 7, 7, 7}));
}

TEST_F(DrawDialogFlowTest, AFailedVisionReadIsLoggedAndOffersNoVisionOption)
{
    QStringList logged;
    const auto previous = hortana::domain::setLogSink(
        [&logged](const QString &level, const QString &message, const QString &error, const QString &) {
            logged.append(level + u": "_qs + message + u" / "_qs + error);
        });
    visionFails = true;
    answerWith(u"zones"_qs);
    answerWith({});
    run();
    // The sink writes to the local `logged` by reference, so the previous one is put back before
    // that list goes out of scope.
    hortana::domain::setLogSink(previous);
    EXPECT_EQ(logged, QStringList{u"error: Failed to load garden_vision elements for coupling / offline"_qs});
    EXPECT_FALSE(rowTexts(argsOf(u"link"_qs)).contains(u"tVISION_ELEMENT"_qs));
}

TEST_F(DrawDialogFlowTest, ADesiredVisionElementBecomesTheLinkWithItsTextAsStored)
{
    vision = visionFixture("both");
    answerWith(u"zones"_qs);
    pick(u"tVISION_ELEMENT"_qs);
    // The element's text contains markup on purpose: it must match in the row, in `visionElement`
    // and in `label` without being stripped or escaped.
    pick(u"<b>Hühnerstall</b>"_qs);
    answerWith(u"free"_qs);
    run();
    EXPECT_EQ(steps, (QStringList{u"type"_qs, u"link"_qs, u"vision"_qs, u"method"_qs}));
    EXPECT_EQ(rowTexts(argsOf(u"vision"_qs)),
              (QStringList{u"# tEXISTING_ELEMENTS"_qs, u"Teich"_qs, u"Alte Eiche"_qs, u"# tDESIRED_ELEMENTS"_qs,
                           u"Kräuterspirale"_qs, u"<b>Hühnerstall</b>"_qs}));
    const QVariantList rows = argsOf(u"vision"_qs).value(u"rows"_qs).toList();
    // Headings count as rows. They sit at 0 and 3, so row 1 is the existing "Teich" and row 5 the
    // desired "<b>Hühnerstall</b>".
    EXPECT_EQ(rows.at(1).toMap().value(u"icon"_qs), u"check_circle"_qs);
    EXPECT_EQ(rows.at(5).toMap().value(u"icon"_qs), u"lightbulb"_qs);
    EXPECT_TRUE(argsOf(u"vision"_qs).value(u"cancel"_qs).toBool());
    ASSERT_TRUE(controller.coupling());
    const LayerCoupling::Fields &f = controller.coupling()->fields();
    EXPECT_EQ(f.layerStatus, u"desired"_qs);
    EXPECT_EQ(f.visionElement, u"<b>Hühnerstall</b>"_qs);
    EXPECT_EQ(f.label, u"<b>Hühnerstall</b>"_qs);
    EXPECT_EQ(modes, QStringList{u"zones"_qs});
}

TEST_F(DrawDialogFlowTest, AnEmptyVisionSectionIsLeftOut)
{
    vision = visionFixture("desiredOnly");
    answerWith(u"zones"_qs);
    pick(u"tVISION_ELEMENT"_qs);
    answerWith({});
    run();
    EXPECT_EQ(rowTexts(argsOf(u"vision"_qs)), (QStringList{u"# tDESIRED_ELEMENTS"_qs, u"Kräuterspirale"_qs}));
    // Cancelling the pick ends everything.
    EXPECT_FALSE(steps.contains(u"method"_qs));
    EXPECT_FALSE(controller.coupling());
    EXPECT_TRUE(modes.isEmpty());
}

TEST_F(DrawDialogFlowTest, AGardenOfOnlyTreesAndShrubsOffersOnlyANewPlant)
{
    // Plants with the codes "B" and "S" don't count as linkable, so although the garden has two
    // plants, the existing-plant option is missing.
    flow->setGardenPlants({gardenPlant({.id = 1, .catalogue = plant(1, u"Apfel"_qs, {}, "B")}),
                           gardenPlant({.id = 2, .catalogue = plant(2, u"Hasel"_qs, {}, "S")})});
    answerWith(u"zones"_qs);
    pick(u"tPLANT_OR_BED"_qs);
    answerWith({});
    run();
    EXPECT_EQ(rowTexts(argsOf(u"plantOrBed"_qs)), QStringList{u"tNEW_FROM_CATALOG"_qs});
    EXPECT_TRUE(modes.isEmpty());
}

TEST_F(DrawDialogFlowTest, AnExistingPlantIsListedWithItsVariantAndLinkedByItsNameAlone)
{
    // "PAS" is not in the set: the codes are compared exactly.
    flow->setGardenPlants({gardenPlant({.id = 1, .catalogue = plant(1, u"Apfel"_qs, {}, "B")}),
                           gardenPlant({.id = 4, .catalogue = plant(4, u"Erdbeere"_qs, {}, "PP"), .variant = u"Rot"_qs}),
                           gardenPlant({.id = 5, .catalogue = plant(5, u"Salbei"_qs, {}, "P")}),
                           gardenPlant({.id = 6, .catalogue = plant(6, u"Beet"_qs, {}, "PAS")})});
    answerWith(u"row"_qs);
    pick(u"tPLANT_OR_BED"_qs);
    pick(u"tEXISTING_PLANT"_qs);
    // The row is found by its text with the variant, "Erdbeere (Rot)", but the label stored is the
    // bare "Erdbeere". The link itself is the garden plant's id, 4.
    pick(u"Erdbeere (Rot)"_qs);
    run();
    EXPECT_EQ(rowTexts(argsOf(u"plantOrBed"_qs)), (QStringList{u"tNEW_FROM_CATALOG"_qs, u"tEXISTING_PLANT"_qs}));
    EXPECT_EQ(rowTexts(argsOf(u"existingPlant"_qs)), (QStringList{u"Erdbeere (Rot)"_qs, u"Salbei"_qs}));
    ASSERT_TRUE(controller.coupling());
    EXPECT_EQ(controller.coupling()->fields().label, u"Erdbeere"_qs);
    EXPECT_EQ(controller.coupling()->fields().linkedGardenplantId, 4);
    EXPECT_EQ(modes, QStringList{u"row"_qs});
}

TEST_F(DrawDialogFlowTest, ANewPlantComesFromTheCataloguesPlantsAndBeds)
{
    catalogue = {plant(1, u"Zitronenmelisse"_qs, u"Melissa officinalis"_qs, "P"),
                 plant(2, u"apfelminze"_qs, u"Mentha suaveolens"_qs, "P"),
                 plant(3, u"Walnuss"_qs, u"Juglans regia"_qs, "B"),
                 plant(4, u"Beet"_qs, u"Hortus"_qs, "PA")};
    answerWith(u"zones"_qs);
    pick(u"tPLANT_OR_BED"_qs);
    pick(u"tNEW_FROM_CATALOG"_qs);
    // Types into the picker as a user would, then answers with the source index of the first
    // match, not its position in the filtered list. "MENTHA " finds plant 2 by its botanical name
    // "Mentha suaveolens", whatever the case and the trailing space.
    answers.append([this](const QVariantMap &) {
        flow->plantPicker()->setText(u"MENTHA "_qs);
        return QVariant(flow->plantPicker()->sourceIndexOf(0));
    });
    answerWith(u"free"_qs);
    run();
    ASSERT_TRUE(controller.coupling());
    const LayerCoupling::Fields &f = controller.coupling()->fields();
    EXPECT_EQ(f.label, u"apfelminze"_qs);
    ASSERT_TRUE(f.newPlant);
    EXPECT_EQ(f.newPlant->plantId(), 2);
    // A catalogue plant isn't in the garden yet, so the link carries the plant itself and no
    // garden plant id.
    EXPECT_FALSE(f.linkedGardenplantId);
}

TEST_F(DrawDialogFlowTest, GroupsAreLoadedWhenTheCubitHasNoneAndNoGroupsEndsTheFlow)
{
    answerWith(u"zones"_qs);
    pick(u"tPLANT_GROUP"_qs);
    // Closes the "noGroups" notice, which is a step of its own and needs an answer before the flow
    // can end.
    answerWith({});
    run();
    EXPECT_EQ(groupLoads, QList<qint64>{7});
    EXPECT_EQ(steps, (QStringList{u"type"_qs, u"link"_qs, u"noGroups"_qs}));
    EXPECT_TRUE(modes.isEmpty());
    EXPECT_FALSE(controller.coupling());

    steps.clear();
    stepArgs.clear();
    // `groups` is still empty after the first run, so the second one loads again and this time
    // gets two groups to offer.
    groupsAfterLoad = {GardenPlantGroup(31, u"Kräuterbeet"_qs, 7), GardenPlantGroup(32, u"Hecke"_qs, 7)};
    answerWith(u"row"_qs);
    pick(u"tPLANT_GROUP"_qs);
    pick(u"Hecke"_qs);
    run();
    EXPECT_EQ(rowTexts(argsOf(u"group"_qs)), (QStringList{u"Kräuterbeet"_qs, u"Hecke"_qs}));
    ASSERT_TRUE(controller.coupling());
    EXPECT_EQ(controller.coupling()->fields().linkedGroupId, 32);
    EXPECT_EQ(controller.coupling()->fields().label, u"Hecke"_qs);
    EXPECT_EQ(modes, QStringList{u"row"_qs});
}

TEST_F(DrawDialogFlowTest, DismissingTheLinkDialogEndsWithoutLinkOrDrawing)
{
    controller.setCoupling(LayerCoupling(LayerCoupling::Fields{.label = u"old"_qs, .linkedGroupId = 3}));
    answerWith(u"zones"_qs);
    answerWith({});
    run();
    EXPECT_EQ(steps, (QStringList{u"type"_qs, u"link"_qs}));
    // The old link went when the layer type was chosen, and dismissing the next dialog doesn't
    // bring it back.
    EXPECT_FALSE(controller.coupling());
    EXPECT_TRUE(modes.isEmpty() && presets.isEmpty());
}

TEST_F(DrawDialogFlowTest, CancellingTheMethodOrThePresetClearsAChosenLink)
{
    // With groups already present, the group dialog opens without a load.
    groups = {GardenPlantGroup(31, u"Kräuterbeet"_qs, 7)};
    // The same choices are cancelled at the method dialog, then one step later at the preset
    // dialog. `modes` and `presets` aren't cleared between the passes because neither pass may add
    // to them.
    for (const bool atPreset : {false, true}) {
        SCOPED_TRACE(atPreset ? "preset" : "method");
        steps.clear();
        stepArgs.clear();
        answerWith(u"zones"_qs);
        pick(u"tPLANT_GROUP"_qs);
        pick(u"Kräuterbeet"_qs);
        if (atPreset)
            answerWith(u"preset"_qs);
        answers.append([this](const QVariantMap &) {
            // The link is in place while the last dialog is open.
            EXPECT_TRUE(controller.coupling());
            return QVariant();
        });
        run();
        EXPECT_EQ(steps.last(), atPreset ? u"preset"_qs : u"method"_qs);
        EXPECT_FALSE(controller.coupling());
        EXPECT_TRUE(modes.isEmpty() && presets.isEmpty());
    }
}

TEST_F(DrawDialogFlowTest, APresetShapeKeepsTheLinkAndGoesToThePage)
{
    groups = {GardenPlantGroup(31, u"Kräuterbeet"_qs, 7)};
    answerWith(u"spaces"_qs);
    pick(u"tPLANT_GROUP"_qs);
    pick(u"Kräuterbeet"_qs);
    answerWith(u"preset"_qs);
    // The answer has the dialog's raw form, with the typed lengths as strings under "texts".
    answerWith(QVariantMap{{u"kind"_qs, u"poly"_qs},
                           {u"edges"_qs, 8},
                           {u"texts"_qs, QVariantMap{{u"sideLength"_qs, u"2.5"_qs}, {u"sideA"_qs, u"9"_qs}}}});
    run();
    ASSERT_EQ(presets.size(), 1);
    EXPECT_EQ(presets.first().first, u"spaces"_qs);
    // The page gets a flat map: "2.5" has become the number 2.5, the edge count stays, and "kind"
    // and the unused "sideA" are gone.
    EXPECT_EQ(presets.first().second, (QVariantMap{{u"edges"_qs, 8}, {u"sideLength"_qs, 2.5}}));
    EXPECT_TRUE(modes.isEmpty());
    EXPECT_TRUE(controller.coupling());
}

TEST_F(DrawDialogFlowTest, APageClosedDuringTheVisionLookupGoesOnWithoutALink)
{
    vision = visionFixture("both");
    hideDuringLookup = true;
    answerWith(u"zones"_qs);
    answerWith(u"free"_qs);
    run();
    // The link dialog is skipped, yet the flow still asks for the method and starts drawing. This
    // differs from the catalogue and group lookups, where a hidden page ends the run.
    EXPECT_EQ(steps, (QStringList{u"type"_qs, u"method"_qs}));
    EXPECT_FALSE(controller.coupling());
    EXPECT_EQ(modes, QStringList{u"zones"_qs});
}

TEST_F(DrawDialogFlowTest, APageClosedDuringTheCatalogueOrGroupLookupEndsTheFlow)
{
    for (const char *option : {"tPLANT_OR_BED", "tPLANT_GROUP"}) {
        SCOPED_TRACE(option);
        // The first pass leaves the page hidden, so it has to be shown again for the second.
        page->setVisible(true);
        steps.clear();
        stepArgs.clear();
        answerWith(u"zones"_qs);
        // Hides the page while the link dialog is being answered, so it is already gone when the
        // lookup behind the chosen option returns.
        answers.append([this, option](const QVariantMap &args) {
            page->setVisible(false);
            return rowValue(args, QString::fromLatin1(option));
        });
        // The plant path has one more dialog before the catalogue is read, while the group path
        // goes straight to its lookup.
        if (QByteArray(option) == "tPLANT_OR_BED")
            pick(u"tNEW_FROM_CATALOG"_qs);
        run();
        EXPECT_FALSE(steps.contains(u"newPlant"_qs) || steps.contains(u"noGroups"_qs) || steps.contains(u"group"_qs));
        EXPECT_TRUE(modes.isEmpty());
    }
}

TEST_F(DrawDialogFlowTest, AFlowThatGoesWhileADialogIsOpenEndsItsRunWithIt)
{
    // Nobody answers: the type dialog stays open until the flow goes with its page.
    flow->show();
    // run() can't be used here, as it waits for the flow to end. This waits until the type dialog
    // has been requested and stays unanswered.
    ASSERT_TRUE(UiHarness::waitFor([this] { return steps == QStringList{u"type"_qs}; }, 10000));
    ASSERT_TRUE(flow->running());
    const QPointer<DrawDialogFlow> watched(flow.get());
    flow.reset();
    EXPECT_TRUE(watched.isNull());
    // The run ended in the flow's destructor, so nothing of it is left to resume here
    // (under the address sanitizer, a frame still waiting is reported as a leak).
    QCoreApplication::processEvents();
    EXPECT_TRUE(modes.isEmpty());
    EXPECT_FALSE(controller.coupling());
}
