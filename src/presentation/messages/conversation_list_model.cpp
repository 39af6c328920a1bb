// The conversation list.
#include "presentation/messages/conversation_list_model.h"

#include "app/i18n/locale_format.h"
#include "app/startup/app_startup.h"
#include "app/navigation/snack_bar_helper.h"
#include "infrastructure/repositories/message/message_repository.h"
#include "presentation/core/connectivity_status.h"
#include "presentation/core/snack_bars.h"

namespace hortana::presentation {

using infrastructure::ConversationPreview;

namespace {

// Fetches conversation previews and shows them as list rows with a load status. load() sets
// "loading" and starts the loadConversations() coroutine, which swaps the rows in one reset and
// ends in "loaded" or "error"; data() derives the display texts from the stored previews at each
// read. Clock, fetch and avatar host come through backend(): the installed one held here for all
// models, else one that each model builds from the app's services.
std::optional<ConversationListModel::Backend> &installedListBackend()
{
    static std::optional<ConversationListModel::Backend> backend;
    return backend;
}

ConversationListModel::Backend appListBackend()
{
    ConversationListModel::Backend built;
    built.now = [] { return QDateTime::currentDateTime(); };
    app::AppStartup *startup = app::AppStartup::instance();
    // Without a running app or a message repository `fetch` stays unset, which loadConversations()
    // reports as an error instead of calling it.
    if (!startup)
        return built;
    built.placeholderAvatarHost = startup->config().placeholderAvatarHost;
    if (!startup->services().isRegistered<infrastructure::MessageRepository>())
        return built;
    const std::shared_ptr<infrastructure::MessageRepository> messages =
        startup->services().get<infrastructure::MessageRepository>();
    built.fetch = [messages] { return messages->fetchConversations(); };
    return built;
}

} // namespace

ConversationListModel::ConversationListModel(QObject *parent) : QAbstractListModel(parent) {}

void ConversationListModel::install(std::optional<Backend> backend)
{
    installedListBackend() = std::move(backend);
}

const ConversationListModel::Backend &ConversationListModel::backend() const
{
    // Looked up at each call, so an installed backend takes effect in models that already exist,
    // and installing std::nullopt brings back the app's own.
    if (installedListBackend())
        return *installedListBackend();
    // Built at first use and kept for the model's lifetime: services registered later are not
    // picked up.
    if (!m_appBackend)
        m_appBackend = appListBackend();
    return *m_appBackend;
}

int ConversationListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QString ConversationListModel::timeText(const QDateTime &time, const QDateTime &now)
{
    if (!time.isValid())
        return {};
    // Counts full 24-hour spans, not calendar days: 50 hours are 180000 / 86400 = 2 and show the
    // weekday, while 23:00 read at 01:00 gives 0 and shows the clock time. A time ahead of `now`
    // gives 0 or less and shows the clock time too.
    const qint64 days = time.secsTo(now) / 86400;
    if (days <= 0)
        return time.toLocalTime().toString(u"HH:mm"_qs);
    if (days <= 6)
        return app::LocaleFormat::date(time, u"E"_qs);
    return app::LocaleFormat::date(time, u"yMd"_qs);
}

QString ConversationListModel::avatarOf(const QString &address, const QString &placeholderHost)
{
    // The host is tested for emptiness first because contains() with an empty string is true for
    // any address, which would turn every avatar into the greenhorn picture.
    if (address.trimmed().isEmpty() || (!placeholderHost.isEmpty() && address.contains(placeholderHost)))
        return u"assets/avatars/greenhorn.jpg"_qs;
    return address;
}

QVariant ConversationListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ConversationPreview &row = m_rows[index.row()];
    switch (role) {
    case ConversationIdRole:
        return row.conversationId;
    case OtherUserIdRole:
        return row.otherUserId;
    case NameRole:
        return row.otherUserName.trimmed().isEmpty() ? u"Unknown"_qs : row.otherUserName;
    case AvatarRole:
        return avatarOf(row.otherUserAvatar, backend().placeholderAvatarHost);
    case LastMessageRole:
        return row.lastMessage;
    case TimeTextRole:
        return timeText(row.lastMessageTime, backend().now ? backend().now() : QDateTime::currentDateTime());
    case UnreadCountRole:
        return row.unreadCount;
    case MarkRole:
        // The user's own last message decides the mark before the unread count is looked at.
        if (row.lastMessageIsMine)
            return row.lastMessageReadByOther ? u"read"_qs : u"sent"_qs;
        return row.unreadCount > 0 ? u"unread"_qs : u"none"_qs;
    case LastSeenRole:
        return row.otherUserLastSeen ? QVariant(*row.otherUserLastSeen) : QVariant();
    default:
        return {};
    }
}

QHash<int, QByteArray> ConversationListModel::roleNames() const
{
    return {{ConversationIdRole, "conversationId"}, {OtherUserIdRole, "otherUserId"}, {NameRole, "name"},
            {AvatarRole, "avatarUrl"},            {LastMessageRole, "lastMessage"},  {TimeTextRole, "timeText"},
            {UnreadCountRole, "unreadCount"},     {MarkRole, "mark"},                {LastSeenRole, "lastSeen"}};
}

void ConversationListModel::setStatus(const QString &status, const QString &error)
{
    // Status and error text share one signal, so both are stored before it is emitted. Leaving out
    // the error clears the old one.
    if (status == m_status && error == m_errorText)
        return;
    m_status = status;
    m_errorText = error;
    emit statusChanged();
}

void ConversationListModel::load()
{
    setStatus(u"loading"_qs);
    loadConversations(this);
}

QCoro::Task<> loadConversations(QPointer<ConversationListModel> self)
{
    if (!self->backend().fetch) {
        self->setStatus(u"error"_qs, u"tNO_INTERNET"_qs);
        co_return;
    }
    // Only the newest load's answer counts.
    const int generation = ++self->m_generation;
    // The model can be destroyed or load() called again while this waits, so both are checked
    // before anything is touched. With two loads running, the first resumes with generation 1
    // against 2 and leaves quietly; the second sets the status.
    const auto fetched = co_await self->backend().fetch();
    if (!self || generation != self->m_generation)
        co_return;
    if (!fetched)
        self->setStatus(u"error"_qs, domain::failureName(fetched.error()));
    else {
        // The rows are in place before "loaded" is announced, so whoever reacts to the status
        // finds them.
        self->beginResetModel();
        self->m_rows = *fetched;
        self->endResetModel();
        self->setStatus(u"loaded"_qs);
    }
    // Offline, a failed or empty list says so with a way to try again; the bar stays until
    // it is used or replaced.
    const bool online = self->backend().online ? self->backend().online() : ConnectivityStatus::instance().online();
    if ((!fetched || self->m_rows.isEmpty()) && !online) {
        if (const std::shared_ptr<app::SnackBarQueue> queue = SnackBars::queue()) {
            // The snack bar can outlive the page, so its retry holds a weak pointer and does
            // nothing once the model is gone.
            app::SnackBarHelper::showOfflineSnackbar(*queue, [weak = QPointer<ConversationListModel>(self)] {
                if (weak)
                    weak->load();
            });
        }
    }
}

} // namespace hortana::presentation
