// The user overview's reads and its rows for the cards.
#include "presentation/admin/admin_users_model.h"

#include "domain/core/iso_date_time.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_query.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/admin/admin_cloud.h"
#include "presentation/core/app_state_access.h"

namespace hortana::presentation {

namespace {

using Json = nlohmann::ordered_json;

// Serves the user overview as a list model over one table of cloud rows. A load replaces the
// table's rows, applyFilter() then derives the positions in m_shown from the query, and data()
// reaches a row through them, so table and m_shown have to change together. The buckets are
// counted from the shown rows in the same step. Sorting is left to the cloud, so a new sort column
// means a new read, while a new query only filters the rows already held. A user's gardens are
// read separately and handed over by signal.
QVariant userDate(const Json &row, const char *column)
{
    const auto date = domain::parseIsoDateTime(services::userRowText(row, column));
    return date ? QVariant(*date) : QVariant();
}

// A count or minutes value, 0 when missing or not a number.
qint64 userNumber(const Json &row, const char *column)
{
    const auto it = row.find(column);
    return it != row.end() && it->is_number() ? it->get<qint64>() : 0;
}

} // namespace

AdminUsersModel::AdminUsersModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // Sets up an empty table at once, so that buckets() already has its entries to give before the
    // first load.
    m_table.setRows(Json::array(), m_sort.column, QDateTime::currentDateTimeUtc());
    m_buckets = m_table.buckets({});
}

// The list is flat: a valid parent is one of its rows, and rows have no children.
int AdminUsersModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

// Delegates reach a value by these names, so a role added to data() needs an entry here as well.
QHash<int, QByteArray> AdminUsersModel::roleNames() const
{
    return {{UserIdRole, "userId"},         {NicknameRole, "nickname"},     {EmailRole, "email"},
            {AvatarRole, "avatarUrl"},      {HeardFromRole, "heardFrom"},   {AllowLoggingRole, "allowLogging"},
            {CountryRole, "country"},       {LanguageRole, "language"},     {RegisteredRole, "registered"},
            {LastSeenRole, "lastSeen"},     {LastLoginRole, "lastLogin"},   {UsageRole, "usageTime"},
            {ApiUsageRole, "apiUsage"},     {AppVersionRole, "appVersion"}, {RoleRole, "role"},
            {DeviceRole, "device"},         {CountersRole, "counters"}};
}

QVariant AdminUsersModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_shown.size())
        return {};
    // m_shown holds positions in the table, not rows: with m_shown {4, 9}, list row 1 reads table
    // row 9.
    const Json &row = m_table.rows()[size_t(m_shown[index.row()])];
    switch (role) {
    case UserIdRole:
        return services::userRowText(row, "user_id");
    case NicknameRole:
        return services::userRowText(row, "nickname");
    case EmailRole:
        return services::userRowText(row, "email");
    case AvatarRole:
        return services::userRowText(row, "avatar_url");
    case HeardFromRole:
        return services::userRowText(row, "heard_from");
    case AllowLoggingRole: {
        const auto it = row.find("allow_personal_logging");
        // Only a real boolean true counts as consent; a missing, null or text value gives false.
        return it != row.end() && it->is_boolean() && it->get<bool>();
    }
    case CountryRole:
        return services::userRowText(row, "location_country").toUpper();
    case LanguageRole:
        return services::userRowText(row, "language_code").toUpper();
    case RegisteredRole:
        return services::formatRegistrationDate(services::userRowText(row, "created"));
    case LastSeenRole:
        // A text that does not parse as a date gives an invalid QVariant, so the view can tell "no
        // date" from a real one.
        return userDate(row, "last_seen");
    case LastLoginRole:
        return userDate(row, "last_login");
    case UsageRole:
        return userNumber(row, "usage_time");
    case ApiUsageRole:
        return userNumber(row, "plantNET_API_usage");
    case AppVersionRole: {
        const QString version = services::userRowText(row, "app_version");
        return version.isEmpty() ? u"-"_qs : version;
    }
    case RoleRole: {
        const QString userRole = services::userRowText(row, "role");
        return userRole.isEmpty() ? u"free"_qs : userRole;
    }
    case DeviceRole:
        return services::formatDeviceInfo(services::userRowText(row, "device_info"));
    case CountersRole: {
        // The card's strip, in its order: column and icon.
        static const std::pair<const char *, const char *> strip[] = {
            {"gardens", "grass"},  {"gardenplants", "local_florist"}, {"notes", "note"},
            {"comments", "chat_bubble"}, {"ratings", "star"}, {"messages", "mail"},
            {"marketentries", "shopping_cart"}};
        // A missing count still gets its entry, with value 0, so the strip keeps the same length
        // and order for each user.
        QVariantList counters;
        for (const auto &[column, icon] : strip)
            counters << QVariantMap{{u"column"_qs, QString::fromUtf8(column)},
                                    {u"icon"_qs, QString::fromUtf8(icon)},
                                    {u"value"_qs, userNumber(row, column)}};
        return counters;
    }
    default:
        return {};
    }
}

QVariantList AdminUsersModel::sortEntries() const
{
    QVariantList entries;
    for (const services::UserSortEntry &entry : services::userSortEntries())
        entries << QVariantMap{{u"titleKey"_qs, QString::fromUtf8(entry.titleKey)},
                               {u"column"_qs, QString::fromUtf8(entry.column)}};
    return entries;
}

void AdminUsersModel::setQuery(const QString &query)
{
    // The same text again would otherwise reset the model and make the views rebuild their rows
    // for nothing.
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
    applyFilter();
}

QVariantList AdminUsersModel::buckets() const
{
    QVariantList buckets;
    for (const services::UserBucket &bucket : m_buckets)
        buckets << QVariantMap{{u"label"_qs, bucket.label},
                               {u"count"_qs, bucket.count},
                               {u"barLabel"_qs, services::userBucketBarLabel(bucket.count, int(m_shown.size()))}};
    return buckets;
}

void AdminUsersModel::applyFilter()
{
    // m_shown may change only between these two calls, because views read the row count and data
    // again when the reset ends. The buckets are counted from the new m_shown, so shownChanged()
    // comes last.
    beginResetModel();
    m_shown = m_table.filter(m_query);
    endResetModel();
    m_buckets = m_table.buckets(m_shown);
    emit shownChanged();
}

// The sort is copied in, so the query and the later setRows() use the same column whatever happens
// to m_sort during the wait.
QCoro::Task<> runAdminUsersLoad(QPointer<AdminUsersModel> self, services::UserSort sort)
{
    const int serial = ++self->m_loadSerial;
    self->m_loading = true;
    emit self->loadingChanged();
    auto query = infrastructure::CloudQuery::from(u"user_stats"_qs).select(u"*"_qs);
    query.order(sort.column, sort.ascending);
    auto read = readAdminRows(std::move(query));
    AdminRows answer = co_await std::move(read);
    // An outdated answer leaves m_loading alone: it belongs to the newer read, which clears it
    // when its own answer arrives.
    if (!self || serial != self->m_loadSerial)
        co_return;
    self->m_loading = false;
    emit self->loadingChanged();
    // A failure goes only to the log; the rows shown before stay as they are.
    if (!answer.failure.isEmpty()) {
        domain::logger.error(u"Error loading users"_qs, answer.failure);
        co_return;
    }
    // applyFilter() has to follow directly, with no await in between, because the positions in
    // m_shown still refer to the former rows.
    self->m_table.setRows(std::move(answer.rows), sort.column, QDateTime::currentDateTimeUtc());
    self->applyFilter();
}

void AdminUsersModel::load()
{
    runAdminUsersLoad(QPointer(this), m_sort);
}

void AdminUsersModel::chooseSort(const QString &column)
{
    // Set before load(), which passes m_sort on to the read. The shown rows keep their old order
    // until the answer arrives.
    m_sort = services::chooseSortColumn(m_sort, column);
    emit sortChanged();
    load();
}

// Touches no state of the model, so reads for several users can overlap; the user id goes back
// with the signal to tell the answers apart.
QCoro::Task<> runAdminGardensLoad(QPointer<AdminUsersModel> self, QString userId)
{
    auto query = infrastructure::CloudQuery::from(u"gardens"_qs).select(u"id, name, garden_type"_qs);
    query.eq(u"user_id"_qs, userId);
    auto read = readAdminRows(std::move(query));
    const AdminRows answer = co_await std::move(read);
    // After a failure no gardensLoaded() follows. A user without gardens does get the signal, with
    // an empty list.
    if (!answer.failure.isEmpty()) {
        domain::logger.error(u"Failed loading user gardens"_qs, answer.failure);
        co_return;
    }
    if (!self)
        co_return;
    QVariantList gardens;
    for (const Json &row : answer.rows) {
        const QString name = services::userRowText(row, "name");
        // The id falls back to 0 when it is missing or not a number, and an empty name becomes
        // "Unnamed".
        gardens << QVariantMap{{u"id"_qs, userNumber(row, "id")}, {u"name"_qs, name.isEmpty() ? u"Unnamed"_qs : name}};
    }
    emit self->gardensLoaded(userId, gardens);
}

void AdminUsersModel::loadGardens(const QString &userId)
{
    runAdminGardensLoad(QPointer(this), userId);
}

void AdminUsersModel::prepareGarden(qint64 gardenId)
{
    // Only sends the event; the garden itself arrives later through the bloc's state. Without a
    // bloc to send to, nothing happens.
    if (const GardenBlocAccess bloc = appGardenBloc(); bloc.send)
        bloc.send(application::LoadGardenByIdEvent{gardenId});
}

} // namespace hortana::presentation
