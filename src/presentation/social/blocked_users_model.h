// The list of users the signed-in user has blocked, and unblocking them.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::presentation {

class BlockedUsersModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // [{id, nickname}] in the order the cloud answered.
    Q_PROPERTY(QVariantList users READ users NOTIFY changed)

public:
    using CloudProvider = std::function<std::shared_ptr<infrastructure::CloudService>()>;

    explicit BlockedUsersModel(QObject *parent = nullptr);
    ~BlockedUsersModel() override;

    // A test scene's cloud; none: the app's own again.
    static void setCloud(std::optional<CloudProvider> provider);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QVariantList users() const { return m_users; }

    Q_INVOKABLE void load();
    // Answers with unblocked() or unblockFailed(); the list is reloaded after a success.
    Q_INVOKABLE void unblock(const QString &userId);

signals:
    void changed();
    void unblocked();
    void unblockFailed();

private:
    struct Backend;
    friend QCoro::Task<> loadBlocked(QPointer<BlockedUsersModel> self, std::shared_ptr<Backend> backend);
    friend QCoro::Task<> runUnblock(QPointer<BlockedUsersModel> self, std::shared_ptr<Backend> backend, QString id);

    std::shared_ptr<Backend> m_backend;
    bool m_loading = true;
    QVariantList m_users;
};

} // namespace hortana::presentation
