// The scenes of paid features against the local cloud: a signed-in user whose Mossbit
// balance the test sets, the prices as the app loads them, and the payments made.
#pragma once

#include "integration/cloud_client/cloud_client_fixture.h"

#include "infrastructure/preferences/key_value_store.h"
#include "services/mossbits/mossbit_config_service.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace hortana::test {

class PaidFeatureTest : public CloudClientTest
{
protected:
    // A new user named after `label` with `mossbits` and the prices loaded.
    void signInWith(const QString &label, int mossbits)
    {
        cloud = client();
        user = signedInUser(*cloud, label);
        setBalance(mossbits);
        store = std::make_unique<infrastructure::KeyValueStore>(QDir(data.path()).filePath(u"prefs.json"_qs));
        prices = std::make_unique<services::MossbitConfigService>(*cloud, *store);
        awaitTask(prices->load());
    }
    void setBalance(int value) { sql(u"UPDATE users SET mossbits = %1 WHERE id = '%2'"_qs.arg(value).arg(user.id)); }
    [[nodiscard]] int balance() const
    {
        return sqlValue(u"SELECT mossbits FROM users WHERE id = '%1'"_qs.arg(user.id)).toInt();
    }
    // The user's payments of `amount`; only those given back when `refunded`.
    [[nodiscard]] int payments(qint64 amount, bool refunded = false) const
    {
        return sqlValue(u"SELECT count(*) FROM mossbit_payments WHERE user_id = '%1' AND amount = %2 %3"_qs.arg(
                            user.id, QString::number(amount),
                            refunded ? u"AND refunded_at IS NOT NULL"_qs : QString()))
            .toInt();
    }
    // The cloud client as the app's services hold it; the test keeps it alive.
    [[nodiscard]] std::shared_ptr<infrastructure::CloudService> sharedCloud() const
    {
        return std::shared_ptr<infrastructure::CloudService>(cloud.get(), [](auto *) {});
    }

    QTemporaryDir data;
    std::unique_ptr<infrastructure::SupabaseCloudService> cloud;
    TestUser user;
    std::unique_ptr<infrastructure::KeyValueStore> store;
    std::unique_ptr<services::MossbitConfigService> prices;
};

} // namespace hortana::test
