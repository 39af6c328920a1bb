// The garden-plant CSV format: an export reads back to the same plants;
// spreadsheet files with commas, semicolons, a byte-order mark, a "sep=" line
// or Latin-1 text import; names match common names and synonyms; a file that
// is no CSV names its line and imports nothing; export names never overwrite.
#include "services/csv/csv_table.h"
#include "services/csv/garden_plant_csv_helper.h"
#include "services/export/file_export_helper.h"

#include "domain/core/db_failure.h"
#include "domain/repositories/garden_repository.h"
#include "domain/repositories/plant_repository.h"
#include "support/await_task.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace hortana::test {
namespace {

using domain::GardenPlant;
using domain::Plant;
using domain::PlantStatus;
using services::CsvScreen;
using services::CsvTable;
using services::GardenPlantCsvHelper;
using services::ScreenMessage;

// The return value rules out ASSERT_TRUE, which needs a void function. A file that does not open
// is therefore recorded as a failure under its name, and the test runs on with an empty byte
// array. The folder macro has to expand to a string literal, because it is joined to "/csv/"
// inside QStringLiteral.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(HORTANA_TEST_DATA_DIR "/csv/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Tests rely on the order and the details here: the apple is index 0 and the hazelnut index 1, and
// only the hazelnut has synonyms, held as one comma-separated string. The round trip also expects
// sublayerPossible to be true for the apple and false for the hazelnut.
QList<Plant> catalogue()
{
    domain::PlantArgs apple;
    apple.category = u"A"_qs;
    domain::PlantArgs hazel;
    hazel.category = u"E"_qs;
    hazel.synonyme = u"Hazel, Common hazel"_qs;
    return {Plant(1, u"Apple"_qs, u"Malus domestica"_qs, apple), Plant(2, u"Hazelnut"_qs, u"Corylus avellana"_qs, hazel)};
}

// The local catalogue as the plant store gives it; it can be made to fail.
class CataloguePlants final : public domain::PlantRepository
{
public:
    // Read anew at each query, so a test can switch it between two imports that use the same
    // helper.
    bool fail = false;
    QCoro::Task<domain::Result<Plant>> getOneByID(qint64) override { co_return notThere<Plant>(); }
    QCoro::Task<domain::Result<QList<Plant>>> getFiltered(domain::SearchFilterPlants) override { co_return all(); }
    QCoro::Task<domain::Result<Plant>> getLatinName(QString) override { co_return notThere<Plant>(); }
    QCoro::Task<domain::Result<QList<Plant>>> getAll() override { co_return all(); }
    QCoro::Task<domain::Result<QList<Plant>>> getAllByIDs(QList<qint64>) override { co_return all(); }
    QCoro::Task<domain::Result<QList<Plant>>> getByName(QString) override { co_return all(); }
    QCoro::Task<domain::Result<Plant>> getBySlug(QString) override { co_return notThere<Plant>(); }
    QCoro::Task<domain::Result<Plant>> upsert(Plant, QDateTime) override { co_return notThere<Plant>(); }
    QCoro::Task<std::map<qint64, Plant>> getManyByIdsOffline(QList<qint64>) override { co_return {}; }

private:
    // T appears only in the return type and cannot be deduced, so each caller has to name it.
    template <class T>
    static domain::Result<T> notThere()
    {
        return domain::fail<domain::PlantNotFoundFailure>();
    }
    // The list queries above all end here and ignore their arguments, so a search gives the full
    // catalogue and the helper has to do the matching itself.
    [[nodiscard]] domain::Result<QList<Plant>> all() const
    {
        if (fail)
            return domain::fail<domain::PlantNotFoundFailure>();
        return catalogue();
    }
};

// A garden that takes plants until its `failAt`-th add fails.
class FailingGarden final : public domain::GardenRepository
{
public:
    // Counted from zero: 0 fails the first add and 1 the second. The default of -1 never equals
    // the running count, so no add fails.
    int failAt = -1;
    // Ids of the plants now in the garden. An add appends and a removal takes away, so an empty
    // list after a failed import shows that the earlier adds were undone.
    QList<qint64> stored;
    std::unique_ptr<domain::GardenListWatch> watchAllGardens(domain::GardenAccessScope, std::optional<qint64>) override
    {
        return nullptr;
    }
    QCoro::Task<bool> initialSync() override { co_return true; }
    QCoro::Task<domain::UnitResult> triggerManualSync() override { co_return domain::Unit{}; }
    QCoro::Task<> dispose() override { co_return; }
    QCoro::Task<> stopSync() override { co_return; }
    QCoro::Task<domain::Result<domain::Garden>> getGarden(qint64) override { co_return none<domain::Garden>(); }
    QCoro::Task<domain::Result<domain::Garden>> getGardenLocal(qint64) override { co_return none<domain::Garden>(); }
    QCoro::Task<domain::Result<domain::Garden>> getGardenRemote(qint64) override { co_return none<domain::Garden>(); }
    QCoro::Task<std::optional<domain::GardenGeoData>> getGardenGeoDataById(qint64) override { co_return std::nullopt; }
    QCoro::Task<domain::Result<domain::Garden>> createGarden(domain::Garden) override { co_return none<domain::Garden>(); }
    QCoro::Task<domain::Result<domain::Garden>> updateGarden(domain::Garden) override { co_return none<domain::Garden>(); }
    QCoro::Task<domain::UnitResult> removeGarden(qint64) override { co_return domain::Unit{}; }
    QCoro::Task<domain::UnitResult> updateGardenUnlockedAwards(qint64, QStringList) override { co_return domain::Unit{}; }
    QCoro::Task<domain::Result<int>> getGardenCount() override { co_return 1; }
    QCoro::Task<domain::Result<int>> getGardenPlantCount(qint64) override { co_return static_cast<int>(stored.size()); }
    QCoro::Task<domain::Result<GardenPlant>> addGardenPlant(GardenPlant plant) override
    {
        // The old count is compared before it goes up, and a failed add counts too. With failAt =
        // 1 the first call compares 0 and stores its plant, while the second compares 1 and fails
        // before anything is stored.
        if (m_adds++ == failAt)
            co_return domain::fail<domain::InsertFailure>();
        // The counter has already moved on, so the first plant gets -1 and the second -2. The ids
        // are distinct, which lets a removal hit exactly one plant.
        const qint64 id = -static_cast<qint64>(m_adds);
        stored.append(id);
        GardenPlant::Changes changes;
        changes.id = std::optional<qint64>(id);
        // Rows read from a CSV carry no id, so the returned copy is the caller's way to learn
        // which id to remove when a later add fails.
        co_return plant.copyWith(changes);
    }
    QCoro::Task<domain::Result<GardenPlant>> editGardenPlant(GardenPlant plant) override { co_return plant; }
    QCoro::Task<domain::UnitResult> removeGardenPlant(qint64 id) override
    {
        stored.removeAll(id);
        co_return domain::Unit{};
    }
    // Both removal methods take ids out of the same list, so the test does not care whether an
    // undo goes one by one or in a batch.
    QCoro::Task<domain::UnitResult> removeGardenPlants(QList<qint64> ids) override
    {
        for (const qint64 id : ids)
            stored.removeAll(id);
        co_return domain::Unit{};
    }
    QCoro::Task<std::optional<GardenPlant>> readGardenPlantLocal(qint64) override { co_return std::nullopt; }

private:
    template <class T>
    static domain::Result<T> none()
    {
        return domain::fail<domain::PlantNotFoundFailure>();
    }
    int m_adds = 0;
};

// Plays the user: `file` is the answer to the file picker, with nullopt standing for a cancelled
// choice. Messages are kept whole and not just as text, because the export test also looks at the
// duration and runs the attached action.
class RecordingScreen final : public CsvScreen
{
public:
    std::optional<QString> file;
    QList<ScreenMessage> messages;
    QStringList opened;
    QCoro::Task<std::optional<QString>> pickFile(QString) override { co_return file; }
    void showMessage(ScreenMessage message) override { messages.append(std::move(message)); }
    void openFolder(QString folder) override { opened.append(folder); }
    // Texts in the order shown, so one comparison checks the wording, the number and the sequence
    // of the messages.
    [[nodiscard]] QStringList texts() const
    {
        QStringList list;
        for (const ScreenMessage &m : messages)
            list.append(m.text);
        return list;
    }
};

domain::TextLookup echo()
{
    return [](const QString &key, const QVariantMap &args) {
        QString text = key;
        for (auto it = args.cbegin(); it != args.cend(); ++it)
            text += u" "_qs + it.key() + u"="_qs + it.value().toString();
        return text;
    };
}

class GardenPlantCsvHelperTest : public ::testing::Test
{
protected:
    // The last argument is a fixed clock, so the date an imported plant gets can be compared
    // exactly. Exports land below the temporary documents folder and leave with it.
    GardenPlantCsvHelperTest()
        : helper(plants, echo(), documents.path(), [] { return QDateTime(QDate(2026, 5, 1), QTime(9, 30)); })
    {
    }

    // Reads a fixture for garden 7 straight through the parser, with no screen or plant store
    // involved. The tests of messages call importGardenPlantsFromCsv instead.
    GardenPlantCsvHelper::ImportOutcome read(const QString &name) const
    {
        return helper.readPlants(fixture(name), 7, catalogue());
    }

    // Members are built in the order of declaration, and the helper's constructor uses both the
    // folder's path and the plants. Moving `helper` above them would hand it objects that do not
    // exist yet.
    QTemporaryDir documents;
    CataloguePlants plants;
    GardenPlantCsvHelper helper;
};

// Two plants cover the opposite cases: the first has a variant, a year and no hedge, the second a
// hedge length and neither variant nor year. Comparing bytes as well as fields catches an error
// that writer and reader might share.
TEST_F(GardenPlantCsvHelperTest, AnExportImportsBackToTheSamePlants)
{
    GardenPlant::Fields a;
    a.gardenId = 3;
    a.plant = catalogue()[0];
    // Holds both the separator and quotes, so the cell must be quoted and its inner quotes doubled
    // to come back whole.
    a.variant = u"Boskoop; \"old\""_qs;
    a.germYear = 2019;
    a.diameter = 2.0;
    a.copies = 3;
    a.plantStatus = PlantStatus::idea_of_removal;
    GardenPlant::Fields b;
    b.gardenId = 3;
    b.plant = catalogue()[1];
    b.hedgeLength = 12.5;
    // There is no column for this flag. The import has to work it out from the hedge length, here
    // 12.5.
    b.isHedge = true;
    b.diameter = 0.1;
    // Zero is a real value and must survive; an empty copies cell reads as 1 instead.
    b.copies = 0;
    b.plantStatus = PlantStatus::inpot;
    const QList<GardenPlant> garden{GardenPlant(a), GardenPlant(b)};

    const QByteArray written = CsvTable::write(GardenPlantCsvHelper::exportRows(garden));
    // The three bytes are the UTF-8 byte-order mark. This also pins the column order, the
    // semicolon and the CRLF line ends.
    EXPECT_TRUE(written.startsWith("\xEF\xBB\xBF" "name_latin;variant;germYear;diameter;hedgeLength;copies;plantStatus\r\n"));
    // A whole diameter keeps one decimal, so 2.0 is not shortened to 2. The missing hedge length
    // leaves nothing between its two semicolons, which keeps the later cells in their columns.
    EXPECT_TRUE(written.contains("Malus domestica;\"Boskoop; \"\"old\"\"\";2019;2.0;;3;idea_of_removal\r\n"));
    // No line break follows the last row, and a missing variant and year leave two empty cells.
    EXPECT_TRUE(written.endsWith("Corylus avellana;;;0.1;12.5;0;inpot"));

    // Garden 9 differs from the exported garden 3 on purpose: the file holds no garden id, so the
    // result has to take the one passed in.
    const auto outcome = helper.readPlants(written, 9, catalogue());
    ASSERT_FALSE(outcome.error);
    // Stops the test on a wrong count, because the loop below indexes both lists up to 1.
    ASSERT_EQ(outcome.plants.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const GardenPlant::Fields &in = garden[i].fields();
        const GardenPlant::Fields &out = outcome.plants[i].fields();
        EXPECT_EQ(out.gardenId, 9);
        EXPECT_EQ(out.plant.name_latin(), in.plant.name_latin());
        EXPECT_EQ(out.variant, in.variant);
        EXPECT_EQ(out.germYear, in.germYear);
        EXPECT_EQ(out.diameter, in.diameter);
        EXPECT_EQ(out.hedgeLength, in.hedgeLength);
        EXPECT_EQ(out.isHedge, in.isHedge);
        EXPECT_EQ(out.copies, in.copies);
        EXPECT_EQ(out.plantStatus, in.plantStatus);
        // From here on the values have no column in the file: an imported plant has no id or layer
        // yet, counts as planted and gets the clock's time as its date.
        EXPECT_FALSE(out.id.has_value());
        EXPECT_FALSE(out.layer.has_value());
        EXPECT_TRUE(out.isPlanted);
        EXPECT_EQ(out.addedOn, QDateTime(QDate(2026, 5, 1), QTime(9, 30)));
    }
    EXPECT_TRUE(outcome.plants[0].fields().sublayerPossible);
    EXPECT_FALSE(outcome.plants[1].fields().sublayerPossible);
}

TEST_F(GardenPlantCsvHelperTest, SpreadsheetFilesOfEveryFormImport)
{
    struct Case
    {
        QString file;
        QStringList latin;
        QStringList variants;
    };
    // Variants are listed beside the names to show that the cells stay whole: "Red; late" contains
    // a semicolon, and "été" would be garbled by a wrong text encoding. The comma file also holds
    // a row that matches no plant, so two plants are expected from it and not three.
    const QList<Case> cases{
        {u"semicolon_bom.csv"_qs, {u"Malus domestica"_qs, u"Corylus avellana"_qs}, {u"Boskoop"_qs, QString()}},
        {u"comma.csv"_qs, {u"Malus domestica"_qs, u"Corylus avellana"_qs}, {QString(), QString()}},
        {u"sep_line.csv"_qs, {u"Malus domestica"_qs}, {u"Red; late"_qs}},
        {u"latin1.csv"_qs, {u"Malus domestica"_qs}, {u"Reinette grise du Canada été"_qs}},
    };
    for (const Case &c : cases) {
        const auto outcome = read(c.file);
        ASSERT_FALSE(outcome.error) << c.file.toStdString();
        QStringList latin;
        QStringList variants;
        for (const GardenPlant &plant : outcome.plants) {
            latin.append(plant.plant().name_latin());
            // A missing variant becomes a null QString, which compares equal to an empty one, so
            // QString() in the table covers both.
            variants.append(plant.fields().variant.value_or(QString()));
        }
        EXPECT_EQ(latin, c.latin) << c.file.toStdString();
        EXPECT_EQ(variants, c.variants) << c.file.toStdString();
    }
}

// A cell that cannot be used costs its own value and not the whole row. The hazelnut row loses its
// diameter but still imports with its hedge length, one copy and the status `idea`.
TEST_F(GardenPlantCsvHelperTest, CellsAreReadByTheFormatsRules)
{
    const auto semicolon = read(u"semicolon_bom.csv"_qs);
    ASSERT_EQ(semicolon.plants.size(), 2);
    const GardenPlant::Fields &apple = semicolon.plants[0].fields();
    EXPECT_EQ(apple.germYear, 2019);
    EXPECT_EQ(apple.diameter, 4.5);
    EXPECT_EQ(apple.copies, 2);
    const GardenPlant::Fields &hazel = semicolon.plants[1].fields();
    EXPECT_FALSE(hazel.diameter.has_value()) << "a decimal comma is no diameter";
    EXPECT_EQ(hazel.hedgeLength, 12.5);
    EXPECT_TRUE(hazel.isHedge);
    EXPECT_EQ(hazel.copies, 1) << "empty copies";
    EXPECT_EQ(hazel.plantStatus, PlantStatus::idea);

    // Upper-case common name and a synonym match; "Idea" is no status name.
    const auto comma = read(u"comma.csv"_qs);
    ASSERT_EQ(comma.plants.size(), 2);
    EXPECT_EQ(comma.plants[0].fields().copies, 3);
    EXPECT_EQ(comma.plants[0].fields().plantStatus, PlantStatus::planted);
    EXPECT_EQ(comma.plants[0].fields().diameter, 1.5);
    EXPECT_EQ(comma.plants[1].plant().name_latin(), u"Corylus avellana"_qs);
    // A written 0 stays 0, unlike the empty cell above, which gives 1.
    EXPECT_EQ(comma.plants[1].fields().copies, 0);
    EXPECT_EQ(comma.plants[1].fields().plantStatus, PlantStatus::idea);
    // A name without a match is listed here and is no error; the rows around it still import.
    EXPECT_EQ(comma.notFound, QStringList{u"Unknownia rara"_qs});

    const auto sep = read(u"sep_line.csv"_qs);
    ASSERT_EQ(sep.plants.size(), 1);
    // The length is present but zero, so the value is kept while the plant does not become a
    // hedge.
    EXPECT_EQ(sep.plants[0].fields().hedgeLength, 0.0);
    EXPECT_FALSE(sep.plants[0].fields().isHedge);
}

TEST_F(GardenPlantCsvHelperTest, SeparatorDetectionScoresConsistentCounts)
{
    struct Case
    {
        QString text;
        QChar separator;
    };
    // In the first text the semicolon occurs twice in each line and the comma just once in the
    // whole text, so the decimal comma does not win. The comma is also the answer when no
    // candidate occurs. In the last text comma and semicolon both occur once per line, and the
    // comma is tried first.
    const QList<Case> cases{
        {u"a;b;c\n1;2,5;3\n4;5;6"_qs, u';'},
        {u"a,b\n1,2\n"_qs, u','},
        {u"a\tb\tc\n1\t2\t3"_qs, u'\t'},
        {u"a|b\n1|2"_qs, u'|'},
        {u"single column\nvalue"_qs, u','},
        {u"a,b;c\n1,2;3"_qs, u','},   // a tie goes to the earlier candidate
    };
    for (const Case &c : cases)
        EXPECT_EQ(CsvTable::detectSeparator(c.text), c.separator) << c.text.toStdString();
}

// Checked at two levels: readPlants reports the line in its outcome, and the full import turns
// that into a message for the user.
TEST_F(GardenPlantCsvHelperTest, AFileThatIsNoCsvNamesItsLineAndImportsNothing)
{
    const auto outcome = read(u"malformed.csv"_qs);
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->line, 3);
    EXPECT_TRUE(outcome.plants.isEmpty());

    const auto afterQuote = helper.readPlants("name_latin;variant\nMalus domestica;\"a\"b\n", 1, catalogue());
    ASSERT_TRUE(afterQuote.error.has_value());
    EXPECT_EQ(afterQuote.error->line, 2);

    RecordingScreen screen;
    screen.file = QStringLiteral(HORTANA_TEST_DATA_DIR "/csv/malformed.csv");
    // The file is announced as selected before it is parsed, so that message comes first even
    // though the import then fails.
    const QList<GardenPlant> imported = awaitTask(helper.importGardenPlantsFromCsv(7, screen, true));
    EXPECT_TRUE(imported.isEmpty());
    EXPECT_EQ(screen.texts(), (QStringList{u"tCSV_FILE_SELECTED"_qs, u"tCSV_IMPORT_MALFORMED line=3"_qs}));
}

TEST_F(GardenPlantCsvHelperTest, TheImportTellsTheUserWhatHappened)
{
    struct Case
    {
        std::optional<QString> file;
        bool catalogueFails;
        QStringList messages;
        qsizetype plants;
    };
    const QString data = QStringLiteral(HORTANA_TEST_DATA_DIR "/csv/");
    // An empty file ends after the selection message, while a file with just a header is also
    // reported as empty. When the catalogue fails, the import goes on with nothing to match
    // against, so the apple of the sep_line file turns up as not found.
    const QList<Case> cases{
        {std::nullopt, false, {u"tNO_FILE_SELECTED"_qs}, 0},
        {data + u"empty.csv"_qs, false, {u"tCSV_FILE_SELECTED"_qs}, 0},
        {data + u"header_only.csv"_qs, false, {u"tCSV_FILE_SELECTED"_qs, u"tCSV_IMPORT_EMPTY"_qs}, 0},
        {data + u"comma.csv"_qs, false,
         {u"tCSV_FILE_SELECTED"_qs, u"tCSV_IMPORT_SUCCESS count=2"_qs, u"tNOT_FOUND: Unknownia rara"_qs}, 2},
        {data + u"sep_line.csv"_qs, true,
         {u"tCSV_FILE_SELECTED"_qs, u"tCSV_IMPORT_EMPTY"_qs, u"tNOT_FOUND: Malus domestica"_qs}, 0},
    };
    for (const Case &c : cases) {
        RecordingScreen screen;
        screen.file = c.file;
        // Set in each round, as the plants object is shared by the loop and would otherwise keep
        // the previous case's value.
        plants.fail = c.catalogueFails;
        const QList<GardenPlant> imported = awaitTask(helper.importGardenPlantsFromCsv(7, screen, true));
        EXPECT_EQ(imported.size(), c.plants) << c.file.value_or(u"(cancelled)"_qs).toStdString();
        EXPECT_EQ(screen.texts(), c.messages) << c.file.value_or(u"(cancelled)"_qs).toStdString();
        // The same import with its last argument false must stay silent, even in the cases that
        // otherwise report a problem.
        RecordingScreen quiet;
        quiet.file = c.file;
        (void)awaitTask(helper.importGardenPlantsFromCsv(7, quiet, false));
        EXPECT_TRUE(quiet.messages.isEmpty());
    }
}

TEST_F(GardenPlantCsvHelperTest, ExportsNeverOverwriteAnEarlierOne)
{
    domain::Garden::Fields fields;
    fields.name = u"My Garden"_qs;
    const domain::Garden garden(fields);
    RecordingScreen screen;
    // An empty plant list is enough to get a file. The first export has to finish before the
    // second starts, because the second avoids the name by finding it on disk.
    const auto first = awaitTask(helper.exportGardenPlantsToCsv({}, garden, screen, true));
    const auto second = awaitTask(helper.exportGardenPlantsToCsv({}, garden, screen, true));
    const QString folder = QDir(documents.path()).filePath(u"exports"_qs);
    ASSERT_TRUE(first && second);
    // The space in the garden's name becomes an underscore, and a number is appended to the base
    // name when that name is taken.
    EXPECT_EQ(*first, QDir(folder).filePath(u"My_Garden_csv.csv"_qs));
    EXPECT_EQ(*second, QDir(folder).filePath(u"My_Garden_csv_1.csv"_qs));
    ASSERT_EQ(screen.messages.size(), 2);
    EXPECT_EQ(screen.messages[1].text, u"tCSV_SUCCESSFULLY_SAVED: "_qs + *second);
    EXPECT_FALSE(screen.messages[1].durationMs.has_value());
    // Runs what the user would trigger from the message: it opens the exports folder and not the
    // file.
    screen.messages[1].action();
    EXPECT_EQ(screen.opened, QStringList{folder});

    // A folder in the way of a name does not count as a file; other names continue before the last dot.
    QDir(folder).mkdir(u"plants.geo.json"_qs);
    EXPECT_EQ(services::FileExportHelper::getUniqueFilePath(u"plants.geo.json"_qs, folder),
              QDir(folder).filePath(u"plants.geo.json"_qs));
    // Opening for writing creates the file, and the temporary object closes it at the end of the
    // statement. The name has no dot, so the number goes at the very end: garden_1.
    QFile(QDir(folder).filePath(u"garden"_qs)).open(QIODevice::WriteOnly);
    EXPECT_EQ(services::FileExportHelper::getUniqueFilePath(u"garden"_qs, folder), QDir(folder).filePath(u"garden_1"_qs));

    // A folder that cannot be written: no file, the error message.
    QTemporaryDir blocked;
    QFile(QDir(blocked.path()).filePath(u"exports"_qs)).open(QIODevice::WriteOnly);   // a file where the folder belongs
    GardenPlantCsvHelper failing(plants, echo(), blocked.path());
    RecordingScreen failed;
    EXPECT_FALSE(awaitTask(failing.exportGardenPlantsToCsv({}, garden, failed, true)).has_value());
    EXPECT_EQ(failed.texts(), QStringList{u"tERROR_WHILE_SAVING_FILE"_qs});
}

TEST_F(GardenPlantCsvHelperTest, AddingToTheGardenIsAllOrNothing)
{
    const QList<GardenPlant> rows = read(u"semicolon_bom.csv"_qs).plants;
    ASSERT_EQ(rows.size(), 2);
    FailingGarden garden;
    const auto added = awaitTask(GardenPlantCsvHelper::addAllToGarden(garden, rows));
    ASSERT_TRUE(added.has_value());
    EXPECT_EQ(added->size(), 2);
    EXPECT_EQ(garden.stored.size(), 2);

    FailingGarden failing;
    // The first row is stored as -1 and the second add fails, so there is one plant to take back.
    failing.failAt = 1;
    const auto failed = awaitTask(GardenPlantCsvHelper::addAllToGarden(failing, rows));
    ASSERT_FALSE(failed.has_value());
    // The caller gets the failure of the add itself, and undoing the first plant must not replace
    // it.
    EXPECT_EQ(failed.error()->className(), u"InsertFailure"_qs);
    EXPECT_TRUE(failing.stored.isEmpty()) << "the plant added before the failure stays";
}

} // namespace
} // namespace hortana::test
