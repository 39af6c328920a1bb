// Keeps the newest community comments fresh app-wide: asks for them once when the session
// starts and again each time the connection comes back.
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

private:
    void refresh();

    application::CommentBloc &m_comments;
    bool m_started = false;
};

} // namespace hortana::app
