// The planning guide's step actions.
#include "presentation/dashboard/garden_guide_actions.h"

#include "app/navigation/snack_bar_helper.h"
#include "app/navigation/snack_bar_queue.h"
#include "app/startup/app_startup.h"
#include "application/search/search_filter_cubit.h"
#include "domain/community/conversation_id_helper.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/repositories/message/message_repository.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/connectivity_guard.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/core/snack_bars.h"
#include "presentation/garden/garden_detail_page_state.h"

#include <QDebug>

namespace hortana::presentation {

namespace {

// Turns a step id of the planning guide into its action: most steps hand a destination map to the
// navigation, and "feedback" sends a message to the support account. run() does the choosing, and
// its effects go through the Backend functions, which come from install() or from appActions().
// The constructor copies the backend, so a later install() does not reach existing objects.
// Sending is asynchronous, and its outcome arrives through requestFinished rather than as a return
// value.
std::optional<GardenGuideActions::Backend> &installedActions()
{
    static std::optional<GardenGuideActions::Backend> backend;
    return backend;
}

GardenGuideActions::Backend appActions()
{
    GardenGuideActions::Backend b;
    b.requireOnline = [] { return requireOnlineOrShowSnackbar(); };
    // Looked up once, when the backend is built, and shared by the closure. The session is read on
    // each call, so signing in or out later is noticed.
    const auto cloud = appService<infrastructure::CloudService>();
    b.userId = [cloud] {
        const auto session = cloud ? cloud->auth().currentSession() : std::nullopt;
        return session ? session->user.id : QString();
    };
    b.supportUserId = [] {
        app::AppStartup *startup = app::AppStartup::instance();
        return startup ? startup->config().supportUserId : QString();
    };
    const auto messages = appService<infrastructure::MessageRepository>();
    // The captured repository lives in the closure, not in the coroutine's frame, so the Backend
    // holding this function must outlive the awaited call. sendPlanningRequest keeps its own copy
    // for that reason. The strings are taken by value so that they last across the suspension too.
    b.send = [messages](QString conversationId, QString text, QString receiver) -> QCoro::Task<domain::UnitResult> {
        // Without a repository the call gives a failed result with an empty failure, which the
        // sender reports as "failed" like any other.
        if (!messages)
            co_return domain::fail(domain::FailurePtr());
        co_return co_await messages->sendMessage(conversationId, text, receiver, std::nullopt);
    };
    b.navigate = [](const QVariantMap &destination) { NavigationDestinations::activate(destination); };
    b.applyGardenSettings = [](const domain::Garden &garden) {
        if (const auto filter = appService<application::SearchFilterCubit>())
            filter->applyGardenSettings(garden);
    };
    b.openMap = [](const QVariantMap &garden) {
        NavigationDestinations::activate({{u"verb"_qs, u"map"_qs}, {u"args"_qs, QVariantMap{{u"garden"_qs, garden}}}});
    };
    b.snack = [](const QString &text, const QString &tone) {
        if (const auto queue = SnackBars::queue()) {
            app::SnackBar bar;
            bar.text = text;
            // Any tone other than "error" is shown as plain.
            bar.tone = tone == u"error" ? app::SnackBar::Tone::error : app::SnackBar::Tone::plain;
            queue->show(bar);
        }
    };
    b.text = [](const QString &key) { return app::translated(key); };
    b.debug = [](const QString &line) { domain::logger.debug(line); };
    return b;
}

QVariantMap push(const QString &route, const QVariantMap &args = {})
{
    return {{u"verb"_qs, u"push"_qs}, {u"route"_qs, route}, {u"args"_qs, args}};
}

} // namespace

QString planningRequestContent(const QString &intro, qint64 gardenId)
{
    // The padding is part of the message. With the intro "Hi" and garden 7 the text has 44 + 2 + 1
    // + 45 + 1 = 93 characters.
    return QString(44, u' ') + intro + u'\n' + QString(45, u' ') + QString::number(gardenId);
}

GardenGuideActions::GardenGuideActions(QObject *parent)
    : QObject(parent), m_backend(installedActions() ? *installedActions() : appActions())
{
}

void GardenGuideActions::install(std::optional<Backend> backend)
{
    installedActions() = std::move(backend);
}

// The backend is taken by value because the GardenGuideActions that started the request may be
// destroyed while it is being sent. A reference to m_backend would then dangle, and the running
// send function would lose its closure.
QCoro::Task<> sendPlanningRequest(QPointer<GardenGuideActions> self, GardenGuideActions::Backend backend,
                                  qint64 gardenId)
{
    const QString userId = backend.userId();
    const QString supportId = backend.supportUserId();
    if (userId.isEmpty() || supportId.isEmpty()) {
        // The message would land nowhere: nobody signed in, or no support account set up.
        backend.snack(backend.text(u"tGP_SEND_FAILED"_qs), u"error"_qs);
        if (self)
            emit self->requestFinished(u"refused"_qs);
        co_return;
    }
    // The conversation is identified by the two user ids, so the request goes into the direct
    // conversation between user and support.
    const QString conversationId = domain::ConversationIdHelper::generate(userId, supportId);
    const QString content = planningRequestContent(backend.text(u"tGP_REQUEST_MESSAGE_INTRO"_qs), gardenId);
    const domain::UnitResult result = co_await backend.send(conversationId, content, supportId);
    // The message may have been stored even so; once the object is gone there is neither a snack
    // bar nor a signal.
    if (!self)
        co_return;
    backend.snack(backend.text(result ? u"tGP_SEND_SUCCESS"_qs : u"tGP_SEND_FAILED"_qs),
                  result ? u"plain"_qs : u"error"_qs);
    emit self->requestFinished(result ? u"sent"_qs : u"failed"_qs);
}

// Matches the id against the known steps and does nothing for a null garden, not even emit a
// signal. "realitycheck" has no branch: its guide step carries no action key, and calling run()
// with it just writes the debug line.
void GardenGuideActions::run(const QString &stepId, GardenHandle *garden)
{
    if (!garden)
        return;
    const domain::Garden &g = garden->garden();
    const qint64 id = garden->gardenId();
    const Backend &b = m_backend;
    if (stepId == u"intro") {
        b.navigate(push(u"LearnRoute"_qs));
    } else if (stepId == u"vision") {
        // The user id is read at the moment of the click and is empty when nobody is signed in;
        // this branch passes it on unchecked.
        b.navigate(push(u"DragonDreamingRoute"_qs, {{u"gardenId"_qs, id}, {u"userId"_qs, b.userId()}}));
    } else if (stepId == u"mapping") {
        // The three guide steps that share the id "mapping" all end here and open the same map.
        b.openMap(gardenRouteMap(g));
    } else if (stepId == u"existing") {
        b.navigate(push(u"AddPlantsRoute"_qs, {{u"garden"_qs, gardenRouteMap(g)}}));
    } else if (stepId == u"planning") {
        // Applied before navigating, so the search filter already holds the garden's settings when
        // the search page opens.
        b.applyGardenSettings(g);
        b.navigate(push(u"SearchRoute"_qs, {{u"showGardenAppliedSnackbar"_qs, true},
                                             {u"gardenName"_qs, g.name()},
                                             {u"garden"_qs, gardenRouteMap(g)}}));
    } else if (stepId == u"blooming") {
        b.navigate(push(u"GardenDetailDashboardRoute"_qs, {{u"gardenId"_qs, id}, {u"isOwningGarden"_qs, true}}));
    } else if (stepId == u"feedback") {
        // requireOnline has already told the user, so just the outcome is signalled here.
        if (!b.requireOnline()) {
            emit requestFinished(u"refused"_qs);
            return;
        }
        // The returned task is not awaited: the coroutine runs on by itself and run() returns
        // while the message may still be on its way.
        sendPlanningRequest(QPointer(this), b, id);
    } else if (stepId == u"implementation") {
        b.navigate(push(u"MarketRoute"_qs));
    } else if (stepId == u"documentation") {
        b.navigate(push(u"NotesListRoute"_qs, {{u"filter"_qs, QVariantMap()}}));
    } else {
        b.debug(u"Unknown stepId: "_qs + stepId);
    }
}

} // namespace hortana::presentation
