// The dashboard's figures without QML: the size editor, the area overview and occupation
// bars, plants by type and the simple list, blossom colour shares and the photo tiles.
#include "ui/statistics/statistics_ui_fixture.h"

#include "presentation/dashboard/area_overview.h"
#include "presentation/dashboard/blossom_color_bars.h"
#include "presentation/dashboard/dashboard_backend.h"
#include "presentation/dashboard/dashboard_figures.h"
#include "presentation/dashboard/garden_size_editor.h"
#include "presentation/dashboard/garden_summary_visual.h"
#include "presentation/dashboard/plant_photo_grid.h"
#include "presentation/dashboard/plant_type_tiles.h"
#include "presentation/statistics/garden_handle.h"
#include "services/garden/garden_plant_filter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace hortana;
using domain::GardenPlant;
using domain::PlantStatus;
using presentation::GardenHandle;
using presentation::GardenSizeEditor;
namespace statsui = test::statsui;

namespace {

// Every garden here has the id 7 and the name "Hang", so a save test can check that both come back
// unchanged. A `nullopt` size stands for a garden whose size was never stored.
domain::Garden gardenOfSize(std::optional<qint64> size)
{
    domain::Garden::Fields f;
    f.id = 7;
    f.name = u"Hang"_qs;
    f.size = size;
    return domain::Garden(f);
}

// Puts a recorder in place of the dashboard's backend: what `GardenSizeEditor::save()` sends lands
// in `sent` instead of leaving the test. Only `sendGarden` is set here, the other members of the
// backend keep their defaults.
class DashboardSizeEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        presentation::DashboardBackend backend;
        // The callback holds `this`, so it may only stay installed while the fixture lives.
        backend.sendGarden = [this](application::GardenEvent event) { sent.append(std::move(event)); };
        presentation::installDashboardBackend(backend);
    }
    // Takes the recorder out again before the fixture goes, otherwise the installed callback would
    // keep a dangling `this`.
    void TearDown() override { presentation::installDashboardBackend(std::nullopt); }

    // The size in the one edit event sent. It is `nullopt` when nothing was sent, when more than
    // one event was sent, or when the event is not an `EditGardenEvent`. Comparing it with a
    // number therefore also proves that a save sends exactly one event.
    std::optional<qint64> savedSize() const
    {
        if (sent.size() != 1)
            return std::nullopt;
        const auto *edit = std::get_if<application::EditGardenEvent>(&sent.first());
        return edit ? edit->garden.fields().size : std::nullopt;
    }

    QList<application::GardenEvent> sent;
};

// The editor keeps two views of the size. The shown and saved size is held between 10 and
// 1,000,000, while the field starts with the stored number as it is. A stored 5 shows "10 m²",
// leaves "5" in the field and saves 10. Without a stored size both start at 10.
TEST_F(DashboardSizeEditorTest, OpensAtTheStoredSizeHeldToItsRangeAndSavesTheShownSize)
{
    struct Case
    {
        std::optional<qint64> stored;
        QString shown;
        QString field;
        qint64 saved;
    };
    const Case cases[] = {
        {5, u"10 m²"_qs, u"5"_qs, 10},
        {std::nullopt, u"10 m²"_qs, u"10"_qs, 10},
        {250, u"250 m²"_qs, u"250"_qs, 250},
        {2'000'000, u"1000000 m²"_qs, u"2000000"_qs, 1'000'000},
    };
    for (const Case &c : cases) {
        // `savedSize()` accepts exactly one event, so the save of the case before has to go first.
        sent.clear();
        GardenHandle handle(gardenOfSize(c.stored));
        GardenSizeEditor editor;
        editor.setGarden(&handle);
        EXPECT_EQ(editor.sizeText(), c.shown);
        EXPECT_EQ(editor.initialFieldText(), c.field);
        editor.save();
        EXPECT_EQ(savedSize(), c.saved) << c.shown.toStdString();
    }
}

// Text from the field is taken only when it parses as a number with a decimal point and lies in
// the range; otherwise the slider stays at 250. So "1e3" gives 1000 and " 42.5 " gives 43, spaces
// ignored and the half rounded up. "1,5" and "1,500" are both refused, as a comma is read neither
// as a decimal sign nor as a thousands separator. The limits 10 and 1000000 themselves count as in
// range.
TEST_F(DashboardSizeEditorTest, TheFieldMovesTheSliderOnlyForPointNumbersInRange)
{
    struct Case
    {
        QString typed;
        QString shown;
    };
    const Case cases[] = {
        {u"5"_qs, u"250 m²"_qs},        {u"2000000"_qs, u"250 m²"_qs}, {u"1e3"_qs, u"1000 m²"_qs},
        {u"1,5"_qs, u"250 m²"_qs},      {u"1,500"_qs, u"250 m²"_qs},   {u"abc"_qs, u"250 m²"_qs},
        {u"10"_qs, u"10 m²"_qs},        {u"1000000"_qs, u"1000000 m²"_qs}, {u" 42.5 "_qs, u"43 m²"_qs},
    };
    for (const Case &c : cases) {
        // A new editor at 250 for each text, so that a refused text shows as 250 and not as what
        // the case before left behind.
        GardenHandle handle(gardenOfSize(250));
        GardenSizeEditor editor;
        editor.setGarden(&handle);
        editor.fieldEdited(c.typed);
        EXPECT_EQ(editor.sizeText(), c.shown) << c.typed.toStdString();
        // The field's own text is never rewritten.
        EXPECT_EQ(editor.initialFieldText(), u"250"_qs);
    }
}

// A step moves the size by 1 m². At the lower limit of 10 `stepDown()` changes nothing, and the
// next `stepUp()` starts from 10 and reaches 11, so steps against the limit are not stored up.
TEST_F(DashboardSizeEditorTest, StepsStayInRangeAndHalvesRoundAwayFromZero)
{
    GardenHandle handle(gardenOfSize(10));
    GardenSizeEditor editor;
    editor.setGarden(&handle);
    editor.stepDown();
    EXPECT_EQ(editor.sizeText(), u"10 m²"_qs);
    editor.stepUp();
    EXPECT_EQ(editor.sizeText(), u"11 m²"_qs);

    // The slider's position is the natural logarithm of the size, so `std::log(123.5)` stands for
    // 123.5 m². That rounds to 124, and 123.4 rounds to 123.
    editor.setPosition(std::log(123.5));
    EXPECT_EQ(editor.savedSize(), 124);
    editor.setPosition(std::log(123.4));
    EXPECT_EQ(editor.savedSize(), 123);
    // Position 100 would mean e^100 m², far above the range, so it ends at the upper limit.
    editor.setPosition(100.0);
    EXPECT_EQ(editor.savedSize(), 1'000'000);

    editor.setPosition(std::log(123.5));
    editor.save();
    // Has to be an ASSERT: a value here means that `sent` holds one `EditGardenEvent`, which
    // `sent.first()` and `std::get` below rely on.
    ASSERT_EQ(savedSize(), 124);
    // Everything but the size stays.
    const auto &garden = std::get<application::EditGardenEvent>(sent.first()).garden;
    EXPECT_EQ(garden.fields().name, u"Hang"_qs);
    EXPECT_EQ(garden.fields().id, 7);
}

// Builds a layer entry by hand, with the area given directly instead of taken from a shape. Sealed
// ground and structures are marked as blocking; other types, such as zones, get a row of their own
// but take nothing from the plantable space. Without a title the row falls back to the label key
// of its type.
services::LayerAreaEntry entry(domain::DrawModeType type, double area, std::optional<QString> title = std::nullopt)
{
    services::LayerAreaEntry e;
    e.type = type;
    e.area = area;
    e.title = std::move(title);
    e.blocksPlanting = type == domain::DrawModeType::sealed || type == domain::DrawModeType::structures;
    return e;
}

// Solves area = π (d/2)² for the diameter, d = 2 √(area/π). For a total of 80 and 30 on the
// ground, "Boden" gets 30 m² (d ≈ 6.18) and "Krone" the other 50 m² (d ≈ 7.98). `total` must not
// be below `ground`, or the root of a negative number gives NaN.
QList<GardenPlant> plantsOfArea(double total, double ground)
{
    // Plants of one copy whose diameters give the areas wanted; the ground ones allow no sublayer.
    const auto diameterFor = [](double area) { return 2.0 * std::sqrt(area / M_PI); };
    return {statsui::gardenPlant(1, statsui::plant(1, u"Boden"_qs), [&](auto &f) { f.diameter = diameterFor(ground); }),
            statsui::gardenPlant(2, statsui::plant(2, u"Krone"_qs), [&](auto &f) {
                f.diameter = diameterFor(total - ground);
                f.sublayerPossible = true;
            })};
}

// Flattens each row to one string so that a whole overview can be compared in order: label or
// label key, "=", the value, and "!" for a row marked as an error. A divider becomes "--".
QStringList rowTexts(const QVariantList &rows)
{
    QStringList texts;
    for (const QVariant &row : rows) {
        const QVariantMap m = row.toMap();
        const QString kind = m.value(u"kind"_qs).toString();
        if (kind == u"divider")
            texts.append(u"--"_qs);
        else
            texts.append(m.value(u"label"_qs).toString() + m.value(u"labelKey"_qs).toString() + u'=' +
                         m.value(u"value"_qs).toString() + (m.value(u"error"_qs).toBool() ? u"!"_qs : QString()));
    }
    return texts;
}

// The meadow is the plantable space less the ground plants in full and half the area of plants
// that allow a sublayer. With nothing blocked that is 500 − (30 + 50 × 0.5) = 445.
TEST(DashboardAreaOverviewTest, RowsFollowTheSummary)
{
    using domain::DrawModeType;
    // Empty even with a size.
    EXPECT_TRUE(presentation::areaOverviewRows(services::GardenAreaSummary::from({}, 500, {})).isEmpty());

    // Plants but no layer entries: no divider, the plantable space first.
    EXPECT_EQ(rowTexts(presentation::areaOverviewRows(services::GardenAreaSummary::from(plantsOfArea(80, 30), 500, {}))),
              (QStringList{u"tPLANTABLE_SPACE=500 m²"_qs, u"tPLANTS_TOTAL_AREA=80 m²"_qs,
                           u"tPLANTS_GROUND_AREA=30 m²"_qs, u"tREMAINING_MEADOW=445 m²"_qs}));

    // A sealed layer of 120.4 m² is blocked ground; a titled zone keeps its title.
    const auto summary = services::GardenAreaSummary::from(
        plantsOfArea(80, 30), 500, {entry(DrawModeType::sealed, 120.4), entry(DrawModeType::zones, 60.0, u"Zone 1"_qs)});
    // The sums use the exact areas and only the texts are rounded: 500 − 120.4 = 379.6 shows as
    // 380, and 379.6 − 55 = 324.6 shows as 325. The zone's 60 m² are not taken off. The divider
    // parts the layer rows from the figures of the garden.
    EXPECT_EQ(rowTexts(presentation::areaOverviewRows(summary)),
              (QStringList{u"tSEALED_AREAS=-120 m²!"_qs, u"Zone 1=60 m²"_qs, u"--"_qs, u"tPLANTABLE_SPACE=380 m²"_qs,
                           u"tPLANTS_TOTAL_AREA=80 m²"_qs, u"tPLANTS_GROUND_AREA=30 m²"_qs,
                           u"tREMAINING_MEADOW=325 m²"_qs}));

    // 500 / 100 / 80 / 30: plantable 400, meadow 400 − (30 + 50 × 0.5) = 345.
    const auto blocked100 =
        services::GardenAreaSummary::from(plantsOfArea(80, 30), 500, {entry(DrawModeType::structures, 100.0)});
    // `mid(2)` skips the row of the structures and the divider, leaving the four figures.
    EXPECT_EQ(rowTexts(presentation::areaOverviewRows(blocked100)).mid(2),
              (QStringList{u"tPLANTABLE_SPACE=400 m²"_qs, u"tPLANTS_TOTAL_AREA=80 m²"_qs,
                           u"tPLANTS_GROUND_AREA=30 m²"_qs, u"tREMAINING_MEADOW=345 m²"_qs}));

    // Blocked ground above the size leaves nothing, never less.
    const auto overfull = services::GardenAreaSummary::from({}, 100, {entry(DrawModeType::sealed, 150.0)});
    // Row 2 is the plantable space, after the sealed row and the divider. 100 − 150 would be −50
    // and is held at 0. A layer entry alone is enough to fill the overview, even without plants.
    EXPECT_EQ(rowTexts(presentation::areaOverviewRows(overfull)).mid(2, 1), QStringList{u"tPLANTABLE_SPACE=0 m²"_qs});
}

// The fraction is value / maximum, held to at most 1, so 50 of 40 reads 100.0%. A maximum of 0
// gives an empty bar instead of a division by zero. The bands begin on their limits: 50% is
// already band 1 and 80% already band 2.
TEST(DashboardAreaOverviewTest, OccupationBarsShowShareAndBand)
{
    struct Case
    {
        double value;
        double maximum;
        QString label;
        int band;
        double fraction;
    };
    const Case cases[] = {
        {30, 40, u"75.0%"_qs, 1, 0.75}, {30, 0, u"0.0%"_qs, 0, 0.0},    {50, 40, u"100.0%"_qs, 2, 1.0},
        {10, 40, u"25.0%"_qs, 0, 0.25}, {20, 40, u"50.0%"_qs, 1, 0.5}, {32, 40, u"80.0%"_qs, 2, 0.8},
    };
    for (const Case &c : cases) {
        const QVariantMap bar = presentation::occupationBar(c.value, c.maximum);
        EXPECT_EQ(bar.value(u"label"_qs).toString(), c.label);
        EXPECT_EQ(bar.value(u"band"_qs).toInt(), c.band) << c.label.toStdString();
        EXPECT_DOUBLE_EQ(bar.value(u"fraction"_qs).toDouble(), c.fraction);
    }
    // Full grown: π (w/2)² × copies per plant; a catalogue width of 0 adds nothing.
    const QList<GardenPlant> plants{
        statsui::gardenPlant(1, statsui::plant(1, u"Apfel"_qs, [](auto &a) { a.width = 2; }), [](auto &f) { f.copies = 3; }),
        statsui::gardenPlant(2, statsui::plant(2, u"Nichts"_qs, [](auto &a) { a.width = 0; })),
    };
    // "Apfel" has a width of 2, so one copy covers π × 1² and three cover 3π. `copies` multiplies
    // the area, and the entry without width adds 0.
    EXPECT_NEAR(presentation::fullGrownArea(plants), 3.0 * M_PI, 1e-9);
}

// A garden plant with just the fields the type tiles look at. `staple` is a text and not a flag,
// as the catalogue field holds a string, so a test can try different spellings of it.
GardenPlant typed(qint64 id, const char *growtype, PlantStatus status = PlantStatus::planted, qint64 copies = 1,
                  std::optional<QString> staple = std::nullopt)
{
    return statsui::gardenPlant(id,
                                statsui::plant(id, u"P%1"_qs.arg(id),
                                               [&](auto &a) {
                                                   a.growtype = QString::fromLatin1(growtype);
                                                   a.staple_crop = staple;
                                               }),
                                [&](auto &f) {
                                    f.plantStatus = status;
                                    f.copies = copies;
                                });
}

// Writes each tile as its type's key and the number of its garden entries, such as "B=2", in the
// order of the tiles.
QStringList tileTexts(const QList<presentation::PlantTypeTile> &tiles)
{
    QStringList texts;
    for (const auto &tile : tiles)
        texts.append(tile.type->growtypeKey + u'=' + QString::number(tile.plants.size()));
    return texts;
}

TEST(DashboardPlantTypesTest, TilesCountEntriesByTypeAndStapleCrops)
{
    // The second argument of `plantTypeTiles` leaves dead plants out: of the three trees two
    // remain with `true`, and all three count with `false`. The third argument asks for the staple
    // crop tile, which does not appear here as no tree is a staple crop.
    const QList<GardenPlant> trees{typed(1, "B"), typed(2, "B"), typed(3, "B", PlantStatus::dead)};
    EXPECT_EQ(tileTexts(presentation::plantTypeTiles(trees, true, true)), QStringList{u"B=2"_qs});
    EXPECT_EQ(tileTexts(presentation::plantTypeTiles(trees, false, true)), QStringList{u"B=3"_qs});

    // The five copies of plant 1 still give "S=1", because tiles count entries. Plants 3 ("W") and
    // 4 ("PP") share the tile "PP". The staple crop tile is an extra one at the end, and its plant
    // is also counted under its own type. "true" and "True" do not both count as a staple crop, so
    // that tile holds 1.
    const QList<GardenPlant> mixed{typed(1, "S", PlantStatus::planted, 5), typed(2, "PA", PlantStatus::planted, 1, u"true"_qs),
                                   typed(3, "W"), typed(4, "PP", PlantStatus::planted, 1, u"True"_qs)};
    EXPECT_EQ(tileTexts(presentation::plantTypeTiles(mixed, false, true)),
              (QStringList{u"S=1"_qs, u"PA=1"_qs, u"PP=2"_qs, u"STAPLE=1"_qs}));
    // The list row of given plants has no staple tile.
    EXPECT_EQ(tileTexts(presentation::plantTypeTiles(mixed, false, false)),
              (QStringList{u"S=1"_qs, u"PA=1"_qs, u"PP=2"_qs}));
    // `const auto` copies the tile out of the temporary list, so it stays valid on the lines
    // below; a pointer or plain reference to the element would not.
    const auto staple = presentation::plantTypeTiles(mixed, false, true).last();
    // Compares addresses: the tile has to point to the one shared staple crop type, not to an
    // equal copy of it.
    EXPECT_EQ(staple.type, &presentation::stapleCropType());
    EXPECT_EQ(staple.type->labelKey(), u"tPLANT_TYPE_STAPLE_CROP"_qs);
    EXPECT_EQ(staple.type->iconPath, u"assets/images/stable_crops.png"_qs);
}

// Rows and totals treat an entry with 0 copies differently. The row reads "1x", while the total
// adds the stored 0, so 0 + 3 gives 3.
TEST(DashboardPlantTypesTest, TheSimpleListCountsCopiesAndAreas)
{
    // The year is passed in rather than read from the clock, so the age stays 2026 − 2020 = 6
    // whenever the test runs.
    const int year = 2026;
    const QList<GardenPlant> plants{
        statsui::gardenPlant(1, statsui::plant(1, u"Thymian"_qs), [&](auto &f) {
            f.copies = 0;
            f.diameter = std::nullopt;
        }),
        statsui::gardenPlant(2, statsui::plant(2, u"Salbei"_qs), [&](auto &f) {
            f.copies = 3;
            // The diameter of a circle of 2 m², which with three copies gives the 6.0 m² expected
            // in the row and in the total.
            f.diameter = 2.0 * std::sqrt(2.0 / M_PI);
            f.germYear = 2020;
            f.variant = u"Berggarten"_qs;
        }),
    };
    const QVariantMap totals = presentation::simplePlantListTotals(plants);
    EXPECT_EQ(totals.value(u"copies"_qs).toLongLong(), 3);
    EXPECT_EQ(totals.value(u"area"_qs).toString(), u"6.0 m²"_qs);
    const QVariantList rows = presentation::simplePlantListRows(plants, year);
    ASSERT_EQ(rows.size(), 2);
    // What is unknown still gets a text: without a germ year the age is "?", and without a
    // diameter the area is "0.0 m²".
    EXPECT_EQ(rows[0].toMap().value(u"title"_qs).toString(), u"Thymian 1x"_qs);
    EXPECT_EQ(rows[0].toMap().value(u"age"_qs).toString(), u"?"_qs);
    EXPECT_EQ(rows[0].toMap().value(u"area"_qs).toString(), u"0.0 m²"_qs);
    EXPECT_EQ(rows[1].toMap().value(u"title"_qs).toString(), u"Salbei 3x \"Berggarten\""_qs);
    EXPECT_EQ(rows[1].toMap().value(u"age"_qs).toString(), u"6"_qs);
    EXPECT_EQ(rows[1].toMap().value(u"area"_qs).toString(), u"6.0 m²"_qs);

    // An empty list still gives both totals, as 0 and "0.0 m²", so the line under the list never
    // shows a gap.
    const QVariantMap none = presentation::simplePlantListTotals({});
    EXPECT_EQ(none.value(u"copies"_qs).toLongLong(), 0);
    EXPECT_EQ(none.value(u"area"_qs).toString(), u"0.0 m²"_qs);
}

// `colour` goes in as written, with its blanks and capitals, because the tests check how the
// segments clean it up. `nullopt` as diameter stands for a plant without a known area.
GardenPlant coloured(qint64 id, std::optional<QString> colour, qint64 copies, std::optional<double> diameter = 2.0)
{
    return statsui::gardenPlant(id, statsui::plant(id, u"B%1"_qs.arg(id), [&](auto &a) { a.blossom_color = colour; }),
                                [&](auto &f) {
                                    f.copies = copies;
                                    f.diameter = diameter;
                                });
}

// Writes each segment as "key:label/weight". The label is the amount shown, in copies or m², and
// the weight is the segment's share of the bar.
QStringList segmentTexts(const QVariantList &segments)
{
    QStringList texts;
    for (const QVariant &s : segments) {
        const QVariantMap m = s.toMap();
        texts.append(u"%1:%2/%3"_qs.arg(m.value(u"key"_qs).toString(), m.value(u"label"_qs).toString(),
                                       m.value(u"weight"_qs).toString()));
    }
    return texts;
}

// The colour is trimmed and put in lower case before grouping, so " Rot" and "rot" make one
// segment of 2 + 1 = 3 copies. Plants without a colour, or with only blanks, are left out of the
// total too: 3 of 4 gives 75 and 1 of 4 gives 25.
TEST(DashboardBlossomColorsTest, SegmentsKeepFirstPlantOrderAndAtLeastWeightOne)
{
    const QList<GardenPlant> mixed{coloured(1, u" Rot"_qs, 2), coloured(2, u"rot"_qs, 1), coloured(3, u"Gelb"_qs, 1),
                                   coloured(4, std::nullopt, 5), coloured(5, u"  "_qs, 5)};
    EXPECT_EQ(segmentTexts(presentation::blossomColorSegments(mixed, false)),
              (QStringList{u"rot:3/75"_qs, u"gelb:1/25"_qs}));
    // Finds the plants behind a segment by the same cleaned key. It returns entries, so two plants
    // here and not the three copies.
    EXPECT_EQ(presentation::plantsOfBlossomColor(mixed, u"rot"_qs).size(), 2);

    EXPECT_EQ(segmentTexts(presentation::blossomColorSegments({coloured(1, u"rot"_qs, 95), coloured(2, u"blau"_qs, 5)}, false)),
              (QStringList{u"rot:95/95"_qs, u"blau:5/5"_qs}));
    // Weights are whole per cent, cut off and not rounded: 99.9 gives 99. The 0.1 of the other
    // colour is raised to 1 so that its segment does not vanish.
    EXPECT_EQ(segmentTexts(presentation::blossomColorSegments({coloured(1, u"rot"_qs, 999), coloured(2, u"blau"_qs, 1)}, false)),
              (QStringList{u"rot:999/99"_qs, u"blau:1/1"_qs}));
    // The colour has a plant but no copies, so the total is 0. The segment stays with the lowest
    // weight of 1, and nothing is divided by the total.
    const QVariantList zero = presentation::blossomColorSegments({coloured(1, u"rot"_qs, 0)}, false);
    EXPECT_EQ(segmentTexts(zero), QStringList{u"rot:0/1"_qs});
    EXPECT_EQ(zero.first().toMap().value(u"title"_qs).toString(), u"0"_qs);

    // By area: no diameter gives 0 m² and weight 1; an unknown colour is grey.
    const QVariantList areas = presentation::blossomColorSegments({coloured(1, u"türkis"_qs, 1, std::nullopt)}, true);
    EXPECT_EQ(segmentTexts(areas), QStringList{u"türkis:0 m²/1"_qs});
    EXPECT_EQ(areas.first().toMap().value(u"color"_qs).value<QColor>(), QColor(0xFF9E9E9E));
    // A plant without a colour gets no segment of its own, not even a grey one; grey is kept for
    // colours that are named but not known.
    EXPECT_TRUE(presentation::blossomColorSegments({coloured(1, std::nullopt, 3)}, true).isEmpty());
}

// A catalogue plant whose id and name are set apart, so that two different plants can share a
// name, as the photo tiles group by name.
domain::Plant named(qint64 id, const QString &name, bool spikes = false, bool evergreen = false, bool hedge = false)
{
    return statsui::plant(id, name, [&](auto &a) {
        a.spikes = spikes;
        a.evergreen = evergreen;
        a.hedge = hedge;
    });
}

// The first tile joins entries 1 and 3, both named "A": "(2*)" is the number of entries and "(5x)"
// their copies, 2 + 3. A count of 1 is not written, so the single "B" keeps its plain name.
TEST(DashboardPhotoGridTest, TilesPerNameWithCountsCopiesAndStartIndex)
{
    const QList<GardenPlant> plants{statsui::gardenPlant(1, named(1, u"A"_qs), [](auto &f) { f.copies = 2; }),
                                    statsui::gardenPlant(2, named(2, u"B"_qs), [](auto &f) { f.copies = 1; }),
                                    statsui::gardenPlant(3, named(3, u"A"_qs), [](auto &f) { f.copies = 3; })};
    const auto tiles = presentation::gardenPlantPhotoTiles(plants);
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_EQ(tiles[0].label, u"A (2*) (5x)"_qs);
    EXPECT_EQ(tiles[0].startIndex, 0);
    // The tile shows the last entry's plant of its name.
    EXPECT_EQ(tiles[0].plant.plantId(), 3);
    EXPECT_EQ(tiles[1].label, u"B"_qs);
    EXPECT_EQ(tiles[1].startIndex, 1);

    // One entry with several copies shows only the copies; the entry count is left out.
    EXPECT_EQ(presentation::gardenPlantPhotoTiles({statsui::gardenPlant(1, named(1, u"A"_qs), [](auto &f) { f.copies = 5; })})
                  .first()
                  .label,
              u"A (5x)"_qs);
    // With all three flags set the label only gains the angle brackets. Evergreen and hedge reach
    // the tile as flags in its values, checked below.
    EXPECT_EQ(presentation::photoTileLabel(named(9, u"Schlehe"_qs, true, true, true), 1, 1, true), u"<Schlehe>"_qs);
    const QVariantMap values = presentation::photoTileValues({named(9, u"Schlehe"_qs, true, true, true), u"<Schlehe>"_qs, 0});
    EXPECT_TRUE(values.value(u"evergreen"_qs).toBool());
    EXPECT_TRUE(values.value(u"hedge"_qs).toBool());

    // Catalogue plants: distinct plants, a count for repeated names.
    const auto catalogue = presentation::plantPhotoTiles({named(1, u"A"_qs), named(1, u"A"_qs), named(2, u"A"_qs)});
    // Plant 1 is given twice but gets one tile, and plant 2 gets the other although it has the
    // same name. The "(3)" counts every given plant of that name, the repeated one included.
    ASSERT_EQ(catalogue.size(), 2);
    EXPECT_EQ(catalogue[0].label, u"A (3)"_qs);
}

// A width on a limit belongs to the smaller grid: 600 still has two columns and 800 three, and one
// more pixel adds a column.
TEST(DashboardPhotoGridTest, ColumnsAndTheDetailsRouteFollowTheScreenAndTheTopRoute)
{
    struct Case
    {
        double width;
        int columns;
    };
    for (const Case c : {Case{600, 2}, Case{601, 3}, Case{800, 3}, Case{801, 4}, Case{1280, 4}, Case{320, 2}})
        EXPECT_EQ(presentation::photoGridColumns(c.width), c.columns) << c.width;

    const QList<domain::Plant> paging{named(1, u"A"_qs), named(2, u"B"_qs)};
    // The destination for a tap on the second plant, with `top` as the name of the route that is
    // open.
    const auto on = [&](const QString &top) { return presentation::photoTileDestination(paging, 1, top); };
    // Only an open details page is replaced, so paging through tiles does not pile up pages. The
    // route name has to match as a whole: the two similar names below push a new page.
    EXPECT_EQ(on(u"DetailsRoute"_qs).value(u"verb"_qs).toString(), u"replace"_qs);
    EXPECT_EQ(on(u"DetailsRouteWithRouteView"_qs).value(u"verb"_qs).toString(), u"push"_qs);
    EXPECT_EQ(on(u"GardenDetailRoute"_qs).value(u"verb"_qs).toString(), u"push"_qs);
    // The whole list travels with the index, so the details page can page through the neighbours
    // of the plant tapped.
    const QVariantMap args = on(u"HomeRoute"_qs).value(u"args"_qs).toMap();
    EXPECT_EQ(args.value(u"currentPlantIndex"_qs).toInt(), 1);
    EXPECT_EQ(args.value(u"plants"_qs).toList().size(), 2);
    EXPECT_FALSE(args.value(u"scrollToComments"_qs).toBool());
}

TEST(DashboardSummaryVisualTest, ZoneColoursPicturesAndPlaces)
{
    EXPECT_EQ(presentation::hardinessZoneColor(7), 0xFFFCFF7Cu);
    // Zone 14 has no colour of its own and gets the same grey as a garden without a zone.
    EXPECT_EQ(presentation::hardinessZoneColor(14), 0xFF9E9E9Eu);
    EXPECT_EQ(presentation::hardinessZoneColor(std::nullopt), 0xFF9E9E9Eu);
    EXPECT_EQ(presentation::getSoilFertilityImg(3), u"assets/images/soilpoints3.png"_qs);
    EXPECT_EQ(presentation::getSoilFertilityImg(std::nullopt), u"assets/images/soilfertility_unknown.png"_qs);
    // The edge moves by the same step each time: 0.16 + 0.11 × index, so index 2 gives 0.16 + 0.22
    // = 0.38.
    EXPECT_DOUBLE_EQ(presentation::soilConditionRightEdge(0), 0.16);
    EXPECT_DOUBLE_EQ(presentation::soilConditionRightEdge(1), 0.27);
    EXPECT_DOUBLE_EQ(presentation::soilConditionRightEdge(2), 0.38);

    // Only the landscapes are set. Their pictures keep the order of the list, pollen and nectar
    // read as zero with their letter, and the soil picture is an empty string.
    domain::Garden::Fields f;
    f.landscapeType = QList<domain::Ecosystem>{domain::Ecosystem::F, domain::Ecosystem::W};
    const QVariantMap values = presentation::summaryVisualValues(domain::Garden(f));
    EXPECT_EQ(values.value(u"landscapes"_qs).toStringList(),
              (QStringList{u"assets/images/biome_forest.png"_qs, u"assets/images/biome_wetland.png"_qs}));
    EXPECT_EQ(values.value(u"pollen"_qs).toString(), u"0.0P"_qs);
    EXPECT_EQ(values.value(u"nectar"_qs).toString(), u"0.0N"_qs);
    EXPECT_EQ(values.value(u"soilImage"_qs).toString(), QString());
}

TEST(DashboardFilterTest, EveryEntryOfTheFilterHasToPass)
{
    // Every plant is put in layer C, so the case that asks for layer A keeps none. A plant that is
    // not `placed` has no `geoData` at all, which is what `onlyWithGeoData` looks for.
    const auto make = [](qint64 id, PlantStatus status, std::optional<QString> blossom, bool placed, const char *growtype) {
        return statsui::gardenPlant(id,
                                    statsui::plant(id, u"F%1"_qs.arg(id),
                                                   [&](auto &a) {
                                                       a.blossom_months = blossom;
                                                       a.growtype = QString::fromLatin1(growtype);
                                                   }),
                                    [&](auto &f) {
                                        f.plantStatus = status;
                                        f.layer = domain::PlantLayer::C;
                                        if (placed)
                                            f.geoData = domain::Json::parse(R"({"type": "Point", "coordinates": [11.0, 48.0]})");
                                    });
    };
    // The months of plant 1 are uneven on purpose: a blank before the 2 and an "x" that is no
    // number. Month 2 still has to be found in them.
    const QList<GardenPlant> plants{make(1, PlantStatus::planted, u"1, 2,x,12"_qs, true, "B"),
                                    make(2, PlantStatus::idea, std::nullopt, false, "S"),
                                    make(3, PlantStatus::dead, u"5"_qs, true, "B")};
    // Applies the filter and returns the ids in the order kept, so the cases check the order as
    // well.
    const auto ids = [&](const QVariantMap &filters) {
        QList<qint64> kept;
        for (const GardenPlant &p : hortana::services::GardenPlantFilter::apply(plants, filters))
            kept.append(*p.id());
        return kept;
    };
    struct Case
    {
        const char *what;
        QVariantMap filters;
        QList<qint64> kept;
    };
    // Values within one key are alternatives, while the keys have to pass together. In the last
    // case the status keeps 1 and 3, both are placed, and month 5 leaves only 3. An empty month
    // list or an unknown key filters nothing, but a chosen month drops a plant without months.
    const Case cases[] = {
        {"no filter", {}, {1, 2, 3}},
        {"planted and idea", {{u"status"_qs, QStringList{u"planted"_qs, u"idea"_qs}}}, {1, 2}},
        {"a blossom month drops plants without months", {{u"blossom_months"_qs, QVariantList{2}}}, {1}},
        {"an empty month list passes all", {{u"blossom_months"_qs, QVariantList{}}}, {1, 2, 3}},
        {"only placed plants", {{u"onlyWithGeoData"_qs, true}}, {1, 3}},
        {"grow type", {{u"type"_qs, QStringList{u"S"_qs}}}, {2}},
        {"layer", {{u"layer"_qs, QStringList{u"A"_qs}}}, {}},
        {"unknown keys pass", {{u"colour"_qs, u"rot"_qs}}, {1, 2, 3}},
        {"all together", {{u"status"_qs, QStringList{u"planted"_qs, u"dead"_qs}}, {u"onlyWithGeoData"_qs, true},
                          {u"blossom_months"_qs, QVariantList{5}}}, {3}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ids(c.filters), c.kept) << c.what;
}

} // namespace

// Both a garden without a creation date and a null handle give an empty text, so a caller need not
// check the handle first.
TEST(DashboardCreationDateTest, TheLineHasATextOnlyForAGardenWithACreationDate)
{
    GardenHandle none(gardenOfSize(100));
    EXPECT_EQ(presentation::DashboardFigures::createdAtText(&none), QString());
    EXPECT_EQ(presentation::DashboardFigures::createdAtText(nullptr), QString());
    domain::Garden::Fields f = gardenOfSize(100).fields();
    // The seconds and milliseconds are set so that the test shows they are dropped: 05:06:07.089
    // reads as "5:06 AM".
    f.creationDate = QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7, 89));
    // Braces are needed here: with round brackets this line would declare a function named `dated`
    // that takes a `domain::Garden` called `f`.
    GardenHandle dated{domain::Garden(f)};
    EXPECT_EQ(presentation::DashboardFigures::createdAtText(&dated), u"3/4/2025 5:06 AM"_qs) << "the date as the reader writes it, not the stored form";
}
