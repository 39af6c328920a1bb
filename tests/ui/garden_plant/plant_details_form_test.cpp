// The add-plant form without a scene: how it opens in both modes, the presets, the
// automatic age and crown width, the field filters, the validation, the assembly of
// the garden plants and the save with its duplicates and connection checks.
#include "garden_plant_fixture.h"
#include "domain/core/number_text.h"
#include "domain/plant/growth_model.h"
#include "presentation/garden_plant/garden_plant_assembly.h"
#include "presentation/garden_plant/garden_plant_handle.h"
#include "presentation/garden_plant/plant_details_form.h"
#include "support/zero_timers.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using hortana::presentation::GardenPlantBackend;
using hortana::presentation::GardenPlantHandle;
using hortana::presentation::PlantDetailsForm;
using hortana::presentation::PlantDetailsOpening;
using namespace hortana::presentation::plantform;
namespace fx = hortana::test::gardenplantui;
namespace domain = hortana::domain;
namespace application = hortana::application;

namespace {

// Builds a plant in which only the maximum age and the category vary; width 3, height 5 and growth
// rate 3 stay fixed. The tests call it once for the form and again for the expected growth values,
// so equal arguments must keep giving equal plants.
domain::Plant species(qint64 ageMax, const QString &category = u"B"_qs)
{
    domain::PlantArgs args;
    args.age_max = ageMax;
    args.category = category;
    args.width = domain::Number(3.0);
    args.height = domain::Number(5.0);
    args.growrate = 3;
    return domain::Plant(40, u"Quitte"_qs, u"Cydonia oblonga"_qs, args);
}

// Each test runs on a fake app that SetUp installs as the backend. Tests that need a special
// clock, connection check or snack take a copy from `fake.backend()`, change it and install that
// instead. TearDown withdraws whichever backend is installed by then, which matters because the
// changed ones hold references to locals of the test body.
class PlantDetailsFormTest : public ::testing::Test
{
protected:
    void SetUp() override { fake.install(); }
    void TearDown() override { GardenPlantBackend::install(std::nullopt); }

    // An opening for a new plant: `existingPlant` stays empty and `alterExistingPlant` keeps its
    // default. A test that sets `existingPlant` alone gets the template case; `editing` sets both.
    PlantDetailsOpening adding(const domain::Plant &plant)
    {
        PlantDetailsOpening o;
        o.garden = fx::garden({});
        o.plant = plant;
        return o;
    }
    // The species comes from the existing plant itself, so the form's plant and the plant to be
    // changed cannot disagree.
    PlantDetailsOpening editing(const domain::GardenPlant &existing)
    {
        PlantDetailsOpening o = adding(existing.plant());
        o.alterExistingPlant = true;
        o.existingPlant = existing;
        return o;
    }
    // Plays QML's part for the plants a form hands out: they are script owned, so
    // only an engine that received them frees them; here the fixture does.
    void keepHandlesOf(PlantDetailsForm &form)
    {
        // Parenting gives the handle an owner that lives as long as the fixture, so the tests can
        // still read it after the form is gone. If both signals carry the same handle, the second
        // call sets the parent it already has and changes nothing. The handle must not be null.
        const auto keep = [this](GardenPlantHandle *handle) { handle->setParent(&handedOut); };
        QObject::connect(&form, &PlantDetailsForm::built, &handedOut, keep);
        QObject::connect(&form, &PlantDetailsForm::closeWith, &handedOut, keep);
    }

    // Declared before `fake`, so it is destroyed after it, and the handles it owns go with it.
    QObject handedOut;
    fx::FakeApp fake;
};

// Expected widths are computed with the growth model, not written as numbers: the test checks
// which function and which format the form uses, not the curve itself.
TEST_F(PlantDetailsFormTest, OpeningStartsFromTheMaximumAgeAndTheGrowthCurve)
{
    PlantDetailsForm form;
    form.open(adding(species(7)));
    // Half of the maximum age 7 is 3.5; the opening shows it cut down to 3.
    EXPECT_EQ(form.ageText(), u"3");
    EXPECT_TRUE(form.presetExistingStock());
    // The curve's width at age 3 in its shortest form.
    EXPECT_EQ(form.widthText(), domain::numberText(domain::GrowthModel::estimatedWidthAtAge(3, species(7))));
    EXPECT_FALSE(form.showQuestionText());

    // Purchased stock also shows 3 here, but from a different rule than the opening: the plant
    // with a maximum age of 2 further down gets 2.
    form.setPresetPurchased(true);
    EXPECT_EQ(form.ageText(), u"3");
    EXPECT_EQ(form.selectedStatus(), u"idea");
    // The automatic update writes two decimals.
    EXPECT_EQ(form.widthText(), QString::number(
        domain::GrowthModel::widthAtAge(3, domain::GrowthModel::fromPlant(species(7))), 'f', 2));
    // Going back to existing stock brings half the maximum age again, but this time 3.5 is rounded
    // up to 4, not cut to 3 as on opening. The status returns to planted together with the age.
    form.setPresetPurchased(false);
    EXPECT_EQ(form.ageText(), u"4");
    EXPECT_EQ(form.selectedStatus(), u"planted");

    // With a maximum age of 2 the purchased age of 3 would exceed the plant's life, so the form is
    // expected to stop at 2.
    PlantDetailsForm small;
    small.open(adding(species(2)));
    small.setPresetPurchased(true);
    EXPECT_EQ(small.ageText(), u"2");
}

// Three openings that differ in two inputs: an existing plant with the edit flag is an edit, one
// without the flag is a template, and the flag without a plant is refused.
TEST_F(PlantDetailsFormTest, OpeningInEditModeAndFromATemplate)
{
    PlantDetailsForm edit;
    // No germination year is given, so the age falls back to half the maximum, 3.5 rounded to 4.
    // Width and copies come from the existing plant.
    PlantDetailsOpening opening = editing(fx::gardenPlant(3, species(7), 2.0, 2, std::nullopt));
    opening.showQuestionText = true;
    edit.open(opening);
    EXPECT_EQ(edit.ageText(), u"4");
    EXPECT_EQ(edit.widthText(), u"2.0");
    EXPECT_EQ(edit.copiesText(), u"2");
    EXPECT_TRUE(edit.showQuestionText());

    PlantDetailsForm fromTemplate;
    PlantDetailsOpening withTemplate = adding(species(7));
    // The germination year 2024 reads as age 2, which fits a current year of 2026. Age and copies
    // are taken over from the template.
    withTemplate.existingPlant = fx::gardenPlant(0, species(7), std::nullopt, 3, 2024);
    // The question text is asked for here as well, but the form must show it in edit mode only, so
    // the template opening ignores the request.
    withTemplate.showQuestionText = true;
    fromTemplate.open(withTemplate);
    EXPECT_EQ(fromTemplate.ageText(), u"2");
    EXPECT_EQ(fromTemplate.copiesText(), u"3");
    EXPECT_FALSE(fromTemplate.showQuestionText());

    PlantDetailsForm broken;
    PlantDetailsOpening missing = adding(species(7));
    // An edit without a plant to edit is a mistake of the caller, so `open` throws and does not
    // fall back to adding.
    missing.alterExistingPlant = true;
    EXPECT_THROW(broken.open(missing), std::invalid_argument);
}

TEST_F(PlantDetailsFormTest, TheCategoryLetterChoosesLayerAndSublayer)
{
    struct Case
    {
        const char *category;
        const char *layer;
        bool sublayer;
    };
    // The letter's case counts: "B" selects layer B, while "b" selects layer A, both with a
    // sublayer possible. "D" selects its own layer without one. An empty category and a letter
    // outside the known layers, such as "X", fall back to A without a sublayer.
    const Case cases[] = {{"B", "B", true}, {"b", "A", true}, {"D", "D", false}, {"", "A", false}, {"X", "A", false}};
    for (const Case &c : cases) {
        PlantDetailsForm form;
        form.open(adding(species(20, QString::fromLatin1(c.category))));
        EXPECT_EQ(form.selectedLayer(), QLatin1String(c.layer)) << c.category;
        EXPECT_EQ(form.sublayerPossible(), c.sublayer) << c.category;
    }
    // Both lists are compared in order, so rearranging them breaks this test even if no entry
    // changes. In the layer letters H comes before G.
    EXPECT_EQ(PlantDetailsForm::statusNames(),
              (QStringList{u"planted"_qs, u"idea"_qs, u"inpot"_qs, u"dead"_qs, u"transplanted"_qs, u"idea_of_removal"_qs}));
    EXPECT_EQ(PlantDetailsForm::layerLetters().join(QString()), u"ABCDEFHGKW");
}

TEST_F(PlantDetailsFormTest, AgeAndWidthFollowEachOtherUntilTheUserTakesOver)
{
    PlantDetailsForm form;
    form.open(adding(species(40)));
    // Taken from the same species as the form's plant, so the widths expected below lie on the
    // curve the form uses.
    const domain::GrowthParams curve = domain::GrowthModel::fromPlant(species(40));

    form.ageEdited(u"5"_qs);
    EXPECT_EQ(form.widthText(), QString::number(domain::GrowthModel::widthAtAge(5, curve), 'f', 2));
    EXPECT_TRUE(form.autoWidthEnabled());
    // A letter passes no change.
    const QString width = form.widthText();
    // The text is kept as typed, as the "5a" expected further down shows; only the recalculation
    // of the width is skipped.
    form.ageEdited(u"5a"_qs);
    EXPECT_EQ(form.widthText(), width);

    // A typed width switches off both automatics. The age is therefore not recalculated from 2.5
    // and still reads "5a".
    form.widthEdited(u"2.5"_qs);
    EXPECT_FALSE(form.autoWidthEnabled());
    EXPECT_FALSE(form.autoAgeEnabled());
    EXPECT_EQ(form.ageText(), u"5a");

    // Switching the automatic age back on leaves the automatic width off. From here the width
    // drives the age, so the next typed width recalculates it.
    form.setAutoAgeEnabled(true);
    EXPECT_TRUE(form.autoAgeEnabled());
    EXPECT_FALSE(form.autoWidthEnabled());
    form.widthEdited(u"2.0"_qs);
    EXPECT_EQ(form.ageText(), QString::number(domain::GrowthModel::estimateAgeFromCrownWidth(species(40), 2.0)));

    // The BHD becomes the source of the age, so the automatic age from the width has to give way.
    form.setPresetFromBhd(true);
    EXPECT_FALSE(form.autoAgeEnabled());
    // One BHD value sets two fields in sequence: the age is estimated from 30, then the width is
    // read from the curve at that age.
    form.bhdEdited(u"30"_qs);
    const int age = domain::GrowthModel::estimateAgeFromBHD(species(40), 30);
    EXPECT_EQ(form.ageText(), QString::number(age));
    EXPECT_EQ(form.widthText(), QString::number(domain::GrowthModel::widthAtAge(age, curve), 'f', 2));
    EXPECT_EQ(form.bhdError(), QString());
    // Zero is refused while typing, without a call to `validate`.
    form.bhdEdited(u"0"_qs);
    EXPECT_EQ(form.bhdError(), u"tINVALID_BHD");
    // Leaving the BHD preset clears both the text and the error, so a refused value cannot linger
    // in a field that no longer counts.
    form.setPresetFromBhd(false);
    EXPECT_EQ(form.bhdText(), QString());
    EXPECT_EQ(form.bhdError(), QString());
}

TEST_F(PlantDetailsFormTest, FieldFilters)
{
    PlantDetailsForm form;
    PlantDetailsOpening opening = adding(species(20));
    // A preset length puts the form into the hedge state and is shown as given. The filter for
    // typed text does not touch it, although typing the same 2.5 gives an empty field below.
    opening.presetHedge = 2.5;
    form.open(opening);
    EXPECT_EQ(form.hedgeLengthText(), u"2.5");
    EXPECT_TRUE(form.isHedgeState());
    struct Case
    {
        const char *typed;
        const char *shown;
    };
    // Whole numbers are limited to 1 to 1000, so 0 becomes 1 and 1001 becomes 1000. Text with five
    // digits or a decimal point empties the field. All cases run on one form in this order:
    // "12345" follows a shown 1000, so the empty result proves that refused text does not leave
    // the former value standing.
    const Case cases[] = {{"0", "1"}, {"1001", "1000"}, {"9999", "1000"}, {"12345", ""}, {"2.5", ""}, {"12", "12"}, {"", ""}};
    for (const Case &c : cases) {
        form.hedgeLengthEdited(QString::fromLatin1(c.typed));
        EXPECT_EQ(form.hedgeLengthText(), QLatin1String(c.shown)) << c.typed;
    }
    // Copies and duplicates drop the characters that are not digits and keep the rest: "2x0"
    // becomes 20, and "-3" loses its sign.
    form.copiesEdited(u"2x0"_qs);
    EXPECT_EQ(form.copiesText(), u"20");
    form.duplicatesEdited(u"-3"_qs);
    EXPECT_EQ(form.duplicatesText(), u"3");
}

// Empty fields are valid, zeros are not. The second row sits on the allowed side of the limits,
// with 4 duplicates and a name of 29 characters; the next two rows go one step beyond, to 5 and
// 30.
TEST_F(PlantDetailsFormTest, ValidationErrors)
{
    struct Case
    {
        const char *age;
        const char *width;
        const char *copies;
        const char *duplicates;
        int variantLength;
        QStringList errors;
    };
    const Case cases[] = {
        {"", "", "", "", 0, {}},
        {"3", "1.2", "20000", "4", 29, {}},
        {"3", "1.2", "1", "5", 0, {u"tQUANTITY_MUST_BE_1-4"_qs}},
        {"3", "1.2", "1", "1", 30, {u"tNICKNAME_TOO_LONG"_qs}},
        {"0", "0", "0", "0", 0,
         {u"tAGE_CANNOT_BE_ZERO"_qs, u"tWIDTH_CANNOT_BE_ZERO"_qs, u"tCOPIES_CANNOT_BE_ZERO"_qs, u"tQUANTITY_MUST_BE_1-4"_qs}},
    };
    for (const Case &c : cases) {
        PlantDetailsForm form;
        form.open(adding(species(20)));
        // The setters put the texts in directly. `copiesEdited` and `duplicatesEdited` would
        // filter them first, and `validate` has to be tested on exactly the text of the row.
        form.set_ageText(QString::fromLatin1(c.age));
        form.set_widthText(QString::fromLatin1(c.width));
        form.set_copiesText(QString::fromLatin1(c.copies));
        form.set_duplicatesText(QString::fromLatin1(c.duplicates));
        form.variantEdited(QString(c.variantLength, u'x'));
        const bool valid = form.validate();
        // The errors are gathered in the fixed order age, width, copies, quantity, nickname, BHD.
        // The rows must list theirs in the same order, since the lists are compared as a whole.
        QStringList errors;
        for (const QString &e : {form.ageError(), form.widthError(), form.copiesError(), form.quantityError(),
                                 form.nicknameError(), form.bhdError()})
            if (!e.isEmpty())
                errors.append(e);
        EXPECT_EQ(errors, c.errors) << c.age << "/" << c.width << "/" << c.copies << "/" << c.duplicates;
        EXPECT_EQ(valid, c.errors.isEmpty());
    }
    // The name is checked on each edit: the error appears at 30 characters and goes away at 29
    // without `validate` being called.
    PlantDetailsForm live;
    live.open(adding(species(20)));
    live.variantEdited(QString(30, u'x'));
    EXPECT_EQ(live.nicknameError(), u"tNICKNAME_TOO_LONG");
    live.variantEdited(QString(29, u'x'));
    EXPECT_EQ(live.nicknameError(), QString());

    // An empty BHD is fine as long as the preset is off. Once the preset is on, the field is
    // required and an untouched form no longer validates.
    PlantDetailsForm bhd;
    bhd.open(adding(species(20)));
    bhd.setPresetFromBhd(true);
    EXPECT_FALSE(bhd.validate());
    EXPECT_EQ(bhd.bhdError(), u"tINVALID_BHD");
}

// A snapshot with only age, width and year filled. The year is fixed to 2026, so the germination
// years expected below do not move with the calendar.
FormSnapshot snapshotWith(const char *age, const char *width)
{
    FormSnapshot s;
    s.ageText = QString::fromLatin1(age);
    s.widthText = QString::fromLatin1(width);
    s.currentYear = 2026;
    return s;
}

TEST(GardenPlantAssembly, ReadingsOfTheTexts)
{
    // Spaces at the ends go and runs of spaces inside shrink to one. Longer names are cut to 29
    // characters, the longest the form's validation accepts.
    EXPECT_EQ(cleanVariant(u"  Alte   Sorte "_qs), u"Alte Sorte");
    EXPECT_EQ(cleanVariant(QString(35, u'a')).size(), 29);
    const auto now = [] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); };
    domain::PlantArgs args;
    args.age_max = 20;
    args.width = domain::Number(3.0);
    const domain::Plant plant(1, u"Quitte"_qs, u"Cydonia oblonga"_qs, args);
    const domain::Garden garden = fx::garden({});
    struct Case
    {
        const char *age;
        qint64 germYear;
    };
    // The germination year is the current year minus the age: 2026 - 4 = 2022. Text that is no
    // whole positive age ("2.5", empty, "-1") counts as half the maximum age of 20, so 2026 - 10 =
    // 2016.
    for (const Case c : {Case{"2.5", 2016}, Case{"", 2016}, Case{"4", 2022}, Case{"-1", 2016}}) {
        const domain::GardenPlant gp = buildNewGardenPlant(plant, snapshotWith(c.age, "1"), garden, now);
        EXPECT_EQ(gp.fields().germYear, c.germYear) << c.age;
    }
    // A decimal comma is read like a decimal point.
    EXPECT_EQ(buildNewGardenPlant(plant, snapshotWith("1", "1,5"), garden, now).fields().diameter, 1.5);
    EXPECT_EQ(buildNewGardenPlant(plant, snapshotWith("1", "2.25"), garden, now).fields().diameter, 2.25);

    // In the hedge state a missing length is stored as 0.0; outside it the length stays unset. The
    // two must remain distinguishable.
    FormSnapshot hedge = snapshotWith("1", "1");
    hedge.isHedgeState = true;
    EXPECT_EQ(buildNewGardenPlant(plant, hedge, garden, now).fields().hedgeLength, 0.0);
    EXPECT_EQ(buildNewGardenPlant(plant, snapshotWith("1", "1"), garden, now).fields().hedgeLength, std::nullopt);

    // A name of spaces only is stored as no name at all. The new plant has no id yet, takes the
    // garden's id, has no position and counts as one in the cache.
    FormSnapshot blank = snapshotWith("1", "1");
    blank.variantText = u"   "_qs;
    const domain::GardenPlant added = buildNewGardenPlant(plant, blank, garden, now);
    EXPECT_EQ(added.fields().variant, std::nullopt);
    EXPECT_EQ(added.id(), std::nullopt);
    EXPECT_EQ(added.gardenId(), 12);
    EXPECT_EQ(added.fields().geoData, std::nullopt);
    EXPECT_EQ(added.fields().quantityInCache, 1);
}

// The existing plant is filled with values that differ from what a new plant would get, such as
// three in the cache and two groups, so a field rebuilt from scratch would show.
TEST(GardenPlantAssembly, AnEditKeepsWhatTheFormDoesNotOwn)
{
    const auto now = [] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); };
    domain::GardenPlant::Fields f = fx::gardenPlant(9, fx::tree()).fields();
    f.geoData = domain::Json::parse(R"({"points":[[48.1,11.2]]})");
    f.groupIds = QList<qint64>{4, 5};
    f.quantityInCache = 3;
    f.height = domain::Number(4.5);
    f.hedgeLength = 7.0;
    f.variant = u"Boskoop"_qs;
    f.moreInfo = domain::Json::parse(R"({"Pate":"Oma"})");
    const domain::GardenPlant existing(f);
    FormSnapshot form = snapshotWith("10", "4");
    // Three emptied inputs with three outcomes: an empty height keeps the old 4.5, an empty name
    // overwrites "Boskoop" with an empty string (a new plant would get no value), and missing
    // extra information removes the old entries.
    form.heightText = QString();
    form.variantText = QString();
    form.moreInfo = std::nullopt;
    const domain::GardenPlant edited = buildNewGardenPlantFromExisting(fx::tree(), form, existing, now);
    EXPECT_EQ(edited.id(), 9);
    EXPECT_EQ(edited.gardenId(), 12);
    EXPECT_EQ(edited.fields().geoData, f.geoData);
    EXPECT_EQ(edited.fields().groupIds, f.groupIds);
    EXPECT_EQ(edited.fields().quantityInCache, 3);
    EXPECT_EQ(edited.fields().height, f.height);
    EXPECT_EQ(edited.fields().hedgeLength, 7.0);
    EXPECT_EQ(edited.fields().variant, QString());
    EXPECT_EQ(edited.fields().moreInfo, std::nullopt);
}

TEST(GardenPlantAssembly, MoreInfoEntries)
{
    // Keys and values are trimmed, an entry with a blank key is dropped, and of two equal keys the
    // later wins, so "a" ends as "2".
    const std::optional<domain::Json> map =
        moreInfoMap({{u"a"_qs, u"1"_qs}, {u" "_qs, u"x"_qs}, {u"a"_qs, u"2"_qs}, {u" b "_qs, u" 3 "_qs}});
    ASSERT_TRUE(map);
    EXPECT_EQ(map->dump(), R"({"a":"2","b":"3"})");
    // If no entry survives, the result is no map, not an empty one.
    EXPECT_EQ(moreInfoMap({{u" "_qs, u"x"_qs}}), std::nullopt);
    // On the way back a JSON null becomes an entry with an empty text, so its key is not lost.
    EXPECT_EQ(moreInfoEntries(domain::Json::parse(R"({"a":"1","n":null})")),
              (QList<MoreInfoEntry>{{u"a"_qs, u"1"_qs}, {u"n"_qs, QString()}}));
}

TEST_F(PlantDetailsFormTest, DuplicatesSendOneAddEachAndCloseWithTheLast)
{
    int clock = 0;
    GardenPlantBackend backend = fake.backend();
    // Each call moves the time on by one second, so plants built one after another carry different
    // timestamps. With a fixed clock the comparison of `addedOn` below would fail.
    backend.now = [&clock] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)).addSecs(clock++); };
    GardenPlantBackend::install(backend);
    PlantDetailsForm timed;
    timed.open(adding(species(20)));
    timed.duplicatesEdited(u"3"_qs);
    keepHandlesOf(timed);
    QSignalSpy timedClosed(&timed, &PlantDetailsForm::closeWith);
    QSignalSpy built(&timed, &PlantDetailsForm::built);
    timed.save();
    // The form may have closed before `save` returned. `wait` only notices signals that arrive
    // from now on, so the count has to be looked at first.
    ASSERT_TRUE(timedClosed.count() == 1 || timedClosed.wait(2000));
    // An ASSERT, because the list indexes below need these entries.
    ASSERT_EQ(fake.sent.size(), 3);
    QList<domain::GardenPlant> plants;
    for (const auto &event : fake.sent)
        plants.append(std::get<application::AddGardenPlantEvent>(event).gardenPlant);
    EXPECT_NE(plants[0].fields().addedOn, plants[1].fields().addedOn);
    // The two timestamps are set alike on both plants, so the comparison covers all the other
    // fields and proves the duplicates otherwise equal.
    domain::GardenPlant::Changes same;
    same.addedOn = plants[0].fields().addedOn;
    same.lastEditOn = plants[0].fields().lastEditOn;
    EXPECT_EQ(plants[1].copyWith(same), plants[0].copyWith(same));
    EXPECT_EQ(built.count(), 3);
    EXPECT_EQ(fake.stored, QStringList(3, u"last_used_garden_name=Obstwiese am Hang"_qs));
    // The closing signal carries the plant sent last. Its handle is still valid here because
    // `keepHandlesOf` has given it an owner.
    auto *last = timedClosed.first().first().value<GardenPlantHandle *>();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->gardenPlant(), plants.last());
}

// Every duplicate asks for the connection anew. The third check fails, so one of three plants is
// sent and the form still closes with that one.
TEST_F(PlantDetailsFormTest, AConnectionLostAfterTheFirstDuplicateSendsOne)
{
    int checks = 0;
    GardenPlantBackend backend = fake.backend();
    // The save's own check and the first duplicate's pass.
    backend.requireOnline = [&checks](const QString &) { return ++checks <= 2; };
    GardenPlantBackend::install(backend);
    PlantDetailsForm form;
    form.open(adding(species(20)));
    form.duplicatesEdited(u"3"_qs);
    keepHandlesOf(form);
    QSignalSpy closed(&form, &PlantDetailsForm::closeWith);
    form.save();
    ASSERT_TRUE(closed.count() == 1 || closed.wait(2000));
    EXPECT_EQ(fake.sent.size(), 1);

    // Starts the counter beyond the limit, so the very next check is refused. It also makes the
    // wait below exact: one check takes the counter to 11.
    checks = 10;
    PlantDetailsForm offline;
    offline.open(adding(species(20)));
    keepHandlesOf(offline);
    QSignalSpy none(&offline, &PlantDetailsForm::closeWith);
    offline.save();
    // The save asked for the connection, found none and stopped: nothing can close it later.
    ASSERT_TRUE(QTest::qWaitFor([&checks] { return checks == 11; }, 20000));
    // That a signal stays away can only be judged after whatever the save queued has had its turn.
    ASSERT_TRUE(hortana::test::earlierZeroTimersFired());
    EXPECT_EQ(none.count(), 0);
    // Still the one event of the first form; the fake is shared by both.
    EXPECT_EQ(fake.sent.size(), 1);
}

TEST_F(PlantDetailsFormTest, InvalidFormsSendNothingAndEditsShowTheirSnackUnlessTheCallerSaves)
{
    QStringList snacks;
    GardenPlantBackend backend = fake.backend();
    backend.showEditedSnack = [&snacks](const QString &name) { snacks.append(name); };
    GardenPlantBackend::install(backend);

    PlantDetailsForm invalid;
    invalid.open(adding(species(20)));
    // Five is one above the limit of 4, so `save` must stop at the validation, before anything is
    // sent.
    invalid.duplicatesEdited(u"5"_qs);
    keepHandlesOf(invalid);
    invalid.save();
    EXPECT_TRUE(fake.sent.isEmpty());
    EXPECT_EQ(invalid.quantityError(), u"tQUANTITY_MUST_BE_1-4");

    // Both rounds send the edit and close the form, but only the one without a saving caller may
    // show the snack. That is why the list ends with one name after two saves.
    for (bool withOnSave : {true, false}) {
        PlantDetailsForm edit;
        edit.open(editing(fx::gardenPlant(3, species(20))));
        edit.setHasOnSave(withOnSave);
        keepHandlesOf(edit);
        QSignalSpy closed(&edit, &PlantDetailsForm::closeWith);
        edit.save();
        ASSERT_TRUE(closed.count() == 1 || closed.wait(2000));
        EXPECT_TRUE(std::holds_alternative<application::EditGardenPlantEvent>(fake.sent.last()));
    }
    EXPECT_EQ(snacks, QStringList{u"Quitte"_qs});
}

TEST_F(PlantDetailsFormTest, AGardenWithoutIdCannotReceivePlants)
{
    domain::Garden::Fields f = fx::garden({}).fields();
    f.id = std::nullopt;
    // One handle holds both garden and plant, so it is passed for both options. `openWith` answers
    // false and leaves the reason in `openFailure`; the form does not count as opened.
    hortana::presentation::GardenPlantHandle plant(domain::Garden(f), fx::gardenPlant(0, species(20)));
    PlantDetailsForm form;
    EXPECT_FALSE(form.openWith({{u"garden"_qs, QVariant::fromValue(static_cast<QObject *>(&plant))},
                                {u"plant"_qs, QVariant::fromValue(static_cast<QObject *>(&plant))}}));
    EXPECT_EQ(form.openFailure(), u"tGARDEN_WITHOUT_ID");
    EXPECT_FALSE(form.opened());
}

} // namespace
