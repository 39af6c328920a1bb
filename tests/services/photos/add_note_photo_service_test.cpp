// Adding a photo to a note, with a real picked image file and the real
// compression: the kept original, the garden context that files the upload,
// the subtitle, and the messages the page shows.
#include "services/photos/add_note_photo_service.h"
#include "services/photos/garden_context_resolver.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace hortana::services;
using hortana::domain::Garden;
using hortana::domain::GardenPlant;
using hortana::domain::Note;
using hortana::domain::Plant;

namespace {

// Runs the photo flow from choosing a source to handing over an event, with the page replaced by
// callbacks that give fixed answers and record what they are told. Picked files, kept originals
// and compressed copies live in separate temporary directories, so a test can see which stage
// wrote something. The garden context is tested on its own first, since it supplies both the
// metadata and the subtitle of the event. Gardens, plants and notes come from small builders, and
// a flow is awaited to its end before the records are compared.
Garden garden(qint64 id, const QString &name, QList<GardenPlant> plants = {})
{
    Garden::Fields fields;
    fields.id = id;
    fields.name = name;
    fields.gardenPlants = std::move(plants);
    return Garden(std::move(fields));
}

// The plant itself is fixed; tests vary its Latin name and the variant, the two texts that reach
// the context.
GardenPlant gardenPlant(qint64 id, qint64 gardenId, const QString &latin, std::optional<QString> variant = {})
{
    GardenPlant::Fields fields;
    fields.id = id;
    fields.gardenId = gardenId;
    fields.plant = Plant(9, u"Apfel"_qs, latin);
    fields.variant = std::move(variant);
    return GardenPlant(std::move(fields));
}

// A note holds its garden and plant ids as text, while gardens and plants have numeric ids. The
// resolver has to bridge the two.
Note note(std::optional<QString> gardenId, std::optional<QString> gardenPlantId, std::optional<QString> title)
{
    Note n;
    n.id = u"n1"_qs;
    n.gardenId = std::move(gardenId);
    n.gardenPlantId = std::move(gardenPlantId);
    n.title = std::move(title);
    return n;
}

QCoro::Task<std::optional<PhotoSource>> choose(std::optional<PhotoSource> source)
{
    co_return source;
}

QCoro::Task<std::optional<QString>> pick(std::optional<QString> path)
{
    co_return path;
}

} // namespace

TEST(SvcGardenContextResolverTest, NotesFindTheirGardenAndGardenPlantAmongTheLoadedOnes)
{
    // The garden that is looked for comes second, so a match by id can be told from the fallback
    // to the first one.
    const QList<Garden> loaded{garden(3, u"Obstwiese"_qs),
                               garden(12, u"Mein Garten"_qs, {gardenPlant(345, 12, u"Malus domestica"_qs, u"Boskoop"_qs)})};
    const GardenContextResult full = GardenContextResolver::resolve(loaded, u"12"_qs, u"345"_qs);
    ASSERT_TRUE(full.garden);
    EXPECT_EQ(*full.garden->id(), 12);
    EXPECT_EQ(full.gardenName, u"Mein Garten"_qs);
    EXPECT_EQ(full.plantLatin, u"Malus domestica"_qs);
    EXPECT_EQ(full.variant, u"Boskoop"_qs);

    // An unknown garden id files under the first loaded garden; an unknown plant under the garden alone.
    const GardenContextResult unknown = GardenContextResolver::resolve(loaded, u"99"_qs, u"345"_qs);
    // Plant 345 exists, but in garden 12. Once the unknown id 99 has fallen back to garden 3, only
    // that garden's plants count, so no plant is found.
    EXPECT_EQ(*unknown.garden->id(), 3);
    EXPECT_FALSE(unknown.gardenPlant);
    const GardenContextResult noPlant = GardenContextResolver::resolve(loaded, u"12"_qs, u"7"_qs);
    EXPECT_EQ(noPlant.gardenName, u"Mein Garten"_qs);
    EXPECT_FALSE(noPlant.plantLatin);

    // Nothing loaded, no garden id or an empty list: the empty result.
    for (const GardenContextResult &empty :
         {GardenContextResolver::resolve(std::nullopt, u"12"_qs, std::nullopt),
          GardenContextResolver::resolve(loaded, std::nullopt, u"345"_qs),
          GardenContextResolver::resolve(QList<Garden>{}, u"12"_qs, std::nullopt)}) {
        EXPECT_FALSE(empty.garden);
        EXPECT_FALSE(empty.gardenName);
    }
}

TEST(SvcGardenContextResolverTest, TheSubtitlePrefersLatinNameThenTitleThenGardenName)
{
    GardenContextResult context;
    context.plantLatin = u"Malus domestica"_qs;
    context.gardenName = u"Mein Garten"_qs;
    EXPECT_EQ(AddNotePhotoService::subtitleFor(note({}, {}, u"Ernte"_qs), context), u"Malus domestica"_qs);
    // A Latin name that is present but empty counts as missing, and so does an empty title two
    // lines further down.
    context.plantLatin = QString();
    EXPECT_EQ(AddNotePhotoService::subtitleFor(note({}, {}, u"Ernte"_qs), context), u"Ernte"_qs);
    EXPECT_EQ(AddNotePhotoService::subtitleFor(note({}, {}, QString()), context), u"Mein Garten"_qs);
    // With no name, title or garden, the fixed text generalPhotoNote is used.
    EXPECT_EQ(AddNotePhotoService::subtitleFor(note({}, {}, std::nullopt), {}), u"generalPhotoNote"_qs);
}

// Holds the picked image, the page's state and the records of what the service reported. The
// callbacks read m_mounted and m_loaded when they are called, so a test sets them before it runs
// the flow.
class SvcAddNotePhotoServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The ending is in upper case on purpose: the kept original is expected to end in .png.
        m_picked = m_pickDir.filePath(u"IMG_7.PNG"_qs);
        // Larger than the compressed size, so that the scaling shows: 1600 x 1200 becomes 1024 x
        // 768.
        QImage image(1600, 1200, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 60));
        ASSERT_TRUE(image.save(m_picked));
    }

    AddNotePhotoService service(std::optional<PhotoSource> source, std::optional<QString> picked)
    {
        AddNotePhotoService::Page page;
        // The captured value is passed on as a parameter, which the coroutine keeps in its own
        // frame. It therefore does not depend on this lambda staying alive.
        page.chooseSource = [source] { return choose(source); };
        page.pickImage = [picked](PhotoSource) { return pick(picked); };
        page.isMounted = [this] { return m_mounted; };
        page.loadedGardens = [this] { return m_loaded; };
        page.addPhoto = [this](AddPhotoToNoteWithMeta event) { m_events.append(event); };
        page.showMessage = [this](QString key, QStringList args, bool success) {
            // Folds a message into one text of key, arguments and outcome. Without arguments the
            // middle part is empty, as in "tFAILED_IMAGE_PROCESSING||error".
            m_messages.append(key + u'|' + args.join(u',') + (success ? u"|ok"_qs : u"|error"_qs));
        };
        return AddNotePhotoService(page, PhotoStorageService(m_documents.path()), ImageCompressionHelper(m_temp.path()));
    }

    QTemporaryDir m_pickDir;
    QTemporaryDir m_documents;
    QTemporaryDir m_temp;
    QString m_picked;
    bool m_mounted = true;
    // Empty until a test sets it, which stands for gardens that have not been loaded.
    std::optional<QList<Garden>> m_loaded;
    QList<AddPhotoToNoteWithMeta> m_events;
    QStringList m_messages;
};

TEST_F(SvcAddNotePhotoServiceTest, APickedPhotoIsKeptCompressedAndHandedOnWithItsGardenPlant)
{
    m_loaded = QList<Garden>{garden(12, u"Mein Garten"_qs, {gardenPlant(345, 12, u"Malus domestica"_qs)})};
    auto flow = service(PhotoSource::gallery, m_picked);
    QCoro::waitFor(flow.pickAndAddPhoto(note(u"12"_qs, u"345"_qs, u"Ernte"_qs)));

    ASSERT_EQ(m_events.size(), 1);
    const AddPhotoToNoteWithMeta &event = m_events.front();
    EXPECT_EQ(event.noteId, u"n1"_qs);
    EXPECT_EQ(event.subtitle, u"Malus domestica"_qs);
    // The variant is empty because the plant was built without one; the other values come from the
    // resolved garden and plant.
    EXPECT_EQ(event.meta, (NotePhotoUploadMeta{12, u"Mein Garten"_qs, 345, u"Malus domestica"_qs, std::nullopt}));
    ASSERT_TRUE(event.originalPath);
    EXPECT_EQ(QFileInfo(*event.originalPath).absolutePath(), QDir(m_documents.path()).filePath(u"note_photos"_qs));
    EXPECT_TRUE(event.originalPath->endsWith(u".png"_qs));
    // The original keeps its full size; only the compressed copy is scaled.
    EXPECT_EQ(QImage(*event.originalPath).size(), QSize(1600, 1200));
    // Both sides shrink by the same factor: 1024 / 1600 = 0.64, and 1200 * 0.64 = 768.
    EXPECT_EQ(QImage(event.compressedPath).size(), QSize(1024, 768));
    // The message gives the size of the compressed file in units of 1024 bytes with one decimal,
    // so 1536 bytes would read 1.5.
    const QString kb = QString::number(QFileInfo(event.compressedPath).size() / 1024.0, 'f', 1);
    EXPECT_EQ(m_messages, QStringList{u"tIMAGE_READY|"_qs + kb + u" KB|ok"_qs});
}

TEST_F(SvcAddNotePhotoServiceTest, WithoutLoadedGardensThePhotoGoesToGardenZero)
{
    auto flow = service(PhotoSource::camera, m_picked);
    // The note names garden 12, but without loaded gardens the id is not taken over: the upload
    // gets garden 0 and a placeholder name. The empty title leaves the general subtitle.
    QCoro::waitFor(flow.pickAndAddPhoto(note(u"12"_qs, std::nullopt, QString())));
    ASSERT_EQ(m_events.size(), 1);
    EXPECT_EQ(m_events.front().meta, (NotePhotoUploadMeta{0, u"Unknown Garden"_qs, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(m_events.front().subtitle, u"generalPhotoNote"_qs);
}

TEST_F(SvcAddNotePhotoServiceTest, DismissedPickedNothingGoneOrUnreadableEndsTheFlow)
{
    // The service is a temporary; waitFor() finishes the flow within the same expression, before
    // the service is destroyed.
    QCoro::waitFor(service(std::nullopt, m_picked).pickAndAddPhoto(note({}, {}, {})));
    QCoro::waitFor(service(PhotoSource::gallery, std::nullopt).pickAndAddPhoto(note({}, {}, {})));
    m_mounted = false;
    QCoro::waitFor(service(PhotoSource::gallery, m_picked).pickAndAddPhoto(note({}, {}, {})));
    EXPECT_TRUE(m_events.isEmpty());
    EXPECT_TRUE(m_messages.isEmpty());
    // The three flows stop before an original is stored, including the one where an image was
    // picked but the page was gone.
    EXPECT_TRUE(QDir(QDir(m_documents.path()).filePath(u"note_photos"_qs)).isEmpty());

    // A file that is no image: the original is kept, the page is told, nothing is sent.
    m_mounted = true;
    const QString text = m_pickDir.filePath(u"notes.txt"_qs);
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text");
    // Closed before the flow starts, so the written bytes are in the file when the service reads
    // it.
    file.close();
    QCoro::waitFor(service(PhotoSource::gallery, text).pickAndAddPhoto(note({}, {}, {})));
    EXPECT_TRUE(m_events.isEmpty());
    EXPECT_EQ(m_messages, QStringList{u"tFAILED_IMAGE_PROCESSING||error"_qs});
}
