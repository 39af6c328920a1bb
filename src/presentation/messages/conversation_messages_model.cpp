// One conversation's messages, merged live.
#include "presentation/messages/conversation_messages_model.h"

#include "app/i18n/locale_format.h"
#include "app/i18n/localization.h"
#include "app/messages/message_service.h"
#include "app/navigation/scheduler.h"
#include "app/startup/app_startup.h"
#include "application/badges/badge_cubit.h"
#include "domain/core/logger.h"
#include "infrastructure/preferences/key_value_store.h"
#include "infrastructure/repositories/message/message_repository.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace hortana::presentation {

using infrastructure::MessageModel;

namespace {

// The conversation is marked read this long after it opens.
constexpr int readDelayMs = 300;
// A pinned message not held is looked for in at most this many older pages.
constexpr int pinnedSearchPages = 5;

// Holds one conversation newest first and keeps it current from paging, a change stream and the
// user's own sends. start() restores the draft, loads the first page and then opens the stream;
// applyEvent() merges each event as a full snapshot, while loadOlder() appends behind the oldest
// row. send() shows a local copy at once, which settleSent(), failSent() or the stream resolves.
// replaceRows() turns a wanted list into row signals. The coroutines take a QPointer and test it
// after waiting, since the page may be gone. The conversation id must be set before start().
std::optional<ConversationMessagesModel::Backend> &installedBackend()
{
    static std::optional<ConversationMessagesModel::Backend> backend;
    return backend;
}

// The app's message service, preferences and clock.
ConversationMessagesModel::Backend appBackend()
{
    // Each function is filled in only if its service is registered, and callers test for unset
    // ones. The lambdas hold shared pointers, so a service lives at least as long as the backend
    // that uses it.
    ConversationMessagesModel::Backend built;
    built.now = [] { return QDateTime::currentDateTime(); };
    built.scheduler = std::make_shared<app::QtScheduler>();
    built.messagesOf = &app::MessageService::messagesOf;
    built.language = [] {
        const app::Localization *localization = app::Localization::instance();
        return localization ? localization->locale() : u"en"_qs;
    };
    app::AppStartup *startup = app::AppStartup::instance();
    if (!startup)
        return built;
    app::ServiceLocator &services = startup->services();
    if (services.isRegistered<infrastructure::CloudService>()) {
        std::shared_ptr<infrastructure::CloudService> cloud = services.get<infrastructure::CloudService>();
        // The session is read at each call, so a change of user is seen without rebuilding the
        // backend.
        built.userId = [cloud] {
            const auto session = cloud->auth().currentSession();
            return session ? session->user.id : QString();
        };
    }
    if (services.isRegistered<app::MessageService>()) {
        const std::shared_ptr<app::MessageService> service = services.get<app::MessageService>();
        built.fetchPage = [service](QString id, std::optional<QDateTime> before) {
            return service->fetchMessagesPage(std::move(id), std::move(before));
        };
        built.stream = [service](QString id) { return service->streamMessages(id); };
        built.markRead = [service](QString id) { return service->markConversationAsRead(std::move(id)); };
    }
    if (services.isRegistered<infrastructure::MessageRepository>()) {
        const std::shared_ptr<infrastructure::MessageRepository> repository =
            services.get<infrastructure::MessageRepository>();
        built.fetchPinned = [repository](QString id) { return repository->fetchPinnedMessages(std::move(id)); };
    }
    if (services.isRegistered<app::MessageService>()) {
        const std::shared_ptr<app::MessageService> service = services.get<app::MessageService>();
        built.send = [service](QString receiver, QString text) {
            return service->sendMessage(std::move(receiver), std::move(text));
        };
    }
    if (services.isRegistered<application::BadgeCubit>()) {
        const std::shared_ptr<application::BadgeCubit> badges = services.get<application::BadgeCubit>();
        built.refreshBadges = [badges] { return badges->refresh(); };
    }
    if (services.isRegistered<infrastructure::KeyValueStore>()) {
        std::shared_ptr<infrastructure::KeyValueStore> store = services.get<infrastructure::KeyValueStore>();
        built.readDraft = [store](const QString &key) { return store->getString(key); };
        built.writeDraft = [store](const QString &key, const QString &text) { (void)store->setString(key, text); };
        built.removeDraft = [store](const QString &key) { (void)store->remove(key); };
    }
    return built;
}

void logError(const QString &message, const domain::FailurePtr &failure)
{
    domain::logger.error(message, failure ? failure->toString() : QString());
}

bool sameShown(const MessageModel &a, const MessageModel &b)
{
    // These four fields decide whether an event changes a held message and whether its row is
    // announced to the views.
    return a.text == b.text && a.pinned == b.pinned && a.isEdited == b.isEdited && a.readAt == b.readAt;
}

} // namespace

ConversationMessagesModel::ConversationMessagesModel(QObject *parent) : QAbstractListModel(parent) {}

ConversationMessagesModel::~ConversationMessagesModel()
{
    // A nonzero ticket means the delayed read mark is still waiting; the callback sets it to 0
    // when it runs.
    if (m_readTicket && backend().scheduler)
        backend().scheduler->cancel(m_readTicket);
}

void ConversationMessagesModel::install(std::optional<Backend> backend)
{
    installedBackend() = std::move(backend);
}

const ConversationMessagesModel::Backend &ConversationMessagesModel::backend() const
{
    // The installed backend wins at each call; the app's own is built once per model, at first
    // use, and then kept.
    if (installedBackend())
        return *installedBackend();
    if (!m_appBackend)
        m_appBackend = appBackend();
    return *m_appBackend;
}

int ConversationMessagesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ConversationMessagesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows[index.row()];
    const MessageModel &message = row.message;
    // Stored times come in UTC, local copies in local time: both show in local time.
    const QDateTime local = message.createdAt.toLocalTime();
    // Rows run newest first, so the next row is the older neighbour. A message carries the day
    // divider when that neighbour falls on another local day or when it is the oldest one held;
    // otherwise there is no value. The number is the days back from today: a message of 12 March
    // read on the 14th gives 2.
    const auto dividerDays = [&]() -> std::optional<qint64> {
        const bool oldest = index.row() == m_rows.size() - 1;
        if (!oldest && m_rows[index.row() + 1].message.createdAt.toLocalTime().date() == local.date())
            return std::nullopt;
        const QDate today = backend().now ? backend().now().toLocalTime().date() : QDate::currentDate();
        return local.date().daysTo(today);
    };
    switch (role) {
    case MessageIdRole:
        return message.id;
    case SenderIdRole:
        return message.senderId;
    case ContentRole:
        return message.text;
    case OwnRole:
        // The empty check keeps a message without a sender from counting as own while nobody is
        // signed in, when userId() is empty too.
        return !message.senderId.isEmpty() && message.senderId == userId();
    case TimeTextRole:
        return local.toString(u"HH:mm"_qs);
    case IsReadRole:
        return message.readAt.has_value();
    case PinnedRole:
        return message.pinned;
    case IsEditedRole:
        return message.isEdited;
    case PendingRole:
        // A local copy is pending until it fails; stored messages have no local key and are
        // neither pending nor failed.
        return !row.localKey.isEmpty() && !row.failed;
    case FailedRole:
        return row.failed;
    case DividerKindRole: {
        const std::optional<qint64> days = dividerDays();
        if (!days)
            return QString();
        if (*days == 0)
            return u"today"_qs;
        if (*days == 1)
            return u"yesterday"_qs;
        // Two to six days back are given as a day count, from seven on as a date.
        return *days > 6 ? u"date"_qs : u"days"_qs;
    }
    case DividerDaysRole:
        return dividerDays().value_or(0);
    case DividerDateRole:
        return app::LocaleFormat::date(message.createdAt, u"yMMMMd"_qs,
                                       backend().language ? backend().language() : u"en"_qs);
    case LinkedEntitiesRole:
        return message.linkedEntities ? QString::fromStdString(message.linkedEntities->dump()) : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> ConversationMessagesModel::roleNames() const
{
    return {{MessageIdRole, "messageId"},     {SenderIdRole, "senderId"},       {ContentRole, "content"},
            {OwnRole, "own"},                 {TimeTextRole, "timeText"},       {IsReadRole, "isRead"},
            {PinnedRole, "pinned"},           {IsEditedRole, "isEdited"},       {PendingRole, "pending"},
            {FailedRole, "failed"},           {DividerKindRole, "dividerKind"}, {DividerDaysRole, "dividerDays"},
            {DividerDateRole, "dividerDate"}, {LinkedEntitiesRole, "linkedEntities"}};
}

void ConversationMessagesModel::setConversationId(const QString &id)
{
    if (id == m_conversationId)
        return;
    // Only notifies: rows, stream and draft stay those that start() loaded.
    m_conversationId = id;
    emit conversationChanged();
}

void ConversationMessagesModel::setOtherUserId(const QString &id)
{
    if (id == m_otherUserId)
        return;
    m_otherUserId = id;
    emit conversationChanged();
}

QString ConversationMessagesModel::userId() const
{
    return backend().userId ? backend().userId() : QString();
}

void ConversationMessagesModel::setDraft(const QString &text)
{
    if (text == m_draft)
        return;
    m_draft = text;
    // Every change at once, so the draft survives whatever ends the page.
    if (m_started && backend().writeDraft)
        backend().writeDraft(draftKey(), text);
    emit draftChanged();
}

void ConversationMessagesModel::setHasNewMessages(bool value)
{
    // Unchanged values return early, so a binding that writes back what it read causes no signal
    // loop.
    if (value == m_hasNewMessages)
        return;
    m_hasNewMessages = value;
    emit hasNewMessagesChanged();
}

void ConversationMessagesModel::setLoadingMore(bool loading)
{
    if (loading == m_loadingMore)
        return;
    m_loadingMore = loading;
    emit loadingChanged();
}

// Searches by key, which callers use for stored message ids and local keys alike; -1 means no such
// row.
int ConversationMessagesModel::rowOfKey(const QString &key) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].key() == key)
            return int(i);
    }
    return -1;
}

void ConversationMessagesModel::start()
{
    if (m_started)
        return;
    if (backend().readDraft) {
        // Assigned directly while m_started is still false, so the stored draft is not written
        // back to where it came from. Typing is saved only from start() on; before that it could
        // overwrite a draft not yet read.
        if (const std::optional<QString> draft = backend().readDraft(draftKey()); draft && *draft != m_draft) {
            m_draft = *draft;
            emit draftChanged();
        }
    }
    m_started = true;
    loadFirstPage(this);
    loadPinned(this);
    // Waiting a moment before marking read lets the destructor cancel the ticket if the page
    // closes again within the delay.
    if (backend().scheduler && backend().markRead) {
        QPointer<ConversationMessagesModel> self(this);
        m_readTicket = backend().scheduler->schedule(readDelayMs, [self] {
            if (self) {
                self->m_readTicket = 0;
                markRead(self);
            }
        });
    }
}

QCoro::Task<> loadFirstPage(QPointer<ConversationMessagesModel> self)
{
    if (!self->backend().fetchPage)
        co_return;
    const auto page = co_await self->backend().fetchPage(self->m_conversationId, std::nullopt);
    if (!self)
        co_return;
    if (!page) {
        // A failed first page ends here: firstPageLoaded is not emitted and no stream is opened.
        logError(u"Failed to load messages"_qs, page.error());
        co_return;
    }
    QList<ConversationMessagesModel::Row> rows = std::move(self->m_rows);
    for (const MessageModel &message : *page)
        rows.append({message, {}, false});
    self->replaceRows(std::move(rows));
    emit self->firstPageLoaded();
    if (!self->backend().stream)
        co_return;
    self->m_stream = self->backend().stream(self->m_conversationId);
    if (!self->m_stream)
        co_return;
    // The model is the connection's context object, so Qt drops the connection when the model is
    // destroyed and the raw pointer in the lambda is not used after that.
    QObject::connect(self->m_stream.get(), &infrastructure::CloudChangeStream::rowsChanged, self.data(),
                     [model = self.data()](const nlohmann::ordered_json &rows) {
                         model->applyEvent(model->backend().messagesOf ? model->backend().messagesOf(rows)
                                                                       : QList<MessageModel>());
                     });
}

void ConversationMessagesModel::loadOlder()
{
    // loadOlderPage() reads the last row, so the list must not be empty. The loading flag keeps a
    // second request, such as from further scrolling, from fetching the same page twice.
    if (m_loadingMore || !m_hasMore || m_rows.isEmpty())
        return;
    loadOlderPage(this);
}

QCoro::Task<> loadOlderPage(QPointer<ConversationMessagesModel> self)
{
    if (!self->backend().fetchPage)
        co_return;
    // Set before the first wait. A QCoro task runs at once up to that point, so the flag already
    // holds when loadOlder() returns.
    self->setLoadingMore(true);
    // The last row is the oldest, and its time is the cursor for the next page.
    const QDateTime before = self->m_rows.last().message.createdAt;
    const auto page = co_await self->backend().fetchPage(self->m_conversationId, before);
    if (!self)
        co_return;
    if (!page) {
        logError(u"Failed to load older messages"_qs, page.error());
        self->setLoadingMore(false);
        co_return;
    }
    // An empty page is the sign that the history has ended; a failed one leaves m_hasMore as it
    // is, so a later scroll tries again.
    if (page->isEmpty()) {
        self->m_hasMore = false;
        self->setLoadingMore(false);
        emit self->loadingChanged();
        co_return;
    }
    // Messages already held are dropped by id, so an overlapping page does not show a row twice.
    QSet<QString> held;
    for (const ConversationMessagesModel::Row &row : std::as_const(self->m_rows))
        held.insert(row.message.id);
    QList<MessageModel> older;
    for (const MessageModel &message : *page) {
        if (!held.contains(message.id))
            older.append(message);
    }
    if (!older.isEmpty()) {
        const int first = int(self->m_rows.size());
        // The range is inclusive: with 30 rows held and 20 older ones it runs from 30 to 49, and
        // row 29 is then refreshed below.
        self->beginInsertRows({}, first, first + int(older.size()) - 1);
        for (const MessageModel &message : older)
            self->m_rows.append({message, {}, false});
        self->endInsertRows();
        // The formerly oldest message may lose its divider.
        self->dataChanged(self->index(first - 1), self->index(first - 1));
    }
    self->setLoadingMore(false);
}

// Calls markRead without testing it; start() schedules this only when the function is set.
QCoro::Task<> markRead(QPointer<ConversationMessagesModel> self)
{
    const auto marked = co_await self->backend().markRead(self->m_conversationId);
    if (self && !marked)
        logError(u"Failed to mark the conversation read"_qs, marked.error());
}

void ConversationMessagesModel::applyEvent(const QList<MessageModel> &event)
{
    if (m_rows.isEmpty())
        return;
    // The event is the whole conversation: what it lacks was deleted. Local copies stay
    // until their send answers, unless the event already holds the stored message of one.
    QHash<QString, const Row *> held;
    // Points into m_rows, which must stay unchanged until the comparison with the event is done.
    // Local copies are left out because the event cannot know their keys.
    for (const Row &row : std::as_const(m_rows)) {
        if (row.localKey.isEmpty())
            held.insert(row.message.id, &row);
    }
    const QString me = userId();
    QList<Row> next;
    QList<const MessageModel *> arrived;
    bool changed = false;
    bool pinsChanged = false;
    for (const MessageModel &message : event) {
        const auto found = held.constFind(message.id);
        if (found == held.cend()) {
            arrived.append(&message);
            changed = true;
            pinsChanged = pinsChanged || message.pinned;
        } else if (!sameShown((*found)->message, message)) {
            changed = true;
            pinsChanged = pinsChanged || (*found)->message.pinned != message.pinned;
        }
        next.append({message, {}, false});
    }
    // The event tells that a pin changed, but the banner's list comes from its own query, so that
    // is run again.
    if (pinsChanged)
        loadPinned(this);
    for (const Row &row : std::as_const(m_rows)) {
        if (row.localKey.isEmpty())
            continue;
        // A sent copy whose stored message came in with this event gives way to it.
        const bool stored = !row.failed && std::any_of(arrived.cbegin(), arrived.cend(), [&](const MessageModel *m) {
            return m->senderId == me && m->text == row.message.text;
        });
        if (stored) {
            changed = true;
            continue;
        }
        next.append(row);
    }
    // A deletion sets no flag and shows only in the count: with three rows held and two in the
    // event, `next` has 2 against 3 and the merge goes on.
    if (!changed && next.size() == m_rows.size())
        return;
    // Local copies were appended at the end and need sorting into place by time. The stable sort
    // keeps messages of the same time in their order, so they don't swap places from one event to
    // the next.
    std::stable_sort(next.begin(), next.end(),
                     [](const Row &a, const Row &b) { return a.message.createdAt > b.message.createdAt; });
    // Noted first and announced after replaceRows(), so that listeners find the new rows in the
    // model.
    const bool newOnes = !arrived.isEmpty();
    replaceRows(std::move(next));
    if (newOnes)
        emit newMessagesArrived();
}

// Makes m_rows equal to `next` in small steps, so that views keep their scroll position and
// delegates where they can. From [B, A] to [C, A], B is removed, C is inserted at 0 and A is left
// alone. `next` must already be sorted newest first.
void ConversationMessagesModel::replaceRows(QList<Row> next)
{
    // Rows that go, from the end so the indices stay right.
    QSet<QString> kept;
    for (const Row &row : std::as_const(next))
        kept.insert(row.key());
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (!kept.contains(m_rows[i].key())) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }
    // What stayed is in the same order in `next`: walk it, inserting what is new and
    // replacing what changed.
    for (int i = 0; i < next.size(); ++i) {
        // The row is stored even when it looks the same, so fields outside sameShown() are kept
        // current, but only a visible difference is signalled.
        if (i < m_rows.size() && m_rows[i].key() == next[i].key()) {
            const bool shownAlike = sameShown(m_rows[i].message, next[i].message) && m_rows[i].failed == next[i].failed;
            m_rows[i] = next[i];
            if (!shownAlike)
                emit dataChanged(index(i), index(i));
            continue;
        }
        // The key sits further down, so inserting it here would show it twice. From [B, A] to [A,
        // B], A is found at row 1 while i is 0, and the model is reset.
        if (rowOfKey(next[i].key()) > i) {
            // Out of order (a clock that jumped): start over.
            beginResetModel();
            m_rows = std::move(next);
            endResetModel();
            return;
        }
        beginInsertRows({}, i, i);
        m_rows.insert(i, next[i]);
        endInsertRows();
    }
    // Dividers depend on the neighbours.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {DividerKindRole, DividerDaysRole});
}

QVariantList ConversationMessagesModel::pinnedMessages() const
{
    QVariantList list;
    for (const MessageModel &message : m_pinned)
        list.append(QVariantMap{{u"id"_qs, message.id}, {u"content"_qs, message.text}});
    return list;
}

QCoro::Task<> loadPinned(QPointer<ConversationMessagesModel> self)
{
    if (!self->backend().fetchPinned)
        co_return;
    const auto pinned = co_await self->backend().fetchPinned(self->m_conversationId);
    if (!self)
        co_return;
    if (!pinned) {
        // The banner keeps what it showed.
        logError(u"Failed to load pinned messages"_qs, pinned.error());
        co_return;
    }
    // The index is brought back into range before the signal: with index 2 and only two pins left
    // it becomes 0.
    self->m_pinned = *pinned;
    if (self->m_pinnedIndex >= self->m_pinned.size())
        self->m_pinnedIndex = 0;
    emit self->pinnedChanged();
}

void ConversationMessagesModel::showNextPinned()
{
    if (m_pinned.isEmpty())
        return;
    if (m_pinnedIndex >= m_pinned.size())
        m_pinnedIndex = 0;
    // Jumps to the current pin first, then moves on, so the next tap takes the one after it. With
    // three pins, index 2 is followed by (2 + 1) % 3 = 0; a single pin keeps its index.
    locate(this, m_pinned[m_pinnedIndex].id);
    if (m_pinned.size() > 1) {
        m_pinnedIndex = (m_pinnedIndex + 1) % int(m_pinned.size());
        emit pinnedChanged();
    }
}

QCoro::Task<> locate(QPointer<ConversationMessagesModel> self, QString messageId)
{
    for (int round = 0; round < pinnedSearchPages; ++round) {
        // The held rows are tried before a page is fetched, so a message already loaded is located
        // without waiting. The search gives up quietly when the history has ended or another load
        // is running.
        if (const int row = self->rowOfKey(messageId); row >= 0) {
            emit self->located(row);
            co_return;
        }
        if (!self->m_hasMore || self->m_loadingMore || self->m_rows.isEmpty())
            co_return;
        co_await loadOlderPage(self);
        if (!self)
            co_return;
    }
    // Beyond five older pages the view stays where it is.
}

void ConversationMessagesModel::leave()
{
    if (m_leaving)
        return;
    // Set once and not cleared, so repeated back gestures start one badge refresh and emit left()
    // once.
    m_leaving = true;
    leavePage(this);
}

QCoro::Task<> leavePage(QPointer<ConversationMessagesModel> self)
{
    // left() waits for the refresh, so the page that follows opens with the badges already asked
    // for anew; without the function it is emitted at once.
    if (self->backend().refreshBadges)
        co_await self->backend().refreshBadges();
    if (self)
        emit self->left();
}

// Returns true as soon as the local copy is shown, not when the message is delivered; a later
// failure is told by sendFailed(). Blank text or no signed-in user returns false and leaves the
// draft alone.
bool ConversationMessagesModel::send()
{
    const QString text = m_draft.trimmed();
    const QString me = userId();
    if (text.isEmpty() || me.isEmpty())
        return false;
    // The counter gives each copy its own key, "local:1", then "local:2", so equal texts stay
    // separate rows.
    const QString localKey = u"local:%1"_qs.arg(++m_localCount);
    MessageModel copy;
    copy.senderId = me;
    copy.text = text;
    copy.createdAt = backend().now ? backend().now() : QDateTime::currentDateTime();
    QList<Row> rows = m_rows;
    rows.prepend({copy, localKey, false});
    replaceRows(std::move(rows));
    // The order matters: setDraft() writes the empty text to the store, and removing the key
    // afterwards leaves no empty entry. Both come before sending, because failSent() may put the
    // text back at once and a later removal would delete it from the store.
    setDraft(QString());
    if (backend().removeDraft)
        backend().removeDraft(draftKey());
    sendLocalCopy(this, localKey, text);
    return true;
}

QCoro::Task<> sendLocalCopy(QPointer<ConversationMessagesModel> self, QString localKey, QString text)
{
    if (!self->backend().send) {
        self->failSent(localKey, text);
        co_return;
    }
    const auto sent = co_await self->backend().send(self->m_otherUserId, text);
    if (!self)
        co_return;
    if (!sent) {
        logError(u"Failed to send message"_qs, sent.error());
        self->failSent(localKey, text);
        co_return;
    }
    self->settleSent(localKey, *sent);
}

void ConversationMessagesModel::settleSent(const QString &localKey, const std::optional<MessageModel> &stored)
{
    const int row = rowOfKey(localKey);
    if (row < 0)
        return; // the change stream brought the stored message first
    QList<Row> rows = m_rows;
    // The stored message takes the copy's place unless the stream already brought it, in which
    // case only the copy goes. The same happens when the send succeeds without returning a
    // message.
    if (stored && rowOfKey(stored->id) < 0)
        rows[row] = {*stored, {}, false};
    else
        rows.removeAt(row);
    // The stored time can differ from the local clock's, so the row may have to move.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row &a, const Row &b) { return a.message.createdAt > b.message.createdAt; });
    replaceRows(std::move(rows));
}

void ConversationMessagesModel::failSent(const QString &localKey, const QString &text)
{
    const int row = rowOfKey(localKey);
    // The copy stays in the list, marked as failed. The row is missing if the stream has already
    // replaced it.
    if (row >= 0 && !m_rows[row].failed) {
        m_rows[row].failed = true;
        emit dataChanged(index(row), index(row), {FailedRole, PendingRole});
    }
    // Nothing is lost: the text goes back into the input and the draft.
    if (m_draft.trimmed().isEmpty())
        setDraft(text);
    emit sendFailed();
}

} // namespace hortana::presentation
