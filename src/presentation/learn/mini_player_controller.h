// The floating video player's state, one for the whole app: the video it shows, its
// playlist and place in it, whether it plays and whether it shows. The app plays no
// videos itself; the learn page closes the player when it goes.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

namespace hortana::presentation {

class MiniPlayerController final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString currentVideoId READ currentVideoId NOTIFY changed)
    Q_PROPERTY(QStringList playlist READ playlist NOTIFY changed)
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(bool visible READ visible NOTIFY changed)

public:
    static MiniPlayerController &instance();
    static MiniPlayerController *create(QQmlEngine *, QJSEngine *engine);

    [[nodiscard]] QString currentVideoId() const { return m_currentVideoId; }
    [[nodiscard]] QStringList playlist() const { return m_playlist; }
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] bool playing() const { return m_playing; }
    [[nodiscard]] bool visible() const { return m_visible; }

    // Shows the player on the video at `index` of `playlist`, playing.
    void show(const QStringList &playlist, int index);
    // Closes and empties the player: no video, no playlist, index 0, stopped, hidden; the
    // listeners hear of it whatever it held.
    Q_INVOKABLE void closeAndDispose();

signals:
    void changed();

private:
    MiniPlayerController() = default;

    QString m_currentVideoId;
    QStringList m_playlist;
    int m_index = 0;
    bool m_playing = false;
    bool m_visible = false;
};

} // namespace hortana::presentation
