// The report board's list, filters, counters and status changes over the report bloc.
#include "presentation/admin/report_board_model.h"

#include "app/navigation/snack_bar_helper.h"
#include "domain/core/report_failure.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/connectivity_status.h"

namespace hortana::presentation {

namespace {

// Turns the report bloc's states into rows, counters and notices for the view. read() takes over
// each new state and rebuild() derives the rows and counters from the last loaded list, so a
// filter change needs no fetch. Status changes travel the other way, as events to the bloc; its
// success state makes read() ask for a new list, which comes back through read() again.
std::optional<ReportBoardModel::BlocProvider> &installedReportBloc()
{
    static std::optional<ReportBoardModel::BlocProvider> bloc;
    return bloc;
}

template <std::size_t N>
QVariantList filterItems(const std::array<services::ReportFilterItem, N> &items)
{
    QVariantList list;
    for (const services::ReportFilterItem &item : items)
        list << QVariantMap{{u"label"_qs, QString::fromUtf8(item.label)}, {u"value"_qs, QString::fromUtf8(item.value)}};
    return list;
}

} // namespace

void ReportBoardModel::install(std::optional<BlocProvider> bloc)
{
    // Reaches only models built afterwards, since the constructor picks its bloc once.
    installedReportBloc() = std::move(bloc);
}

ReportBoardModel::ReportBoardModel(QObject *parent)
    : QObject(parent)
    , m_bloc(installedReportBloc() ? (*installedReportBloc())() : appService<application::ReportBloc>())
{
    // Without a bloc the model stays in state "none" with no rows. load() and setStatus() check
    // the pointer themselves; read() does not, so it may be called only once a bloc is known to be
    // there.
    if (!m_bloc)
        return;
    connect(m_bloc.get(), &application::StateHolder::stateChanged, this, &ReportBoardModel::read);
    // The connection reports only later changes, so a list the bloc already holds is picked up
    // here.
    read();
}

void ReportBoardModel::setPendingOnly(bool pendingOnly)
{
    if (pendingOnly == m_pendingOnly)
        return;
    m_pendingOnly = pendingOnly;
    emit filtersChanged();
    rebuild();
}

void ReportBoardModel::setTypeFilter(const QString &type)
{
    if (type == m_type)
        return;
    m_type = type;
    emit filtersChanged();
    rebuild();
}

void ReportBoardModel::setStatusFilter(const QString &status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit filtersChanged();
    rebuild();
}

QVariantList ReportBoardModel::typeItems() const
{
    return filterItems(services::reportTypeFilterItems());
}

QVariantList ReportBoardModel::statusItems() const
{
    return filterItems(services::reportStatusFilterItems());
}

QStringList ReportBoardModel::statuses() const
{
    const auto &statuses = services::reportStatuses();
    return {statuses.begin(), statuses.end()};
}

void ReportBoardModel::load()
{
    if (m_bloc)
        m_bloc->add(application::FetchAllReports{});
}

void ReportBoardModel::chooseStatus(qint64 reportId, const QString &current, const QString &chosen)
{
    if (chosen.isEmpty() || chosen == current)
        return;
    setStatus(reportId, chosen);
}

void ReportBoardModel::setStatus(qint64 reportId, const QString &status)
{
    if (m_bloc)
        m_bloc->add(application::UpdateReportStatus{reportId, status});
}

QVariantMap ReportBoardModel::rowOf(const domain::UserContentReport &report)
{
    const services::ReportLook status = services::reportStatusLook(report.status);
    const services::ReportLook type = services::reportTypeLook(report.contentType);
    // A report without an id goes out as 0, and absent details as an empty string, so the view
    // gets a value for each key.
    return {{u"id"_qs, report.id.value_or(0)},
            {u"userId"_qs, report.userId},
            {u"targetUserId"_qs, report.targetUserId},
            {u"contentType"_qs, report.contentType},
            {u"contentId"_qs, report.contentId},
            {u"reason"_qs, report.reason},
            {u"details"_qs, report.additionalDetails.value_or(QString())},
            {u"status"_qs, report.status},
            {u"statusText"_qs, services::capitalisedStatus(report.status)},
            {u"statusIcon"_qs, status.icon},
            {u"statusColour"_qs, status.colour},
            {u"typeIcon"_qs, type.icon},
            {u"typeColour"_qs, type.colour},
            {u"createdAt"_qs, report.createdAt},
            {u"reportedAt"_qs, services::formatReportDate(report.createdAt)}};
}

QString ReportBoardModel::failureText(const application::ReportFailureState &failure) const
{
    const QString message = failure.message();
    const domain::FailurePtr &cause = failure.failure;
    if (domain::isFailure<domain::ReportValidationFailure>(cause))
        return message;
    if (domain::isFailure<domain::ReportServerFailure>(cause))
        return u"Server error: "_qs + message;
    if (domain::isFailure<domain::ReportDatabaseFailure>(cause)) {
        // Only the pending list swaps the text for the offline message; the board shows the
        // database's own message even when offline.
        if (m_pendingOnly && ConnectivityStatus::instance().status() == u"offline")
            return app::translated(u"tNO_INTERNET"_qs);
        return u"Database error: "_qs + message;
    }
    return m_pendingOnly ? u"An unexpected error occurred."_qs : u"An unexpected error occurred: "_qs + message;
}

void ReportBoardModel::read()
{
    const application::ReportState &state = m_bloc->state();
    // m_loaded is left alone while loading, so the counters keep the figures of the previous list
    // although the rows are empty.
    if (std::holds_alternative<application::ReportLoading>(state)) {
        m_state = u"loading"_qs;
    } else if (const auto *loaded = std::get_if<application::ReportsLoaded>(&state)) {
        m_state = u"loaded"_qs;
        m_loaded = loaded->reports;
    } else {
        m_state = u"none"_qs;
        if (const auto *success = std::get_if<application::ReportSuccess>(&state)) {
            if (!m_pendingOnly)
                emit notice(success->message, u"primary"_qs);
            // Fetched in both modes, though only the board announces the success. A failure
            // triggers no fetch, so a fetch that fails cannot set off the next one.
            load();
        } else if (const auto *failure = std::get_if<application::ReportFailureState>(&state)) {
            emit notice(failureText(*failure), u"error"_qs);
        }
    }
    rebuild();
}

void ReportBoardModel::rebuild()
{
    // Pending-only mode bypasses m_type and m_status without changing them, so the board's choice
    // applies again once the mode is off. The result holds positions in m_loaded, not report ids:
    // {0, 2} stands for the first and third loaded report.
    const QList<int> shown = m_pendingOnly ? services::filterReports(m_loaded, u"all"_qs, u"pending"_qs)
                                           : services::filterReports(m_loaded, m_type, m_status);
    m_counts = services::countReports(m_loaded, shown);
    m_rows.clear();
    // Outside "loaded" the rows stay empty, while the counts above are still taken from the last
    // list.
    if (m_state == u"loaded") {
        for (const int index : shown)
            m_rows << rowOf(m_loaded[index]);
    }
    emit changed();
}

} // namespace hortana::presentation
