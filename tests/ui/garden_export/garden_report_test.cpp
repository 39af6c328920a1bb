// A garden's PDF report as a person checks it with poppler's tools: which runs it has and
// on which pages, the footer of each page, the file's name in the export folder, one photo
// request per catalogue plant, the messages on the page, and the header and dashboard
// pictures as drawn.
#include "ui/pdf/pdf_tools_fixture.h"

#include "services/export/dashboard_snapshot_section.h"
#include "services/export/garden_pdf_exporter.h"
#include "services/export/header_section.h"
#include "services/pdf/pdf_asset_loader.h"
#include "support/await_task.h"
#include "support/picture_server.h"

#include <QNetworkAccessManager>
#include <QPainter>
#include <QThread>

using namespace hortana;
using services::ExportConfig;
using services::ExportProfile;
using services::ExportSectionKind;
using services::MessageColor;
using services::pdf::ElementPtr;
using services::pdf::SectionGroup;
using services::pdf::SectionOutput;

namespace {

// The page's messages as it shows them, and whether the waiting one was taken down.
class RecordingScreen final : public services::ExportScreen
{
public:
    void showMessage(services::ScreenMessage message) override { shown.append(message); }
    // Both kinds of message go into the same list, so its order is the order on the page and the
    // waiting message stands first. The closure points at this object, which the environment's
    // shared pointer keeps alive during an export.
    std::function<void()> showUntilDismissed(services::ScreenMessage message) override
    {
        shown.append(message);
        return [this] { ++dismissed; };
    }
    void openFolder(QString) override {}

    // The texts without colour or action, for comparing a whole run of messages at once.
    [[nodiscard]] QStringList texts() const
    {
        QStringList all;
        for (const services::ScreenMessage &m : shown)
            all.append(m.text);
        return all;
    }

    QList<services::ScreenMessage> shown;
    int dismissed = 0;
};

// A section that answers what a test gives it.
class GivenSection final : public services::pdf::PdfSection
{
public:
    explicit GivenSection(SectionOutput output, std::function<void()> onBuild = {})
        : m_output(std::move(output)), m_onBuild(std::move(onBuild))
    {
    }
    // The hook runs before the output is handed over, that is in the middle of the export. Tests
    // use it to leave the page, to cancel, or to see that a section was reached at all.
    QCoro::Task<SectionOutput> build(const services::pdf::ExportContext &) override
    {
        if (m_onBuild)
            m_onBuild();
        co_return m_output;
    }

private:
    SectionOutput m_output;
    std::function<void()> m_onBuild;
};

ElementPtr line(const QString &text)
{
    return services::pdf::text(text);
}

// An unsplittable block this many points high.
ElementPtr block(double height)
{
    // It paints nothing; its height alone decides whether it fits on a page, and no text of its
    // own can be mistaken for a footer.
    return services::pdf::canvas(QSizeF(200, height), [](QPainter &) {});
}

// `id` is the plant in the garden and `catalogueId` the catalogue entry it is an example of, so
// several plants can share the latter. Without a photo the image list stays unset.
domain::GardenPlant plantOf(qint64 id, qint64 catalogueId, const QString &latin, const QString &photo = {})
{
    domain::GardenPlant::Fields f;
    f.id = id;
    f.gardenId = 3;
    domain::PlantArgs args;
    if (!photo.isEmpty())
        args.image_card_url = QStringList{photo};
    // The first word of the Latin name doubles as the common name: "Malus domestica" becomes
    // "Malus".
    f.plant = domain::Plant(catalogueId, latin.section(u' ', 0, 0), latin, args);
    return domain::GardenPlant(f);
}

ExportConfig sectionsOf(QList<ExportSectionKind> kinds)
{
    // The list is passed on as given: its order is the report's order, and a kind named twice
    // appears twice.
    return ExportConfig::forProfile(ExportProfile::custom).copyWith({.sections = std::move(kinds)});
}

// Runs the real exporter against a temporary folder. The environment's functions read the
// fixture's members when they are called, so a test may change `mounted`, `given` or the garden
// after SetUp, and even during an export.
class GardenReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        domain::Garden::Fields g;
        g.id = 3;
        g.name = u"Mein Garten 2024!"_qs;
        g.location = u"Kassel"_qs;
        g.hardinessZone = 7;
        g.size = 120;
        // Two plants of two species, the figures the header's line is checked against.
        g.gardenPlants = {plantOf(11, 101, u"Malus domestica"_qs), plantOf(12, 102, u"Pyrus communis"_qs)};
        garden = domain::Garden(g);

        // Shared with the environment, so the test can read the messages after the export.
        env.screen = screen;
        env.mounted = [this] { return mounted; };
        env.locale = QLocale(u"de_DE"_qs);
        env.documentsDir = documents.path();
        // Short section titles, so that a footer's left cell shows them whole.
        env.sections.texts = [](const QString &key, const QVariantMap &) {
            // Other keys come back unchanged, which is why most expected texts below are keys.
            static const QHash<QString, QString> titles{{u"tEXPORT_SECTION_HEADER"_qs, u"Kopf"_qs},
                                                        {u"tEXPORT_SECTION_OVERVIEW"_qs, u"Übersicht"_qs},
                                                        {u"tEXPORT_SECTION_PLANT_PORTRAITS"_qs, u"Porträts"_qs}};
            return titles.value(key, key);
        };
        // A fixed day, so the header's date is the same whenever the tests run: 15. Juni 2024 in
        // the German locale.
        env.sections.now = [] { return QDateTime(QDate(2024, 6, 15), QTime(12, 0)); };
        env.snapshots = [this](qint64 gardenId) { return snapshots.list(gardenId); };
        // Stands in for the result dialog: the path is noted and the export goes on at once.
        env.showResult = [this](QString path) -> QCoro::Task<void> {
            results.append(path);
            co_return;
        };
    }

    // Blocks until the export is over and gives the file's path, or std::nullopt when none was
    // written. It passes no notes; tests that need them call the exporter themselves.
    std::optional<QString> exportWith(ExportConfig config)
    {
        return test::awaitTask(services::exportGardenToPDF(garden, std::move(config), env, {}, {}));
    }
    // Each listed kind answers the given output; the others build as the app builds them.
    void answer(ExportSectionKind kind, SectionOutput output, std::function<void()> onBuild = {})
    {
        // A second answer for the same kind replaces the first, hook included.
        given.insert(kind, {std::move(output), std::move(onBuild)});
        env.sectionFor = [this](ExportSectionKind k) -> std::unique_ptr<services::pdf::PdfSection> {
            // Builds a new section for each request, since the exporter takes ownership; a kind
            // listed twice in the configuration therefore works as well.
            if (given.contains(k))
                return std::make_unique<GivenSection>(given.value(k).first, given.value(k).second);
            return services::SectionFactory::build(k, env.sections);
        };
    }
    // The report written at `path`, as poppler's tools read it.
    static std::unique_ptr<test::PdfFile> writtenAt(const QString &path)
    {
        QFile written(path);
        // An EXPECT, because ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(written.open(QIODevice::ReadOnly)) << path.toStdString();
        return std::make_unique<test::PdfFile>(written.readAll());
    }
    QString exportsFolder() const { return documents.filePath(u"exports"_qs); }

    // Layers A, B and U (an empty category), copies, a variant, one plant of each status, and
    // notes with photos: the garden's own in `data`, a plant's from `photos`. The garden's
    // note and the plant's.
    std::pair<domain::Note, domain::Note> useFixtureGarden(const QTemporaryDir &data, const test::PictureServer &photos,
                                                           QNetworkAccessManager &network)
    {
        const QString gardenPhoto = data.filePath(u"garden.png"_qs);
        {
            // The inner scope closes the file before anyone reads it, so the picture is complete
            // on disk.
            QFile file(gardenPhoto);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(test::PictureServer::png(QColor(0xE5, 0x39, 0x35), {400, 300}));
        }
        // The pointer and the local folder belong to the caller, so both must live until the
        // export has finished.
        env.sections.notePhotos.network = &network;
        env.sections.notePhotos.localFolders = {data.path()};

        struct Entry
        {
            qint64 id;
            QString latin;
            QString category;
            domain::PlantStatus status;
            qint64 copies;
            QString variant;
        };
        // With copies this makes 1 + 3 + 1 + 1 + 2 + 1 = 9 plants. By layer, A has 1, B has 3 + 1
        // + 1 = 5 and the empty category, shown as U, has 2 + 1 = 3.
        const Entry entries[] = {
            {21, u"Juglans regia"_qs, u"A"_qs, domain::PlantStatus::planted, 1, {}},
            {22, u"Malus domestica"_qs, u"B"_qs, domain::PlantStatus::idea, 3, u"Boskoop"_qs},
            {23, u"Malus domestica"_qs, u"B"_qs, domain::PlantStatus::inpot, 1, u"Topaz"_qs},
            {24, u"Pyrus communis"_qs, u"B"_qs, domain::PlantStatus::dead, 1, {}},
            {25, u"Allium ursinum"_qs, u""_qs, domain::PlantStatus::transplanted, 2, {}},
            {26, u"Urtica dioica"_qs, u""_qs, domain::PlantStatus::idea_of_removal, 1, {}},
        };
        // Starts from the garden made in SetUp, so its name, place, zone and size stay; its two
        // plants are cleared.
        domain::Garden::Fields g = garden.fields();
        g.gardenPlants.clear();
        for (const Entry &entry : entries) {
            domain::PlantArgs args;
            args.category = entry.category;
            // What the season calendar lists: apples flower in phases 2 and 3 and bear fruit
            // eaten raw in 7, walnuts flower in 3.
            if (entry.latin == u"Malus domestica"_qs) {
                args.blossom_months = u"2, 3"_qs;
                args.blossom_color = u"rosa"_qs;
                args.harvestmonth_fruit = u"7"_qs;
                args.edible_raw = u"TRUE"_qs;
            } else if (entry.latin == u"Juglans regia"_qs) {
                args.blossom_months = u"3"_qs;
            }
            domain::GardenPlant::Fields f;
            f.id = entry.id;
            f.gardenId = 3;
            // Every entry gets its own catalogue id, 122 and 123 for the two apples, yet the
            // report counts five species and not six: species are told apart by Latin name.
            f.plant = domain::Plant(entry.id + 100, entry.latin.section(u' ', 0, 0), entry.latin, args);
            f.plantStatus = entry.status;
            f.copies = entry.copies;
            // Left unset for an empty text, so that such a plant has no variant at all rather than
            // an empty one.
            if (!entry.variant.isEmpty())
                f.variant = entry.variant;
            g.gardenPlants.append(domain::GardenPlant(f));
        }
        garden = domain::Garden(g);
        domain::Note own;
        own.id = u"n1"_qs;
        // Has a garden id and no plant id, which makes it the garden's own note.
        own.gardenId = u"3"_qs;
        own.photos = {domain::NotePhoto{.id = u"p1"_qs, .noteId = u"n1"_qs, .photoPath = gardenPhoto}};
        domain::Note plantNote;
        plantNote.id = u"n2"_qs;
        // Belongs to plant 22, the Boskoop apple, and its photo comes over the network from the
        // picture server.
        plantNote.gardenPlantId = u"22"_qs;
        plantNote.photos = {domain::NotePhoto{.id = u"p2"_qs, .noteId = u"n2"_qs, .photoPath = photos.url()}};
        return {own, plantNote};
    }

    QTemporaryDir documents;
    QTemporaryDir snapshotRoot;
    // Must stay below snapshotRoot: members are initialised in the order of their declaration, and
    // this one takes the folder's path.
    services::MapSnapshotService snapshots{snapshotRoot.path()};
    domain::Garden garden{domain::Garden::Fields{}};
    std::shared_ptr<RecordingScreen> screen = std::make_shared<RecordingScreen>();
    // Read through env.mounted at each call, so a hook can turn it off while an export is running.
    bool mounted = true;
    QStringList results;
    services::GardenPdfExportEnvironment env;
    // The outputs set by answer(), looked up when the exporter asks for a section, not when the
    // environment is set up.
    QHash<ExportSectionKind, std::pair<SectionOutput, std::function<void()>>> given;
};

TEST_F(GardenReportTest, NoSectionsGiveTheMessageAndNoFile)
{
    // Without plants the overview and the cards have nothing to show either.
    domain::Garden::Fields g = garden.fields();
    g.gardenPlants.clear();
    garden = domain::Garden(g);
    // Nothing asked for, and sections that turn out empty, have to end the same way.
    for (const QList<ExportSectionKind> &kinds :
         {QList<ExportSectionKind>{}, QList<ExportSectionKind>{ExportSectionKind::overview, ExportSectionKind::plantCards}}) {
        // The fixture keeps its screen through both rounds, so the first one's messages are
        // removed.
        screen->shown.clear();
        EXPECT_EQ(exportWith(sectionsOf(kinds)), std::nullopt);
        EXPECT_EQ(screen->texts(), (QStringList{u"tWAIT_FOR_PDF_EXPORT"_qs, u"tEXPORT_NOTHING_TO_RENDER"_qs}));
        // A missing folder and an empty one are both fine; what matters is that no file is in it.
        EXPECT_FALSE(QDir(exportsFolder()).exists() && !QDir(exportsFolder()).isEmpty());
    }
    // One for each round: the waiting message is taken down also when there is nothing to print.
    EXPECT_EQ(screen->dismissed, 2);
    EXPECT_TRUE(results.isEmpty());
}

TEST_F(GardenReportTest, TheHeaderTwiceIsTwoRunsEachOnAPageOfItsOwnWithItsFooter)
{
    const std::optional<QString> path = exportWith(sectionsOf({ExportSectionKind::header, ExportSectionKind::header}));
    ASSERT_TRUE(path.has_value()) << screen->texts().join(u", "_qs).toStdString();
    // The result dialog is given the same path that the caller gets back.
    EXPECT_EQ(results, QStringList{*path});
    EXPECT_EQ(screen->texts(), QStringList{u"tWAIT_FOR_PDF_EXPORT"_qs});
    EXPECT_EQ(screen->dismissed, 1);
    const std::unique_ptr<test::PdfFile> report = writtenAt(*path);
    const test::PdfFile &file = *report;
    ASSERT_EQ(file.pageCount(), 2);
    // Both pages carry the full header, while the page number counts through the whole report:
    // 1/2, then 2/2.
    for (int page = 1; page <= 2; ++page) {
        const QString text = file.text(page).simplified();
        EXPECT_TRUE(text.startsWith(u"tMYGARDEN: Mein Garten 2024! Kassel"_qs)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"tCLIMATEZONE 7 · 120 m² · 2 tPLANTS · 2 tSPECIES"_qs)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"tDATE: 15. Juni 2024"_qs)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"Mein Garten 2024! — Kopf Hortana-App Seite %1/2"_qs.arg(page)))
            << text.toStdString();
    }
    (void)file.page(1, 80, u"garden_report_header"_qs);
}

TEST_F(GardenReportTest, GroupsMakeRunsOfTheirOwnAndEmptyGroupsBesideElementsMakeNothing)
{
    // Having groups at all makes the exporter go by groups, so the loose text is dropped, and as
    // both groups are empty the section adds no page.
    answer(ExportSectionKind::overview, SectionOutput{{line(u"ungrouped text"_qs)},
                                                      {SectionGroup{u"Schicht A"_qs, {}}, SectionGroup{u"Schicht B"_qs, {}}}});
    // Of three groups the middle one is empty and skipped; B and K each start a run, which makes
    // the two pages expected below.
    answer(ExportSectionKind::plantPortraits,
           SectionOutput{{}, {SectionGroup{u"Schicht B"_qs, {line(u"Apfel"_qs)}}, SectionGroup{u"Schicht C"_qs, {}},
                              SectionGroup{u"Schicht K"_qs, {line(u"Birne"_qs)}}}});
    const std::optional<QString> path =
        exportWith(sectionsOf({ExportSectionKind::overview, ExportSectionKind::plantPortraits}));
    ASSERT_TRUE(path.has_value());
    const std::unique_ptr<test::PdfFile> report = writtenAt(*path);
    const test::PdfFile &file = *report;
    ASSERT_EQ(file.pageCount(), 2);
    // The text stood beside groups and must not have found its way into another run.
    EXPECT_FALSE(file.text().contains(u"ungrouped text"_qs));
    // A long left cell wraps within its third of the width rather than lose its end.
    for (const auto &[page, group] : {std::pair{1, u"Schicht B"_qs}, std::pair{2, u"Schicht K"_qs}}) {
        const QString text = file.text(page).simplified();
        // The group's name is looked for separately from the title, since the wrapped cell may
        // have the other cells' text between its lines.
        EXPECT_TRUE(text.contains(u"Mein Garten 2024! — Porträts ·"_qs) && text.contains(group) &&
                    text.contains(u"Hortana-App Seite %1/2"_qs.arg(page)))
            << text.toStdString();
    }
}

TEST_F(GardenReportTest, TheFileIsNamedAfterTheGardenAndNeverOverwritesAnEarlierOne)
{
    // What may not stand in the name becomes an underscore, one for each unbroken stretch. In the
    // second name Ö gives one, the hyphens stay, and the four characters of "/../" give one
    // together, so no path can be formed.
    EXPECT_EQ(services::safeReportFileName(u"Mein Garten 2024!"_qs), u"Mein_Garten_2024_"_qs);
    EXPECT_EQ(services::safeReportFileName(u"Öko--Beet/../x"_qs), u"_ko--Beet_x"_qs);
    const std::optional<QString> first = exportWith(sectionsOf({ExportSectionKind::header}));
    const std::optional<QString> second = exportWith(sectionsOf({ExportSectionKind::header}));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(QFileInfo(*first).fileName(), u"Mein_Garten_2024_.pdf"_qs);
    // The plain name is taken by the first report, so _1 goes before the ending; with the
    // underscore that replaced the exclamation mark this makes two in a row.
    EXPECT_EQ(QFileInfo(*second).fileName(), u"Mein_Garten_2024__1.pdf"_qs);
    EXPECT_EQ(QFileInfo(*first).absolutePath(), QFileInfo(exportsFolder()).absoluteFilePath());
}

TEST_F(GardenReportTest, PlantsOfOneCataloguePlantCauseOneRequest)
{
    test::PictureServer photos(test::PictureServer::png(Qt::darkGreen));
    QNetworkAccessManager network;
    env.plantImage = [&network](QString url) { return services::pdf::loadPlantImage(network, url); };
    domain::Garden::Fields g = garden.fields();
    // Four plants but two catalogue ids: 101 three times with the same picture address, and 102
    // once.
    g.gardenPlants = {plantOf(11, 101, u"Malus domestica"_qs, photos.url(u"apfel.png"_qs)),
                      plantOf(12, 101, u"Malus domestica"_qs, photos.url(u"apfel.png"_qs)),
                      plantOf(13, 101, u"Malus domestica"_qs, photos.url(u"apfel.png"_qs)),
                      plantOf(14, 102, u"Pyrus communis"_qs, photos.url(u"birne.png"_qs))};
    garden = domain::Garden(g);
    // The given section draws no photo itself, so the requests counted below are made by the
    // exporter for the plants, before or beside the section.
    answer(ExportSectionKind::plantCards, SectionOutput{{line(u"Karten"_qs)}, {}});
    ASSERT_TRUE(exportWith(sectionsOf({ExportSectionKind::plantCards})).has_value());
    EXPECT_EQ(photos.requests(), 2);

    // Without cards or portraits no photo is fetched at all.
    ASSERT_TRUE(exportWith(sectionsOf({ExportSectionKind::header})).has_value());
    // The server's count runs on from the first export, so an unchanged 2 means that the second
    // one asked for nothing.
    EXPECT_EQ(photos.requests(), 2);
}

TEST_F(GardenReportTest, ARunThatFitsOnlyWithoutItsFooterLosesItAndTheOthersKeepTheirs)
{
    // The height left inside the margins. A block 4 points lower fits on the page but leaves no
    // room for a footer; one 20 points higher doesn't fit even without one.
    const double page = services::pdf::PageFormat::a4().contentHeight();
    answer(ExportSectionKind::overview, SectionOutput{{block(page - 4)}, {}});
    answer(ExportSectionKind::seasonCalendar, SectionOutput{{line(u"Kalender"_qs)}, {}});
    answer(ExportSectionKind::plantCards, SectionOutput{{block(page + 20)}, {}});
    // Four runs are asked for. The oversized cards drop out, leaving calendar, overview and
    // calendar as pages 1, 2 and 3.
    const std::optional<QString> path = exportWith(
        sectionsOf({ExportSectionKind::seasonCalendar, ExportSectionKind::overview, ExportSectionKind::plantCards,
                    ExportSectionKind::seasonCalendar}));
    ASSERT_TRUE(path.has_value());
    const std::unique_ptr<test::PdfFile> report = writtenAt(*path);
    const test::PdfFile &file = *report;
    // The cards fit on no page at all and are left out.
    ASSERT_EQ(file.pageCount(), 3);
    EXPECT_TRUE(file.text(1).contains(u"Seite 1/3"_qs));
    // The page without a footer still counts, so the one after it reads 3/3 and not 2/2.
    EXPECT_FALSE(file.text(2).contains(u"Hortana-App"_qs)) << file.text(2).toStdString();
    EXPECT_TRUE(file.text(3).contains(u"Seite 3/3"_qs));
}

TEST_F(GardenReportTest, PageThreeOfSevenReadsSeiteThreeOfSevenBesideTheProduct)
{
    QList<ElementPtr> pages;
    // Five texts with four breaks between them make a run of five pages.
    for (int i = 1; i <= 5; ++i) {
        if (i > 1)
            pages << services::pdf::pageBreak();
        pages << line(u"Seite des Abschnitts %1"_qs.arg(i));
    }
    answer(ExportSectionKind::overview, SectionOutput{pages, {}});
    answer(ExportSectionKind::seasonCalendar, SectionOutput{{line(u"Kalender"_qs)}, {}});
    // 1 + 5 + 1 = 7 pages, of which the third is the second page of the overview; a number counted
    // per run would read 2 there.
    const std::optional<QString> path = exportWith(
        sectionsOf({ExportSectionKind::seasonCalendar, ExportSectionKind::overview, ExportSectionKind::seasonCalendar}));
    ASSERT_TRUE(path.has_value());
    const std::unique_ptr<test::PdfFile> report = writtenAt(*path);
    const test::PdfFile &file = *report;
    ASSERT_EQ(file.pageCount(), 7);
    // Exactly one line with the product's name means that the three cells stand side by side in
    // one row of the laid-out text.
    const QStringList footer = file.text(3).split(u'\n', Qt::SkipEmptyParts).filter(u"Hortana-App"_qs);
    ASSERT_EQ(footer.size(), 1) << file.text(3).toStdString();
    EXPECT_EQ(footer.front().simplified(), u"Mein Garten 2024! — Übersicht Hortana-App Seite 3/7"_qs);
    EXPECT_TRUE(footer.front().trimmed().endsWith(u"Seite 3/7"_qs));
    (void)file.page(3, 80, u"garden_report_footer"_qs);
}

TEST_F(GardenReportTest, LeavingThePageMidExportStillWritesTheFileWithoutDialogOrMessages)
{
    // The page is left while the section is being built, after the waiting message has gone up and
    // before the file is written.
    answer(ExportSectionKind::overview, SectionOutput{{line(u"Übersicht"_qs)}, {}}, [this] { mounted = false; });
    const std::optional<QString> path = exportWith(sectionsOf({ExportSectionKind::overview}));
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(QFileInfo::exists(*path));
    EXPECT_TRUE(results.isEmpty());
    EXPECT_EQ(screen->texts(), QStringList{u"tWAIT_FOR_PDF_EXPORT"_qs});
    // The waiting message is taken down even though the page is gone.
    EXPECT_EQ(screen->dismissed, 1);
}

TEST_F(GardenReportTest, AMissingBannerLeavesOutOnlyTheHeader)
{
    // Only the banner is missing; fonts and other files still come from the resources, so nothing
    // else has a reason to fail.
    env.sections.assets = [](const QString &path) -> std::optional<QByteArray> {
        if (path.contains(u"banner"_qs))
            return std::nullopt;
        return services::pdf::readResourceAsset(path);
    };
    answer(ExportSectionKind::overview, SectionOutput{{line(u"Übersicht"_qs)}, {}});
    const std::optional<QString> path = exportWith(sectionsOf({ExportSectionKind::header, ExportSectionKind::overview}));
    ASSERT_TRUE(path.has_value());
    const std::unique_ptr<test::PdfFile> report = writtenAt(*path);
    const test::PdfFile &file = *report;
    // One page is left, the overview's; a failed section leaves no blank page behind.
    EXPECT_EQ(file.pageCount(), 1);
    EXPECT_FALSE(file.text().contains(u"tMYGARDEN"_qs));
    EXPECT_TRUE(file.text().contains(u"Übersicht"_qs));
}

TEST_F(GardenReportTest, AFolderThatCannotBeWrittenGivesTheRedMessageWithTheError)
{
    // A plain file in the place of the export folder makes creating the folder fail. This works
    // for any user, whereas removed write permission wouldn't stop an administrator.
    QFile blocker(documents.filePath(u"exports"_qs));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(exportWith(sectionsOf({ExportSectionKind::header})), std::nullopt);
    ASSERT_EQ(screen->shown.size(), 2);
    EXPECT_EQ(screen->shown.back().color, MessageColor::red);
    EXPECT_TRUE(screen->shown.back().text.startsWith(u"tERROR_WHILE_SAVING_FILE: "_qs)) << screen->shown.back().text.toStdString();
    // Longer than its prefix, so the error's own text follows the colon.
    EXPECT_GT(screen->shown.back().text.size(), QString(u"tERROR_WHILE_SAVING_FILE: "_qs).size());
    EXPECT_EQ(screen->dismissed, 1);
    EXPECT_TRUE(results.isEmpty());
}


TEST_F(GardenReportTest, TheHeaderEndsInTheStatisticsPanelAndAGardenWithoutPlantsHasNone)
{
    // Without harvest figures: 0.0 kg and four empty amber bars, so no fill is drawn.
    std::optional<QString> path = exportWith(sectionsOf({ExportSectionKind::header}));
    ASSERT_TRUE(path.has_value()) << screen->texts().join(u", "_qs).toStdString();
    std::unique_ptr<test::PdfFile> report = writtenAt(*path);
    QString text = report->text(1).simplified();
    // Looked for one by one, since the order in which the text tool reads the panel's columns
    // isn't part of the promise.
    for (const QString &expected :
         {u"tEXPORT_STATS_RATINGS"_qs, u"tEXPORT_STATS_RATINGS_HINT"_qs, u"tEXPORT_STATS_YIELD_SS"_qs,
          u"tTOTAL_HARVEST: 0.0 kg"_qs, u"tCALORIES"_qs, u"tFAT"_qs, u"tPROTEIN"_qs,
          u"tEXPORT_STATS_COVERAGE_HINT"_qs, u"tEXPORT_STATS_WILDLIFE"_qs, u"tNECTAR: 0.0"_qs, u"tPOLLEN: 0.0"_qs,
          u"tHONEY: 0.0 kg"_qs, u"tFIREWOOD: ~0.0 rm/tYEAR"_qs})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in " << text.toStdString();
    // The laid-out text draws " %" narrow; each chip's dash is there five times, its outline and itself.
    EXPECT_EQ(text.count(QRegularExpression(u"\\b0 ?%"_qs)), 4) << text.toStdString();
    // Four chips with five dashes each: 20 in all.
    EXPECT_EQ(text.count(u"–"_qs), 4 * 5) << text.toStdString();
    EXPECT_FALSE(text.contains(u"tEXPORT_STATS_AWARDS"_qs)) << text.toStdString();
    const QImage empty = report->page(1, 100, u"garden_report_stats_empty"_qs);
    // No amber at all means that the bars have no fill, while the grey counted next shows that
    // their tracks were drawn.
    EXPECT_EQ(test::pixelsNear(empty, QColor(0xFF, 0xCA, 0x28)), 0);
    EXPECT_GT(test::pixelsNear(empty, QColor(0xEE, 0xEE, 0xEE)), 100);

    // 100 m² at 50 t/ha and 3650 kcal per kg: 250 % of the energy, a full dark green bar.
    domain::Garden::Fields g = garden.fields();
    domain::GardenPlant::Fields hedge = g.gardenPlants.first().fields();
    domain::PlantArgs args;
    args.harvest_ton_per_ha = u"50"_qs;
    args.cal_per_g = u"3650"_qs;
    hedge.plant = domain::Plant(101, u"Malus"_qs, u"Malus domestica"_qs, args);
    // A hedge's area is its length times its diameter: 100 × 1 = 100 m², or 0.01 ha. At 50 t/ha
    // that gives 0.5 t, the 500.0 kg expected below.
    hedge.diameter = 1;
    hedge.isHedge = true;
    hedge.hedgeLength = 100;
    g.gardenPlants = {domain::GardenPlant(hedge)};
    garden = domain::Garden(g);
    path = exportWith(sectionsOf({ExportSectionKind::header}));
    ASSERT_TRUE(path.has_value());
    report = writtenAt(*path);
    text = report->text(1).simplified();
    EXPECT_TRUE(text.contains(u"tTOTAL_HARVEST: 500.0 kg"_qs)) << text.toStdString();
    // 500 kg × 3650 kcal = 1 825 000 kcal, and 250 % of that makes the whole need 730 000 kcal.
    // The figure may pass 100 % while the bar stops at its full width.
    EXPECT_TRUE(text.contains(QRegularExpression(u"tCALORIES 250 ?%"_qs))) << text.toStdString();
    // Its calorie award has no title text here, so the tile shows the award's id.
    EXPECT_TRUE(text.contains(u"tEXPORT_STATS_AWARDS calorie_king"_qs)) << text.toStdString();
    const QImage full = report->page(1, 100, u"garden_report_stats_full"_qs);
    // The full bar spans the track: some 7 pt high and most of the bars' column wide.
    EXPECT_GT(test::pixelsNear(full, QColor(0x38, 0x8E, 0x3C)), 8 * 250);

    g.gardenPlants.clear();
    garden = domain::Garden(g);
    path = exportWith(sectionsOf({ExportSectionKind::header}));
    ASSERT_TRUE(path.has_value());
    text = writtenAt(*path)->text(1).simplified();
    EXPECT_TRUE(text.contains(u"0 tPLANTS"_qs)) << text.toStdString();
    // The common beginning of the panel's keys, so one check covers its titles, hints and awards.
    EXPECT_FALSE(text.contains(u"tEXPORT_STATS"_qs)) << text.toStdString();
}

// One garden and the header line expected for it; std::nullopt leaves the zone or the size
// unknown, which is not the same input as a zero.
struct MetaCase
{
    const char *name;
    std::optional<qint64> zone;
    std::optional<qint64> size;
    QStringList latinNames;
    QString line;
};

class HeaderMetaLineTest : public ::testing::TestWithParam<MetaCase>
{
};

TEST_P(HeaderMetaLineTest, JoinsTheFiguresThatApply)
{
    const MetaCase &c = GetParam();
    domain::Garden::Fields g;
    g.hardinessZone = c.zone;
    g.size = c.size;
    qint64 id = 0;
    for (const QString &latin : c.latinNames) {
        ++id;
        // Each plant gets a catalogue id of its own, so two apples can count as one species only
        // through their Latin name.
        g.gardenPlants.append(plantOf(id, 100 + id, latin));
    }
    const services::pdf::ExportContext context{domain::Garden(g), ExportConfig::forProfile(ExportProfile::quickList)};
    // The function is static and needs no export: a context with the garden and a function for the
    // texts is enough.
    EXPECT_EQ(services::HeaderSection::metaLine(context, [](const QString &key, const QVariantMap &) { return key; }),
              c.line);
}

// Zone and size are left out when unknown, and the size also when it is 0 or below; the plant
// count stays even at 0, while the species vanish with the last plant. The closing function turns
// each case's name into the test's name, so names must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderMetaLineTest,
    ::testing::Values(
        MetaCase{"EveryFigure", 6, 250, {u"Malus domestica"_qs, u"Malus domestica"_qs, u"Pyrus communis"_qs},
                 u"tCLIMATEZONE 6 · 250 m² · 3 tPLANTS · 2 tSPECIES"_qs},
        MetaCase{"SizeZeroAndNoZoneLeaveOnlyTheCounts", std::nullopt, 0, {u"Malus domestica"_qs},
                 u"1 tPLANTS · 1 tSPECIES"_qs},
        MetaCase{"NoPlantsCountZeroAndNoSpecies", 7, std::nullopt, {}, u"tCLIMATEZONE 7 · 0 tPLANTS"_qs},
        MetaCase{"FivePlantsOfThreeSpecies", 7, 120,
                 {u"Malus domestica"_qs, u"Pyrus communis"_qs, u"Malus domestica"_qs, u"Prunus avium"_qs,
                  u"Pyrus communis"_qs},
                 u"tCLIMATEZONE 7 · 120 m² · 5 tPLANTS · 3 tSPECIES"_qs},
        MetaCase{"NoPlantsAndNoFiguresLeaveTheCountAlone", std::nullopt, std::nullopt, {}, u"0 tPLANTS"_qs},
        MetaCase{"MissingLatinNamesCountAsOneEmptyName", std::nullopt, -5, {u""_qs, u"Malus domestica"_qs, u""_qs},
                 u"3 tPLANTS · 2 tSPECIES"_qs}),
    [](const auto &info) { return std::string(info.param.name); });

// The name is put together for the date's formatting. A script appears where the locale's name
// spells it out, as in sr_Latn_RS, and isn't added to de_DE although Qt knows one for it.
TEST(HeaderLocaleTest, NamesLanguageScriptOnlyWhenTheNameCarriesOneAndCountry)
{
    const QList<std::pair<QLocale, QString>> cases = {
        {QLocale(u"de_DE"_qs), u"de_DE"_qs},
        {QLocale(u"en_US"_qs), u"en_US"_qs},
        {QLocale(u"fr_CH"_qs), u"fr_CH"_qs},
        {QLocale(u"sr_Latn_RS"_qs), u"sr_Latn_RS"_qs},
        // An unreadable locale (C, or a name Qt does not know) dates the report in German.
        {QLocale::c(), u"de_DE"_qs},
        {QLocale(u"xx_YY"_qs), u"de_DE"_qs},
    };
    for (const auto &[locale, name] : cases) {
        services::pdf::ExportContext context{domain::Garden(domain::Garden::Fields{}),
                                             ExportConfig::forProfile(ExportProfile::quickList)};
        context.locale = locale;
        EXPECT_EQ(services::HeaderSection::resolveLocale(context), name) << locale.bcp47Name().toStdString();
    }
}

TEST(DashboardPictureBoxTest, TakesTheFullWidthUnlessThatIsTallerThanSixHundredTwentyPoints)
{
    // The width is 482 unless the height would pass 620. 1000 × 2000 at 482 wide would be 964
    // high, so it becomes 310 × 620; 2000 × 1000 gives 482 × 241; 964 × 1240 meets both limits
    // exactly. An empty size gets the whole box, as there is no ratio to divide by.
    const QList<std::pair<QSize, QSizeF>> cases = {{{1000, 2000}, {310, 620}},
                                                   {{2000, 1000}, {482, 241}},
                                                   {{964, 1240}, {482, 620}},
                                                   {{0, 0}, {482, 620}}};
    for (const auto &[pixels, points] : cases)
        EXPECT_EQ(services::DashboardSnapshotSection::pictureBox(pixels), points) << pixels.width() << "x" << pixels.height();
}

TEST_F(GardenReportTest, ThreeDashboardPicturesAreThreePagesNewestFirstAndAVanishedOneIsSkipped)
{
    qint64 now = QDateTime(QDate(2024, 6, 1), QTime(10, 0)).toMSecsSinceEpoch();
    // Each reading of the clock moves it on by a minute, so no two pictures share a time and
    // "newest first" has one answer.
    snapshots.setClock([&now] { return QDateTime::fromMSecsSinceEpoch(now += 60'000); });
    QStringList ids;
    for (const auto &[name, colour] : {std::pair{u"Frühling"_qs, QColor(Qt::green)}, std::pair{u"Sommer"_qs, QColor(Qt::yellow)},
                                       std::pair{u"Herbst"_qs, QColor(Qt::red)}}) {
        services::MapSnapshotInput input;
        input.gardenId = 3;
        input.name = name;
        input.source = services::SnapshotSource::dashboard;
        input.png = test::PictureServer::png(colour, {1000, 2000});
        const auto stored = test::awaitTask(snapshots.add(input));
        ASSERT_TRUE(stored.has_value()) << stored.error().toStdString();
        // Collected oldest first, the reverse of the order expected in the report, so the report
        // can't simply be following the selection.
        ids.append(stored->id);
    }
    // The ids are fixed here and all three stay selected in both exports, also after one picture
    // has vanished.
    const ExportConfig config = sectionsOf({ExportSectionKind::dashboardSnapshot}).copyWith({.selectedSnapshotIds = ids});
    // The name heading each page of the report.
    const auto headings = [&] {
        // Exports anew on each call with the environment as it then is, so the second call sees
        // the replaced snapshot service.
        const std::optional<QString> path = exportWith(config);
        EXPECT_TRUE(path.has_value());
        QStringList names;
        // Only an EXPECT is possible in a function that returns a value, so a failed export has to
        // be left by hand.
        if (!path)
            return names;
        const std::unique_ptr<test::PdfFile> report = writtenAt(*path);
        for (int page = 1; page <= report->pageCount(); ++page)
            names.append(report->text(page).trimmed().section(u'\n', 0, 0).trimmed());
        // 1000 × 2000 px: 310 × 620 pt, at 72 dpi as many pixels of the newest one's red.
        const QImage first = report->page(1, 72, u"garden_report_dashboard"_qs);
        int redWidth = 0;
        for (int x = 0; x < first.width(); ++x) {
            const QColor c = first.pixelColor(x, first.height() / 2);
            // Strong red with little green: the white page and the yellow picture both have too
            // much green to be counted. One row through the middle of the page crosses the picture
            // at its full width.
            redWidth += c.red() > 200 && c.green() < 60;
        }
        // Two pixels of room for edges that don't fall on a pixel's border.
        EXPECT_NEAR(redWidth, 310, 2);
        return names;
    };
    EXPECT_EQ(headings(), (QStringList{u"Herbst"_qs, u"Sommer"_qs, u"Frühling"_qs}));

    // The picture of the middle one is gone from the disk: the other two remain.
    const QList<services::GardenMapSnapshot> stored = snapshots.list(3);
    const auto summer = std::find_if(stored.cbegin(), stored.cend(), [](const auto &s) { return s.name == u"Sommer"; });
    ASSERT_NE(summer, stored.cend());
    // Only the picture is deleted; the service isn't told, as when a file is removed from outside.
    ASSERT_TRUE(QFile::remove(summer->filePath));
    // A new service on the same folder shares nothing in memory with the first, so its list rests
    // on what is on the disk.
    services::MapSnapshotService fresh(snapshotRoot.path());
    env.snapshots = [&fresh](qint64 gardenId) { return fresh.list(gardenId); };
    EXPECT_EQ(headings(), (QStringList{u"Herbst"_qs, u"Frühling"_qs}));
}

TEST_F(GardenReportTest, AGardenOfEveryStatusPrintsItsCollageOverviewAndCardsWithEveryStatusEmoji)
{
    QTemporaryDir data;
    test::PictureServer photos(test::PictureServer::png(QColor(0x1E, 0x88, 0xE5), {400, 300}));
    QNetworkAccessManager network;
    // Server and network manager are locals of the test and outlive the export, as the environment
    // keeps a pointer to the network.
    const auto [own, plantNote] = useFixtureGarden(data, photos, network);

    // Without includeUserPhotos the notes' pictures would not be wanted, and the collage checked
    // below is made of them.
    const ExportConfig config = sectionsOf({ExportSectionKind::header, ExportSectionKind::overview,
                                            ExportSectionKind::plantCards})
                                    .copyWith({.includeUserPhotos = true});
    const std::optional<QString> path =
        test::awaitTask(services::exportGardenToPDF(garden, config, env, {}, {own, plantNote}));
    ASSERT_TRUE(path.has_value()) << screen->texts().join(u", "_qs).toStdString();
    const std::unique_ptr<test::PdfFile> report = writtenAt(*path);
    // One page for each of the three sections, which is why the checks below can name pages 1, 2
    // and 3.
    ASSERT_EQ(report->pageCount(), 3) << report->text(0).toStdString();

    // The collage: the garden's photo as the main one, the plant's beside it.
    const QImage header = report->page(1, 72, u"garden_report_fixture_header"_qs);
    // At 72 dpi a pixel is a point, so the red photo covers at least 280 × 190 points and the blue
    // one 90 × 190; each colour belongs to a single photo.
    EXPECT_GT(test::pixelsNear(header, QColor(0xE5, 0x39, 0x35)), 280 * 190);
    EXPECT_GT(test::pixelsNear(header, QColor(0x1E, 0x88, 0xE5)), 90 * 190);

    const QString overview = report->text(2).simplified();
    (void)report->page(2, 100, u"garden_report_fixture_overview"_qs);
    // The overview counts copies: Boskoop's three make layer B 5 plants. A plant's code joins the
    // layer, the initials of its Latin name and a running number, so the second Malus domestica in
    // B is B-Md-2.
    for (const QString &expected :
         {u"Übersicht"_qs, u"tPLANTS_OVERVIEW (9 tPLANTS, 5 tSPECIES)"_qs, u"Layer A (1 tPLANTS, 1 tSPECIES"_qs,
          u"Layer B (5 tPLANTS, 2 tSPECIES"_qs, u"Layer U (3 tPLANTS, 2 tSPECIES"_qs, u"Malus (Boskoop)"_qs,
          u"Malus (Topaz)"_qs, u"A-Jr-1"_qs, u"B-Md-2"_qs})
        EXPECT_TRUE(overview.contains(expected)) << expected.toStdString() << " in " << overview.toStdString();

    const QString cards = report->text(3).simplified();
    // The cards count entries and not copies: layer B has 3 here against 5 in the overview, and U
    // has 2 against 3. Copies appear on the card itself, as ×3.
    for (const QString &expected : {u"Layer A 1 tPLANTS"_qs, u"Layer B 3 tPLANTS"_qs, u"Layer U 2 tPLANTS"_qs,
                                    u"Malus ×3"_qs, u"Allium ×2"_qs, u"tVARIANT: Topaz"_qs})
        EXPECT_TRUE(cards.contains(expected)) << expected.toStdString() << " in " << cards.toStdString();
    // Each status's emoji inks the 10 points left of its label, text and pictures alike.
    const QImage page = report->page(3, 144, u"garden_report_fixture_cards"_qs);
    // All six statuses of the fixture, written as they are labelled on the cards.
    for (const char *label : {"planted", "idea", "inpot", "dead", "transplanted", "idea_of_removal"}) {
        const QRectF word = report->wordBox(3, QString::fromLatin1(label));
        ASSERT_FALSE(word.isEmpty()) << label << " in " << cards.toStdString();
        // The resolution must be the one the page was drawn with, since the word's box is measured
        // in points. More than 20 inked pixels tell a drawn emoji from an empty space.
        EXPECT_GT(test::inkBefore(page, 144, word), 20) << label;
    }
}

TEST_F(GardenReportTest, TheFixtureGardenExportsWithEverySectionAndItsPagesAreSavedForReview)
{
    QTemporaryDir data;
    test::PictureServer photos(test::PictureServer::png(QColor(0x1E, 0x88, 0xE5), {400, 300}));
    QNetworkAccessManager network;
    // Not const, unlike in the test before: the notes get titles and a text here, so that notes
    // and gallery have something to print.
    auto [own, plantNote] = useFixtureGarden(data, photos, network);
    own.title = u"Der Garten im Mai"_qs;
    plantNote.title = u"Schnitt im März"_qs;
    plantNote.note = u"Die Krone ausgelichtet."_qs;

    // A wide map picture with its extent, a square calendar one and a dashboard one.
    QStringList ids;
    for (const auto &[name, source, size] :
         {std::tuple{u"Karte im Juni"_qs, services::SnapshotSource::map, QSize(2000, 1000)},
          std::tuple{u"Kalender Frühling"_qs, services::SnapshotSource::calendar, QSize(1000, 1000)},
          std::tuple{u"Übersichtstafel"_qs, services::SnapshotSource::dashboard, QSize(1200, 800)}}) {
        services::MapSnapshotInput input;
        input.gardenId = 3;
        input.name = name;
        input.source = source;
        input.png = test::PictureServer::png(QColor(0x8E, 0x24, 0xAA), size);
        // All three pictures carry an extent of 42 by 21 metres, the same two to one as the map
        // picture's 2000 × 1000 pixels.
        input.widthMeters = 42;
        input.heightMeters = 21;
        const auto stored = test::awaitTask(snapshots.add(input));
        ASSERT_TRUE(stored.has_value()) << stored.error().toStdString();
        ids.append(stored->id);
    }
    QList<ExportSectionKind> every;
    // Walks the enum by number, so it covers every section as long as header is the first value,
    // gardenVision the last and none in between is skipped.
    for (int kind = int(ExportSectionKind::header); kind <= int(ExportSectionKind::gardenVision); ++kind)
        every.append(ExportSectionKind(kind));
    const ExportConfig config = sectionsOf(every).copyWith({.includeUserNotes = true, .includeUserPhotos = true,
                                                            .selectedSnapshotIds = ids});
    const std::optional<QString> path =
        test::awaitTask(services::exportGardenToPDF(garden, config, env, {}, {own, plantNote}));
    ASSERT_TRUE(path.has_value()) << screen->texts().join(u", "_qs).toStdString();
    const std::unique_ptr<test::PdfFile> report = writtenAt(*path);
    const int pages = report->pageCount();
    // The page number is padded to two digits, as in _01, so the saved pages sort in reading
    // order.
    for (int page = 1; page <= pages; ++page)
        (void)report->page(page, 60, u"garden_report_every_section_%1"_qs.arg(page, 2, 10, QLatin1Char('0')));
    const QString text = report->text().simplified();
    // Each section's own mark, in report order.
    const QStringList order{u"tMYGARDEN: Mein Garten 2024!"_qs,
                            u"Karte im Juni"_qs,
                            u"tEXTENT: 42.0m × 21.0m"_qs,
                            u"Übersichtstafel"_qs,
                            u"tPLANTS_OVERVIEW (9 tPLANTS, 5 tSPECIES)"_qs,
                            u"Kalender Frühling"_qs,
                            u"tSEASON_CALENDAR"_qs,
                            u"tSEASON3 tFLOWERING: Juglans Malus"_qs,
                            u"tSEASON7 tFRUITING: Malus Malus"_qs,
                            u"tSEASON9"_qs,
                            u"tEXPORT_SECTION_PLANT_CARDS"_qs,
                            u"Juglans regia"_qs,
                            u"Malus domestica"_qs,
                            u"tEXEMPLAR_DETAILS B-Md-1 \"Boskoop\" Schnitt im März Die Krone ausgelichtet."_qs,
                            u"Pyrus communis"_qs,
                            u"Urtica dioica"_qs,
                            u"tEXPORT_SECTION_NOTE_PHOTO_GALLERY"_qs,
                            u"tMYGARDEN: Mein Garten 2024!"_qs,
                            u"Der Garten im Mai"_qs,
                            u"B-Md-1 Malus"_qs,
                            u"Schnitt im März"_qs};
    // The garden's title stands twice in the list, at the start and again after the gallery's
    // heading, so finding each mark somewhere would not do; their order has to hold.
    test::expectInOrder(text, order);
    // The portraits' three layers, each a run of its own with the group in its footer.
    for (const QString &footer : {u"Porträts · A-"_qs, u"Porträts · B-"_qs, u"Porträts · U-"_qs})
        EXPECT_TRUE(text.contains(footer)) << footer.toStdString();
}

TEST_F(GardenReportTest, ACancelFromTheWaitingMessageOrTheCallerWritesNothingAndSaysSo)
{
    // Pressed while the second section is built: the third is not built.
    answer(ExportSectionKind::overview, SectionOutput{{line(u"Übersicht"_qs)}, {}});
    // The hook acts as the user: it takes the waiting message, the first one shown, and presses
    // its action while this section is being built.
    answer(ExportSectionKind::seasonCalendar, SectionOutput{{line(u"Kalender"_qs)}, {}}, [this] {
        ASSERT_FALSE(screen->shown.isEmpty());
        const services::ScreenMessage &waiting = screen->shown.front();
        EXPECT_EQ(waiting.actionText, u"tCANCEL"_qs);
        ASSERT_TRUE(waiting.action);
        waiting.action();
    });
    bool timelineBuilt = false;
    answer(ExportSectionKind::eventsTimeline, SectionOutput{{line(u"Ereignisse"_qs)}, {}},
           [&timelineBuilt] { timelineBuilt = true; });
    // The timeline is listed last, so it would be built if the cancel were noticed only after all
    // sections.
    EXPECT_EQ(exportWith(sectionsOf({ExportSectionKind::overview, ExportSectionKind::seasonCalendar,
                                     ExportSectionKind::eventsTimeline})),
              std::nullopt);
    EXPECT_FALSE(timelineBuilt);
    // The cancel is reported, in orange and not as a red error, after the waiting message; no
    // result dialog opens.
    EXPECT_EQ(screen->texts(), (QStringList{u"tWAIT_FOR_PDF_EXPORT"_qs, u"tEXPORT_CANCELLED"_qs}));
    EXPECT_EQ(screen->shown.last().color, MessageColor::orange);
    EXPECT_EQ(screen->dismissed, 1);
    EXPECT_TRUE(results.isEmpty());
    EXPECT_FALSE(QDir(exportsFolder()).exists() && !QDir(exportsFolder()).isEmpty());

    // The caller's own stop, asked before the runs are laid out.
    std::stop_source stop;
    env.cancel = stop.get_token();
    // Replaces the hook from above. The stop comes from the last section listed, so no later
    // section is left to notice it and the check has to come after the building.
    answer(ExportSectionKind::seasonCalendar, SectionOutput{{line(u"Kalender"_qs)}, {}}, [&stop] { stop.request_stop(); });
    screen->shown.clear();
    EXPECT_EQ(exportWith(sectionsOf({ExportSectionKind::overview, ExportSectionKind::seasonCalendar})), std::nullopt);
    EXPECT_EQ(screen->texts(), (QStringList{u"tWAIT_FOR_PDF_EXPORT"_qs, u"tEXPORT_CANCELLED"_qs}));
    EXPECT_FALSE(QDir(exportsFolder()).exists() && !QDir(exportsFolder()).isEmpty());

    // Once the export has ended its action does nothing.
    env.cancel = {};
    // Drops the hook that stops the source, so this export can run to its end.
    answer(ExportSectionKind::seasonCalendar, SectionOutput{{line(u"Kalender"_qs)}, {}});
    screen->shown.clear();
    ASSERT_TRUE(exportWith(sectionsOf({ExportSectionKind::seasonCalendar})).has_value());
    // A press that comes too late: the file is written, and no message about a cancel may follow.
    screen->shown.front().action();
    EXPECT_EQ(screen->texts(), QStringList{u"tWAIT_FOR_PDF_EXPORT"_qs});
}

TEST_F(GardenReportTest, ProgressRisesFromTheSectionsThroughTheRunsToOne)
{
    QList<double> told;
    // Each report of progress is kept, so both the number of steps and their order can be checked.
    env.progress = [&told](double done) { told.append(done); };
    answer(ExportSectionKind::overview, SectionOutput{{line(u"Übersicht"_qs)}, {}});
    answer(ExportSectionKind::seasonCalendar, SectionOutput{{line(u"Kalender"_qs)}, {}});
    ASSERT_TRUE(exportWith(sectionsOf({ExportSectionKind::overview, ExportSectionKind::seasonCalendar})).has_value());
    // Two sections, then two runs laid out, then the file written.
    ASSERT_EQ(told.size(), 5) << told.size();
    // Sorted means that progress doesn't fall; two equal steps in a row would still pass.
    EXPECT_TRUE(std::is_sorted(told.cbegin(), told.cend()));
    // The first report comes after some work is done, so it is above zero.
    EXPECT_GT(told.first(), 0);
    EXPECT_DOUBLE_EQ(told.last(), 1);
}

TEST(SectionWorkTest, RunsOnAWorkerAndBringsBackItsResultOrItsErrorWithTheMessage)
{
    const QThread *ui = QThread::currentThread();
    const QThread *ran = nullptr;
    // Writing to a local through a reference works because awaitTask returns only when the work
    // has finished.
    auto work = [&ran] {
        ran = QThread::currentThread();
        return QStringList{u"Blütezeit"_qs};
    };
    EXPECT_EQ(test::awaitTask(services::pdf::offUiThread(std::move(work))), QStringList{u"Blütezeit"_qs});
    // Checked on its own, because a null pointer would also differ from the UI thread and let the
    // next line pass without the work having noted a thread.
    EXPECT_NE(ran, nullptr);
    EXPECT_NE(ran, ui);

    // The return type is spelled out because the body only throws and gives nothing to deduce it
    // from.
    auto failing = []() -> QStringList { throw std::invalid_argument("garden_vision.style is no whole number"); };
    // A try block rather than EXPECT_THROW, so the message can be compared too. Catching
    // std::invalid_argument shows that the error keeps its type on the way back from the worker.
    try {
        (void)test::awaitTask(services::pdf::offUiThread(std::move(failing)));
        // Reached only if the error was lost between the threads.
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument &error) {
        EXPECT_STREQ(error.what(), "garden_vision.style is no whole number");
    }
}

} // namespace
