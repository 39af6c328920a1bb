// The snapshot store in a real folder: file names from the time and byte count, the
// manifest a later store reads back, and refusals that record nothing.
#include "services/export/map_snapshot_service.h"

#include "support/await_task.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace hortana::test {
namespace {

using services::MapSnapshotInput;
using services::MapSnapshotService;
using services::SnapshotSource;

MapSnapshotInput snapshotInput(std::optional<qint64> gardenId, QByteArray png)
{
    MapSnapshotInput input;
    input.gardenId = gardenId;
    input.name = u"Karte 05.03."_qs;
    input.png = std::move(png);
    input.source = SnapshotSource::map;
    input.centerLatitude = 50.25;
    input.centerLongitude = 10.5;
    input.zoom = 19.5;
    input.widthMetres = 143.0;
    input.visibleLayers = {u"Beet"_qs, u"Layer"_qs};
    return input;
}

TEST(SvcMapSnapshotServiceTest, StoresTheFileAndAManifestThatALaterStoreReads)
{
    QTemporaryDir root;
    MapSnapshotService store(root.path());
    const QByteArray png(12345, 'x');

    const auto stored = awaitTask(store.add(snapshotInput(7, png)));

    ASSERT_TRUE(stored) << stored.error().toStdString();
    EXPECT_TRUE(QRegularExpression(u"^snap_\\d{13}_2346\\.png$"_qs).match(stored->file).hasMatch()) << stored->file.toStdString();
    QFile file(QDir(store.gardenFolder(7)).filePath(stored->file));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), png);

    MapSnapshotService later(root.path());
    const QList<services::MapSnapshot> read = later.snapshots(7);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.first().name, u"Karte 05.03."_qs);
    EXPECT_EQ(read.first().source, SnapshotSource::map);
    EXPECT_EQ(read.first().centerLatitude, 50.25);
    EXPECT_EQ(read.first().zoom, 19.5);
    EXPECT_EQ(read.first().widthMetres, 143.0);
    EXPECT_FALSE(read.first().heightMetres.has_value());
    EXPECT_EQ(read.first().visibleLayers, (QStringList{u"Beet"_qs, u"Layer"_qs}));
    EXPECT_TRUE(later.snapshots(8).isEmpty());

    // A second one is appended to what the manifest already holds.
    ASSERT_TRUE(awaitTask(later.add(snapshotInput(7, QByteArray(10, 'y')))));
    EXPECT_EQ(MapSnapshotService(root.path()).snapshots(7).size(), 2);
}

TEST(SvcMapSnapshotServiceTest, RefusalsRecordNothing)
{
    QTemporaryDir root;
    MapSnapshotService store(root.path());

    const auto withoutGarden = awaitTask(store.add(snapshotInput(std::nullopt, "png")));
    ASSERT_FALSE(withoutGarden);
    EXPECT_EQ(withoutGarden.error(), u"Cannot add snapshot without a gardenId"_qs);

    // A file where the garden's folder belongs: nothing can be written there.
    QFile blocker(store.gardenFolder(9));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(awaitTask(store.add(snapshotInput(9, "png"))));
    EXPECT_TRUE(store.snapshots(9).isEmpty());
}

} // namespace
} // namespace hortana::test
