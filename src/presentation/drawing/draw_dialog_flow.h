// The steps behind the pencil of the garden map: the layer type, then for rows and areas
// the link (vision element, plant or bed, plant group or none), then for areas free drawing
// or a preset shape. Each step asks QML for one dialog (stepRequested) and waits for its
// answer; the chosen link goes into the draw controller, the end is a mode to draw or a
// preset shape for the page to place.
#pragma once

#include "application/layer/draw_controller.h"
#include "domain/core/map_reader.h"
#include "domain/garden/garden_plant.h"
#include "domain/garden/garden_plant_group.h"
#include "domain/map_layers/draw_mode_type.h"
#include "domain/map_layers/layer_coupling.h"
#include "domain/map_layers/preset_shape.h"
#include "presentation/drawing/plant_picker_model.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace hortana::presentation {

class DrawDialogFlow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The page the dialogs belong to; once it is gone or hidden the steps stop.
    Q_PROPERTY(QQuickItem *context READ context WRITE setContext NOTIFY settingsChanged)
    // The page's DrawController.
    Q_PROPERTY(QObject *controller READ controllerObject WRITE setControllerObject NOTIFY settingsChanged)
    Q_PROPERTY(qint64 gardenId READ gardenId WRITE setGardenId NOTIFY settingsChanged)
    // The garden's plants (a QList<GardenPlant> in a variant).
    Q_PROPERTY(QVariant gardenPlants READ gardenPlantsVariant WRITE setGardenPlantsVariant NOTIFY settingsChanged)
    // The step waiting for its answer, empty between steps.
    Q_PROPERTY(QString step READ step NOTIFY stepChanged)
    Q_PROPERTY(bool running READ running NOTIFY stepChanged)

public:
    // What the steps read; the app's cloud, catalogue and group cubit by default.
    struct Backend
    {
        // The garden's "garden_vision" row (its element columns), none without one; throws
        // when it cannot be read.
        std::function<QCoro::Task<std::optional<domain::Json>>(qint64 gardenId)> visionRow;
        // The whole catalogue; throws or fails when it cannot be read.
        std::function<QCoro::Task<QList<domain::Plant>>()> catalogue;
        // The group cubit's groups as they are now, and its load.
        std::function<QList<domain::GardenPlantGroup>()> groups;
        std::function<QCoro::Task<void>(qint64 gardenId)> loadGroups;
    };
    static void install(std::optional<Backend> backend);
    [[nodiscard]] static Backend appBackend();

    explicit DrawDialogFlow(QObject *parent = nullptr);
    ~DrawDialogFlow() override;

    [[nodiscard]] QQuickItem *context() const { return m_context; }
    void setContext(QQuickItem *context);
    [[nodiscard]] QObject *controllerObject() const;
    void setControllerObject(QObject *controller);
    void setController(application::DrawController *controller);
    [[nodiscard]] qint64 gardenId() const { return m_gardenId; }
    void setGardenId(qint64 id);
    [[nodiscard]] QVariant gardenPlantsVariant() const;
    void setGardenPlantsVariant(const QVariant &plants);
    void setGardenPlants(QList<domain::GardenPlant> plants);
    [[nodiscard]] QString step() const { return m_step; }
    [[nodiscard]] bool running() const { return m_running; }
    [[nodiscard]] PlantPickerModel *plantPicker() { return &m_picker; }

    // Opens the type dialog and returns; the rest runs as the answers come. Ignored while a
    // flow runs.
    Q_INVOKABLE void show();
    // The open dialog's result: its value, or null/undefined when it was dismissed or cancelled.
    Q_INVOKABLE void answer(const QVariant &result);

    // The two element lists of a vision row (absent or unreadable columns: empty).
    struct VisionElements
    {
        QStringList existing;
        QStringList desired;
    };
    [[nodiscard]] static VisionElements visionElements(const std::optional<domain::Json> &row);
    // The garden plants that may carry a layer: those of the plant-or-bed set, in order.
    [[nodiscard]] static QList<domain::GardenPlant> linkablePlants(const QList<domain::GardenPlant> &plants);
    // "name (variant)", or the name alone without a variant.
    [[nodiscard]] static QString existingPlantText(const domain::GardenPlant &plant);

signals:
    void settingsChanged();
    void stepChanged();
    // Open the dialog of `step` with `args`; its close answers through answer().
    // Steps: "type", "link", "vision", "plantOrBed", "existingPlant", "newPlant",
    // "noGroups", "group", "method", "preset".
    void stepRequested(const QString &step, const QVariantMap &args);
    // Free drawing of the type named `name` starts.
    void modeSelected(const QString &name);
    // A preset shape of the type waits for the map tap that places it.
    void presetShapeChosen(const QString &name, const QVariantMap &choice);
    void answered();
    // The flow is over, whichever way it ended.
    void finished();

private:
    QCoro::Task<void> run();
    // One dialog: its answer, null when dismissed. Nothing comes back once this object is gone.
    QCoro::Task<QVariant> ask(QString step, QVariantMap args);
    QCoro::Task<std::optional<domain::LayerCoupling>> askCoupling(bool isArea);
    QCoro::Task<std::optional<domain::LayerCoupling>> askVisionElementPick(VisionElements elements);
    QCoro::Task<std::optional<domain::LayerCoupling>> askPlantCoupling();
    QCoro::Task<std::optional<domain::GardenPlant>> askExistingPlantPick(QList<domain::GardenPlant> plants);
    QCoro::Task<std::optional<domain::Plant>> askNewPlantPick();
    QCoro::Task<std::optional<domain::LayerCoupling>> askGroupCoupling();
    QCoro::Task<QString> askDrawMethod();
    QCoro::Task<std::optional<domain::PresetShapeChoice>> askPresetShape();
    [[nodiscard]] bool pageShown() const;
    void setCoupling(std::optional<domain::LayerCoupling> coupling);

    Backend m_backend;
    QPointer<QQuickItem> m_context;
    QPointer<application::DrawController> m_controller;
    qint64 m_gardenId = 0;
    QList<domain::GardenPlant> m_gardenPlants;
    PlantPickerModel m_picker;
    QString m_step;
    std::optional<QVariant> m_answer;
    bool m_running = false;
};

// One row of a list dialog: {name, icon, color, key (translated) or text (as stored),
// value}, a section heading {heading} or a divider {divider: true}.
[[nodiscard]] QVariantMap menuRow(const QString &name, const QString &icon, const QString &key, const QVariant &value,
                                  const QString &color = {});

} // namespace hortana::presentation
