// The administrators' analytics: logged errors of a time window grouped by kind, the use
// of features, the time on screens and the ratings, each read from its cloud view and
// shown in its own tab. Each tab's state is "loading", "loaded" or "error" (with the
// error's text).
#pragma once

#include "services/admin/admin_analytics.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

class AdminAnalyticsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // [{label, seconds}] of the error tab's windows; seconds 0: no bound.
    Q_PROPERTY(QVariantList windows READ windows CONSTANT)
    Q_PROPERTY(QString window READ window NOTIFY errorsChanged)
    Q_PROPERTY(QString errorsState READ errorsState NOTIFY errorsChanged)
    Q_PROPERTY(QString errorsFailure READ errorsFailure NOTIFY errorsChanged)
    // [{event, message, count, users, details, errors, stacks, fatal}]
    Q_PROPERTY(QVariantList errorGroups READ errorGroups NOTIFY errorsChanged)
    Q_PROPERTY(QString featuresState READ featuresState NOTIFY featuresChanged)
    Q_PROPERTY(QString featuresFailure READ featuresFailure NOTIFY featuresChanged)
    // [{event, uses, users, share}]
    Q_PROPERTY(QVariantList features READ features NOTIFY featuresChanged)
    Q_PROPERTY(QString screensState READ screensState NOTIFY screensChanged)
    Q_PROPERTY(QString screensFailure READ screensFailure NOTIFY screensChanged)
    // [[screen, visits, users, total_minutes, avg_minutes_per_user]] as texts, sorted.
    Q_PROPERTY(QVariantList screens READ screens NOTIFY screensChanged)
    Q_PROPERTY(int screenSortColumn READ screenSortColumn NOTIFY screensChanged)
    Q_PROPERTY(bool screenSortAscending READ screenSortAscending NOTIFY screensChanged)
    Q_PROPERTY(QString feedbackState READ feedbackState NOTIFY feedbackChanged)
    Q_PROPERTY(QString feedbackFailure READ feedbackFailure NOTIFY feedbackChanged)
    // [{stars, comment, meta}]
    Q_PROPERTY(QVariantList feedback READ feedback NOTIFY feedbackChanged)
    Q_PROPERTY(QString feedbackSummary READ feedbackSummary NOTIFY feedbackChanged)

public:
    static constexpr int logLimit = 5000;

    explicit AdminAnalyticsModel(QObject *parent = nullptr);

    [[nodiscard]] QVariantList windows() const;
    [[nodiscard]] QString window() const { return m_window; }
    [[nodiscard]] QString errorsState() const { return m_errorsState; }
    [[nodiscard]] QString errorsFailure() const { return m_errorsFailure; }
    [[nodiscard]] QVariantList errorGroups() const { return m_errorGroups; }
    [[nodiscard]] QString featuresState() const { return m_featuresState; }
    [[nodiscard]] QString featuresFailure() const { return m_featuresFailure; }
    [[nodiscard]] QVariantList features() const { return m_features; }
    [[nodiscard]] QString screensState() const { return m_screensState; }
    [[nodiscard]] QString screensFailure() const { return m_screensFailure; }
    [[nodiscard]] QVariantList screens() const;
    [[nodiscard]] int screenSortColumn() const { return m_screenSort.column; }
    [[nodiscard]] bool screenSortAscending() const { return m_screenSort.ascending; }
    [[nodiscard]] QString feedbackState() const { return m_feedbackState; }
    [[nodiscard]] QString feedbackFailure() const { return m_feedbackFailure; }
    [[nodiscard]] QVariantList feedback() const { return m_feedback; }
    [[nodiscard]] QString feedbackSummary() const { return m_feedbackSummary; }

    // The window's errors again; the chosen window also when it is the current one.
    Q_INVOKABLE void chooseWindow(const QString &label);
    Q_INVOKABLE void loadErrors();
    Q_INVOKABLE void loadFeatures();
    Q_INVOKABLE void loadScreens();
    Q_INVOKABLE void loadFeedback();
    Q_INVOKABLE void sortScreens(int column);

signals:
    void errorsChanged();
    void featuresChanged();
    void screensChanged();
    void feedbackChanged();

private:
    friend QCoro::Task<> runAnalyticsErrors(QPointer<AdminAnalyticsModel> self, qint64 seconds);
    friend QCoro::Task<> runAnalyticsFeatures(QPointer<AdminAnalyticsModel> self);
    friend QCoro::Task<> runAnalyticsScreens(QPointer<AdminAnalyticsModel> self);
    friend QCoro::Task<> runAnalyticsFeedback(QPointer<AdminAnalyticsModel> self);

    QString m_window = QStringLiteral("Letzte 24h");
    QString m_errorsState = QStringLiteral("loading");
    QString m_errorsFailure;
    QVariantList m_errorGroups;
    int m_errorsSerial = 0;
    QString m_featuresState = QStringLiteral("loading");
    QString m_featuresFailure;
    QVariantList m_features;
    QString m_screensState = QStringLiteral("loading");
    QString m_screensFailure;
    nlohmann::ordered_json m_screenRows = nlohmann::ordered_json::array();
    services::ScreenSort m_screenSort;
    QString m_feedbackState = QStringLiteral("loading");
    QString m_feedbackFailure;
    QVariantList m_feedback;
    QString m_feedbackSummary;
};

} // namespace hortana::presentation
