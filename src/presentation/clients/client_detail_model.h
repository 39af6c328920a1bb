// The client page's state: the client as the book listed it, the gardens assigned to it
// until the next save, and saving or deleting it, each once at a time. A save writes the
// basis fields and the gardens, never the link to the client's account, which its card
// stores by itself.
#pragma once

#include "domain/clients/client_records.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace hortana::presentation {

struct ClientRecordsBackend;

class ClientDetailModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The client's row as the book listed it.
    Q_PROPERTY(QVariantMap client READ client WRITE setClient NOTIFY clientChanged)
    // The user's gardens as choices ([{id, name, location}]).
    Q_PROPERTY(QVariantList allGardens READ allGardens WRITE setAllGardens NOTIFY changed)
    Q_PROPERTY(QString clientId READ clientId NOTIFY clientChanged)
    Q_PROPERTY(QString clientName READ clientName NOTIFY clientChanged)
    Q_PROPERTY(QString linkedUserId READ linkedUserId NOTIFY clientChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool deleting READ deleting NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // The gardens assigned and those still free, both in the order of all gardens.
    Q_PROPERTY(QVariantList assignedGardens READ assignedGardens NOTIFY changed)
    Q_PROPERTY(QVariantList availableGardens READ availableGardens NOTIFY changed)
    Q_PROPERTY(QVariantList selectedGardenIds READ selectedGardenIds NOTIFY changed)
    // "assigned/all", all gardens counted, those without id too.
    Q_PROPERTY(QString gardenCount READ gardenCount NOTIFY changed)

public:
    explicit ClientDetailModel(QObject *parent = nullptr);

    [[nodiscard]] QVariantMap client() const { return m_row; }
    void setClient(const QVariantMap &row);
    [[nodiscard]] QVariantList allGardens() const { return m_allGardens; }
    void setAllGardens(const QVariantList &gardens);
    [[nodiscard]] QString clientId() const { return m_client ? m_client->id : QString(); }
    [[nodiscard]] QString clientName() const { return m_client ? m_client->clientName : QString(); }
    [[nodiscard]] QString linkedUserId() const;
    [[nodiscard]] bool active() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] bool deleting() const { return m_deleting; }
    [[nodiscard]] bool busy() const { return m_saving || m_deleting; }
    [[nodiscard]] QVariantList assignedGardens() const;
    [[nodiscard]] QVariantList availableGardens() const;
    [[nodiscard]] QVariantList selectedGardenIds() const;
    [[nodiscard]] QString gardenCount() const;

    // A text field's start value by its column ("email", "address_city", ...): "" for none.
    Q_INVOKABLE QString field(const QString &column) const;
    Q_INVOKABLE void addGarden(qint64 id);
    // Takes out the first occurrence of the id.
    Q_INVOKABLE void removeGarden(qint64 id);
    // The trimmed fields by column; nothing while busy.
    Q_INVOKABLE void save(const QVariantMap &fields);
    Q_INVOKABLE void remove();

signals:
    void clientChanged();
    void changed();
    void notice(const QString &key);
    // Stored or deleted: the page closes with true.
    void done();

private:
    static QCoro::Task<> runSave(QPointer<ClientDetailModel> self, std::shared_ptr<const ClientRecordsBackend> backend,
                                 domain::Client client);
    static QCoro::Task<> runRemove(QPointer<ClientDetailModel> self,
                                   std::shared_ptr<const ClientRecordsBackend> backend, QString clientId);

    std::shared_ptr<const ClientRecordsBackend> m_backend;
    QVariantMap m_row;
    std::optional<domain::Client> m_client;
    QVariantList m_allGardens;
    QList<qint64> m_selected;
    bool m_active = true;
    bool m_saving = false;
    bool m_deleting = false;
};

} // namespace hortana::presentation
