// The plain listing of a user's stored fields, one "key: value" line per field that holds
// something, and the QML type that loads a user by id and lists it.
#pragma once

#include "domain/user/custom_user.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace hortana::presentation {

// The lines of the listed keys of a stored user map, in their order; a missing key or an
// empty text gives none.
[[nodiscard]] QStringList buildUserInfo(const nlohmann::ordered_json &map);

class UserInformationText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userIdChanged)
    // "loading", "missing" or "loaded".
    Q_PROPERTY(QString state READ state NOTIFY changed)
    Q_PROPERTY(QStringList lines READ lines NOTIFY changed)

public:
    using Loader = std::function<QCoro::Task<std::optional<domain::CustomUser>>(QString userId)>;

    explicit UserInformationText(QObject *parent = nullptr);
    static void install(std::optional<Loader> loader);

    [[nodiscard]] QString userId() const { return m_userId; }
    void setUserId(const QString &userId);
    [[nodiscard]] QString state() const { return m_state; }
    [[nodiscard]] QStringList lines() const { return m_lines; }

signals:
    void userIdChanged();
    void changed();

private:
    friend QCoro::Task<> runUserInformationLoad(QPointer<UserInformationText> self, QString userId);

    Loader m_load;
    QString m_userId;
    QString m_state = QStringLiteral("loading");
    QStringList m_lines;
};

} // namespace hortana::presentation
