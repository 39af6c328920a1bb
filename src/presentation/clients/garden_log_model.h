// A garden's work log as its page shows it: loaded once when the page opens, then
// changed in place by additions (kept newest day first) and deletions.
#pragma once

#include "domain/clients/client_records.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <memory>

namespace hortana::presentation {

struct ClientRecordsBackend;

class GardenLogModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 gardenId READ gardenId WRITE setGardenId NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // [{id, dayAndMonth, year, title, description}], newest day first.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)

public:
    explicit GardenLogModel(QObject *parent = nullptr);

    [[nodiscard]] qint64 gardenId() const { return m_gardenId; }
    void setGardenId(qint64 id);
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QVariantList entries() const;

    Q_INVOKABLE void load();
    // The dialog's answer: a blank title is refused ("tTITLE_REQUIRED"), a blank
    // description sent as none.
    Q_INVOKABLE void add(const QDateTime &chosen, const QString &title, const QString &description);
    Q_INVOKABLE void remove(const QString &entryId);
    // The day in the short numeric form of the formatting locale.
    Q_INVOKABLE QString dayText(const QDateTime &chosen) const;

signals:
    void changed();
    // A translation key to show as a snack bar.
    void notice(const QString &key);

private:
    static QCoro::Task<> runLoad(QPointer<GardenLogModel> self, std::shared_ptr<const ClientRecordsBackend> backend,
                               qint64 gardenId);
    static QCoro::Task<> runAdd(QPointer<GardenLogModel> self, std::shared_ptr<const ClientRecordsBackend> backend,
                                qint64 gardenId, QDate day, QString title, std::optional<QString> description);
    static QCoro::Task<> runRemove(QPointer<GardenLogModel> self, std::shared_ptr<const ClientRecordsBackend> backend,
                                   QString entryId);

    std::shared_ptr<const ClientRecordsBackend> m_backend;
    qint64 m_gardenId = 0;
    bool m_loading = true;
    QList<domain::GardenLogEntry> m_entries;
};

} // namespace hortana::presentation
