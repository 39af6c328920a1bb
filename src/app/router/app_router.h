// The app's router: a stack of routes that the window's page stack follows,
// guarded by the sign-in guard. A push can wait for the page's result.
#pragma once

#include "app/router/auth_guard.h"
#include "app/router/route_table.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <coroutine>
#include <memory>
#include <optional>

namespace hortana::app {

// One route on the stack. Pages get plain copies of its name and arguments.
class RouteEntry final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QVariantMap args READ args CONSTANT)
    Q_PROPERTY(QString path READ path CONSTANT)
    Q_PROPERTY(QString page READ page CONSTANT)
    // A plain page's own properties (empty for a route of the table).
    Q_PROPERTY(QVariantMap properties READ properties CONSTANT)
    Q_PROPERTY(bool plain READ isPlainPage CONSTANT)
    // Set by a page that must be asked before it is left (unsaved work): the router's pop and
    // the way back then only ask it, through leaveRequested(), and the page leaves by popEntry.
    Q_PROPERTY(bool leaveVetoed READ leaveVetoed WRITE setLeaveVetoed NOTIFY leaveVetoedChanged)

public:
    // What a waiting push hears: the page's result, or none.
    struct Outcome
    {
        std::optional<QVariant> result;
        bool done = false;
        std::coroutine_handle<> waiter;
    };

    RouteEntry(PageRouteInfo route, QObject *parent = nullptr);
    ~RouteEntry() override;

    [[nodiscard]] QString name() const { return m_route.name; }
    [[nodiscard]] QVariantMap args() const { return m_route.args; }
    [[nodiscard]] QString path() const;
    [[nodiscard]] QString page() const;
    [[nodiscard]] const PageRouteInfo &route() const { return m_route; }
    [[nodiscard]] QVariantMap properties() const { return m_properties; }
    [[nodiscard]] bool isPlainPage() const { return !m_plainPage.isEmpty(); }
    [[nodiscard]] bool leaveVetoed() const { return m_leaveVetoed; }
    void setLeaveVetoed(bool vetoed);

    // Makes this entry a plain page: a QML address shown with `properties`, outside the route table.
    void setPlainPage(QString page, QVariantMap properties);

    // Ends the route with `result`; a waiting push resumes on the next turn of the event loop.
    void finish(std::optional<QVariant> result);
    [[nodiscard]] std::shared_ptr<Outcome> outcome() const { return m_outcome; }

signals:
    void leaveVetoedChanged();
    // Someone wants to leave the vetoing page: it asks its user.
    void leaveRequested();

private:
    bool m_leaveVetoed = false;
    PageRouteInfo m_route;
    QString m_plainPage;
    QVariantMap m_properties;
    std::shared_ptr<Outcome> m_outcome;
};

class AppRouter final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString topRouteName READ topRouteName NOTIFY stackChanged)
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)
    Q_PROPERTY(QObject *navigatorKey READ navigatorKey NOTIFY navigatorKeyChanged)

public:
    using Result = std::optional<QVariant>;

    explicit AppRouter(AuthGuard guard = AuthGuard(), QObject *parent = nullptr);
    ~AppRouter() override;

    void setGuard(AuthGuard guard) { m_guard = std::move(guard); }

    // Pushes `route` and gives the result it was popped with (none when it was
    // popped without one, cleared away, refused or invalid).
    [[nodiscard]] QCoro::Task<Result> push(PageRouteInfo route);
    [[nodiscard]] QCoro::Task<Result> pushPath(QString path);
    // Swaps the top route for `route`.
    bool replace(PageRouteInfo route);
    // Clears the stack and shows `routes` (the last on top).
    bool replaceAll(QList<PageRouteInfo> routes);
    // Pops the top route unless it is the only one. A top route that vetoes its leaving is
    // only asked (leaveRequested) and stays.
    bool pop(Result result = std::nullopt);
    // Pops `entry` when it is the top route, whatever its veto: the page that was asked leaves.
    // False for any other entry, so a page closes only its own route.
    Q_INVOKABLE bool popEntry(QObject *entry, const QVariant &result = QVariant());
    // When the top route vetoes its leaving, asks it and gives true; else false.
    bool askTopToStay();
    bool maybePop(Result result = std::nullopt) { return pop(std::move(result)); }
    [[nodiscard]] bool canPop() const { return m_stack.size() > 1; }

    // The top route's name, or the router's own while the stack is empty.
    [[nodiscard]] QString topRouteName() const;
    [[nodiscard]] int depth() const { return int(m_stack.size()); }
    [[nodiscard]] QList<PageRouteInfo> stack() const;
    // Why the latest navigation was not made (empty after one that was).
    [[nodiscard]] QString lastError() const { return m_lastError; }

    // For QML: the same without waiting. `result` undefined means none.
    Q_INVOKABLE bool navigate(const QString &name, const QVariantMap &args = {});
    Q_INVOKABLE bool navigatePath(const QString &path);
    Q_INVOKABLE bool replaceWith(const QString &name, const QVariantMap &args = {});
    Q_INVOKABLE bool popPage(const QVariant &result = QVariant());
    // A plain page (its QML address and properties) pushed above, or put in place
    // of, the top route; it is popped and goes back like any route. The guard
    // does not apply: only the app's own pages open these.
    Q_INVOKABLE bool pushPage(const QString &page, const QVariantMap &properties = {});
    Q_INVOKABLE bool replaceWithPage(const QString &page, const QVariantMap &properties = {});
    Q_INVOKABLE bool maybePopPage() { return pop(); }
    Q_INVOKABLE QList<QObject *> entries() const;

    // The item above every page, where dialogs over all routes go; null
    // until the window's router view exists.
    [[nodiscard]] QObject *navigatorKey() const { return m_navigatorKey; }
    Q_INVOKABLE void setNavigatorKey(QObject *item);
    // Closes every dialog, sheet and popup open above the routes, wherever it was declared.
    Q_INVOKABLE void closeDialogs();

signals:
    void pushed(QObject *entry);
    void popped();
    void replacedTop(QObject *entry);
    void reset(const QList<QObject *> &entries);
    void stackChanged();
    void navigatorKeyChanged();

private:
    enum class Mode { push, replace };
    // The entry put on the stack, or null; a refused route becomes sign-in.
    RouteEntry *open(PageRouteInfo route, Mode mode);
    RouteEntry *openPlain(const QString &page, const QVariantMap &properties, Mode mode);
    void place(RouteEntry *entry, Mode mode);
    bool fail(const QString &error);

    AuthGuard m_guard;
    QList<RouteEntry *> m_stack;
    QPointer<QObject> m_navigatorKey;
    QString m_lastError;
};

} // namespace hortana::app
