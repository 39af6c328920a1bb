// The admins' cache size: regular files only, links neither followed nor counted.
#include "services/device/cache_utils.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using hortana::services::CacheUtils;

namespace {

// Creates missing parent folders first, as QFile does not, so nested paths can be given directly.
// The file closes on return, so its full size is on disk before the folder is measured. A failed
// ASSERT leaves this function but not the calling test.
void writeBytes(const QString &path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
}

} // namespace

TEST(CacheUtilsTest, CountsRegularFilesOfEveryLevelButNoLinks)
{
    // A separate folder, so its 4 MB can reach the measured one just through the links.
    QTemporaryDir outside;
    writeBytes(outside.filePath(u"big.bin"_qs), 4 * 1048576);
    QTemporaryDir dir;
    writeBytes(dir.filePath(u"a.jpg"_qs), 524288);
    writeBytes(dir.filePath(u"nested/deeper/b.jpg"_qs), 524288);
    writeBytes(dir.filePath(u"nested/c.tmp"_qs), 262144);
    // A linked file and a linked folder would add 8 MB if they were followed.
    ASSERT_TRUE(QFile::link(outside.filePath(u"big.bin"_qs), dir.filePath(u"linked.bin"_qs)));
    ASSERT_TRUE(QFile::link(outside.path(), dir.filePath(u"linked-folder"_qs)));

    // 524288 + 524288 + 262144 = 1310720 bytes, and divided by 1048576 that is exactly 1.25.
    EXPECT_DOUBLE_EQ(CacheUtils::folderSizeMb(dir.path()), 1.25);
    EXPECT_EQ(CacheUtils::sizeMessage(CacheUtils::folderSizeMb(dir.path())), u"Cache size: 1.25 MB"_qs);
}

TEST(CacheUtilsTest, AMissingOrEmptyFolderIsZero)
{
    QTemporaryDir dir;
    // Nothing creates "gone", so a missing folder must give zero and not an error value.
    const struct
    {
        QString folder;
        const char *what;
    } cases[] = {
        {dir.filePath(u"gone"_qs), "missing"},
        {dir.path(), "empty"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CacheUtils::folderSizeMb(c.folder), 0.0) << c.what;
        EXPECT_EQ(CacheUtils::sizeMessage(CacheUtils::folderSizeMb(c.folder)), u"Cache size: 0.00 MB"_qs) << c.what;
    }
}

TEST(CacheUtilsTest, MessageHasExactlyTwoDecimals)
{
    // The last case rounds up to 1024.00 and stays in MB; there is no change to a larger unit.
    const struct
    {
        double size;
        QString message;
    } cases[] = {{0.0, u"Cache size: 0.00 MB"_qs}, {1.0 / 3.0, u"Cache size: 0.33 MB"_qs},
                 {12.5, u"Cache size: 12.50 MB"_qs}, {1023.999, u"Cache size: 1024.00 MB"_qs}};
    for (const auto &c : cases)
        EXPECT_EQ(CacheUtils::sizeMessage(c.size), c.message) << c.size;
}
