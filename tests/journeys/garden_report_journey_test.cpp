// A garden's PDF report as a gardener makes it: the export button on the garden's photo
// header opens the export page, its PDF button the options dialog, Export writes the report
// into the export folder and offers it to open or share; with the plant overview and cards
// chosen, the report holds the garden's note photos, its table and a card of every plant;
// with the season calendar, the portraits and the note photos, the ten season phases, a page
// per species and the two note photos under their groups.
#include "journeys/journey_fixture.h"
#include "ui/pdf/pdf_tools_fixture.h"

#include "support/picture_server.h"

#include <QFile>
#include <QFileInfo>

using hortana::test::Journey;
using hortana::test::UiHarness;

namespace {

class GardenReportJourney : public hortana::test::JourneyTest
{
protected:
    // From the garden's page: its header's export button, then the PDF's options with the
    // custom profile chosen.
    static void openCustomOptions(Journey &journey)
    {
        ASSERT_TRUE(journey.click(u"headerExport"_qs));
        ASSERT_TRUE(journey.expectPage(u"gardenExportPage"_qs));
        ASSERT_TRUE(journey.expectVisible(u"Take your garden with you"_qs));
        journey.screenshot(u"export-page"_qs);
        ASSERT_TRUE(journey.click(u"exportPdfConfigure"_qs));
        ASSERT_TRUE(journey.expectPopup(u"exportOptionsDialog"_qs));
        ASSERT_TRUE(journey.click(u"exportProfile_custom"_qs));
        ASSERT_TRUE(journey.expectVisible(u"exportSelected_header"_qs));
    }
    // Signed in on the page of the account's own demo garden, with a plant of every status
    // and two notes whose photos only the note photo bucket holds: one of the garden, one of
    // its apple tree. Each note's garden plant ("NULL" for the garden's) and photo colour.
    QList<std::pair<QString, QColor>> openDemoGardenWithNotePhotos(Journey &journey)
    {
        const auto cloud = client();
        const hortana::test::TestUser user = signedInUser(*cloud, journey.name(), Json::object());
        const QString garden = sqlValue(u"SELECT seed.demo_garden('%1')"_qs.arg(user.id));
        const QString plantOf = u"SELECT gp.id FROM public.\"gardenPlants\" gp JOIN public.plants p ON p.id = gp.plant_id "
                                "WHERE gp.garden_id = %1 AND p.name_latin = '%2'"_qs.arg(garden);
        sql(u"UPDATE public.\"gardenPlants\" SET plant_status = 'transplanted' WHERE id = (%1)"_qs.arg(
            plantOf.arg(u"Carpinus betulus"_qs)));
        const QString apple = sqlValue(plantOf.arg(u"Malus domestica"_qs));
        const QList<std::pair<QString, QColor>> photos{{u"NULL"_qs, QColor(0xE5, 0x39, 0x35)}, {apple, QColor(0x1E, 0x88, 0xE5)}};
        for (const auto &[gardenPlant, colour] : photos) {
            const QString path = user.id + u"/garden%1/photo_%2.png"_qs.arg(garden, colour.name().mid(1));
            (void)hortana::test::awaitTask(cloud->uploadBinary(u"note-photo"_qs, path, hortana::test::PictureServer::png(colour, {400, 300})));
            const QString note = sqlValue(u"INSERT INTO public.notes (user_id, title, garden_id, \"gardenPlant_id\") "
                                          "VALUES ('%1', 'Foto', %2, %3) RETURNING id"_qs.arg(user.id, garden, gardenPlant));
            sql(u"INSERT INTO public.\"notesPhotos\" (note_id, user_id, photo_path) VALUES (%1, '%2', '%3')"_qs.arg(
                note, user.id, path));
        }
        openGardensPage(journey, user.email, user.password);
        if (!HasFatalFailure())
            openDemoGardenPage(journey, PlantsShown::all);
        return photos;
    }
    // Export on the options dialog, then the report the result dialog names; none (and a
    // failure) when it did not come.
    static std::unique_ptr<hortana::test::PdfFile> exportAndRead(Journey &journey)
    {
        EXPECT_TRUE(journey.click(u"exportConfirm"_qs));
        const ::testing::AssertionResult shown = journey.expectPopup(u"pdfExportResultDialog"_qs, 120000);
        EXPECT_TRUE(shown);
        if (!shown)
            return nullptr;
        QObject *pathLabel = journey.ui().object(u"pdfExportResultPath"_qs);
        EXPECT_NE(pathLabel, nullptr);
        if (!pathLabel)
            return nullptr;
        QFile file(pathLabel->property("text").toString());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        return file.isOpen() ? std::make_unique<hortana::test::PdfFile>(file.readAll()) : nullptr;
    }
    // Down the options with the mouse wheel until `control` takes a click.
    static bool scrollOptionsTo(Journey &journey, const QString &control)
    {
        return UiHarness::waitFor([&] {
            if (journey.reachable(control))
                return true;
            (void)journey.wheel(u"exportConfigScroller"_qs, -1);
            return false;
        }, Journey::stepTimeoutMs);
    }
};

} // namespace

TEST_F(GardenReportJourney, TheHeadersExportButtonLeadsToAWrittenReport)
{
    Journey journey(env(), u"garden-report"_qs);
    openOwnDemoGarden(journey, PlantsShown::asTheyCome);
    if (HasFatalFailure())
        return;
    openCustomOptions(journey);
    if (HasFatalFailure())
        return;
    journey.screenshot(u"options"_qs);
    ASSERT_TRUE(journey.click(u"exportConfirm"_qs));

    // The report is written while the waiting message shows, then offered.
    ASSERT_TRUE(journey.expectPopup(u"pdfExportResultDialog"_qs, 120000));
    QObject *pathLabel = journey.ui().object(u"pdfExportResultPath"_qs);
    ASSERT_NE(pathLabel, nullptr);
    const QString path = pathLabel->property("text").toString();
    EXPECT_EQ(QFileInfo(path).fileName(), u"Demo-Waldgarten.pdf"_qs);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const hortana::test::PdfFile report(file.readAll());
    EXPECT_TRUE(report.text(1).contains(u"My garden: Demo-Waldgarten"_qs)) << report.text(1).toStdString();
    EXPECT_TRUE(report.text(1).contains(u"Hortana-App"_qs));
    journey.screenshot(u"report-saved"_qs);
    ASSERT_TRUE(journey.click(u"pdfExportResultClose"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] {
        QObject *text = journey.ui().object(u"snackBarText"_qs);
        QQuickItem *bar = journey.ui().item(u"snackBar"_qs);
        return !(bar && bar->isVisible() && text && text->property("text").toString() == u"Creating the PDF, please wait…");
    })) << "the waiting message is taken down";
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(GardenReportJourney, TheOverviewAndCardsChosenOnTheOptionsDialogPrintEveryPlantOfTheGarden)
{
    Journey journey(env(), u"garden-report-cards"_qs);
    const QList<std::pair<QString, QColor>> photos = openDemoGardenWithNotePhotos(journey);
    if (HasFatalFailure())
        return;
    openCustomOptions(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.expectVisible(u"exportSelected_overview"_qs));
    // The chips of the sections not chosen stand under the chosen ones.
    ASSERT_TRUE(scrollOptionsTo(journey, u"exportChip_plantCards"_qs)) << "the plant cards chip is out of reach";
    ASSERT_TRUE(journey.click(u"exportChip_plantCards"_qs));
    ASSERT_TRUE(journey.expectVisible(u"exportSelected_plantCards"_qs));
    journey.screenshot(u"options-with-cards"_qs);
    // The quick list the dialog starts from leaves the user's photos out.
    ASSERT_TRUE(scrollOptionsTo(journey, u"exportOption_includeUserPhotos"_qs)) << "the photos switch is out of reach";
    QObject *photosSwitch = journey.ui().object(u"exportOption_includeUserPhotos"_qs);
    ASSERT_NE(photosSwitch, nullptr);
    if (!photosSwitch->property("checked").toBool()) {
        ASSERT_TRUE(journey.click(u"exportOption_includeUserPhotos"_qs));
    }
    ASSERT_TRUE(UiHarness::waitFor([&] { return photosSwitch->property("checked").toBool(); }));
    journey.screenshot(u"options-with-photos"_qs);
    const std::unique_ptr<hortana::test::PdfFile> written = exportAndRead(journey);
    ASSERT_NE(written, nullptr);
    const hortana::test::PdfFile &report = *written;
    journey.screenshot(u"report-with-cards"_qs);

    // The header's collage: the garden's photo as the main one, the apple tree's beside it.
    const QImage header = report.page(1, 72, u"journey_report_header"_qs);
    EXPECT_GT(hortana::test::pixelsNear(header, photos[0].second, 24), 280 * 190);
    EXPECT_GT(hortana::test::pixelsNear(header, photos[1].second, 24), 90 * 190);

    int overviewPage = 0;
    int cardsPage = 0;
    for (int page = 1; page <= report.pageCount(); ++page) {
        const QString text = report.text(page);
        if (text.contains(u"Plants overview"_qs))
            overviewPage = page;
        if (text.contains(u"Plant cards"_qs) && !cardsPage)
            cardsPage = page;
    }
    ASSERT_GT(overviewPage, 1) << report.text(0).toStdString();
    ASSERT_GT(cardsPage, overviewPage) << report.text(0).toStdString();
    (void)report.page(overviewPage, 100, u"journey_report_overview"_qs);
    const QString overview = report.text(overviewPage).simplified();
    for (const QString &expected : {u"Plants overview (9 Plants, 7 species)"_qs, u"Tall trees"_qs, u"Low trees"_qs,
                                    u"Malus domestica"_qs, u"Ribes rubrum"_qs, u"Thymus vulgaris"_qs})
        EXPECT_TRUE(overview.contains(expected)) << expected.toStdString() << " in " << overview.toStdString();

    const QString cards = report.text(cardsPage).simplified();
    EXPECT_TRUE(cards.contains(QRegularExpression(u"×\\s*3"_qs))) << cards.toStdString();
    // Each status's emoji inks the points left of its label, text and pictures alike.
    const QImage page = report.page(cardsPage, 144, u"journey_report_cards"_qs);
    for (const QString &label : {u"Planted"_qs, u"Idea"_qs, u"In"_qs, u"Dead"_qs, u"Transplanted"_qs, u"Removal"_qs}) {
        const QRectF word = report.wordBox(cardsPage, label);
        ASSERT_FALSE(word.isEmpty()) << label.toStdString() << " in " << cards.toStdString();
        EXPECT_GT(hortana::test::inkBefore(page, 144, word), 20) << label.toStdString();
    }
    ASSERT_TRUE(journey.click(u"pdfExportResultClose"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(GardenReportJourney, TheCalendarPortraitsAndNotePhotosChosenOnTheOptionsDialogPrintPhasesSpeciesAndPhotos)
{
    Journey journey(env(), u"garden-report-portraits"_qs);
    const QList<std::pair<QString, QColor>> photos = openDemoGardenWithNotePhotos(journey);
    if (HasFatalFailure())
        return;
    openCustomOptions(journey);
    if (HasFatalFailure())
        return;
    // Each section by its chip, unless the profile has it already.
    for (const QString &kind : {u"seasonCalendar"_qs, u"plantPortraits"_qs, u"notePhotoGallery"_qs}) {
        if (journey.reachable(u"exportSelected_"_qs + kind))
            continue;
        ASSERT_TRUE(scrollOptionsTo(journey, u"exportChip_"_qs + kind)) << kind.toStdString() << " is out of reach";
        ASSERT_TRUE(journey.click(u"exportChip_"_qs + kind));
        ASSERT_TRUE(journey.expectVisible(u"exportSelected_"_qs + kind));
    }
    journey.screenshot(u"options-with-portraits"_qs);
    const std::unique_ptr<hortana::test::PdfFile> written = exportAndRead(journey);
    ASSERT_NE(written, nullptr);
    const hortana::test::PdfFile &report = *written;
    journey.screenshot(u"report-with-portraits"_qs);

    int calendarPage = 0;
    int galleryPage = 0;
    QList<int> portraitPages;
    for (int page = 1; page <= report.pageCount(); ++page) {
        const QString text = report.text(page);
        if (text.contains(u"Season calendar"_qs) && !calendarPage)
            calendarPage = page;
        if (text.contains(u"Exemplars"_qs))
            portraitPages.append(page);
        if (text.contains(u"Note photos"_qs) && !galleryPage)
            galleryPage = page;
    }
    const QString all = report.text().simplified();
    ASSERT_GT(calendarPage, 0) << all.toStdString();
    hortana::test::expectInOrder(all, {u"Winter"_qs, u"Season calendar"_qs});
    // A page for each of the demo garden's seven species, its exemplar table on it.
    EXPECT_EQ(portraitPages.size(), 7) << all.toStdString();
    EXPECT_TRUE(all.contains(u"Malus domestica"_qs)) << all.toStdString();
    ASSERT_GT(galleryPage, 0) << all.toStdString();
    (void)report.page(galleryPage, 100, u"journey_report_gallery"_qs);
    // Both note photos reached the gallery through their signed addresses, the garden's first.
    const QImage gallery = report.page(galleryPage, 72, {});
    EXPECT_GT(hortana::test::pixelsNear(gallery, photos[0].second, 24), 150 * 100);
    EXPECT_GT(hortana::test::pixelsNear(gallery, photos[1].second, 24), 150 * 100);
    if (!portraitPages.isEmpty())
        (void)report.page(portraitPages.first(), 100, u"journey_report_portrait"_qs);
    ASSERT_TRUE(journey.click(u"pdfExportResultClose"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
