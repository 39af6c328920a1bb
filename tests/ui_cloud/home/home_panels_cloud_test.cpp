// The home page's community panels and the public user page against the local cloud:
// recent events of public gardens with their plants, comment authors read past the row
// policy of users, and a user's public page.
#include "application/comments/comment_bloc.h"
#include "application/snackbar/snackbar_messenger_cubit.h"
#include "application/user/user_cubit.h"
#include "domain/core/db_failure.h"
#include "infrastructure/repositories/garden_events/recent_garden_events_repository.h"
#include "infrastructure/repositories/public_garden/public_garden_repository_impl.h"
#include "infrastructure/repositories/user/user_repository_supabase_impl.h"
#include "integration/cloud_client/cloud_client_fixture.h"
#include "app/navigation/snack_bar_queue.h"
#include "presentation/social/community_actions.h"
#include "presentation/core/connectivity_status.h"
#include "presentation/core/snack_bars.h"
#include "presentation/home/recent_comments_model.h"
#include "presentation/home/recent_gardens_events_model.h"
#include "presentation/profile/user_profile_model.h"
#include "support/await_task.h"
#include "support/ui_harness.h"
#include "support/zero_timers.h"
#include "ui/home/home_fixture.h"

#include <QQuickItem>

using namespace hortana;
using presentation::RecentCommentsModel;
using presentation::RecentGardensEventsModel;
using presentation::UserProfileModel;
using test::UiHarness;
namespace homeui = hortana::test::homeui;

namespace {

// Turns text into one SQL string literal by doubling every single quote and wrapping the whole:
// O'Neil becomes 'O''Neil'. The result brings its own quotes, so a placeholder that receives it
// must stand bare in the statement, unlike the '%1' used for user ids.
QString quoted(const QString &text)
{
    return u"'"_qs + QString(text).replace(u"'"_qs, u"''"_qs) + u"'"_qs;
}

// Comments kept in memory, for authors the cloud cannot have (none at all).
class MemoryComments final : public domain::CommentRepository
{
public:
    // Served in this order and never sorted here, so a test puts the newest comment first itself.
    QList<domain::Comment> recent;
    // Every limit asked of getRecentComment, in call order. With few comments in memory the list
    // looks the same for many limits, so this record is what shows which one was requested.
    QList<int> limits;

    // The writing calls echo their argument or report success without touching recent, so a test's
    // list stays as it was set.
    QCoro::Task<domain::Result<domain::Comment>> addComment(domain::Comment c) override { co_return c; }
    QCoro::Task<domain::Result<domain::Comment>> updateComment(domain::Comment c) override { co_return c; }
    QCoro::Task<domain::UnitResult> deleteComment(qint64) override { co_return domain::UnitResult{}; }
    QCoro::Task<domain::Result<domain::Comment>> getCommentById(qint64) override { co_return domain::Comment{}; }
    QCoro::Task<domain::Result<QList<domain::Comment>>> getCommentsByPlantId(qint64, int, int) override
    {
        co_return QList<domain::Comment>{};
    }
    QCoro::Task<domain::Result<QList<domain::Comment>>> getCommentsByUserId(QString) override
    {
        co_return QList<domain::Comment>{};
    }
    QCoro::Task<domain::Result<QList<domain::Comment>>> getRecentComment(int limit) override
    {
        limits.append(limit);
        // A limit beyond the end is harmless: with two comments, mid(0, 6) gives both and mid(0,
        // 1) gives the first.
        co_return recent.mid(0, limit);
    }
    QCoro::Task<domain::Result<QString>> uploadCommentImage(QString) override { co_return QString(); }
    QCoro::Task<domain::UnitResult> deleteCommentImage(QString) override { co_return domain::UnitResult{}; }
};

// The page's models take their data from process-wide defaults rather than from arguments. Each
// test installs the sources it needs before loading a page, and the fixture removes them
// afterwards; the insert helpers fill the cloud directly through SQL.
class HomePanelsCloudTest : public test::CloudClientTest
{
protected:
    // Installed sources hold pointers and references to locals of the test body, which no longer
    // exist when this runs. Clearing them keeps a later test from calling through them, also when
    // an ASSERT has left the body early.
    void TearDown() override
    {
        RecentGardensEventsModel::setDefaultSources(std::nullopt);
        RecentCommentsModel::setDefaultSources(std::nullopt);
        presentation::CommentPlant::setDefaultLoader(std::nullopt);
        UserProfileModel::setDefaultSources(std::nullopt);
        // The status is a singleton, so an offline set by one test would otherwise carry over into
        // the next.
        presentation::ConnectivityStatus::instance().setStatus(u"unknown"_qs);
    }

    // Returns the new row's id from RETURNING; a reply that is not a number would come out as 0.
    qint64 publicGarden(const QString &userId, const QString &name)
    {
        // The two-argument arg fills both places in one pass, so a garden name that itself
        // contains %1 is not substituted again.
        return sqlValue(u"INSERT INTO gardens (user_id, name, public_visibility) VALUES ('%1', %2, 'public3_events') "
                        "RETURNING id"_qs.arg(userId, quoted(name)))
            .toLongLong();
    }
    // The common name is stored as given, because the pages display it, while the Latin name gets
    // a fresh tag to tell this row from those of other runs.
    qint64 catalogue(const QString &common)
    {
        const QString latin = u"%1 home %2"_qs.arg(common, freshTag());
        return sqlValue(u"INSERT INTO plants (name_latin, name_common, read_permission) VALUES (%1, %2, 'TEST') RETURNING id"_qs.arg(
                            quoted(latin), quoted(common)))
            .toLongLong();
    }
    // Each call plants the plant anew and hangs one event on that planting, so two events never
    // share a gardenPlants row even when garden and plant are the same. A larger hoursAhead makes
    // the newer event.
    void event(qint64 garden, qint64 plant, const QString &type, int hoursAhead)
    {
        const qint64 gp = sqlValue(u"INSERT INTO \"gardenPlants\" (garden_id, plant_id) VALUES (%1, %2) RETURNING id"_qs
                                       .arg(garden)
                                       .arg(plant))
                              .toLongLong();
        // In the future, so they are the newest of the whole cloud while the test runs.
        sql(u"INSERT INTO \"gardenPlant_events\" (gardenplant_id, type, event_date) VALUES (%1, %2, now() + interval '%3 hours')"_qs
                .arg(gp)
                .arg(quoted(type))
                .arg(hoursAhead));
    }
};

// Hidden items are left out, so an index in the result counts visible items and may differ from
// the index in ui.items.
QStringList itemTexts(UiHarness &ui, const QString &name)
{
    QStringList texts;
    for (QQuickItem *item : ui.items(name))
        if (item->isVisible())
            texts.append(item->property("text").toString());
    return texts;
}

} // namespace

// Two gardens hold one event each of the same plant. That makes the plant cache visible as a
// single read, and lets a limit on gardens be checked by counting events.
TEST_F(HomePanelsCloudTest, RecentEventsLoadEachPlantOnceAndCutLongGardenNames)
{
    const auto cloud = client();
    const test::TestUser user = signedInUser(*cloud, u"home-events"_qs);
    const qint64 apple = catalogue(u"Apfel"_qs);
    const QString longName = u"Gemeinschaftsgarten am alten Bahnhof Nord"_qs; // 41 characters
    const qint64 first = publicGarden(user.id, longName);
    const qint64 second = publicGarden(user.id, u"Hof"_qs);
    // One hour apart, so the order is fixed: pruning at 48 hours is newer than moonwatching at 47
    // and must be the first row.
    event(first, apple, u"pruning"_qs, 48);
    event(second, apple, u"moonwatching"_qs, 47);

    infrastructure::CloudService *service = cloud.get();
    int plantReads = 0;
    RecentGardensEventsModel::Sources sources;
    // Public events are everyone's: tests running beside this one add their own, so the
    // widest window is read and only this test's two gardens are kept of it.
    sources.events = [service, first, second](int gardens) -> QCoro::Task<QList<domain::RecentGardenEvent>> {
        infrastructure::RecentGardenEventsRepository repository(*service);
        auto task = repository.loadRecentEvents(100);
        QList<domain::RecentGardenEvent> events = co_await std::move(task);
        // Removing keeps the newest-first order, so the cut below is predictable: a limit of 10
        // leaves both events, a limit of 1 leaves only the pruning one.
        events.removeIf([&](const domain::RecentGardenEvent &e) { return e.gardenId != first && e.gardenId != second; });
        co_return events.mid(0, gardens);
    };
    // Answers from memory and counts the calls. The id passed in is the catalogue row's, the same
    // for both events.
    sources.plant = [&plantReads](qint64 plantId) -> QCoro::Task<std::optional<domain::Plant>> {
        ++plantReads;
        co_return homeui::plant(plantId, u"Apfel"_qs);
    };
    RecentGardensEventsModel::setDefaultSources(sources);
    // Sources and status are set before the page loads, because the page brings its own model,
    // which the test reaches only afterwards through the events property.
    presentation::ConnectivityStatus::instance().setStatus(u"online"_qs);

    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Home"_qs, u"RecentGardensEventsWidget"_qs, {}, {900, 700}))
        << ui.errors().join(u'\n').toStdString();
    auto *model = ui.object(u"recentGardensEventsWidget"_qs)->property("events").value<RecentGardensEventsModel *>();
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return !model->loading(); }, 20000));
    ASSERT_EQ(model->count(), 2);
    EXPECT_EQ(plantReads, 1) << "two events of one plant read it once";
    EXPECT_EQ(model->cachedPlantCount(), 1);

    const QStringList lines = itemTexts(ui, u"recentEventLine"_qs);
    // A known event type is shown translated, while one without a translation appears as its raw
    // type name.
    EXPECT_EQ(lines, (QStringList{ui.localization().translations().text(u"tPruning"_qs) + u": Apfel"_qs,
                                  u"moonwatching: Apfel"_qs}));
    QList<bool> icons;
    for (QQuickItem *icon : ui.items(u"recentEventIcon"_qs))
        icons.append(icon->isVisible());
    EXPECT_EQ(icons, (QList<bool>{true, false})) << "an unknown type has no icon";
    // 900 / 30 = 30 characters of the name.
    EXPECT_EQ(itemTexts(ui, u"recentEventGardenName"_qs).value(0), longName.left(30) + u"..."_qs);
    ui.screenshot(u"home_recent_events"_qs);

    ASSERT_TRUE(ui.click(u"recentEventsMore"_qs));
    // Read right after the click without waiting: the new limit must be set at once, although the
    // events themselves arrive later.
    EXPECT_EQ(model->lastLimit(), 10);
    ASSERT_TRUE(ui.click(u"recentEventsLess"_qs));
    EXPECT_EQ(model->lastLimit(), 1);
    // The load for 10 was not awaited, so this waits until the list has come down to the one event
    // that a limit of 1 leaves.
    ASSERT_TRUE(UiHarness::waitFor([&] { return model->count() == 1; }, 20000));
}

// The source returns the same empty list throughout, so the connectivity status alone decides
// which placeholder is shown. No plant source is needed, as no event names a plant.
TEST_F(HomePanelsCloudTest, OfflineWithoutEventsShowsTheOfflinePlaceholder)
{
    RecentGardensEventsModel::Sources sources;
    sources.events = [](int) -> QCoro::Task<QList<domain::RecentGardenEvent>> { co_return {}; };
    RecentGardensEventsModel::setDefaultSources(sources);
    presentation::ConnectivityStatus::instance().setStatus(u"offline"_qs);
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Home"_qs, u"RecentGardensEventsWidget"_qs, {}, {900, 400}));
    ASSERT_TRUE(ui.waitForItem(u"offlinePlaceholderText"_qs));
    EXPECT_EQ(ui.item(u"offlinePlaceholderText"_qs)->property("text").toString(),
              ui.localization().translations().text(u"tOFFLINE_NO_EVENTS"_qs));
    // Changed while the page is open: the placeholder has to follow the status without the page
    // being loaded again.
    presentation::ConnectivityStatus::instance().setStatus(u"online"_qs);
    ASSERT_TRUE(ui.waitForItem(u"noRecentEvents"_qs));
}

// Two sessions are needed: the writer owns the users row and the viewer reads it. The comments
// come from memory, but the author's name travels through the real repository and the user cache.
TEST_F(HomePanelsCloudTest, CommentAuthorsAreReadFromThePublicColumns)
{
    const auto author = client();
    const test::TestUser writer = signedInUser(*author, u"home-commenter"_qs);
    sql(u"UPDATE users SET nickname = 'Wurzelwerk', usage_time = 6000 WHERE id = '%1'"_qs.arg(writer.id));
    const auto viewer = client();
    (void)signedInUser(*viewer, u"home-viewer"_qs);

    // Row security hides the writer's users row from the viewer; the public view tells the name.
    infrastructure::UserRepositorySupabaseImpl users(*viewer);
    const auto read = test::awaitTask(users.getUserInformation(writer.id));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->nickname.value_or(QString()), u"Wurzelwerk"_qs);
    // A well-formed id that belongs to nobody, so the answer is a failure from the lookup and not
    // a complaint about the id's format.
    const auto missing = test::awaitTask(users.getCustomUserById(u"00000000-0000-4000-8000-000000000000"_qs));
    ASSERT_FALSE(missing.has_value());
    // The error is held through a base pointer. The cast gives null for another kind of failure,
    // which the assertion catches before the message is read.
    const auto *notFound = dynamic_cast<const domain::DBMessageFailure *>(missing.error().get());
    ASSERT_NE(notFound, nullptr);
    EXPECT_EQ(notFound->message(), u"User not found"_qs);

    MemoryComments comments;
    domain::Comment theirs;
    theirs.content = u"Die Quitten sind reif."_qs;
    theirs.userId = writer.id;
    theirs.createdAt = QDateTime::currentDateTimeUtc().addSecs(-3600);
    // Has no userId, so there is no author to look up and the panel must fall back to its text for
    // an unknown user.
    domain::Comment anonymous;
    anonymous.content = u"Ohne Namen"_qs;
    anonymous.createdAt = QDateTime::currentDateTimeUtc().addSecs(-7200);
    comments.recent = {theirs, anonymous};
    application::SnackbarMessengerCubit snackbar;
    application::CommentBloc::Dependencies deps;
    deps.comments = &comments;
    deps.snackbar = &snackbar;
    // The bloc, the cache and the default sources keep plain pointers to the locals above. The
    // harness is declared after them and so destroyed first, which takes the page down while they
    // still exist.
    application::CommentBloc bloc(deps);
    application::UserCacheCubit cache(&users);
    RecentCommentsModel::setDefaultSources(RecentCommentsModel::Sources{&bloc, &cache, {}});
    presentation::CommentPlant::setDefaultLoader(
        [](qint64) -> QCoro::Task<std::optional<domain::Plant>> { co_return std::nullopt; });
    presentation::ConnectivityStatus::instance().setStatus(u"online"_qs);
    bloc.add(application::LoadRecentComments{2});

    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Home"_qs, u"RecentCommentsPanel"_qs, {}, {900, 700}))
        << ui.errors().join(u'\n').toStdString();
    // Rows and names are awaited separately: a row can be there before its author has been read
    // from the cloud.
    ASSERT_TRUE(UiHarness::waitFor([&] { return itemTexts(ui, u"commentAuthorName"_qs).size() == 2; }, 20000));
    ASSERT_TRUE(UiHarness::waitFor([&] {
        return itemTexts(ui, u"commentAuthorName"_qs).value(0).startsWith(u"Wurzelwerk - "_qs);
    }, 10000)) << itemTexts(ui, u"commentAuthorName"_qs).join(u" | "_qs).toStdString();
    EXPECT_TRUE(itemTexts(ui, u"commentAuthorName"_qs).value(1).startsWith(
        ui.localization().translations().text(u"tUnknownUser"_qs)));
    QList<bool> spinners;
    for (QQuickItem *spinner : ui.items(u"commentAuthorLoading"_qs))
        spinners.append(spinner->isVisible());
    // Neither row may keep spinning, including the one without a user, for which no lookup will
    // ever finish.
    EXPECT_EQ(spinners, (QList<bool>{false, false}));
    ui.screenshot(u"home_recent_comments"_qs);

    ASSERT_TRUE(ui.click(u"recentCommentsMore"_qs));
    // The first load asked for 2 and this one for 6. Both give the same two rows, so the recorded
    // limit is checked instead of the row count.
    ASSERT_TRUE(UiHarness::waitFor([&] { return comments.limits.contains(6); }));
    ASSERT_TRUE(ui.click(u"recentCommentsLess"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return comments.limits.endsWith(1); }));
}

// Four visits share the sources and the counters, each with a harness of its own: an unknown user,
// a user with an empty profile, the same user filled in, and the viewer's own page.
TEST_F(HomePanelsCloudTest, PublicUserPageShowsWhatTheUserHas)
{
    const auto viewerCloud = client();
    const test::TestUser viewer = signedInUser(*viewerCloud, u"home-profile-viewer"_qs);
    const auto otherCloud = client();
    const test::TestUser other = signedInUser(*otherCloud, u"home-profile-other"_qs);
    // No nickname: no garden search at all.
    sql(u"UPDATE users SET nickname = NULL, bio = NULL, interests = NULL WHERE id = '%1'"_qs.arg(other.id));

    // Reads with the viewer's session, so another user's page shows what a stranger gets to see.
    infrastructure::UserRepositorySupabaseImpl users(*viewerCloud);
    int gardenQueries = 0;
    int userLoads = 0;
    UserProfileModel::Sources sources;
    sources.user = [&](QString id) {
        ++userLoads;
        return users.getCustomUserById(std::move(id));
    };
    sources.gardens = [&](QString nickname) -> QCoro::Task<QList<domain::PublicGardenWithUser>> {
        ++gardenQueries;
        infrastructure::PublicGardenRepositoryImpl repository(*viewerCloud);
        auto task = repository.loadPublicGardensByUser(nickname);
        QList<domain::PublicGardenWithUser> gardens = co_await std::move(task);
        co_return gardens;
    };
    // Lets the page recognise the viewer's own profile, which the last visit relies on.
    sources.signedInId = [&] { return viewer.id; };
    UserProfileModel::setDefaultSources(sources);

    const auto open = [&](UiHarness &ui, const QString &id) {
        return ui.loadPage(u"Hortana.Profile"_qs, u"UserProfilePage"_qs,
                           {{u"routeArgs"_qs, QVariantMap{{u"userId"_qs, id}}}}, {900, 800});
    };
    {
        UiHarness ui;
        ASSERT_TRUE(open(ui, u"00000000-0000-4000-8000-000000000000"_qs)) << ui.errors().join(u'\n').toStdString();
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"profileError"_qs)->isVisible(); }, 20000));
        // The repository's failure message reaches the page unchanged behind the prefix.
        EXPECT_EQ(ui.item(u"profileError"_qs)->property("text").toString(), u"Error: User not found"_qs);
        EXPECT_FALSE(ui.item(u"profileBack"_qs)->isVisible()) << "no app bar";
    }
    {
        // The unknown user's visit has already counted a load, so the count starts again for the
        // check below.
        userLoads = 0;
        UiHarness ui;
        ASSERT_TRUE(open(ui, other.id));
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"profileNoGardens"_qs)->isVisible(); }, 20000));
        EXPECT_EQ(gardenQueries, 0);
        EXPECT_FALSE(ui.item(u"profileAbout"_qs)->isVisible()) << "no interests, no biography: no block";
        // A new draw of the page with the same user loads nothing again.
        QObject *page = ui.object(u"userProfilePage"_qs);
        // An equal but newly built map: the page has to compare the user id, not merely notice
        // that its arguments were assigned. Events are processed before counting, so a queued
        // reload would show up.
        page->setProperty("routeArgs", QVariantMap{{u"userId"_qs, other.id}});
        QCoreApplication::processEvents();
        EXPECT_EQ(userLoads, 1);
        ui.screenshot(u"profile_public_page_plain"_qs);
    }
    {
        // The interests are a Postgres array literal with one known and one unknown entry; the
        // known one is translated and moonlight is shown as stored.
        sql(u"UPDATE users SET nickname = 'Streuobst', bio = 'Alte Sorten.', interests = '{permaculture,moonlight}' "
            "WHERE id = '%1'"_qs.arg(other.id));
        UiHarness ui;
        ASSERT_TRUE(open(ui, other.id));
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"profileInterests"_qs)->isVisible(); }, 20000));
        EXPECT_EQ(ui.item(u"profileInterests"_qs)->property("text").toString(),
                  ui.localization().translations().text(u"tINTERESTS"_qs) + u": "_qs +
                      ui.localization().translations().text(u"tINTEREST_PERMACULTURE"_qs) + u", moonlight"_qs);
        // The earlier visits searched no gardens, so this single query comes from the nickname
        // just set.
        EXPECT_EQ(gardenQueries, 1);
        ui.screenshot(u"profile_public_page"_qs);
    }
    {
        UiHarness ui;
        ASSERT_TRUE(open(ui, viewer.id));
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"profileSendMessage"_qs)->isVisible(); }, 20000));
        ASSERT_TRUE(ui.click(u"profileSendMessage"_qs));
        // A sheet opens on the tap or a turn after it, and would be on its way by now.
        ASSERT_TRUE(test::earlierZeroTimersFired());
        ui.waitUntilDrawn();
        ASSERT_TRUE(ui.settlePopups());
        EXPECT_EQ(ui.openPopup(u"genericMessageSheet"_qs), nullptr) << "no message sheet to oneself";

        // The refusal is given as a snack bar, so a queue is installed to read it from, along with
        // a backend that reports the same id as the page's user.
        auto queue = std::make_shared<app::SnackBarQueue>();
        presentation::SnackBars::install(queue, nullptr, nullptr);
        presentation::CommunityActions::Backend backend;
        backend.userId = [&] { return viewer.id; };
        presentation::CommunityActions::install(backend);
        ASSERT_TRUE(ui.click(u"profileMore"_qs));
        EXPECT_TRUE(UiHarness::waitFor([&] {
            // current() is empty until a message is queued, so it is tested before its text is
            // read.
            return queue->current() && queue->current()->text == u"You cannot block yourself"_qs;
        }));
        // TearDown does not reset these two, so they are removed here, while the viewer that the
        // backend refers to still exists.
        presentation::CommunityActions::install(std::nullopt);
        presentation::SnackBars::install(nullptr, nullptr, nullptr);
    }
}
