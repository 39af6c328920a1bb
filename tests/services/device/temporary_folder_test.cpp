// The app's own temporary folder: where a default photo compression writes, and that it goes,
// with what was written into it, when the process ends (seen from a child process).
#include "services/device/temporary_folder.h"
#include "services/images/image_compression_helper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using hortana::services::ImageCompressionHelper;
using hortana::services::temporaryFolder;

namespace {

// Set in the child's environment alone. It tells the test binary, started a second time, to play
// the child.
constexpr const char *childVariable = "HORTANA_TEMPORARY_FOLDER_CHILD";

// Compresses a picture with the default helper and names the result on standard output.
void compressAsTheAppDoes()
{
    // Deleted on return together with the source picture, so the parent's later checks concern the
    // compressed copy alone.
    QTemporaryDir sources;
    ASSERT_TRUE(sources.isValid());
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor(60, 140, 60));
    const QString source = sources.filePath(u"photo.png"_qs);
    ASSERT_TRUE(image.save(source));
    const std::optional<QString> compressed = ImageCompressionHelper().compressUserPhoto(source);
    ASSERT_TRUE(compressed);
    // The prefix lets the parent find this line among the test framework's own output.
    std::printf("compressed=%s\n", qPrintable(*compressed));
    std::fflush(stdout);
}

} // namespace

// Cleanup at process end cannot be observed from within that process, so the test starts its own
// executable again and looks for the leftovers afterwards.
TEST(SvcTemporaryFolderTest, ADefaultCompressionWritesIntoTheAppsOwnFolderWhichGoesWithTheProcess)
{
    // Has to come before everything else: a child that went on would start a child of its own, and
    // so on without end.
    if (std::getenv(childVariable)) {
        compressAsTheAppDoes();
        return;
    }
    const QString folder = temporaryFolder();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QFileInfo(folder).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath())
        << "a folder of its own inside the system's temporary folder";
    EXPECT_EQ(temporaryFolder(), folder) << "one folder for the whole process";

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), u"1"_qs);
    child.setProcessEnvironment(environment);
    // The filter limits the child to this one test and must match its name exactly. After a rename
    // no test would run and no path would be printed.
    child.start(QCoreApplication::applicationFilePath(),
                {u"--gtest_filter=SvcTemporaryFolderTest.ADefaultCompressionWritesIntoTheAppsOwnFolderWhichGoesWithTheProcess"_qs});
    ASSERT_TRUE(child.waitForFinished(120000));
    // A failed assertion in the child gives a non-zero exit code, so it shows up here.
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    QString compressed;
    for (const QString &line : QString::fromLocal8Bit(child.readAllStandardOutput()).split(u'\n')) {
        // "compressed=" has 11 characters, so the rest of the line is the path.
        if (line.startsWith(u"compressed="))
            compressed = line.mid(11);
    }
    ASSERT_FALSE(compressed.isEmpty());
    const QString childFolder = QFileInfo(compressed).absolutePath();
    EXPECT_NE(childFolder, QFileInfo(QDir::tempPath()).absoluteFilePath()) << "not the shared temporary folder";
    EXPECT_NE(childFolder, folder) << "each process has its own";
    // Meaningful because the child has ended by now; while it ran, the file was there.
    EXPECT_FALSE(QFile::exists(compressed)) << "the compressed copy stayed behind";
    EXPECT_FALSE(QFileInfo::exists(childFolder)) << "the folder stayed behind";
}
