// The analytics tabs' reads and rows.
#include "presentation/admin/admin_analytics_model.h"

#include "domain/core/logger.h"
#include "presentation/admin/admin_cloud.h"
#include "services/admin/admin_user_table.h"

#include <QStringList>

namespace hortana::presentation {

namespace {

using Json = nlohmann::ordered_json;

// Runs four analytics reads as coroutines and turns their rows into maps and text lists for
// display. Each load method starts a free coroutine that sets its state to "loading", emits its
// signal, awaits readAdminRows() and then stores either the failure text or the new data before
// emitting again. The coroutines hold the model by QPointer and test it after the await, because
// the model can be destroyed while a read is pending. Screen rows are kept raw so that they can be
// sorted again without another read; the other results are kept converted.
struct ErrorWindow
{
    const char *label;
    qint64 seconds;
};
// The labels double as keys: chooseWindow() stores one and loadErrors() finds the seconds by
// comparing texts, so the initial m_window in the header has to match an entry here.
constexpr ErrorWindow errorWindows[] = {
    {"Letzte Stunde", 3600}, {"Letzte 24h", 86400}, {"Letzte 7 Tage", 604800}, {"Alle", 0}};

QString numberText(const Json &row, const char *column)
{
    const QString text = services::userRowText(row, column);
    return text.isEmpty() ? u"0"_qs : text;
}

// A QSet has no fixed iteration order; sorting the copy keeps the joined details the same from one
// load to the next.
QStringList sorted(const QSet<QString> &set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

// Versions and devices join the details only when their set is not empty, so no separator stands
// alone. Versions 1.0 and 1.1 on device A give "v 1.0, 1.1  ·  A".
QVariantMap groupRow(const services::ErrorGroup &group)
{
    QStringList details;
    if (!group.versions.isEmpty())
        details << u"v "_qs + sorted(group.versions).join(u", "_qs);
    if (!group.devices.isEmpty())
        details << sorted(group.devices).join(u", "_qs);
    return {{u"event"_qs, group.event},
            {u"message"_qs, group.message},
            {u"count"_qs, group.count},
            {u"users"_qs, int(group.users.size())},
            {u"details"_qs, details.join(u"  ·  "_qs)},
            {u"errors"_qs, group.errors},
            {u"stacks"_qs, group.stacks},
            {u"fatal"_qs, group.isFatal()}};
}

} // namespace

AdminAnalyticsModel::AdminAnalyticsModel(QObject *parent)
    : QObject(parent)
{
}

QVariantList AdminAnalyticsModel::windows() const
{
    QVariantList list;
    for (const ErrorWindow &window : errorWindows)
        list << QVariantMap{{u"label"_qs, QString::fromUtf8(window.label)}, {u"seconds"_qs, window.seconds}};
    return list;
}

// The new label needs no signal of its own: the coroutine runs up to its first suspension inside
// this call and emits errorsChanged() there, which is also the notifier of `window`.
void AdminAnalyticsModel::chooseWindow(const QString &label)
{
    m_window = label;
    loadErrors();
}

void AdminAnalyticsModel::loadErrors()
{
    // Stays 0 when no label matches, which reads without a time bound, just as "Alle" does.
    qint64 seconds = 0;
    for (const ErrorWindow &window : errorWindows)
        if (m_window == QString::fromUtf8(window.label))
            seconds = window.seconds;
    runAnalyticsErrors(QPointer(this), seconds);
}

QCoro::Task<> runAnalyticsErrors(QPointer<AdminAnalyticsModel> self, qint64 seconds)
{
    // Numbers the reads so that only the latest may write its answer. If "Letzte Stunde" is chosen
    // while read 1 is pending, the new read is 2, and answer 1 is dropped below even when it
    // arrives last.
    const int serial = ++self->m_errorsSerial;
    self->m_errorsState = u"loading"_qs;
    emit self->errorsChanged();
    auto query = infrastructure::CloudQuery::from(u"analytics_logs"_qs).select(u"*"_qs);
    // The bound is computed in UTC, so its text carries the zone: 3600 seconds at 12:00 UTC ask
    // for rows from 11:00:00.000Z on.
    if (seconds > 0)
        query.gte(u"created_at"_qs, QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODateWithMs));
    // Newest first matters together with the limit: in a window with more than 5000 rows the
    // oldest are cut off, and the group counts cover only the rest.
    query.order(u"created_at"_qs, false).limit(AdminAnalyticsModel::logLimit);
    auto read = readAdminRows(std::move(query));
    const AdminRows answer = co_await std::move(read);
    // The pointer is tested first, since reading the serial goes through it.
    if (!self || serial != self->m_errorsSerial)
        co_return;
    if (!answer.failure.isEmpty()) {
        domain::logger.error(u"Failed to load error logs"_qs, answer.failure);
        // Only the state and the text change here; groups from an earlier read stay in
        // m_errorGroups.
        self->m_errorsState = u"error"_qs;
        self->m_errorsFailure = answer.failure;
    } else {
        QVariantList groups;
        for (const services::ErrorGroup &group : services::groupErrorLogs(answer.rows))
            groups << groupRow(group);
        self->m_errorGroups = std::move(groups);
        self->m_errorsState = u"loaded"_qs;
    }
    emit self->errorsChanged();
}

void AdminAnalyticsModel::loadFeatures()
{
    runAnalyticsFeatures(QPointer(this));
}

QCoro::Task<> runAnalyticsFeatures(QPointer<AdminAnalyticsModel> self)
{
    self->m_featuresState = u"loading"_qs;
    emit self->featuresChanged();
    auto query = infrastructure::CloudQuery::from(u"analytics_feature_usage"_qs).select(u"*"_qs);
    query.order(u"uses"_qs, false).limit(200);
    auto read = readAdminRows(std::move(query));
    const AdminRows answer = co_await std::move(read);
    if (!self)
        co_return;
    if (!answer.failure.isEmpty()) {
        domain::logger.error(u"Failed to load feature usage"_qs, answer.failure);
        self->m_featuresState = u"error"_qs;
        self->m_featuresFailure = answer.failure;
    } else {
        // Taken over all rows before the loop, because each row's share is worked out from its own
        // uses and this maximum.
        const double largest = services::largestFeatureUses(answer.rows);
        QVariantList features;
        for (const Json &row : answer.rows) {
            const QString event = services::userRowText(row, "event");
            const double uses = numberText(row, "uses").toDouble();
            features << QVariantMap{{u"event"_qs, event.isEmpty() ? u"-"_qs : event},
                                    {u"uses"_qs, numberText(row, "uses")},
                                    {u"users"_qs, numberText(row, "users")},
                                    {u"share"_qs, services::featureBarShare(uses, largest)}};
        }
        self->m_features = std::move(features);
        self->m_featuresState = u"loaded"_qs;
    }
    emit self->featuresChanged();
}

void AdminAnalyticsModel::loadScreens()
{
    runAnalyticsScreens(QPointer(this));
}

QCoro::Task<> runAnalyticsScreens(QPointer<AdminAnalyticsModel> self)
{
    self->m_screensState = u"loading"_qs;
    emit self->screensChanged();
    // No order is requested, since the rows are sorted here by m_screenSort once they arrive.
    auto query = infrastructure::CloudQuery::from(u"analytics_screen_usage"_qs).select(u"*"_qs);
    query.limit(500);
    auto read = readAdminRows(std::move(query));
    AdminRows answer = co_await std::move(read);
    if (!self)
        co_return;
    if (!answer.failure.isEmpty()) {
        domain::logger.error(u"Failed to load screen usage"_qs, answer.failure);
        self->m_screensState = u"error"_qs;
        self->m_screensFailure = answer.failure;
    } else {
        self->m_screenRows = std::move(answer.rows);
        // m_screenSort outlives a reload, so a column chosen earlier, or while the read was
        // pending, applies to the new rows too.
        services::sortScreenRows(self->m_screenRows, self->m_screenSort);
        self->m_screensState = u"loaded"_qs;
    }
    emit self->screensChanged();
}

// Built from the raw rows at each call, so it follows whatever order sortScreens() last gave them.
QVariantList AdminAnalyticsModel::screens() const
{
    QVariantList rows;
    for (const Json &row : m_screenRows) {
        const QString screen = services::userRowText(row, "screen");
        rows << QVariant(QStringList{screen.isEmpty() ? u"-"_qs : screen, numberText(row, "visits"),
                                     numberText(row, "users"), numberText(row, "total_minutes"),
                                     numberText(row, "avg_minutes_per_user")});
    }
    return rows;
}

// Sorts the held rows in place without a read. Before the first load the array is empty, and only
// the choice is kept for later.
void AdminAnalyticsModel::sortScreens(int column)
{
    m_screenSort = services::chooseScreenColumn(m_screenSort, column);
    services::sortScreenRows(m_screenRows, m_screenSort);
    emit screensChanged();
}

void AdminAnalyticsModel::loadFeedback()
{
    runAnalyticsFeedback(QPointer(this));
}

QCoro::Task<> runAnalyticsFeedback(QPointer<AdminAnalyticsModel> self)
{
    self->m_feedbackState = u"loading"_qs;
    emit self->feedbackChanged();
    auto query = infrastructure::CloudQuery::from(u"app_feedback"_qs).select(u"*"_qs);
    query.order(u"created_at"_qs, false).limit(300);
    auto read = readAdminRows(std::move(query));
    const AdminRows answer = co_await std::move(read);
    if (!self)
        co_return;
    if (!answer.failure.isEmpty()) {
        domain::logger.error(u"Failed to load app feedback"_qs, answer.failure);
        self->m_feedbackState = u"error"_qs;
        self->m_feedbackFailure = answer.failure;
    } else {
        // The average is shown with two decimals: 4.256 from 12 rated rows gives "Ø 4.26 aus 12
        // Bewertungen".
        const services::RatingSummary summary = services::summariseRatings(answer.rows);
        self->m_feedbackSummary =
            u"Ø %1 aus %2 Bewertungen"_qs.arg(summary.average, 0, 'f', 2).arg(summary.rated);
        QVariantList feedback;
        for (const Json &row : answer.rows) {
            const QString platform = services::userRowText(row, "platform");
            feedback << QVariantMap{
                {u"stars"_qs, numberText(row, "stars").toInt()},
                {u"comment"_qs, services::userRowText(row, "comment").trimmed()},
                {u"meta"_qs, (platform.isEmpty() ? u"-"_qs : platform) + u" · "_qs
                                 + services::ratingDateText(services::userRowText(row, "created_at"))}};
        }
        self->m_feedback = std::move(feedback);
        self->m_feedbackState = u"loaded"_qs;
    }
    emit self->feedbackChanged();
}

} // namespace hortana::presentation
