// The log table's read and its cells.
#include "presentation/admin/user_logs_model.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_query.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/admin/admin_cloud.h"
#include "services/admin/admin_user_table.h"

namespace hortana::presentation {

namespace {

using Json = nlohmann::ordered_json;

// Stands in for an empty text so that no cell of the table is blank.
QString cellOrDash(const QString &text)
{
    return text.isEmpty() ? u"-"_qs : text;
}

// Turns one event row into the five values of a table line. A "screen_view" on screen "home" with
// seconds "12" becomes "home (12 s)" in style "plain".
QVariantMap logCells(const Json &row)
{
    const QString event = services::userRowText(row, "event");
    // The dash goes in before the seconds are added, so 12 seconds without a screen read "- (12
    // s)".
    QString screen = cellOrDash(services::userRowText(row, "screen"));
    if (const QString seconds = services::userRowText(row, "seconds"); !seconds.isEmpty())
        screen += u" ("_qs + seconds + u" s)"_qs;
    // Error events match by part of the name, a screen view only by the whole name; an empty event
    // ends up "italic".
    const QString style = event.contains(u"log_error"_qs) || event.contains(u"log_fatal"_qs) ? u"error"_qs
                          : event == u"screen_view"_qs                                    ? u"plain"_qs
                                                                                          : u"italic"_qs;
    return {{u"event"_qs, cellOrDash(event)},
            {u"screen"_qs, screen},
            {u"metadata"_qs, cellOrDash(services::userRowText(row, "metadata"))},
            {u"date"_qs, cellOrDash(services::userRowText(row, "created_at").left(19))},
            {u"style"_qs, style}};
}

} // namespace

UserLogsModel::UserLogsModel(QObject *parent)
    : QObject(parent)
{
}

void UserLogsModel::setUserId(const QString &userId)
{
    if (userId == m_userId)
        return;
    // Stored before the load starts, because the load compares its own copy with this member.
    m_userId = userId;
    emit userIdChanged();
    if (!userId.isEmpty())
        runUserLogsLoad(QPointer(this), userId);
}

// Runs at once up to its first wait, so `self` needs no check before that; after the wait the
// model may be gone.
QCoro::Task<> runUserLogsLoad(QPointer<UserLogsModel> self, QString userId)
{
    self->m_loading = true;
    emit self->changed();
    auto query = infrastructure::CloudQuery::from(u"user_events"_qs).select(u"*"_qs);
    query.eq(u"user_id"_qs, userId).order(u"created_at"_qs, false).limit(UserLogsModel::rowLimit);
    auto read = readAdminRows(std::move(query));
    const AdminRows answer = co_await std::move(read);
    if (!answer.failure.isEmpty())
        domain::logger.error(u"Failed to load logs"_qs, answer.failure);
    // If the user changes from A to B during A's read, A's late answer is dropped here and B's run
    // fills the table.
    if (!self || userId != self->m_userId)
        co_return;
    self->m_loading = false;
    QVariantList cells;
    for (const Json &row : answer.rows)
        cells << logCells(row);
    self->m_rows = std::move(cells);
    emit self->changed();
}

} // namespace hortana::presentation
