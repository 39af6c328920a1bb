// Building the preferences dump.
#include "services/updates/update_debug_helper.h"

#include "infrastructure/preferences/key_value_store.h"

#include <QDateTime>

namespace hortana::services {

QStringList UpdateDebugHelper::preferenceLines(const infrastructure::KeyValueStore &store)
{
    QStringList lines{u"🧾 "_qs + QLatin1String(storeName) + u" DEBUG DUMP:"_qs};
    for (const QString &key : store.keys())
        lines << u"🔑 "_qs + key + u" = "_qs + store.textForm(key).value_or(u"null"_qs);
    // Written even when the key is absent from the store, so the dump shows "null" for a check
    // that has no recorded time.
    const std::optional<qint64> lastCheck = store.getInt(QLatin1String(lastSilentCheckKey));
    lines << u"⏱ "_qs + QLatin1String(lastSilentCheckKey) + u" = "_qs
                 + (lastCheck ? QString::number(*lastCheck) : u"null"_qs);
    // The stored number is taken as milliseconds since the epoch and shown in local time; without
    // a value there is no date line, so the dump is one line shorter.
    if (lastCheck)
        lines << u"📅 last update check date = "_qs
                     + QDateTime::fromMSecsSinceEpoch(*lastCheck).toLocalTime().toString(Qt::ISODateWithMs);
    return lines;
}

QString UpdateDebugHelper::dialogTitle()
{
    return QLatin1String(storeName) + u" Debug"_qs;
}

} // namespace hortana::services
