// What the PDF snapshot button does when pressed: capture, ask for a name, measure the
// map's extent and hand everything to the snapshot store.
#pragma once

#include "domain/map/lat_lng.h"
#include "presentation/snapshots/map_snapshot_controller.h"
#include "services/export/map_snapshot_service.h"

#include <QCoroTask>
#include <QDate>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <functional>
#include <optional>

namespace hortana::presentation {

class PdfSnapshotAction : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::MapSnapshotController *controller READ controller WRITE setController NOTIFY inputsChanged)
    // A whole number, or undefined for none.
    Q_PROPERTY(QVariant gardenId MEMBER m_gardenId NOTIFY inputsChanged)
    // "map", "calendar", "dashboard" or "other".
    Q_PROPERTY(QString source MEMBER m_source NOTIFY inputsChanged)
    // Value sources, each a function or undefined: the zoom (a number), the centre
    // ({latitude, longitude}), the visible layers' names (a list of texts) and the map
    // whose visible bounds give the extent.
    Q_PROPERTY(QJSValue zoomSource READ zoomSource WRITE setZoomSource NOTIFY inputsChanged)
    Q_PROPERTY(QJSValue centerSource READ centerSource WRITE setCenterSource NOTIFY inputsChanged)
    Q_PROPERTY(QJSValue visibleLayersSource READ visibleLayersSource WRITE setVisibleLayersSource NOTIFY inputsChanged)
    Q_PROPERTY(QJSValue mapControllerSource READ mapControllerSource WRITE setMapControllerSource NOTIFY inputsChanged)
    Q_PROPERTY(QString tooltipKey READ tooltipKey NOTIFY inputsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    // Where a snapshot goes; the process's store unless a test installs another.
    using Store = std::function<QCoro::Task<std::expected<services::GardenMapSnapshot, QString>>(services::MapSnapshotInput)>;
    static void install(Store store, std::function<QDate()> today = {});

    explicit PdfSnapshotAction(QObject *parent = nullptr);

    // "Karte 05.03." and the like: the source's prefix and the day and month.
    [[nodiscard]] static QString defaultNameFor(services::SnapshotSource source, const QDate &day);
    [[nodiscard]] static QString tooltipKeyFor(services::SnapshotSource source);
    // Width and height in metres across the middle of the bounds; none for what cannot be measured.
    struct Extent
    {
        std::optional<double> widthMetres;
        std::optional<double> heightMetres;
    };
    [[nodiscard]] static Extent extentOf(const domain::LatLngBounds &bounds);

    [[nodiscard]] MapSnapshotController *controller() const { return m_controller; }
    [[nodiscard]] QJSValue zoomSource() const { return m_zoomSource; }
    void setZoomSource(const QJSValue &source) { setSource(m_zoomSource, source); }
    [[nodiscard]] QJSValue centerSource() const { return m_centerSource; }
    void setCenterSource(const QJSValue &source) { setSource(m_centerSource, source); }
    [[nodiscard]] QJSValue visibleLayersSource() const { return m_visibleLayersSource; }
    void setVisibleLayersSource(const QJSValue &source) { setSource(m_visibleLayersSource, source); }
    [[nodiscard]] QJSValue mapControllerSource() const { return m_mapControllerSource; }
    void setMapControllerSource(const QJSValue &source) { setSource(m_mapControllerSource, source); }
    void setController(MapSnapshotController *controller);
    [[nodiscard]] QString tooltipKey() const;
    [[nodiscard]] bool busy() const { return m_running > 0; }

    // Runs one snapshot; a second press meanwhile runs its own.
    Q_INVOKABLE void press();
    QCoro::Task<void> run();
    // The name dialog's answer: a text, or undefined/null when it was cancelled.
    Q_INVOKABLE void answerName(const QVariant &name);

signals:
    void inputsChanged();
    void busyChanged();
    // The dialog for a name opens with this default.
    void nameRequested(const QString &defaultName);
    void nameAnswered(const QVariant &name);
    void stored(const QString &name);
    void failed();

private:
    [[nodiscard]] services::SnapshotSource sourceValue() const;
    [[nodiscard]] QJSValue callSource(const QJSValue &source) const;
    void setSource(QJSValue &field, const QJSValue &source)
    {
        if (field.strictlyEquals(source))
            return;
        field = source;
        emit inputsChanged();
    }

    QPointer<MapSnapshotController> m_controller;
    QVariant m_gardenId;
    QString m_source = u"other"_qs;
    QJSValue m_zoomSource;
    QJSValue m_centerSource;
    QJSValue m_visibleLayersSource;
    QJSValue m_mapControllerSource;
    int m_running = 0;
};

} // namespace hortana::presentation
