// A client's notes as the notes tab shows them: latest change first, a new note at the
// head until the next load, an edited one moved to its place by loading again.
#pragma once

#include "domain/clients/client_records.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <memory>

namespace hortana::presentation {

struct ClientRecordsBackend;

class ClientNotesModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString clientId READ clientId WRITE setClientId NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // [{id, title, content, updated}]: title and content as stored ("" for none),
    // `updated` the change time in UTC as "yMd Hm" of the formatting locale.
    Q_PROPERTY(QVariantList notes READ notes NOTIFY changed)

public:
    explicit ClientNotesModel(QObject *parent = nullptr);

    [[nodiscard]] QString clientId() const { return m_clientId; }
    void setClientId(const QString &id);
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QVariantList notes() const;

    Q_INVOKABLE void load();
    // The editor's answer for a new note (`noteId` empty) or an existing one: both
    // fields blank changes nothing, a blank one is stored as none.
    Q_INVOKABLE void save(const QString &noteId, const QString &title, const QString &content);
    Q_INVOKABLE void remove(const QString &noteId);

signals:
    void changed();
    void notice(const QString &key);

private:
    static QCoro::Task<> runLoad(QPointer<ClientNotesModel> self, std::shared_ptr<const ClientRecordsBackend> backend,
                                 QString clientId);
    static QCoro::Task<> runSave(QPointer<ClientNotesModel> self, std::shared_ptr<const ClientRecordsBackend> backend,
                                 QString clientId, QString noteId, std::optional<QString> title,
                                 std::optional<QString> content);
    static QCoro::Task<> runRemove(QPointer<ClientNotesModel> self,
                                   std::shared_ptr<const ClientRecordsBackend> backend, QString noteId);

    std::shared_ptr<const ClientRecordsBackend> m_backend;
    QString m_clientId;
    bool m_loading = true;
    QList<domain::ClientNote> m_notes;
};

} // namespace hortana::presentation
