// The map of one event's place: a pin on the point over satellite tiles with their credit.
#pragma once

#include "presentation/map/marker_layer.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace hortana::presentation {

class EventLocationModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::MarkerLayer *markerLayer READ markerLayer WRITE setMarkerLayer NOTIFY changed)
    Q_PROPERTY(double latitude READ latitude WRITE setLatitude NOTIFY changed)
    Q_PROPERTY(double longitude READ longitude WRITE setLongitude NOTIFY changed)
    // Where the map looks: the point with its latitude inside the map, 0 for a value that
    // is not a number.
    Q_PROPERTY(double centerLatitude READ centerLatitude NOTIFY changed)
    Q_PROPERTY(double centerLongitude READ centerLongitude NOTIFY changed)
    Q_PROPERTY(int markerCount READ markerCount NOTIFY changed)
    Q_PROPERTY(QString tileUrlTemplate READ tileUrlTemplate CONSTANT)
    Q_PROPERTY(QString attribution READ attribution CONSTANT)

public:
    explicit EventLocationModel(QObject *parent = nullptr);

    [[nodiscard]] MarkerLayer *markerLayer() const { return m_layer; }
    void setMarkerLayer(MarkerLayer *layer);
    [[nodiscard]] double latitude() const { return m_latitude; }
    void setLatitude(double latitude);
    [[nodiscard]] double longitude() const { return m_longitude; }
    void setLongitude(double longitude);
    [[nodiscard]] double centerLatitude() const;
    [[nodiscard]] double centerLongitude() const;
    [[nodiscard]] int markerCount() const { return m_markerCount; }
    [[nodiscard]] QString tileUrlTemplate() const { return m_tileUrlTemplate; }
    [[nodiscard]] QString attribution() const { return m_attribution; }

signals:
    void changed();

private:
    void rebuild();

    QPointer<MarkerLayer> m_layer;
    double m_latitude = 0.0;
    double m_longitude = 0.0;
    int m_markerCount = 0;
    QString m_tileUrlTemplate;
    QString m_attribution;
};

} // namespace hortana::presentation
