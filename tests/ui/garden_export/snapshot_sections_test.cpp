// The report's map pictures and season calendar as their PDF reads: the size a picture is
// drawn and whether it is turned (after the camera's orientation), the meta line, the hint
// and the left-out section, the calendar's phases, its flowering and raw-fruit lists and the
// blossom-coloured line under each name.
#include "ui/pdf/pdf_tools_fixture.h"

#include "services/export/map_snapshot_section.h"
#include "services/export/season_calendar_section.h"
#include "services/export/snapshot_picture.h"
#include "services/pdf/pdf_fonts.h"
#include "support/await_task.h"

#include <QBuffer>
#include <QLocale>
#include <QPainter>

using namespace hortana;
using services::ExportConfig;
using services::ExportProfile;
using services::GardenMapSnapshot;
using services::SnapshotSource;
using test::PdfFile;
namespace pdf = hortana::services::pdf;

namespace snapshot_sections_test {

// Far from every blossom colour, so the underlines are not taken for the picture.
const QColor leftColour(0x2E, 0x7D, 0x32);
// The two colours differ by 60 + 98 + 104 = 262 over the three channels, well beyond the 30 that
// inkOf accepts, so no pixel can count for both halves.
const QColor rightColour(0x6A, 0x1B, 0x9A);

// A picture of `size` whose left half is green and right half purple, as PNG, or as JPEG.
QByteArray pictureOf(QSize size, const char *format = "PNG")
{
    // A new QImage has uninitialised pixels, so the two rectangles below must cover the whole
    // picture.
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), leftColour);
    // The right part takes the remainder, so an odd width leaves no gap: 5 pixels split into 2 and
    // 3.
    painter.fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()), rightColour);
    // The painter has to let go of the image before it is saved.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// The JPEG with an EXIF block that tells a viewer to turn it: orientation 6 (a quarter
// clockwise) shows a stored 1000 × 2000 picture as 2000 × 1000.
QByteArray withOrientation(QByteArray jpeg, quint8 orientation)
{
    // The lengths are passed explicitly because the literals contain zero bytes, and without a
    // length QByteArray would stop at the first one.
    const QByteArray tiff = QByteArray("MM\0*\0\0\0\x08", 8) + QByteArray("\0\x01", 2) // one entry
                            + QByteArray("\x01\x12\0\x03\0\0\0\x01\0", 9) + char(orientation) + QByteArray("\0\0", 2)
                            + QByteArray("\0\0\0\0", 4);
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    // A JPEG segment's length counts its own two bytes but not the marker before it: 6 + 26 bytes
    // of content plus 2 give 34. It is written high byte first below.
    const quint16 length = quint16(exif.size() + 2);
    const QByteArray segment = QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + exif;
    // The block goes right behind the two-byte start marker that opens each JPEG. Because `jpeg`
    // is taken by value, the caller's picture stays as it was and can be given several
    // orientations.
    return jpeg.insert(2, segment);
}

// Passing std::nullopt for `bytes` stands for a snapshot whose picture is gone. Leaving out both
// lengths gives one without an extent.
GardenMapSnapshot snapshotOf(const QString &id, SnapshotSource source, std::optional<QByteArray> bytes,
                             std::optional<double> width = {}, std::optional<double> height = {})
{
    GardenMapSnapshot snapshot;
    snapshot.id = id;
    snapshot.name = u"Bild "_qs + id;
    snapshot.source = source;
    snapshot.bytes = std::move(bytes);
    snapshot.widthMeters = width;
    snapshot.heightMeters = height;
    // The single-digit month and the hour and minute below ten show which parts the printed time
    // pads: 14.3.2026 09:05.
    snapshot.takenAt = QDateTime(QDate(2026, 3, 14), QTime(9, 5));
    return snapshot;
}

// Plant data as the raw text the domain stores. Trailing members may be left out of the braces and
// are then unset, so an entry with five values has no blossom colour.
struct Species
{
    QString common;
    QString latin;
    std::optional<QString> blossoms;
    std::optional<QString> fruits;
    std::optional<QString> edibleRaw;
    std::optional<QString> colour;
};

// Builds a garden that keeps the order of `plants`. Each entry gets ids of its own, even when two
// share a Latin name, so anything that merges them must go by the name and not by the id.
domain::Garden gardenOf(const QList<Species> &plants)
{
    domain::Garden::Fields g;
    g.id = 3;
    g.name = u"Kalender"_qs;
    qint64 id = 0;
    for (const Species &s : plants) {
        domain::PlantArgs args;
        args.blossom_months = s.blossoms;
        args.harvestmonth_fruit = s.fruits;
        args.edible_raw = s.edibleRaw;
        args.blossom_color = s.colour;
        domain::GardenPlant::Fields f;
        // The increment comes first, so the first entry is garden plant 1 with plant id 101, the
        // second 2 with 102.
        f.id = ++id;
        f.gardenId = 3;
        f.plant = domain::Plant(100 + id, s.common, s.latin, args);
        g.gardenPlants.append(domain::GardenPlant(f));
    }
    return domain::Garden(g);
}

// Stands in for the translation: each text prints as its own key and the arguments are dropped, so
// the expectations do not depend on any language's wording.
QString keys(const QString &key, const QVariantMap &) { return key; }

// The box of the pixels near `colour` on the page, in points at `dpi`.
QRectF inkOf(const QImage &page, QColor colour, int dpi)
{
    // Starts as a null rectangle, which a union ignores. If no pixel matches, the result is an
    // empty box at 0, 0 that likewise adds nothing when joined with another.
    QRect found;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            // The distance is the sum of the three channel differences, so slightly blended pixels
            // still count while strongly mixed ones at an edge do not.
            const QColor c = page.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                30)
                found |= QRect(x, y, 1, 1);
        }
    // A point is 1/72 inch: at 144 dpi, 964 pixels are 482 points.
    const double scale = 72.0 / dpi;
    return QRectF(found.left() * scale, found.top() * scale, found.width() * scale, found.height() * scale);
}

class SnapshotSectionsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(pdf::initializePdfFonts().has_value()); }
    // Dates print in the default locale; German gives "14.3.2026 09:05".
    void SetUp() override
    {
        // Has to be read before the default is replaced, as QLocale() yields whatever default is
        // current.
        m_heldLocale = QLocale();
        QLocale::setDefault(QLocale(u"de"_qs));
    }
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow, also after a failed assertion.
    void TearDown() override { QLocale::setDefault(m_heldLocale); }

    static pdf::ExportContext contextOf(const domain::Garden &garden, const QList<GardenMapSnapshot> &snapshots)
    {
        pdf::ExportContext context{garden, ExportConfig::forProfile(ExportProfile::custom)};
        context.snapshots = snapshots;
        return context;
    }
    // Lays the section's elements out in an A4 document of their own and reads the finished bytes
    // back, so the tests check the printed result and not the element tree.
    static std::unique_ptr<PdfFile> pdfOf(const pdf::SectionOutput &output)
    {
        pdf::PdfDocument document(pdf::PageFormat::a4(), pdf::buildPdfTheme());
        document.addRun({output.elements, {}});
        return std::make_unique<PdfFile>(document.toBytes());
    }

private:
    QLocale m_heldLocale;
};

// Pictures have to fit 482 × 660 points. 2000 × 1000 upright would reach only 482 × 241; turned,
// its long side runs down the page and it scales by 660 / 2000 to 660 × 330.
TEST_F(SnapshotSectionsTest, APictureIsMeasuredAsDisplayedAndAWideOneTurned)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
        QSize displayed;
        // The size before the turn; `area` is the room taken on the page after it, so for turned
        // pictures the two have their sides swapped.
        QSizeF drawn;
        bool turned;
        QSizeF area;
    };
    const QByteArray portraitJpeg = pictureOf({1000, 2000}, "JPEG");
    // 1040 × 1000 marks the limit of turning: turned it would measure about 501 × 482 and so be a
    // little larger, yet slightly wide pictures stay upright at 482 × 482 / 1.04 = 463.4615.
    const Case cases[] = {
        {"2000 × 1000 is wide", pictureOf({2000, 1000}), {2000, 1000}, {660, 330}, true, {330, 660}},
        {"1000 × 1000 fills the width", pictureOf({1000, 1000}), {1000, 1000}, {482, 482}, false, {482, 482}},
        {"1040 × 1000 stays upright", pictureOf({1040, 1000}), {1040, 1000}, {482, 463.4615}, false, {482, 463.4615}},
        {"a tall one fills the height", pictureOf({500, 1000}), {500, 1000}, {330, 660}, false, {330, 660}},
        {"1000 × 2000 shown turned by EXIF 6 is wide", withOrientation(portraitJpeg, 6), {2000, 1000}, {660, 330}, true,
         {330, 660}},
        {"EXIF 8 swaps the sides too", withOrientation(portraitJpeg, 8), {2000, 1000}, {660, 330}, true, {330, 660}},
        {"EXIF 3 (upside down) keeps them", withOrientation(portraitJpeg, 3), {1000, 2000}, {330, 660}, false, {330, 660}},
    };
    for (const Case &c : cases) {
        const QSize displayed = services::displayedPixels(c.bytes);
        EXPECT_EQ(displayed, c.displayed) << c.what;
        // The placement sees only the displayed size, so the orientation must already be accounted
        // for in what displayedPixels returns.
        const services::SnapshotPlacement placement = services::SnapshotPlacement::of(displayed);
        EXPECT_NEAR(placement.drawn.width(), c.drawn.width(), 1e-3) << c.what;
        EXPECT_NEAR(placement.drawn.height(), c.drawn.height(), 1e-3) << c.what;
        EXPECT_EQ(placement.turned, c.turned) << c.what;
        EXPECT_NEAR(placement.area().width(), c.area.width(), 1e-3) << c.what;
        EXPECT_NEAR(placement.area().height(), c.area.height(), 1e-3) << c.what;
    }
    // Bytes that cannot be read as a picture give an invalid size, not an error.
    EXPECT_FALSE(services::displayedPixels(QByteArray("no picture")).isValid());
}

// Of five snapshots two print, in the order given: the calendar and dashboard ones drop out by
// their source, "gone" because it has no bytes.
TEST_F(SnapshotSectionsTest, OnlyMapSnapshotsPrintOneAPageAWideOneTurnedAndCentred)
{
    services::MapSnapshotSection section(keys);
    const pdf::SectionOutput output = test::awaitTask(section.build(contextOf(
        gardenOf({}), {snapshotOf(u"cal"_qs, SnapshotSource::calendar, pictureOf({800, 600})),
                       snapshotOf(u"wide"_qs, SnapshotSource::map, pictureOf({2000, 1000}), 12.5, 8),
                       snapshotOf(u"gone"_qs, SnapshotSource::map, std::nullopt),
                       snapshotOf(u"dash"_qs, SnapshotSource::dashboard, pictureOf({800, 600})),
                       snapshotOf(u"square"_qs, SnapshotSource::map, pictureOf({1000, 1000}))})));
    const std::unique_ptr<PdfFile> file = pdfOf(output);
    // An assertion that ends the test, since the checks below read page 2.
    ASSERT_EQ(file->pageCount(), 2);
    // simplified() folds line breaks and runs of blanks into single spaces, so an expected text
    // may span several printed lines.
    const QString first = file->text(1).simplified();
    EXPECT_TRUE(first.contains(u"Bild wide"_qs)) << first.toStdString();
    // The lengths print with one decimal and a point, 8 as 8.0, even though the date beside them
    // follows the German locale.
    EXPECT_TRUE(first.contains(u"tEXTENT: 12.5m × 8.0m · 14.3.2026 09:05"_qs)) << first.toStdString();
    const QString second = file->text(2).simplified();
    EXPECT_TRUE(second.contains(u"Bild square"_qs)) << second.toStdString();
    // Without an extent the meta line is the time alone.
    EXPECT_TRUE(second.contains(u"Bild square 14.3.2026 09:05"_qs)) << second.toStdString();
    const QString all = file->text().simplified();
    for (const QString &absent : {u"Bild cal"_qs, u"Bild dash"_qs, u"Bild gone"_qs})
        EXPECT_FALSE(all.contains(absent)) << absent.toStdString();

    // Turned a quarter clockwise: the picture's left half (green) is on top, 330 wide and 660
    // high in all, centred on the 482 points between the margins.
    constexpr int dpi = 72;
    // At 72 dpi a pixel is a point, so the tolerance of 2 below allows for two pixels of blended
    // edge.
    const QImage wide = file->page(1, dpi, u"map_snapshot_wide"_qs);
    const QRectF leftHalf = inkOf(wide, leftColour, dpi);
    const QRectF rightHalf = inkOf(wide, rightColour, dpi);
    const QRectF whole = leftHalf | rightHalf;
    EXPECT_NEAR(whole.width(), 330, 2);
    EXPECT_NEAR(whole.height(), 660, 2);
    // The left margin plus half the spare width: 56.69 + 76 = 132.69.
    EXPECT_NEAR(whole.left(), 56.69 + (482 - 330) / 2.0, 2);
    EXPECT_NEAR(leftHalf.height(), 330, 2);
    // The outer box would be the same after a turn the other way; green ending where purple begins
    // is what proves the turn is clockwise.
    EXPECT_LT(leftHalf.bottom(), rightHalf.top() + 2);
    // Upright: green left of purple, 482 × 482 from the left margin.
    const QImage square = file->page(2, dpi, u"map_snapshot_square"_qs);
    const QRectF squareLeft = inkOf(square, leftColour, dpi);
    const QRectF squareAll = squareLeft | inkOf(square, rightColour, dpi);
    EXPECT_NEAR(squareAll.width(), 482, 2);
    EXPECT_NEAR(squareAll.height(), 482, 2);
    EXPECT_NEAR(squareAll.left(), 56.69, 2);
    EXPECT_NEAR(squareLeft.width(), 241, 2);
}

TEST_F(SnapshotSectionsTest, AnEXIFTurnedPhotoPrintsAsItIsShown)
{
    services::MapSnapshotSection section(keys);
    const QByteArray shownWide = withOrientation(pictureOf({1000, 2000}, "JPEG"), 6);
    const pdf::SectionOutput output =
        test::awaitTask(section.build(contextOf(gardenOf({}), {snapshotOf(u"exif"_qs, SnapshotSource::map, shownWide)})));
    constexpr int dpi = 72;
    const QImage page = pdfOf(output)->page(1, dpi, u"map_snapshot_exif"_qs);
    // Stored 1000 × 2000 with green left; shown (turned clockwise) 2000 × 1000 with green on
    // top; printed turned once more: 330 wide, 660 high, green on the right.
    const QRectF leftHalf = inkOf(page, leftColour, dpi);
    const QRectF rightHalf = inkOf(page, rightColour, dpi);
    // JPEG compression smears colours near the edges, where pixels can fall outside inkOf's
    // tolerance, hence 3 points of slack.
    EXPECT_NEAR((leftHalf | rightHalf).width(), 330, 3);
    EXPECT_NEAR((leftHalf | rightHalf).height(), 660, 3);
    // The check that matters here: with the EXIF block ignored, the stored 1000 × 2000 picture
    // would print upright, also 330 × 660 but with green on the left.
    EXPECT_GT(leftHalf.left(), rightHalf.right() - 3);
}

// Two cases that must stay apart: with no map snapshot among the chosen ones the section prints
// its title and a hint, but with map snapshots of which none has a usable picture it yields
// nothing at all.
TEST_F(SnapshotSectionsTest, NoMapSnapshotGivesTheHintAndPicturesThatAreAllGoneLeaveTheSectionOut)
{
    services::MapSnapshotSection section(keys);
    for (const QList<GardenMapSnapshot> &chosen :
         {QList<GardenMapSnapshot>{}, QList<GardenMapSnapshot>{snapshotOf(u"c"_qs, SnapshotSource::calendar, pictureOf({8, 6}))}}) {
        const pdf::SectionOutput hint = test::awaitTask(section.build(contextOf(gardenOf({}), chosen)));
        const QString text = pdfOf(hint)->text().simplified();
        // Compares the entire text, so a calendar snapshot may not leave its name or time behind
        // either.
        EXPECT_EQ(text, u"tEXPORT_SECTION_MAP_SNAPSHOT tMAP_SNAPSHOT_MISSING_HINT"_qs);
    }
    // Covers both ways to lose a picture: no bytes at all, and bytes that do not decode.
    const pdf::SectionOutput gone = test::awaitTask(section.build(
        contextOf(gardenOf({}), {snapshotOf(u"a"_qs, SnapshotSource::map, std::nullopt),
                                 snapshotOf(u"b"_qs, SnapshotSource::map, QByteArray("not a picture"))})));
    EXPECT_TRUE(gone.isEmpty());
}

// The text is a comma-separated list with optional blanks. An entry that does not count is skipped
// without spoiling its neighbours: "x, 3.5, -1, 4" still gives 4, and the 10 in "1, 2, 10" is
// dropped, not read as 1 or 0.
TEST(SeasonPhasesTest, OnlyWholeNumbersFromZeroToNineCount)
{
    struct Case
    {
        std::optional<QString> text;
        QList<int> phases;
    };
    const Case cases[] = {
        {u"1, 2, 10"_qs, {1, 2}},      {u" 0 ,9"_qs, {0, 9}}, {u"x, 3.5, -1, 4"_qs, {4}},
        {u""_qs, {}},                  {std::nullopt, {}},    {u"7"_qs, {7}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(services::seasonPhasesOf(c.text), c.phases) << c.text.value_or(u"(none)"_qs).toStdString();
}

// The two lists follow different rules. Flowering merges plants with the same Latin name, while
// fruiting lists every match, so both Malus domestica appear in phase 7. There Eibe is left out
// for "FALSE" and Schlehe for "true", because only the upper-case "TRUE" counts as eaten raw.
TEST(SeasonPhasePlantsTest, FloweringNamesASpeciesOnceAndFruitCountsOnlyWhenEatenRaw)
{
    const domain::Garden garden = gardenOf({
        {u"Apfel"_qs, u"Malus domestica"_qs, u"1, 2, 10"_qs, u"7"_qs, u"TRUE"_qs},
        {u"Holzapfel"_qs, u"Malus domestica"_qs, u"2"_qs, u"7"_qs, u"TRUE"_qs},
        {u"Eibe"_qs, u"Taxus baccata"_qs, u"2"_qs, u"7"_qs, u"FALSE"_qs},
        {u"Schlehe"_qs, u"Prunus spinosa"_qs, std::nullopt, u"7"_qs, u"true"_qs},
    });
    // Reduces the plants to their common names, which tell the two Malus domestica apart;
    // comparing the lists also checks their order.
    auto names = [](const QList<domain::GardenPlant> &plants) {
        QStringList out;
        for (const domain::GardenPlant &plant : plants)
            out << plant.plant().name_common();
        return out;
    };
    struct Case
    {
        int phase;
        QStringList flowering;
        QStringList fruiting;
    };
    const Case cases[] = {
        {1, {u"Apfel"_qs}, {}},
        // The second Malus domestica is not named again; the first in garden order stays.
        {2, {u"Apfel"_qs, u"Eibe"_qs}, {}},
        {7, {}, {u"Apfel"_qs, u"Holzapfel"_qs}},
        {0, {}, {}},
    };
    for (const Case &c : cases) {
        const services::SeasonPhasePlants plants = services::SeasonPhasePlants::of(garden, c.phase);
        EXPECT_EQ(names(plants.flowering), c.flowering) << c.phase;
        EXPECT_EQ(names(plants.fruiting), c.fruiting) << c.phase;
    }
}

TEST_F(SnapshotSectionsTest, TheCalendarShowsItsSnapshotsThenAllTenPhasesWithTheirPlants)
{
    // Holzapfel flowers in phase 2 like Apfel but shares its Latin name, and it has no fruit
    // months, so its name must not show up anywhere. Eibe has no colour and so gets the black
    // line.
    const domain::Garden garden = gardenOf({
        {u"Apfel"_qs, u"Malus domestica"_qs, u"1, 2, 10"_qs, u"7"_qs, u"TRUE"_qs, u"rot"_qs},
        {u"Holzapfel"_qs, u"Malus domestica"_qs, u"2"_qs, {}, {}, u"blau"_qs},
        {u"Eibe"_qs, u"Taxus baccata"_qs, u"2"_qs, u"7"_qs, u"FALSE"_qs},
    });
    services::SeasonCalendarSection section(keys);
    const pdf::SectionOutput output = test::awaitTask(section.build(contextOf(
        garden, {snapshotOf(u"map"_qs, SnapshotSource::map, pictureOf({800, 600})),
                 snapshotOf(u"spring"_qs, SnapshotSource::calendar, pictureOf({2000, 1000})),
                 snapshotOf(u"gone"_qs, SnapshotSource::calendar, std::nullopt)})));
    const std::unique_ptr<PdfFile> file = pdfOf(output);
    const QString text = file->text().simplified();
    // The snapshots come before the calendar's own title, and the ten phases follow it in
    // ascending order.
    QStringList order{u"Bild spring"_qs, u"14.3.2026"_qs, u"tSEASON_CALENDAR"_qs};
    for (int phase = 0; phase < 10; ++phase)
        order << u"tSEASON"_qs + QString::number(phase);
    test::expectInOrder(text, order);
    EXPECT_FALSE(text.contains(u"Bild map"_qs));
    EXPECT_FALSE(text.contains(u"Bild gone"_qs));
    // A phase without plants shows its title alone.
    EXPECT_TRUE(text.contains(u"tSEASON0 tSEASON1 tFLOWERING: Apfel tSEASON2"_qs)) << text.toStdString();
    // All flowering plants of a phase share one label, in garden order.
    EXPECT_TRUE(text.contains(u"tSEASON2 tFLOWERING: Apfel Eibe tSEASON3"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"tSEASON7 tFRUITING: Apfel tSEASON8"_qs)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Holzapfel"_qs)) << text.toStdString();

    // 2000 × 1000 takes the page's width at half its height; each name is underlined in its
    // blossom colour, black without one.
    constexpr int dpi = 144;
    const QImage page = file->page(1, dpi, u"season_calendar"_qs);
    const QRectF picture = inkOf(page, leftColour, dpi) | inkOf(page, rightColour, dpi);
    EXPECT_NEAR(picture.width(), 482, 2);
    EXPECT_NEAR(picture.height(), 241, 2);
    // Cuts out the strip 6 points high directly below an occurrence of `word` on page 1, counted
    // from 0 by `which`; the image is null if there is no such occurrence. Word boxes are in
    // points, hence the factor 144 / 72 = 2 to pixels.
    auto lineUnder = [&](const QString &word, int which) {
        int seen = 0;
        for (const PdfFile::Word &w : file->words(1)) {
            // The counter moves only on matching words, because the right side of the || is not
            // evaluated for others.
            if (w.text != word || seen++ != which)
                continue;
            const double scale = dpi / 72.0;
            return page.copy(QRectF(w.box.left() * scale, w.box.bottom() * scale, w.box.width() * scale, 6 * scale).toRect());
        }
        return QImage();
    };
    const QImage underApple = lineUnder(u"Apfel"_qs, 0);
    ASSERT_FALSE(underApple.isNull());
    // The expected shade comes from the same lookup by name, so this checks that the line uses the
    // plant's colour, not which red "rot" stands for.
    EXPECT_GT(test::pixelsNear(underApple, services::pdfColorFromName(u"rot"_qs), 30), 10);
    const QImage underYew = lineUnder(u"Eibe"_qs, 0);
    EXPECT_GT(test::pixelsNear(underYew, Qt::black, 30), 10);
    // Eibe flowers only in phase 2, where it follows Apfel; the red line must not run on beneath
    // it.
    EXPECT_EQ(test::pixelsNear(underYew, services::pdfColorFromName(u"rot"_qs), 30), 0);
}

// The picture is scaled by the smaller of 482 / width and 320 / height: 1000 × 1000 is held by the
// height, 2000 × 1000 by the width, and 964 × 640 meets both limits at one half. A size of 0 × 0
// has no ratio and gets the full box.
TEST_F(SnapshotSectionsTest, CalendarSnapshotsFitTheWidthOrThreeHundredTwentyPointsHigh)
{
    struct Case
    {
        QSize pixels;
        QSizeF box;
    };
    const Case cases[] = {
        {{1000, 1000}, {320, 320}}, {{2000, 1000}, {482, 241}}, {{964, 640}, {482, 320}}, {{0, 0}, {482, 320}}};
    for (const Case &c : cases) {
        const QSizeF box = services::SeasonCalendarSection::snapshotBox(c.pixels);
        EXPECT_NEAR(box.width(), c.box.width(), 1e-6) << c.pixels.width() << "×" << c.pixels.height();
        EXPECT_NEAR(box.height(), c.box.height(), 1e-6) << c.pixels.width() << "×" << c.pixels.height();
    }
}

// A calendar snapshot alone is not enough: without plants the section reports itself unavailable,
// and build gives an empty result even when it is called regardless.
TEST_F(SnapshotSectionsTest, AGardenWithoutPlantsHasNoCalendar)
{
    services::SeasonCalendarSection section(keys);
    const pdf::ExportContext context = contextOf(gardenOf({}), {snapshotOf(u"c"_qs, SnapshotSource::calendar, pictureOf({8, 6}))});
    EXPECT_FALSE(section.isAvailable(context));
    EXPECT_TRUE(test::awaitTask(section.build(context)).isEmpty());
}

} // namespace snapshot_sections_test
