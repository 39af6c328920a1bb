// The boundary editor panel's state: the boundary logic made from the garden's geo data,
// what the panel shows of it (hint, corners, rings, the ring button, perimeter and area)
// and its actions. The final save hands {"paths", "size"} to the owner through saved().
#pragma once

#include "domain/geometry/garden_position_logic.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

#include <memory>

namespace hortana::presentation {

class GardenPositionTileState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The garden's stored geo data ({"paths": rings of point objects}); null without one.
    Q_PROPERTY(QVariant geoData READ geoData WRITE setGeoData NOTIFY geoDataChanged)
    Q_PROPERTY(QString hintKey READ hintKey NOTIFY changed)
    // Every ring point, then the corners being drawn: [{latitude, longitude}, ...].
    Q_PROPERTY(QVariantList mapPoints READ mapPoints NOTIFY changed)
    Q_PROPERTY(QVariantList currentPath READ currentPath NOTIFY changed)
    Q_PROPERTY(bool ringButtonShown READ ringButtonShown NOTIFY changed)
    // "startPolygonPath" or "endPolygonPath".
    Q_PROPERTY(QString ringButtonKey READ ringButtonKey NOTIFY changed)
    Q_PROPERTY(bool drawing READ drawing NOTIFY changed)
    Q_PROPERTY(bool canFinalSave READ canFinalSave NOTIFY changed)
    Q_PROPERTY(bool isFinalSave READ isFinalSave NOTIFY changed)
    // Metres and square metres of every shown point as one polygon; 0 below 3 points.
    Q_PROPERTY(double perimeter READ perimeter NOTIFY changed)
    Q_PROPERTY(double area READ area NOTIFY changed)
    // The size the drawn boundary gives the garden, as its size row reads it.
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY changed)
    // Bumped whenever the logic is made anew, so the map centres again.
    Q_PROPERTY(int generation READ generation NOTIFY generationChanged)

public:
    explicit GardenPositionTileState(QObject *parent = nullptr);
    ~GardenPositionTileState() override;

    [[nodiscard]] QVariant geoData() const { return m_geoData; }
    // Another boundary than the one shown remakes the logic; the same one keeps the drawing.
    void setGeoData(const QVariant &geoData);

    [[nodiscard]] QString hintKey() const;
    [[nodiscard]] QVariantList mapPoints() const;
    [[nodiscard]] QVariantList currentPath() const;
    [[nodiscard]] bool ringButtonShown() const;
    [[nodiscard]] QString ringButtonKey() const;
    [[nodiscard]] bool drawing() const { return m_logic->isDrawingPolygon(); }
    [[nodiscard]] bool canFinalSave() const { return m_logic->canFinalSave(); }
    [[nodiscard]] bool isFinalSave() const { return m_logic->isFinalSave(); }
    [[nodiscard]] double perimeter() const;
    [[nodiscard]] double area() const;
    [[nodiscard]] QString sizeText() const;
    [[nodiscard]] int generation() const { return m_generation; }

    Q_INVOKABLE void pressRingButton();
    // A corner at the map's cross-hair.
    Q_INVOKABLE void setPoint(double latitude, double longitude);
    // A tap on the map: a corner there, the first one starting a ring when none is drawn yet.
    // False, with nothing done, while a finished ring shows (undo or delete it first).
    Q_INVOKABLE bool tapAt(double latitude, double longitude);
    Q_INVOKABLE void undo();
    Q_INVOKABLE void reset();
    // Hands the rings with their size to saved(); gives the message key to show, "" when
    // nothing was saved.
    Q_INVOKABLE QString finalSave();

signals:
    void geoDataChanged();
    void changed();
    void generationChanged();
    // {"paths": rings of point objects, "size": whole square metres}, or null after a delete.
    void saved(const QVariant &result);

private:
    void makeLogic();

    QVariant m_geoData;
    // Shared so an action keeps its logic alive when the owner hands in a new boundary from
    // within that action's own save.
    std::shared_ptr<domain::GardenPositionLogic> m_logic;
    int m_generation = 0;
};

} // namespace hortana::presentation
