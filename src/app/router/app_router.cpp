// The app's router.
#include "app/router/app_router.h"

#include "domain/core/logger.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

namespace hortana::app {

namespace {

// Keeps the stack of shown pages, announces each change by signals, and lets coroutines wait for
// the result a page is closed with. A route of the table is first checked and completed, then put
// to the guard, which may turn it into sign-in, and then placed on the stack. A waiting push and
// its entry share one Outcome: the entry fills it in finish(), the waiter reads it when resumed.
// The stack is changed and announced before a leaving entry is finished and handed to
// deleteLater(), so listeners see the new stack while the old entry still exists.
struct OutcomeAwaiter
{
    std::shared_ptr<RouteEntry::Outcome> outcome;

    // An outcome that is already done, as a refused push gets, is not waited for: the coroutine
    // runs straight on.
    [[nodiscard]] bool await_ready() const noexcept { return outcome->done; }
    // There is room for one handle, so an outcome may have one waiter; a second would overwrite
    // the first, which would then never resume.
    void await_suspend(std::coroutine_handle<> handle) noexcept { outcome->waiter = handle; }
    [[nodiscard]] std::optional<QVariant> await_resume() const { return outcome->result; }
};

// Runs at once when called, as a QCoro task does, and stops at the co_await until the entry is
// finished. The awaiter holds its own reference, because the entry may be deleted before the
// coroutine resumes.
QCoro::Task<AppRouter::Result> resultOf(std::shared_ptr<RouteEntry::Outcome> outcome)
{
    // A named awaiter: g++ 12 destroys a temporary one of a co_await expression twice,
    // which dropped a reference to the outcome the page's entry still held.
    OutcomeAwaiter awaiter{std::move(outcome)};
    const AppRouter::Result result = co_await awaiter;
    co_return result;
}

} // namespace

RouteEntry::RouteEntry(PageRouteInfo route, QObject *parent)
    : QObject(parent)
    , m_route(std::move(route))
    , m_outcome(std::make_shared<Outcome>())
{
}

RouteEntry::~RouteEntry()
{
    // An entry deleted without being popped, as when the router goes away, still ends its waiting
    // push, with no result.
    finish(std::nullopt);
}

QString RouteEntry::path() const
{
    return isPlainPage() ? QString() : RouteTable::pathOf(m_route);
}

// Has to run before the entry is placed: the properties are CONSTANT to QML, which would not be
// told of a later change.
void RouteEntry::setPlainPage(QString page, QVariantMap properties)
{
    m_plainPage = std::move(page);
    m_properties = std::move(properties);
}

QString RouteEntry::page() const
{
    if (isPlainPage())
        return m_plainPage;
    const RouteDef *def = RouteTable::find(m_route.name);
    return def ? def->page : QString();
}

void RouteEntry::setLeaveVetoed(bool vetoed)
{
    if (vetoed == m_leaveVetoed)
        return;
    m_leaveVetoed = vetoed;
    emit leaveVetoedChanged();
}

void RouteEntry::finish(std::optional<QVariant> result)
{
    // The first result counts. An entry popped with a value keeps it, because the destructor's
    // later call with none stops here.
    if (m_outcome->done)
        return;
    m_outcome->done = true;
    m_outcome->result = std::move(result);
    // Taking the handle out leaves none behind, so the coroutine is resumed at most once.
    if (const auto waiter = std::exchange(m_outcome->waiter, {})) {
        // Resumed from the event loop, so the popping caller finishes first.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }
}

AppRouter::AppRouter(AuthGuard guard, QObject *parent)
    : QObject(parent)
    , m_guard(std::move(guard))
{
}

AppRouter::~AppRouter()
{
    // The member list is emptied first, so nothing that runs while the entries are deleted finds a
    // dying one on the stack.
    qDeleteAll(std::exchange(m_stack, {}));
}

// Gives false so that a caller can record the error and refuse in one statement.
bool AppRouter::fail(const QString &error)
{
    m_lastError = error;
    domain::logger.error(u"Navigation refused: "_qs + error);
    return false;
}

RouteEntry *AppRouter::open(PageRouteInfo route, Mode mode)
{
    if (const auto error = RouteTable::complete(route)) {
        fail(*error);
        return nullptr;
    }
    m_lastError.clear();
    if (!m_guard.allows(route.name)) {
        // A route that needs a session leads to sign-in instead.
        if (topRouteName() == routes::signIn().name)
            return nullptr;
        route = routes::signIn();
    }
    auto *entry = new RouteEntry(std::move(route), this);
    place(entry, mode);
    return entry;
}

RouteEntry *AppRouter::openPlain(const QString &page, const QVariantMap &properties, Mode mode)
{
    const QUrl address(page);
    // Web addresses and relative ones are refused here; what passes is a valid qrc address or a
    // local file.
    if (page.isEmpty() || !address.isValid() || (address.scheme() != u"qrc" && !address.isLocalFile())) {
        fail(u"a plain page needs the QML address of a page of the app, not \"%1\""_qs.arg(page));
        return nullptr;
    }
    m_lastError.clear();
    // Its name is the page's type, as the QML file names it.
    const QString name = address.fileName().section(u'.', 0, 0);
    auto *entry = new RouteEntry(PageRouteInfo{name, {}}, this);
    entry->setPlainPage(page, properties);
    place(entry, mode);
    return entry;
}

void AppRouter::place(RouteEntry *entry, Mode mode)
{
    // On an empty stack there is nothing to swap, so a replace is carried out and announced as a
    // push.
    if (mode == Mode::replace && !m_stack.isEmpty()) {
        RouteEntry *old = m_stack.takeLast();
        m_stack.append(entry);
        emit replacedTop(entry);
        old->finish(std::nullopt);
        old->deleteLater();
    } else {
        m_stack.append(entry);
        emit pushed(entry);
    }
    emit stackChanged();
}

QCoro::Task<AppRouter::Result> AppRouter::push(PageRouteInfo route)
{
    // Kept aside because the route is moved away in the next step, and its name is needed
    // afterwards to notice a swap to sign-in.
    const QString requested = route.name;
    RouteEntry *entry = open(std::move(route), Mode::push);
    // A refused route opened sign-in in its place: the caller gets no result.
    if (!entry || entry->name() != requested)
        return resultOf(std::make_shared<RouteEntry::Outcome>(RouteEntry::Outcome{std::nullopt, true, {}}));
    return resultOf(entry->outcome());
}

QCoro::Task<AppRouter::Result> AppRouter::pushPath(QString path)
{
    auto route = RouteTable::match(path);
    if (!route) {
        fail(u"no route has the path \"%1\""_qs.arg(path));
        return resultOf(std::make_shared<RouteEntry::Outcome>(RouteEntry::Outcome{std::nullopt, true, {}}));
    }
    return push(std::move(*route));
}

bool AppRouter::replace(PageRouteInfo route)
{
    return open(std::move(route), Mode::replace) != nullptr;
}

bool AppRouter::replaceAll(QList<PageRouteInfo> routes)
{
    if (routes.isEmpty())
        return fail(u"replace-all needs at least one route"_qs);
    // All routes are checked before the stack is touched, so one bad route leaves the shown pages
    // as they were.
    for (PageRouteInfo &route : routes) {
        if (const auto error = RouteTable::complete(route))
            return fail(*error);
    }
    m_lastError.clear();
    // One route that needs a missing session is enough to drop the whole list: home with a legal
    // document above it becomes sign-in alone.
    if (std::any_of(routes.cbegin(), routes.cend(), [this](const PageRouteInfo &r) { return !m_guard.allows(r.name); }))
        routes = {routes::signIn()};
    const QList<RouteEntry *> old = std::exchange(m_stack, {});
    QList<QObject *> shown;
    for (PageRouteInfo &route : routes) {
        auto *entry = new RouteEntry(std::move(route), this);
        m_stack.append(entry);
        shown.append(entry);
    }
    emit reset(shown);
    emit stackChanged();
    for (RouteEntry *entry : old) {
        entry->finish(std::nullopt);
        entry->deleteLater();
    }
    return true;
}

bool AppRouter::askTopToStay()
{
    if (m_stack.isEmpty() || !m_stack.last()->leaveVetoed())
        return false;
    emit m_stack.last()->leaveRequested();
    return true;
}

bool AppRouter::popEntry(QObject *entry, const QVariant &result)
{
    if (!canPop() || !entry || m_stack.last() != entry)
        return false;
    // Without lifting the veto first, pop() would ask the page again instead of removing it.
    m_stack.last()->setLeaveVetoed(false);
    return pop(result.isValid() ? Result(result) : std::nullopt);
}

bool AppRouter::pop(Result result)
{
    // The order matters: on the last page canPop() is false, so a page that could not be left
    // anyway is not asked.
    if (!canPop() || askTopToStay())
        return false;
    RouteEntry *entry = m_stack.takeLast();
    emit popped();
    emit stackChanged();
    entry->finish(std::move(result));
    entry->deleteLater();
    return true;
}

QString AppRouter::topRouteName() const
{
    return m_stack.isEmpty() ? QString::fromLatin1(RouteTable::rootName) : m_stack.last()->name();
}

QList<PageRouteInfo> AppRouter::stack() const
{
    QList<PageRouteInfo> routes;
    for (const RouteEntry *entry : m_stack)
        routes.append(entry->route());
    return routes;
}

bool AppRouter::navigate(const QString &name, const QVariantMap &args)
{
    return open(PageRouteInfo{name, args}, Mode::push) != nullptr;
}

bool AppRouter::navigatePath(const QString &path)
{
    auto route = RouteTable::match(path);
    if (!route)
        return fail(u"no route has the path \"%1\""_qs.arg(path));
    return open(std::move(*route), Mode::push) != nullptr;
}

bool AppRouter::replaceWith(const QString &name, const QVariantMap &args)
{
    return replace(PageRouteInfo{name, args});
}

bool AppRouter::popPage(const QVariant &result)
{
    return pop(result.isValid() ? Result(result) : std::nullopt);
}

bool AppRouter::pushPage(const QString &page, const QVariantMap &properties)
{
    return openPlain(page, properties, Mode::push) != nullptr;
}

bool AppRouter::replaceWithPage(const QString &page, const QVariantMap &properties)
{
    return openPlain(page, properties, Mode::replace) != nullptr;
}

QList<QObject *> AppRouter::entries() const
{
    QList<QObject *> list;
    for (RouteEntry *entry : m_stack)
        list.append(entry);
    return list;
}

void AppRouter::setNavigatorKey(QObject *item)
{
    if (m_navigatorKey == item)
        return;
    m_navigatorKey = item;
    emit navigatorKeyChanged();
}

void AppRouter::closeDialogs()
{
    auto *key = qobject_cast<QQuickItem *>(m_navigatorKey);
    if (!key)
        return;
    // Popups are gathered first and closed afterwards, since closing may change the trees being
    // searched. The pointers are weak because closing one popup may delete another in the list.
    QList<QPointer<QObject>> open;
    const auto consider = [&open](QObject *object) {
        // The snack bar's popup says `staysOverPages`: a message outlives the page it was shown over.
        if (object && object->inherits("QQuickPopup") && object->property("visible").toBool() &&
            !object->property("staysOverPages").toBool() && !open.contains(object))
            open << object;
    };
    for (QObject *child : key->findChildren<QObject *>())
        consider(child);
    // A popup declared on a page, or opened over the window by a component that
    // knows no router, shows its item on the window's overlay: found there too.
    if (QQuickWindow *window = key->window()) {
        // Walks the window's items level by level. It tests each item's QObject parent, not the
        // item, because a popup is no item itself but the parent of the one it shows.
        QList<QQuickItem *> pending{window->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            consider(item->parent());
            pending.append(item->childItems());
        }
    }
    for (const QPointer<QObject> &popup : std::as_const(open)) {
        if (popup)
            QMetaObject::invokeMethod(popup, "close");
    }
}

} // namespace hortana::app
