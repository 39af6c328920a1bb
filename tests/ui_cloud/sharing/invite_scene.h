// What the invite scenes share: users on the local cloud, the invite screens' backend
// over one of them (a share and a clipboard that record what they are handed), and the
// snack bars' texts as they show.
#pragma once

#include "integration/cloud_client/cloud_client_fixture.h"

#include "app/navigation/snack_bar_queue.h"
#include "presentation/core/snack_bars.h"
#include "presentation/sharing/invite_backend.h"
#include "services/sharing/share_service.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QQuickItem>
#include <QTimer>

namespace hortana::test {

// The base of the invite tests. A test makes its users with user(), picks the one the screens act
// for with actAs(), and only then loads a page into ui.
class InviteScene : public CloudClientTest
{
protected:
    // Keeps each request and finishes at once, so nothing is handed to the platform's share sheet.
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

    // The cloud is shared because the installed backend keeps it as well as the test.
    struct User
    {
        std::shared_ptr<infrastructure::SupabaseCloudService> cloud;
        TestUser user;
    };

    void SetUp() override
    {
        CloudClientTest::SetUp();
        presentation::SnackBars::install(m_snacks, nullptr, nullptr);
        QObject::connect(m_snacks.get(), &app::SnackBarQueue::currentChanged, m_snacks.get(), [this] {
            if (!m_snacks->current())
                return;
            m_snackTexts.append(m_snacks->current()->text);
            // Hides the bar in the next turn of the event loop, so queued messages follow each
            // other without their display time. Deferring it keeps hideCurrent() from running
            // inside the queue's own signal.
            QTimer::singleShot(0, m_snacks.get(), [this] { m_snacks->hideCurrent(); });
        });
    }
    void TearDown() override
    {
        presentation::InviteBackend::install(std::nullopt);
        presentation::SnackBars::install(nullptr, nullptr, nullptr);
    }

    static User user(const QString &label)
    {
        User u;
        u.cloud = std::shared_ptr<infrastructure::SupabaseCloudService>(client().release());
        u.user = signedInUser(*u.cloud, label);
        return u;
    }
    // The screens act as `as`.
    void actAs(const User &as)
    {
        // Replaces the whole backend, so one test can switch users; load the page afterwards to
        // have it work for the new one.
        presentation::InviteBackend backend;
        backend.cloud = as.cloud;
        backend.shares = [this] { return &m_share; };
        backend.copy = [this](const QString &text) { m_copied.append(text); };
        backend.now = [] { return QDateTime::currentDateTimeUtc(); };
        presentation::InviteBackend::install(std::move(backend));
    }
    static qint64 gardenOf(const TestUser &owner, const QString &name)
    {
        return sqlValue(u"INSERT INTO gardens (user_id, name) VALUES ('%1', '%2') RETURNING id"_qs.arg(owner.id, name))
            .toLongLong();
    }

    QQuickItem *find(const QString &name) const { return statsui::findItem(ui, name); }
    bool snackShown(const QString &text)
    {
        // Searches the texts gathered so far, so clear m_snackTexts before expecting the same
        // message again.
        return UiHarness::waitFor([&] { return m_snackTexts.contains(text); });
    }

    RecordingShare m_share;
    QStringList m_copied;
    std::shared_ptr<app::SnackBarQueue> m_snacks = std::make_shared<app::SnackBarQueue>();
    QStringList m_snackTexts;
    // Declared last and so destroyed first, while the share and the queue it may reach still
    // exist.
    UiHarness ui;
};

} // namespace hortana::test
