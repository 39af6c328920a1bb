// The design duel end page's saving: the game's highscore into the device's list, then to
// the cloud's highscores with every failure of that step ignored; saved once the local
// list took it.
#pragma once

#include <QObject>
#include <QQmlEngine>

namespace hortana::presentation {

class DesignDuellEndModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool saved READ saved NOTIFY savedChanged)

public:
    using QObject::QObject;

    [[nodiscard]] bool saved() const { return m_saved; }

    // Runs once; a second call does nothing.
    Q_INVOKABLE void save(qint64 highscore);

signals:
    void savedChanged();

private:
    friend struct DesignDuellEndSaving;
    bool m_started = false;
    bool m_saved = false;
};

} // namespace hortana::presentation
