// The newest plant events of one garden with each event's plant, as the recent events
// panel lists them.
#pragma once

#include "domain/garden/recent_garden_event.h"
#include "domain/plant/plant.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QQmlEngine>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

class RecentGardenEventsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 gardenId MEMBER m_gardenId NOTIFY inputChanged)
    Q_PROPERTY(int limit MEMBER m_limit NOTIFY inputChanged)
    Q_PROPERTY(bool publicGarden MEMBER m_public NOTIFY inputChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(int count READ count NOTIFY loadingChanged)

public:
    enum Role {
        LabelRole = Qt::UserRole + 1,
        IconRole,
        DateRole,
        PlantNameRole,
        NoteRole,
        NicknameRole,
        HasPlantRole,
        TileRole,
        PlantIdRole
    };

    // Where the events and plants come from; the app's cloud and catalogue by default.
    struct Sources
    {
        // Newest first, at most `limit`; never fails (an empty list instead).
        std::function<QCoro::Task<QList<domain::RecentGardenEvent>>(qint64 gardenId, int limit, bool publicView)> events;
        std::function<QCoro::Task<std::optional<domain::Plant>>(qint64 plantId)> plant;
    };

    explicit RecentGardenEventsModel(QObject *parent = nullptr);
    ~RecentGardenEventsModel() override;

    // Sources every new model takes (a host such as a test scene installs them).
    static void setDefaultSources(std::optional<Sources> sources);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] int count() const { return int(m_events.size()); }

    // The icon name and label key of an event type; empty for a type not in the table.
    [[nodiscard]] static std::pair<QString, QString> typeInfo(const QString &eventType);

    // Loads once per model.
    Q_INVOKABLE void load();
    // The loaded plant ids in load order and the index of this row's plant (0 when not found);
    // {} when the row's plant is not loaded.
    Q_INVOKABLE QVariantMap openDetails(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void inputChanged();
    void loadingChanged();
    void loaded();

private:
    QCoro::Task<> run(qint64 gardenId, int limit, bool publicView);

    qint64 m_gardenId = 0;
    int m_limit = 10;
    bool m_public = false;
    bool m_loading = true;
    bool m_started = false;
    Sources m_sources;
    QList<domain::RecentGardenEvent> m_events;
    QList<std::pair<qint64, domain::Plant>> m_plants;
    // Cleared when the model goes, so a late answer is dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace hortana::presentation
