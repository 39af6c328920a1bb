// The client book's state: the signed-in consultant's clients newest first with the
// user's own gardens, the search over the names, and the quick add of a client by name.
#pragma once

#include "domain/clients/client_records.h"
#include "domain/garden/garden.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <memory>
#include <optional>

namespace hortana::presentation {

struct ClientRecordsBackend;

class ClientBookModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool adding READ adding NOTIFY changed)
    // Kept trimmed.
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    // The labels of a card's subtitle, in the app's language.
    Q_PROPERTY(QString gardensLabel MEMBER m_gardensLabel NOTIFY changed)
    Q_PROPERTY(QString createdLabel MEMBER m_createdLabel NOTIFY changed)
    // The clients whose name holds the search text: [{id, name, subtitle, row}].
    Q_PROPERTY(QVariantList clients READ clients NOTIFY changed)
    // The user's gardens as choices (none before they first loaded).
    Q_PROPERTY(QVariantList gardens READ gardens NOTIFY changed)

public:
    explicit ClientBookModel(QObject *parent = nullptr);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool adding() const { return m_adding; }
    [[nodiscard]] QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    [[nodiscard]] QVariantList clients() const;
    [[nodiscard]] QVariantList gardens() const;

    // Whether `name` is shown for `search`: both in lower case, the search trimmed.
    [[nodiscard]] static bool matches(const QString &name, const QString &search);

    Q_INVOKABLE void load();
    // Opens the client's page with the user's gardens; a page closed with true (stored or
    // deleted) loads the book again.
    Q_INVOKABLE void openClient(const QVariantMap &row);
    // Stores a client of that trimmed name (nothing for blanks, nor while one is being added),
    // then loads again; quickAdded() once it was stored.
    Q_INVOKABLE void quickAdd(const QString &name);

signals:
    void changed();
    void notice(const QString &key);
    void quickAdded();

private:
    static QCoro::Task<> runLoad(QPointer<ClientBookModel> self, std::shared_ptr<const ClientRecordsBackend> backend);
    static QCoro::Task<> runOpen(QPointer<ClientBookModel> self, QVariantMap row, QVariantList gardens);
    static QCoro::Task<> runQuickAdd(QPointer<ClientBookModel> self, std::shared_ptr<const ClientRecordsBackend> backend,
                                     QString name);

    std::shared_ptr<const ClientRecordsBackend> m_backend;
    bool m_loading = true;
    bool m_adding = false;
    QString m_searchText;
    QString m_gardensLabel;
    QString m_createdLabel;
    QList<nlohmann::ordered_json> m_rows;
    QList<domain::Client> m_clients;
    // None until the gardens first loaded; an empty list stands in meanwhile.
    std::optional<QList<domain::Garden>> m_gardens;
};

} // namespace hortana::presentation
