// A garden plant's dated care events as its page shows and records them: the event
// types in their groups, the event cubit's rows with their picture, label and local
// date text, and the actions (record now, change the date or note, delete).
#pragma once

#include "presentation/garden_plant/garden_plant_backend.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

class GardenPlantEventsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 gardenPlantId READ gardenPlantId WRITE setGardenPlantId NOTIFY gardenPlantIdChanged)
    // {id, type, label, picture, dateText, note, date} in the cubit's order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY rowsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit GardenPlantEventsModel(QObject *parent = nullptr);

    [[nodiscard]] qint64 gardenPlantId() const { return m_gardenPlantId; }
    void setGardenPlantId(qint64 id);
    [[nodiscard]] QVariantList rows() const { return m_rows; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool busy() const { return m_busy; }

    // The groups in order: {group, picture, types: [{type, label}]}.
    Q_INVOKABLE static QVariantList groups();
    // The group picture name of a type key, empty outside the table.
    Q_INVOKABLE static QString groupOf(const QString &type);
    // The label key of a type key; the key itself outside the table.
    Q_INVOKABLE static QString labelOf(const QString &type);
    // German "14.3.2026 09:05", other languages their short date and time, in local time.
    Q_INVOKABLE static QString dateText(const QDateTime &date, const QString &language);

    // Asks the cubit for the plant's events.
    Q_INVOKABLE void load();
    // Records an event of the type now; `saved` or `failed` follows the store.
    Q_INVOKABLE void record(const QString &type);
    // A picked day (local) at the stored hour and minute.
    Q_INVOKABLE void changeDate(qint64 eventId, const QDate &day);
    Q_INVOKABLE void changeNote(qint64 eventId, const QString &note);
    Q_INVOKABLE void remove(qint64 eventId);
    // The first and last day the date picker offers: 1 January of this year ∓ 5.
    Q_INVOKABLE QDate firstPickableDay() const;
    Q_INVOKABLE QDate lastPickableDay() const;

signals:
    void gardenPlantIdChanged();
    void rowsChanged();
    void busyChanged();
    void saved(const QString &type);
    void failed(const QString &type);

private:
    void refresh();
    void setBusy(bool busy);
    friend QCoro::Task<> recordEvent(QPointer<GardenPlantEventsModel> self, GardenPlantBackend backend,
                                     qint64 gardenPlantId, QString type);

    GardenPlantBackend m_backend;
    qint64 m_gardenPlantId = 0;
    QVariantList m_rows;
    bool m_loading = false;
    bool m_busy = false;
    application::GardenPlantEventState m_state;
};

} // namespace hortana::presentation
