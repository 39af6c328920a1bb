// The admin board's garden geocoding: one run at a time over the app's cloud client and the
// installation's Nominatim host, announced when it has ended.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <memory>

namespace hortana::presentation {

class GardenGeocoding final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    explicit GardenGeocoding(QObject *parent = nullptr);
    ~GardenGeocoding() override;

    [[nodiscard]] bool running() const { return m_running; }
    // Starts a run unless one is under way (then nothing happens).
    Q_INVOKABLE void start();

signals:
    void runningChanged();
    // The run went through every garden it read.
    void finished();

public:
    // The geocoder with what it works through; a run holds it, so it outlives the board.
    struct Runner;

private:
    friend QCoro::Task<> runGardenGeocoding(QPointer<GardenGeocoding> self, std::shared_ptr<Runner> runner);

    std::shared_ptr<Runner> m_runner;
    bool m_running = false;
};

} // namespace hortana::presentation
