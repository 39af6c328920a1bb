// The entry's page over a scripted market, rendered: the menu for the author and
// administrators only, the photos turning only when there are several, the contact sheet
// with the entry's record (none for the author), and a report told as filed only once it
// was stored, else the refusal.
#include "ui/market/market_fixture.h"

#include "app/navigation/snack_bar_queue.h"
#include "domain/repositories/user_content_report_repository.h"
#include "presentation/core/carousel_ticker.h"
#include "presentation/core/snack_bars.h"
#include "support/fake_scheduler.h"
#include "presentation/market/market_entry_values.h"
#include "presentation/social/community_actions.h"
#include "support/ui_harness.h"

#include <QQuickItem>
#include <QSignalSpy>

using namespace hortana;
using presentation::CommunityActions;
using test::UiHarness;

namespace {

// Stores every report, or refuses each as a duplicate.
class ScriptedReports final : public domain::UserContentReportRepository
{
public:
    QCoro::Task<domain::UnitResult> addReport(domain::UserContentReport report) override
    {
        stored.append(report);
        co_return domain::unit;
    }
    // The refusal starts here and not in addReport, which accepts whatever it is given: the answer
    // is the flag, whoever asks and about whatever content. A test sets the flag to play the
    // duplicate.
    QCoro::Task<domain::Result<bool>> hasUserReportedContent(QString, QString, QString) override
    {
        co_return alreadyReported;
    }
    QCoro::Task<domain::Result<QList<domain::UserContentReport>>> getAllReports(int) override { co_return stored; }
    QCoro::Task<domain::UnitResult> updateReportStatus(qint64, QString) override { co_return domain::unit; }

    QList<domain::UserContentReport> stored;
    bool alreadyReported = false;
};

// Installs what the page reaches through static entry points and takes it away again after each
// test. The harnesses are locals of the test bodies, so their pages are gone before TearDown
// removes what they use.
class MarketEntryPageTest : public test::MarketTest
{
protected:
    void SetUp() override
    {
        test::MarketTest::SetUp();
        CommunityActions::Backend actions;
        // Looks the id up at each call instead of keeping a copy. The lambda holds the fixture's
        // this, so the backend has to be uninstalled before the fixture is destroyed.
        actions.userId = [this] { return user.id; };
        actions.reports = reports;
        CommunityActions::install(actions);
        presentation::SnackBars::install(bars, nullptr, nullptr);
        // The carousel takes its time from the fake scheduler, so its photos turn only when a test
        // advances the clock.
        presentation::CarouselTicker::install(scheduler);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, with the base class last.
        presentation::CarouselTicker::install(nullptr);
        presentation::SnackBars::install(nullptr, nullptr, nullptr);
        CommunityActions::install(std::nullopt);
        test::MarketTest::TearDown();
    }
    // Returns a bool because gtest's ASSERT macros work only in functions returning void. A failed
    // load is recorded with the page's errors, and the caller stops the test with ASSERT_TRUE. The
    // title is looked up only once the page has loaded.
    bool open(UiHarness &ui, const domain::MarketEntryWithUser &shown)
    {
        const bool loaded = ui.loadPage(u"Hortana.Market"_qs, u"MarketEntryDetailPage"_qs,
                                        {{u"routeArgs"_qs, QVariantMap{{u"entry"_qs, presentation::marketEntryValues(shown)}}}},
                                        {800, 900});
        if (!loaded)
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
        return loaded && UiHarness::waitFor([&] { return ui.item(u"marketEntryTitle"_qs)->isVisible(); });
    }

    std::shared_ptr<ScriptedReports> reports = std::make_shared<ScriptedReports>();
    std::shared_ptr<app::SnackBarQueue> bars = std::make_shared<app::SnackBarQueue>();
    std::shared_ptr<test::FakeScheduler> scheduler = std::make_shared<test::FakeScheduler>();
};

TEST_F(MarketEntryPageTest, TheMenuIsTheAuthorsAndTheAdministratorsAndSeveralPhotosTurn)
{
    struct Case
    {
        const char *author;
        const char *role;
        int photos;
        bool menu;
    };
    // One case for each way to the menu: neither author nor administrator, the author, an
    // administrator who is not the author. The photo counts 2, 1 and 0 ride along, so the same
    // three pages also cover the carousel.
    const Case cases[] = {{"ida", "user", 2, false}, {"me", "user", 1, true}, {"ida", "admin", 0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.author) + " " + c.role);
        user.role = QString::fromUtf8(c.role);
        domain::MarketEntryWithUser shown = entry(u"e1"_qs, u"seeds"_qs, u"80331"_qs, true, QString::fromUtf8(c.author));
        for (int i = 0; i < c.photos; ++i)
            shown.imageUrls << u"assets/photos/%1.jpg"_qs.arg(i == 0 ? u"seeds"_qs : u"garden"_qs);
        UiHarness ui;
        ASSERT_TRUE(open(ui, shown));
        EXPECT_EQ(ui.item(u"marketEntryMenuButton"_qs)->isVisible(), c.menu);
        // Fifteen seconds on the fake clock turn two photos to the second; one stays.
        QObject *carousel = ui.object(u"marketEntryCarousel"_qs);
        ASSERT_NE(carousel, nullptr);
        // One millisecond short of the interval nothing may have turned; the next advance
        // completes the 15,000 ms. At 30,000 ms two photos are back at index 0, while one or none
        // stayed there throughout.
        scheduler->advance(14999);
        EXPECT_EQ(carousel->property("currentIndex").toInt(), 0);
        scheduler->advance(1);
        EXPECT_EQ(carousel->property("currentIndex").toInt(), c.photos >= 2 ? 1 : 0);
        scheduler->advance(15000);
        EXPECT_EQ(carousel->property("currentIndex").toInt(), 0) << "and round again";
        // A single photo still shows the strip although it does not turn; only an entry without
        // photos hides it.
        EXPECT_EQ(ui.item(u"marketEntryPhotoStrip"_qs)->isVisible(), c.photos > 0);
        if (c.photos == 2)
            ui.screenshot(u"market/entry"_qs);
    }
}

TEST_F(MarketEntryPageTest, TheContactSheetCarriesTheEntryAndTheAuthorGetsNone)
{
    domain::MarketEntryWithUser shown = entry(u"e1"_qs, u"seeds"_qs, u"80331"_qs);
    {
        UiHarness ui;
        ASSERT_TRUE(open(ui, shown));
        ASSERT_TRUE(ui.click(u"marketEntryContact"_qs));
        QObject *sheet = ui.waitForPopup(u"genericMessageSheet"_qs);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->property("targetUserId").toString(), u"ida"_qs);
        const QVariantMap record = sheet->property("linkedEntities").toMap();
        EXPECT_EQ(record.value(u"type"_qs).toString(), u"market_entry"_qs);
        EXPECT_EQ(record.value(u"id"_qs).toString(), u"e1"_qs);
        // Only the presence of the key is checked, not what it holds.
        EXPECT_TRUE(record.contains(u"image_url"_qs));
        ui.screenshot(u"market/contact"_qs);
    }
    shown.userId = u"me"_qs;
    UiHarness ui;
    ASSERT_TRUE(open(ui, shown));
    // For the author both buttons are still there and take the click; what must be missing is the
    // popup.
    ASSERT_TRUE(ui.click(u"marketEntryContact"_qs));
    ASSERT_TRUE(ui.click(u"marketEntryBlock"_qs));
    // Lets popups finish opening or closing first, so that one appearing late is not overlooked by
    // the check on the names.
    ui.settlePopups();
    EXPECT_TRUE(ui.openPopupNames().isEmpty()) << "the author gets no sheet and no block dialog";
}

TEST_F(MarketEntryPageTest, AReportIsToldAsFiledOnlyOnceItWasStored)
{
    const domain::MarketEntryWithUser shown = entry(u"e1"_qs, u"seeds"_qs, u"80331"_qs);
    UiHarness ui;
    ASSERT_TRUE(open(ui, shown));
    QSignalSpy filed(&CommunityActions::instance(), &CommunityActions::reportFiled);
    QSignalSpy refused(&CommunityActions::instance(), &CommunityActions::reportRefused);
    // An ASSERT that fails in here leaves only the lambda. The test body goes on and then fails at
    // its next wait for a signal.
    const auto report = [&](const QString &reason) {
        ASSERT_TRUE(ui.click(u"marketEntryReport"_qs));
        QObject *dialog = ui.waitForPopup(u"reportDialog"_qs);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QQuickItem *>(u"reportReason"_qs)->setProperty("text", reason);
        ASSERT_TRUE(ui.click(dialog->findChild<QQuickItem *>(u"reportSubmit"_qs)));
        ui.settlePopups();
    };
    // The blanks around the word must be gone from the stored reason, which is compared with
    // "spam" below.
    report(u"  spam  "_qs);
    // The repository answers through coroutines, so the outcome is awaited as a signal rather than
    // read right after the click.
    ASSERT_TRUE(UiHarness::waitFor([&] { return filed.size() == 1; }));
    ASSERT_EQ(reports->stored.size(), 1);
    EXPECT_EQ(reports->stored[0].contentType, u"market_entry"_qs);
    EXPECT_EQ(reports->stored[0].contentId, u"e1"_qs);
    EXPECT_EQ(reports->stored[0].reason, u"spam"_qs);
    EXPECT_EQ(reports->stored[0].additionalDetails.value_or(QString()), u"About e1"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return bars->current() && bars->current()->text == u"Entry reported"_qs; }));

    reports->alreadyReported = true;
    report(u"again"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return refused.size() == 1; }));
    EXPECT_EQ(filed.size(), 1) << "a refused report is not told as filed";
    // Still the one report from before: the duplicate was turned down before addReport was called,
    // since that would have appended a second.
    EXPECT_EQ(reports->stored.size(), 1);
}

} // namespace
