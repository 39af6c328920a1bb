// Whether the plant information's disclaimer still covers a page: until it is accepted once on
// this installation, it shows while a signed-in user's id is reported. Accepting stores that
// for the installation and marks the user's onboarding as done.
#pragma once

#include "domain/core/result.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace hortana::infrastructure {
class KeyValueStore;
}

namespace hortana::presentation {

class DisclaimerGate : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The stored acceptance has been read and the disclaimer is not accepted, and a user is signed in.
    Q_PROPERTY(bool covering READ covering NOTIFY changed)
    Q_PROPERTY(bool accepted READ accepted NOTIFY changed)

public:
    static constexpr auto acceptedKey = "disclaimerAccepted";

    struct Sources
    {
        infrastructure::KeyValueStore *store = nullptr;
        // Asks the sign-in state to report the signed-in user's id.
        std::function<void()> requestUserId;
        // The reported id (empty: none, a check running or signed out); calls the function on each
        // new report while `context` lives.
        std::function<QString()> userId;
        std::function<void(QObject *context, std::function<void()>)> onUserIdChanged;
        // Writes `columns` of the user's record.
        std::function<QCoro::Task<domain::UnitResult>(QString userId, nlohmann::ordered_json columns)> save;
    };

    explicit DisclaimerGate(QObject *parent = nullptr);
    // Scenes and tests bring a store, a sign-in state and a record of their own; none: the app's.
    static void install(std::optional<Sources> sources);

    [[nodiscard]] bool covering() const;
    [[nodiscard]] bool accepted() const { return m_accepted; }

    // Reads the stored acceptance (the page's first frame has been drawn).
    Q_INVOKABLE void check();
    Q_INVOKABLE void accept();

signals:
    void changed();

private:
    friend QCoro::Task<> runAccept(QPointer<DisclaimerGate> self, Sources sources, QString userId);

    Sources m_sources;
    bool m_read = false;
    bool m_accepted = false;
    QString m_userId;
};

} // namespace hortana::presentation
