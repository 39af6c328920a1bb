// The consent to personal logging: whether analytics events carry the user's id. Saving writes
// that one column of the user's record, so nothing else the app holds of the user is written back.
#pragma once

#include "domain/core/result.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace hortana::presentation {

class PersonalLoggingConsent : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    // Writes `columns` of the user's record.
    using Save = std::function<QCoro::Task<domain::UnitResult>(QString userId, nlohmann::ordered_json columns)>;

    explicit PersonalLoggingConsent(QObject *parent = nullptr);
    // Scenes write somewhere of their own.
    static void install(std::optional<Save> save);

    [[nodiscard]] bool saving() const { return m_saving; }
    // Stores `allow` for the user; answers `saved`, or `failed` with the message shown.
    Q_INVOKABLE void save(const QString &userId, bool allow);

signals:
    void savingChanged();
    void saved(bool allow);
    void failed(const QString &message);

private:
    friend QCoro::Task<> runConsentSave(QPointer<PersonalLoggingConsent> self, QString userId, bool allow);

    Save m_save;
    bool m_saving = false;
};

} // namespace hortana::presentation
