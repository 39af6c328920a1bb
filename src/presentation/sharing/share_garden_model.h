// The share-garden sheet's state: the role chosen for the invited person, the invite
// created for it in the cloud and its code, copied or handed to the user's share.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <memory>

namespace hortana::presentation {

struct InviteBackend;

class ShareGardenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 gardenId READ gardenId WRITE setGardenId NOTIFY changed)
    // "owner", "advisor" or "viewer"; "advisor" at first.
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool created READ created NOTIFY changed)
    // The created invite's code ("" when its row has none).
    Q_PROPERTY(QString code READ code NOTIFY changed)

public:
    explicit ShareGardenModel(QObject *parent = nullptr);

    [[nodiscard]] qint64 gardenId() const { return m_gardenId; }
    void setGardenId(qint64 id);
    [[nodiscard]] QString role() const { return m_role; }
    // Only before an invite was created, and only to one of the three roles.
    void setRole(const QString &role);
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool created() const { return m_created; }
    [[nodiscard]] QString code() const { return m_code; }

    // Creates the invite unless one is being created; a refusal says "tERROR_CREATING_INVITE".
    Q_INVOKABLE void generate();
    // Puts the code on the clipboard ("tCOPIED").
    Q_INVOKABLE void copy();
    // Hands `text` to the user's share, without a subject.
    Q_INVOKABLE void share(const QString &text);

signals:
    void changed();
    void notice(const QString &key);

private:
    static QCoro::Task<> runGenerate(QPointer<ShareGardenModel> self, std::shared_ptr<const InviteBackend> backend,
                                     qint64 gardenId, QString role);

    std::shared_ptr<const InviteBackend> m_backend;
    qint64 m_gardenId = 0;
    QString m_role = QStringLiteral("advisor");
    bool m_busy = false;
    bool m_created = false;
    QString m_code;
};

} // namespace hortana::presentation
