// The app's parts of a paid recording.
#include "presentation/search/paid_recording_app_parts.h"

#include "application/user/user_cubit.h"
#include "presentation/core/app_state_access.h"
#include "presentation/search/qt_audio_recorder.h"
#include "services/mossbits/mossbit_config_service.h"

#include <QStandardPaths>

namespace hortana::presentation {

PaidRecordingAppParts paidRecordingAppParts(const char *priceKey, qint64 fallbackPrice)
{
    PaidRecordingAppParts parts;
    const auto user = appService<application::UserCubit>();
    const auto prices = appService<services::MossbitConfigService>();
    const QString key = QString::fromLatin1(priceKey);
    parts.price = [prices, key, fallbackPrice]() -> qint64 {
        if (prices)
            return prices->price(key);
        for (const auto &[name, price] : services::MossbitConfigService::defaults())
            if (name == key)
                return price;
        return fallbackPrice;
    };
    const std::weak_ptr<application::UserCubit> weak = user;
    parts.balance = [weak]() -> qint64 {
        const auto cubit = weak.lock();
        return cubit && cubit->state().user ? cubit->state().user->mossbits : 0;
    };
    parts.refreshUser = [weak] {
        if (const auto cubit = weak.lock())
            (void)cubit->refresh();
    };
    parts.recorder = [] { return std::make_unique<QtAudioRecorder>(); };
    parts.scheduler = std::make_shared<app::QtScheduler>();
    parts.runtimeDir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    parts.keepAlive = user;
    return parts;
}

} // namespace hortana::presentation
