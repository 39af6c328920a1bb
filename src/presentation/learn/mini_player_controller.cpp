// The floating video player's state.
#include "presentation/learn/mini_player_controller.h"

#include "presentation/shared/shared_singleton.h"

#include <algorithm>

namespace hortana::presentation {

// Keeps the state of one shared video player and tells its listeners of changes through a single
// signal. Both show() and closeAndDispose() set every field before emitting it, so a listener that
// reads several properties sees them agree.
MiniPlayerController &MiniPlayerController::instance()
{
    static MiniPlayerController shared;
    return shared;
}

MiniPlayerController *MiniPlayerController::create(QQmlEngine *, QJSEngine *engine)
{
    return sharedSingleton<MiniPlayerController>(engine);
}

void MiniPlayerController::show(const QStringList &playlist, int index)
{
    m_playlist = playlist;
    // Of three videos, index 5 gives 2 and -1 gives 0. An empty list is handled apart because
    // std::clamp needs a lower bound no greater than the upper, here -1.
    m_index = playlist.isEmpty() ? 0 : std::clamp(index, 0, int(playlist.size()) - 1);
    m_currentVideoId = playlist.isEmpty() ? QString() : playlist[m_index];
    m_playing = !playlist.isEmpty();
    m_visible = !playlist.isEmpty();
    emit changed();
}

void MiniPlayerController::closeAndDispose()
{
    m_currentVideoId.clear();
    m_playlist.clear();
    m_index = 0;
    m_playing = false;
    m_visible = false;
    emit changed();
}

} // namespace hortana::presentation
