// The shared community components in real scenes: like buttons (batched
// garden loads, optimistic toggles put back on failure, the heart burst), the
// comment and review actions by who is looking, the review dialog's sliders
// and counter, and the block and report dialogs.
#include "support/qml_scenes.h"
#include "support/ui_harness.h"

#include "app/startup/app_startup.h"
#include "application/comments/comment_likes_cubit.h"
#include "application/comments/garden_likes_cubit.h"
#include "domain/core/db_failure.h"
#include "infrastructure/cloud/memory_session_store.h"
#include "presentation/social/comment_likes_model.h"
#include "presentation/social/community_actions.h"
#include "presentation/social/garden_likes_model.h"

#include <QCoroSignal>
#include <QPointer>
#include <QQmlListReference>
#include <QScopeGuard>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using hortana::application::CommentLikesCubit;
using hortana::application::GardenLikesCubit;
using hortana::presentation::CommentLikesModel;
using hortana::presentation::CommunityActions;
using hortana::presentation::GardenLikesModel;
using hortana::test::QmlScenes;
using hortana::test::UiHarness;

namespace {

// A missing object yields an empty string, so a comparison with a real text fails with a readable
// message instead of crashing.
QString textOf(const UiHarness &ui, const QString &name)
{
    QObject *object = ui.object(name);
    return object ? object->property("text").toString() : QString();
}

// Holds writes until the test lets them finish or fail.
class WriteGate final : public QObject
{
    Q_OBJECT
public:
    // Read by a write after it has been woken, so it must be set before release is emitted. The
    // value stays until it is changed and applies to later writes as well.
    bool fail = false;
signals:
    // One emission wakes the writes waiting at that moment. A write begun later waits for the next
    // one.
    void release();
};

} // namespace

// The garden likes of the cloud: garden 1 is liked, garden 4 is one's own; every load is kept.
class CountedGardenLikes final : public hortana::domain::GardenLikeRepository
{
public:
    // Notes the requested ids on each call, so a test can check how many loads were made and what
    // each asked for. Only ids that were asked for appear in the answer: a load without 1 reports
    // no liked garden.
    QCoro::Task<hortana::domain::Result<hortana::domain::GardenLikeLoad>> loadFor(QList<qint64> ids) override
    {
        loads << ids;
        hortana::domain::GardenLikeLoad loaded;
        if (ids.contains(1))
            loaded.likedIds.insert(1);
        if (ids.contains(4))
            loaded.ownedIds.insert(4);
        co_return loaded;
    }
    QCoro::Task<hortana::domain::UnitResult> like(qint64) override { co_return hortana::domain::unit; }
    QCoro::Task<hortana::domain::UnitResult> unlike(qint64) override { co_return hortana::domain::unit; }

    QList<QList<qint64>> loads;
};

// Twenty buttons appear at once and each needs the like state of its own garden. The test fails if
// they ask one by one, or if a garden is left out of the common load.
TEST(NavGardenLikesTest, TwentyButtonsCauseOneLoadOfAllTheirGardens)
{
    CountedGardenLikes repository;
    GardenLikesCubit::Dependencies deps;
    deps.likes = &repository;
    deps.userId = [] { return u"me"_qs; };
    const auto likes = std::make_shared<GardenLikesCubit>(std::move(deps));
    // The model is one object for the whole process, and the cubit holds a plain pointer to the
    // repository. Locals are destroyed in reverse order, so the page goes first, then the guard
    // uninstalls the cubit, and the repository goes last.
    GardenLikesModel::install(likes);
    // The model outlives the test; it must not keep this test's state.
    const auto reset = qScopeGuard([] { GardenLikesModel::install(nullptr); });

    QmlScenes scenes;
    UiHarness ui;
    // The repeater's index runs from 0 to 19, so the buttons stand for gardens 1 to 20 and garden
    // n starts with n - 1 likes. The count check below relies on this.
    ASSERT_TRUE(ui.loadPage(scenes.module(u"LikeGrid"_qs,
                                          u"Flow { Repeater { model: 20; GardenLikeButton { gardenId: index + 1; "
                                          u"likesCount: index } } }"_qs),
                            u"LikeGrid"_qs, {}, {640, 300}))
        << ui.errors().join(u'\n').toStdString();
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.items(u"gardenLikeButton"_qs).size() == 20; }));
    // Waits for the load and also until nothing is left to flush. A second batch still in the
    // queue would otherwise go unnoticed by the count that follows.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !repository.loads.isEmpty() && !likes->flushPending(); }));
    ASSERT_EQ(repository.loads.size(), 1);
    QList<qint64> ids = repository.loads.first();
    // Sorted because the test cares about which gardens were loaded, not about the order in which
    // the buttons registered them.
    std::sort(ids.begin(), ids.end());
    QList<qint64> expected;
    for (qint64 id = 1; id <= 20; ++id)
        expected << id;
    EXPECT_EQ(ids, expected);
    // Each garden has the count its button was built with; the owner's button is disabled.
    const QList<QQuickItem *> buttons = ui.items(u"gardenLikeButton"_qs);
    // The answer reaches the buttons through the model some time after the load began. Garden 1 is
    // the one that changes visibly, so its liked state marks the point from which the others can
    // be checked.
    ASSERT_TRUE(UiHarness::waitFor([&] { return buttons.first()->property("liked").toBool(); }));
    for (QQuickItem *button : buttons) {
        const qint64 id = button->property("gardenId").toLongLong();
        EXPECT_EQ(button->property("enabled").toBool(), id != 4) << id;
        EXPECT_EQ(button->property("count").toInt(), id - 1) << id;
        EXPECT_EQ(button->property("liked").toBool(), id == 1) << id;
    }
    // A loaded garden keeps the figures of its first load.
    GardenLikesModel::instance().registerGarden(3, 99);
    EXPECT_FALSE(likes->flushPending()) << "no second load is queued";
    EXPECT_EQ(repository.loads.size(), 1);
    // Garden 3 was built with index 2, so its count stays 2. The 99 is passed twice, on
    // registering and on asking, and must win in neither case.
    EXPECT_EQ(GardenLikesModel::instance().stats(3, 99).value(u"count"_qs).toInt(), 2);
    ui.screenshot(u"garden_like_buttons"_qs);
}

// The comment likes of the cloud, with every write held until the test lets it finish or fail.
class HeldCommentLikes final : public hortana::domain::CommentLikeRepository
{
public:
    // The gate is borrowed and has to outlive the repository; the tests declare it first for that
    // reason.
    explicit HeldCommentLikes(WriteGate *gate) : m_gate(gate) {}

    // Answers with no figures at all. The counts in these tests come from setStats, so a number
    // that shows up can be traced to the test itself.
    QCoro::Task<hortana::domain::Result<QHash<qint64, hortana::domain::CommentLikeStats>>> getStatsForComments(
        QList<qint64>) override
    {
        co_return QHash<qint64, hortana::domain::CommentLikeStats>{};
    }
    // Liking and unliking share one held write, so a refusal can be tested in either direction.
    QCoro::Task<hortana::domain::UnitResult> like(qint64) override { return written(); }
    QCoro::Task<hortana::domain::UnitResult> unlike(qint64) override { return written(); }

    // Writes that have ended, either way.
    int ended = 0;

private:
    QCoro::Task<hortana::domain::UnitResult> written()
    {
        // The coroutine is suspended here until the gate is released. In between, the caller sees
        // a write under way, which is the only time the optimistic state can be observed.
        co_await qCoro(m_gate, &WriteGate::release);
        // Counted before the outcome is chosen, so a refused write counts as ended too.
        ++ended;
        if (m_gate->fail)
            co_return hortana::domain::fail<hortana::domain::UnexpectedWithMessageFailure>(u"write refused"_qs);
        co_return hortana::domain::unit;
    }

    WriteGate *m_gate;
};

// Follows one like through its optimistic phase to the refusal: the count goes from 2 to 3 and
// back to 2, and the heart follows it.
TEST(NavCommentLikesTest, AFailedLikeShowsForAMomentAndIsPutBack)
{
    WriteGate gate;
    HeldCommentLikes repository(&gate);
    CommentLikesModel::install(std::make_shared<CommentLikesCubit>(&repository, [] { return u"me"_qs; }));
    const auto reset = qScopeGuard([] { CommentLikesModel::install(nullptr); });
    // Comment 5 starts with 2 likes, none of them from the signed-in user. The button is loaded
    // afterwards and takes its figures from the model.
    CommentLikesModel::instance().setStats(5, 2, false);

    UiHarness ui;
    ASSERT_TRUE(ui.loadPopup(u"Hortana.Social"_qs, u"LikeButton"_qs,
                             {{u"commentId"_qs, 5}, {u"authorId"_qs, u"someone"_qs}}, {300, 120}))
        << ui.errors().join(u'\n').toStdString();
    QQuickItem *button = ui.item(u"likeButton"_qs);
    ASSERT_TRUE(ui.click(button));
    EXPECT_TRUE(UiHarness::waitFor([&] { return textOf(ui, u"likeCount"_qs) == u"3"; }));
    EXPECT_TRUE(button->property("liked").toBool());
    // A second tap while the write runs changes nothing.
    ASSERT_TRUE(ui.click(button));
    // Had the second tap been taken as a new toggle, it would have removed the like and shown 2
    // again.
    EXPECT_EQ(textOf(ui, u"likeCount"_qs), u"3");
    ui.screenshot(u"like_button_optimistic"_qs);
    // The flag comes before the signal, because emitting can resume the waiting write straight
    // away and it then reads the flag.
    gate.fail = true;
    emit gate.release();
    EXPECT_TRUE(UiHarness::waitFor([&] { return textOf(ui, u"likeCount"_qs) == u"2"; }));
    EXPECT_FALSE(button->property("liked").toBool());

    // One's own comment and a signed-out user: the button is disabled.
    button->setProperty("authorId", u"me"_qs);
    EXPECT_FALSE(button->property("enabled").toBool());
    // The same button now meets a state without a user. The author is set back to someone else
    // right after, so that being signed out is the only reason left for it to be disabled.
    CommentLikesModel::install(std::make_shared<CommentLikesCubit>(&repository, [] { return QString(); }));
    button->setProperty("authorId", u"someone"_qs);
    EXPECT_FALSE(button->property("enabled").toBool());
}

// Two pages show the same comment (a plant's page and the list of one's
// comments, say): a like given on the first shows on the second at once,
// and a refused one goes back on both, without either page reloading.
TEST(NavCommentLikesTest, ALikeGivenOnOnePageShowsOnEveryPageShowingTheComment)
{
    // The write is held so that the second page is seen to follow while nothing has been confirmed
    // yet. A page that only updated after the cloud's answer would fail the first wait.
    WriteGate gate;
    HeldCommentLikes repository(&gate);
    const auto likes = std::make_shared<CommentLikesCubit>(&repository, [] { return u"me"_qs; });
    CommentLikesModel::install(likes);
    const auto reset = qScopeGuard([] { CommentLikesModel::install(nullptr); });
    // The fields are the comment's id, its count and whether the user likes it. Both items in the
    // scene show comment 9, so they read this one entry.
    likes->setStats(hortana::domain::CommentLikeStats{9, 4, false});

    QmlScenes scenes;
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(scenes.module(u"TwoPages"_qs, uR"(
Row {
    spacing: 24
    padding: 12
    Repeater {
        model: 2
        Frame {
            objectName: "page" + index
            width: 300
            CommentItem {
                width: 276
                comment: ({id: 9, authorId: "someone", authorName: "Kim", content: "Comfrey under the apple tree"})
                authorProfile: ({nickname: "Kim"})
            }
        }
    }
})"_qs),
                            u"TwoPages"_qs, {}, {680, 260}))
        << ui.errors().join(u'\n').toStdString();
    QList<QQuickItem *> buttons;
    // The list is assigned inside the condition, so once the wait ends it already holds the two
    // buttons that satisfied it.
    ASSERT_TRUE(UiHarness::waitFor([&] { return (buttons = ui.items(u"likeButton"_qs)).size() == 2; }));
    const auto countOn = [](QQuickItem *button) {
        // Searched beneath the given button, since the name likeCount occurs once on each page and
        // a lookup in the whole window could not tell the two apart.
        QQuickItem *count = UiHarness::visualChild(button, u"likeCount"_qs);
        return count ? count->property("text").toString() : QString();
    };
    EXPECT_EQ(countOn(buttons[0]), u"4");
    EXPECT_EQ(countOn(buttons[1]), u"4");

    ASSERT_TRUE(ui.click(buttons[0]));
    EXPECT_TRUE(UiHarness::waitFor([&] { return countOn(buttons[1]) == u"5"; })) << countOn(buttons[1]).toStdString();
    EXPECT_TRUE(buttons[1]->property("liked").toBool()) << "the second page shows the like given on the first";
    ui.screenshot(u"comment_like_on_two_pages"_qs);
    emit gate.release();
    // The comment ignores taps while its write is running, as the single-button test shows.
    // Without this wait the next click could be swallowed.
    ASSERT_TRUE(UiHarness::waitFor([&] { return repository.ended == 1; })) << "the write ends; the comment takes a new toggle";
    // The gate was released with fail still false, so the like must survive the end of its write.
    EXPECT_TRUE(likes->state().stats.value(9).likedByMe);

    // Taking it back on the second page, refused by the cloud: both go back to the like.
    ASSERT_TRUE(ui.click(buttons[1]));
    // Taking the like back shows 5 - 1 = 4 on the first page at once. The refusal then restores 5,
    // the state before this toggle, and not the 4 from before the first like.
    EXPECT_TRUE(UiHarness::waitFor([&] { return countOn(buttons[0]) == u"4"; }));
    gate.fail = true;
    emit gate.release();
    EXPECT_TRUE(UiHarness::waitFor([&] { return countOn(buttons[0]) == u"5" && countOn(buttons[1]) == u"5"; }));
    // Checked at the end, so a QML warning raised by any of the updates also counts.
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// Without a test's own state the buttons show the app's: the figures the
// app's comment likes state holds, and every later change of them.
TEST(NavCommentLikesTest, TheLikeButtonsShowTheAppsOneCommentLikesState)
{
    // Starts the whole application in a temporary folder. Nothing is installed into the like model
    // by the test itself, so the button can only show these figures if the startup made the
    // connection.
    QTemporaryDir dir;
    hortana::app::AppStartup::Options options;
    options.dataDir = dir.path();
    options.locale = u"en"_qs;
    // A cloud that is never asked: the figures here are the ones set below.
    options.config.cloudUrl = u"http://127.0.0.1:9"_qs;
    options.config.cloudAnonKey = u"anon"_qs;
    // Keeps the session in memory, so the run neither finds a stored login nor leaves one behind.
    options.sessionStore = [] { return std::make_unique<hortana::infrastructure::MemorySessionStore>(); };
    hortana::app::AppStartup startup(options);
    ASSERT_TRUE(QCoro::waitFor(startup.start()));
    // The service the app itself uses, not a copy made for the test. Both figures are set on it,
    // one before the button exists and one after, to cover the first reading as well as later
    // changes.
    const auto likes = startup.services().get<CommentLikesCubit>();
    likes->setStats(hortana::domain::CommentLikeStats{9, 4, true});

    UiHarness ui;
    ASSERT_TRUE(ui.loadPopup(u"Hortana.Social"_qs, u"LikeButton"_qs,
                             {{u"commentId"_qs, 9}, {u"authorId"_qs, u"someone"_qs}}, {300, 120}))
        << ui.errors().join(u'\n').toStdString();
    QQuickItem *button = ui.item(u"likeButton"_qs);
    EXPECT_TRUE(UiHarness::waitFor([&] { return textOf(ui, u"likeCount"_qs) == u"4"; }));
    EXPECT_TRUE(button->property("liked").toBool());
    // Changes the count and the liked flag in one step, with no tap involved, so the button must
    // be listening to the state and not just to its own clicks.
    likes->setStats(hortana::domain::CommentLikeStats{9, 6, false});
    EXPECT_TRUE(UiHarness::waitFor([&] { return textOf(ui, u"likeCount"_qs) == u"6"; }));
    EXPECT_FALSE(button->property("liked").toBool());
}

// Checks three things about the burst: the length of its animation, that a button under it still
// gets its clicks, and that it removes itself in the end.
TEST(NavHeartBurstTest, TheBurstLastsItsAnimationAndLetsClicksThrough)
{
    QmlScenes scenes;
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(scenes.module(u"BurstScene"_qs,
                                          u"Item { id: scene; property int clicks: 0; Button { objectName: \"below\"; "
                                          u"anchors.centerIn: parent; width: 200; height: 120; text: \"below\"; "
                                          u"onClicked: parent.clicks++ } "
                                          u"Component { id: burst; HeartBurst {} } "
                                          u"function play() { burst.createObject(scene) } }"_qs),
                            u"BurstScene"_qs, {}, {480, 480}))
        << ui.errors().join(u'\n').toStdString();
    QObject *scene = ui.window()->property("page").value<QObject *>();
    QMetaObject::invokeMethod(scene, "play");
    // A guarded pointer, because the burst deletes itself. It turns null at that moment, which
    // both tells the end and prevents a use after deletion.
    QPointer<QQuickItem> burst = ui.item(u"heartBurst"_qs);
    ASSERT_TRUE(burst);
    QQuickItem *heart = burst->findChild<QQuickItem *>(u"heartBurstHeart"_qs);
    QObject *animation = burst->findChild<QObject *>(u"heartBurstAnimation"_qs);
    ASSERT_NE(heart, nullptr);
    ASSERT_NE(animation, nullptr);
    // Its length is read off the animation, not off the clock: the animation
    // clock runs by frames and may end a little before 900 ms of wall time.
    const QQmlListReference sequences(animation, "animations");
    ASSERT_EQ(sequences.count(), 2);
    // The animation holds two sequences, and the durations of the steps in each are added up. Both
    // must come to 900, otherwise one part of the heart's movement would end before the other.
    for (qsizetype i = 0; i < sequences.count(); ++i) {
        const QQmlListReference steps(sequences.at(i), "animations");
        int total = 0;
        for (qsizetype j = 0; j < steps.count(); ++j)
            total += steps.at(j)->property("duration").toInt();
        EXPECT_EQ(total, 900) << "sequence " << i;
    }
    // Held while it shows: the screenshot and the click must meet the heart
    // however slowly the machine renders and clicks.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !burst || heart->opacity() >= 0.5; }));
    // The wait above also ends when the burst is already gone, so that the heart is not read after
    // its deletion. This line then tells that case apart from a heart that has become visible.
    ASSERT_TRUE(burst) << "the burst ended before it was seen";
    animation->setProperty("paused", true);
    ui.screenshot(u"heart_burst"_qs);
    // The button is centred beneath the burst, so the click has to pass through it. The counter
    // proves that it arrived, and the burst must still be there afterwards.
    ASSERT_TRUE(ui.click(u"below"_qs));
    EXPECT_EQ(scene->property("clicks").toInt(), 1);
    EXPECT_TRUE(burst);
    // The burst was paused for the checks and would stay for good without this. The long limit
    // leaves room for slow rendering.
    animation->setProperty("paused", false);
    // Once its animation has run its course the burst removes itself.
    ASSERT_TRUE(UiHarness::waitFor([&] { return burst.isNull(); }, 10000));
}

namespace {

// Supplies one comment written by "author" and lets each test choose who is looking at it.
class NavContentActionsTest : public ::testing::Test
{
protected:
    void signIn(const QString &id)
    {
        // Only the user id is filled in; the backend's other functions stay empty. The id is
        // captured by value because the function is called long after signIn has returned.
        CommunityActions::Backend backend;
        backend.userId = [id] { return id; };
        CommunityActions::install(backend);
    }
    // The actions object is shared by the process, so the backend is removed again and the next
    // test does not inherit a signed-in user.
    void TearDown() override { CommunityActions::install(std::nullopt); }

    QVariantMap comment{{u"id"_qs, 12}, {u"text"_qs, u"Lovely plant, grows fast."_qs},
                        {u"authorId"_qs, u"author"_qs}, {u"authorName"_qs, u"Kim"_qs}};
    QVariantMap profile{{u"nickname"_qs, u"Kim"_qs}, {u"avatarUrl"_qs, QString()}};
};

} // namespace

TEST_F(NavContentActionsTest, TheActionMenuDependsOnWhoIsLooking)
{
    // The two flags stand for pairs of entries that appear together: edit with delete, and report
    // with block. An admin's right adds the first pair on another's comment without taking away
    // the second.
    struct Case
    {
        QString viewer;
        bool admin;
        bool editDelete;
        bool reportBlock;
    };
    const Case cases[] = {
        {u"author"_qs, false, true, false}, // the author
        {u"author"_qs, true, true, false},  // the author, an admin too
        {u"other"_qs, false, false, true},  // another user
        {u"other"_qs, true, true, true},    // an admin on another's comment
        {QString(), false, false, true},    // signed out: report and block do nothing
    };
    for (const Case &c : cases) {
        // The viewer is installed before the page is loaded, and each case gets a harness of its
        // own, so no menu state from the case before remains.
        signIn(c.viewer);
        UiHarness ui;
        ASSERT_TRUE(ui.loadPopup(u"Hortana.Social"_qs, u"CommentItem"_qs,
                                 {{u"comment"_qs, comment}, {u"authorProfile"_qs, profile}, {u"isAdmin"_qs, c.admin},
                                  {u"width"_qs, 480}},
                                 {480, 600}))
            << ui.errors().join(u'\n').toStdString();
        ASSERT_TRUE(ui.click(u"commentMenuButton"_qs));
        // The entries' visibility is read only once the sheet is fully open, since an item inside
        // a closed popup does not count as visible.
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.object(u"contentActionSheet"_qs)->property("opened").toBool(); }));
        const std::string label = (c.viewer + (c.admin ? u" admin"_qs : QString())).toStdString();
        EXPECT_EQ(ui.item(u"actionEdit"_qs)->isVisible(), c.editDelete) << label;
        EXPECT_EQ(ui.item(u"actionDelete"_qs)->isVisible(), c.editDelete) << label;
        EXPECT_EQ(ui.item(u"actionReport"_qs)->isVisible(), c.reportBlock) << label;
        EXPECT_EQ(ui.item(u"actionBlock"_qs)->isVisible(), c.reportBlock) << label;
        if (c.viewer == u"other" && c.admin)
            ui.screenshot(u"comment_actions_admin"_qs);
    }
}

TEST_F(NavContentActionsTest, AReasonOf501CharactersIsRefusedAndABlankOneFilesNothing)
{
    signIn(u"other"_qs);
    UiHarness ui;
    ASSERT_TRUE(ui.loadPopup(u"Hortana.Social"_qs, u"CommentItem"_qs,
                             {{u"comment"_qs, comment}, {u"authorProfile"_qs, profile}, {u"width"_qs, 480}}, {480, 600}))
        << ui.errors().join(u'\n').toStdString();
    // Created before the first report, so that a refusal of the blank reason would be caught as
    // well.
    QSignalSpy refused(&CommunityActions::instance(), &CommunityActions::reportRefused);
    // Each report opens a dialog of its own while the last one may still be on its way out.
    const auto report = [&](const QString &reason) {
        ASSERT_TRUE(ui.click(u"commentMenuButton"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"contentActionSheet"_qs) != nullptr; }));
        ASSERT_TRUE(ui.click(u"actionReport"_qs));
        // The dialog is fetched through the open popups and its children are then searched beneath
        // it. A lookup by name in the whole window might find the field of the dialog that is
        // still closing.
        QObject *dialog = nullptr;
        ASSERT_TRUE(UiHarness::waitFor([&] { return (dialog = ui.openPopup(u"reportDialog"_qs)) != nullptr; }));
        auto *field = dialog->findChild<QQuickItem *>(u"reportReason"_qs);
        ASSERT_NE(field, nullptr);
        // Set as a property because the text is long and typing it key by key would prove nothing
        // more about the limit.
        field->setProperty("text", reason);
        ui.screenshot(u"report_dialog"_qs);
        ASSERT_TRUE(ui.click(dialog->findChild<QQuickItem *>(u"reportSubmit"_qs)));
    };
    report(u"   \n  "_qs);
    // A report is handed over, or refused, as the dialog answers.
    ui.settlePopups();
    // A reason of blanks and a line break is dropped silently: no refusal is told for it. Popups
    // were settled first, so a late one would have been counted.
    EXPECT_EQ(refused.size(), 0);
    // One character over the limit of 500 named in the message, the smallest length that must be
    // refused.
    report(QString(501, u'x'));
    ASSERT_TRUE(UiHarness::waitFor([&] { return refused.size() == 1; }));
    EXPECT_EQ(refused.first().first().toString(), u"Reason cannot exceed 500 characters");
}

TEST(NavDialogTextsTest, BlockAndReportDialogsShowTheirTexts)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadPopup(u"Hortana.Social"_qs, u"BlockUserDialog"_qs, {{u"nickname"_qs, u"Kim"_qs}}, {520, 480}))
        << ui.errors().join(u'\n').toStdString();
    QObject *dialog = ui.object(u"blockUserDialog"_qs);
    // The dialog is loaded closed and opened by hand. Its texts and its buttons are checked only
    // after it reports itself as opened.
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }));
    EXPECT_EQ(dialog->property("title").toString(), u"Block Kim?");
    EXPECT_EQ(textOf(ui, u"blockUserText"_qs),
              u"Do you want to block Kim? You will no longer see their content."_qs);
    EXPECT_EQ(textOf(ui, u"blockMarkAsSpam"_qs), u"Mark as spam");
    EXPECT_EQ(textOf(ui, u"blockReportUser"_qs), u"Also report this content");
    EXPECT_EQ(textOf(ui, u"blockConfirm"_qs), u"Confirm");
    // The signal is declared in QML and has no C++ member pointer, so the spy has to use the
    // string form with the exact parameter types.
    QSignalSpy confirmed(dialog, SIGNAL(confirmed(bool,bool)));
    ASSERT_TRUE(ui.click(u"blockReportUser"_qs));
    ui.screenshot(u"block_user_dialog"_qs);
    ASSERT_TRUE(ui.click(u"blockConfirm"_qs));
    ASSERT_EQ(confirmed.size(), 1);
    // The first argument is the spam mark and the second the report. Only the report box was
    // ticked, so a swapped order would show up here.
    EXPECT_FALSE(confirmed.first().at(0).toBool());
    EXPECT_TRUE(confirmed.first().at(1).toBool());

    UiHarness report;
    ASSERT_TRUE(report.loadPopup(u"Hortana.Social"_qs, u"ReportDialog"_qs, {}, {520, 480}));
    QMetaObject::invokeMethod(report.object(u"reportDialog"_qs), "open");
    EXPECT_EQ(report.object(u"reportDialog"_qs)->property("title").toString(), u"Report");
    EXPECT_EQ(report.object(u"reportReason"_qs)->property("placeholderText").toString(), u"Reason for the report");
    EXPECT_EQ(textOf(report, u"reportCancel"_qs), u"Cancel");
    EXPECT_EQ(textOf(report, u"reportSubmit"_qs), u"Submit");
}

TEST(NavReviewDialogTest, SlidersStartAtFiveAndTheTextStopsAt2000Characters)
{
    // This test has no fixture, so it installs the signed-in user itself and removes the backend
    // again in its last line.
    CommunityActions::Backend backend;
    backend.userId = [] { return u"me"_qs; };
    CommunityActions::install(backend);
    UiHarness ui;
    ASSERT_TRUE(ui.loadPopup(u"Hortana.Social"_qs, u"AddReviewDialog"_qs, {{u"plantId"_qs, u"42"_qs}}, {560, 760}))
        << ui.errors().join(u'\n').toStdString();
    QObject *dialog = ui.object(u"addReviewDialog"_qs);
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }));
    EXPECT_EQ(dialog->property("title").toString(), u"Write a review");
    // The value label beside each slider is named after the slider with "Value" added. The scale
    // ends at 9, so 5 is its middle.
    for (const QString &name : {u"ratingEdibility"_qs, u"ratingMedicinal"_qs, u"ratingOtherUse"_qs})
        EXPECT_EQ(textOf(ui, name + u"Value"_qs), u"5/9") << name.toStdString();
    EXPECT_EQ(textOf(ui, u"reviewCounter"_qs), u"0/2000");

    // Nothing written and no photo: the check refuses and nothing is sent.
    QSignalSpy submitted(dialog, SIGNAL(submitted(QVariant)));
    // The first save is made with nothing entered. It must show the error and keep the dialog
    // usable, because the same dialog is filled in and saved further down.
    ASSERT_TRUE(ui.click(u"reviewSave"_qs));
    EXPECT_EQ(textOf(ui, u"reviewError"_qs), u"Please enter a review or add a photo");
    EXPECT_EQ(submitted.size(), 0);

    QQuickItem *input = ui.item(u"reviewText"_qs);
    input->setProperty("text", QString(2000, u'a'));
    EXPECT_EQ(textOf(ui, u"reviewCounter"_qs), u"2000/2000");
    // Text set from code gets past no limit either: of 2001 characters 2000 remain, and that
    // shortened text is what the save hands over.
    input->setProperty("text", QString(2001, u'a'));
    EXPECT_EQ(input->property("length").toInt(), 2000);
    ui.screenshot(u"review_dialog"_qs);
    ASSERT_TRUE(ui.click(u"reviewSave"_qs));
    ASSERT_EQ(submitted.size(), 1);
    const QVariantMap values = submitted.first().first().toMap();
    // The page was given the id as the text "42"; read as a number it must be the same plant. The
    // sliders were not moved, so the ratings still have their starting value.
    EXPECT_EQ(values.value(u"plantId"_qs).toInt(), 42);
    EXPECT_EQ(values.value(u"edibility"_qs).toDouble(), 5.0);
    EXPECT_EQ(values.value(u"text"_qs).toString().size(), 2000);
    CommunityActions::install(std::nullopt);
}

TEST(NavReviewItemTest, RatingsShowAsStarRowsAndMissingOnesAreLeftOut)
{
    struct Case
    {
        // Merged into the review's own map, so the ratings sit beside the id and the text as
        // top-level keys. A key that is not given stands for a rating that was not made.
        QVariantMap ratings;
        bool box;
        QString edibility; // "" when its row is hidden
        int filledStars;   // star k is filled while k is below the rating
        bool medicinal;
    };
    // With 6, the stars k = 0 to 5 are filled and three stay outlined. With 7.8, k = 0 to 7 are
    // below the rating, which fills eight although the label says 7/9. Without ratings the box is
    // hidden altogether.
    const Case cases[] = {
        {{{u"edibility"_qs, 6}, {u"otherUse"_qs, 0}}, true, u"6/9"_qs, 6, false},
        // The value is cut to 7, but the eighth star (k = 7) is still below 7.8.
        {{{u"edibility"_qs, 7.8}, {u"medicinal"_qs, 2}}, true, u"7/9"_qs, 8, true},
        {{}, false, QString(), 0, false},
    };
    for (const Case &c : cases) {
        QVariantMap review{{u"id"_qs, 3}, {u"ratingId"_qs, 9}, {u"text"_qs, u"Sweet fruit."_qs},
                           {u"authorId"_qs, u"kim"_qs}};
        review.insert(c.ratings);
        UiHarness ui;
        ASSERT_TRUE(ui.loadPopup(u"Hortana.Social"_qs, u"ReviewItem"_qs,
                                 {{u"review"_qs, review},
                                  {u"authorProfile"_qs, QVariantMap{{u"nickname"_qs, u"Kim"_qs}}},
                                  {u"width"_qs, 480}},
                                 {480, 400}))
            << ui.errors().join(u'\n').toStdString();
        // The item is looked up and then tested for visibility, because it may not exist yet when
        // the wait begins.
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"reviewMenuButton"_qs) && ui.item(u"reviewMenuButton"_qs)->isVisible(); }));
        EXPECT_EQ(ui.item(u"reviewRatings"_qs)->isVisible(), c.box);
        EXPECT_EQ(ui.item(u"reviewEdibility"_qs)->isVisible(), !c.edibility.isEmpty());
        if (!c.edibility.isEmpty()) {
            EXPECT_EQ(textOf(ui, u"reviewEdibilityValue"_qs), c.edibility);
            int filled = 0;
            int outlined = 0;
            // A star's state can be read from its icon name: "star" is filled and "star_border" is
            // outlined. Each comparison adds 0 or 1, and children with other texts count as
            // neither.
            for (QQuickItem *star : ui.item(u"reviewEdibility"_qs)->childItems()) {
                filled += star->property("text").toString() == u"star";
                outlined += star->property("text").toString() == u"star_border";
            }
            EXPECT_EQ(filled, c.filledStars);
            // Both kinds are counted, so the row must have nine stars in total. Checking the
            // filled ones alone would not notice outlined stars that were left out.
            EXPECT_EQ(outlined, 9 - c.filledStars);
        }
        EXPECT_EQ(ui.item(u"reviewMedicinal"_qs)->isVisible(), c.medicinal);
        if (c.edibility == u"6/9")
            ui.screenshot(u"review_item"_qs);
    }
}

#include "community_components_test.moc"

// A block that also reports says "reported" only once the report is stored: a refused
// report leaves the block's own message alone and is told as a refusal.
TEST_F(NavContentActionsTest, ABlockSaysTheUserWasReportedOnlyWhenTheReportWasStored)
{
    CommunityActions::Backend backend;
    backend.userId = [] { return u"me"_qs; };
    // The block succeeds at once and has no message of its own to give. Any refusal seen below
    // therefore comes from the report and not from the block.
    backend.block = [](QString, bool, bool) -> QCoro::Task<std::pair<bool, QString>> { co_return {true, QString()}; };
    // No report store: every report is refused.
    CommunityActions::install(backend);
    UiHarness ui;
    // Both spies are in place before the call, since blockUser may emit before it returns.
    QSignalSpy notices(&CommunityActions::instance(), &CommunityActions::notice);
    QSignalSpy refused(&CommunityActions::instance(), &CommunityActions::reportRefused);
    // The last two flags are the spam mark, off, and the request to report as well, on.
    CommunityActions::instance().blockUser(u"e1"_qs, u"market_entry_user"_qs, u"ida"_qs, false, true);
    ASSERT_TRUE(UiHarness::waitFor([&] { return refused.size() == 1; }));
    QStringList texts;
    for (const QList<QVariant> &notice : notices)
        texts << notice.first().toString();
    // The whole list is compared, so one plain "User blocked" is allowed and a further notice
    // claiming a report would fail the test.
    EXPECT_EQ(texts, QStringList{u"User blocked"_qs});
}
