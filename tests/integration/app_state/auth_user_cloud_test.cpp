// Sign-out, account deletion and the signed-in user against the local cloud and a
// real database file: the order of the sign-out steps, the nine user tables emptied
// in one transaction, the end state when a step fails, a failed deletion keeping
// everything, and the balance refresh picking up the server's value.
#include "integration/app_state/app_state_fixture.h"

#include "application/auth/auth_bloc.h"
#include "application/user/user_cubit.h"
#include "domain/core/auth_failure.h"
#include "domain/core/logger.h"

using hortana::application::AuthBloc;
using hortana::application::AuthBlocState;
using hortana::application::AuthStateError;
using hortana::application::AuthStateInProgress;
using hortana::application::AuthStateUnauthenticated;
using hortana::application::AuthenticatedUserID;
using hortana::application::AuthenticatedUserIDRequestedEvent;
using hortana::application::DeleteAccountRequested;
using hortana::application::GardenInitial;
using hortana::application::LoadGardensEvent;
using hortana::application::SignOutPressedEvent;
using hortana::application::UserCubit;
using hortana::application::UserState;
using hortana::test::awaitTask;
namespace domain = hortana::domain;
namespace infrastructure = hortana::infrastructure;

namespace {

// The sign-out and deletion tests fill a Dependencies struct, build an AuthBloc from it, add an
// event and wait with settle before they look at the bloc's state, the cloud session and the local
// row counts. The callbacks in that struct either pass through to the fixture's real repositories
// or replace one step with a body that records, throws or sets a flag. The last two tests leave
// the bloc out and await calls on UserCubit and UserCacheCubit directly. Blocs and cubits hold
// plain pointers to one another and to fixture objects, so a test declares what is pointed at
// before whatever points at it.
const QStringList userTables = {"garden_plants", "gardens", "groups_of_garden_plants", "groups",
                                "garden_plant_events", "garden_layers", "favorites", "day_plants", "users"};
// A sign-out must leave at least one row in each of these, so fillUserTables has to seed every
// name listed here. A table added without a seeded row would fail the check even though nothing
// was deleted.
const QStringList keptTables = {"plants", "pending_ops", "notes", "note_photos"};

// The real repository with its deletion refused, as the service does when it fails.
class RefusingDeletion final : public infrastructure::AuthRepository
{
public:
    // Only a reference is kept, so the real repository must outlive this object.
    explicit RefusingDeletion(infrastructure::AuthRepository &real) : m_real(real) {}
    QMetaObject::Connection watchAuthStateChange(QObject *context,
                                                 std::function<void(const infrastructure::AuthState &)> l) override
    {
        // The listener is registered with the real repository, so a UserCubit built on this
        // wrapper still hears the real session changes.
        return m_real.watchAuthStateChange(context, std::move(l));
    }
    std::optional<infrastructure::CloudUser> getSignedInUser() const override { return m_real.getSignedInUser(); }
    QCoro::Task<> signOut() override { return m_real.signOut(); }
    // The refusal is returned as a failed result, not thrown, and the real repository is never
    // called. The account and the session therefore stay as they were, whatever the bloc does with
    // the failure.
    QCoro::Task<domain::UnitResult> deleteUserAccount() override { co_return domain::fail<domain::auth::AuthServerFailure>(); }
    QCoro::Task<domain::UnitResult> sendPasswordResetEmail(QString email) override
    {
        return m_real.sendPasswordResetEmail(std::move(email));
    }
    QCoro::Task<domain::Result<bool>> checkNicknameExists(QString n) override { return m_real.checkNicknameExists(std::move(n)); }
    QCoro::Task<domain::Result<bool>> checkEmailExists(QString e) override { return m_real.checkEmailExists(std::move(e)); }

private:
    infrastructure::AuthRepository &m_real;
};

// A free coroutine copies its pointer parameters into its own frame, so they stay valid across the
// co_await. A capturing lambda written as a coroutine would read its captures from the closure
// object instead. The trace entry is written before the delete begins, so it marks the start of
// the step and not its end.
QCoro::Task<> clearWith(infrastructure::db::LocalDriftDatabase *database, QStringList *trace)
{
    *trace << u"tables cleared"_qs;
    co_await database->clearAllUserData();
}

// Adds the seeding of the local tables, a factory for the user cubit and a record of message
// channel starts and stops. The factory's callbacks capture this fixture, so a cubit must not
// outlive it; the tests keep theirs in local variables.
class AuthUserCloudTest : public hortana::test::AppStateTest
{
protected:
    // Puts a row into every user table and every kept one, so that a later count of zero proves a
    // deletion and not a table that was empty all along. The rows belong to user 'u', who is not
    // the signed-in account: a clear that filtered by the current user would leave them behind and
    // be noticed.
    void fillUserTables()
    {
        for (const char *sql : {
                 "INSERT INTO users VALUES ('u', 'A', 'B', 'a@b', NULL)",
                 "INSERT INTO favorites VALUES ('u', 100, '[1]')",
                 "INSERT INTO day_plants VALUES (1, 1, 100)",
                 "INSERT INTO gardens (id, user_id, name) VALUES (-901, 'u', 'g')",
                 "INSERT INTO garden_plants (id, garden_id, plant_id) VALUES (-901, -901, 1)",
                 "INSERT INTO groups (id, name) VALUES (-901, 'hedge')",
                 "INSERT INTO groups_of_garden_plants VALUES (-901, -901, 0)",
                 "INSERT INTO garden_plant_events (id, gardenplant_id, type, event_date) VALUES (-901, -901, 'pruning', 1)",
                 "INSERT INTO garden_layers (id, garden_id, type) VALUES (-901, -901, 'zones')",
                 "INSERT INTO pending_ops (op_type, payload_json, created_at) VALUES ('t', '{}', 1)",
                 "INSERT INTO notes (id, user_id, created_at) VALUES ('n', 'u', 1)",
                 "INSERT INTO note_photos (id, note_id, user_id, upload_time) VALUES ('p', 'n', 'u', 1)",
             }) {
            localSql(QString::fromUtf8(sql));
        }
        // Plant 1 is the one the garden_plants row names, and its catalogue row also gives the
        // kept table plants something to count.
        addCatalogue({1});
    }

    // Uses the fixture's real auth repository unless a test passes its own, which then has to
    // outlive the returned cubit.
    std::unique_ptr<UserCubit> userCubit(infrastructure::AuthRepository *auth = nullptr)
    {
        UserCubit::Dependencies deps;
        deps.users = m_users.get();
        deps.auth = auth ? auth : m_auth.get();
        // Both callbacks write to the same list, so its first and last entries tell how the
        // channel began and how it ended.
        deps.startMessages = [this](const QString &id) { m_messages << u"start "_qs + id; };
        deps.stopMessages = [this] { m_messages << u"stop"_qs; };
        return std::make_unique<UserCubit>(std::move(deps));
    }

    QStringList m_messages;
};

} // namespace

// Seven probes, placed on the user cubit, the garden bloc, the cloud auth, three dependencies and
// the auth bloc itself, write into one list. A single comparison then checks the order across all
// these objects, and also that no step runs twice.
TEST_F(AuthUserCloudTest, SignOutRunsItsStepsInOrderEmptiesTheUserTablesAndEndsSignedOut)
{
    (void)cloudGarden(u"Kept in the cloud"_qs);
    signIn(u"auth-out"_qs);
    auto gardens = gardenBloc();
    gardens->add(LoadGardensEvent{});
    // The garden bloc has to leave its initial state first, otherwise its return to GardenInitial
    // during the sign-out would not be a change to observe.
    ASSERT_NE(waitForList(*gardens, 1), nullptr);
    auto user = userCubit();
    ASSERT_EQ(user->state().id, m_user.id);
    EXPECT_TRUE(user->balanceRefreshRunning());
    fillUserTables();

    QStringList trace;
    user->listen(user.get(), [&](const UserState &s) {
        // Other user updates still carry an id and are left out of the trace.
        if (s.id.isEmpty())
            trace << u"user cleared"_qs;
    });
    gardens->listen(gardens.get(), [&](const auto &s) {
        if (std::holds_alternative<GardenInitial>(s))
            trace << u"gardens reset"_qs;
    });
    // The garden bloc is the context object, so the connection ends when the bloc is destroyed.
    QObject::connect(&m_cloud->auth(), &infrastructure::CloudAuth::stateChanged, gardens.get(),
                     [&](const infrastructure::AuthState &s) {
                         // A change that still has a session is not a sign-out and is not
                         // recorded.
                         if (!s.session)
                             trace << u"cloud signed out"_qs;
                     });
    AuthBloc::Dependencies deps;
    deps.auth = m_auth.get();
    deps.logoutPush = [&trace]() -> QCoro::Task<> {
        trace << u"push logged out"_qs;
        co_return;
    };
    deps.user = user.get();
    // The garden bloc is handed over as a function, so it is looked up when the sign-out needs it
    // and not when the auth bloc is built.
    deps.gardens = [&] { return gardens.get(); };
    deps.stopGardenSync = [this, &trace] {
        trace << u"garden sync stopped"_qs;
        return m_gardens->stopSync();
    };
    deps.clearUserData = [this, &trace] { return clearWith(m_database.get(), &trace); };
    AuthBloc auth(std::move(deps));
    auth.listen(&auth, [&](const AuthBlocState &s) {
        if (std::holds_alternative<AuthStateUnauthenticated>(s))
            trace << u"unauthenticated"_qs;
    });

    auth.add(SignOutPressedEvent{});
    ASSERT_TRUE(settle(auth));
    // The sync stops before the tables are cleared, since a sync still running could write rows
    // back into them. The cloud session ends only after the clear, and the bloc reports the end
    // state last.
    EXPECT_EQ(trace, (QStringList{u"push logged out"_qs, u"user cleared"_qs, u"gardens reset"_qs,
                                  u"garden sync stopped"_qs, u"tables cleared"_qs, u"cloud signed out"_qs,
                                  u"unauthenticated"_qs}));
    for (const QString &table : userTables)
        EXPECT_EQ(localCount(table), 0) << table.toStdString();
    for (const QString &table : keptTables)
        EXPECT_GE(localCount(table), 1) << table.toStdString();
    EXPECT_FALSE(m_cloud->auth().currentSession().has_value());
    EXPECT_FALSE(user->balanceRefreshRunning()) << "the balance refresh stops";
    EXPECT_EQ(m_messages.back(), u"stop"_qs) << "the message channel stops";
    gardens->close();
}

// Two separate steps fail: the push logout throws and the clear is aborted by the trigger. The
// bloc has to get past both and still end the cloud session. The gardens and stopGardenSync
// dependencies stay unset, which it must also accept.
TEST_F(AuthUserCloudTest, ASignOutWhoseStepsFailStillEndsSignedOutAndLogsTheFailure)
{
    signIn(u"auth-fail"_qs);
    fillUserTables();
    // The clearing transaction fails on its last table, so it keeps every table whole.
    localSql(u"CREATE TRIGGER keep_users BEFORE DELETE ON users BEGIN SELECT RAISE(ABORT, 'users are kept'); END;"_qs);
    QStringList logged;
    const auto previous = domain::setLogSink(
        [&](const QString &, const QString &message, const QString &, const QString &) { logged << message; });
    auto user = userCubit();
    AuthBloc::Dependencies deps;
    deps.auth = m_auth.get();
    deps.logoutPush = []() -> QCoro::Task<> {
        throw std::runtime_error("push service down");
        // This line is never reached, but it makes the lambda a coroutine. The exception is
        // thereby stored in the task and surfaces where the task is awaited, instead of leaving
        // the call itself.
        co_return;
    };
    deps.user = user.get();
    deps.clearUserData = [this] { return m_database->clearAllUserData(); };
    AuthBloc auth(std::move(deps));
    auth.add(AuthenticatedUserIDRequestedEvent{});
    ASSERT_TRUE(settle(auth));
    ASSERT_TRUE(std::holds_alternative<AuthenticatedUserID>(auth.state()));
    EXPECT_EQ(std::get<AuthenticatedUserID>(auth.state()).id, m_user.id);

    auth.add(SignOutPressedEvent{});
    ASSERT_TRUE(settle(auth));
    domain::setLogSink(previous);
    EXPECT_TRUE(std::holds_alternative<AuthStateUnauthenticated>(auth.state()));
    EXPECT_FALSE(m_cloud->auth().currentSession().has_value()) << "a failed clear does not keep the session";
    EXPECT_TRUE(logged.contains(u"Logout failed"_qs)) << logged.join(u" | "_qs).toStdString();
    EXPECT_EQ(localCount(u"users"_qs, u"id = 'u'"_qs), 1) << "the failed transaction changed nothing";
    // The garden row would be deleted before the trigger fires on users, so finding it again shows
    // that the earlier deletes were rolled back.
    EXPECT_EQ(localCount(u"gardens"_qs, u"id = -901"_qs), 1);

    // Asked again, nobody is signed in.
    auth.add(AuthenticatedUserIDRequestedEvent{});
    ASSERT_TRUE(settle(auth));
    EXPECT_TRUE(std::holds_alternative<AuthStateUnauthenticated>(auth.state()));
}

TEST_F(AuthUserCloudTest, AFailedAccountDeletionKeepsTheSessionTheUserAndTheLocalData)
{
    signIn(u"auth-del"_qs);
    fillUserTables();
    RefusingDeletion refusing(*m_auth);
    // The cubit shares the refusing repository with the bloc, so both see the same signed-in user.
    auto user = userCubit(&refusing);
    QStringList logged;
    const auto previous = domain::setLogSink(
        [&](const QString &, const QString &message, const QString &, const QString &) { logged << message; });
    QList<AuthBlocState> states;
    AuthBloc::Dependencies deps;
    deps.auth = &refusing;
    deps.user = user.get();
    bool cleared = false;
    // The flag replaces the real clear, so a wrongly started clean-up shows up as a call and not
    // only through missing rows.
    deps.clearUserData = [&cleared]() -> QCoro::Task<> {
        cleared = true;
        co_return;
    };
    AuthBloc auth(std::move(deps));
    auth.listen(&auth, [&](const AuthBlocState &s) { states << s; });
    auth.add(DeleteAccountRequested{});
    ASSERT_TRUE(settle(auth));
    domain::setLogSink(previous);

    // Exactly two states: progress, then the error. A third one would mean that the bloc went on
    // to the sign-out after the refusal.
    ASSERT_EQ(states.size(), 2);
    EXPECT_TRUE(std::holds_alternative<AuthStateInProgress>(states[0]));
    EXPECT_TRUE(std::holds_alternative<AuthStateError>(states[1]));
    EXPECT_TRUE(logged.contains(u"Account deletion failed"_qs));
    EXPECT_FALSE(cleared);
    EXPECT_TRUE(m_cloud->auth().currentSession().has_value());
    EXPECT_EQ(user->state().id, m_user.id);
    for (const QString &table : userTables)
        EXPECT_GE(localCount(table), 1) << table.toStdString();
}

TEST_F(AuthUserCloudTest, AnAccountDeletionThatSucceedsSignsOut)
{
    signIn(u"auth-gone"_qs);
    // Only the auth repository is set. The bloc has to pass over the push, user, garden and
    // clearing steps that have no dependency here and still reach the signed-out state.
    AuthBloc::Dependencies deps;
    deps.auth = m_auth.get();
    AuthBloc auth(std::move(deps));
    auth.add(DeleteAccountRequested{});
    ASSERT_TRUE(settle(auth));
    EXPECT_TRUE(std::holds_alternative<AuthStateUnauthenticated>(auth.state()));
    EXPECT_FALSE(m_cloud->auth().currentSession().has_value());
}

TEST_F(AuthUserCloudTest, RefreshPicksUpABalanceChangedOnTheServer)
{
    signIn(u"user-balance"_qs);
    auto user = userCubit();
    // The record arrives some time after the cubit is built, so the test waits for the condition,
    // at most 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return user->state().user.has_value(); }, 20000)) << "sign-in loads the record";
    EXPECT_EQ(user->state().user->mossbits, 0);
    // 600 * 1000 ms is ten minutes, far beyond the waits in this test, so the 125 read below comes
    // from the explicit refresh and not from the timer.
    EXPECT_EQ(user->balanceRefreshIntervalMs(), 600 * 1000);
    EXPECT_EQ(m_messages.front(), u"start "_qs + m_user.id);

    // This statement goes to the server's database, unlike localSql, so the cubit can learn of the
    // new balance only by reading the cloud again.
    sql(u"UPDATE users SET mossbits = 125 WHERE id = '%1'"_qs.arg(m_user.id));
    awaitTask(user->refresh());
    ASSERT_TRUE(user->state().user.has_value());
    EXPECT_EQ(user->state().user->mossbits, 125);
    EXPECT_EQ(user->state().id, m_user.id);

    // A failed read keeps the state and logs the fixed line.
    QStringList logged;
    const auto previous = domain::setLogSink(
        [&](const QString &, const QString &message, const QString &, const QString &) { logged << message; });
    sql(u"DELETE FROM users WHERE id = '%1'"_qs.arg(m_user.id));
    awaitTask(user->refresh());
    domain::setLogSink(previous);
    EXPECT_EQ(user->state().user->mossbits, 125);
    EXPECT_TRUE(logged.contains(u"UserCubit.refresh failed"_qs));
}

TEST_F(AuthUserCloudTest, TheUserCacheLoadsEachUserOnceAndLogsAMissingOne)
{
    signIn(u"user-cache"_qs);
    hortana::application::UserCacheCubit cache(m_users.get());
    int emitted = 0;
    QObject::connect(&cache, &hortana::application::StateHolder::stateChanged, [&] { ++emitted; });
    // getUser only looks into the cache, so an id that was not loaded yet gives an empty result.
    EXPECT_FALSE(cache.getUser(m_user.id).has_value());
    awaitTask(cache.loadUser(m_user.id));
    ASSERT_TRUE(cache.getUser(m_user.id).has_value());
    EXPECT_EQ(cache.getUser(m_user.id)->id, m_user.id);
    awaitTask(cache.loadUser(m_user.id));
    EXPECT_EQ(emitted, 1) << "a cached user is not read again";

    QStringList logged;
    const auto previous = domain::setLogSink(
        [&](const QString &, const QString &message, const QString &, const QString &) { logged << message; });
    // The id is a well-formed UUID, so the load fails for want of a user and not over the id's
    // format.
    const QString missing = u"00000000-0000-4000-8000-000000000001"_qs;
    awaitTask(cache.loadUser(missing));
    domain::setLogSink(previous);
    EXPECT_EQ(emitted, 1);
    // A failed load leaves no entry behind: the cache still holds just the user loaded first.
    EXPECT_EQ(cache.state().size(), 1);
    EXPECT_TRUE(logged.contains(u"User "_qs + missing + u" could not be loaded."_qs));
}
