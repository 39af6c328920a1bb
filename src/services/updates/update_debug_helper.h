// The admins' dump of every stored preference, with the silent update check's time.
#pragma once

#include <QString>
#include <QStringList>

namespace hortana::infrastructure {
class KeyValueStore;
}

namespace hortana::services {

class UpdateDebugHelper final
{
public:
    // The name the dump gives the preferences store.
    static constexpr auto storeName = "Preferences";
    static constexpr auto lastSilentCheckKey = "last_update_check_silent";

    // The header, one "🔑 key = value" line per stored key in the store's order, then the
    // silent update check (and its local date when one is stored). The signed-in session
    // is kept by the session store, never here, so no value needs masking.
    [[nodiscard]] static QStringList preferenceLines(const infrastructure::KeyValueStore &store);
    [[nodiscard]] static QString dialogTitle();
};

} // namespace hortana::services
