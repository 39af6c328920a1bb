// The canvas planner page's state: the garden it plans (found by the route's id), the
// live plan and its history, the planned area's size, the chosen tool, and the page's
// operations on the plan. Nothing of it is stored: it goes with the page.
#pragma once

#include "domain/garden/garden.h"
#include "presentation/planner/canvas_plan.h"
#include "presentation/planner/placed_element_ref.h"

#include <QObject>
#include <QPointF>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

class GardenPlanningPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The route's garden argument: {"id", "name", ...}.
    Q_PROPERTY(QVariantMap garden READ gardenArgument WRITE setGardenArgument NOTIFY gardenChanged)
    Q_PROPERTY(QString gardenName READ gardenName NOTIFY gardenChanged)
    // The garden's plants as the palette offers them: [{index, label, name, category, growtype, plant}].
    Q_PROPERTY(QVariantList gardenPlants READ gardenPlants NOTIFY gardenChanged)
    Q_PROPERTY(hortana::presentation::CanvasPlan *plan READ plan CONSTANT)
    Q_PROPERTY(double gardenWidth READ gardenWidth NOTIFY gardenSizeChanged)
    Q_PROPERTY(double gardenHeight READ gardenHeight NOTIFY gardenSizeChanged)
    // "brush", "eraser" or "" for none.
    Q_PROPERTY(QString selectedTool READ selectedTool WRITE setSelectedTool NOTIFY selectedToolChanged)
    Q_PROPERTY(QUrl backgroundSource READ backgroundSource NOTIFY backgroundChanged)

public:
    explicit GardenPlanningPageState(QObject *parent = nullptr);

    // Where a garden id finds its garden; none: the app's garden state.
    using GardenLookup = std::function<std::optional<domain::Garden>(qint64 gardenId)>;
    static void install(std::optional<GardenLookup> lookup);

    [[nodiscard]] QVariantMap gardenArgument() const { return m_argument; }
    void setGardenArgument(const QVariantMap &garden);
    void setGarden(const domain::Garden &garden);
    [[nodiscard]] QString gardenName() const;
    [[nodiscard]] QVariantList gardenPlants() const;
    [[nodiscard]] CanvasPlan *plan() const { return m_plan; }
    [[nodiscard]] double gardenWidth() const { return m_gardenWidth; }
    [[nodiscard]] double gardenHeight() const { return m_gardenHeight; }
    [[nodiscard]] QString selectedTool() const { return m_selectedTool; }
    void setSelectedTool(const QString &tool);
    [[nodiscard]] QUrl backgroundSource() const { return m_backgroundSource; }

    // A dropped palette entry or garden plant at a canvas position: nothing while a tool
    // is chosen; else a new element (none for foreign data), then a snapshot.
    Q_INVOKABLE void addElement(const QVariant &data, QPointF position);
    // A dropped placed element: moved in its place in the drawing order when the plan
    // still holds it, then a snapshot either way.
    Q_INVOKABLE void moveElement(const QVariant &ref, QPointF position);
    Q_INVOKABLE bool undo() { return m_plan->undo(); }
    Q_INVOKABLE bool redo() { return m_plan->redo(); }
    Q_INVOKABLE void setGardenSize(double width, double height);
    // Opens the gallery picker; a picked file becomes the background, a dismissal changes nothing.
    Q_INVOKABLE void pickBackground();
    // The dialog of the placed element at `index` of the plan: {title, lines, plant}, or
    // an empty map when it is no garden plant.
    Q_INVOKABLE QVariantMap plantInfo(int index) const;

    // The selection dialog's sections of the garden plants offered for the palette's plant
    // type at `typeIndex`: [{key, plants: [garden plant as in gardenPlants]}].
    Q_INVOKABLE QVariantList plantSections(int typeIndex) const;
    // The palette's plant types and tools as the element icon draws them:
    // [{index, iconPath, label, category, hasPlant: false}].
    Q_INVOKABLE static QVariantList paletteTypes();
    Q_INVOKABLE static QVariantList paletteTools();

    // The drag data of a palette plant type (by its place in the fixed list) and of a
    // garden plant (by its place in the garden).
    Q_INVOKABLE static QVariantMap typeData(int typeIndex);
    Q_INVOKABLE static QVariantMap plantData(int plantIndex);
    Q_INVOKABLE static double parseSide(const QString &text);

signals:
    void gardenChanged();
    void gardenSizeChanged();
    void selectedToolChanged();
    void backgroundChanged();

private:
    QVariantMap m_argument;
    std::optional<domain::Garden> m_garden;
    // Shared by every element placed from them.
    QList<std::shared_ptr<const domain::GardenPlant>> m_plants;
    CanvasPlan *m_plan;
    double m_gardenWidth = 500.0;
    double m_gardenHeight = 500.0;
    QString m_selectedTool;
    QUrl m_backgroundSource;
};

} // namespace hortana::presentation
