// The report's plant overview as its cells and its PDF read: the counting rules of plants,
// species and ground, the cells of one row, layers in letter order under their titles,
// the code column only with codes, and a row that fails replaced by its Latin name.
#include "ui/pdf/pdf_tools_fixture.h"

#include "domain/garden/display_code_helper.h"
#include "services/export/overview_section.h"
#include "services/pdf/pdf_fonts.h"
#include "support/await_task.h"

#include <stdexcept>

using namespace hortana;
using services::ExportConfig;
using services::ExportProfile;
using services::OverviewSection;
using test::PdfFile;
namespace pdf = hortana::services::pdf;

namespace {

// Checks the plant overview from its counting rules through the cells of a row to the printed PDF.
// The cases describe plants as Spec values, which plantOf and gardenOf turn into domain objects;
// PlantTally and rowTexts are called directly, while pdfOf builds the whole section and prints it
// for reading. The section gets the year 2024 from the tests, so ages do not depend on the day
// they run. The cases fill Spec by position and leave out trailing fields, so changing the order
// of its fields or their defaults changes the cases too.
struct Spec
{
    std::optional<qint64> id;
    QString latin;
    QString common;
    QString category;
    qint64 copies = 1;
    std::optional<qint64> germYear;
    qint64 ageMax = 50;
    double width = 11;
    std::optional<double> diameter;
    QString variant;
};

domain::GardenPlant plantOf(const Spec &spec)
{
    domain::PlantArgs args;
    args.category = spec.category;
    args.age_max = spec.ageMax;
    args.width = spec.width;
    domain::GardenPlant::Fields f;
    f.id = spec.id;
    f.gardenId = 3;
    // The plant's own id is the garden plant's plus 100, so the two cannot be mixed up unnoticed;
    // without an id it is 100.
    f.plant = domain::Plant(spec.id.value_or(0) + 100, spec.common, spec.latin, args);
    f.copies = spec.copies;
    f.germYear = spec.germYear;
    f.diameter = spec.diameter;
    // Only an empty variant is left unset. One made of blanks is passed on, so the row has to deal
    // with it itself.
    if (!spec.variant.isEmpty())
        f.variant = spec.variant;
    return domain::GardenPlant(f);
}

domain::Garden gardenOf(const QList<Spec> &specs)
{
    domain::Garden::Fields g;
    g.id = 3;
    g.name = u"Übersicht"_qs;
    for (const Spec &spec : specs)
        g.gardenPlants.append(plantOf(spec));
    return domain::Garden(g);
}

// Only the title of layer A has a text. Other layers come back as their key, and the overview is
// expected to print "Layer B" and the like for them.
QString keys(const QString &key, const QVariantMap &)
{
    static const QHash<QString, QString> texts{
        {u"tLAYER_A"_qs, u"Hohe Bäume"_qs}, {u"tDISPLAY_CODE"_qs, u"Kürzel"_qs}, {u"tQUANTITY"_qs, u"Anzahl"_qs}};
    return texts.value(key, key);
}

TEST(PlantTallyTest, CopiesCountAtLeastOneAndSpeciesAreLatinNames)
{
    struct Case
    {
        const char *what;
        QList<Spec> plants;
        qint64 count;
        qsizetype species;
        double area;
    };
    // A crown of 2 m covers π · 1² = 3.1416 m². Two of them would be 6.2832, so 6.28 within 1e-9
    // holds only with rounding to two places. Plants without a diameter add no ground, although
    // Spec gives them a width of 11. Zero copies still count as one plant, and two empty Latin
    // names make one species even with different common names.
    const Case cases[] = {
        {"three and one copies of one species", {{1, u"Malus domestica"_qs, {}, u"B"_qs, 3}, {2, u"Malus domestica"_qs, {}, u"B"_qs, 1}}, 4, 1, 0},
        {"no copies counts one", {{1, u"Malus domestica"_qs, {}, u"B"_qs, 0}}, 1, 1, 0},
        {"missing Latin names are one species", {{1, {}, u"A"_qs, u"B"_qs}, {2, {}, u"B"_qs, u"B"_qs}}, 2, 1, 0},
        {"the ground of two 2 m crowns", {{1, u"Malus domestica"_qs, {}, u"B"_qs, 1, {}, 50, 11, 2}, {2, u"Pyrus"_qs, {}, u"B"_qs, 1, {}, 50, 11, 2}}, 2, 2, 6.28},
        {"nothing", {}, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const services::PlantTally tally = services::PlantTally::of(gardenOf(c.plants).gardenPlants());
        EXPECT_EQ(tally.plants, c.count) << c.what;
        EXPECT_EQ(tally.species, c.species) << c.what;
        EXPECT_NEAR(tally.area, c.area, 1e-9) << c.what;
    }
}

TEST(OverviewRowTest, CellsReadQuantityNamesAgeAndWidth)
{
    const OverviewSection overview(keys, 2024);
    struct Case
    {
        const char *what;
        Spec plant;
        std::optional<QString> code;
        bool showCodes;
        QStringList cells;
    };
    // An age is the year less the germ year, 2024 - 2019 = 5, followed by the greatest age; the
    // last cell is the diameter followed by the width. An unknown figure reads "?", and so do a
    // greatest age of 0 and a width of -1. Names are trimmed, and a variant of blanks adds no
    // brackets. With codes shown a row has six cells, the first empty if the plant has no code;
    // without them it has five.
    const Case cases[] = {
        {"every figure", {1, u"Malus domestica"_qs, u" Apfel "_qs, u"B"_qs, 3, 2019, 80, 4, 2.5, u" Boskoop "_qs},
         u"B-Ma-1"_qs, true,
         {u"B-Ma-1"_qs, u"3"_qs, u"Malus domestica"_qs, u"Apfel (Boskoop)"_qs, u"5 / 80"_qs, u"2.5 / 4.0"_qs}},
        {"no code column", {1, u"Malus domestica"_qs, u"Apfel"_qs, u"B"_qs}, std::nullopt, false,
         {u"1"_qs, u"Malus domestica"_qs, u"Apfel"_qs, u"? / 50"_qs, u"? / 11.0"_qs}},
        {"a shown column without code is empty", {1, u"Malus domestica"_qs, u"Apfel"_qs, u"B"_qs}, std::nullopt, true,
         {u""_qs, u"1"_qs, u"Malus domestica"_qs, u"Apfel"_qs, u"? / 50"_qs, u"? / 11.0"_qs}},
        {"no copies, no age, age_max 80", {1, u"Pyrus"_qs, u"Birne"_qs, u"B"_qs, 0, {}, 80}, std::nullopt, false,
         {u"1"_qs, u"Pyrus"_qs, u"Birne"_qs, u"? / 80"_qs, u"? / 11.0"_qs}},
        {"five years old, age_max 0", {1, u"Pyrus"_qs, u"Birne"_qs, u"B"_qs, 1, 2019, 0}, std::nullopt, false,
         {u"1"_qs, u"Pyrus"_qs, u"Birne"_qs, u"5 / ?"_qs, u"? / 11.0"_qs}},
        {"no diameter, 4 m wide", {1, u"Pyrus"_qs, u"Birne"_qs, u"B"_qs, 1, {}, 50, 4}, std::nullopt, false,
         {u"1"_qs, u"Pyrus"_qs, u"Birne"_qs, u"? / 50"_qs, u"? / 4.0"_qs}},
        {"a negative width reads ?", {1, u"Pyrus"_qs, u"Birne"_qs, u"B"_qs, 1, {}, 50, -1, 1}, std::nullopt, false,
         {u"1"_qs, u"Pyrus"_qs, u"Birne"_qs, u"? / 50"_qs, u"1.0 / ?"_qs}},
        {"no common name, blank variant", {1, u"Pyrus"_qs, u"  "_qs, u"B"_qs, 1, {}, 50, 11, {}, u"   "_qs}, std::nullopt,
         false, {u"1"_qs, u"Pyrus"_qs, u"—"_qs, u"? / 50"_qs, u"? / 11.0"_qs}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(overview.rowTexts(plantOf(c.plant), c.code, c.showCodes), c.cells) << c.what;
}

class OverviewSectionTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(pdf::initializePdfFonts().has_value()); }

    // Takes the section by reference, so one section can be printed several times with different
    // codes. An empty `codes` prints the tables without the code column.
    static std::unique_ptr<PdfFile> pdfOf(OverviewSection &overview, const domain::Garden &garden,
                                          const QHash<qint64, QString> &codes)
    {
        pdf::ExportContext context{garden, ExportConfig::forProfile(ExportProfile::custom)};
        context.displayCodes = codes;
        const pdf::SectionOutput output = test::awaitTask(overview.build(context));
        EXPECT_TRUE(output.groups.isEmpty());
        pdf::PdfDocument document(pdf::PageFormat::a4(), pdf::buildPdfTheme());
        document.addRun({output.elements, {}});
        return std::make_unique<PdfFile>(document.toBytes());
    }
};

TEST_F(OverviewSectionTest, LayersInLetterOrderWithTheirCountsAndTheCodeColumnOnlyWithCodes)
{
    // The copies add up to 3 + 1 + 1 + 1 + 1 + 1 + 1 = 9 plants, and the two Malus entries share a
    // name, which leaves 6 species. An empty category goes to layer U, and "a" joins "A", so
    // Juglans and Castanea stand together.
    const domain::Garden garden = gardenOf({
        {1, u"Malus domestica"_qs, u"Apfel"_qs, u"B"_qs, 3, {}, 50, 11, 2},
        {2, u"Malus domestica"_qs, u"Apfel"_qs, u"B"_qs, 1},
        {3, u"Nymphaea alba"_qs, u"Seerose"_qs, u"W"_qs},
        {4, u"Allium ursinum"_qs, u"Bärlauch"_qs, u""_qs},
        {5, u"Corylus avellana"_qs, u"Hasel"_qs, u"T"_qs},
        {6, u"Juglans regia"_qs, u"Walnuss"_qs, u"A"_qs},
        {7, u"Castanea sativa"_qs, u"Kastanie"_qs, u"a"_qs},
    });
    OverviewSection overview(keys, 2024);
    const std::unique_ptr<PdfFile> withCodes = pdfOf(overview, garden, domain::DisplayCodeHelper::computeAll(garden.gardenPlants()));
    const QString text = withCodes->text(0).simplified();
    (void)withCodes->page(1, 100, u"overview_with_codes"_qs);
    // Layer B has 4 plants but only the 3 copies with a diameter of 2 m count for the ground: 3 ·
    // 3.14 = 9.42. The other layers have no diameters and read 0.00.
    const QStringList order{u"tPLANTS_OVERVIEW (9 tPLANTS, 6 tSPECIES)"_qs,
                            u"Hohe Bäume (2 tPLANTS, 2 tSPECIES, 0.00 m²)"_qs,
                            u"Layer B (4 tPLANTS, 1 tSPECIES, 9.42 m²)"_qs,
                            u"Layer T (1 tPLANTS, 1 tSPECIES, 0.00 m²)"_qs,
                            u"Layer U (1 tPLANTS, 1 tSPECIES, 0.00 m²)"_qs,
                            u"Layer W (1 tPLANTS, 1 tSPECIES, 0.00 m²)"_qs};
    test::expectInOrder(text, order);
    // Within a layer by Latin name: Castanea before Juglans.
    EXPECT_LT(text.indexOf(u"Castanea"_qs), text.indexOf(u"Juglans"_qs)) << text.toStdString();
    // Five layers make five tables, and the heading row is counted once in each.
    EXPECT_EQ(text.count(u"Kürzel"_qs), 5) << text.toStdString();
    // "Anzahl" is wider than the quantity's 22 points: the column widens instead of breaking it.
    EXPECT_EQ(text.count(u"Anzahl"_qs), 5) << text.toStdString();
    EXPECT_EQ(text.count(u"tWIDTH (m)"_qs), 5) << text.toStdString();

    // The same section prints again without codes, so nothing of the first run may remain in it.
    const std::unique_ptr<PdfFile> withoutCodes = pdfOf(overview, garden, {});
    const QString plain = withoutCodes->text(0).simplified();
    EXPECT_FALSE(plain.contains(u"Kürzel"_qs)) << plain.toStdString();
    EXPECT_FALSE(plain.contains(u"B-Md-1"_qs)) << plain.toStdString();
    EXPECT_EQ(plain.count(u"Anzahl"_qs), 5) << plain.toStdString();
    // Without the code column the Latin names start further left.
    EXPECT_LT(withoutCodes->wordBox(1, u"Castanea"_qs).left(), withCodes->wordBox(1, u"Castanea"_qs).left() - 20);
}

TEST_F(OverviewSectionTest, ARowThatFailsReadsItsLatinNameAndTheOthersStay)
{
    const domain::Garden garden = gardenOf({{1, u"Malus domestica"_qs, u"Apfel"_qs, u"B"_qs},
                                            {2, u"Pyrus communis"_qs, u"Birne"_qs, u"B"_qs}});
    // The row builder goes into the constructor before the section exists, yet it needs the
    // section to build the ordinary rows. It therefore holds this pointer by reference and reads
    // it only when a row is built.
    OverviewSection *self = nullptr;
    OverviewSection overview(keys, 2024, [&self](const domain::GardenPlant &plant, const std::optional<QString> &code, bool show) {
        // Only the first plant's row throws; the second goes through the section's own plantRow.
        if (plant.plant().name_latin() == u"Malus domestica"_qs)
            throw std::runtime_error("no row");
        return self->plantRow(plant, code, show);
    });
    // Has to be set before pdfOf runs, because the builder follows the pointer from then on.
    self = &overview;
    const QString text = pdfOf(overview, garden, {})->text(0).simplified();
    // The replacement is a dash and the Latin name. The common name is gone with the failed row,
    // while the plant beside it keeps its own.
    EXPECT_TRUE(text.contains(u"— Malus domestica"_qs)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Apfel"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Birne"_qs)) << text.toStdString();
}

TEST_F(OverviewSectionTest, AGardenWithoutPlantsHasNoTable)
{
    OverviewSection overview(keys, 2024);
    const pdf::ExportContext empty{gardenOf({}), ExportConfig::forProfile(ExportProfile::custom)};
    // The section reports itself as unavailable, and building it all the same gives an empty
    // output without even a title.
    EXPECT_FALSE(overview.isAvailable(empty));
    EXPECT_TRUE(test::awaitTask(overview.build(empty)).isEmpty());
}

} // namespace
