// Keeps the newest community comments fresh app-wide: asks for them once when the session
// starts, again each time the connection comes back and when another user signs in (the
// comments are read only signed in, so a start on the sign-in page finds none).
#pragma once

#include <QObject>

namespace hortana::application {
class CommentBloc;
}

namespace hortana::app {

class ConnectivityService;

class ReconnectRefreshListener final : public QObject
{
    Q_OBJECT

public:
    static constexpr int recentCommentCount = 2;

    ReconnectRefreshListener(ConnectivityService &connectivity, application::CommentBloc &comments,
                             QObject *parent = nullptr);

    void start();
    // The signed-in user's id (empty: nobody); a change after the start asks again.
    void userChanged(const QString &userId);

private:
    void refresh();

    application::CommentBloc &m_comments;
    bool m_started = false;
    QString m_userId;
};

} // namespace hortana::app
