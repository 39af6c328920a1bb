// A garden's PDF report as a gardener makes it: the export button on the garden's photo
// header opens the export page, its PDF button the options dialog, Export writes the report
// into the export folder and offers it to open or share.
#include "journeys/journey_fixture.h"
#include "ui/pdf/pdf_tools_fixture.h"

#include <QFile>
#include <QFileInfo>

using hortana::test::Journey;
using hortana::test::UiHarness;

namespace {

class GardenReportJourney : public hortana::test::JourneyTest
{
};

} // namespace

TEST_F(GardenReportJourney, TheHeadersExportButtonLeadsToAWrittenReport)
{
    Journey journey(env(), u"garden-report"_qs);
    openOwnDemoGarden(journey, PlantsShown::asTheyCome);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"headerExport"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenExportPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Take your garden with you"_qs));
    journey.screenshot(u"export-page"_qs);

    ASSERT_TRUE(journey.click(u"exportPdfConfigure"_qs));
    ASSERT_TRUE(journey.expectPopup(u"exportOptionsDialog"_qs));
    ASSERT_TRUE(journey.click(u"exportProfile_custom"_qs));
    ASSERT_TRUE(journey.expectVisible(u"exportSelected_header"_qs));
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
