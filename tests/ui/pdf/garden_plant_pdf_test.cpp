// One garden plant exported as a PDF, read back as a person would: the QR sheet as one
// page without footer whose code scans to the plant's link, the profile with its header,
// photo row, chosen sections and "n / N" footer inside 36 pt margins, the notes newest
// first with long ones across the width, file names that never overwrite, and what the
// user is told when the page is gone or the file cannot be written.
#include "services/export/garden_plant_pdf_exporter.h"

#include "infrastructure/cloud/scripted_http_server.h"
#include "support/await_task.h"
#include "support/captured_logs.h"
#include "support/picture_server.h"
#include "ui/pdf/pdf_tools_fixture.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace services = hortana::services;
using namespace hortana::domain;
using hortana::test::PdfFile;
using services::GardenPlantPdfMode;
using Section = services::GardenPlantPdfProfileSection;

namespace {

// The tests expect a plant's link to be this base followed by /gp/ and its id, both as text and in
// the scanned code.
const QString plantPdfWebBase = u"https://hortana.example"_qs;

// Records what the export tells the user instead of showing it. Messages are kept in order as
// plain strings, with a prefix for red ones and for those that stay until dismissed, so a test can
// compare the whole sequence.
class PlantPdfScreen final : public services::ExportScreen
{
public:
    QStringList shown;
    int dismissed = 0;

    void showMessage(services::ScreenMessage message) override
    {
        shown << (message.color == services::MessageColor::red ? u"red: "_qs : u""_qs) + message.text;
    }
    std::function<void()> showUntilDismissed(services::ScreenMessage message) override
    {
        shown << u"waiting: "_qs + message.text;
        // Each call of the returned function adds one, so a count of 1 shows that the waiting
        // message was taken away once and not twice. The function points back to this object,
        // which must outlive the export.
        return [this] { ++dismissed; };
    }
    void openFolder(QString) override {}
};

// The app's English texts.
services::PlantProfileTexts englishTexts()
{
    // Reads the texts from the source tree, so expectations follow the wording in use instead of
    // repeating it here.
    QFile file(QStringLiteral(HORTANA_SOURCE_ASSETS) + u"/i18n/en.json"_qs);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject texts = QJsonDocument::fromJson(file.readAll()).object();
    services::PlantProfileTexts t;
    // A key without a text comes back as the key itself, and the arguments are ignored, so
    // placeholders stay unfilled. The lambda owns its copy of the texts and can outlive this
    // function.
    t.lookup = [texts](const QString &key, const QVariantMap &) { return texts.value(key).toString(key); };
    t.localeName = u"en"_qs;
    // A fixed year keeps anything worked out from it, such as an age from a germination year, the
    // same whenever the tests run.
    t.currentYear = 2026;
    return t;
}

// Belongs to plant 12, the default id of gardenPlant(). At 10:00 UTC the note falls on the same
// calendar day from UTC-10 to UTC+13, so the dates expected in the PDF hold in those time zones.
Note plantNote(const QString &id, const QString &title, const QString &text, QDate day)
{
    Note n;
    n.id = id;
    n.title = title;
    n.note = text;
    n.createdAt = QDateTime(day, QTime(10, 0), Qt::UTC);
    n.gardenPlantId = u"12"_qs;
    return n;
}

// Gives each test its own documents folder, recording screen and list of results. environment()
// wires them into an export, run() carries one out and waits for it, and the remaining helpers
// build the plant or read the file back.
class GardenPlantPdfTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_docs.isValid()); }

    // The callbacks capture this fixture, so the environment must not outlive the test. Tests that
    // need another page state or folder take this one, change the field and call the export
    // themselves instead of using run().
    services::GardenPlantPdfEnvironment environment()
    {
        services::GardenPlantPdfEnvironment env;
        env.screen = m_screen;
        // Asked anew at each call, so a change to the flag during an export would be noticed.
        env.mounted = [this] { return m_mounted; };
        env.showResult = [this](const QString &path, const QByteArray &) { m_results << path; };
        env.network = &m_network;
        env.notePhotos.network = &m_network;
        // Note photos given as local paths are looked for under this folder, which is why the red
        // test picture is written there.
        env.notePhotos.localFolders = {m_docs.path()};
        env.texts = englishTexts();
        env.webBase = plantPdfWebBase;
        env.documentsDir = m_docs.path();
        return env;
    }

    // The name has a space and a slash so that file names have something to replace. `set` edits
    // the arguments before the plant is built from them.
    static Plant apple(const std::function<void(PlantArgs &)> &set = {})
    {
        PlantArgs args;
        if (set)
            set(args);
        return Plant(42, u"Apple tree/old"_qs, u"Malus domestica"_qs, args);
    }

    // The spaces around the variant are deliberate: the tests expect "Boskoop in Streuobstwiese",
    // which needs it trimmed. The diameter of 1.5 comes back as "1.50 m" in the facts section.
    // Passing no id gives a plant that was not saved.
    static GardenPlant gardenPlant(std::optional<qint64> id = 12, const Plant &plant = apple())
    {
        GardenPlant::Fields f;
        f.id = id;
        f.gardenId = 3;
        f.plant = plant;
        f.variant = u" Boskoop "_qs;
        f.diameter = 1.5;
        f.germYear = 2019;
        f.layer = PlantLayer::A;
        return GardenPlant(f);
    }

    // The garden's id is 3, the same as the plant's gardenId, so the two belong together.
    static Garden garden(const GardenPlant &plant)
    {
        Garden::Fields f;
        f.id = 3;
        f.name = u"Streuobstwiese"_qs;
        f.gardenPlants = {plant};
        return Garden(f);
    }

    // Waits until the export has finished, so files, messages and results can be checked right
    // after it. An empty result means that no file was made.
    std::optional<QString> run(const GardenPlant &plant, GardenPlantPdfMode mode, services::GardenPlantPdfOptions options = {})
    {
        return hortana::test::awaitTask(
            services::exportGardenPlantToPdf(environment(), garden(plant), plant, mode, std::move(options)));
    }

    // A red picture in the app's own folder, where note photos may be read.
    QString redPhotoInTheAppsFolder()
    {
        const QString path = m_docs.filePath(u"local.png"_qs);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(hortana::test::PictureServer::png(QColor(0xc6, 0x28, 0x28), {40, 40}));
        return path;
    }

    // Sorted by name so that lists can be compared. A missing exports folder gives an empty list,
    // which lets a test check that nothing was written without the folder being there.
    [[nodiscard]] QStringList exportedFiles() const
    {
        return QDir(m_docs.path() + u"/exports"_qs).entryList(QDir::Files, QDir::Name);
    }

    static QByteArray read(const QString &path)
    {
        QFile file(path);
        // Only records a failure, since a function that returns a value cannot use ASSERT; a file
        // that cannot be opened then reads as empty bytes.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    // The text with its runs of spaces made one.
    static QString flat(const QString &text) { return text.simplified(); }
    // The footer's "1 / 1", which the text reader may give without its spaces.
    static QRegularExpression pageOneOfOne() { return QRegularExpression(u"\\b1 ?/ ?1\\b"_qs); }

    // The folder is removed with the fixture, so each test starts without exports and the
    // numbering of repeated names begins afresh.
    QTemporaryDir m_docs;
    std::shared_ptr<PlantPdfScreen> m_screen = std::make_shared<PlantPdfScreen>();
    bool m_mounted = true;
    QStringList m_results;
    QNetworkAccessManager m_network;
};

TEST(GardenPlantPdfNamesTest, OnlyTheListedCharactersAndSpacesBecomeUnderscores)
{
    struct Case
    {
        QString name;
        QString safe;
    };
    // Each replaced character gives one underscore. The last row holds what must stay: umlauts,
    // comma, brackets, dot and hash, so "Äpfel, süß" becomes "Äpfel,_süß" with only the space
    // changed.
    const Case cases[] = {
        {u"Apple tree/old_12_profile.pdf"_qs, u"Apple_tree_old_12_profile.pdf"_qs},
        {u"a\\b:c*d?e\"f<g>h|i j"_qs, u"a_b_c_d_e_f_g_h_i_j"_qs},
        {u"Äpfel, süß (alt). #1_qr.pdf"_qs, u"Äpfel,_süß_(alt)._#1_qr.pdf"_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(services::gardenPlantPdfSafeFileName(c.name), c.safe) << c.name.toStdString();
}

TEST_F(GardenPlantPdfTest, APlantWithoutIdExportsNothingAndSaysNothing)
{
    // The link and the file name both need the id, so neither mode can do without it. The checks
    // below make sure that not even the waiting message appeared.
    for (GardenPlantPdfMode mode : {GardenPlantPdfMode::qrFullPage, GardenPlantPdfMode::profileWithSmallQr})
        EXPECT_EQ(run(gardenPlant(std::nullopt), mode), std::nullopt);
    EXPECT_TRUE(exportedFiles().isEmpty());
    EXPECT_TRUE(m_screen->shown.isEmpty());
    EXPECT_TRUE(m_results.isEmpty());
}

TEST_F(GardenPlantPdfTest, TheQrSheetIsOnePageWithoutFooterWhoseCodeLeadsToThePlant)
{
    const std::optional<QString> path = run(gardenPlant(), GardenPlantPdfMode::qrFullPage);
    ASSERT_TRUE(path.has_value());
    // The slash and the space of the plant's name have become underscores, followed by the id and
    // the mode's ending.
    EXPECT_TRUE(path->endsWith(u"/exports/Apple_tree_old_12_qr.pdf"_qs)) << path->toStdString();
    const PdfFile file(read(*path));
    EXPECT_EQ(file.pageCount(), 1);
    const QString text = flat(file.text());
    EXPECT_FALSE(text.contains(pageOneOfOne())) << text.toStdString();
    for (const QString &expected : {u"Streuobstwiese"_qs, u"Apple tree/old"_qs, u"Boskoop"_qs, u"ID: 12"_qs,
                                    u"https://hortana.example/gp/12"_qs})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in " << text.toStdString();
    EXPECT_TRUE(text.contains(u": A-Md-1"_qs)) << "the display code's badge: " << text.toStdString();
    // Rendered at 150 dpi, about twice the pixels per point of the layout checks, to give the code
    // reader enough detail. The decoded content is compared, not just the link printed beside it.
    const QImage page = file.page(1, 150, u"garden_plant_qr_sheet"_qs);
    EXPECT_TRUE(file.codes(page).contains(u"QR-Code:https://hortana.example/gp/12"_qs));
    // The waiting text is the only message of a successful export. It is dismissed once, and the
    // result is shown for the very path that was returned.
    EXPECT_EQ(m_screen->shown, QStringList{u"waiting: "_qs + englishTexts().tr(u"tWAIT_FOR_PDF_EXPORT"_qs)});
    EXPECT_EQ(m_screen->dismissed, 1);
    EXPECT_EQ(m_results, QStringList{*path});
}

TEST_F(GardenPlantPdfTest, ProfileNamesAreMadeUniqueAndAShortProfileIsPageOneOfOneInsideItsMargins)
{
    // The same plant is exported twice into one folder, so the second file must take a new name,
    // ending in _1, and leave the first in place.
    const std::optional<QString> first = run(gardenPlant(), GardenPlantPdfMode::profileWithSmallQr);
    const std::optional<QString> second = run(gardenPlant(), GardenPlantPdfMode::profileWithSmallQr);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(exportedFiles(), (QStringList{u"Apple_tree_old_12_profile.pdf"_qs, u"Apple_tree_old_12_profile_1.pdf"_qs}));
    EXPECT_NE(read(*first), QByteArray());

    const PdfFile file(read(*first));
    EXPECT_EQ(file.pageCount(), 1);
    const QString text = flat(file.text());
    EXPECT_TRUE(text.contains(pageOneOfOne())) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Boskoop in Streuobstwiese"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"#12"_qs)) << text.toStdString();

    // At 72 dpi one pixel is one point: nothing is drawn within 36 pt of an edge, and the
    // header starts right there at the top left.
    const QImage page = file.page(1, 72, u"garden_plant_profile_short"_qs);
    // The bounds start inside out and close in on the drawn pixels. On a blank page `left` would
    // remain the page width and fail the upper limit below.
    int left = page.width(), top = page.height(), right = 0, bottom = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // Anything lighter than 235 counts as paper, so faint smoothing does not widen the
            // bounds.
            if (qGray(page.pixel(x, y)) > 235)
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    // A glyph's smoothed edge may tint the pixel before.
    EXPECT_GE(left, 35);
    // The lower limits keep the margin free; the upper ones make sure that the header really
    // starts at it and not somewhere further in.
    EXPECT_LE(left, 40);
    EXPECT_GE(top, 36);
    EXPECT_LE(top, 46);
    // On a page 595 pixels wide, the rightmost drawn pixel may be at 559 at most.
    EXPECT_LE(right, page.width() - 36);
    EXPECT_LE(bottom, page.height() - 36);
}

TEST_F(GardenPlantPdfTest, SectionsShowOnlyWhenTickedAndWhenTheyHaveContent)
{
    const services::PlantProfileTexts texts = englishTexts();
    const QString usage = texts.tr(u"tGP_PROFILE_SECTION_USAGE"_qs);
    const QString cultivation = texts.tr(u"tGP_PROFILE_SECTION_CULTIVATION"_qs);
    const QString facts = texts.tr(u"tGP_PROFILE_SECTION_GARDEN_FACTS"_qs);
    const QString events = texts.tr(u"tGP_PROFILE_SECTION_EVENTS"_qs);
    const QString notes = texts.tr(u"tGP_PROFILE_SECTION_NOTES"_qs);
    const services::GardenPlantPdfSections all{Section::usage, Section::cultivation, Section::gardenPlantFacts,
                                               Section::events, Section::userNotes};
    // Fills the plant's usage and cultivation fields, which the plain apple lacks, so that those
    // two sections have something to print.
    const GardenPlant described = gardenPlant(12, apple([](PlantArgs &a) {
        a.edible_text = u"Fresh or baked."_qs;
        a.edible_parts = u"[Fruit, Seed]"_qs;
        a.edibility_rating_zd = 4;
        a.overall_rating_zd = 3;
        a.poison_parts = u"2"_qs;
        a.cultivation_text = u"Full sun, deep soil."_qs;
    }));
    // One export and the texts that must and must not be in it; `shows` names the case in a
    // failure.
    struct Case
    {
        const char *shows;
        GardenPlant plant;
        services::GardenPlantPdfSections sections;
        bool withEventsAndNotes;
        QStringList present;
        QStringList absent;
    };
    // The first case has content but no ticks, the second ticks but hardly any content, the third
    // both. Together they show that a section needs its tick and its content. Garden facts appear
    // in the second case as well, because the plain plant already has a diameter.
    const Case cases[] = {
        {"no section ticked: header, photo row, rule and footer only", described, {}, true,
         {u"Apple tree/old"_qs, texts.tr(u"tNO_IMAGE"_qs), u"1/1"_qs}, {usage, cultivation, facts, events, notes}},
        {"every section ticked, none with content but the facts", gardenPlant(), all, false, {facts, u"1.50 m"_qs},
         {usage, cultivation, events, notes}},
        {"every section ticked with content", described, all, true,
         {usage, u"Fresh or baked."_qs, cultivation, u"Full sun, deep soil."_qs, facts, events, u"Pruned hard"_qs, notes,
          u"Mulched the tree"_qs},
         {}},
    };
    for (const Case &c : cases) {
        // Made anew in each round, so events and notes of one case cannot reach the next.
        services::GardenPlantPdfOptions options;
        options.profileSections = c.sections;
        if (c.withEventsAndNotes) {
            options.eventsForPlant = {GardenPlantEvent(1, 12, u"pruning"_qs, QDateTime(QDate(2026, 2, 1), QTime(9, 0), Qt::UTC),
                                                       u"Pruned hard"_qs)};
            options.notesForPlant = {plantNote(u"n1"_qs, u"Mulch"_qs, u"Mulched the tree"_qs, QDate(2026, 5, 3))};
        }
        const std::optional<QString> path = run(c.plant, GardenPlantPdfMode::profileWithSmallQr, options);
        ASSERT_TRUE(path.has_value()) << c.shows;
        const PdfFile file(read(*path));
        // Only the full profile is rendered, under a name of its own; the checks of this test read
        // the text alone.
        if (c.sections == all && c.withEventsAndNotes)
            (void)file.page(1, 110, u"garden_plant_profile_full"_qs);
        const QString text = flat(file.text());
        for (const QString &expected : c.present)
            EXPECT_TRUE(text.contains(expected)) << c.shows << ": " << expected.toStdString() << " in " << text.toStdString();
        for (const QString &unexpected : c.absent)
            EXPECT_FALSE(text.contains(unexpected)) << c.shows << ": " << unexpected.toStdString() << " in " << text.toStdString();
    }
}

TEST_F(GardenPlantPdfTest, NotesAreNewestFirstWithLongOnesAcrossTheWidthAndTheirPhotosLoaded)
{
    // Serves one green picture and counts how often it is asked for.
    hortana::test::PictureServer photos(hortana::test::PictureServer::png(QColor(0x2e, 0x7d, 0x32), {40, 40}));
    const QString localPhoto = redPhotoInTheAppsFolder();
    Note mulch = plantNote(u"n3"_qs, u"Mulch"_qs, u"# Spring\n- **straw** and _leaves_\n\n1. water"_qs, QDate(2026, 5, 3));
    // Three sources for one card: a web address that answers, a file in the allowed folder, and an
    // address where nothing is expected to answer. The last must not stop the others or the
    // export.
    mulch.photos = {NotePhoto{u"p1"_qs, u"n3"_qs, photos.url(), {}, {}, {}},
                    NotePhoto{u"p2"_qs, u"n3"_qs, localPhoto, {}, {}, {}},
                    NotePhoto{u"p3"_qs, u"n3"_qs, u"http://127.0.0.1:1/dead.png"_qs, {}, {}, {}}};
    // 12 characters repeated 92 times make 1104. The assertion below fixes that length, so that
    // editing the sentence cannot quietly turn this into a short note.
    const Note longNote = plantNote(u"n2"_qs, u"Diary"_qs, u"Long entry. "_qs.repeated(92), QDate(2026, 5, 2));
    ASSERT_EQ(longNote.note->size(), 1104);
    // The title is only spaces. The text expected for this note starts with its date, so a blank
    // title must print nothing.
    const Note prune = plantNote(u"n1"_qs, u"  "_qs, u"Cut the water shoots."_qs, QDate(2026, 5, 1));

    services::GardenPlantPdfOptions options;
    options.profileSections = {Section::userNotes};
    // Handed over as May 3, May 1, May 2, so the order in the PDF can only come from sorting.
    options.notesForPlant = {mulch, prune, longNote};
    const std::optional<QString> path = run(gardenPlant(), GardenPlantPdfMode::profileWithSmallQr, options);
    ASSERT_TRUE(path.has_value());
    // The served picture is fetched exactly once for the whole export.
    EXPECT_EQ(photos.requests(), 1);
    const PdfFile file(read(*path));
    const QString text = flat(file.text());
    // A text that is not found gives -1. The first position must be at least 0 and each later one
    // greater than the one before, so this checks presence and order together.
    const qsizetype may3 = text.indexOf(u"Mulch May 3, 2026"_qs);
    const qsizetype may2 = text.indexOf(u"Diary May 2, 2026"_qs);
    const qsizetype may1 = text.indexOf(u"May 1, 2026 Cut the water shoots."_qs);
    EXPECT_GE(may3, 0) << text.toStdString();
    EXPECT_GT(may2, may3) << text.toStdString();
    EXPECT_GT(may1, may2) << text.toStdString();
    // Markdown: the heading without its hash, the bullet with its runs, the numbered line as typed.
    EXPECT_TRUE(text.contains(u"Spring • straw and leaves 1. water"_qs)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"**"_qs));
    EXPECT_FALSE(text.contains(u"# Spring"_qs));

    // The card's two loaded photos, green and red, are drawn; the dead address is left out.
    const QImage page = file.page(1, 72, u"garden_plant_profile_notes"_qs);
    int green = 0, red = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Each comparison adds 1 or 0. The limits leave room around the two source colours,
            // 46,125,50 and 198,40,40, for scaling and compression.
            green += c.green() > 100 && c.red() < 80 && c.blue() < 80;
            red += c.red() > 160 && c.green() < 80 && c.blue() < 80;
        }
    }
    // 3600 pixels are more than the 1600 of a 40 by 40 source, so each photo must be drawn larger
    // than its own size.
    EXPECT_GT(green, 60 * 60);
    EXPECT_GT(red, 60 * 60);
}

TEST_F(GardenPlantPdfTest, AShortNoteWithMorePhotosThanACardHoldsFlowsOverPagesInsteadOfFailing)
{
    const QString localPhoto = redPhotoInTheAppsFolder();
    Note album = plantNote(u"n1"_qs, u"Album"_qs, u"Every branch, one by one."_qs, QDate(2026, 5, 3));
    // The text is short enough for a card, but 60 photos are not, so the height has to be judged
    // with the photos included. All entries use the same local file and need no server.
    for (int i = 0; i < 60; ++i)
        album.photos << NotePhoto{u"p%1"_qs.arg(i), u"n1"_qs, localPhoto, {}, {}, {}};
    services::GardenPlantPdfOptions options;
    options.profileSections = {Section::userNotes};
    options.notesForPlant = {album, plantNote(u"n2"_qs, u"Short"_qs, u"Still a card."_qs, QDate(2026, 5, 1))};
    const std::optional<QString> path = run(gardenPlant(), GardenPlantPdfMode::profileWithSmallQr, options);
    ASSERT_TRUE(path.has_value()) << m_screen->shown.join(u'\n').toStdString();
    const PdfFile file(read(*path));
    EXPECT_GE(file.pageCount(), 2);
    // The second note is older and so comes after the album. Finding it on the last page shows
    // that the layout carried on once the photos had run over.
    EXPECT_TRUE(flat(file.text(file.pageCount())).contains(u"Still a card."_qs));
    (void)file.page(2, 72, u"garden_plant_profile_photo_album"_qs);
}

TEST_F(GardenPlantPdfTest, AClosedPageStillGetsItsFileButNoDialogAndTheWaitingMessageGoes)
{
    services::GardenPlantPdfEnvironment env = environment();
    // The page goes while the photo is fetched.
    hortana::test::ScriptedHttpServer server;
    // The picture itself does not matter, only that it is asked for: the request marks the moment
    // at which the page goes.
    server.answer("GET /photo.jpg", 404);
    const GardenPlant plant = gardenPlant(12, apple([&server](PlantArgs &a) {
        a.image_card_url = QStringList{server.url().toString() + u"/photo.jpg"_qs};
    }));
    bool fetched = false;
    // Reports the page as present until the server has seen a request and as gone from then on.
    // `fetched` keeps that answer for good. The lambda refers to local variables, which is fine
    // because the export is awaited before they go.
    env.mounted = [&] {
        fetched = fetched || !server.requests().isEmpty();
        return !fetched;
    };
    const std::optional<QString> path = hortana::test::awaitTask(
        services::exportGardenPlantToPdf(env, garden(plant), plant, GardenPlantPdfMode::profileWithSmallQr));
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(QFile::exists(*path));
    // The waiting message is the only one and has been dismissed, so a closed page leaves nothing
    // on screen and is not treated as an error.
    EXPECT_EQ(m_screen->shown.size(), 1);
    EXPECT_EQ(m_screen->dismissed, 1);
    EXPECT_TRUE(m_results.isEmpty());
}

TEST_F(GardenPlantPdfTest, AFailureAfterTheWaitingMessageReplacesItWithTheRedError)
{
    // The documents "folder" is a file: no exports folder can be made in it.
    const QString blocked = m_docs.filePath(u"blocked"_qs);
    {
        // The inner scope closes the file before the export tries to use its path as a folder.
        QFile file(blocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    services::GardenPlantPdfEnvironment env = environment();
    env.documentsDir = blocked;
    // Must exist before the export starts in order to catch the error it logs.
    hortana::test::CapturedLogs logs;
    const GardenPlant plant = gardenPlant();
    EXPECT_EQ(hortana::test::awaitTask(services::exportGardenPlantToPdf(env, garden(plant), plant, GardenPlantPdfMode::qrFullPage)),
              std::nullopt);
    // The waiting message comes first and the red one second. The single dismissal shows that the
    // first was taken away on the failing path too.
    ASSERT_EQ(m_screen->shown.size(), 2);
    EXPECT_EQ(m_screen->dismissed, 1);
    EXPECT_TRUE(m_screen->shown[1].startsWith(u"red: "_qs + englishTexts().tr(u"tERROR_WHILE_SAVING_FILE"_qs) + u": "_qs))
        << m_screen->shown[1].toStdString();
    EXPECT_GT(m_screen->shown[1].size(), 30) << "the error's own text follows";
    EXPECT_TRUE(m_results.isEmpty());
    EXPECT_TRUE(logs.errors().contains(u"Single-plant PDF export failed: "_qs)) << logs.all().join(u'\n').toStdString();
}

} // namespace
