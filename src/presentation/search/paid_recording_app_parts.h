// What every paid recording (the AI search, a spoken plant list, a dictated note) takes from
// the running app: its price, the user's balance and its refresh, the Qt recorder, a real
// clock and the runtime folder that holds the private recording folder.
#pragma once

#include "app/navigation/scheduler.h"
#include "presentation/search/audio_recorder.h"

#include <QString>

#include <functional>
#include <memory>

namespace hortana::presentation {

struct PaidRecordingAppParts
{
    // The Mossbit price under its key, the built-in one until the prices are loaded.
    std::function<qint64()> price;
    // The signed-in user's balance as held on the device; 0 without a user.
    std::function<qint64()> balance;
    std::function<void()> refreshUser;
    std::function<std::unique_ptr<AudioRecorder>()> recorder;
    std::shared_ptr<app::Scheduler> scheduler;
    QString runtimeDir;
    // The services the parts reach, kept for as long as the parts live.
    std::shared_ptr<void> keepAlive;
};

// `priceKey`: the price's key among the Mossbit prices; `fallbackPrice` where none is known.
[[nodiscard]] PaidRecordingAppParts paidRecordingAppParts(const char *priceKey, qint64 fallbackPrice);

} // namespace hortana::presentation
