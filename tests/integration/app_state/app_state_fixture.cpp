// The state-holder tests' device.
#include "integration/app_state/app_state_fixture.h"

#include "infrastructure/db/open_connection.h"
#include "support/settled_at_end.h"

namespace hortana::test {

namespace db = infrastructure::db;

namespace {

// A catalogue row with every required column filled, so local reads find the plant.
db::PlantsCompanion catalogueRow(qint64 id)
{
    db::PlantsCompanion plant;
    plant.visitSlots([&]<class Kind, bool nullable>(auto &slot) {
        using Value = typename Kind::Value;
        if constexpr (std::is_same_v<Value, QString>)
            slot = QStringLiteral("x");
        else if constexpr (std::is_same_v<Value, bool>)
            slot = false;
        else if constexpr (std::is_same_v<Value, double>)
            slot = 1.0;
        else if constexpr (std::is_same_v<Value, QDateTime>)
            slot = QDateTime(QDate(2024, 5, 1), QTime(12, 0));
        else
            slot = qint64{1};
    });
    plant.id = id;
    return plant;
}

} // namespace

void AppStateTest::SetUp()
{
    CloudClientTest::SetUp();
    ASSERT_TRUE(m_dir.isValid());
    m_database = std::make_unique<db::LocalDriftDatabase>(db::openConnection(m_dir.path()));
    m_store = std::make_unique<infrastructure::KeyValueStore>(m_dir.filePath(u"prefs.json"_qs));
    m_cloud = client();
    infrastructure::SupabaseCloudService *cloud = m_cloud.get();
    auto sessionUser = [cloud]() -> std::optional<QString> {
        const auto session = cloud->auth().currentSession();
        return session ? std::optional(session->user.id) : std::nullopt;
    };
    m_outbox = std::make_shared<infrastructure::OutboxRepository>(*m_database, sessionUser);
    m_gardens = std::make_shared<infrastructure::GardenMultisourceRepositoryImpl>(
        *m_database, *m_cloud, [this]() -> QCoro::Task<bool> { co_return m_online; },
        [this](const QString &error, const QString &) { m_uncaught << error; });
    m_gardens->setOutbox(m_outbox, [this] { return m_online; });
    auto currentUser = [cloud] {
        const auto session = cloud->auth().currentSession();
        return session ? session->user.id : QString();
    };
    m_noteRemote = std::make_unique<infrastructure::NoteSupabaseDataSource>(*m_cloud, *m_store,
                                                                            [this] { return m_online; }, currentUser);
    m_noteLocal = std::make_unique<infrastructure::NoteLocalDataSource>(*m_database);
    m_notePhotos = std::make_unique<infrastructure::NotePhotoLocalDataSource>(*m_database);
    m_noteQueue = std::make_unique<infrastructure::OutboxNoteQueue>(*m_outbox);
    infrastructure::NoteMultisourceRepositoryImpl::Connectivity connectivity{
        [this] { return m_online; }, [this]() -> QCoro::Task<bool> { co_return m_online; }};
    m_notes = std::make_unique<infrastructure::NoteMultisourceRepositoryImpl>(
        *m_noteRemote, *m_noteLocal, *m_notePhotos, *m_noteQueue, connectivity, currentUser);
    m_users = std::make_unique<infrastructure::UserRepositorySupabaseImpl>(*m_cloud);
    m_auth = std::make_unique<infrastructure::AuthRepositorySupabaseImpl>(*m_cloud);
    m_catalogue = std::make_unique<infrastructure::PlantRepositoryLocalImpl>(*m_database);
    m_sink = std::make_shared<app::MemoryNotificationSink>();
    m_notifications = std::make_unique<app::NotificationService>(m_sink);
}

void AppStateTest::TearDown()
{
    // What the repositories started (a pull, a user read, an award push) ends
    // while they exist.
    (void)waitUntilSettled({m_cloud.get(), m_seeder.get()}, {m_database.get()});
    m_notifications.reset();
    if (m_gardens)
        awaitTask(m_gardens->dispose());
    m_gardens.reset();
    m_notes.reset();
    m_noteQueue.reset();
    m_outbox.reset();
    m_cloud.reset();
    m_seeder.reset();
    m_database.reset();
}

void AppStateTest::signIn(const QString &label)
{
    if (!m_seeder) {
        m_seeder = client();
        m_user = signedInUser(*m_seeder, label);
    }
    (void)awaitTask(m_cloud->auth().signInWithPassword(m_user.email, m_user.password));
    const auto done = std::make_shared<bool>(false);
    auto waiter = [](infrastructure::GardenMultisourceRepositoryImpl *repo, std::shared_ptr<bool> flag) -> QCoro::Task<> {
        *flag = co_await repo->initialSync();
    };
    waiter(m_gardens.get(), done);
    ASSERT_TRUE(QTest::qWaitFor([&] { return *done; }, 20000));
}

qint64 AppStateTest::insertCloudRow(const QString &table, Json row)
{
    if (!m_seeder) {
        m_seeder = client();
        m_user = signedInUser(*m_seeder, u"appstate"_qs);
    }
    const Json inserted =
        awaitTask(m_seeder->execute(CloudQuery::from(table).insert(std::move(row)).select(u"*"_qs).single()));
    return inserted.at("id").get<qint64>();
}

qint64 AppStateTest::cloudGarden(const QString &name, const QStringList &awards)
{
    Json list = Json::array();
    for (const QString &award : awards)
        list.push_back(award.toStdString());
    if (!m_seeder) {
        m_seeder = client();
        m_user = signedInUser(*m_seeder, u"appstate"_qs);
    }
    Json row = Json::object();
    row["user_id"] = m_user.id.toStdString();
    row["name"] = name.toStdString();
    row["unlocked_awards"] = list;
    return insertCloudRow(u"gardens"_qs, std::move(row));
}

qint64 AppStateTest::plantInGarden(qint64 garden)
{
    addCatalogue({7});
    domain::GardenPlant::Fields f;
    f.gardenId = garden;
    f.plant = domain::Plant(7, u"Apple"_qs, u"Malus"_qs);
    const auto stored = awaitTask(m_gardens->addGardenPlant(domain::GardenPlant(f)));
    EXPECT_TRUE(stored.has_value() && stored->id() && *stored->id() > 0);
    return stored ? stored->id().value_or(0) : 0;
}

void AppStateTest::addCatalogue(const QList<qint64> &ids)
{
    std::vector<db::PlantsCompanion> rows;
    for (qint64 id : ids)
        rows.push_back(catalogueRow(id));
    awaitTask(m_database->batchInsert(m_database->plants(), rows, db::InsertMode::InsertOrReplace));
}

qint64 AppStateTest::localCount(const QString &table, const QString &where) const
{
    db::SqliteConnection raw(m_dir.filePath(u"db.sqlite"_qs));
    return std::get<qint64>(
        raw.query(u"SELECT count(*) FROM \"%1\" WHERE %2"_qs.arg(table, where)).front().at(0));
}

void AppStateTest::localSql(const QString &statement) const
{
    auto job = [statement](db::DbSession &s) {
        s.execute(statement, {}, {u"gardens"_qs, u"garden_plants"_qs, u"users"_qs});
    };
    awaitTask(m_database->run(std::move(job)));
}

application::TaskReminders AppStateTest::reminders()
{
    application::TaskReminders reminders;
    app::NotificationService *notifications = m_notifications.get();
    reminders.schedule = [notifications](const domain::NoteTask &task, const QString &title) {
        notifications->scheduleTaskReminder(task, title);
    };
    reminders.cancel = [notifications](const QString &taskId) { notifications->cancelTaskReminders(taskId); };
    return reminders;
}

std::unique_ptr<application::GardenBloc> AppStateTest::gardenBloc()
{
    application::GardenBloc::Dependencies deps;
    deps.gardens = m_gardens.get();
    deps.notes = m_notes.get();
    deps.reminders = reminders();
    deps.userId = [this] { return userId(); };
    return std::make_unique<application::GardenBloc>(std::move(deps));
}

const application::GardenListLoaded *AppStateTest::waitForList(const application::GardenBloc &bloc, qsizetype gardens,
                                                                int timeoutMs)
{
    const bool shown = QTest::qWaitFor(
        [&] {
            const auto *list = std::get_if<application::GardenListLoaded>(&bloc.state());
            return list && list->gardens.size() == gardens;
        },
        timeoutMs);
    return shown ? std::get_if<application::GardenListLoaded>(&bloc.state()) : nullptr;
}

QString AppStateTest::userId() const
{
    const auto session = m_cloud->auth().currentSession();
    return session ? session->user.id : QString();
}

} // namespace hortana::test
