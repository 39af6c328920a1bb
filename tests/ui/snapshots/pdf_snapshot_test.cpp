// Snapshots for the PDF report as a user takes them: the button captures the content
// under its frame at twice its size, the name dialog starts with the source's dated
// default (Save keeps it for blank text, Enter takes the blank text, Cancel stores
// nothing), the store gets what the map shows, and failures say so.
#include "app/navigation/snack_bar_helper.h"
#include "app/navigation/snack_bar_queue.h"
#include "presentation/core/snack_bars.h"
#include "presentation/map/map_view.h"
#include "presentation/snapshots/map_snapshot_controller.h"
#include "presentation/snapshots/pdf_snapshot_action.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QQmlComponent>
#include <QTest>
#include <gtest/gtest.h>

using hortana::presentation::MapSnapshotController;
using hortana::presentation::PdfSnapshotAction;
using hortana::services::GardenMapSnapshot;
using hortana::services::MapSnapshotInput;
using hortana::services::SnapshotSource;
using hortana::test::UiHarness;

namespace {

// Checks the two static lookups without loading any page. The date is passed in, so the expected
// names do not depend on the day of the run.
TEST(PdfSnapshotNamesTest, DefaultNamesCarryTheSourceAndTheDayAndMonth)
{
    struct Case
    {
        SnapshotSource source;
        const char *name;
        const char *tooltip;
    };
    const Case cases[] = {
        {SnapshotSource::map, "Karte 05.03.", "tMAP_SNAPSHOT_TOOLTIP"},
        {SnapshotSource::calendar, "Kalender 05.03.", "tCALENDAR_SNAPSHOT_TOOLTIP"},
        {SnapshotSource::dashboard, "Dashboard 05.03.", "tDASHBOARD_SNAPSHOT_TOOLTIP"},
        {SnapshotSource::other, "Aufnahme 05.03.", "tSNAPSHOT_FOR_PDF"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PdfSnapshotAction::defaultNameFor(c.source, QDate(2026, 3, 5)), QString::fromLatin1(c.name));
        EXPECT_EQ(PdfSnapshotAction::tooltipKeyFor(c.source), QString::fromLatin1(c.tooltip));
    }
    // Day 24 cannot be a month, so this case would expose a swapped order, and the first date
    // shows that single digits are padded to two.
    EXPECT_EQ(PdfSnapshotAction::defaultNameFor(SnapshotSource::map, QDate(2026, 12, 24)), u"Karte 24.12."_qs);
}

TEST(PdfSnapshotNamesTest, TheExtentIsMeasuredAcrossTheMiddleOfTheView)
{
    // 0.002° of longitude at 50° N.
    const PdfSnapshotAction::Extent extent = PdfSnapshotAction::extentOf({50.0005, 49.9995, 10.001, 9.999});
    // Both values are optional and must be present before they are read. A degree of latitude is
    // about 111.3 km, so 0.001° gives 111 m. In longitude 0.002° is about 222.6 m at the equator,
    // and times cos 50° (0.643) that makes 143 m. Measured at another latitude the width would
    // differ.
    ASSERT_TRUE(extent.widthMetres && extent.heightMetres);
    EXPECT_EQ(*extent.widthMetres, 143.0);
    EXPECT_EQ(*extent.heightMetres, 111.0);
}

// Installs a recording store, a fixed date and a snack bar queue for the whole process, then
// drives the real button and dialog. The tests read the outcome from two lists: what the store was
// given and what the user was told.
class PdfSnapshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        queue = std::make_shared<hortana::app::SnackBarQueue>(std::make_shared<hortana::test::FakeScheduler>());
        // Records a message when it becomes the current one. The signal also fires when the queue
        // runs empty, and then there is no current message to read.
        QObject::connect(queue.get(), &hortana::app::SnackBarQueue::currentChanged, queue.get(), [this] {
            if (queue->current())
                shown.append({queue->current()->text, queue->current()->durationMs});
        });
        hortana::presentation::SnackBars::install(queue, nullptr, nullptr);
        PdfSnapshotAction::install(
            [this](MapSnapshotInput input) -> QCoro::Task<std::expected<GardenMapSnapshot, QString>> {
                // The input is recorded before the failure is decided, so a refused store also
                // leaves an entry in the list.
                stored.append(input);
                if (storeFails)
                    co_return std::unexpected(u"disk full"_qs);
                GardenMapSnapshot snapshot;
                snapshot.name = input.name;
                snapshot.fileName = u"snap.png"_qs;
                co_return snapshot;
            },
            [] { return QDate(2026, 3, 5); });
    }
    void TearDown() override
    {
        // The page goes first, while the store callback and the snack bars it may use are still
        // installed. The callback captures the fixture, so it has to be uninstalled before the
        // fixture object is destroyed.
        ui.reset();
        PdfSnapshotAction::install({}, {});
        hortana::presentation::SnackBars::install(nullptr, nullptr, nullptr);
    }

    // A frame holding a 400 × 300 red box, as the dashboard wraps its calendar.
    void openFrame(bool withContent = true)
    {
        ui = std::make_unique<UiHarness>();
        // The heroTag becomes the button's object name, which is why the tests click calSnap_7.
        // The source decides the default name, here "Kalender" with the date.
        ASSERT_TRUE(ui->loadPage(u"Hortana.Snapshots"_qs, u"PdfSnapshottable"_qs,
                                 {{u"gardenId"_qs, 7}, {u"source"_qs, u"calendar"_qs}, {u"heroTag"_qs, u"calSnap_7"_qs}},
                                 {400, 300}))
            << ui->errors().join(u'\n').toStdString();
        if (withContent) {
            QQmlComponent box(&ui->engine());
            box.setData("import QtQuick\nRectangle { width: 400; height: 300; color: \"#C62828\" }", QUrl());
            auto *content = qobject_cast<QQuickItem *>(box.create());
            ASSERT_TRUE(content) << box.errorString().toStdString();
            // The object parent ties the box's lifetime to the window, since create() hands
            // ownership to the caller. The item parent on the next line is what places it inside
            // the captured boundary; with only one of the two it would either leak or not be
            // drawn.
            content->setParent(ui->window());
            content->setParentItem(ui->item(u"pdfSnapshotBoundary"_qs));
        }
        (void)ui->waitUntilStill();
    }
    // Presses the button and waits for the name dialog.
    QObject *pressForName()
    {
        // A plain EXPECT, because ASSERT macros cannot be used in a function that returns a value.
        // If the dialog does not appear in time the result is null, so callers check it before
        // going on.
        EXPECT_TRUE(ui->click(u"calSnap_7"_qs));
        return ui->waitForPopup(u"snapshotNameDialog"_qs, 10000);
    }
    static QQuickItem *footerButton(QObject *dialog, const char *name)
    {
        // Save and Cancel sit in the dialog's footer, while the text field is its content item, so
        // the two helpers start from different properties.
        return UiHarness::visualChild(dialog->property("footer").value<QQuickItem *>(), QString::fromLatin1(name));
    }
    static QQuickItem *field(QObject *dialog) { return dialog->property("contentItem").value<QQuickItem *>(); }

    std::shared_ptr<hortana::app::SnackBarQueue> queue;
    QList<std::pair<QString, int>> shown;
    QList<MapSnapshotInput> stored;
    bool storeFails = false;
    std::unique_ptr<UiHarness> ui;
};

TEST_F(PdfSnapshotTest, AFramesSnapshotIsStoredAtTwiceItsSizeWithoutMapValues)
{
    // The process's own store, in a folder of this test.
    QTemporaryDir folder;
    // Both the service and its root are process-wide, so the root is set before the store is used
    // and reset at the end, when the temporary folder is about to vanish.
    hortana::services::MapSnapshotService::instance().setRoot(folder.path());
    // An empty store function selects the real service in place of the recording one from SetUp.
    // The date must be given again, since this call replaces both functions.
    PdfSnapshotAction::install({}, [] { return QDate(2026, 3, 5); });
    openFrame();
    ui->screenshot(u"pdf_snapshot_frame"_qs);
    QObject *dialog = pressForName();
    ASSERT_TRUE(dialog);
    ui->screenshot(u"pdf_snapshot_name_dialog"_qs);
    EXPECT_EQ(field(dialog)->property("text").toString(), u"Kalender 05.03."_qs);
    ASSERT_TRUE(ui->click(footerButton(dialog, "snapshotNameSave")));
    ASSERT_TRUE(UiHarness::waitFor([this] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown.last().first, hortana::app::translated(u"tMAP_SNAPSHOT_TAKEN"_qs) + u" – „Kalender 05.03.\""_qs);
    EXPECT_EQ(shown.last().second, 3000);

    // A second service object reads the same folder, so the entry must really have been written to
    // disk and not just be held in memory by the first.
    QList<GardenMapSnapshot> manifest = hortana::services::MapSnapshotService(folder.path()).list(7);
    ASSERT_EQ(manifest.size(), 1);
    GardenMapSnapshot &snapshot = manifest.first();
    EXPECT_EQ(snapshot.name, u"Kalender 05.03."_qs);
    EXPECT_EQ(snapshot.source, SnapshotSource::calendar);
    EXPECT_FALSE(snapshot.centerLat || snapshot.centerLng || snapshot.zoom || snapshot.widthMeters
                 || snapshot.heightMeters);
    EXPECT_TRUE(snapshot.visibleLayers.isEmpty());
    // Unreadable bytes become an empty array and thus a null image, which then fails the size
    // check. The content is 400 × 300, so twice its size is 800 × 600.
    const QImage picture = QImage::fromData(snapshot.loadBytes().value_or(QByteArray()));
    EXPECT_EQ(picture.size(), QSize(800, 600));
    // The button lies over the frame but outside the picture: where it stands the
    // picture shows the content's red.
    EXPECT_EQ(picture.pixelColor(744, 56), QColor(u"#C62828"_qs));
    hortana::services::MapSnapshotService::instance().setRoot(QString());
}

TEST_F(PdfSnapshotTest, SaveKeepsTheDefaultForBlankTextEnterTakesItAndCancelStoresNothing)
{
    openFrame();
    struct Case
    {
        const char *name;
        const char *typed;
        const char *how; // "save", "enter" or "cancel"
        // No value means that nothing may be stored, which differs from an empty string: the Enter
        // case does store an entry, with an empty name.
        std::optional<QString> stored;
    };
    const Case cases[] = {
        {"blank and Save", "  ", "save", u"Kalender 05.03."_qs},
        {"blank and Enter", "  ", "enter", u""_qs},
        {"trimmed on Save", "  Beete im Mai ", "save", u"Beete im Mai"_qs},
        {"cancelled", "Egal", "cancel", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        stored.clear();
        QObject *dialog = pressForName();
        ASSERT_TRUE(dialog);
        QQuickItem *text = field(dialog);
        // The field opens with the default name in it. Without clearing it first, the typed text
        // would be added to that name, and the blank cases would not be blank.
        text->setProperty("text", QString());
        ASSERT_TRUE(ui->type(text, QString::fromUtf8(c.typed)));
        const QString how = QString::fromLatin1(c.how);
        if (how == u"enter")
            ui->key(Qt::Key_Return);
        else
            ASSERT_TRUE(ui->click(footerButton(dialog, how == u"save" ? "snapshotNameSave" : "snapshotNameCancel")));
        // The cases share one page, so the dialog must be gone before the next press; otherwise
        // the next wait could pick up the old one.
        ASSERT_TRUE(UiHarness::waitFor([this] { return ui->openPopup(u"snapshotNameDialog"_qs) == nullptr; }));
        if (c.stored) {
            ASSERT_TRUE(UiHarness::waitFor([this] { return !stored.isEmpty(); }));
            EXPECT_EQ(stored.first().name, *c.stored);
        } else {
            // A Save after it is the barrier: what the cancel stored would have come first.
            QObject *again = pressForName();
            ASSERT_TRUE(again);
            ASSERT_TRUE(ui->click(footerButton(again, "snapshotNameSave")));
            ASSERT_TRUE(UiHarness::waitFor([this] { return !stored.isEmpty(); }));
            // Exactly one entry, which belongs to the Save just made. Two would mean that the
            // cancelled dialog had stored its text too.
            EXPECT_EQ(stored.size(), 1);
        }
    }
}

TEST_F(PdfSnapshotTest, ANothingToCaptureOrAFailedStoreSaysSo)
{
    openFrame();
    storeFails = true;
    QObject *dialog = pressForName();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(ui->click(footerButton(dialog, "snapshotNameSave")));
    ASSERT_TRUE(UiHarness::waitFor([this] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown.last().first, hortana::app::translated(u"tMAP_SNAPSHOT_FAILED"_qs));

    // Without its content shown no name is asked and nothing stored.
    queue->hideCurrent(true);
    shown.clear();
    stored.clear();
    // Hiding the boundary leaves nothing to capture while the button stays clickable. The failure
    // must be told before any name is asked for.
    ui->item(u"pdfSnapshotBoundary"_qs)->setVisible(false);
    ASSERT_TRUE(ui->click(u"calSnap_7"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown.last().first, hortana::app::translated(u"tMAP_SNAPSHOT_FAILED"_qs));
    EXPECT_EQ(ui->openPopup(u"snapshotNameDialog"_qs), nullptr);
    EXPECT_TRUE(stored.isEmpty());
}

} // namespace
