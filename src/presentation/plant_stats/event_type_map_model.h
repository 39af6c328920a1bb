// The map of one event type: the loaded events of that type with both coordinates, each
// as its kind's icon with date and nickname, over satellite tiles around central Europe.
#pragma once

#include "presentation/map/marker_layer.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

class EventTypeMapModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::MarkerLayer *markerLayer READ markerLayer WRITE setMarkerLayer NOTIFY changed)
    // As PlantEventsModel::events gives them, taken as they are when set.
    Q_PROPERTY(QVariantList events READ events WRITE setEvents NOTIFY changed)
    Q_PROPERTY(QString eventType READ eventType WRITE setEventType NOTIFY changed)
    Q_PROPERTY(int markerCount READ markerCount NOTIFY changed)
    Q_PROPERTY(QString iconName READ iconName NOTIFY changed)
    Q_PROPERTY(QString tileUrlTemplate READ tileUrlTemplate CONSTANT)

public:
    explicit EventTypeMapModel(QObject *parent = nullptr);

    [[nodiscard]] MarkerLayer *markerLayer() const { return m_layer; }
    void setMarkerLayer(MarkerLayer *layer);
    [[nodiscard]] QVariantList events() const { return m_events; }
    void setEvents(const QVariantList &events);
    [[nodiscard]] QString eventType() const { return m_eventType; }
    void setEventType(const QString &eventType);
    [[nodiscard]] int markerCount() const { return m_markerCount; }
    [[nodiscard]] QString iconName() const;
    [[nodiscard]] QString tileUrlTemplate() const { return m_tileUrlTemplate; }

signals:
    void changed();

private:
    void rebuild();

    QPointer<MarkerLayer> m_layer;
    QVariantList m_events;
    QString m_eventType;
    int m_markerCount = 0;
    QString m_tileUrlTemplate;
};

} // namespace hortana::presentation
