// The game-mode icon table: a hub game and the type its scores are stored with share one.
#include "presentation/games/game_modes.h"

namespace hortana::presentation {

QString GameModes::icon(const QString &modeKey)
{
    struct Row
    {
        const char *type;
        const char *game;
        const char *icon;
    };
    static constexpr Row Rows[] = {
        {"text", "whoami_text", "chat_bubble"},
        {"TCG", "whoami_tcg", "sim_card_download"},
        {"mandala", "relate_mandala", "control_point"},
        {"image", "relate_photos", "photo_album"},
        {"compare", "plant_duel", "compare_arrows"},
        {"design_duell_cards", "design_duell_cards", "dashboard"},
    };
    for (const Row &row : Rows) {
        if (modeKey == QLatin1StringView(row.type) || modeKey == QLatin1StringView(row.game))
            return QString::fromLatin1(row.icon);
    }
    return {};
}

} // namespace hortana::presentation
