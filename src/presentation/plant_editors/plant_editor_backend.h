// What the plant editors reach of the app: the signed-in user, the app's language, the
// plant catalogue (look-up and upsert), Mossbit payments, the plant resolver, the clock
// and the logs; a test scene installs its own.
#pragma once

#include "domain/core/result.h"
#include "domain/plant/plant.h"
#include "domain/user/custom_user.h"

#include <QCoroTask>
#include <QDateTime>

#include <functional>
#include <optional>

namespace hortana::presentation {

struct PlantEditorBackend
{
    std::function<std::optional<domain::CustomUser>()> currentUser;
    // The app's current language ("de", "en", ...).
    std::function<QString()> language;
    std::function<QCoro::Task<domain::Result<domain::Plant>>(domain::Plant plant, QDateTime changedAt)> upsert;
    // The first catalogue plant whose Latin name holds `name`; a failure for none.
    std::function<QCoro::Task<domain::Result<domain::Plant>>(QString name)> findLatinName;
    // The catalogue plant of exactly this Latin name (any case), or none.
    std::function<QCoro::Task<std::optional<domain::Plant>>(QString latin)> findExact;
    // Charges the signed-in user; false (after the shortage snack bar where it applies) otherwise.
    std::function<QCoro::Task<bool>(qint64 amount)> pay;
    std::function<QCoro::Task<>(qint64 amount)> refund;
    // The resolver's plant for a name in a language; none when it has no answer.
    std::function<QCoro::Task<std::optional<domain::Plant>>(QString name, QString language)> resolve;
    std::function<bool()> online;
    std::function<QDateTime()> now;
    std::function<void(const QString &message, const QString &detail)> error;

    // The installed backend, else the app's.
    [[nodiscard]] static PlantEditorBackend current();
    static void install(std::optional<PlantEditorBackend> backend);
};

} // namespace hortana::presentation
