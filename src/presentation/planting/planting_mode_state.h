// The planting mode over the garden map: the category choice and its plants, the split
// into plants still to place and placed ones, the current plant with its position
// logic, placing at the cross-hair by button or space key, saving through the map,
// and the previews drawn at the map's scale.
#pragma once

#include "domain/garden/garden_plant.h"
#include "domain/garden/garden_plant_group.h"
#include "domain/geometry/garden_plant_position_logic.h"
#include "presentation/garden_plant/garden_plant_handle.h"
#include "presentation/garden_map/garden_plants_map_state.h"
#include "presentation/planting/garden_plant_geo_points_state.h"
#include "presentation/planting/planting_order.h"
#include "presentation/statistics/garden_handle.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

class MapView;

class PlantingModeState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::GardenPlantsMapState *mapState READ mapState WRITE setMapState NOTIFY changed)
    // The size the previews are drawn in (the map's).
    Q_PROPERTY(double viewWidth MEMBER m_viewWidth NOTIFY previewChanged)
    Q_PROPERTY(double viewHeight MEMBER m_viewHeight NOTIFY previewChanged)
    Q_PROPERTY(bool chosen READ chosen NOTIFY changed)
    Q_PROPERTY(bool groupMode READ groupMode NOTIFY changed)
    Q_PROPERTY(QVariantList groups READ groupChoices NOTIFY changed)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY changed)
    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY changed)
    Q_PROPERTY(bool hasLogic READ hasLogic NOTIFY changed)
    Q_PROPERTY(QString currentName READ currentName NOTIFY changed)
    Q_PROPERTY(QString currentVariant READ currentVariant NOTIFY changed)
    Q_PROPERTY(QVariantMap currentPlantMap READ currentPlantMap NOTIFY changed)
    Q_PROPERTY(QString copyBadge READ copyBadge NOTIFY changed)
    Q_PROPERTY(bool isHedge READ isHedge NOTIFY changed)
    Q_PROPERTY(bool canFinalSave READ canFinalSave NOTIFY changed)
    Q_PROPERTY(bool allCopiesPlaced READ allCopiesPlaced NOTIFY changed)
    Q_PROPERTY(bool hasHedgeStart READ hasHedgeStart NOTIFY changed)
    Q_PROPERTY(bool isDrawingHedge READ isDrawingHedge NOTIFY changed)
    // {key, arguments}; empty key without a hint.
    Q_PROPERTY(QVariantMap hint READ hint NOTIFY changed)
    Q_PROPERTY(QString placeLabelKey READ placeLabelKey NOTIFY changed)
    Q_PROPERTY(QString placeIcon READ placeIcon NOTIFY changed)
    // Cards: [{index, name, variant, plantMap, badge, placed}], or {index, failed} for a
    // plant whose card could not be built.
    Q_PROPERTY(QVariantList unplacedCards READ unplacedCards NOTIFY changed)
    Q_PROPERTY(QVariantList placedCards READ placedCards NOTIFY changed)
    // The side panel's grid as rows of two: {kind: "header", labelKey, muted} or
    // {kind: "cells", cells: [card or {divider: true}]}; in sections by category outside
    // group mode, flat with one divider between the two lists in it.
    Q_PROPERTY(QVariantList gridRows READ gridRows NOTIFY changed)
    // Previews in view pixels.
    Q_PROPERTY(double nowRadius READ nowRadius NOTIFY previewChanged)
    Q_PROPERTY(double matureRadius READ matureRadius NOTIFY previewChanged)
    Q_PROPERTY(QString previewLabel READ previewLabel NOTIFY changed)
    Q_PROPERTY(QString previewPicture READ previewPicture NOTIFY changed)
    // The label modes that show a picture: {picture, value}; empty in the others.
    Q_PROPERTY(QVariantMap previewBadge READ previewBadge NOTIFY changed)
    // Finished hedge lines [[{x, y}]], the line being drawn [{x, y}] and its dashes [[x1, y1, x2, y2]].
    Q_PROPERTY(QVariantList hedgePaths READ hedgePaths NOTIFY previewChanged)
    Q_PROPERTY(QVariantList currentHedge READ currentHedge NOTIFY previewChanged)
    Q_PROPERTY(QVariantList hedgeDashes READ hedgeDashes NOTIFY previewChanged)

public:
    // A group's members as the local database holds them, by order index; throws on failure.
    using GroupPlants = std::function<QCoro::Task<QList<domain::GardenPlant>>(qint64 groupId)>;

    explicit PlantingModeState(QObject *parent = nullptr);
    ~PlantingModeState() override;

    // A test's group lookup; none: the app's group repository.
    static void install(std::optional<GroupPlants> lookup);

    // The dashes of a line being drawn: 8 px on, 5 off, afresh at every point.
    [[nodiscard]] static QList<std::pair<QPointF, QPointF>> dashes(const QList<QPointF> &points);
    // The placed-copy circle sizes: each diameter limited to 2000, the box 24..2000.
    struct CopyCircle
    {
        double now = 0;
        double mature = 0;
        double box = 24;
    };
    [[nodiscard]] static CopyCircle copyCircle(double nowDiameter, double matureDiameter);
    // A placed copy is drawn only at a real position: finite, |lat| ≤ 85, |lng| ≤ 180, not (0, 0).
    [[nodiscard]] static bool drawable(const domain::GeoPoint &point);

    [[nodiscard]] GardenPlantsMapState *mapState() const { return m_map; }
    void setMapState(GardenPlantsMapState *map);
    [[nodiscard]] bool chosen() const { return m_chosen; }
    [[nodiscard]] bool groupMode() const { return m_groupMode; }
    [[nodiscard]] QVariantList groupChoices() const;
    [[nodiscard]] int currentIndex() const { return m_currentIndex; }
    [[nodiscard]] const QList<domain::GardenPlant> &plants() const { return m_plants; }
    [[nodiscard]] const QList<domain::GardenPlant> &unplaced() const { return m_unplaced; }
    [[nodiscard]] const QList<domain::GardenPlant> &placed() const { return m_placed; }
    [[nodiscard]] std::optional<domain::GardenPlant> currentPlant() const;
    [[nodiscard]] bool hasCurrent() const { return currentPlant().has_value(); }
    [[nodiscard]] bool hasLogic() const { return m_logic != nullptr; }
    [[nodiscard]] domain::GardenPlantPositionLogic *logic() const { return m_logic.get(); }
    [[nodiscard]] QString currentName() const;
    [[nodiscard]] QString currentVariant() const;
    [[nodiscard]] QVariantMap currentPlantMap() const;
    [[nodiscard]] QString copyBadge() const;
    [[nodiscard]] bool isHedge() const;
    [[nodiscard]] bool canFinalSave() const { return m_logic && m_logic->canFinalSave(); }
    [[nodiscard]] bool allCopiesPlaced() const { return m_logic && m_logic->allCopiesPlaced(); }
    [[nodiscard]] bool hasHedgeStart() const { return m_logic && m_logic->hasHedgeStart(); }
    [[nodiscard]] bool isDrawingHedge() const { return m_logic && m_logic->isDrawingHedge(); }
    [[nodiscard]] QVariantMap hint() const;
    [[nodiscard]] QString placeLabelKey() const;
    [[nodiscard]] QString placeIcon() const;
    [[nodiscard]] QVariantList unplacedCards() const;
    [[nodiscard]] QVariantList placedCards() const;
    [[nodiscard]] QVariantList gridRows() const;
    [[nodiscard]] double nowRadius() const { return m_nowRadius; }
    [[nodiscard]] double matureRadius() const { return m_matureRadius; }
    [[nodiscard]] QString previewLabel() const;
    [[nodiscard]] QString previewPicture() const;
    [[nodiscard]] QVariantMap previewBadge() const;
    [[nodiscard]] QVariantList hedgePaths() const { return m_hedgePaths; }
    [[nodiscard]] QVariantList currentHedge() const { return m_currentHedge; }
    [[nodiscard]] QVariantList hedgeDashes() const { return m_hedgeDashes; }

    // The category sheet's choice: a growtype code, a layer letter, a group id; the empty
    // text (or -1) for all of that kind.
    Q_INVOKABLE void chooseGrowtype(const QString &code);
    Q_INVOKABLE void chooseLayer(const QString &letter);
    Q_INVOKABLE void chooseGroup(qint64 groupId);
    // The first sheet was dismissed (or a later one): planting mode ends.
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void exitMode();

    Q_INVOKABLE void placePoint();
    Q_INVOKABLE void endHedgePath();
    Q_INVOKABLE void finalSave();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void select(int index);
    // The current plant changed in its edit dialog: both lists take it, the map stores it.
    Q_INVOKABLE void applyPlantUpdate(hortana::presentation::GardenPlantHandle *edited);
    // The current plant deleted after its confirmation: gone from the lists, the map and
    // the garden; a plant without id is not deleted.
    Q_INVOKABLE bool deleteCurrent();
    // The garden the plants go to, for the add-plant modal and the wizard.
    Q_INVOKABLE hortana::presentation::GardenHandle *gardenHandle(QObject *owner) const;
    // The current plant for its info dialog; null without one.
    Q_INVOKABLE hortana::presentation::GardenPlantHandle *currentPlantHandle(QObject *owner) const;
    // The point list of the placed plant at that index: its changes re-file the plant
    // (copies still to place go back to the plants to place) and reach the map, it
    // centres the map on a point and hands a point move to the map's next tap.
    Q_INVOKABLE bool bindGeoPoints(hortana::presentation::GardenPlantGeoPointsState *sheet, int placedIndex);
    void applyGeoPointsChange(const domain::GardenPlant &plant);
    // The space key: places, or saves once nothing is left to place; false when not taken
    // (no logic, or `focus` or one of its ancestors takes typed text).
    bool handleSpace(QQuickItem *focus = nullptr);

    // Plants added to the garden elsewhere (the search): each once, then split anew.
    void addPlants(const QList<domain::GardenPlant> &added);

signals:
    void changed();
    void previewChanged();
    // A message to show: key, its arguments and how long it stays.
    void message(const QString &key, const QStringList &arguments, int durationMs);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend QCoro::Task<void> loadGroupPlants(QPointer<PlantingModeState> self, qint64 groupId);

    void setPlants(const QList<domain::GardenPlant> &plants);
    void splitPlants();
    void buildLogic();
    void onLogicSave(const domain::GardenPlant &plant, const std::optional<domain::Json> &geoData);
    void updatePreview();
    [[nodiscard]] QVariantList cards(const QList<domain::GardenPlant> &plants, bool placed) const;
    [[nodiscard]] MapView *view() const;

    QPointer<GardenPlantsMapState> m_map;
    QMetaObject::Connection m_mapEvents;
    double m_viewWidth = 0;
    double m_viewHeight = 0;
    bool m_chosen = false;
    bool m_groupMode = false;
    QList<domain::GardenPlant> m_plants;
    QList<domain::GardenPlant> m_unplaced;
    QList<domain::GardenPlant> m_placed;
    int m_currentIndex = 0;
    std::unique_ptr<domain::GardenPlantPositionLogic> m_logic;
    double m_nowRadius = 0;
    double m_matureRadius = 0;
    QVariantList m_hedgePaths;
    QVariantList m_currentHedge;
    QVariantList m_hedgeDashes;
    int m_groupRequest = 0;
};

} // namespace hortana::presentation
