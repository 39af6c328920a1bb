// The first-time tour's answers (consent to personal logging, interests, where the user heard
// of the app) and its one finish: the seen flag is stored, the page closes, and then the
// answers are written to the signed-in user's record.
#pragma once

#include "domain/core/result.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace hortana::presentation {

class FirstTimeTour : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool allowPersonalLogging READ allowPersonalLogging NOTIFY answersChanged)
    // The chosen option's value, "" while none is chosen.
    Q_PROPERTY(QString heardFrom READ heardFrom NOTIFY answersChanged)
    // In the order they were chosen.
    Q_PROPERTY(QStringList interests READ interests NOTIFY answersChanged)
    // Set by the finish, for good: nothing moves or finishes again.
    Q_PROPERTY(bool finishing READ finishing NOTIFY finishingChanged)
    // [{value, labelKey}] in display order.
    Q_PROPERTY(QVariantList heardFromOptions READ heardFromOptions CONSTANT)
    Q_PROPERTY(QVariantList interestOptions READ interestOptions CONSTANT)

public:
    struct Backend
    {
        // Stores the preference that the tour was seen; may throw.
        std::function<QCoro::Task<>()> storeSeen;
        // The signed-in user's id, empty without one.
        std::function<QString()> userId;
        // Writes `columns` of the user's record.
        std::function<QCoro::Task<domain::UnitResult>(QString userId, nlohmann::ordered_json columns)> save;
    };

    explicit FirstTimeTour(QObject *parent = nullptr);
    // Scenes store and write somewhere of their own.
    static void install(std::optional<Backend> backend);

    [[nodiscard]] bool allowPersonalLogging() const { return m_allowPersonalLogging; }
    [[nodiscard]] QString heardFrom() const { return m_heardFrom; }
    [[nodiscard]] QStringList interests() const { return m_interests; }
    [[nodiscard]] bool finishing() const { return m_finishing; }
    [[nodiscard]] static QVariantList heardFromOptions();
    [[nodiscard]] static QVariantList interestOptions();

    Q_INVOKABLE void toggleLogging();
    Q_INVOKABLE void chooseHeardFrom(const QString &value);
    // Adds the interest at the end, or removes it when it is chosen.
    Q_INVOKABLE void flipInterest(const QString &value);
    // Once: stores the seen flag, asks the page to close, then writes the answers.
    Q_INVOKABLE void finish();

signals:
    void answersChanged();
    void finishingChanged();
    void closeRequested();

private:
    friend QCoro::Task<> runTourFinish(QPointer<FirstTimeTour> self);

    Backend m_backend;
    bool m_allowPersonalLogging = false;
    QString m_heardFrom;
    QStringList m_interests;
    bool m_finishing = false;
};

} // namespace hortana::presentation
