// Shared ground of the state-holder tests: one device (a real database file, a
// cloud client of the local cloud, the real garden, note and user repositories,
// the outbox and the notification service) signed in as a fresh user.
#pragma once

#include "app/notifications/notification_service.h"
#include "application/core/state_holder.h"
#include "application/garden/garden_bloc.h"
#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/repositories/auth/auth_repository_supabase_impl.h"
#include "infrastructure/repositories/garden/garden_multisource_repository_impl.h"
#include "infrastructure/repositories/note/note_multisource_repository_impl.h"
#include "infrastructure/repositories/note/outbox_note_queue.h"
#include "infrastructure/repositories/outbox/outbox_repository.h"
#include "infrastructure/repositories/plant/plant_repository_local_impl.h"
#include "infrastructure/repositories/user/user_repository_supabase_impl.h"
#include "integration/cloud_client/cloud_client_fixture.h"

#include <QTemporaryDir>
#include <QTest>

namespace hortana::test {

class AppStateTest : public CloudClientTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Signs the device in as a new user (with gardens seeded in the cloud first) and
    // waits for the garden repository's first pull.
    void signIn(const QString &label);
    qint64 insertCloudRow(const QString &table, Json row);
    qint64 cloudGarden(const QString &name, const QStringList &awards = {});
    // A garden plant of catalogue plant 7 ("Apple", "Malus") added to `garden` through the
    // garden repository; its id.
    qint64 plantInGarden(qint64 garden);

    // Rows of the local catalogue, readable as plants.
    void addCatalogue(const QList<qint64> &ids);
    [[nodiscard]] qint64 localCount(const QString &table, const QString &where = u"1 = 1"_qs) const;
    void localSql(const QString &statement) const;

    // A garden bloc over the device's repositories, with reminders through the notification service.
    [[nodiscard]] std::unique_ptr<application::GardenBloc> gardenBloc();
    [[nodiscard]] application::TaskReminders reminders();

    template <class Holder>
    [[nodiscard]] static bool settle(const Holder &bloc, int timeoutMs = 10000)
    {
        return QTest::qWaitFor([&] { return !bloc.isBusy(); }, timeoutMs);
    }
    // Waits until `bloc` shows a list holding `gardens` gardens.
    [[nodiscard]] static const application::GardenListLoaded *waitForList(const application::GardenBloc &bloc,
                                                                           qsizetype gardens, int timeoutMs = 10000);
    [[nodiscard]] QString userId() const;

    QTemporaryDir m_dir;
    bool m_online = true;
    std::unique_ptr<infrastructure::SupabaseCloudService> m_seeder;
    std::unique_ptr<infrastructure::SupabaseCloudService> m_cloud;
    TestUser m_user;
    std::unique_ptr<infrastructure::db::LocalDriftDatabase> m_database;
    std::unique_ptr<infrastructure::KeyValueStore> m_store;
    std::shared_ptr<infrastructure::OutboxRepository> m_outbox;
    std::shared_ptr<infrastructure::GardenMultisourceRepositoryImpl> m_gardens;
    std::unique_ptr<infrastructure::NoteSupabaseDataSource> m_noteRemote;
    std::unique_ptr<infrastructure::NoteLocalDataSource> m_noteLocal;
    std::unique_ptr<infrastructure::NotePhotoLocalDataSource> m_notePhotos;
    std::unique_ptr<infrastructure::OutboxNoteQueue> m_noteQueue;
    std::unique_ptr<infrastructure::NoteMultisourceRepositoryImpl> m_notes;
    std::unique_ptr<infrastructure::UserRepositorySupabaseImpl> m_users;
    std::unique_ptr<infrastructure::AuthRepositorySupabaseImpl> m_auth;
    std::unique_ptr<infrastructure::PlantRepositoryLocalImpl> m_catalogue;
    std::shared_ptr<app::MemoryNotificationSink> m_sink;
    std::unique_ptr<app::NotificationService> m_notifications;
    QStringList m_uncaught;
};

} // namespace hortana::test
