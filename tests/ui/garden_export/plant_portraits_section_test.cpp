// The report's plant portraits as their cells and their PDF read: sizes, ages, copies, note
// counts and further facts of the exemplar table; layers as groups with a page per species
// in Latin order, exemplars in display-code order and the code range; the badges, the
// placeholder with its mandala, the QR code of a lead exemplar with an id, the exemplar
// notes, and a species whose page cannot be laid out left out while the others stay.
#include "ui/pdf/pdf_tools_fixture.h"

#include "domain/plant/growth_model.h"
#include "services/export/plant_portraits_section.h"
#include "services/pdf/pdf_fonts.h"
#include "support/await_task.h"
#include "support/picture_server.h"


using namespace hortana;
using services::ExportConfig;
using services::ExportProfile;
using services::PlantPortraitsSection;
using test::PdfFile;
namespace pdf = hortana::services::pdf;

namespace plant_portraits_section_test {

// Passed to the section as the current year and also used for the germ years, so ages stay the
// same in any real year: thisYear − 5 reads 5.
constexpr int thisYear = 2026;

struct Exemplar
{
    std::optional<qint64> id;
    qint64 plantId;
    QString latin;
    QString category = u"B"_qs;
    std::function<void(domain::GardenPlant::Fields &)> fields = {};
    std::function<void(domain::PlantArgs &)> plant = {};
};

// plant runs before the catalogue plant is built from args; fields runs last, so it can override
// anything set here, the plant included. Both are tested first, as calling an empty std::function
// throws.
domain::GardenPlant exemplarOf(const Exemplar &e)
{
    domain::PlantArgs args;
    args.category = e.category;
    args.age_max = 40;
    if (e.plant)
        e.plant(args);
    domain::GardenPlant::Fields f;
    f.id = e.id;
    f.gardenId = 3;
    f.plant = domain::Plant(e.plantId, u"Name "_qs + e.latin, e.latin, args);
    if (e.fields)
        e.fields(f);
    return domain::GardenPlant(f);
}

domain::Garden gardenOf(const QList<Exemplar> &exemplars)
{
    domain::Garden::Fields g;
    g.id = 3;
    g.name = u"Portraits"_qs;
    for (const Exemplar &e : exemplars)
        g.gardenPlants.append(exemplarOf(e));
    return domain::Garden(g);
}

// gardenPlantId is the plant's id as text; an empty one makes a note of the garden itself. The
// body is "Text " plus the title, so a test can tell that the body was printed and not just the
// title.
domain::Note noteOn(const QString &gardenPlantId, const QString &title)
{
    domain::Note note;
    note.gardenPlantId = gardenPlantId;
    note.title = title;
    note.note = u"Text "_qs + title;
    return note;
}

QString keys(const QString &key, const QVariantMap &) { return key; }

// The flags are passed by position, so an argument in the wrong place still compiles. notes and qr
// are the ones the tests vary; the section list holds the portraits alone.
ExportConfig configOf(bool notes = true, bool qr = false, bool skipEmpty = true)
{
    return ExportConfig(ExportProfile::custom, {services::ExportSectionKind::plantPortraits}, notes, false, skipEmpty, true,
                        true, true, qr, {});
}

// Each pair of these three colours differs by more than 100 in some channel, so a tolerance of 30
// cannot take one for another.
const QColor mandalaColour(0xD8, 0x1B, 0x60);
const QColor handsColour(0x00, 0x89, 0x7B);
const QColor mouthColour(0xFB, 0xC0, 0x2D);

// Rating icons and mandalas of plain colours; every other asset as the app has it.
std::optional<QByteArray> colouredAssets(const QString &path)
{
    if (path.contains(u"mandala"_qs))
        return test::PictureServer::png(mandalaColour, {300, 180});
    if (path.endsWith(u"hands.png"_qs))
        return test::PictureServer::png(handsColour, {40, 40});
    if (path.endsWith(u"mouth.png"_qs))
        return test::PictureServer::png(mouthColour, {40, 40});
    return pdf::readResourceAsset(path);
}

// A test sets m_lookup, m_codes and m_notes before it calls contextOf or section, which read them
// at that moment; after a later change, a new context or section is needed.
class PlantPortraitsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(pdf::initializePdfFonts().has_value()); }

    PlantPortraitsSection section(pdf::AssetReader assets = colouredAssets) const
    {
        return PlantPortraitsSection({m_lookup, thisYear, u"https://hortana.test"_qs}, std::move(assets));
    }
    pdf::ExportContext contextOf(const QList<Exemplar> &exemplars, ExportConfig config = configOf()) const
    {
        pdf::ExportContext context{gardenOf(exemplars), std::move(config)};
        // Codes are taken from m_codes, not computed, so an exemplar missing there has none.
        context.displayCodes = m_codes;
        context.notes = m_notes;
        return context;
    }
    pdf::SectionOutput built(const pdf::ExportContext &context) const
    {
        // The section must live until the awaited build is done, so it is a named local and
        // awaitTask runs to the end before it goes.
        PlantPortraitsSection portraits = section();
        return test::awaitTask(portraits.build(context));
    }
    // The group's pages as the driver prints them: a run of their own.
    static std::unique_ptr<PdfFile> pdfOf(const pdf::SectionGroup &group)
    {
        pdf::PdfDocument document(pdf::PageFormat::a4(), pdf::buildPdfTheme());
        document.addRun({group.elements, {}});
        return std::make_unique<PdfFile>(document.toBytes());
    }

    domain::TextLookup m_lookup = keys;
    QHash<qint64, QString> m_codes;
    QList<domain::Note> m_notes;
};

TEST_F(PlantPortraitsTest, ExemplarCellsReadCodeCopiesAgeSizeAndNotes)
{
    m_codes = {{1, u"B-Ma-1"_qs}};
    // Exemplar 1 gets one note and exemplar 2 gets two; the last note has no exemplar and must not
    // be counted for anyone.
    m_notes = {noteOn(u"1"_qs, u"a"_qs), noteOn(u"2"_qs, u"b"_qs), noteOn(u"2"_qs, u"c"_qs), noteOn({}, u"garden"_qs)};
    const domain::Plant probe = exemplarOf({1, 100, u"Malus"_qs}).plant();
    // The expected estimate comes from the growth model itself, for five years and a diameter of
    // 2, with one decimal as the cell shows it; a change of the model moves both sides together.
    const QString modelled5At2 = QString::number(domain::GrowthModel::estimatedHeightFromGP(5, probe, 2), 'f', 1);
    struct Case
    {
        const char *what;
        Exemplar exemplar;
        QStringList cells;
    };
    // The six cells are code with copies, variant, age over catalogue age, status, width / height
    // and notes. A maxWidth above 0 comes before the diameter; maxHeight comes before height, and
    // height before the estimate, which is marked ~ and needs an age above 0. A missing text reads
    // —, a missing number ?. A height of 4.25 is printed as 4.3.
    const Case cases[] = {
        {"code, one note, no sizes", {1, 100, u"Malus"_qs}, {u"B-Ma-1"_qs, u"—"_qs, u"?/40"_qs, u"planted"_qs, u"? / ?"_qs, u"1 tNOTE"_qs}},
        {"four copies, two notes", {2, 100, u"Malus"_qs, u"B"_qs, [](auto &f) { f.copies = 4; }},
         {u"—  ×4"_qs, u"—"_qs, u"?/40"_qs, u"planted"_qs, u"? / ?"_qs, u"2 tNOTES"_qs}},
        {"code with copies",
         {1, 100, u"Malus"_qs, u"B"_qs, [](auto &f) { f.copies = 4; f.variant = u"  Boskoop "_qs; }},
         {u"B-Ma-1  ×4"_qs, u"Boskoop"_qs, u"?/40"_qs, u"planted"_qs, u"? / ?"_qs, u"1 tNOTE"_qs}},
        {"maxWidth 0 falls back to the diameter",
         {3, 100, u"Malus"_qs, u"B"_qs, [](auto &f) { f.maxWidth = 0; f.diameter = 1.2; }},
         {u"—"_qs, u"—"_qs, u"?/40"_qs, u"planted"_qs, u"1.2m / ?"_qs, u"—"_qs}},
        {"diameter 2 at five years: the modelled height",
         {3, 100, u"Malus"_qs, u"B"_qs, [](auto &f) { f.diameter = 2; f.germYear = thisYear - 5; }},
         {u"—"_qs, u"—"_qs, u"5/40"_qs, u"planted"_qs, u"2.0m / ~"_qs + modelled5At2 + u"m"_qs, u"—"_qs}},
        {"the width shows maxWidth, the estimate takes the diameter",
         {3, 100, u"Malus"_qs, u"B"_qs, [](auto &f) { f.maxWidth = 3.5; f.diameter = 2; f.germYear = thisYear - 5; }},
         {u"—"_qs, u"—"_qs, u"5/40"_qs, u"planted"_qs, u"3.5m / ~"_qs + modelled5At2 + u"m"_qs, u"—"_qs}},
        {"age 0: no estimate",
         {3, 100, u"Malus"_qs, u"B"_qs, [](auto &f) { f.diameter = 2; f.germYear = thisYear; }},
         {u"—"_qs, u"—"_qs, u"0/40"_qs, u"planted"_qs, u"2.0m / ?"_qs, u"—"_qs}},
        {"measured heights before the estimate",
         {3, 100, u"Malus"_qs, u"B"_qs, [](auto &f) { f.diameter = 2; f.germYear = thisYear - 5; f.height = 3; }},
         {u"—"_qs, u"—"_qs, u"5/40"_qs, u"planted"_qs, u"2.0m / 3.0m"_qs, u"—"_qs}},
        {"maxHeight first, no catalogue age",
         {std::nullopt, 100, u"Malus"_qs, u"B"_qs, [](auto &f) { f.height = 3; f.maxHeight = 4.25; }, [](auto &a) { a.age_max = 0; }},
         {u"—"_qs, u"—"_qs, u"?/?"_qs, u"planted"_qs, u"? / 4.3m"_qs, u"—"_qs}},
    };
    const PlantPortraitsSection portraits = section();
    // The garden is empty because exemplarCells is given the exemplar directly; the codes and
    // notes are what the context supplies here.
    const pdf::ExportContext context = contextOf({});
    for (const Case &c : cases)
        EXPECT_EQ(portraits.exemplarCells(context, exemplarOf(c.exemplar)), c.cells) << c.what;
}

TEST_F(PlantPortraitsTest, FurtherFactsReadTheirTranslatedLabelOrTheirKey)
{
    // null and blank values drop out, the number 4 is printed as text, and the facts keep the
    // order of the JSON text, not that of the alphabet.
    const domain::Json moreInfo = domain::Json::parse(R"({"soil type": "clay", "shade": null, "x": " ", "age": 4})");
    EXPECT_EQ(section().formatMoreInfo(moreInfo), u"soil type: clay · age: 4"_qs);
    // The label's key is made from the fact's own: "soil type" becomes tSOIL_TYPE. For age the
    // lookup gives its argument back, which counts as no text, so the raw name is printed.
    m_lookup = [](const QString &key, const QVariantMap &) { return key == u"tSOIL_TYPE"_qs ? u"Bodenart"_qs : key; };
    EXPECT_EQ(section().formatMoreInfo(moreInfo), u"Bodenart: clay · age: 4"_qs);
    EXPECT_EQ(section().formatMoreInfo(std::nullopt), u""_qs);
    EXPECT_EQ(section().formatMoreInfo(domain::Json::object()), u""_qs);
}

// Species 100 appears twice with rows of other species between; its two exemplars must still meet
// on one page.
TEST_F(PlantPortraitsTest, LayersAreGroupsWithAPagePerSpeciesInLatinOrder)
{
    // "Zea" before "abies": upper case comes first by code unit.
    const pdf::SectionOutput output = built(contextOf({
        {1, 100, u"abies alba"_qs, u"b"_qs},
        {2, 200, u"Fagus sylvatica"_qs, u"F"_qs},
        {3, 300, u"Zea mays"_qs, u"B"_qs},
        {4, 100, u"abies alba"_qs, u"b"_qs},
    }));
    EXPECT_TRUE(output.elements.isEmpty());
    ASSERT_EQ(output.groups.size(), 2);
    EXPECT_EQ(output.groups[0].title, u"B-tLAYER"_qs);
    EXPECT_EQ(output.groups[1].title, u"F-tLAYER"_qs);
    const std::unique_ptr<PdfFile> layerB = pdfOf(output.groups[0]);
    ASSERT_EQ(layerB->pageCount(), 2);
    EXPECT_TRUE(layerB->text(1).contains(u"Zea mays"_qs));
    EXPECT_TRUE(layerB->text(2).contains(u"abies alba"_qs));
    // The line keeps the category as stored, a small b, although the group is layer B.
    EXPECT_TRUE(layerB->text(2).simplified().contains(u"tLAYER: b · tGROWTYPE: B · 2 × tEXEMPLARS"_qs))
        << layerB->text(2).toStdString();
    (void)layerB->page(1, 100, u"plant_portrait"_qs);
    const std::unique_ptr<PdfFile> layerF = pdfOf(output.groups[1]);
    EXPECT_EQ(layerF->pageCount(), 1);
    EXPECT_TRUE(layerF->text(1).simplified().contains(u"1 × tEXEMPLAR"_qs)) << layerF->text(1).toStdString();
}

TEST_F(PlantPortraitsTest, AnEmptyCategoryIsLayerUAndATranslatedLayerItsTitle)
{
    // Only layer B has a text here, so U falls back to the letter and the key: U-tLAYER.
    m_lookup = [](const QString &key, const QVariantMap &) { return key == u"tLAYER_B"_qs ? u"Niedrige Bäume"_qs : key; };
    const pdf::SectionOutput output = built(contextOf({{1, 100, u"Malus"_qs, u"B"_qs}, {2, 200, u"Allium"_qs, u""_qs}}));
    ASSERT_EQ(output.groups.size(), 2);
    EXPECT_EQ(output.groups[0].title, u"Niedrige Bäume"_qs);
    EXPECT_EQ(output.groups[1].title, u"U-tLAYER"_qs);
    EXPECT_TRUE(pdfOf(output.groups[1])->text(1).simplified().contains(u"tLAYER: U ·"_qs));
}

// Compared as text, B-Ma-10 comes before B-Ma-2, because 1 sorts before 2; the range thus runs
// from 10 to 3, though 2 is the lowest number.
TEST_F(PlantPortraitsTest, ExemplarsFollowTheirCodesAsTextAndTheRangeRunsFirstToLast)
{
    m_codes = {{1, u"B-Ma-2"_qs}, {2, u"B-Ma-10"_qs}, {3, u"B-Ma-3"_qs}};
    const pdf::SectionOutput output = built(contextOf({{1, 100, u"Malus"_qs}, {2, 100, u"Malus"_qs}, {3, 100, u"Malus"_qs}}));
    ASSERT_EQ(output.groups.size(), 1);
    const QString text = pdfOf(output.groups[0])->text(1).simplified();
    EXPECT_TRUE(text.contains(u"B-Ma-10 … B-Ma-3"_qs)) << text.toStdString();
    const qsizetype table = text.indexOf(u"tEXEMPLARS "_qs);
    // The searches below start from this place. Without the stop, a missing heading would give −1,
    // and indexOf would then start from the last character.
    ASSERT_GE(table, 0) << text.toStdString();
    const qsizetype ten = text.indexOf(u"B-Ma-10"_qs, table);
    const qsizetype two = text.indexOf(u"B-Ma-2"_qs, table);
    const qsizetype three = text.indexOf(u"B-Ma-3"_qs, table);
    EXPECT_LT(ten, two);
    EXPECT_LT(two, three);
    EXPECT_EQ(PlantPortraitsSection::codeRange({}), u""_qs);
    EXPECT_EQ(PlantPortraitsSection::codeRange({u"A-1"_qs}), u"A-1"_qs);
}

TEST_F(PlantPortraitsTest, ALoneExemplarWithoutCodeHasNoTableAndNoBadge)
{
    const pdf::SectionOutput output = built(contextOf({{1, 100, u"Malus"_qs}}));
    ASSERT_EQ(output.groups.size(), 1);
    const std::unique_ptr<PdfFile> file = pdfOf(output.groups[0]);
    const QString text = file->text(1).simplified();
    EXPECT_FALSE(text.contains(u"tEXEMPLARS"_qs)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"tDISPLAY_CODE"_qs)) << text.toStdString();
    // No dark green code badge on the page.
    EXPECT_EQ(test::pixelsNear(file->page(1, 72, {}), QColor(0x2E, 0x7D, 0x32), 20), 0);
}

TEST_F(PlantPortraitsTest, WithoutPhotoThePlaceholderShowsTheMandalaUnderOneHandsBadge)
{
    const pdf::SectionOutput output = built(contextOf({{1, 100, u"Malus"_qs, u"B"_qs, {}, [](auto &a) {
                                                           // A rating of 0 must give no badge, which the zero
                                                           // count of mouth pixels shows; the 3 gives the
                                                           // hands.
                                                           a.edibility_rating_zd = 0;
                                                           a.otheruse_rating_zd = 3;
                                                       }}}));
    ASSERT_EQ(output.groups.size(), 1);
    // At 72 dots per inch a pixel is a point, so the copy below starts at 57 and ends at 356 and
    // 236, just inside the box's edges of 56.7, 356.7 and 236.7.
    const QImage page = pdfOf(output.groups[0])->page(1, 72, u"plant_portrait_placeholder"_qs);
    // The photo box at the top left of the content: 300 × 180 from (56.7, 56.7).
    const QImage photo = page.copy(57, 57, 299, 179);
    EXPECT_GT(test::pixelsNear(photo, mandalaColour, 30), 1000);
    EXPECT_GT(test::pixelsNear(photo, handsColour, 30), 100);
    EXPECT_EQ(test::pixelsNear(photo, mouthColour, 30), 0);
}

TEST_F(PlantPortraitsTest, APhotoPrintsCoveringItsBoxAtItsPrintedSizeUpright)
{
    // A 4000 × 3000 phone photo: 940 px high covers the 180 pt box's 225 pt at 300 dpi.
    pdf::ExportContext context = contextOf({{1, 100, u"Malus"_qs}});
    // The box's width decides: 300 points at 4:3 need 225 in height, more than the box's 180, so
    // the rest is cropped. 225 points at 300 dots per inch are 937.5 pixels, made as 940, and 940
    // × 4/3 gives the width of 1253.
    context.plantImages.insert(100, test::PictureServer::png(handsColour, {4000, 3000}));
    const pdf::SectionOutput output = built(context);
    ASSERT_EQ(output.groups.size(), 1);
    const std::unique_ptr<PdfFile> file = pdfOf(output.groups[0]);
    const QStringList lines =
        PdfFile::run(u"pdfimages"_qs, {u"-list"_qs, file->path()}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    QList<QSize> photos;
    for (const QString &line : lines) {
        // Pictures up to 1000 pixels wide, such as the 40-pixel rating icons, are left out, so the
        // list holds the photo alone.
        const QStringList columns = line.simplified().split(u' ');
        if (columns.value(2) == u"image"_qs && columns.value(3).toInt() > 1000)
            photos.append(QSize(columns.value(3).toInt(), columns.value(4).toInt()));
    }
    EXPECT_EQ(photos, QList<QSize>{QSize(1253, 940)}) << lines.join(u'\n').toStdString();
    // It fills the 300 × 180 box at the top left, no placeholder's mandala beside it.
    const QImage page = file->page(1, 72, {});
    // 290 × 170 = 49,300 of the 299 × 179 = 53,521 pixels must have the photo's colour, which
    // leaves about 8 % for anything drawn over it.
    EXPECT_GT(test::pixelsNear(page.copy(57, 57, 299, 179), handsColour, 30), 290 * 170);
    EXPECT_EQ(test::pixelsNear(page, mandalaColour, 30), 0);
}

TEST_F(PlantPortraitsTest, EverySpeciesPrintsItsOwnPhotoAndBytesThatAreNoPictureThePlaceholder)
{
    // The photos are made small while the pages before theirs are laid out: each must still
    // land on its own species' page, across layers, whatever order they finish in.
    // In page order: layer B by Latin name, then layer F.
    struct Species
    {
        qint64 plantId;
        QString latin;
        QString category;
        QColor colour;
    };
    // Rubus has no colour, and the invalid QColor marks the species that gets bytes which are no
    // picture.
    const QList<Species> species{{100, u"Malus"_qs, u"B"_qs, QColor(0x1E, 0x88, 0xE5)},
                                 {200, u"Prunus"_qs, u"B"_qs, QColor(0xFB, 0x8C, 0x00)},
                                 {300, u"Allium"_qs, u"F"_qs, QColor(0x8E, 0x24, 0xAA)},
                                 {400, u"Rubus"_qs, u"F"_qs, {}}};
    QList<Exemplar> exemplars;
    for (const Species &s : species)
        exemplars.append({s.plantId / 100, s.plantId, s.latin, s.category});
    pdf::ExportContext context = contextOf(exemplars);
    for (const Species &s : species)
        context.plantImages.insert(s.plantId, s.colour.isValid() ? test::PictureServer::png(s.colour, {1600, 1200})
                                                                 : QByteArray("not a picture"));
    const pdf::SectionOutput output = built(context);
    ASSERT_EQ(output.groups.size(), 2);
    QList<QImage> photoBoxes;
    for (const pdf::SectionGroup &group : output.groups) {
        const std::unique_ptr<PdfFile> file = pdfOf(group);
        // Two pages from each of two groups keep photoBoxes in the order of species; the index i
        // below depends on it.
        ASSERT_EQ(file->pageCount(), 2);
        for (int page = 1; page <= 2; ++page)
            photoBoxes.append(file->page(page, 72, {}).copy(57, 57, 299, 179));
    }
    ASSERT_EQ(photoBoxes.size(), species.size());
    for (qsizetype i = 0; i < species.size(); ++i) {
        const QImage &box = photoBoxes[i];
        for (qsizetype other = 0; other < species.size(); ++other)
            if (species[other].colour.isValid()) {
                // Both sides are booleans: the box must be filled by the colour of its own species
                // and must not be filled by another's, so one line checks hits and mix-ups.
                EXPECT_EQ(test::pixelsNear(box, species[other].colour, 30) > 290 * 170, other == i)
                    << species[i].latin.toStdString() << " shows the photo of " << species[other].latin.toStdString();
            }
        // The mandala must show for Rubus alone; a species with a readable photo has none.
        EXPECT_EQ(test::pixelsNear(box, mandalaColour, 30) > 1000, !species[i].colour.isValid())
            << species[i].latin.toStdString();
    }
}

TEST_F(PlantPortraitsTest, AQrCodeOnlyForALeadExemplarWithAnId)
{
    m_codes = {{7, u"B-Ma-1"_qs}};
    // The same plant comes once with id 7 and once without, with QR codes switched on both times,
    // so the switch does not explain the difference.
    for (const std::optional<qint64> id : {std::optional<qint64>(7), std::optional<qint64>()}) {
        const pdf::SectionOutput output = built(contextOf({{id, 100, u"Malus"_qs}}, configOf(true, true)));
        ASSERT_EQ(output.groups.size(), 1);
        const std::unique_ptr<PdfFile> file = pdfOf(output.groups[0]);
        const QStringList codes = file->codes(file->page(1, 200, {}));
        if (id)
            EXPECT_EQ(codes, QStringList{u"QR-Code:https://hortana.test/gp/7"_qs});
        else
            EXPECT_TRUE(codes.isEmpty()) << codes.join(u' ').toStdString();
    }
}

TEST_F(PlantPortraitsTest, NotesOfOneOfThreeExemplarsGiveOneDetailBlockAndTheCountOfTheOthers)
{
    m_codes = {{1, u"B-Ma-1"_qs}, {2, u"B-Ma-2"_qs}, {3, u"B-Ma-3"_qs}};
    // One note belongs to exemplar 2, the other to the garden, whose title must not reach the
    // portraits.
    m_notes = {noteOn(u"2"_qs, u"Schnitt"_qs), noteOn(u""_qs, u"Garten"_qs)};
    const QList<Exemplar> exemplars{{1, 100, u"Malus"_qs}, {2, 100, u"Malus"_qs}, {3, 100, u"Malus"_qs}};
    for (const bool notes : {true, false}) {
        const pdf::SectionOutput output = built(contextOf(exemplars, configOf(notes)));
        ASSERT_EQ(output.groups.size(), 1);
        const QString text = pdfOf(output.groups[0])->text().simplified();
        EXPECT_EQ(text.count(u"tEXEMPLAR_DETAILS"_qs), notes ? 1 : 0) << text.toStdString();
        EXPECT_EQ(text.contains(u"Text Schnitt"_qs), notes) << text.toStdString();
        EXPECT_FALSE(text.contains(u"Garten"_qs)) << text.toStdString();
        // 3 exemplars − 1 with a note = 2. The count stays even when notes are switched off and
        // the detail block is gone.
        EXPECT_TRUE(text.contains(u"+ 2 tEXEMPLARS_WITHOUT_NOTES"_qs)) << text.toStdString();
    }
}

TEST_F(PlantPortraitsTest, ASpeciesWhosePageCannotBeLaidOutIsLeftOutAndTheOthersStay)
{
    // A variant so long that its table row, which cannot split, is taller than a page.
    const QString endless = QString(u"Sehr lange Sorte "_qs).repeated(600);
    // Malus and Fagus each have an ordinary exemplar beside the oversized one: the species is
    // dropped as a whole, the ordinary one included. The variant is 600 × 17 = 10,200 characters
    // long. Malus comes before Pyrus, so the layer must go on after a failed page.
    const pdf::SectionOutput output = built(contextOf({
        {1, 100, u"Malus"_qs, u"B"_qs, [&endless](auto &f) { f.variant = endless; }},
        {2, 100, u"Malus"_qs},
        {3, 200, u"Pyrus"_qs},
        {4, 300, u"Fagus"_qs, u"F"_qs, [&endless](auto &f) { f.variant = endless; }},
        {5, 300, u"Fagus"_qs, u"F"_qs},
    }));
    // Layer F had only the oversized species: no group.
    ASSERT_EQ(output.groups.size(), 1);
    const std::unique_ptr<PdfFile> file = pdfOf(output.groups[0]);
    EXPECT_EQ(file->pageCount(), 1);
    EXPECT_TRUE(file->text().contains(u"Pyrus"_qs));
    EXPECT_FALSE(file->text().contains(u"Malus"_qs));
    // The engine refuses the page on its own.
    EXPECT_THROW(PlantPortraitsSection::probePage({pdf::box(pdf::spacer(0), {.height = 900})}), pdf::LayoutOverflow);
}

TEST_F(PlantPortraitsTest, AGardenWithoutPlantsHasNoPortraits)
{
    const pdf::ExportContext context = contextOf({});
    PlantPortraitsSection portraits = section();
    EXPECT_FALSE(portraits.isAvailable(context));
    // A caller that skips the availability check still gets an empty output, not an error.
    EXPECT_TRUE(test::awaitTask(portraits.build(context)).isEmpty());
}

} // namespace plant_portraits_section_test
