// How the app prepares a picked photo for identification: a JPEG copy of at most 1024 pixels a
// side under the photo's own name and "_compressed.jpg", written into the app's own folder that
// only its user may enter (a fixed name in the shared temporary folder could be planted or read
// by anyone), and a file that holds no picture refused with the compression's error.
#include "presentation/add_plants/plant_identification_backend.h"
#include "services/device/temporary_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using hortana::presentation::PlantIdentificationBackend;

namespace {

// QCoro 0.8's waitFor does not return from a task that throws: the error comes back as text.
QCoro::Task<QString> preparedOrError(PlantIdentificationBackend backend, QString path, QByteArray *bytes)
{
    try {
        *bytes = co_await backend.prepare(path);
        co_return QString();
    } catch (const std::exception &error) {
        co_return QString::fromUtf8(error.what());
    }
}

} // namespace

TEST(PlantIdentificationPreparationTest, ACompressedCopyGoesIntoTheAppsOwnerOnlyFolder)
{
    QTemporaryDir sources;
    ASSERT_TRUE(sources.isValid());
    QImage photo(3000, 2000, QImage::Format_RGB32);
    photo.fill(QColor(90, 150, 60));
    const QString source = sources.filePath(u"garden shot.png"_qs);
    ASSERT_TRUE(photo.save(source));
    QFile broken(sources.filePath(u"notes.jpg"_qs));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no picture in here");
    broken.close();

    PlantIdentificationBackend::install(std::nullopt);
    const PlantIdentificationBackend app = PlantIdentificationBackend::current();
    ASSERT_TRUE(app.prepare);
    QByteArray bytes;
    EXPECT_EQ(QCoro::waitFor(preparedOrError(app, source, &bytes)), QString());
    const QImage sent = QImage::fromData(bytes, "JPEG");
    ASSERT_FALSE(sent.isNull()) << "the bytes sent are a JPEG";
    EXPECT_EQ(sent.size(), QSize(1024, 683));

    const QString folder = hortana::services::temporaryFolder();
    const QFileInfo copy(QDir(folder).filePath(u"garden shot.png_compressed.jpg"_qs));
    EXPECT_TRUE(copy.exists()) << copy.filePath().toStdString();
    EXPECT_NE(QFileInfo(folder).absoluteFilePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                                 | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions())
        << "only the app's user enters the folder";

    EXPECT_EQ(QCoro::waitFor(preparedOrError(app, broken.fileName(), &bytes)), u"Failed to compress image."_qs);
}
