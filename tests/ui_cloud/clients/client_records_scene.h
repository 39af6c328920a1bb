// What the scenes of a consultant's records share: a signed-in consultant on the local
// cloud, the records' backend over it (a temporary export folder, a share that records
// what it is handed, 14 March 2026 as today), the snack bars' texts as they show, and
// the formatting locale of the scene.
#pragma once

#include "integration/cloud_client/cloud_client_fixture.h"

#include "app/i18n/locale_format.h"
#include "app/navigation/snack_bar_queue.h"
#include "presentation/clients/client_records_backend.h"
#include "presentation/core/snack_bars.h"
#include "services/sharing/share_service.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QTimer>

namespace hortana::test {

// Takes the place of the real share and finishes at once, so the code under test carries on as
// after a completed share. Requests are kept in the order they came.
class RecordingShare final : public services::ShareService
{
public:
    QCoro::Task<void> share(services::ShareRequest request) override
    {
        requests.append(std::move(request));
        co_return;
    }
    QList<services::ShareRequest> requests;
};

// SetUp signs in first and then installs the backend, which copies m_cloud. The installed backend
// and the snack bar connection point back into this object, so a class that overrides SetUp or
// TearDown has to call the ones here.
class ClientRecordsScene : public CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        m_cloud = std::shared_ptr<infrastructure::SupabaseCloudService>(client().release());
        m_user = signedInUser(*m_cloud, u"records"_qs);
        installBackend(m_exportDir.path());
        presentation::SnackBars::install(m_snacks, nullptr, nullptr);
        // The signal also comes when no bar is current any more; only a bar that is showing adds
        // its text.
        QObject::connect(m_snacks.get(), &app::SnackBarQueue::currentChanged, m_snacks.get(), [this] {
            if (!m_snacks->current())
                return;
            m_snackTexts.append(m_snacks->current()->text);
            // Hidden from the event loop and not inside the handler, so the queue is not changed
            // while it is still emitting its signal.
            QTimer::singleShot(0, m_snacks.get(), [this] { m_snacks->hideCurrent(); });
        });
    }
    void TearDown() override
    {
        // The backend's share function captures this fixture, so it must be gone before the
        // fixture is destroyed.
        presentation::ClientRecordsBackend::install(std::nullopt);
        presentation::SnackBars::install(nullptr, nullptr, nullptr);
        // The locale is set through a static call and would otherwise carry over into the next
        // test.
        app::LocaleFormat::useLocale({});
    }

    // May be called again during a test to change the folder; the cloud, share and date stay the
    // same.
    void installBackend(const QString &folder)
    {
        presentation::ClientRecordsBackend backend;
        backend.cloud = m_cloud;
        backend.exportFolder = [folder] { return folder; };
        backend.shares = [this] { return &m_share; };
        backend.today = [] { return QDate(2026, 3, 14); };
        presentation::ClientRecordsBackend::install(std::move(backend));
    }
    static void useLocale(const char *lcAll)
    {
        app::LocaleFormat::useLocale(QString::fromLatin1(lcAll));
    }

    QQuickItem *find(const QString &name) const { return statsui::findItem(ui, name); }
    // Waits for a snack bar with `text`.
    bool snackShown(const QString &text)
    {
        // Looks at every text since the list was last cleared, so a test that expects the same
        // message twice must clear m_snackTexts in between.
        return UiHarness::waitFor([&] { return m_snackTexts.contains(text); });
    }
    // Single quotes are doubled for SQL, so O'Neil is sent as O''Neil. Returns the new row's id.
    QString clientNamed(const QString &name)
    {
        return sqlValue(u"INSERT INTO clients (user_id, client_name) VALUES ('%1', '%2') RETURNING id"_qs.arg(
            m_user.id, QString(name).replace(u"'"_qs, u"''"_qs)));
    }

    std::shared_ptr<infrastructure::SupabaseCloudService> m_cloud;
    TestUser m_user;
    QTemporaryDir m_exportDir;
    RecordingShare m_share;
    std::shared_ptr<app::SnackBarQueue> m_snacks = std::make_shared<app::SnackBarQueue>();
    QStringList m_snackTexts;
    // Declared last and so destroyed first, while the share and the snack bars are still alive.
    UiHarness ui;
};

} // namespace hortana::test
