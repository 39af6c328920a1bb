// The home page's recent events of public gardens, one per garden, each with its plant
// (loaded once per panel), and the public garden a tap on a garden name opens.
#pragma once

#include "domain/community/public_garden_with_user.h"
#include "domain/garden/recent_garden_event.h"
#include "domain/plant/plant.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <optional>

namespace hortana::presentation {

class RecentGardensEventsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(int cachedPlantCount READ cachedPlantCount NOTIFY changed)
    // The number of gardens the last load asked for.
    Q_PROPERTY(int lastLimit READ lastLimit NOTIFY changed)

public:
    enum Role {
        GardenNameRole = Qt::UserRole + 1,
        GardenIdRole,
        DateRole,
        EventTypeRole,
        LineRole,
        IconKindRole,
        HasPlantRole,
        PlantIdRole,
        ImageUrlRole,
        PlantNameRole,
        EvergreenRole,
        HedgeRole,
        CountryCodeRole,
        PostalCodeRole,
        NicknameRole,
        NoteRole
    };

    struct Sources
    {
        // The newest event of each of up to n public gardens; an empty list on error.
        std::function<QCoro::Task<QList<domain::RecentGardenEvent>>(int gardens)> events;
        std::function<QCoro::Task<std::optional<domain::Plant>>(qint64 plantId)> plant;
        std::function<QCoro::Task<>(qint64 gardenId)> incrementViews;
        std::function<QCoro::Task<std::optional<domain::PublicGardenWithUser>>(qint64 gardenId)> publicGarden;
        std::function<void(const domain::Plant &)> selectPlant;
    };

    explicit RecentGardensEventsModel(QObject *parent = nullptr);
    ~RecentGardensEventsModel() override;

    static void setDefaultSources(std::optional<Sources> sources);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] int count() const { return int(m_events.size()); }
    [[nodiscard]] int cachedPlantCount() const { return int(m_plantOrder.size()); }
    [[nodiscard]] int lastLimit() const { return m_lastLimit; }

    // Loads the events of up to `gardens` gardens; the old list stays until the new one is there.
    Q_INVOKABLE void load(int gardens);
    // The garden name cut to `limit` characters followed by "..." when longer.
    Q_INVOKABLE static QString cutName(const QString &name, int limit);
    // Opens the details of the row's plant among the cached plants; nothing without one.
    Q_INVOKABLE void openPlant(int row);
    // Counts a view of the row's garden and reads it; gardenOpened() when it is found.
    Q_INVOKABLE void openGarden(int row);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void changed();
    // The whole public garden (a PublicGardenWithUser) for its popup.
    void gardenOpened(const QVariant &garden);

private:
    friend QCoro::Task<> runLoad(QPointer<RecentGardensEventsModel> self, int gardens, int ticket);
    friend QCoro::Task<> runOpenGarden(QPointer<RecentGardensEventsModel> self, qint64 gardenId);
    [[nodiscard]] const domain::Plant *plantOf(const domain::RecentGardenEvent &event) const;

    Sources m_sources;
    QList<domain::RecentGardenEvent> m_events;
    QHash<qint64, domain::Plant> m_plants;
    QList<qint64> m_plantOrder;
    bool m_loading = true;
    int m_lastLimit = 0;
    // Counts the loads asked for: only the newest one's answer is shown.
    int m_loadTicket = 0;
};

} // namespace hortana::presentation
