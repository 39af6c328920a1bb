// The newest garden plant events of one catalogue plant as the signed-in user may see
// them: for the events dialog grouped by event type with the plant for its title, and
// their number for its badge button. Loads once per plant id; an answer for an earlier
// id or after the model went is dropped.
#pragma once

#include "domain/garden/recent_garden_event.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <memory>

namespace hortana::presentation {

class PlantEventsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 plantId READ plantId WRITE setPlantId NOTIFY plantIdChanged)
    // How many events to ask for: the dialog lists 20, the badge counts up to 100.
    Q_PROPERTY(int limit MEMBER m_limit NOTIFY plantIdChanged)
    // Whether the events' plants are looked up (the dialog's title needs them).
    Q_PROPERTY(bool lookUpPlants MEMBER m_lookUpPlants NOTIFY plantIdChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    // The Latin name of the dialog's plant, empty when it could not be loaded.
    Q_PROPERTY(QString plantName READ plantName NOTIFY changed)
    // [{eventType, labelKey, events: [row]}] in the order of each type's newest event; a
    // row is {dateText, nickname, countryCode, postalCode, coordinates, hasPoint,
    // latitude, longitude}; labelKey is empty for a type without a label.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    // Every loaded event, as the type map takes them: [{eventType, eventDate, latitude,
    // longitude, nickname}] (a missing value left out).
    Q_PROPERTY(QVariantList events READ events NOTIFY changed)

public:
    explicit PlantEventsModel(QObject *parent = nullptr);
    ~PlantEventsModel() override;

    [[nodiscard]] qint64 plantId() const { return m_plantId; }
    void setPlantId(qint64 plantId);
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] int count() const { return int(m_events.size()); }
    [[nodiscard]] QString plantName() const { return m_plantName; }
    [[nodiscard]] QVariantList sections() const;
    [[nodiscard]] QVariantList events() const;

    Q_INVOKABLE void load();

    // The label key of each event type with a label: {type: {text: key}}.
    Q_INVOKABLE static QVariantMap eventTypeMap();
    // The events by type, groups in the order their type first occurs, each newest first.
    [[nodiscard]] static QList<QList<domain::RecentGardenEvent>> grouped(const QList<domain::RecentGardenEvent> &events);
    // "dd.MM.yyyy" in local time.
    [[nodiscard]] static QString dateText(const QDateTime &when);
    // Each coordinate with one decimal or "-", joined by " / ".
    [[nodiscard]] static QString coordinatesText(std::optional<double> latitude, std::optional<double> longitude);
    [[nodiscard]] static QVariantMap eventMap(const domain::RecentGardenEvent &event);

signals:
    void plantIdChanged();
    void changed();

private:
    QCoro::Task<> run(qint64 plantId, int limit, bool lookUpPlants, int generation);

    qint64 m_plantId = 0;
    qint64 m_fetchedId = 0;
    int m_limit = 20;
    bool m_lookUpPlants = true;
    int m_generation = 0;
    bool m_loading = true;
    QString m_plantName;
    QList<domain::RecentGardenEvent> m_events;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace hortana::presentation
