// The app-wide refresh of the recent comments.
#include "app/navigation/reconnect_refresh_listener.h"

#include "app/connectivity/connectivity_service.h"
#include "application/comments/comment_bloc.h"

namespace hortana::app {

ReconnectRefreshListener::ReconnectRefreshListener(ConnectivityService &connectivity,
                                                   application::CommentBloc &comments, QObject *parent)
    : QObject(parent), m_comments(comments)
{
    connect(&connectivity, &ConnectivityService::reconnected, this, &ReconnectRefreshListener::refresh);
}

void ReconnectRefreshListener::start()
{
    if (m_started)
        return;
    m_started = true;
    refresh();
}

void ReconnectRefreshListener::userChanged(const QString &userId)
{
    if (userId == m_userId)
        return;
    m_userId = userId;
    if (m_started && !userId.isEmpty())
        refresh();
}

void ReconnectRefreshListener::refresh()
{
    m_comments.add(application::LoadRecentComments{recentCommentCount});
}

} // namespace hortana::app
