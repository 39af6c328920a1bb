// Export names in a real folder: the name itself while free, else "_n" before
// the last dot; folders are no obstacle and names never leave the folder.
#include "services/export/file_export_helper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using hortana::services::FileExportHelper;

namespace {

// The ASSERT macro needs a void function, and a failure leaves only this helper: the calling test
// goes on without the file.
void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(SvcFileExportHelperTest, FreeNamesCountUpBeforeTheLastDot)
{
    QTemporaryDir documents;
    // The call also makes the folder, as the isDir check below shows; the temporary directory
    // starts out empty.
    const QString folder = FileExportHelper::getExportFolder(documents.path());
    EXPECT_EQ(folder, QDir(documents.path()).filePath(u"exports"_qs));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    const QDir dir(folder);

    struct Case
    {
        const char *name;
        QStringList existing;
        const char *expected;
    };
    // The number goes before the last dot, so "plants.geo.json" gives "plants.geo_1.json". Without
    // a dot it goes at the end, and a taken "_1" leads on to "_2".
    const Case cases[] = {
        {"report.pdf", {}, "report.pdf"},
        {"report.pdf", {u"report.pdf"_qs, u"report_1.pdf"_qs}, "report_2.pdf"},
        {"garden", {u"garden"_qs}, "garden_1"},
        {"garden", {u"garden"_qs, u"garden_1"_qs}, "garden_2"},
        {"plants.geo.json", {u"plants.geo.json"_qs}, "plants.geo_1.json"},
    };
    for (const Case &c : cases) {
        // Each case has its own directory, or the "report.pdf" of one case would block the name in
        // the next.
        QTemporaryDir scratch;
        for (const QString &name : c.existing)
            touch(QDir(scratch.path()).filePath(name));
        EXPECT_EQ(FileExportHelper::getUniqueFilePath(QString::fromUtf8(c.name), scratch.path()),
                  QDir(scratch.path()).filePath(QString::fromUtf8(c.expected)))
            << c.name;
    }

    // A sub-folder named like the candidate is no file in the way.
    dir.mkdir(u"report.pdf"_qs);
    EXPECT_EQ(FileExportHelper::getUniqueFilePath(u"report.pdf"_qs, folder), dir.filePath(u"report.pdf"_qs));
}

TEST(SvcFileExportHelperTest, NamesFromGardenTextsStayInsideTheFolder)
{
    QTemporaryDir documents;
    const QString folder = FileExportHelper::getExportFolder(documents.path());
    // Each slash or backslash becomes one underscore while dots stay, so "../../evil_csv.csv"
    // turns into ".._.._evil_csv.csv". Names that are empty or just ".." become "_". Both expect
    // the plain "_" in one folder because asking for a path creates no file.
    const std::pair<const char *, const char *> cases[] = {
        {"../../evil_csv.csv", ".._.._evil_csv.csv"},
        {"a/b\\c.pdf", "a_b_c.pdf"},
        {"..", "_"},
        {"", "_"},
    };
    for (const auto &[name, expected] : cases) {
        const QString path = FileExportHelper::getUniqueFilePath(QString::fromUtf8(name), folder);
        EXPECT_EQ(path, QDir(folder).filePath(QString::fromUtf8(expected))) << name;
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath()) << name;
    }
}
