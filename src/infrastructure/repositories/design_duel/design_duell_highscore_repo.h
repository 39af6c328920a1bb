// The design duel's best results on this device: at most 20, highest first,
// kept as a JSON list in the key-value preferences. Each call reads the store
// afresh; the list is rescaled once from its old ×100 scale to ×45.
#pragma once

#include "infrastructure/preferences/key_value_store.h"
#include "infrastructure/repositories/design_duel/design_duell_highscore_entry.h"

#include <QCoroTask>
#include <QList>

#include <functional>

namespace hortana::infrastructure {

class DesignDuellHighscoreRepo final
{
public:
    static constexpr auto listKey = "design_duell_cards_highscores_v1";
    static constexpr auto scaledFlagKey = "design_duell_cards_highscores_v1_scaled_to_x45";
    static constexpr int maxEntries = 20;

    // Opens the preferences store; it may throw when there is none yet.
    using StoreOpener = std::function<KeyValueStore &()>;

    explicit DesignDuellHighscoreRepo(StoreOpener openStore);

    // Highest score first, equal scores in their stored order; an unreadable list is empty.
    [[nodiscard]] QCoro::Task<QList<DesignDuellHighscoreEntry>> load() const;
    // False when the list could not be written (the store keeps it in memory only).
    [[nodiscard]] QCoro::Task<bool> add(DesignDuellHighscoreEntry entry) const;
    QCoro::Task<> _migrateScaleIfNeeded(KeyValueStore &store) const;

private:
    StoreOpener m_openStore;
};

} // namespace hortana::infrastructure
