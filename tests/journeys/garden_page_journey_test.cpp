// A garden's page, walked as a gardener walks it: a garden made without a name and its
// export (title, file, folder, the bar that says so), the snack bar that goes and leaves the
// bottom bar to its taps, and the plant page's options, each opening its own page with no
// dialog left over it.
#include "journeys/journey_fixture.h"
#include "ui/pdf/pdf_tools_fixture.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QQuickItem>
#include <QStandardPaths>

using hortana::test::Journey;
using hortana::test::UiHarness;

namespace {

class GardenPageJourney : public hortana::test::JourneyTest
{
protected:
    // The item on top of the router's stack.
    static QString currentPage(Journey &journey)
    {
        QQuickItem *stack = journey.ui().item(u"routerStack"_qs);
        auto *top = stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
        return top ? top->objectName() : QString();
    }
    static QString shownSnackBar(Journey &journey)
    {
        QQuickItem *bar = journey.ui().item(u"snackBar"_qs);
        QObject *text = journey.ui().object(u"snackBarText"_qs);
        return bar && bar->isVisible() && text ? text->property("text").toString() : QString();
    }
    // On the export page: its GeoJSON panel opened, "GeoJSON", then the share dialog it opens closed.
    static void saveGeoJson(Journey &journey)
    {
        if (!journey.expectVisible(u"geoJsonExport"_qs, 1000)) {
            ASSERT_TRUE(journey.click(u"exportPanelGeoJsonHeader"_qs));
        }
        ASSERT_TRUE(journey.click(u"geoJsonExport"_qs));
        ASSERT_TRUE(journey.expectPopup(u"shareDialog"_qs));
        ASSERT_TRUE(journey.click(u"shareDialogClose"_qs));
    }
};

} // namespace

// A garden made without a name is "My garden" everywhere: on its page, in its export's
// heading, share title and file name; the file lands in the exports folder named once after
// the app; the menu's entry shows a download, not a PDF; the green bar goes after a while.
TEST_F(GardenPageJourney, ExportOfAGardenWithoutANameIsTitledAndNamedAfterItsPageAndItsBarGoes)
{
    const OwnAccount account = ownAccount(u"garden-export"_qs);
    Journey journey(env(), u"garden-export"_qs);
    openGardensPage(journey, account.user.email, account.user.password);
    if (HasFatalFailure())
        return;
    // "Learn the basics" done in the demo garden: the new garden still has it to do.
    ASSERT_TRUE(journey.click(u"Demo-Waldgarten"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    ASSERT_TRUE(journey.click(u"guideStepDone"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Dream your vision"_qs)) << "the guide moved on to its next step";
    ASSERT_TRUE(journey.click(u"gardenDetailBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenPages"_qs));
    createQuickGarden(journey, QString());
    if (HasFatalFailure())
        return;
    QObject *title = journey.ui().object(u"gardenDetailTitle"_qs);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), u"My garden"_qs);
    ASSERT_TRUE(journey.expectVisible(u"Learn the basics"_qs));
    QObject *done = journey.ui().object(u"guideStepDone"_qs);
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(done->property("checked").toBool()) << "a new garden has no step done";

    ASSERT_TRUE(journey.click(u"gardenPopupMenu"_qs));
    ASSERT_TRUE(journey.expectPopup(u"gardenPopupMenuList"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Export garden"_qs));
    journey.screenshot(u"menu"_qs);
    QObject *exportEntry = journey.ui().object(u"gardenMenu_EXPORTPAGE"_qs);
    ASSERT_NE(exportEntry, nullptr);
    EXPECT_EQ(exportEntry->property("glyph").toString(), u"file_download"_qs) << "a file to keep, not a PDF";
    ASSERT_TRUE(journey.click(u"Export garden"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenExportPage"_qs));
    QObject *heading = journey.ui().object(u"exportHeading"_qs);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->property("text").toString(), u"Export garden"_qs);

    ASSERT_TRUE(journey.click(u"exportPanelGeoJsonHeader"_qs));
    ASSERT_TRUE(journey.click(u"geoJsonExport"_qs));
    ASSERT_TRUE(journey.expectPopup(u"shareDialog"_qs));
    // The bar that says where the file went shows above the share dialog.
    QString saved;
    ASSERT_TRUE(UiHarness::waitFor([&] { return !(saved = shownSnackBar(journey)).isEmpty(); }));
    QObject *files = journey.ui().object(u"shareDialogFiles"_qs);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->property("text").toString(), u"My_garden_geodata.geojson"_qs);
    QObject *text = journey.ui().object(u"shareDialogText"_qs);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text").toString(), u"GeoJSON export of My garden"_qs);
    journey.screenshot(u"share"_qs);
    ASSERT_TRUE(journey.click(u"shareDialogClose"_qs));

    // The file, in the documents' folder of the app (named once), and the bar that says where.
    const QFileInfo file(QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                             .filePath(QCoreApplication::applicationName() + u"/exports/My_garden_geodata.geojson"_qs));
    EXPECT_TRUE(file.isFile()) << file.filePath().toStdString();
    EXPECT_FALSE(file.filePath().contains(u"Hortana/Hortana"_qs)) << file.filePath().toStdString();
    EXPECT_EQ(saved, u"GeoJSON file saved: "_qs + file.filePath());

    // The bar goes by itself, and the pages that follow show none.
    ASSERT_TRUE(UiHarness::waitFor([&] { return shownSnackBar(journey).isEmpty(); }, 60000));
    ASSERT_TRUE(journey.click(u"exportBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    EXPECT_EQ(shownSnackBar(journey), QString());
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

// At a phone's width the saved file's bar floats above the garden's bottom bar: the bottom
// bar's buttons take their taps while it shows, and a tap on the bar closes it and opens nothing.
TEST_F(GardenPageJourney, TheSnackBarLeavesTheBottomBarItsTapsAndKeepsItsOwn)
{
    Journey journey(env(), u"garden-snack-bar"_qs, {.size = hortana::test::narrowWindow.size});
    openOwnDemoGarden(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"gardenPopupMenu"_qs));
    ASSERT_TRUE(journey.expectPopup(u"gardenPopupMenuList"_qs));
    ASSERT_TRUE(journey.click(u"Export garden"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenExportPage"_qs));
    saveGeoJson(journey);
    // A tap on the bar stays there: it closes the bar, and the page is still the export's. (On a
    // machine so loaded that the bar has gone before the look, there is nothing to tap.)
    if (journey.expectVisible(u"snackBarText"_qs) && journey.click(u"snackBarText"_qs, 5000)) {
        EXPECT_TRUE(UiHarness::waitFor([&] { return shownSnackBar(journey).isEmpty(); }));
        EXPECT_EQ(currentPage(journey), u"gardenExportPage"_qs);
    }

    // Again, then back on the garden page while it shows: the bottom bar lies free.
    saveGeoJson(journey);
    ASSERT_TRUE(journey.click(u"exportBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    QQuickItem *bottomBar = journey.ui().item(u"appBottomBarGardenProfile"_qs);
    ASSERT_NE(bottomBar, nullptr);
    const QRectF barArea = bottomBar->mapRectToScene(QRectF(0, 0, bottomBar->width(), bottomBar->height()));
    if (QQuickItem *bar = journey.ui().item(u"snackBar"_qs); bar && bar->isVisible()) {
        const QRectF snack = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
        EXPECT_FALSE(snack.intersects(barArea)) << "the bar covers the bottom bar";
    }
    // Pictured after the check: the picture waits for the window to stand still.
    journey.screenshot(u"bar-above-bottom-bar"_qs);
    ASSERT_TRUE(journey.click(u"Map"_qs));
    EXPECT_TRUE(journey.expectPage(u"gardenMapPage"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

namespace {

class GardenPlantPageJourney : public GardenPageJourney
{
protected:
    // A garden plant's page of the demo garden, reached through the garden's plant list: the
    // first card it shows, once the page has all seven plants.
    static void openPlantPage(Journey &journey)
    {
        openOwnDemoGarden(journey);
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_TRUE(journey.click(u"Plant list"_qs));
        ASSERT_TRUE(journey.expectPage(u"plantEditPage"_qs));
        const auto firstCard = [&journey] {
            QList<QQuickItem *> pending{journey.ui().item(u"plantEditPage"_qs)};
            while (!pending.isEmpty()) {
                QQuickItem *item = pending.takeFirst();
                if (!item)
                    continue;
                if (item->objectName().startsWith(u"slidableCard_"_qs) && journey.reachable(item->objectName()))
                    return item->objectName();
                pending.append(item->childItems());
            }
            return QString();
        };
        // The list still places its cards as their pictures arrive: a card that moved on is
        // looked for again.
        ASSERT_TRUE(UiHarness::waitFor([&] {
            const QString card = firstCard();
            return !card.isEmpty() && journey.click(card, 5000);
        }, Journey::stepTimeoutMs)) << "no plant card shows and takes a click";
        ASSERT_TRUE(journey.expectPage(u"gardenPlantDetailPage"_qs));
        ASSERT_TRUE(journey.expectVisible(u"gardenPlantMenu"_qs));
    }
};

} // namespace

// "Plant options": "Set a reminder" and "Add note" open the note editor, each in its own mode,
// and "Take a photo" the photo's source dialog, each with the options dialog closed first;
// "Edit planting" → "Update" shows the new variety under the title, with no error.
TEST_F(GardenPlantPageJourney, PlantOptionsOpenTheirOwnPagesInFrontAndEditPlantingUpdatesTheTitle)
{
    Journey journey(env(), u"garden-plant-options"_qs);
    openPlantPage(journey);
    if (HasFatalFailure())
        return;
    journey.screenshot(u"plant"_qs);
    QQuickItem *page = journey.ui().item(u"gardenPlantDetailPage"_qs);
    QObject *plant = page ? page->property("plant").value<QObject *>() : nullptr;
    ASSERT_NE(plant, nullptr);
    const QString latinName = plant->property("latinName").toString();
    ASSERT_FALSE(latinName.isEmpty());

    struct Case
    {
        QString option;
        bool task;
    };
    for (const Case &c : {Case{u"optionSetReminder"_qs, true}, Case{u"optionAddNote"_qs, false}}) {
        SCOPED_TRACE(c.option.toStdString());
        ASSERT_TRUE(journey.click(u"gardenPlantMenu"_qs));
        ASSERT_TRUE(journey.expectPopup(u"gardenPlantOptionsDialog"_qs));
        ASSERT_TRUE(journey.click(c.option));
        ASSERT_TRUE(journey.expectPage(u"noteEditPage"_qs));
        EXPECT_TRUE(journey.ui().openPopupNames().isEmpty())
            << "a dialog is left over the page: " << journey.ui().openPopupNames().join(u", "_qs).toStdString();
        journey.screenshot(c.option);
        // The editor is a task's for the reminder and names the plant in its garden row.
        EXPECT_TRUE(journey.expectVisible(c.task ? u"isTaskSwitch_true"_qs : u"isTaskSwitch_false"_qs));
        QQuickItem *editor = journey.ui().item(u"noteEditPage"_qs);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->property("routeArgs").toMap().value(u"gpnamelatin"_qs).toString(), latinName);
        ASSERT_TRUE(journey.click(u"noteEditBack"_qs));
        ASSERT_TRUE(journey.expectPage(u"gardenPlantDetailPage"_qs));
    }

    ASSERT_TRUE(journey.click(u"gardenPlantMenu"_qs));
    ASSERT_TRUE(journey.expectPopup(u"gardenPlantOptionsDialog"_qs));
    ASSERT_TRUE(journey.click(u"optionTakePhoto"_qs));
    ASSERT_TRUE(journey.expectPopup(u"gardenPhotoSourceDialog"_qs));
    EXPECT_EQ(journey.ui().openPopupNames(), QStringList{u"gardenPhotoSourceDialog"_qs});
    journey.screenshot(u"photo-source"_qs);
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(UiHarness::waitFor([&] { return journey.ui().openPopupNames().isEmpty(); }));

    ASSERT_TRUE(journey.click(u"gardenPlantMenu"_qs));
    ASSERT_TRUE(journey.expectPopup(u"gardenPlantOptionsDialog"_qs));
    ASSERT_TRUE(journey.click(u"optionAlterPlantation"_qs));
    ASSERT_TRUE(journey.expectPopup(u"plantDetailsDialog"_qs));
    ASSERT_TRUE(journey.type(u"variantFieldInput"_qs, u"Boskoop"_qs));
    journey.screenshot(u"edit-planting"_qs);
    ASSERT_TRUE(journey.click(u"plantDetailsSave"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return journey.ui().openPopupNames().isEmpty(); }))
        << journey.ui().openPopupNames().join(u", "_qs).toStdString();
    ASSERT_TRUE(journey.expectPage(u"gardenPlantDetailPage"_qs));
    QObject *variant = nullptr;
    EXPECT_TRUE(UiHarness::waitFor([&] {
        variant = journey.ui().object(u"gardenPlantVariant"_qs);
        return variant && variant->property("text").toString().contains(u"Boskoop"_qs);
    })) << (variant ? variant->property("text").toString().toStdString() : std::string("no variant label"));
    journey.screenshot(u"updated"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

// The plant page's export button opens the plant's export page, whose QR code, scanned
// off the screen, holds the plant's link shown beneath it; its QR sheet is written and
// shown in the result dialog.
TEST_F(GardenPlantPageJourney, TheExportButtonOpensThePlantsExportPageWhoseCodeScansToItsLink)
{
    Journey journey(env(), u"garden-plant-export"_qs);
    openPlantPage(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"gardenPlantExport"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenPlantExportPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"gardenPlantQrCode"_qs));
    const QString link = journey.ui().item(u"gardenPlantLink"_qs)->property("text").toString();
    EXPECT_TRUE(link.contains(u"/gp/"_qs)) << link.toStdString();
    EXPECT_EQ(hortana::test::codesOnScreen(journey.screenshot(u"export-page"_qs), journey.ui().item(u"gardenPlantQrCode"_qs)),
              QStringList{u"QR-Code:"_qs + link});
    // The QR sheet is written and shown in the result dialog.
    ASSERT_TRUE(journey.click(u"gardenPlantExportQrSheet"_qs));
    ASSERT_TRUE(journey.expectPopup(u"pdfExportResultDialog"_qs));
    const QString path = journey.ui().item(u"pdfExportResultPath"_qs)->property("text").toString();
    EXPECT_TRUE(path.endsWith(u"_qr.pdf"_qs)) << path.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    journey.screenshot(u"qr-sheet-written"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

// The photo button of a plant's page: the camera, which this desktop cannot use, says so and
// leaves the button working; a photo chosen from a file becomes the plant's photo at the top.
TEST_F(GardenPlantPageJourney, APhotoFromAFileBecomesThePlantsPhotoAndTheCameraSaysItCannotBeUsed)
{
    // The user's pictures, where the file picker opens.
    const QDir pictures(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    ASSERT_TRUE(pictures.mkpath(u"."_qs));
    QImage photo(640, 480, QImage::Format_RGB32);
    photo.fill(QColor(0x7CB342));
    ASSERT_TRUE(photo.save(pictures.filePath(u"apple-tree.png"_qs)));

    Journey journey(env(), u"garden-plant-photo"_qs);
    openPlantPage(journey);
    if (HasFatalFailure())
        return;
    QQuickItem *header = journey.ui().item(u"gardenPlantPhotoHeader"_qs);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->property("photos").toList().size(), 0);

    ASSERT_TRUE(journey.click(u"gardenPlantAddPhoto"_qs));
    ASSERT_TRUE(journey.expectPopup(u"gardenPhotoSourceDialog"_qs));
    ASSERT_TRUE(journey.click(u"photoSourceCamera"_qs));
    ASSERT_TRUE(journey.expectSnackBar(u"No camera can be used here: choose a photo from your files instead."_qs));
    journey.screenshot(u"no-camera"_qs);

    ASSERT_TRUE(journey.click(u"gardenPlantAddPhoto"_qs));
    ASSERT_TRUE(journey.expectPopup(u"gardenPhotoSourceDialog"_qs)) << "the button opens the dialog again";
    ASSERT_TRUE(journey.click(u"photoSourceGallery"_qs));
    ASSERT_TRUE(journey.expectVisible(u"apple-tree.png"_qs));
    journey.screenshot(u"file-picker"_qs);
    ASSERT_TRUE(journey.click(u"apple-tree.png"_qs));
    ASSERT_TRUE(journey.click(u"Open"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return header->property("photos").toList().size() == 1; },
                                   Journey::stepTimeoutMs))
        << "the photo shows at the top of the plant's page";
    ASSERT_TRUE(journey.expectVisible(u"gardenPlantCarouselPhoto"_qs));
    journey.screenshot(u"photo"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

// "Growth data" of a demo garden plant: the chart stands on an age axis and a width axis with
// their ticks from 0 and their titles, both legend dots drawn in the curve's and the dot's
// colours, the plant's red dot inside the chart, and nothing of it cut off below.
TEST_F(GardenPlantPageJourney, TheGrowthChartHasAxesWithLabelsAndItsLegendDotsAndShowsWhole)
{
    Journey journey(env(), u"garden-plant-growth"_qs);
    openPlantPage(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"vegetativeSection"_qs));
    // The page's wheel until the chart's age axis title, below it, shows.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        if (journey.reachable(u"growthAgeTitle"_qs) && journey.reachable(u"legendLabel"_qs))
            return true;
        (void)journey.wheel(u"gardenPlantScroll"_qs, -1);
        return false;
    }, Journey::stepTimeoutMs));
    ASSERT_TRUE(journey.expectWhole(u"growthCurveChart"_qs));
    ASSERT_TRUE(journey.expectWhole(u"growthCurveLegend"_qs));
    journey.screenshot(u"growth-chart"_qs);

    auto *chart = qobject_cast<QQuickItem *>(journey.ui().object(u"growthCurveChart"_qs));
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(chart->property("drawn").toBool());
    const auto texts = [&](const QString &name) {
        QStringList shown;
        for (QQuickItem *label : journey.ui().items(name)) {
            if (label->isVisible())
                shown << label->property("text").toString();
        }
        return shown;
    };
    const QStringList ages = texts(u"growthAgeTick"_qs);
    const QStringList widths = texts(u"growthWidthTick"_qs);
    EXPECT_GE(ages.size(), 3) << ages.join(u' ').toStdString();
    EXPECT_GE(widths.size(), 3) << widths.join(u' ').toStdString();
    EXPECT_EQ(ages.value(0), u"0"_qs);
    EXPECT_EQ(widths.value(0), u"0"_qs);
    EXPECT_TRUE(journey.expectVisible(u"Age in years"_qs));
    EXPECT_TRUE(journey.expectVisible(u"Crown width in m"_qs));
    // The 0 of the width axis, where the curve starts, lies inside the chart.
    for (QQuickItem *tick : journey.ui().items(u"growthWidthTick"_qs)) {
        if (tick->property("text").toString() == u"0"_qs) {
            EXPECT_LE(tick->mapToItem(chart, QPointF(0, tick->height())).y(), chart->height());
        }
    }
    const QPointF dot = chart->property("dotPosition").toPointF();
    EXPECT_TRUE(QRectF(0, 0, chart->width(), chart->height()).contains(dot)) << dot.x() << ", " << dot.y();

    QStringList colours;
    for (QQuickItem *legendDot : journey.ui().items(u"legendDot"_qs)) {
        EXPECT_TRUE(legendDot->isVisible());
        EXPECT_EQ(legendDot->width(), 12.0);
        colours << legendDot->property("color").value<QColor>().name();
    }
    EXPECT_EQ(colours, QStringList({u"#4caf50"_qs, u"#f44336"_qs}));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

// The plant's "Notes" and "Tasks" tabs list its notes and tasks, each with the button that
// starts a note for the plant.
TEST_F(GardenPlantPageJourney, ThePlantsNotesAndTasksTabsListItsNotesAndStartANote)
{
    Journey journey(env(), u"garden-plant-notes"_qs);
    openPlantPage(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"tabPlantTasks"_qs));
    ASSERT_TRUE(journey.expectVisible(u"gardenPlantAddTask"_qs));
    journey.screenshot(u"tasks-tab"_qs);
    ASSERT_TRUE(journey.click(u"tabPlantNotes"_qs));
    ASSERT_TRUE(journey.expectVisible(u"gardenPlantNotesTab"_qs));
    journey.screenshot(u"notes-tab"_qs);
    ASSERT_TRUE(journey.click(u"gardenPlantAddNote"_qs));
    ASSERT_TRUE(journey.expectPage(u"noteEditPage"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
