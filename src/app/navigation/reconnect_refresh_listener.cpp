// The app-wide refresh of the recent comments and the notes.
#include "app/navigation/reconnect_refresh_listener.h"

#include "app/connectivity/connectivity_service.h"
#include "application/comments/comment_bloc.h"
#include "application/note/note_bloc.h"

namespace hortana::app {

ReconnectRefreshListener::ReconnectRefreshListener(ConnectivityService &connectivity,
                                                   application::CommentBloc &comments, application::NoteBloc *notes,
                                                   QObject *parent)
    : QObject(parent), m_comments(comments), m_notes(notes)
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
    // The garden pages' notes and tasks, their photo header and the awards that count notes.
    if (m_notes && !m_userId.isEmpty())
        m_notes->add(application::LoadNotes{});
}

} // namespace hortana::app
