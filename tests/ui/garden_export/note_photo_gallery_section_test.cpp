// The report's note photo gallery as its groups and its PDF read: which notes make which
// group, the 24 photos of a group, the captions, the groups' order by display code, the
// labels of the garden, a plant and a deleted plant, photos that do not load, photos loaded
// all at once, and the hint without photos.
#include "ui/pdf/pdf_tools_fixture.h"

#include "services/export/note_photo_gallery_section.h"
#include "services/pdf/pdf_fonts.h"
#include "support/await_task.h"
#include "support/picture_server.h"

#include <QBuffer>
#include <QCoro/QCoroTimer>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>

using namespace hortana;
using services::ExportConfig;
using services::ExportProfile;
using services::NotePhotoGallerySection;
using test::PdfFile;
namespace pdf = hortana::services::pdf;

namespace note_photo_gallery_section_test {

// Checks the photo gallery at three stages: notes sorted into groups, a group's notes turned into
// tiles, and the printed PDF. Helpers build the notes, mostly with a photo's path as its caption,
// so the text of the PDF tells which photos were shown. In the fixture, `offer` has to fill
// `m_photos` before pdfOf runs; the loader serves from there and counts the loads under way, and
// pdfOf hands back a file whose text and word positions the tests read. The last test does without
// that loader and lets the section read real files.
struct PhotoSpec
{
    QString path;
    std::optional<QString> subtitle;
};

// A missing plant, title or subtitle differs from an empty one: an empty subtitle is a caption of
// its own, a missing one falls back to the title.
domain::Note noteOf(std::optional<QString> plant, std::optional<QString> title, const QList<PhotoSpec> &photos)
{
    domain::Note note;
    note.title = std::move(title);
    note.gardenPlantId = std::move(plant);
    for (const PhotoSpec &spec : photos) {
        domain::NotePhoto photo;
        photo.photoPath = spec.path;
        photo.subtitle = spec.subtitle;
        note.photos.append(photo);
    }
    return note;
}

// `count` photos "<prefix>1"... captioned with their paths.
QList<PhotoSpec> photosOf(const QString &prefix, int count)
{
    QList<PhotoSpec> photos;
    for (int i = 1; i <= count; ++i)
        photos.append({prefix + QString::number(i), prefix + QString::number(i)});
    return photos;
}

domain::Garden gardenOf()
{
    domain::Garden::Fields g;
    g.id = 3;
    g.name = u"Waldgarten"_qs;
    const struct
    {
        qint64 id;
        const char *common;
        // Plant 4 has no common name, so its group can only be labelled with the Latin one. There
        // is no plant 99; a note that names it stands for a deleted plant.
        const char *latin;
    } plants[] = {{1, "Apfel", "Malus domestica"}, {2, "Birne", "Pyrus communis"}, {4, "", "Ribes nigrum"}};
    for (const auto &p : plants) {
        domain::GardenPlant::Fields f;
        f.id = p.id;
        f.gardenId = 3;
        f.plant = domain::Plant(100 + p.id, QString::fromUtf8(p.common), QString::fromUtf8(p.latin));
        g.gardenPlants.append(domain::GardenPlant(f));
    }
    return domain::Garden(g);
}

// Texts come back as their keys, so the PDF can be searched for the key whatever the language.
QString keys(const QString &key, const QVariantMap &) { return key; }

// Joins path and caption into one string, so a single comparison checks both the choice of photo
// and its caption.
QStringList captionsOf(const QList<services::GalleryTile> &tiles)
{
    QStringList captions;
    for (const services::GalleryTile &tile : tiles)
        captions << tile.path + u'=' + tile.caption;
    return captions;
}

TEST(GalleryGroupsTest, NotesWithPhotosGoToTheirPlantOrTheGarden)
{
    // "12abc" is no whole number and "" is empty, so both notes go to the garden like the one
    // without a plant. The note for plant 7 has no photos and makes no group.
    const QList<domain::Note> notes{
        noteOf(u"12"_qs, u"a"_qs, photosOf(u"a"_qs, 1)),   noteOf(u"12abc"_qs, u"b"_qs, photosOf(u"b"_qs, 1)),
        noteOf(std::nullopt, u"c"_qs, photosOf(u"c"_qs, 1)), noteOf(u"7"_qs, u"d"_qs, {}),
        noteOf(u"5"_qs, u"e"_qs, photosOf(u"e"_qs, 1)),    noteOf(u"12"_qs, u"f"_qs, photosOf(u"f"_qs, 1)),
        noteOf(u""_qs, u"g"_qs, photosOf(u"g"_qs, 1)),
    };
    const services::GalleryGroups groups = services::GalleryGroups::of(notes);
    QStringList garden;
    for (const domain::Note &note : groups.garden)
        garden << *note.title;
    EXPECT_EQ(garden, (QStringList{u"b"_qs, u"c"_qs, u"g"_qs}));
    ASSERT_EQ(groups.plants.size(), 2);
    // Plants stand in the order of their first note, not by number: 12 before 5, with the later
    // note "f" joining the group already there.
    EXPECT_EQ(groups.plants[0].first, 12);
    EXPECT_EQ(groups.plants[0].second.size(), 2);
    EXPECT_EQ(groups.plants[1].first, 5);
}

TEST(GalleryTilesTest, AGroupKeepsTwentyFourPhotosNoteByNoteWithTheirCaptions)
{
    struct Case
    {
        const char *what;
        QList<domain::Note> notes;
        qsizetype count;
        QStringList first;
        QString last;
    };
    // The limit of 24 runs across the notes of a group: 20 photos of the first leave 4 for the
    // second, so the last is b4. In the third case "s" has its subtitle, "t" takes the title, "e"
    // keeps its empty subtitle instead of the title, and "n" has neither.
    const Case cases[] = {
        {"30 photos of one note give 24", {noteOf({}, u"T"_qs, photosOf(u"a"_qs, 30))}, 24, {u"a1=a1"_qs}, u"a24=a24"_qs},
        {"20 and 20 give the first 20 and 4",
         {noteOf({}, u"T"_qs, photosOf(u"a"_qs, 20)), noteOf({}, u"T"_qs, photosOf(u"b"_qs, 20))}, 24, {u"a1=a1"_qs},
         u"b4=b4"_qs},
        {"the subtitle, else the title, an empty subtitle none",
         {noteOf({}, u"Titel"_qs, {{u"s"_qs, u"Unter"_qs}, {u"t"_qs, std::nullopt}, {u"e"_qs, u""_qs}}),
          noteOf({}, std::nullopt, {{u"n"_qs, std::nullopt}})},
         4, {u"s=Unter"_qs, u"t=Titel"_qs, u"e="_qs, u"n="_qs}, u"n="_qs},
    };
    for (const Case &c : cases) {
        const QStringList captions = captionsOf(NotePhotoGallerySection::tilesOf(c.notes));
        EXPECT_EQ(captions.size(), c.count) << c.what;
        EXPECT_EQ(captions.mid(0, c.first.size()), c.first) << c.what;
        // value() gives an empty string when there are no captions, so an empty result fails the
        // comparison instead of reading outside the list.
        EXPECT_EQ(captions.value(captions.size() - 1), c.last) << c.what;
    }
}

class NotePhotoGalleryTest : public ::testing::Test
{
protected:
    // The fonts are set up once for the whole suite, before the first document is laid out.
    static void SetUpTestSuite() { ASSERT_TRUE(pdf::initializePdfFonts().has_value()); }

    // Photos from `photos` by path (a missing path does not load); every load waits once, so
    // the loads of a group that start together are all under way at the same time.
    NotePhotoGallerySection::PhotoLoader loader()
    {
        // The path is taken by value because the coroutine goes on after its pause, when the
        // caller's argument may already be gone.
        return [this](QString path) -> QCoro::Task<std::optional<QByteArray>> {
            ++m_inFlight;
            m_mostInFlight = std::max(m_mostInFlight, m_inFlight);
            m_asked.append(path);
            // Even a wait of zero hands control back to the event loop. Without it a load would
            // finish before the next one started, and `m_mostInFlight` could never rise above 1.
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            --m_inFlight;
            const auto it = m_photos.constFind(path);
            // An unknown path gives no bytes, which the section sees as a photo that did not load.
            co_return it == m_photos.cend() ? std::nullopt : std::optional<QByteArray>(*it);
        };
    }

    // `codes` goes by garden plant id; left out, no plant has a code.
    std::unique_ptr<PdfFile> pdfOf(const QList<domain::Note> &notes, const QHash<qint64, QString> &codes = {})
    {
        NotePhotoGallerySection section(keys, {}, {}, loader());
        pdf::ExportContext context{gardenOf(), ExportConfig::forProfile(ExportProfile::custom)};
        context.notes = notes;
        context.displayCodes = codes;
        const pdf::SectionOutput output = test::awaitTask(section.build(context));
        // The section must deliver its content in `elements` alone, since only those are put into
        // the document below.
        EXPECT_TRUE(output.groups.isEmpty());
        pdf::PdfDocument document(pdf::PageFormat::a4(), pdf::buildPdfTheme());
        document.addRun({output.elements, {}});
        return std::make_unique<PdfFile>(document.toBytes());
    }

    // A hue step of 37 keeps the colours apart: 0, 37, 74 and so on, with the tenth step wrapping
    // from 370 to 10. Paths not offered here do not load.
    void offer(const QList<PhotoSpec> &photos)
    {
        int shade = 0;
        for (const PhotoSpec &photo : photos)
            m_photos.insert(photo.path, test::PictureServer::png(QColor::fromHsv((shade++ * 37) % 360, 200, 200), {64, 48}));
    }

    QHash<QString, QByteArray> m_photos;
    // Paths in the order they were asked for, with those that then failed.
    QStringList m_asked;
    int m_inFlight = 0;
    int m_mostInFlight = 0;
};

TEST_F(NotePhotoGalleryTest, GroupsFollowTheGardenThenTheDisplayCodesAndShowWhatLoaded)
{
    // g3 and "broken" are used in the notes but not offered, so both fail to load.
    offer(photosOf(u"g"_qs, 2) + photosOf(u"a"_qs, 1) + photosOf(u"b"_qs, 1) + photosOf(u"x"_qs, 1)
          + photosOf(u"r"_qs, 1));
    // The order of the notes differs from the printed one on purpose of the check: the garden's
    // note is fourth but its group comes first, and plant 1 comes before plant 2 here although the
    // code A-Pr-2 sorts before B-Ma-1.
    const QList<domain::Note> notes{
        noteOf(u"1"_qs, u"Apfel"_qs, photosOf(u"a"_qs, 1)),
        noteOf(u"2"_qs, u"Birne"_qs, photosOf(u"b"_qs, 1)),
        noteOf(u"99"_qs, u"weg"_qs, photosOf(u"x"_qs, 1)),
        noteOf(std::nullopt, u"Garten"_qs, photosOf(u"g"_qs, 3)),
        noteOf(u"4"_qs, u"Johannisbeere"_qs, photosOf(u"r"_qs, 1)),
        noteOf(u"1"_qs, u"kaputt"_qs, {{u"broken"_qs, u"broken"_qs}}),
    };
    // The deleted plant 99 and plant 4 have no code: their groups come first, in the order
    // their notes came.
    const std::unique_ptr<PdfFile> file = pdfOf(notes, {{1, u"B-Ma-1"_qs}, {2, u"A-Pr-2"_qs}});
    // Blanks and line breaks shrink to single blanks, so a caption can be found wherever a line
    // breaks. The gap between code and name is lost with this and has to be measured on the word
    // boxes.
    const QString text = file->text().simplified();
    (void)file->page(1, 100, u"note_photo_gallery"_qs);
    // The dash is the label of the deleted plant 99. A code stands before the common name, and
    // plant 4 without code or common name shows its Latin name.
    const QStringList order{u"tEXPORT_SECTION_NOTE_PHOTO_GALLERY"_qs, u"tMYGARDEN: Waldgarten"_qs, u"g1"_qs, u"g2"_qs,
                            u"—"_qs, u"x1"_qs, u"Ribes nigrum"_qs, u"r1"_qs, u"A-Pr-2 Birne"_qs, u"b1"_qs,
                            u"B-Ma-1 Apfel"_qs, u"a1"_qs};
    test::expectInOrder(text, order);
    // g3 and "broken" did not load: left out, their groups stay.
    EXPECT_FALSE(text.contains(u"g3"_qs)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"broken"_qs)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"tNO_USER_PHOTOS_HINT"_qs)) << text.toStdString();
    // The code and the name stand three blanks apart.
    EXPECT_GT(file->wordBox(1, u"Birne"_qs).left() - file->wordBox(1, u"A-Pr-2"_qs).right(), 6);
}

TEST_F(NotePhotoGalleryTest, TheTwentyFourPhotosOfAGroupLoadAtOnceInTwoToALineOfTiles)
{
    // All 30 photos are offered, so the limit and not a failed load keeps the last six out.
    const QList<PhotoSpec> photos = photosOf(u"p"_qs, 30);
    offer(photos);
    const std::unique_ptr<PdfFile> file = pdfOf({noteOf(u"1"_qs, u"Apfel"_qs, photos)});
    // The limit applies before loading: the six photos too many are not even asked for.
    EXPECT_EQ(m_asked.size(), 24);
    EXPECT_EQ(m_mostInFlight, 24);
    const QString text = file->text().simplified();
    for (int i = 1; i <= 30; ++i) {
        const QString caption = u"p"_qs + QString::number(i);
        // The word boundaries keep "p1" from matching inside "p10" to "p19".
        EXPECT_EQ(QRegularExpression(u"\\b"_qs + caption + u"\\b"_qs).match(text).hasMatch(), i <= 24)
            << caption.toStdString();
    }
    // A tile is 158 wide with 6 to its right: 164 apart, two to a line.
    const QRectF first = file->wordBox(1, u"p1"_qs);
    const QRectF second = file->wordBox(1, u"p2"_qs);
    const QRectF third = file->wordBox(1, u"p3"_qs);
    EXPECT_NEAR(second.left() - first.left(), 164, 0.5);
    // The third tile starts the second line, under the first one.
    EXPECT_NEAR(third.left(), first.left(), 0.5);
    EXPECT_GT(third.top(), first.top() + 118);
}

TEST_F(NotePhotoGalleryTest, AGroupWhosePhotosAllFailSaysSoAndNoPhotosGiveTheHintBox)
{
    // Nothing was offered, so both loads fail. The group still prints its label, with the hint in
    // place of the tiles.
    const QString failed = pdfOf({noteOf(u"1"_qs, u"Apfel"_qs, photosOf(u"gone"_qs, 2))})->text().simplified();
    EXPECT_EQ(failed, u"tEXPORT_SECTION_NOTE_PHOTO_GALLERY Apfel tNO_USER_PHOTOS_HINT"_qs);
    // A note without photos makes no group, so it reads the same as no notes at all: the hint
    // follows the title and no plant is named.
    for (const QList<domain::Note> &notes : {QList<domain::Note>{}, QList<domain::Note>{noteOf(u"1"_qs, u"Apfel"_qs, {})}}) {
        const QString hint = pdfOf(notes)->text().simplified();
        EXPECT_EQ(hint, u"tEXPORT_SECTION_NOTE_PHOTO_GALLERY tNO_USER_PHOTOS_HINT"_qs);
    }
}

TEST_F(NotePhotoGalleryTest, TheReportsLoaderReadsAppFilesAndLeavesOutWhatIsNoPicture)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString photo = folder.filePath(u"photo.png"_qs);
    const QString text = folder.filePath(u"text.png"_qs);
    {
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::PictureServer::png(Qt::darkGreen, {64, 48}));
        QFile other(text);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        // The name ends in .png but the content is no picture, so the content has to decide
        // whether the photo is shown.
        other.write("no picture");
    }
    services::NotePhotoSources sources;
    sources.localFolders = {folder.path()};
    // No loader is passed, so the section loads through `sources`, which knows the temporary
    // folder.
    NotePhotoGallerySection section(keys, {}, sources);
    pdf::ExportContext context{gardenOf(), ExportConfig::forProfile(ExportProfile::custom)};
    context.notes = {noteOf({}, u"Garten"_qs, {{photo, u"echt"_qs}, {text, u"falsch"_qs}})};
    const pdf::SectionOutput output = test::awaitTask(section.build(context));
    pdf::PdfDocument document(pdf::PageFormat::a4(), pdf::buildPdfTheme());
    document.addRun({output.elements, {}});
    const PdfFile file(document.toBytes());
    const QString printed = file.text().simplified();
    EXPECT_TRUE(printed.contains(u"echt"_qs)) << printed.toStdString();
    EXPECT_FALSE(printed.contains(u"falsch"_qs)) << printed.toStdString();
    // `pdfimages -list` prints two heading lines and then one line an image; mid(2) drops the
    // heading.
    const QStringList images =
        PdfFile::run(u"pdfimages"_qs, {u"-list"_qs, file.path()}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_EQ(images.size(), 1);
}

} // namespace note_photo_gallery_section_test
