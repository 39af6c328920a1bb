// The owner of a public garden, read for a message to them: the user id from the
// garden's row; a garden whose row cannot be read gives nothing and is logged.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace hortana::presentation {

class GardenOwnerLookup : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit GardenOwnerLookup(QObject *parent = nullptr) : QObject(parent) {}

    [[nodiscard]] bool busy() const { return m_running > 0; }
    Q_INVOKABLE void find(qint64 gardenId);

signals:
    void busyChanged();
    void found(const QString &userId);

private:
    int m_running = 0;
    friend QCoro::Task<> runOwnerLookup(QPointer<GardenOwnerLookup> self, qint64 gardenId);
};

} // namespace hortana::presentation
