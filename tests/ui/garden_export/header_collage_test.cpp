// The photo collage under the report's header as it is drawn: where its main photo and side
// tiles sit for each number of pictures, which photos it takes (the garden's own before the
// plants', the first six of the first eight that load), the plant photos when none loads,
// and no collage without pictures or when user photos are left out.
#include "services/export/header_section.h"
#include "services/pdf/pdf_fonts.h"
#include "support/await_task.h"
#include "support/picture_server.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace hortana;
using services::ExportConfig;
using services::ExportProfile;
using services::HeaderSection;
namespace pdf = hortana::services::pdf;

namespace {

// Checks the photo collage both as boxes computed from a number of pictures and as pixels on a
// drawn page. The fixture writes photos as files of one solid colour, puts their paths into notes,
// lets HeaderSection build the collage and paints it; boundsOf then finds a colour's rectangle,
// which tells where that photo sits and how large it is. Storage paths that are no local file end
// in a `sign` stub that records them and throws, so the tests can count the tries. `plantImages`
// has to be filled before contextOf is called, because it is copied into the context there.
struct BoxesCase
{
    qsizetype pictures;
    QList<QRectF> boxes;
};

TEST(HeaderCollageBoxesTest, MainPhotoBesideAtMostFourSideTilesTwoToALine)
{
    // The collage is 482 by 200. The main photo takes 60 percent, 289.2, and after a gap of 4 the
    // side tiles start at 293.2. The 188.8 left over hold two tiles and a gap: (188.8 - 4) / 2 =
    // 92.4, the second at 293.2 + 92.4 + 4 = 389.6. Two lines of tiles are (200 - 4) / 2 = 98
    // high, the second at 102. A single side tile keeps the width of 92.4 but takes the full
    // height, and two side tiles on one line are 100 high.
    const BoxesCase cases[] = {
        {0, {}},
        {1, {{0, 0, 482, 200}}},
        {2, {{0, 0, 289.2, 200}, {293.2, 0, 92.4, 200}}},
        {3, {{0, 0, 289.2, 200}, {293.2, 0, 92.4, 100}, {389.6, 0, 92.4, 100}}},
        {4, {{0, 0, 289.2, 200}, {293.2, 0, 92.4, 98}, {389.6, 0, 92.4, 98}, {293.2, 102, 92.4, 98}}},
        {5,
         {{0, 0, 289.2, 200}, {293.2, 0, 92.4, 98}, {389.6, 0, 92.4, 98}, {293.2, 102, 92.4, 98},
          {389.6, 102, 92.4, 98}}},
        // A sixth picture is collected but not shown.
        {6,
         {{0, 0, 289.2, 200}, {293.2, 0, 92.4, 98}, {389.6, 0, 92.4, 98}, {293.2, 102, 92.4, 98},
          {389.6, 102, 92.4, 98}}},
    };
    for (const BoxesCase &c : cases) {
        const QList<QRectF> boxes = HeaderSection::collageBoxes(c.pictures);
        // Stops here on a wrong count, because the loop below reads both lists with the same
        // index.
        ASSERT_EQ(boxes.size(), c.boxes.size()) << c.pictures << " pictures";
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            EXPECT_NEAR(boxes[i].x(), c.boxes[i].x(), 1e-9) << c.pictures << " pictures, box " << i;
            EXPECT_NEAR(boxes[i].y(), c.boxes[i].y(), 1e-9) << c.pictures << " pictures, box " << i;
            EXPECT_NEAR(boxes[i].width(), c.boxes[i].width(), 1e-9) << c.pictures << " pictures, box " << i;
            EXPECT_NEAR(boxes[i].height(), c.boxes[i].height(), 1e-9) << c.pictures << " pictures, box " << i;
        }
    }
}

QByteArray solidPng(QColor colour)
{
    // One colour all over stays recognisable whatever part of the picture a tile shows and however
    // it is scaled.
    return test::PictureServer::png(colour, {400, 300});
}

// Where `colour` shows on `picture`, in points (the picture drawn at `scale` pixels a point).
QRectF boundsOf(const QImage &picture, QColor colour, double scale)
{
    // Starts with an inside-out rectangle: the first matching pixel sets all four sides, and
    // `right` stays -1 when none matches, which gives the empty rectangle below.
    int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // The three channel differences together must stay under 24, which allows for slight
            // changes from scaling. The nearest two colours used in these tests, 1E88E5 and
            // 00ACC1, are 30 + 36 + 36 = 102 apart, so one is not taken for the other.
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                24) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    if (right < 0)
        return {};
    // `right` and `bottom` are the last matching pixels, hence the + 1: pixels 0 to 963 at scale 2
    // are 964 / 2 = 482 points.
    return QRectF(left / scale, top / scale, (right - left + 1) / scale, (bottom - top + 1) / scale);
}

class HeaderCollageTest : public ::testing::Test
{
protected:
    // Two pixels a point, so a position can be read to half a point; the checks allow one point.
    static constexpr double scale = 2;

    void SetUp() override
    {
        ASSERT_TRUE(pdf::initializePdfFonts().has_value());
        sources.localFolders = {folder.path()};
        sources.sign = [this](QString bucket, QString path, int) -> QCoro::Task<QString> {
            // Recorded before the throw, so a failed try is counted as well.
            signedPaths.append(bucket + u':' + path);
            throw std::runtime_error("Object not found");
            // Never reached, but it makes the lambda a coroutine. Without it the exception would
            // leave the call itself instead of arriving where the task is awaited.
            co_return QString();
        };
        // A network that is never reached: no path here is a web address, and signing fails.
        sources.network = &network;
    }

    // A photo file of one colour in the app's folder.
    QString photoFile(QColor colour)
    {
        // The counter gives every photo its own name, so the same colour can be written twice
        // without overwriting a file.
        const QString path = folder.filePath(u"photo%1.png"_qs.arg(++files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(solidPng(colour));
        return path;
    }

    // Without `gardenPlantId` the note belongs to the garden itself. The id comes from the number
    // of photos, so two notes of equal length would share one.
    static domain::Note noteOf(const QStringList &paths, const QString &gardenPlantId = {})
    {
        domain::Note note;
        note.id = u"n%1"_qs.arg(paths.size());
        if (!gardenPlantId.isEmpty())
            note.gardenPlantId = gardenPlantId;
        for (const QString &path : paths)
            note.photos.append(domain::NotePhoto{.id = path, .noteId = note.id, .photoPath = path});
        return note;
    }

    // The garden's plants 1 and 2 carry the plant ids 101 and 102. `plantImages` is keyed by the
    // latter, while a note's `gardenPlantId` means the former.
    pdf::ExportContext contextOf(QList<domain::Note> notes, bool userPhotos = true) const
    {
        domain::Garden::Fields g;
        g.id = 3;
        g.name = u"Collage"_qs;
        for (qint64 id = 1; id <= 2; ++id) {
            domain::GardenPlant::Fields f;
            f.id = id;
            f.gardenId = 3;
            f.plant = domain::Plant(100 + id, u"Malus"_qs, u"Malus %1"_qs.arg(id), domain::PlantArgs{});
            g.gardenPlants.append(domain::GardenPlant(f));
        }
        pdf::ExportContext context{domain::Garden(g),
                                   ExportConfig::forProfile(ExportProfile::custom).copyWith({.includeUserPhotos = userPhotos})};
        context.locale = QLocale(u"en_US"_qs);
        context.notes = std::move(notes);
        context.plantImages = plantImages;
        return context;
    }

    // The elements as the report draws them from the top left of a page's content.
    static QImage drawn(const QList<pdf::ElementPtr> &elements)
    {
        pdf::PdfDocument document(pdf::PageFormat::a4(), pdf::buildPdfTheme());
        document.addRun({elements, {}});
        QImage picture(int(document.format().size.width() * scale), int(document.format().size.height() * scale),
                       QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.scale(scale, scale);
        document.paintPage(painter, 0);
        // The painter has to let go of the image before the image is returned.
        painter.end();
        return picture;
    }

    // A null image means that no collage was built, which is different from a collage that shows
    // nothing.
    QImage collageOf(const pdf::ExportContext &context)
    {
        HeaderSection header({}, pdf::readResourceAsset, {}, sources);
        const std::optional<pdf::ElementPtr> collage = test::awaitTask(header.buildCollage(context));
        if (!collage)
            return {};
        return drawn({*collage});
    }

    // Takes off the page margin, so `box` counts from the collage's own corner. The left margin
    // serves for both directions, which holds only while the top margin is the same. A colour that
    // is missing gives an empty rectangle and fails on the width and height.
    static void expectAt(const QImage &picture, QColor colour, QRectF box, const char *what)
    {
        const double margin = pdf::PageFormat::a4().margins.left();
        const QRectF shown = boundsOf(picture, colour, scale).translated(-margin, -margin);
        EXPECT_NEAR(shown.x(), box.x(), 1) << what;
        EXPECT_NEAR(shown.y(), box.y(), 1) << what;
        EXPECT_NEAR(shown.width(), box.width(), 1) << what;
        EXPECT_NEAR(shown.height(), box.height(), 1) << what;
    }

    QTemporaryDir folder;
    int files = 0;
    QNetworkAccessManager network;
    services::NotePhotoSources sources;
    QStringList signedPaths;
    // By plant id; an entry without bytes stands for a plant whose picture is not there.
    QHash<qint64, std::optional<QByteArray>> plantImages;
};

const QColor gardenColours[] = {QColor(0xE5, 0x39, 0x35), QColor(0x1E, 0x88, 0xE5), QColor(0xFD, 0xD8, 0x35)};
const QColor plantColours[] = {QColor(0x8E, 0x24, 0xAA), QColor(0x00, 0xAC, 0xC1), QColor(0xFB, 0x8C, 0x00),
                               QColor(0x43, 0xA0, 0x47), QColor(0x6D, 0x4C, 0x41)};

TEST_F(HeaderCollageTest, TheGardensPhotosComeFirstAndTheSixthLoadedIsNotShown)
{
    // Note order is kept, but a plant's note listed first still comes after the garden's.
    const domain::Note plants = noteOf({photoFile(plantColours[0]), photoFile(plantColours[1]),
                                        photoFile(plantColours[2]), photoFile(plantColours[3]),
                                        photoFile(plantColours[4])},
                                       u"1"_qs);
    const domain::Note garden = noteOf({photoFile(gardenColours[0]), photoFile(gardenColours[1])});
    const domain::Note more = noteOf({photoFile(gardenColours[2])});
    const QImage picture = collageOf(contextOf({plants, garden, more}));
    ASSERT_FALSE(picture.isNull());
    // The eight photos are all among the first eight tried. Six are kept: three of the garden,
    // then plantColours[0] to [2]. Five boxes are shown, so plantColours[2] is the sixth and drops
    // out, and the last two are not taken at all.
    const QList<QRectF> boxes = HeaderSection::collageBoxes(5);
    expectAt(picture, gardenColours[0], boxes[0], "the first garden photo is the main one");
    expectAt(picture, gardenColours[1], boxes[1], "the second garden photo");
    expectAt(picture, gardenColours[2], boxes[2], "the third garden photo");
    expectAt(picture, plantColours[0], boxes[3], "the first plant photo");
    expectAt(picture, plantColours[1], boxes[4], "the second plant photo");
    EXPECT_TRUE(boundsOf(picture, plantColours[2], scale).isEmpty()) << "the sixth loaded is not shown";
    EXPECT_TRUE(boundsOf(picture, plantColours[3], scale).isEmpty());
    // Files in a local folder are read directly and never go to signing.
    EXPECT_TRUE(signedPaths.isEmpty()) << signedPaths.join(u", "_qs).toStdString();
}

TEST_F(HeaderCollageTest, OnlyTheFirstEightPhotosAreTriedThenThePlantPhotosAreTaken)
{
    // Eight paths that cannot be loaded, then two good files in places nine and ten. If the limit
    // counted loaded photos instead of tries, the two good ones would be shown.
    QStringList paths;
    for (int i = 0; i < 8; ++i)
        paths << u"u1/garden3/gone%1.jpg"_qs.arg(i);
    paths << photoFile(gardenColours[0]) << photoFile(gardenColours[1]);
    // Of the two plants only the first has picture bytes, so the fallback yields one picture and
    // takes the layout for one.
    plantImages.insert(101, solidPng(plantColours[0]));
    plantImages.insert(102, std::nullopt);
    const QImage picture = collageOf(contextOf({noteOf(paths)}));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(signedPaths.size(), 8) << signedPaths.join(u", "_qs).toStdString();
    // The stub records the bucket, a colon and the path.
    EXPECT_EQ(signedPaths.first(), u"note-photo:u1/garden3/gone0.jpg"_qs);
    expectAt(picture, plantColours[0], {0, 0, 482, 200}, "one plant photo fills the collage");
    EXPECT_TRUE(boundsOf(picture, gardenColours[0], scale).isEmpty()) << "the ninth photo is never tried";
}

TEST_F(HeaderCollageTest, PicturesThatAreNoImagesDoNotCountAndNoPictureGivesNoCollage)
{
    // The file lies in the local folder and can be read, so it fails only when its bytes are
    // decoded.
    QFile broken(folder.filePath(u"broken.jpg"_qs));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    HeaderSection header({}, pdf::readResourceAsset, {}, sources);
    // `plantImages` is empty here, so the plant photos offer no way out either and the result has
    // no value.
    EXPECT_FALSE(test::awaitTask(header.buildCollage(contextOf({noteOf({broken.fileName(), u""_qs})}))).has_value());

    // Two pictures: the main photo beside one full-height tile.
    const QImage two = collageOf(contextOf({noteOf({photoFile(gardenColours[0]), broken.fileName(),
                                                    photoFile(gardenColours[1])})}));
    ASSERT_FALSE(two.isNull());
    expectAt(two, gardenColours[0], {0, 0, 289.2, 200}, "the main photo");
    expectAt(two, gardenColours[1], {293.2, 0, 92.4, 200}, "one side tile of the full height");
}

TEST_F(HeaderCollageTest, TheHeaderDrawsTheCollageOnlyWithUserPhotos)
{
    const domain::Note note = noteOf({photoFile(gardenColours[0])});
    for (const bool userPhotos : {true, false}) {
        // A fixed day keeps the header the same whenever the test runs.
        HeaderSection header({}, pdf::readResourceAsset, [] { return QDate(2024, 6, 15); }, sources);
        const pdf::SectionOutput output = test::awaitTask(header.build(contextOf({note}, userPhotos)));
        // The whole header is drawn here, not the collage alone, so its place depends on the other
        // elements and only its size is compared.
        const QRectF shown = boundsOf(drawn(output.elements), gardenColours[0], scale);
        if (userPhotos) {
            EXPECT_NEAR(shown.width(), 482, 1);
            EXPECT_NEAR(shown.height(), 200, 1);
        } else {
            EXPECT_TRUE(shown.isEmpty()) << "no collage without user photos";
        }
    }
}

} // namespace
