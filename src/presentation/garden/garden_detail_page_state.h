// The state of one garden's detail page: the garden taken from the garden bloc on every
// state, the rebuild filter, the drawn layers and the area summary, the one-time group
// sync, the planning guide's visibility and the notes, photos and tasks of the garden.
#pragma once

#include "application/garden/garden_state.h"
#include "application/note/note_state.h"
#include "domain/garden/garden.h"
#include "domain/garden/garden_layer.h"
#include "domain/garden/garden_plant_event.h"
#include "presentation/shared/plant_variant.h"
#include "presentation/statistics/garden_handle.h"
#include "services/statistics/garden_area_summary.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace hortana::presentation {

// The garden a bloc state shows for `gardenId`: the single garden of `GardenLoaded` (whatever
// its id), the list's garden of that id, else none.
[[nodiscard]] const domain::Garden *gardenOfState(const application::GardenState &state, qint64 gardenId);
// The garden of an id as the app's garden bloc holds it when asked; none when it holds none.
[[nodiscard]] std::function<std::optional<domain::Garden>(qint64 gardenId)> appHeldGarden();
// Whether a new garden state changes what the page shows (positions, awards and the garden's
// main settings count; a plant's own data and the other garden fields do not).
[[nodiscard]] bool shouldRebuildForGarden(const application::GardenState &previous,
                                          const application::GardenState &next, qint64 gardenId);
// The signature of the last area recompute: plant count and size; never -1.
[[nodiscard]] qint64 plantSignature(const domain::Garden &garden);
// `shown` with the plants of `synced` whose id is not among its own appended; none when
// nothing is new.
[[nodiscard]] std::optional<QList<domain::GardenPlant>> mergedNewPlants(const QList<domain::GardenPlant> &shown,
                                                                        const QList<domain::GardenPlant> &synced);

class GardenDetailPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 gardenId READ gardenId WRITE setGardenId NOTIFY argumentsChanged)
    Q_PROPERTY(bool isOwningGarden READ isOwningGarden WRITE setIsOwningGarden NOTIFY argumentsChanged)
    Q_PROPERTY(bool hasGarden READ hasGarden NOTIFY gardenChanged)
    // The garden as it is and as the future mode shows it; both follow every rebuild.
    Q_PROPERTY(hortana::presentation::GardenHandle *garden READ garden CONSTANT)
    Q_PROPERTY(hortana::presentation::GardenHandle *simulatedGarden READ simulatedGarden CONSTANT)
    Q_PROPERTY(int yearsAhead READ yearsAhead WRITE setYearsAhead NOTIFY yearsAheadChanged)
    Q_PROPERTY(QString gardenName READ gardenName NOTIFY gardenChanged)
    // The `GardenType` value name; empty without a type.
    Q_PROPERTY(QString gardenTypeName READ gardenTypeName NOTIFY gardenChanged)
    Q_PROPERTY(QVariantMap gardenMap READ gardenMap NOTIFY gardenChanged)
    Q_PROPERTY(int plantCount READ plantCount NOTIFY gardenChanged)
    Q_PROPERTY(bool isMainGarden READ isMainGarden NOTIFY gardenChanged)
    Q_PROPERTY(int rebuilds READ rebuilds NOTIFY gardenChanged)
    Q_PROPERTY(bool planningShown READ planningShown NOTIFY planningChanged)
    Q_PROPERTY(bool planningExpanded READ planningExpanded NOTIFY planningChanged)
    Q_PROPERTY(bool layersLoading READ layersLoading NOTIFY layersChanged)
    Q_PROPERTY(int layerEntryCount READ layerEntryCount NOTIFY layersChanged)
    // {size, plantableArea, blockedArea, plantsTotalArea, plantsGroundArea, remainingMeadow}.
    Q_PROPERTY(QVariantMap areaSummary READ areaSummary NOTIFY layersChanged)
    Q_PROPERTY(bool notesLoaded READ notesLoaded NOTIFY notesChanged)
    // The photos of the garden's notes in note order: {photoId, path}.
    Q_PROPERTY(QVariantList photos READ photos NOTIFY notesChanged)
    // The stored paths of those photos, as the gallery takes them.
    Q_PROPERTY(QStringList photoPaths READ photoPaths NOTIFY notesChanged)
    // The garden's notes without a task and those with one, each whole (application::noteToVariant).
    Q_PROPERTY(QVariantList notes READ notes NOTIFY notesChanged)
    Q_PROPERTY(QVariantList tasks READ tasks NOTIFY notesChanged)
    Q_PROPERTY(int unprunedCount READ unprunedCount NOTIFY unprunedCountChanged)
    // The connection status is online: the photo header loads photos only then.
    Q_PROPERTY(bool online READ online NOTIFY onlineChanged)

public:
    // What the page talks to; the app's blocs, tables and preferences by default.
    struct Backend
    {
        std::function<application::GardenState()> gardenState;
        std::function<void(application::GardenEvent)> sendGarden;
        // Calls the function on every new garden state while `context` lives.
        std::function<QMetaObject::Connection(QObject *context, std::function<void()>)> onGardenState;
        std::function<application::NoteState()> noteState;
        std::function<QMetaObject::Connection(QObject *context, std::function<void()>)> onNoteState;
        // The garden's local layers; may throw.
        std::function<QCoro::Task<QList<domain::GardenLayer>>(qint64 gardenId)> readLayers;
        // Copies the garden's cloud layers into the local table; may throw.
        std::function<QCoro::Task<void>(qint64 gardenId)> syncLayers;
        // The garden with its plants read again with their group ids; may throw.
        std::function<QCoro::Task<domain::Garden>(domain::Garden garden)> syncWithGroups;
        std::function<QCoro::Task<bool>()> planningVisible;
        std::function<std::optional<QString>()> mainGardenId;
        std::function<void(qint64 gardenId, services::GardenAreaSummary summary)> putSummary;
        // A plant's locally stored events; none when they cannot be read.
        std::function<QCoro::Task<std::optional<QList<domain::GardenPlantEvent>>>(qint64 gardenPlantId)> localEvents;
        std::function<QDateTime()> now;
        // Calls the function with the status now and with every change while `context` lives.
        std::function<QMetaObject::Connection(QObject *context, std::function<void(bool online)>)> onOnline;
        std::function<QString(const QString &key, const QVariantMap &args)> text;
        std::function<void(const QString &line)> debug;
        std::function<void(const QString &message, const QString &error, const QString &stack)> error;
    };

    explicit GardenDetailPageState(QObject *parent = nullptr);
    ~GardenDetailPageState() override;

    // A test scene's backend; none: the app's again. Pages made later use it.
    static void install(std::optional<Backend> backend);

    [[nodiscard]] qint64 gardenId() const { return m_gardenId; }
    void setGardenId(qint64 id);
    [[nodiscard]] bool isOwningGarden() const { return m_isOwningGarden; }
    void setIsOwningGarden(bool owning);
    [[nodiscard]] bool hasGarden() const { return m_hasGarden; }
    [[nodiscard]] GardenHandle *garden() const { return m_garden; }
    [[nodiscard]] GardenHandle *simulatedGarden() const { return m_simulated; }
    [[nodiscard]] int yearsAhead() const { return m_yearsAhead; }
    void setYearsAhead(int years);
    [[nodiscard]] QString gardenName() const;
    [[nodiscard]] QString gardenTypeName() const;
    [[nodiscard]] QVariantMap gardenMap() const;
    [[nodiscard]] int plantCount() const { return m_hasGarden ? m_garden->plantCount() : 0; }
    [[nodiscard]] bool isMainGarden() const;
    [[nodiscard]] int rebuilds() const { return m_rebuilds; }
    [[nodiscard]] bool planningShown() const { return m_planningShown; }
    [[nodiscard]] bool planningExpanded() const { return m_planningExpanded; }
    [[nodiscard]] bool layersLoading() const { return m_layersLoading; }
    [[nodiscard]] int layerEntryCount() const { return int(m_layerEntries.size()); }
    [[nodiscard]] QVariantMap areaSummary() const;
    [[nodiscard]] const services::GardenAreaSummary &summary() const { return m_summary; }
    [[nodiscard]] bool notesLoaded() const { return m_notesLoaded; }
    [[nodiscard]] QVariantList photos() const { return m_photos; }
    [[nodiscard]] QStringList photoPaths() const;
    [[nodiscard]] QVariantList notes() const { return m_notes; }
    [[nodiscard]] QVariantList tasks() const { return m_tasks; }
    [[nodiscard]] int unprunedCount() const { return m_unpruned; }
    [[nodiscard]] bool started() const { return m_started; }
    [[nodiscard]] bool online() const { return m_online; }

    // A garden's plants for a plain list: {id, name, variant, copies, status}.
    Q_INVOKABLE static QVariantList plantRows(hortana::presentation::GardenHandle *garden);
    // A garden's plants by plant type: {labelKey, icon, count, copies}, in the order of first plants.
    Q_INVOKABLE static QVariantList plantTypeRows(hortana::presentation::GardenHandle *garden);

    // The page is up: the garden is asked for and the planning visibility read.
    Q_INVOKABLE void start();
    // After the first frame: the layers, locally and then from the cloud.
    Q_INVOKABLE void loadGardenLayers();
    // The page closes: the owner's selection is cleared, a visitor's page brings back the list.
    Q_INVOKABLE void close();
    // The guide was hidden: its tile goes at once.
    Q_INVOKABLE void hidePlanning();
    // The planning guide's visibility is read again (after the menu showed it again).
    Q_INVOKABLE void reloadPlanning();

signals:
    void argumentsChanged();
    void gardenChanged();
    void yearsAheadChanged();
    void planningChanged();
    void layersChanged();
    void notesChanged();
    void unprunedCountChanged();
    void onlineChanged();
    // The one-time sync has ended (or failed).
    void synced();

private:
    void onGardenState();
    void applyGarden(bool force);
    void refreshSimulated();
    void refreshNotes();
    void recomputeAreaSummary();
    void maybeRecomputeForPlants(const domain::Garden &garden);
    [[nodiscard]] std::optional<domain::Garden> currentGarden() const;
    friend QCoro::Task<> loadLayers(QPointer<GardenDetailPageState> self, Backend backend, qint64 gardenId);
    friend QCoro::Task<> readLayers(QPointer<GardenDetailPageState> self, Backend backend, qint64 gardenId);
    friend QCoro::Task<> syncGardenOnce(QPointer<GardenDetailPageState> self, Backend backend, domain::Garden garden);
    friend QCoro::Task<> loadPlanningVisibility(QPointer<GardenDetailPageState> self, Backend backend);
    friend QCoro::Task<> countUnpruned(QPointer<GardenDetailPageState> self, Backend backend, domain::Garden garden,
                                       int generation);

    Backend m_backend;
    qint64 m_gardenId = 0;
    bool m_isOwningGarden = true;
    bool m_started = false;
    bool m_closed = false;
    application::GardenState m_lastState;
    bool m_hasGarden = false;
    GardenHandle *m_garden;
    GardenHandle *m_simulated;
    int m_yearsAhead = 10;
    int m_rebuilds = 0;
    bool m_planningShown = true;
    bool m_planningExpanded = true;
    QList<services::LayerAreaEntry> m_layerEntries;
    services::GardenAreaSummary m_summary;
    bool m_layersLoading = true;
    qint64 m_signature = -1;
    bool m_syncStarted = false;
    bool m_notesLoaded = false;
    QVariantList m_photos;
    QVariantList m_notes;
    QVariantList m_tasks;
    int m_unpruned = 0;
    bool m_online = false;
    QMetaObject::Connection m_onlineConnection;
    int m_unprunedGeneration = 0;
    QMetaObject::Connection m_gardenConnection;
    QMetaObject::Connection m_noteConnection;
};

} // namespace hortana::presentation
