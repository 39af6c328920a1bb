// Sharing a garden: its summary text line by line, the figures behind it, and the files
// and picture handed to a recording share.
#include "services/sharing/garden_share_helper.h"
#include "services/sharing/garden_share_text.h"
#include "services/statistics/statistics_fixtures.h"

#include <QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using hortana::domain::Garden;
using hortana::domain::GardenPlant;
using hortana::domain::PlantArgs;
using hortana::services::GardenShareFigures;
using hortana::services::GardenShareHelper;
using hortana::services::GardenShareText;
using hortana::services::ShareRequest;
namespace stats = hortana::test::stats;

namespace {

// A plant of `growtype` covering `area` m² in `copies` copies, yielding `kcal` a year.
GardenPlant plant(const char *growtype, double area, qint64 copies = 1, double kcal = 0)
{
    return stats::areaPlant(stats::catalogue([&](PlantArgs &a) {
                                a.growtype = QString::fromLatin1(growtype);
                                // 10 t/ha give 1 kg per m² and year.
                                a.harvest_ton_per_ha = u"10"_qs;
                                a.cal_per_g = QString::number(kcal / area / 1000.0); // kcal per gram
                            }),
                            area, [&](GardenPlant::Fields &f) { f.copies = copies; });
}

Garden garden(QList<GardenPlant> plants, std::optional<qint64> size)
{
    return stats::garden(std::move(plants), [&](Garden::Fields &f) {
        f.id = 12;
        f.name = u"Obstwiese"_qs;
        f.size = size;
    });
}

Garden sampleGarden()
{
    return garden({plant("B", 10, 7, 3650), plant("S", 10, 2), plant("P", 5), plant("PA", 5), plant("K", 10, 3),
                   plant("W", 10, 4)},
                  200);
}

QString english(const QString &key)
{
    static const QJsonObject texts = [] {
        QFile file(QStringLiteral(HORTANA_TEST_DATA_DIR "/../../assets/i18n/en.json"));
        (void)file.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(file.readAll()).object();
    }();
    return texts.value(key).toString(key);
}

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(GardenShareTextTest, TheSummaryMatchesItsGoldenFile)
{
    const QString text = GardenShareText::summary(sampleGarden(), english, u"https://hortana.example"_qs);
    EXPECT_EQ(text, QString::fromUtf8(read(QStringLiteral(HORTANA_TEST_DATA_DIR "/sharing/garden_summary.txt"))));
}

TEST(GardenShareTextTest, FiguresCountCopiesPerGroupAndShareAreaAndCalories)
{
    const GardenShareFigures f = GardenShareFigures::of(sampleGarden());
    EXPECT_EQ(f.trees, 7);
    EXPECT_EQ(f.shrubs, 2);
    // P and PA are both herbs; the water plant is in no group.
    EXPECT_EQ(f.herbs, 2);
    EXPECT_EQ(f.climbers, 3);
    EXPECT_DOUBLE_EQ(f.coveredArea, 50.0);
    EXPECT_EQ(f.areaShare, u"25.0"_qs);
}

TEST(GardenShareTextTest, AreaShareOfSizes)
{
    struct Case
    {
        std::optional<qint64> size;
        const char *share;
    };
    const Case cases[] = {{200, "25.0"}, {0, "0"}, {std::nullopt, "0"}, {-5, "0"}, {1, "5000.0"}, {3, "1666.7"}};
    for (const Case &c : cases) {
        const Garden g = garden({plant("B", 50)}, c.size);
        EXPECT_EQ(GardenShareFigures::of(g).areaShare, QString::fromLatin1(c.share)) << c.share;
    }
}

TEST(GardenShareTextTest, CalorieShareIsClampedAndRoundedHalfUp)
{
    struct Case
    {
        double kcal;
        int share;
    };
    const Case cases[] = {{1095000, 100}, {730000, 100}, {3650, 1}, {3649, 0}, {365000, 50}, {0, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(GardenShareFigures::of(garden({plant("B", 1, 1, c.kcal)}, 100)).calorieShare, c.share) << c.kcal;
}

class GardenShareHelperTest : public ::testing::Test
{
protected:
    GardenShareHelper::Dependencies deps()
    {
        GardenShareHelper::Dependencies d;
        d.translate = [](const QString &key) { return key; };
        d.webAddress = u"https://hortana.example"_qs;
        d.loadedNotes = [this] { return notes; };
        d.downloadPhoto = [this](QString path) -> QCoro::Task<std::optional<QByteArray>> {
            downloads.append(path);
            co_return photo;
        };
        d.placeholder = [this] { return logo; };
        d.folder = [this] { return GardenShareHelper::privateFolder(base.path()); };
        d.share = [this](ShareRequest request) -> QCoro::Task<void> {
            if (shareFails)
                throw std::runtime_error("no share sheet");
            requests.append(request);
            co_return;
        };
        d.failed = [this](const QString &text) { failures.append(text); };
        return d;
    }
    void share(const Garden &g) { QCoro::waitFor(GardenShareHelper(deps()).shareGarden(g)); }
    QByteArray sharedImage() const
    {
        return requests.isEmpty() ? QByteArray() : read(requests.last().files.value(0));
    }

    QTemporaryDir base;
    std::optional<QList<hortana::domain::Note>> notes;
    std::optional<QByteArray> photo = QByteArray("PHOTO");
    QByteArray logo = "LOGO";
    bool shareFails = false;
    QStringList downloads;
    QList<ShareRequest> requests;
    QStringList failures;
};

// Notes of garden 12 and of another garden, with photos as asked.
QList<hortana::domain::Note> notesWith(bool ownPhoto)
{
    hortana::domain::Note other;
    other.gardenId = u"13"_qs;
    other.photos.append(hortana::domain::NotePhoto{});
    other.photos.last().photoPath = u"u1/other.jpg"_qs;
    hortana::domain::Note plain;
    plain.gardenId = u"12"_qs;
    hortana::domain::Note withPhoto;
    withPhoto.gardenId = u"12"_qs;
    if (ownPhoto) {
        withPhoto.photos.append(hortana::domain::NotePhoto{});
        withPhoto.photos.last().photoPath = u"u1/first.jpg"_qs;
        withPhoto.photos.append(hortana::domain::NotePhoto{});
        withPhoto.photos.last().photoPath = u"u1/second.jpg"_qs;
    }
    return {other, plain, withPhoto};
}

TEST_F(GardenShareHelperTest, TheFirstPhotoOfTheGardensNotesIsShared)
{
    notes = notesWith(true);
    share(sampleGarden());
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(downloads, QStringList{u"u1/first.jpg"_qs});
    EXPECT_EQ(sharedImage(), QByteArray("PHOTO"));
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(GardenShareHelperTest, TheLogoIsSharedWithoutAPhotoToFetch)
{
    struct Case
    {
        const char *name;
        std::optional<QList<hortana::domain::Note>> notes;
        std::optional<QByteArray> answer;
        int downloads;
    };
    const Case cases[] = {
        {"notes not loaded", std::nullopt, QByteArray("PHOTO"), 0},
        {"no notes", QList<hortana::domain::Note>{}, QByteArray("PHOTO"), 0},
        {"notes without photos", notesWith(false), QByteArray("PHOTO"), 0},
        {"photo not answered with 200", notesWith(true), std::nullopt, 1},
    };
    for (const Case &c : cases) {
        notes = c.notes;
        photo = c.answer;
        downloads.clear();
        requests.clear();
        share(sampleGarden());
        ASSERT_EQ(requests.size(), 1) << c.name;
        EXPECT_EQ(sharedImage(), QByteArray("LOGO")) << c.name;
        EXPECT_EQ(downloads.size(), c.downloads) << c.name;
    }
}

TEST_F(GardenShareHelperTest, BothFilesGoToAnOwnerOnlyFolderAndTheRequestCarriesTextAndSubject)
{
    share(sampleGarden());
    ASSERT_EQ(requests.size(), 1);
    const ShareRequest &request = requests.first();
    ASSERT_EQ(request.files.size(), 2);
    EXPECT_EQ(QFileInfo(request.files[0]).fileName(), u"shared_garden_image.jpg"_qs);
    EXPECT_EQ(QFileInfo(request.files[1]).fileName(), u"garden_summary.txt"_qs);
    EXPECT_EQ(QString::fromUtf8(read(request.files[1])), request.text);
    EXPECT_TRUE(request.text.startsWith(u"tIN_MY_GARDEN Obstwiese tI_HAVE:\n"_qs));
    EXPECT_EQ(request.subject, u"tSHARE_SUBJECT"_qs);
    const QFileInfo folder(QFileInfo(request.files[0]).absolutePath());
    EXPECT_TRUE(folder.absoluteFilePath().startsWith(base.path()));
    EXPECT_EQ(folder.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(GardenShareHelperTest, AGardenWithoutSizeSharesWithAnAreaShareOfZero)
{
    share(garden({plant("B", 10)}, std::nullopt));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests.first().text.contains(u"(0% tOF_TOTAL_AREA)."_qs));
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(GardenShareHelperTest, AnyFailureEndsTheShareWithTheFailedMessage)
{
    shareFails = true;
    share(sampleGarden());
    logo.clear();
    shareFails = false;
    share(sampleGarden());
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_EQ(failures, (QStringList{u"tSHARE_FAILED"_qs, u"tSHARE_FAILED"_qs}));
}

TEST_F(GardenShareHelperTest, AFolderThatCannotBeMadeFailsTheShare)
{
    QFile blocker(base.filePath(u"shared"_qs));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    share(sampleGarden());
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_EQ(failures, QStringList{u"tSHARE_FAILED"_qs});
}
