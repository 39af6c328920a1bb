// The garden bloc: the user's gardens with their plants, the selection and the
// expansion of the garden list, and the garden and garden-plant writes.
#pragma once

#include "application/core/state_holder.h"
#include "application/core/task_reminders.h"
#include "application/garden/garden_state.h"
#include "domain/repositories/garden_list_watch.h"
#include "domain/repositories/garden_repository.h"
#include "domain/repositories/note_repository.h"
#include "domain/repositories/plant_repository.h"

#include <functional>
#include <memory>
#include <optional>

namespace hortana::application {

class GardenBloc final : public Bloc<GardenEvent, GardenState>
{
    Q_OBJECT

public:
    // How long a first load waits for the repository's initial sync.
    static constexpr int initialSyncWaitMs = 4000;

    struct Dependencies
    {
        domain::GardenRepository *gardens = nullptr;
        // The catalogue the garden-plant search asks; without it a search finds nothing.
        domain::PlantRepository *plants = nullptr;
        // The notes whose task reminders a removal cancels.
        domain::NoteRepository *notes = nullptr;
        TaskReminders reminders;
        // The signed-in user's id, empty when none.
        std::function<QString()> userId;
    };

    explicit GardenBloc(Dependencies dependencies, QObject *parent = nullptr);
    ~GardenBloc() override;

    // Ends the bloc and its repository subscription.
    void close() override;

protected:
    [[nodiscard]] QCoro::Task<> onEvent(GardenEvent event) override;

private:
    QCoro::Task<> onLoad();
    QCoro::Task<> onLoadById(qint64 gardenId);
    QCoro::Task<> onCreate(domain::Garden garden);
    QCoro::Task<> onEdit(domain::Garden garden);
    QCoro::Task<> onRemove(qint64 gardenId);
    QCoro::Task<> onAddPlant(domain::GardenPlant plant);
    QCoro::Task<> onAddPlants(AddGardenPlantsEvent event);
    // Stored plants joined to their gardens in the list as last shown.
    void listAdded(const QList<domain::GardenPlant> &added);
    QCoro::Task<> onEditPlant(domain::GardenPlant plant);
    QCoro::Task<> onRemovePlant(qint64 gardenPlantId);
    QCoro::Task<> onSearch(domain::SearchFilterPlants filter);
    QCoro::Task<> onAwards(qint64 gardenId, QStringList awardIds);
    QCoro::Task<> cancelRemindersOf(domain::NotesFilter filter);
    void onWatchAll(domain::GardenAccessScope scope, std::optional<qint64> gardenId);
    void onSelect(qint64 gardenId);
    void startWatch(std::unique_ptr<domain::GardenListWatch> watch, bool emptyState);
    // A list from the watch, with the expansion, selection and search it keeps.
    void applyList(const QList<domain::Garden> &gardens, bool emptyState);
    void emitList(GardenListLoaded list);
    [[nodiscard]] QCoro::Task<QMap<qint64, QList<domain::GardenPlant>>> filteredPlants(
        QList<domain::Garden> gardens, domain::SearchFilterPlants filter);
    // The loading state of a write or read; what it replaces shows again should it fail.
    void startLoading();
    // The failure, then what showed before the work began (the list as it is now, or the one
    // garden): nothing changed, and a page showing the garden must not stay on the loading state.
    void fail(domain::FailurePtr failure);

    Dependencies m_deps;
    std::unique_ptr<domain::GardenListWatch> m_watch;
    // The list as last shown, for writes that answer while another state is up.
    std::optional<GardenListLoaded> m_lastList;
    // The watch's last answer was the empty state, not a list.
    bool m_lastListEmpty = false;
    // What showed when the running work put up its loading state.
    std::optional<GardenState> m_beforeLoading;
    std::optional<qint64> m_pendingSelection;
    std::optional<domain::SearchFilterPlants> m_pendingFilter;
};

} // namespace hortana::application
