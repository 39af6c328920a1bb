// The snapshot store in a real folder: ids from the time and byte count, the manifest's
// exact form, reading it back newest first, renaming and deleting, and what a damaged
// or hostile manifest, a failed write and a missing garden do.
#include "services/export/map_snapshot_service.h"

#include "support/await_task.h"
#include "support/file_size_limit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace hortana::test {
namespace {

using services::GardenMapSnapshot;
using services::MapSnapshotInput;
using services::MapSnapshotService;
using services::SnapshotSource;

// Milliseconds since the epoch, 2023-11-14T22:13:20 UTC; the handwritten manifests below use the
// same moment.
constexpr qint64 kNovember2023 = 1'700'000'000'000;

// Sets a width but no height, so the manifest is also tested with one of the two measures missing.
MapSnapshotInput mapInput(std::optional<qint64> gardenId, QByteArray png)
{
    MapSnapshotInput input;
    input.gardenId = gardenId;
    input.name = u"Karte 05.03."_qs;
    input.png = std::move(png);
    input.source = SnapshotSource::map;
    input.centerLat = 50.25;
    input.centerLng = 10.5;
    input.zoom = 19.5;
    input.widthMeters = 143.0;
    input.visibleLayers = {u"Beet"_qs, u"Layer"_qs};
    return input;
}

// Leaves position, zoom, size and layers unset, as the counterpart to the map picture. Its three
// bytes also end up in the id.
MapSnapshotInput calendarInput(qint64 gardenId)
{
    MapSnapshotInput input;
    input.gardenId = gardenId;
    input.name = u"Kalender 05.03."_qs;
    input.png = "png";
    input.source = SnapshotSource::calendar;
    return input;
}

// A missing file and an empty one both give an empty array, so a caller comparing two files has to
// check first that one has content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly truncates, so a second call replaces the old manifest completely. The
// file is closed on return, before the store reads it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class SvcMapSnapshotServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock reads m_now at each call, so a test moves time on by changing that member.
        m_store.setClock([this] { return QDateTime::fromMSecsSinceEpoch(m_now, Qt::UTC); });
    }

    GardenMapSnapshot add(MapSnapshotInput input)
    {
        auto stored = awaitTask(m_store.add(std::move(input)));
        // The error text is evaluated only when the check fails. That matters because error() may
        // not be called on a result that holds a value.
        EXPECT_TRUE(stored) << stored.error().toStdString();
        return stored.value_or(GardenMapSnapshot{});
    }

    QTemporaryDir m_root;
    // Must stay declared after m_root: members are initialised in order of declaration, and this
    // one needs the path.
    MapSnapshotService m_store{m_root.path()};
    qint64 m_now = kNovember2023;
};

TEST_F(SvcMapSnapshotServiceTest, APictureIsNamedAfterItsTimeAndSizeAndKeptInTheGardensFolder)
{
    const QByteArray png(25000, 'x');
    const GardenMapSnapshot stored = add(mapInput(7, png));
    // The id joins the time in milliseconds with a number from the byte count: 5002 is the
    // remainder of 25000 ÷ 9999.
    EXPECT_EQ(stored.id, u"snap_1700000000000_5002"_qs);
    EXPECT_EQ(stored.fileName, u"snap_1700000000000_5002.png"_qs);
    EXPECT_EQ(stored.filePath, QDir(m_root.path()).filePath(u"7/snap_1700000000000_5002.png"_qs));
    EXPECT_EQ(stored.bytes, png);
    EXPECT_EQ(readFile(stored.filePath), png);
    EXPECT_EQ(stored.takenAt, QDateTime::fromMSecsSinceEpoch(kNovember2023, Qt::UTC));

    // A second picture of one size in the same millisecond gets an id of its own.
    const GardenMapSnapshot twin = add(mapInput(7, png));
    // The clock has not moved, so the time part is raised by one to keep the ids, and with them
    // the file names, apart.
    EXPECT_EQ(twin.id, u"snap_1700000000001_5002"_qs);
    EXPECT_EQ(readFile(stored.filePath), png);
    EXPECT_EQ(m_store.list(7).size(), 2);
}

TEST_F(SvcMapSnapshotServiceTest, TheManifestHasItsExactFormAndReadsBackNewestFirst)
{
    add(mapInput(7, QByteArray(25000, 'x')));
    // Gives the second picture a later time, which makes the newest-first order definite.
    m_now += 1000;
    add(calendarInput(7));
    const QByteArray golden = readFile(QStringLiteral(HORTANA_TEST_DATA_DIR "/map_snapshots/manifest.json"));
    // Without this check a missing reference file and a missing manifest would compare as equal.
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(readFile(m_store.manifestPath(7)), golden);

    // A second store on the same root has no list in memory, so what it returns must come from the
    // manifest.
    MapSnapshotService later(m_root.path());
    QList<GardenMapSnapshot> read = later.list(7);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].name, u"Kalender 05.03."_qs);
    EXPECT_EQ(read[0].source, SnapshotSource::calendar);
    // Listing does not load the pictures; the bytes are read from the file on request.
    EXPECT_FALSE(read[0].bytes.has_value());
    EXPECT_EQ(read[0].loadBytes(), QByteArray("png"));
    EXPECT_EQ(read[1], m_store.list(7)[1]);
    EXPECT_EQ(read[1].widthMeters, 143.0);
    EXPECT_FALSE(read[1].heightMeters.has_value());
    EXPECT_EQ(read[1].visibleLayers, (QStringList{u"Beet"_qs, u"Layer"_qs}));
    EXPECT_TRUE(later.list(8).isEmpty());
}

TEST_F(SvcMapSnapshotServiceTest, ADamagedManifestListsAsEmptyAndTheNextAddKeepsOnlyTheNewPicture)
{
    const QString folder = m_store.gardenFolder(7);
    // Works without creating a directory first, because asking for the garden's folder already
    // made it.
    writeFile(QDir(folder).filePath(u"snap_1_3.png"_qs), "old");
    struct Case
    {
        const char *name;
        QByteArray manifest;
    };
    // One fault per manifest: a required field missing, wrong types in optional fields, an object
    // where the list belongs, and text that is not JSON. Each makes the whole list empty.
    const Case cases[] = {
        {"no takenAt", R"({"version":1,"snapshots":[{"id":"snap_1_3","fileName":"snap_1_3.png"}]})"},
        {"a number for a name", R"({"snapshots":[{"id":"a","fileName":"a.png","takenAt":"2023-11-14T22:13:20.000Z","name":5}]})"},
        {"a layer that is no text", R"({"snapshots":[{"id":"a","fileName":"a.png","takenAt":"2023-11-14T22:13:20.000Z","visibleLayers":[1]}]})"},
        {"no list", R"({"version":1,"snapshots":{}})"},
        {"torn", R"({"version":1,"snaps)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(m_store.manifestPath(7), c.manifest);
        // A new store for each case, since a store keeps the list it has once read.
        EXPECT_TRUE(MapSnapshotService(m_root.path()).list(7).isEmpty());
    }
    // This store has not listed garden 7 yet, so its first read meets the damaged manifest, and
    // the add that follows starts from an empty list.
    writeFile(m_store.manifestPath(7), cases[0].manifest);
    EXPECT_TRUE(m_store.list(7).isEmpty());
    const GardenMapSnapshot added = add(calendarInput(7));
    QList<GardenMapSnapshot> read = MapSnapshotService(m_root.path()).list(7);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].id, added.id);
    // The old picture's file stays.
    EXPECT_EQ(readFile(QDir(folder).filePath(u"snap_1_3.png"_qs)), QByteArray("old"));
}

TEST_F(SvcMapSnapshotServiceTest, StoredValuesFallBackWhereTheyMayBeMissing)
{
    // Null or absent optional values are accepted, unlike the wrong types above. The source is
    // compared with its case, so "Map" counts as other, and the whole number 18 is read as a zoom
    // of 18.0.
    writeFile(m_store.manifestPath(7), R"({"snapshots":[
        {"id":"snap_2_1","fileName":"snap_2_1.png","takenAt":"2023-11-14T22:13:20.000Z","source":"Map","name":null,
         "zoom":18,"visibleLayers":null},
        {"id":"snap_3_1","fileName":"snap_3_1.png","takenAt":"2023-11-15T22:13:20.000Z"}]})");
    const QList<GardenMapSnapshot> read = m_store.list(7);
    ASSERT_EQ(read.size(), 2);
    // The second entry of the manifest comes first because it is a day newer; the order in the
    // file does not matter.
    EXPECT_EQ(read[0].id, u"snap_3_1"_qs);
    EXPECT_EQ(read[1].source, SnapshotSource::other);
    EXPECT_EQ(read[1].name, QString());
    EXPECT_EQ(read[1].zoom, 18.0);
    EXPECT_TRUE(read[1].visibleLayers.isEmpty());
}

TEST_F(SvcMapSnapshotServiceTest, AManifestCanNameNoFileOutsideTheGardensFolder)
{
    const QString folder = m_store.gardenFolder(7);
    const QString outside = QDir(m_root.path()).filePath(u"x.png"_qs);
    writeFile(outside, "not ours");
    writeFile(QDir(folder).filePath(u"snap_1_1.png"_qs), "ours");
    // Three mismatches: an id and a file name that both lead outside, a proper id with a file
    // outside, and a file inside the folder that belongs to another id. A file is accepted only if
    // it fits its own entry's id.
    writeFile(m_store.manifestPath(7), R"({"snapshots":[
        {"id":"../x","fileName":"../x.png","takenAt":"2023-11-14T22:13:20.000Z"},
        {"id":"snap_1_1","fileName":"../x.png","takenAt":"2023-11-14T22:13:21.000Z"},
        {"id":"snap_1_2","fileName":"snap_1_1.png","takenAt":"2023-11-14T22:13:22.000Z"}]})");
    QList<GardenMapSnapshot> read = m_store.list(7);
    // The entries stay in the list although their files are refused, so they can still be deleted.
    ASSERT_EQ(read.size(), 3);
    for (GardenMapSnapshot &snapshot : read) {
        SCOPED_TRACE(snapshot.id.toStdString());
        EXPECT_TRUE(snapshot.filePath.isEmpty());
        EXPECT_EQ(snapshot.loadBytes(), std::nullopt);
    }
    for (const char *id : {"../x", "snap_1_1", "snap_1_2"})
        EXPECT_TRUE(m_store.deleteSnapshot(7, QString::fromLatin1(id)));
    EXPECT_TRUE(m_store.list(7).isEmpty());
    EXPECT_EQ(readFile(outside), QByteArray("not ours"));
    EXPECT_EQ(readFile(QDir(folder).filePath(u"snap_1_1.png"_qs)), QByteArray("ours"));
}

TEST_F(SvcMapSnapshotServiceTest, RenamingAndDeletingChangeOnlyTheirPicture)
{
    const GardenMapSnapshot first = add(mapInput(7, "one"));
    m_now += 1;
    const GardenMapSnapshot second = add(calendarInput(7));
    const QList<GardenMapSnapshot> before = m_store.list(7);

    // Renaming an unknown id succeeds and changes nothing, whereas deleting one below is an error.
    ASSERT_TRUE(m_store.rename(7, u"snap_0_0"_qs, u"Neu"_qs));
    EXPECT_EQ(m_store.list(7), before);
    ASSERT_TRUE(m_store.rename(7, first.id, u"Beete im Mai"_qs));
    // Read by a new store to show that the new name reached the disk and not just the list in
    // memory.
    QList<GardenMapSnapshot> read = MapSnapshotService(m_root.path()).list(7);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[1].name, u"Beete im Mai"_qs);
    EXPECT_EQ(read[0].name, second.name);

    const auto unknown = m_store.deleteSnapshot(7, u"snap_0_0"_qs);
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error(), u"Snapshot snap_0_0 not found"_qs);
    // A picture whose file is already gone still leaves the manifest.
    ASSERT_TRUE(QFile::remove(second.filePath));
    ASSERT_TRUE(m_store.deleteSnapshot(7, second.id));
    ASSERT_TRUE(m_store.deleteSnapshot(7, first.id));
    EXPECT_FALSE(QFile::exists(first.filePath));
    EXPECT_TRUE(MapSnapshotService(m_root.path()).list(7).isEmpty());
}

TEST_F(SvcMapSnapshotServiceTest, AListIsReadFromDiskOnce)
{
    // The first listing also creates the garden's folder and remembers the empty result. The
    // manifest written afterwards is therefore seen only by a new store.
    EXPECT_TRUE(m_store.list(9).isEmpty());
    EXPECT_TRUE(QDir(QDir(m_root.path()).filePath(u"9"_qs)).exists());
    writeFile(m_store.manifestPath(9), readFile(QStringLiteral(HORTANA_TEST_DATA_DIR "/map_snapshots/manifest.json")));
    EXPECT_TRUE(m_store.list(9).isEmpty());
    EXPECT_EQ(MapSnapshotService(m_root.path()).list(9).size(), 2);
}

TEST_F(SvcMapSnapshotServiceTest, AManifestWriteThatFailsLeavesTheOldOneReadable)
{
    const GardenMapSnapshot stored = add(mapInput(7, "one"));
    const QByteArray manifest = readFile(m_store.manifestPath(7));
    // A default std::expected<void, …> holds success, so the check below passes only if rename
    // really returned an error.
    std::expected<void, QString> renamed;
    {
        // Files may grow no larger than the manifest is now: the longer one is cut short.
        const FileSizeLimit limit(manifest.size());
        // The 500 characters replace a short name, so the new manifest is bound to exceed the
        // limit. The block ends the limit before the checks.
        renamed = m_store.rename(7, stored.id, QString(500, u'n'));
    }

    EXPECT_FALSE(renamed);
    EXPECT_EQ(readFile(m_store.manifestPath(7)), manifest);
    // The list in memory must keep the old name too, or the store would differ from its manifest
    // until it is created anew.
    EXPECT_EQ(m_store.list(7).first().name, stored.name);
    EXPECT_EQ(MapSnapshotService(m_root.path()).list(7).first().name, stored.name);
}

TEST_F(SvcMapSnapshotServiceTest, WithoutAGardenNothingIsStored)
{
    const auto withoutGarden = awaitTask(m_store.add(mapInput(std::nullopt, "png")));
    ASSERT_FALSE(withoutGarden);
    EXPECT_EQ(withoutGarden.error(), u"Cannot add snapshot without a gardenId"_qs);
    EXPECT_TRUE(m_store.list(std::nullopt).isEmpty());
    // Without a garden, renaming and deleting count as done, while adding is an error because the
    // picture would be lost.
    EXPECT_TRUE(m_store.rename(std::nullopt, u"a"_qs, u"b"_qs));
    EXPECT_TRUE(m_store.deleteSnapshot(std::nullopt, u"a"_qs));
    // The root must still be empty: none of the calls may create a folder for a missing garden.
    EXPECT_TRUE(QDir(m_root.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    // A file where the garden's folder belongs: nothing can be written there.
    writeFile(QDir(m_root.path()).filePath(u"9"_qs), "");
    EXPECT_FALSE(awaitTask(m_store.add(mapInput(9, "png"))));
    // A folder that cannot be made gives an empty list here; the failure is reported by add alone.
    EXPECT_TRUE(m_store.list(9).isEmpty());
}

} // namespace
} // namespace hortana::test
