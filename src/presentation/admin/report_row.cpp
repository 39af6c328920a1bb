// A report row's names, content, user and plant jump.
#include "presentation/admin/report_row.h"

#include "application/search/observer_bloc.h"
#include "domain/core/exception_text.h"
#include "domain/core/logger.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/shared/plant_variant.h"
#include "services/admin/report_board.h"

#include <exception>

namespace hortana::presentation {

namespace {

// Serves a single report row: it loads the two user names and the reported content, and answers
// requests to show the reported user or the plant behind the content. Both setters lead to
// startLoads(), which starts two independent coroutines once per report id. Each coroutine works
// on its own copies of the sources and its input and holds the row only through a QPointer, so it
// has to check the row after waiting. Results reach the view as signals.
std::optional<std::function<ReportRow::Sources()>> &installedReportSources()
{
    static std::optional<std::function<ReportRow::Sources()>> sources;
    return sources;
}

ReportRow::Sources reportSources()
{
    // An installed provider replaces all the sources, and it is asked anew at each load or click,
    // so a changed provider also reaches rows that already exist.
    if (installedReportSources())
        return (*installedReportSources())();
    ReportRow::Sources sources;
    sources.users = appService<domain::UserRepository>();
    sources.comments = appService<domain::CommentRepository>();
    sources.reviews = appService<domain::ReviewRepository>();
    // Held weakly so that a coroutine carrying a copy of the sources does not keep the bloc alive;
    // once the bloc is gone, the plant list is simply empty.
    const std::weak_ptr<application::ObserverBloc> observer = appService<application::ObserverBloc>();
    sources.observedPlants = [observer] {
        const auto bloc = observer.lock();
        return bloc ? bloc->state().plants : QList<domain::Plant>();
    };
    return sources;
}

// Rebuilds from a row map just the fields set below; the others keep their defaults. Empty details
// become "no value" again, the reverse of how ReportBoardModel::rowOf writes them.
domain::UserContentReport reportOf(const QVariantMap &row)
{
    domain::UserContentReport report;
    report.id = row.value(u"id"_qs).toLongLong();
    report.contentType = row.value(u"contentType"_qs).toString();
    report.contentId = row.value(u"contentId"_qs).toString();
    const QString details = row.value(u"details"_qs).toString();
    if (!details.isEmpty())
        report.additionalDetails = details;
    return report;
}

QString failureText(const domain::FailurePtr &failure)
{
    return failure ? failure->toString() : u"unknown error"_qs;
}

// A user's display name in the row: the nickname, else "Unknown".
QString displayName(const std::optional<domain::CustomUser> &user)
{
    return user && user->nickname && !user->nickname->isEmpty() ? *user->nickname : u"Unknown"_qs;
}

} // namespace

void ReportRow::install(std::optional<std::function<Sources()>> sources)
{
    installedReportSources() = std::move(sources);
}

ReportRow::ReportRow(QObject *parent)
    : QObject(parent)
{
}

void ReportRow::setReport(const QVariantMap &report)
{
    // Stored before startLoads(), which reads the id from it. The signal goes out even for an
    // equal map, while the id check there prevents a second load.
    m_report = report;
    emit reportChanged();
    startLoads();
}

void ReportRow::setLoadsDetails(bool loads)
{
    if (loads == m_loadsDetails)
        return;
    m_loadsDetails = loads;
    emit reportChanged();
    // The report may have been set while loading was still off, so the load is tried again here;
    // whichever setter completes the conditions starts it.
    startLoads();
}

void ReportRow::startLoads()
{
    const qint64 id = m_report.value(u"id"_qs, -1).toLongLong();
    if (!m_loadsDetails || m_report.isEmpty() || id == m_loadedId)
        return;
    // Names and content are read once per report, however often its row is rebuilt.
    m_loadedId = id;
    // Cleared before the new loads start, so the previous report's names and content are not shown
    // under the new one while the answers are pending.
    m_reporterName.clear();
    m_targetName.clear();
    m_content.clear();
    emit namesChanged();
    emit contentChanged();
    const Sources sources = reportSources();
    // The report is passed as a copy: m_report may be replaced while the coroutines wait, and they
    // need the original id to notice that.
    runReportNamesLoad(QPointer(this), sources, m_report);
    runReportContentLoad(QPointer(this), sources, m_report);
}

QCoro::Task<> runReportNamesLoad(QPointer<ReportRow> self, ReportRow::Sources sources, QVariantMap report)
{
    QString reporter;
    QString target;
    QString failure;
    try {
        if (!sources.users)
            throw std::runtime_error("no user repository");
        // The two users are read one after the other, and the names are handed over only together:
        // if the second read throws, the reporter's name already found is dropped too.
        auto reporterTask = sources.users->getUserInformation(report.value(u"userId"_qs).toString());
        reporter = displayName(co_await std::move(reporterTask));
        auto targetTask = sources.users->getUserInformation(report.value(u"targetUserId"_qs).toString());
        target = displayName(co_await std::move(targetTask));
    } catch (...) {
        failure = domain::exceptionText(std::current_exception());
    }
    // The names stay empty after a failure. m_loadedId is already set, so setting the same report
    // again does not repeat the read.
    if (!failure.isEmpty()) {
        domain::logger.error(u"Error log, ❌ Failed to fetch usernames: "_qs + failure);
        co_return;
    }
    // The row may be gone or show another report by now. If it asked for report 7 and has since
    // been given report 8, the late answer for 7 is dropped here.
    if (!self || self->m_report.value(u"id"_qs) != report.value(u"id"_qs))
        co_return;
    self->m_reporterName = reporter;
    self->m_targetName = target;
    emit self->namesChanged();
}

// Yields the text to show for a report, or an empty string whenever there is none to be had.
// Details come straight from the row without a read; comments and reviews are fetched by id. A
// missing id or repository counts as no content and is not logged, whereas a failed read is,
// whether it comes back as a failure result or as an exception.
QCoro::Task<QString> ReportRow::reportContent(Sources sources, QVariantMap row)
{
    const services::ReportContentRequest request = services::reportContentRequest(reportOf(row));
    try {
        switch (request.source) {
        case services::ReportContentSource::details:
            co_return request.details;
        case services::ReportContentSource::none:
            co_return QString();
        case services::ReportContentSource::comment: {
            if (!request.id || !sources.comments)
                co_return QString();
            auto task = sources.comments->getCommentById(*request.id);
            const domain::Result<domain::Comment> comment = co_await std::move(task);
            if (!comment) {
                domain::logger.error(u"Error log, ❌ Failed to load mapped content: "_qs + failureText(comment.error()));
                co_return QString();
            }
            co_return comment->content;
        }
        case services::ReportContentSource::review: {
            if (!request.id || !sources.reviews)
                co_return QString();
            auto task = sources.reviews->getReviewById(*request.id);
            const domain::Result<domain::Review> review = co_await std::move(task);
            if (!review) {
                domain::logger.error(u"Error log, ❌ Failed to load mapped content: "_qs + failureText(review.error()));
                co_return QString();
            }
            co_return review->content;
        }
        }
    } catch (...) {
        domain::logger.error(u"Error log, ❌ Failed to map report content: "_qs
                             + domain::exceptionText(std::current_exception()) + u", "_qs);
    }
    // Reached after a caught exception, so a failure never leaves this coroutine's switch without
    // an answer for the caller.
    co_return QString();
}

QCoro::Task<> runReportContentLoad(QPointer<ReportRow> self, ReportRow::Sources sources, QVariantMap report)
{
    auto task = ReportRow::reportContent(sources, report);
    const QString content = co_await std::move(task);
    // The same check as for the names: content of a report that the row no longer shows must not
    // overwrite the current one.
    if (!self || self->m_report.value(u"id"_qs) != report.value(u"id"_qs))
        co_return;
    self->m_content = content;
    emit self->contentChanged();
}

// Reads one user and answers with userShown(), or with a notice if that fails. The origin of the
// request changes the answer: the dialog gets the shorter error prefix, and a user who is not
// found is passed over in silence there. The report id is not compared, since the user id was
// fixed at the moment of the click.
QCoro::Task<> runReportViewUser(QPointer<ReportRow> self, ReportRow::Sources sources, QString userId, bool fromDialog)
{
    std::optional<domain::CustomUser> user;
    QString failure;
    try {
        if (!sources.users)
            throw std::runtime_error("no user repository");
        auto task = sources.users->getUserInformation(userId);
        user = co_await std::move(task);
    } catch (...) {
        failure = domain::exceptionText(std::current_exception());
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        emit self->notice((fromDialog ? u"Error: "_qs : u"Error viewing content: "_qs) + failure, u"error"_qs);
        co_return;
    }
    if (!user) {
        if (!fromDialog)
            emit self->notice(u"Error viewing content: user "_qs + userId + u" not found"_qs, u"error"_qs);
        co_return;
    }
    emit self->userShown({{u"name"_qs, user->firstName.value_or(QString()) + u" "_qs + user->lastName.value_or(QString())},
                          {u"email"_qs, user->email.value_or(QString())},
                          {u"nickname"_qs, user->nickname.value_or(QString())},
                          {u"role"_qs, user->role}});
}

void ReportRow::viewUser(bool fromDialog)
{
    runReportViewUser(QPointer(this), reportSources(), m_report.value(u"targetUserId"_qs).toString(), fromDialog);
}

// The paged details of the observed plants at `plantId`, scrolled to the comments; nothing
// when the search does not observe that plant.
static void openObservedPlant(ReportRow &row, const QList<domain::Plant> &plants, qint64 plantId)
{
    for (int index = 0; index < plants.size(); ++index) {
        if (plants[index].plantId() != plantId)
            continue;
        // The whole list is handed over, not just the match, because the page moves between the
        // plants. The maps keep the list's order, so the index fits both: with plant ids 4, 9 and
        // 12, a search for 9 gives index 1.
        QVariantList maps;
        maps.reserve(plants.size());
        for (const domain::Plant &plant : plants)
            maps << plantToVariant(plant);
        emit row.plantOpened(maps, index);
        NavigationDestinations::activate({{u"verb"_qs, u"plant"_qs},
                                          {u"route"_qs, u"DetailsRouteWithRouteView"_qs},
                                          {u"args"_qs, QVariantMap{{u"plants"_qs, maps},
                                                                   {u"currentPlantIndex"_qs, index},
                                                                   {u"scrollToComments"_qs, true}}}});
        return;
    }
}

QCoro::Task<> runReportViewContent(QPointer<ReportRow> self, ReportRow::Sources sources, QVariantMap report)
{
    const QString type = report.value(u"contentType"_qs).toString();
    // Taken before the first wait, so it is the list as it stood at the click; a search that
    // changes during the read does not affect which plants open.
    const QList<domain::Plant> plants = sources.observedPlants ? sources.observedPlants() : QList<domain::Plant>();
    std::optional<qint64> plantId;
    QString message;
    try {
        if (type != u"review" && type != u"comment") {
            message = u"Unsupported content type"_qs;
        } else {
            bool ok = false;
            // The content id arrives as text and has to be a whole number: "17" is read as 17,
            // while "17a" or an empty text clears ok and ends in the catch block below as an error
            // notice.
            const qint64 id = report.value(u"contentId"_qs).toString().toLongLong(&ok);
            if (!ok)
                throw std::invalid_argument("the content id \"" + report.value(u"contentId"_qs).toString().toStdString()
                                            + "\" is not a number");
            if (type == u"review") {
                if (!sources.reviews)
                    throw std::runtime_error("no review repository");
                auto task = sources.reviews->getReviewById(id);
                const domain::Result<domain::Review> review = co_await std::move(task);
                if (review)
                    plantId = review->plantId;
                else
                    message = u"Failed to load review: "_qs + failureText(review.error());
            } else {
                if (!sources.comments)
                    throw std::runtime_error("no comment repository");
                auto task = sources.comments->getCommentById(id);
                const domain::Result<domain::Comment> comment = co_await std::move(task);
                if (comment)
                    plantId = comment->plantId;
                else
                    message = u"Failed to load comment: "_qs + failureText(comment.error());
            }
        }
    } catch (...) {
        const QString error = domain::exceptionText(std::current_exception());
        domain::logger.error(u"Error opening content: "_qs + error);
        message = u"Error: "_qs + error;
    }
    if (!self)
        co_return;
    // A message always wins over a plant id. With neither a message nor a plant id, nothing opens.
    if (!message.isEmpty())
        emit self->notice(message, u"error"_qs);
    else if (plantId)
        openObservedPlant(*self, plants, *plantId);
    // Sent after success, failure and a plant that is not observed alike, so the view can rely on
    // it to end its waiting state as long as the row exists.
    emit self->contentViewEnded();
}

void ReportRow::viewContent()
{
    runReportViewContent(QPointer(this), reportSources(), m_report);
}

} // namespace hortana::presentation
