// A garden with plants of every status, layer and group kind for the plant list scenes,
// an in-memory group repository that can be told to fail, and the backend that puts
// both (with a preferences file) under the plant list.
#pragma once

#include "domain/core/db_failure.h"
#include "domain/repositories/garden_plant_group_repository.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/plant_list/plant_list_backend.h"
#include "support/ui_harness.h"
#include "support/next_timeout.h"

#include <QCoroSignal>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace hortana::test::plantlist {



class MemoryGroupRepository final : public domain::GardenPlantGroupRepository
{
public:
    QList<domain::GardenPlantGroup> groups;
    // Group id -> members with their order index.
    QHash<qint64, QList<domain::GardenPlantWithOrder>> members;
    // What getGardenPlantsWithGroups answers.
    QList<domain::GardenPlant> storedPlants;
    bool failPlants = false;
    bool failGroups = false;
    QSet<qint64> failingMemberReads;
    QList<qint64> memberReads;
    qint64 nextId = 100;
    // While set, group reads wait until it fires.
    QPointer<QTimer> groupGate;

    QCoro::Task<domain::Result<QList<domain::GardenPlantGroup>>> getGroupsForGarden(qint64 gardenId) override
    {
        if (groupGate)
            co_await hortana::test::NextTimeout(groupGate.data());
        if (failGroups)
            co_return std::unexpected(domain::DBFailure::unexpected());
        QList<domain::GardenPlantGroup> mine;
        for (const auto &group : groups) {
            if (group.gardenid() == gardenId)
                mine.append(group);
        }
        co_return mine;
    }
    QCoro::Task<domain::Result<QList<domain::GardenPlant>>> getGardenPlantsWithGroups(qint64) override
    {
        if (failPlants)
            co_return std::unexpected(domain::DBFailure::unexpected());
        co_return storedPlants;
    }
    QCoro::Task<domain::Result<QList<domain::GardenPlantWithOrder>>> getPlantsInGroup(qint64 groupId) override
    {
        memberReads.append(groupId);
        if (failingMemberReads.contains(groupId))
            co_return std::unexpected(domain::DBFailure::unexpected());
        co_return members.value(groupId);
    }
    QCoro::Task<domain::Result<domain::GardenPlantGroup>> addGroup(domain::GardenPlantGroup group) override
    {
        const domain::GardenPlantGroup stored = group.copyWith(nextId++);
        groups.append(stored);
        co_return stored;
    }
    QCoro::Task<domain::UnitResult> removeGroup(qint64 groupId) override
    {
        groups.removeIf([groupId](const auto &group) { return group.id() == groupId; });
        members.remove(groupId);
        co_return domain::UnitResult{};
    }
    QCoro::Task<domain::UnitResult> addPlantToGroup(qint64 gardenPlantId, qint64 groupId, int orderIndex) override
    {
        auto &list = members[groupId];
        for (auto &member : list) {
            if (member.gardenPlant.id() == gardenPlantId) {
                member.orderIndex = orderIndex;
                co_return domain::UnitResult{};
            }
        }
        for (const auto &plant : storedPlants) {
            if (plant.id() == gardenPlantId)
                list.append({plant, orderIndex});
        }
        co_return domain::UnitResult{};
    }
    QCoro::Task<domain::UnitResult> removePlantFromGroup(qint64 gardenPlantId, qint64 groupId) override
    {
        members[groupId].removeIf([gardenPlantId](const auto &member) { return member.gardenPlant.id() == gardenPlantId; });
        co_return domain::UnitResult{};
    }
};

// The visible item named `name` anywhere in the window, the popups' overlay included:
// items a Repeater makes have no QObject parent, so the harness's lookup misses them.
inline QQuickItem *findVisible(const UiHarness &ui, const QString &name)
{
    QQuickItem *root = ui.window()->contentItem();
    while (root->parentItem())
        root = root->parentItem();
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (item->objectName() == name && item->isVisible())
            return item;
        pending.append(item->childItems());
    }
    return nullptr;
}

// The repository, a preferences file and the garden events sent, installed as the plant
// list's backend while it lives.
struct PlantListScene
{
    QTemporaryDir dir;
    std::shared_ptr<MemoryGroupRepository> repository = std::make_shared<MemoryGroupRepository>();
    std::shared_ptr<infrastructure::KeyValueStore> store =
        std::make_shared<infrastructure::KeyValueStore>(dir.filePath(u"preferences.json"_qs));
    std::shared_ptr<QList<application::GardenEvent>> sent = std::make_shared<QList<application::GardenEvent>>();
    std::shared_ptr<application::GardenState> gardenState =
        std::make_shared<application::GardenState>(application::GardenInitial{});
    std::shared_ptr<application::NoteState> noteState =
        std::make_shared<application::NoteState>(application::NoteInitial{});
    // Its name changes announce a new note state to the listeners (setNotes).
    std::shared_ptr<QObject> noteChanges = std::make_shared<QObject>();

    PlantListScene()
    {
        presentation::PlantListBackend backend;
        backend.groups = repository;
        backend.store = store;
        backend.gardens.state = [state = gardenState] { return *state; };
        backend.gardens.send = [sent = sent](application::GardenEvent event) { sent->append(std::move(event)); };
        backend.notes.state = [state = noteState] { return *state; };
        backend.notes.onState = [changes = noteChanges](QObject *context, std::function<void()> changed) {
            return QObject::connect(changes.get(), &QObject::objectNameChanged, context, std::move(changed));
        };
        presentation::PlantListBackend::install(backend);
    }
    ~PlantListScene() { presentation::PlantListBackend::install(std::nullopt); }

    void setNotes(application::NoteState state)
    {
        *noteState = std::move(state);
        noteChanges->setObjectName(QString::number(++noteRevision));
    }
    int noteRevision = 0;
};

} // namespace hortana::test::plantlist
