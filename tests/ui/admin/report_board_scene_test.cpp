// The content reports board over the app's report bloc and a scripted report store: the
// counters and texts before and between lists, the type and status filters with their
// counters, the content a row shows, the dropdown that sends only a real change, and a
// status the board does not know.
#include "application/report/report_bloc.h"
#include "app/navigation/snack_bar_queue.h"
#include "domain/core/report_failure.h"
#include "domain/repositories/user_content_report_repository.h"
#include "presentation/admin/report_board_model.h"
#include "presentation/admin/report_row.h"
#include "presentation/core/connectivity_status.h"
#include "presentation/core/snack_bars.h"
#include "support/ui_harness.h"

#include <QCoroSignal>
#include <QQuickItem>

using namespace hortana;
using presentation::ReportBoardModel;
using presentation::ReportRow;
using test::UiHarness;

namespace {

// Holds each list read back until released.
class ReadGate final : public QObject
{
    Q_OBJECT
public:
    // Starts open, so a test that leaves the gate alone gets its list at once. A test that wants
    // to see the loading state closes it before the page is loaded.
    bool open = true;
    // Opens the gate before emitting, so a read that begins while the signal is being handled
    // passes straight through. The signal itself resumes the reads already waiting.
    void release()
    {
        open = true;
        emit released();
    }
signals:
    void released();
};

// Keeps the reports in memory and returns them unfiltered, so any narrowing the tests see happens
// above the store. The public members are the script: tests fill or flip them between steps and
// read back the counts.
class ScriptedReportStore final : public domain::UserContentReportRepository
{
public:
    QCoro::Task<domain::UnitResult> addReport(domain::UserContentReport) override { co_return domain::unit; }
    QCoro::Task<domain::Result<bool>> hasUserReportedContent(QString, QString, QString) override { co_return false; }
    // A read passes through fixed stages: it is counted, held by the gate, then answered with the
    // failure or the list. Both are looked at after the gate, so a test may still change them
    // while a read is held.
    QCoro::Task<domain::Result<QList<domain::UserContentReport>>> getAllReports(int limit) override
    {
        // Counted before the gate, so a read that is still being held already shows in the total.
        ++reads;
        // Waits only on a closed gate. The signal is not remembered, so awaiting it after
        // release() has run would leave the read hanging.
        if (!gate.open)
            co_await qCoro(&gate, &ReadGate::released);
        if (readFailure)
            co_return std::unexpected(readFailure);
        // mid() copes with a limit beyond the end: with 6 reports a limit of 4 gives the first 4,
        // and a limit of 100 gives all 6.
        co_return reports.mid(0, limit);
    }
    QCoro::Task<domain::UnitResult> updateReportStatus(qint64 reportId, QString status) override
    {
        // Logged before the failure check, so a rejected change is recorded as well. An empty log
        // therefore proves that no call reached the store.
        updates.append({reportId, status});
        // Leaves before the loop, so after a scripted failure the stored reports keep their old
        // status.
        if (failUpdates)
            co_return std::unexpected(std::make_shared<const domain::ReportServerFailure>(u"store down"_qs));
        // Changes the stored copy, so the next getAllReports returns the new status and a fetch
        // after the change can be seen in the rows. An id that matches nothing changes nothing and
        // still succeeds.
        for (domain::UserContentReport &report : reports)
            if (report.id == reportId)
                report.status = status;
        co_return domain::unit;
    }

    QList<domain::UserContentReport> reports;
    QList<QPair<qint64, QString>> updates;
    int reads = 0;
    bool failUpdates = false;
    // A null pointer means reads succeed. Once set, it fails each read until a test resets it.
    domain::FailurePtr readFailure;
    ReadGate gate;
};

// Builds a report from the fields the tests vary and fixes the rest. Without details the optional
// stays empty, which is how a test gets a row that has no content of its own.
domain::UserContentReport report(qint64 id, const char *type, const char *status, const char *contentId = "1",
                                 std::optional<QString> details = std::nullopt)
{
    domain::UserContentReport r;
    r.id = id;
    r.userId = u"reporter"_qs;
    r.targetUserId = u"target"_qs;
    r.contentType = QString::fromUtf8(type);
    r.contentId = QString::fromUtf8(contentId);
    r.reason = u"reason %1"_qs.arg(id);
    // Each id is one minute older than the id before it, so no two reports share a time: id 1
    // gives 09:04 and id 3 gives 09:02.
    r.createdAt = QDateTime(QDate(2026, 12, 1), QTime(9, 5), Qt::UTC).addSecs(-id * 60);
    r.additionalDetails = details;
    r.status = QString::fromUtf8(status);
    return r;
}

class ReportBoardSceneTest : public ::testing::Test
{
protected:
    // The bloc is built on the store and everything is installed before a test loads a page, since
    // the page takes its bloc and its message queue from these install points.
    void SetUp() override
    {
        store = std::make_shared<ScriptedReportStore>();
        bloc = std::make_shared<application::ReportBloc>(store);
        // Captures the fixture and reads the member when called, so the board works on the same
        // bloc, and through it on the same store, that the test scripts.
        ReportBoardModel::install([this] { return bloc; });
        // No user, comment or review store: names stay unread, numbers lead nowhere.
        ReportRow::install([] { return ReportRow::Sources{}; });
        presentation::SnackBars::install(bars, nullptr, nullptr);
    }
    // Takes back what SetUp installed. The installed function captures this fixture and must not
    // be called once the fixture is gone.
    void TearDown() override
    {
        ReportBoardModel::install(std::nullopt);
        ReportRow::install(std::nullopt);
        presentation::SnackBars::install(nullptr, nullptr, nullptr);
    }

    // Returns a bool because the ASSERT macros work only in functions returning void. Callers wrap
    // the call in ASSERT_TRUE, so a page that fails to load ends the test with the harness errors
    // printed.
    bool openBoard()
    {
        if (!ui.loadPage(u"Hortana.Admin"_qs, u"AdminDashboardPage"_qs, {}, {900, 900})) {
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return false;
        }
        return true;
    }
    QObject *board() const { return ui.object(u"reportBoardModel"_qs); }
    QString counter(const char *label) const
    {
        QQuickItem *card = ui.item(u"reportCounter"_qs + QString::fromUtf8(label));
        QQuickItem *value = card ? UiHarness::visualChild(card, u"statCardValue"_qs) : nullptr;
        return value ? value->property("text").toString() : u"<none>"_qs;
    }
    // Needs the loaded state as well as the row count. Without the state, listed(0) would already
    // hold while the first read is still under way.
    bool listed(int count) const
    {
        return board() && board()->property("state").toString() == u"loaded"_qs
               && ui.items(u"reportListItem"_qs).size() == count;
    }
    // Matches on the id in the row's report map and not on position, so the tests do not depend on
    // the sort order. The tests look a row up again after a change, as the list may have replaced
    // it.
    QQuickItem *rowOf(qint64 id) const
    {
        for (QQuickItem *row : ui.items(u"reportListItem"_qs))
            if (row->property("report").toMap().value(u"id"_qs).toLongLong() == id)
                return row;
        return nullptr;
    }
    // Opens a filter box and picks an option, letting the popups settle after each click so that
    // the next click does not land on a moving one. An ASSERT here leaves only this helper, so the
    // caller still has to check the result.
    void choose(const QString &box, const QString &option)
    {
        ASSERT_TRUE(ui.click(box));
        ASSERT_TRUE(ui.settlePopups());
        ASSERT_TRUE(ui.click(option)) << option.toStdString();
        ASSERT_TRUE(ui.settlePopups());
    }
    void chooseStatusOf(qint64 id, const QString &status)
    {
        QQuickItem *row = rowOf(id);
        ASSERT_TRUE(row);
        // Searches inside the row, because each row carries a box of this name. The options are
        // looked up by their status instead, so "resolved" clicks reportStatusOption_resolved.
        ASSERT_TRUE(ui.click(UiHarness::visualChild(row, u"reportStatusBox"_qs)));
        ASSERT_TRUE(ui.settlePopups());
        ASSERT_TRUE(ui.click(u"reportStatusOption_"_qs + status));
        ASSERT_TRUE(ui.settlePopups());
    }

    std::shared_ptr<ScriptedReportStore> store;
    std::shared_ptr<application::ReportBloc> bloc;
    std::shared_ptr<app::SnackBarQueue> bars = std::make_shared<app::SnackBarQueue>();
    // Declared last and so destroyed first: the pages go before the queue, the bloc and the store
    // they work with.
    UiHarness ui;
};

} // namespace

TEST_F(ReportBoardSceneTest, CountersAreZeroBeforeTheFirstListAndAFailedChangeLeavesNoList)
{
    store->reports = {report(1, "user", "pending")};
    // Closed before the page is opened, so the first read stops halfway and the board stays in the
    // loading state long enough to check its counters.
    store->gate.open = false;
    ASSERT_TRUE(openBoard());
    ASSERT_TRUE(UiHarness::waitFor([this] { return board()->property("state").toString() == u"loading"_qs; }));
    for (const char *label : {"Total", "Pending", "Resolved", "Dismissed"})
        EXPECT_EQ(counter(label), u"0"_qs) << label;
    store->gate.release();
    ASSERT_TRUE(UiHarness::waitFor([this] { return listed(1); }));
    EXPECT_EQ(counter("Pending"), u"1"_qs);

    store->failUpdates = true;
    chooseStatusOf(1, u"resolved"_qs);
    // The notice joins a prefix for the kind of failure with the text the store gave, here "store
    // down".
    ASSERT_TRUE(UiHarness::waitFor([this] { return bars->current() && bars->current()->text == u"Server error: store down"_qs; }));
    QQuickItem *empty = ui.item(u"reportsEmpty"_qs);
    ASSERT_TRUE(UiHarness::waitFor([empty] { return empty->isVisible(); }));
    // This text belongs to a board that has no list at all. A loaded list that the filters leave
    // empty says "No reports found" instead, as the filter test checks.
    EXPECT_EQ(empty->property("text").toString(), u"No reports available"_qs);
    EXPECT_EQ(counter("Pending"), u"1"_qs) << "the counters still count the last list";
    EXPECT_EQ(store->reads, 1) << "a failed change fetches nothing";
}

TEST_F(ReportBoardSceneTest, TypeAndStatusFiltersNarrowTheListAndItsCounters)
{
    // Each filter alone gives a different number than both together: four user reports (1, 3, 5,
    // 6), three resolved ones (1, 2, 5), and two that are both (1 and 5). Only report 3 is
    // pending.
    store->reports = {report(1, "user", "resolved"), report(2, "comment", "resolved"), report(3, "user", "pending"),
                      report(4, "message", "dismissed"), report(5, "user", "resolved"), report(6, "user", "dismissed")};
    ASSERT_TRUE(openBoard());
    ASSERT_TRUE(UiHarness::waitFor([this] { return listed(1); })) << "the board starts on the pending reports";
    // The counters follow the filtered list and not the store: Total is 1 here although the store
    // holds 6 reports.
    EXPECT_EQ(counter("Total"), u"1"_qs);
    EXPECT_EQ(counter("Resolved"), u"0"_qs);

    choose(u"reportFilterType"_qs, u"reportFilterOption_user"_qs);
    // Both filters apply together. After the type alone, the list would hold just report 3, still
    // pending, so the wait that follows is for the combined result.
    choose(u"reportFilterStatus"_qs, u"reportFilterOption_resolved"_qs);
    ASSERT_TRUE(UiHarness::waitFor([this] { return listed(2); }));
    EXPECT_EQ(counter("Total"), u"2"_qs);
    EXPECT_EQ(counter("Resolved"), u"2"_qs);
    EXPECT_EQ(counter("Pending"), u"0"_qs);
    EXPECT_EQ(counter("Dismissed"), u"0"_qs);
    EXPECT_TRUE(rowOf(1) && rowOf(5));

    choose(u"reportFilterType"_qs, u"reportFilterOption_all"_qs);
    choose(u"reportFilterStatus"_qs, u"reportFilterOption_all"_qs);
    ASSERT_TRUE(UiHarness::waitFor([this] { return listed(6); }));
    EXPECT_EQ(counter("Total"), u"6"_qs);
    // Reports 4 and 6.
    EXPECT_EQ(counter("Dismissed"), u"2"_qs);
    EXPECT_TRUE(rowOf(4)) << "a message shows only under All";
    ui.screenshot(u"admin/reports_board"_qs);

    // The status filter still stands on All, so the type alone empties the list. The state stays
    // loaded, which lets listed(0) tell this apart from a board without a list.
    choose(u"reportFilterType"_qs, u"reportFilterOption_review"_qs);
    ASSERT_TRUE(UiHarness::waitFor([this] { return listed(0); }));
    EXPECT_EQ(ui.item(u"reportsEmpty"_qs)->property("text").toString(), u"No reports found"_qs);
}

TEST_F(ReportBoardSceneTest, RowsShowDetailsOrNoContentAndABadIdSaysSoOnViewContent)
{
    // Three ways to content: details sent along (1), a message without details (2), and a comment
    // whose id "abc" is not a number (3).
    store->reports = {report(1, "message", "pending", "m1", u"you are a weed"_qs), report(2, "message", "pending", "m2"),
                      report(3, "comment", "pending", "abc")};
    ASSERT_TRUE(openBoard());
    ASSERT_TRUE(UiHarness::waitFor([this] { return listed(3); }));
    // A missing item counts as not shown, so the checks fail with a plain false and not with a
    // null access.
    const auto shows = [this](qint64 id, const char *name) {
        QQuickItem *item = UiHarness::visualChild(rowOf(id), QString::fromUtf8(name));
        return item && item->isVisible();
    };
    ASSERT_TRUE(UiHarness::waitFor([&] { return shows(1, "reportContent"); }));
    EXPECT_EQ(UiHarness::visualChild(rowOf(1), u"reportContent"_qs)->property("text").toString(), u"you are a weed"_qs);
    EXPECT_TRUE(shows(2, "reportNoContent"));
    EXPECT_TRUE(shows(3, "reportNoContent"));
    EXPECT_EQ(UiHarness::visualChild(rowOf(3), u"reportReporter"_qs)->property("text").toString(), u"..."_qs)
        << "an unread name";

    ASSERT_TRUE(ui.click(rowOf(3)));
    ASSERT_TRUE(ui.waitForPopup(u"reportDetailsDialog"_qs));
    // The dialog puts the content type in capitals: "comment" becomes "COMMENT".
    EXPECT_EQ(ui.item(u"reportDetailsTitle"_qs)->property("text").toString(), u"COMMENT Report Details"_qs);
    ui.screenshot(u"admin/report_details"_qs);
    ASSERT_TRUE(ui.click(u"reportViewContent"_qs));
    // Checks just the prefix, so the rest of the message may change without breaking the test.
    ASSERT_TRUE(UiHarness::waitFor([this] { return bars->current() && bars->current()->text.startsWith(u"Error: "_qs); }))
        << (bars->current() ? bars->current()->text.toStdString() : std::string("no message"));
}

TEST_F(ReportBoardSceneTest, TheDropdownSendsOnlyARealChangeAndTheBoardFetchesAgain)
{
    store->reports = {report(1, "user", "pending"), report(2, "review", "pending", "5")};
    ASSERT_TRUE(openBoard());
    ASSERT_TRUE(UiHarness::waitFor([this] { return listed(2); }));
    // Taken after the first list has arrived, so the test does not depend on how many reads
    // opening the board needed.
    const int readsBefore = store->reads;

    chooseStatusOf(1, u"pending"_qs);
    // A call that must not happen cannot be waited for. A few frames give an unwanted update the
    // time to show up in the log.
    UiHarness::waitForFrames(ui.window(), 3);
    EXPECT_TRUE(store->updates.isEmpty()) << "the current status again sends nothing";

    chooseStatusOf(1, u"reviewed"_qs);
    // Both conditions are needed: the store counts a read when it starts, while the row disappears
    // only once the new list has reached the board.
    ASSERT_TRUE(UiHarness::waitFor([&] { return store->reads == readsBefore + 1 && listed(1); }));
    ASSERT_EQ(store->updates.size(), 1);
    EXPECT_EQ(store->updates[0], (QPair<qint64, QString>{1, u"reviewed"_qs}));
    EXPECT_TRUE(rowOf(2)) << "the reviewed report left the pending list";
}

TEST_F(ReportBoardSceneTest, AnUnknownStatusShowsItsOwnTextWithTheHelpIcon)
{
    store->reports = {report(1, "user", "escalated")};
    ASSERT_TRUE(openBoard());
    // The board starts on the pending reports, and this status is not among them, so the row
    // appears only under All.
    choose(u"reportFilterStatus"_qs, u"reportFilterOption_all"_qs);
    ASSERT_TRUE(UiHarness::waitFor([this] { return listed(1); }));
    QQuickItem *chip = UiHarness::visualChild(rowOf(1), u"reportStatusChip"_qs);
    ASSERT_TRUE(chip);
    EXPECT_EQ(UiHarness::visualChild(chip, u"reportStatusText"_qs)->property("text").toString(), u"Escalated"_qs);
    EXPECT_EQ(UiHarness::visualChild(chip, u"reportStatusIcon"_qs)->property("text").toString(), u"help"_qs);
    const QColor tint = chip->property("tint").value<QColor>();
    // The exact tint is left open because it comes from the theme. The test only rules out these
    // four fixed colours.
    for (const char *known : {"#fb8c00", "#1e88e5", "#43a047", "#757575"})
        EXPECT_NE(tint, QColor(QString::fromUtf8(known)));
    EXPECT_TRUE(rowOf(1)->property("report").toMap().value(u"statusColour"_qs).toString().isEmpty())
        << "no colour of its own: the chip takes the theme's primary colour";
    // The report counts in Total without being taken for a pending one, so an unknown status is
    // not lost from the sum.
    EXPECT_EQ(counter("Total"), u"1"_qs);
    EXPECT_EQ(counter("Pending"), u"0"_qs);
}

TEST_F(ReportBoardSceneTest, ThePendingListSaysWhyItHasNoRows)
{
    using domain::FailurePtr;
    // One row of the table: the failure the store gives, the connection state at that time, and
    // the notice expected from the two together. The same database failure appears twice, once
    // offline and once online, since only there does the connection change the text.
    struct Case
    {
        const char *name;
        FailurePtr failure;
        const char *connectivity;
        QString notice;
    };
    // Turns a pointer to any of the failure types into the common FailurePtr. The stated return
    // type does the conversion, which lets the table mix the types.
    const auto failure = [](auto made) -> FailurePtr { return made; };
    const QList<Case> cases = {
        {"offline", failure(std::make_shared<const domain::ReportDatabaseFailure>(u"socket closed"_qs)), "offline",
         u"No internet connection."_qs},
        {"database", failure(std::make_shared<const domain::ReportDatabaseFailure>(u"socket closed"_qs)), "online",
         u"Database error: socket closed"_qs},
        {"server", failure(std::make_shared<const domain::ReportServerFailure>(u"store down"_qs)), "offline",
         u"Server error: store down"_qs},
        {"validation", failure(std::make_shared<const domain::ReportValidationFailure>(u"bad limit"_qs)), "online",
         u"bad limit"_qs},
        {"other", failure(std::make_shared<const domain::ReportDuplicateFailure>(u"twice"_qs)), "online",
         u"An unexpected error occurred."_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        presentation::ConnectivityStatus::instance().setStatus(QString::fromUtf8(c.connectivity));
        // A pending report is in the store in each case, so an empty list can only come from the
        // failed read.
        store->reports = {report(1, "user", "pending")};
        store->readFailure = c.failure;
        // Takes away the notice of the case before, so the one waited for below can become the
        // current one.
        bars->hideCurrent(true);
        // A harness of its own for each case, so that no rows or texts are left over from the page
        // before.
        UiHarness list;
        ASSERT_TRUE(list.loadPage(u"Hortana.Admin"_qs, u"PendingReportsList"_qs, {}, {600, 400}))
            << list.errors().join(u'\n').toStdString();
        ASSERT_TRUE(UiHarness::waitFor([this, &c] { return bars->current() && bars->current()->text == c.notice; }))
            << (bars->current() ? bars->current()->text.toStdString() : std::string("no message"));
        QQuickItem *empty = list.item(u"pendingReportsEmpty"_qs);
        ASSERT_TRUE(empty);
        EXPECT_TRUE(empty->isVisible());
        // The text after a failure differs from "Keine offenen Meldungen", which the list shows
        // when the read worked and nothing is pending.
        EXPECT_EQ(empty->property("text").toString(), u"Keine Daten verfügbar"_qs);
        EXPECT_TRUE(list.items(u"reportListItem"_qs).isEmpty());
    }
    // The connection state lives in a shared instance and not in the fixture, so it is put back
    // for the tests that run later.
    presentation::ConnectivityStatus::instance().setStatus(u"unknown"_qs);
}

TEST_F(ReportBoardSceneTest, ThePendingListShowsOnlyPendingReportsOrSaysThereAreNone)
{
    store->reports = {report(1, "user", "pending"), report(2, "comment", "resolved"), report(3, "review", "pending", "7")};
    ASSERT_TRUE(ui.loadPage(u"Hortana.Admin"_qs, u"PendingReportsList"_qs, {}, {600, 600}))
        << ui.errors().join(u'\n').toStdString();
    // Counts the rows directly, because listed() also asks for the state of a board model and this
    // page is the list on its own.
    ASSERT_TRUE(UiHarness::waitFor([this] { return ui.items(u"reportListItem"_qs).size() == 2; }));
    EXPECT_TRUE(rowOf(1) && rowOf(3));
    EXPECT_FALSE(ui.item(u"pendingReportsEmpty"_qs)->isVisible());

    chooseStatusOf(1, u"resolved"_qs);
    // The list becomes empty only after both changes have gone through, so the wait below covers
    // the two of them.
    chooseStatusOf(3, u"dismissed"_qs);
    QQuickItem *empty = ui.item(u"pendingReportsEmpty"_qs);
    ASSERT_TRUE(UiHarness::waitFor([empty] { return empty->isVisible(); }));
    EXPECT_EQ(empty->property("text").toString(), u"Keine offenen Meldungen"_qs);
    EXPECT_TRUE(ui.items(u"reportListItem"_qs).isEmpty());
    EXPECT_FALSE(bars->current() && bars->current()->text.startsWith(u"Report status updated"_qs))
        << "the home page's list changes quietly";
}

#include "report_board_scene_test.moc"
