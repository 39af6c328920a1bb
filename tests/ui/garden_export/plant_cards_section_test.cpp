// The report's plant cards as poppler reads and draws them: layers in letter order under
// their bars, two cards to a line with the odd one at half width, the names, copies, status,
// optional mark, age and area of each card, QR codes only for plants with an id, codes of
// plants without one looked up under −1, the mandala read only for plants without a photo,
// the placeholder's colours, and every status emoji visible.
#include "ui/pdf/pdf_tools_fixture.h"

#include "domain/garden/display_code_helper.h"
#include "services/export/plant_cards_section.h"
#include "services/pdf/pdf_emoji.h"
#include "services/pdf/pdf_fonts.h"
#include "support/await_task.h"
#include "support/picture_server.h"

#include <QPainter>

using namespace hortana;
using services::ExportConfig;
using services::ExportProfile;
using test::PdfFile;
namespace pdf = hortana::services::pdf;

namespace {

// The tests fill this by position, so the order of the fields matters: a new field belongs at the
// end, with a default, or the rows in this file shift.
struct PlantSpec
{
    std::optional<qint64> id;
    qint64 catalogueId;
    QString latin;
    QString common;
    QString category;
    domain::PlantStatus status = domain::PlantStatus::planted;
    qint64 copies = 1;
    std::optional<qint64> germYear;
    qint64 ageMax = 50;
    QString variant;
    bool isPlanted = true;
    std::optional<double> diameter;
};

// An empty variant leaves the field unset, while one with spaces around it goes in untrimmed, so
// the trimming is left to the section under test.
domain::GardenPlant plantOf(const PlantSpec &spec)
{
    domain::PlantArgs args;
    args.category = spec.category;
    args.age_max = spec.ageMax;
    domain::GardenPlant::Fields f;
    f.id = spec.id;
    f.gardenId = 3;
    f.plant = domain::Plant(spec.catalogueId, spec.common, spec.latin, args);
    f.plantStatus = spec.status;
    f.copies = spec.copies;
    f.germYear = spec.germYear;
    if (!spec.variant.isEmpty())
        f.variant = spec.variant;
    f.isPlanted = spec.isPlanted;
    f.diameter = spec.diameter;
    return domain::GardenPlant(f);
}

// Keys come back as they are, except the few this garden's report has texts for.
QString lookup(const QString &key, const QVariantMap &)
{
    static const QHash<QString, QString> texts{{u"tLAYER_B"_qs, u"Niedrige Bäume"_qs},
                                               {u"tLAYER_U"_qs, u"Schicht unbekannt"_qs},
                                               {u"tSTATUS_PLANTED"_qs, u"Gepflanzt"_qs}};
    // Returning the key itself stands for a missing text: tLAYER_T comes back unchanged, and the
    // section then prints "Layer T".
    return texts.value(key, key);
}

class PlantCardsSectionTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(pdf::initializePdfFonts().has_value()); }

    // The configuration is the custom profile with only the QR switch changed. Display codes come
    // from the same plant list as the garden; a test may then overwrite some in the returned
    // context.
    pdf::ExportContext contextOf(const QList<PlantSpec> &specs, bool qrCodes = false) const
    {
        domain::Garden::Fields g;
        g.id = 3;
        g.name = u"Karten"_qs;
        for (const PlantSpec &spec : specs)
            g.gardenPlants.append(plantOf(spec));
        pdf::ExportContext context{
            domain::Garden(g), ExportConfig::forProfile(ExportProfile::custom).copyWith({.includePlantQrCodes = qrCodes})};
        context.displayCodes = domain::DisplayCodeHelper::computeAll(g.gardenPlants);
        return context;
    }

    // The year is fixed at 2024, so ages do not depend on the clock: a germ year of 2019 reads as
    // 5. Each call gives a fresh section with its own asset reader.
    services::PlantCardsSection section(pdf::AssetReader assets = pdf::readResourceAsset) const
    {
        return services::PlantCardsSection({lookup, 2024, u"https://hortana.test"_qs}, std::move(assets));
    }

    static std::unique_ptr<PdfFile> pdfOf(const QList<pdf::ElementPtr> &elements)
    {
        pdf::PdfDocument document(pdf::PageFormat::a4(), pdf::buildPdfTheme());
        document.addRun({elements, {}});
        return std::make_unique<PdfFile>(document.toBytes());
    }

    // Paints the page straight into an image of the 120 × 120 points at the top left of the
    // content, without writing a PDF. At scale 2 that is 240 pixels square, and a 60-point box
    // covers pixels 0 to 119.
    static QImage drawn(const pdf::ElementPtr &element, double scale)
    {
        pdf::PdfDocument document(pdf::PageFormat::a4(), pdf::buildPdfTheme());
        document.addRun({{element}, {}});
        QImage picture(int(120 * scale), int(120 * scale), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.scale(scale, scale);
        const double margin = document.format().margins.left();
        // The scale is set first, so this shift counts in points. The left margin serves for both
        // axes, which needs the top margin to be equal to it.
        painter.translate(-margin, -margin);
        document.paintPage(painter, 0);
        // The painter must finish before the image is returned, as the result is taken before the
        // local objects are destroyed.
        painter.end();
        return picture;
    }
};

// The rows are out of order: Pyrus stands before Malus, and W before T, so a section that kept the
// input order would fail. Just one plant is not planted, and just one has a diameter.
const QList<PlantSpec> layeredGarden = {
    {11, 101, u"Pyrus communis"_qs, u"Birne"_qs, u"B"_qs, domain::PlantStatus::inpot, 1, 2020, 0, {}, false},
    {12, 102, u"Malus domestica"_qs, u"Apfel"_qs, u"B"_qs, domain::PlantStatus::planted, 3, 2019, 80, u"  Boskoop "_qs,
     true, 2},
    {13, 103, u"Prunus avium"_qs, u"Kirsche"_qs, u"b"_qs, domain::PlantStatus::idea},
    {std::nullopt, 104, u"Allium ursinum"_qs, u"Bärlauch"_qs, u""_qs, domain::PlantStatus::dead},
    {15, 105, u"Nymphaea alba"_qs, u"Seerose"_qs, u"W"_qs, domain::PlantStatus::transplanted},
    {16, 106, u"Corylus avellana"_qs, u"Hasel"_qs, u"T"_qs, domain::PlantStatus::idea_of_removal},
};

TEST_F(PlantCardsSectionTest, LayersInLetterOrderWithTwoCardsToALineAndTheOddOneAtHalfWidth)
{
    services::PlantCardsSection cards = section();
    const pdf::SectionOutput output = test::awaitTask(cards.build(contextOf(layeredGarden)));
    EXPECT_TRUE(output.groups.isEmpty());
    const std::unique_ptr<PdfFile> file = pdfOf(output.elements);
    const QString text = file->text(1).simplified();
    (void)file->page(1, 100, u"plant_cards_layers"_qs);

    // "b" counts as "B"; an empty category is "U", after "T" and before "W"; a key without text
    // reads "Layer " and the key.
    const QStringList order{u"tEXPORT_SECTION_PLANT_CARDS"_qs, u"Niedrige Bäume 3 tPLANTS"_qs, u"Layer T 1 tPLANTS"_qs,
                            u"Schicht unbekannt 1 tPLANTS"_qs, u"Layer W 1 tPLANTS"_qs};
    test::expectInOrder(text, order);

    // By Latin name: Malus and Prunus side by side, Pyrus alone on the left of the next line.
    const QRectF apfel = file->wordBox(1, u"Malus"_qs);
    const QRectF kirsche = file->wordBox(1, u"Prunus"_qs);
    const QRectF birne = file->wordBox(1, u"Pyrus"_qs);
    ASSERT_FALSE(apfel.isEmpty() || kirsche.isEmpty() || birne.isEmpty()) << text.toStdString();
    EXPECT_NEAR(apfel.top(), kirsche.top(), 1);
    // Two cards and the 6-point gap between them fill the content width, so the second card starts
    // half + 6 to the right of the first.
    const double half = (pdf::PageFormat::a4().contentWidth() - 6) / 2;
    EXPECT_NEAR(kirsche.left() - apfel.left(), half + 6, 1);
    EXPECT_GT(birne.top(), apfel.top() + 60);
    EXPECT_NEAR(birne.left(), apfel.left(), 1);
    // The odd card keeps half the width: its right border stops short of the page's middle.
    const QImage page = file->page(1, 72, {});
    const int middleY = int(birne.center().y());
    // The middle of the empty second place. The page is drawn at 72 dots per inch, so one pixel is
    // one point and the layout's measures serve as pixel positions.
    const int rightHalfX = int(pdf::PageFormat::a4().margins.left() + half + 6 + half / 2);
    EXPECT_EQ(page.pixelColor(rightHalfX, middleY), QColor(Qt::white));
}

TEST_F(PlantCardsSectionTest, EachCardReadsItsNamesStatusAgeAndArea)
{
    services::PlantCardsSection cards = section();
    const std::unique_ptr<PdfFile> file = pdfOf(test::awaitTask(cards.build(contextOf(layeredGarden))).elements);
    const QString text = file->text(0).simplified();
    struct Case
    {
        const char *what;
        QString expected;
        bool present;
    };
    // Worked values: 2024 − 2019 gives the age 5 of Apfel, 2024 − 2020 the 4 of Birne, and three
    // circles of 2 m across are 3 × π × 1² = 9.42, printed as 9.4.
    const Case cases[] = {
        {"three copies end the name", u"Apfel ×3"_qs, true},
        {"one copy has no sign", u"Birne ×"_qs, false},
        {"the trimmed variant", u"tVARIANT: Boskoop"_qs, true},
        {"a translated status", u"Gepflanzt"_qs, true},
        {"an untranslated status shows its name", u"inpot"_qs, true},
        {"the long status name", u"idea_of_removal"_qs, true},
        {"not planted: the optional mark", u"inpot (optional)"_qs, true},
        {"the age from the germ year in 2024", u"tAGE: 5/80"_qs, true},
        {"an age_max of 0 reads ?", u"tAGE: 4/?"_qs, true},
        {"no germ year reads ?", u"tAGE: ?/50"_qs, true},
        {"the ground of three 2 m crowns", u"tAREA: 9.4 m²"_qs, true},
        {"the display code badge", u"B-Md-1 Apfel"_qs, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(text.contains(c.expected), c.present) << c.what << ": " << text.toStdString();
    // Birne is the one plant not planted and Apfel the one with a diameter, so a second mark or
    // area would mean that a card shows it without cause.
    EXPECT_EQ(text.count(u"(optional)"_qs), 1) << text.toStdString();
    EXPECT_EQ(text.count(u"tAREA"_qs), 1) << text.toStdString();
}

TEST_F(PlantCardsSectionTest, QrCodesOnlyForPlantsWithAnIdAndCodesOfThoseWithoutUnderMinusOne)
{
    pdf::ExportContext context = contextOf(
        {{std::nullopt, 104, u"Allium ursinum"_qs, u"Bärlauch"_qs, u"U"_qs},
         {21, 201, u"Malus domestica"_qs, u"Apfel"_qs, u"B"_qs}},
        true);
    // Replaces whatever code is held under −1, so U-Al-9 on the page shows that the plant without
    // an id was looked up there.
    context.displayCodes.insert(-1, u"U-Al-9"_qs);
    services::PlantCardsSection cards = section();
    const std::unique_ptr<PdfFile> file = pdfOf(test::awaitTask(cards.build(context)).elements);
    EXPECT_TRUE(file->text(1).contains(u"U-Al-9"_qs)) << file->text(1).toStdString();
    const QStringList codes = file->codes(file->page(1, 200, u"plant_cards_qr"_qs));
    // The whole list is compared: the Malus card gives one code with its id 21, and the Allium
    // card adds none.
    EXPECT_EQ(codes, QStringList{u"QR-Code:https://hortana.test/gp/21"_qs});
}

TEST_F(PlantCardsSectionTest, TheMandalaIsReadOnlyForPlantsWithoutAPhoto)
{
    QStringList reads;
    // Passes each read on to the real assets and notes only the mandala ones, so other assets the
    // section reads do not disturb the count.
    const pdf::AssetReader counting = [&reads](const QString &path) {
        if (path.contains(u"mandala"_qs))
            reads.append(path);
        return pdf::readResourceAsset(path);
    };
    pdf::ExportContext context = contextOf({{11, 101, u"Malus domestica"_qs, u"Apfel"_qs, u"B"_qs},
                                            {12, 102, u"Pyrus communis"_qs, u"Birne"_qs, u"B"_qs}});
    // Photos are keyed by the catalogue id, 101 and 102, not by the garden plant ids 11 and 12.
    context.plantImages.insert(101, test::PictureServer::png(Qt::red));
    context.plantImages.insert(102, test::PictureServer::png(Qt::blue));
    services::PlantCardsSection withPhotos = section(counting);
    (void)test::awaitTask(withPhotos.build(context));
    EXPECT_TRUE(reads.isEmpty()) << reads.join(u", "_qs).toStdString();

    // One photo missing, one that did not load: both take the background, read once.
    context.plantImages.remove(101);
    context.plantImages.insert(102, std::nullopt);
    services::PlantCardsSection without = section(counting);
    (void)test::awaitTask(without.build(context));
    // Two plants need the background, yet one path is expected: both have category B and share the
    // same picture. The resource prefix :/ is put before the path the plant gives.
    EXPECT_EQ(reads, QStringList{u":/"_qs + plantOf({11, 101, {}, {}, u"B"_qs}).plant().getMandalaBgImg()});
}

TEST_F(PlantCardsSectionTest, ThePlaceholderIsOneZonesColourPlainOrTheGreenGradientWithoutZones)
{
    constexpr double scale = 2;
    domain::PlantArgs oneZone;
    // Equal limits give a range of a single zone and so one colour; below, a minimum of 5 over a
    // maximum of 4 gives an empty range.
    oneZone.frostresistance_min = 7;
    oneZone.frostresistance_max = 7;
    const domain::Plant single(1, u"Apfel"_qs, u"Malus domestica"_qs, oneZone);
    ASSERT_EQ(single.getClimatezoneColorRange().size(), 1);
    const QColor zone = QColor::fromRgba(single.getClimatezoneColorRange().first());
    domain::PlantArgs noZone;
    noZone.frostresistance_min = 5;
    noZone.frostresistance_max = 4;
    const domain::Plant none(2, u"Apfel"_qs, u"Malus domestica"_qs, noZone);
    ASSERT_TRUE(none.getClimatezoneColorRange().isEmpty());

    // Adds up the differences of the three channels: 3 + 4 + 4 = 11 still counts as near, 12 no
    // longer does. This leaves room for smoothing and for the steps of a gradient.
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 12;
    };
    const QImage plain = drawn(services::buildPdfPlantPlaceholder(single, std::nullopt, 60, 60), scale);
    // Pixel column 60 is the middle of the 120-pixel box; the same colour near the top and near
    // the bottom rules out a gradient.
    EXPECT_TRUE(near(plain.pixelColor(60, 4), zone)) << plain.pixelColor(60, 4).name().toStdString();
    EXPECT_TRUE(near(plain.pixelColor(60, 116), zone)) << plain.pixelColor(60, 116).name().toStdString();
    const QImage gradient = drawn(services::buildPdfPlantPlaceholder(none, std::nullopt, 60, 60), scale);
    // Light green at the top, green at the bottom.
    EXPECT_TRUE(near(gradient.pixelColor(60, 1), QColor(0x66, 0xBB, 0x6A)) ||
                near(gradient.pixelColor(60, 2), QColor(0x66, 0xBB, 0x6A)))
        << gradient.pixelColor(60, 2).name().toStdString();
    EXPECT_TRUE(near(gradient.pixelColor(60, 118), QColor(0xA5, 0xD6, 0xA7)) ||
                near(gradient.pixelColor(60, 117), QColor(0xA5, 0xD6, 0xA7)))
        << gradient.pixelColor(60, 117).name().toStdString();
    // Outside the box the page stays white, and the corners are rounded off.
    EXPECT_EQ(gradient.pixelColor(60, 125), QColor(Qt::white));
    EXPECT_EQ(gradient.pixelColor(0, 0), QColor(Qt::white));
}

TEST_F(PlantCardsSectionTest, EveryStatusEmojiIsVisibleAtItsSize)
{
    // At scale 4 the 12-point icon is about 48 pixels high, within the limits of 24 and 64 set
    // below.
    constexpr double scale = 4;
    for (const domain::PlantStatus status :
         {domain::PlantStatus::planted, domain::PlantStatus::idea, domain::PlantStatus::inpot, domain::PlantStatus::dead,
          domain::PlantStatus::transplanted, domain::PlantStatus::idea_of_removal}) {
        const QString name = domain::PlantStatusExtension::name(status);
        const QImage picture = drawn(services::pdfPlantStatusIcon(status, 12), scale);
        int inked = 0;
        QRect bounds;
        // Counts the pixels clearly darker than the white page and grows a rectangle around them.
        // Uniting with the empty starting rectangle gives the first pixel's own, so bounds needs
        // no special start.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (QColor(picture.pixel(x, y)).lightness() < 200) {
                    ++inked;
                    bounds |= QRect(x, y, 1, 1);
                }
        EXPECT_GT(inked, 40) << name.toStdString() << (pdf::emojiFontHas(services::plantStatusEmoji(status)) ? " (text)" : " (picture)");
        // About the size of 12-point text: neither a speck nor a page-wide picture.
        EXPECT_GT(bounds.height(), 6 * scale) << name.toStdString();
        EXPECT_LT(bounds.height(), 16 * scale) << name.toStdString();
        picture.save(QProcessEnvironment::systemEnvironment().value(u"HORTANA_SCREENSHOT_DIR"_qs, u"."_qs) +
                     u"/status_emoji_"_qs + name + u".png"_qs);
    }
    // The monochrome font lacks the newest two, which come as pictures of the colour ones.
    EXPECT_FALSE(pdf::emojiFontHas(services::plantStatusEmoji(domain::PlantStatus::inpot)));
    EXPECT_TRUE(pdf::emojiFontHas(services::plantStatusEmoji(domain::PlantStatus::planted)));
}

TEST_F(PlantCardsSectionTest, CardsOfOneCataloguePlantShareOnePictureAtItsPrintedSize)
{
    // Three garden plants of one catalogue plant with a phone-sized photo, one of another.
    pdf::ExportContext context = contextOf({{11, 101, u"Malus domestica"_qs, u"Apfel"_qs, u"B"_qs},
                                            {12, 101, u"Malus domestica"_qs, u"Apfel"_qs, u"B"_qs},
                                            {13, 101, u"Malus domestica"_qs, u"Apfel"_qs, u"B"_qs},
                                            {14, 102, u"Pyrus communis"_qs, u"Birne"_qs, u"B"_qs}});
    // The short side sets the scale: 250 pixels are 60 points at 300 dots per inch, so 1600 × 1200
    // becomes 333 × 250 and 1200 × 1600 becomes 250 × 333.
    context.plantImages.insert(101, test::PictureServer::png(Qt::red, {1600, 1200}));
    context.plantImages.insert(102, test::PictureServer::png(Qt::blue, {1200, 1600}));
    services::PlantCardsSection cards = section();
    const std::unique_ptr<PdfFile> file = pdfOf(test::awaitTask(cards.build(context)).elements);
    // "page num type width height color comp bpc enc interp object ..." after two heading
    // lines: one row per drawing, the object telling which picture it draws.
    const QStringList lines = PdfFile::run(u"pdfimages"_qs, {u"-list"_qs, file->path()}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    // Keyed by the PDF object number, so a picture drawn three times fills one entry while
    // drawings counts each time.
    QMap<int, QSize> pictures;
    int drawings = 0;
    for (const QString &line : lines) {
        const QStringList columns = line.simplified().split(u' ');
        if (columns.value(2) != u"image"_qs)
            continue;
        ++drawings;
        pictures.insert(columns.value(10).toInt(), QSize(columns.value(3).toInt(), columns.value(4).toInt()));
    }
    EXPECT_EQ(drawings, 4) << lines.join(u'\n').toStdString();
    QList<QSize> sizes = pictures.values();
    // The map is in order of object number, which says nothing about the picture, so the sizes are
    // put in order of width before comparing.
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, (QList<QSize>{{250, 333}, {333, 250}})) << lines.join(u'\n').toStdString();
}

TEST_F(PlantCardsSectionTest, ALongNameKeepsToTwoLinesAndTheLatinNameToOne)
{
    const QString name = u"Gewöhnlicher Apfel aus dem Streuobstgarten der Großeltern am Hang über dem Fluss"_qs;
    const QString latin = u"Malus domestica subsp. domestica var. praecox forma pendula cultivar Roter Boskoop"_qs;
    services::PlantCardsSection cards = section();
    const std::unique_ptr<PdfFile> file = pdfOf(
        test::awaitTask(cards.build(contextOf({{11, 101, latin, name, u"B"_qs, domain::PlantStatus::planted, 3}}))).elements);
    QStringList lines = file->text(1).split(u'\n', Qt::SkipEmptyParts);
    // Blank lines are dropped, so first + 1 and first + 2 below are the next printed lines,
    // whatever space lies between them.
    lines.removeIf([](const QString &line) { return line.trimmed().isEmpty(); });
    // Title, bar, the name's two lines, the Latin line, status and age.
    const qsizetype first = lines.indexOf(QRegularExpression(u".*Gewöhnlicher.*"_qs));
    // Without this stop, a name not found would give −1, and the checks below would read the title
    // and the bar.
    ASSERT_GE(first, 0) << lines.join(u" | "_qs).toStdString();
    EXPECT_TRUE(lines.value(first + 1).trimmed().endsWith(u"…"_qs)) << lines.join(u" | "_qs).toStdString();
    // The Latin name right after the second line shows that the name took two lines and not three.
    EXPECT_TRUE(lines.value(first + 2).trimmed().startsWith(u"Malus domestica"_qs)) << lines.join(u" | "_qs).toStdString();
    EXPECT_TRUE(lines.value(first + 2).trimmed().endsWith(u"…"_qs)) << lines.join(u" | "_qs).toStdString();
    EXPECT_FALSE(file->text(1).contains(u"×3"_qs));
}

TEST_F(PlantCardsSectionTest, AGardenWithoutPlantsHasNoCards)
{
    services::PlantCardsSection cards = section();
    const pdf::ExportContext empty = contextOf({});
    EXPECT_FALSE(cards.isAvailable(empty));
    // Building is tried even though the section reports itself unavailable: it must give an empty
    // output, not a heading over nothing.
    EXPECT_TRUE(test::awaitTask(cards.build(empty)).isEmpty());
}

} // namespace
