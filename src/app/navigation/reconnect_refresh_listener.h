// Keeps the lists every page shares fresh app-wide, the newest community comments and the
// signed-in user's notes: asks for them once when the session starts, again each time the
// connection comes back and when another user signs in (both are read only signed in, so a
// start on the sign-in page finds none). The notes are read only with a user signed in.
#pragma once

#include <QObject>

namespace hortana::application {
class CommentBloc;
class NoteBloc;
}

namespace hortana::app {

class ConnectivityService;

class ReconnectRefreshListener final : public QObject
{
    Q_OBJECT

public:
    static constexpr int recentCommentCount = 2;

    // `notes` may be null (a build without notes).
    ReconnectRefreshListener(ConnectivityService &connectivity, application::CommentBloc &comments,
                             application::NoteBloc *notes = nullptr, QObject *parent = nullptr);

    void start();
    // The signed-in user's id (empty: nobody); a change after the start asks again.
    void userChanged(const QString &userId);

private:
    void refresh();

    application::CommentBloc &m_comments;
    application::NoteBloc *m_notes = nullptr;
    bool m_started = false;
    QString m_userId;
};

} // namespace hortana::app
