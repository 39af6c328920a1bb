// The layer panel of the garden map: its size and place on the screen, the five fixed
// switches, the status filter, and the drawn layers grouped by type with their eyes.
// It owns no layer data: it changes the map state's visibility map, stores it and
// lets the map rebuild.
#pragma once

#include "domain/garden/garden_layer.h"
#include "presentation/garden_map/layer_visibility_storage.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

class GardenPlantsMapState;

class LayerVisibilityPanelState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::GardenPlantsMapState *mapState READ mapState WRITE setMapState NOTIFY changed)
    Q_PROPERTY(double screenWidth MEMBER m_screenWidth NOTIFY changed)
    Q_PROPERTY(double screenHeight MEMBER m_screenHeight NOTIFY changed)
    Q_PROPERTY(double panelWidth READ panelWidthNow NOTIFY changed)
    Q_PROPERTY(bool wide READ wideNow NOTIFY changed)
    // Whether the panel lists drone photos (the page's drone layers keep them apart from the drawn ones).
    Q_PROPERTY(bool hasDronePhotos MEMBER m_hasDronePhotos NOTIFY changed)
    Q_PROPERTY(double panelHeight READ panelHeightNow NOTIFY changed)
    Q_PROPERTY(double panelTop READ panelTopNow NOTIFY changed)
    Q_PROPERTY(double dragOffset READ dragOffset NOTIFY changed)
    Q_PROPERTY(QString statusFilter READ statusFilter NOTIFY changed)
    Q_PROPERTY(bool hasStatus READ hasStatus NOTIFY changed)
    // [{key, labelKey, color, icon, shown, pencil}] after a divider after the third.
    Q_PROPERTY(QVariantList switches READ switches NOTIFY changed)
    // Headers and rows in their order: {kind: "header", type, title, icon, allShown, expanded}
    // or {kind: "row", index, hasId, title, icon, color, shown, statusColor, statusKey}.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)

public:
    explicit LayerVisibilityPanelState(QObject *parent = nullptr);

    // Size rules, given the screen's width W and height H.
    [[nodiscard]] static double panelWidth(double screenWidth);
    [[nodiscard]] static bool isWide(double panelWidth) { return panelWidth >= 280; }
    [[nodiscard]] static double panelHeight(int layerCount, bool hasDroneLayers, bool hasBorder, bool hasStatus,
                                            double screenHeight);
    [[nodiscard]] static double panelTop(double dragOffset, double screenHeight);
    // "#RRGGBB" (or "#AARRGGBB") read as 0xAARRGGBB; no text or no number: blue grey.
    [[nodiscard]] static QColor parseColor(const std::optional<QString> &text);
    // The types in the order first met, each with the indices of its layers; "drone_image" apart.
    [[nodiscard]] static QList<std::pair<QString, QList<int>>> groups(const QList<domain::GardenLayer> &layers);

    [[nodiscard]] GardenPlantsMapState *mapState() const { return m_map; }
    void setMapState(GardenPlantsMapState *map);
    [[nodiscard]] double panelWidthNow() const { return panelWidth(m_screenWidth); }
    [[nodiscard]] bool wideNow() const { return isWide(panelWidthNow()); }
    [[nodiscard]] double panelHeightNow() const;
    [[nodiscard]] double panelTopNow() const { return panelTop(m_dragOffset, m_screenHeight); }
    [[nodiscard]] double dragOffset() const { return m_dragOffset; }
    [[nodiscard]] QString statusFilter() const { return m_statusFilter; }
    [[nodiscard]] bool hasStatus() const;
    [[nodiscard]] QVariantList switches() const;
    [[nodiscard]] QVariantList entries() const;
    [[nodiscard]] const QMap<QString, bool> &expandedGroups() const { return m_expanded; }

    // The header was dragged by `dy`.
    Q_INVOKABLE void dragBy(double dy);
    Q_INVOKABLE void toggleSwitch(qint64 key);
    // The eye of the layer at `index` of the map's layers.
    Q_INVOKABLE void toggleLayer(int index);
    // A tap on a row: a layer with an id asks to be edited, one without switches.
    Q_INVOKABLE void tapRow(int index);
    Q_INVOKABLE void toggleGroupExpanded(const QString &type);
    Q_INVOKABLE void toggleGroupVisibility(const QString &type);
    // "now", "future" or "all".
    Q_INVOKABLE void applyStatusFilter(const QString &filter);

signals:
    void changed();
    // A drawn layer's row was tapped (its editing comes with the layer drawing tools).
    void editLayerRequested(qint64 layerId);

private:
    void loadSavedState();
    void save() const;
    [[nodiscard]] bool shown(qint64 key) const;
    [[nodiscard]] const QList<domain::GardenLayer> &layers() const;
    [[nodiscard]] static qint64 keyOf(const domain::GardenLayer &layer);

    QPointer<GardenPlantsMapState> m_map;
    double m_screenWidth = 0;
    double m_screenHeight = 0;
    double m_dragOffset = 0;
    bool m_hasDronePhotos = false;
    QString m_statusFilter = QStringLiteral("all");
    QMap<QString, bool> m_expanded;
};

} // namespace hortana::presentation
