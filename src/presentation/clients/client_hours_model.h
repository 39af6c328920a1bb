// A client's booked hours as the hours tab shows them: the entries newest day first,
// their totals, adding and deleting an entry, and the export as the hours CSV handed
// to the user's share.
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

class ClientHoursModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString clientId READ clientId WRITE setClientId NOTIFY changed)
    Q_PROPERTY(QString clientName READ clientName WRITE setClientName NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // [{id, dayAndMonth, year, title, description, deleteText}], newest day first.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
    // "1.50 h" and the amount in the formatting locale's currency.
    Q_PROPERTY(QString totalHours READ totalHours NOTIFY changed)
    Q_PROPERTY(QString totalAmount READ totalAmount NOTIFY changed)

public:
    explicit ClientHoursModel(QObject *parent = nullptr);

    [[nodiscard]] QString clientId() const { return m_clientId; }
    void setClientId(const QString &id);
    [[nodiscard]] QString clientName() const { return m_clientName; }
    void setClientName(const QString &name);
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QVariantList entries() const;
    [[nodiscard]] QString totalHours() const;
    [[nodiscard]] QString totalAmount() const;

    Q_INVOKABLE void load();
    // The dialog's answer: hours that are not a number above 0 are refused
    // ("tINVALID_HOURS"); a rate that is not a number gives none.
    Q_INVOKABLE void add(const QDateTime &chosen, const QString &hours, const QString &rate,
                         const QString &description);
    Q_INVOKABLE void remove(const QString &entryId);
    // Writes the hours CSV to the export folder and hands it with `subject` to the share.
    Q_INVOKABLE void exportCsv(const QString &subject);
    Q_INVOKABLE QString dayText(const QDateTime &chosen) const;

signals:
    void changed();
    void notice(const QString &key);

private:
    static QCoro::Task<> runLoad(QPointer<ClientHoursModel> self, std::shared_ptr<const ClientRecordsBackend> backend,
                                 QString clientId);
    static QCoro::Task<> runAdd(QPointer<ClientHoursModel> self, std::shared_ptr<const ClientRecordsBackend> backend,
                                QString clientId, QDate day, double hours, std::optional<double> rate,
                                std::optional<QString> description);
    static QCoro::Task<> runRemove(QPointer<ClientHoursModel> self,
                                   std::shared_ptr<const ClientRecordsBackend> backend, QString entryId);
    static QCoro::Task<> runExport(QPointer<ClientHoursModel> self, std::shared_ptr<const ClientRecordsBackend> backend,
                                   QList<domain::ClientTimeEntry> entries, QString clientName, QString subject);

    std::shared_ptr<const ClientRecordsBackend> m_backend;
    QString m_clientId;
    QString m_clientName;
    bool m_loading = true;
    QList<domain::ClientTimeEntry> m_entries;
};

} // namespace hortana::presentation
