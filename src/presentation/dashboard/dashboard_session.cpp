// The dashboard's state across pages and its preference writes.
#include "presentation/dashboard/dashboard_session.h"

#include "presentation/dashboard/dashboard_backend.h"
#include "presentation/garden/garden_detail_page_state.h"
#include "services/statistics/season_slots.h"

#include <QColor>

namespace hortana::presentation {

// Keeps dashboard state that outlives a page in one process-wide object shared by QML and C++, and
// runs the preference writes behind it. hidePlanning and setMainGarden start a coroutine and do
// not wait for it; the coroutine writes through the functions of dashboardBackend() and then
// reports back. A page may close during the write, so it is held through a QPointer and tested
// again afterwards. Backend functions that are not set are skipped.
DashboardSession *DashboardSession::create(QQmlEngine *, QJSEngine *)
{
    DashboardSession *session = &instance();
    // The session is a function-local static, so the QML engine must not take ownership and delete
    // it.
    QQmlEngine::setObjectOwnership(session, QQmlEngine::CppOwnership);
    return session;
}

DashboardSession &DashboardSession::instance()
{
    static DashboardSession session;
    return session;
}

void DashboardSession::setCalendarExpanded(bool expanded)
{
    if (m_calendarExpanded == expanded)
        return;
    m_calendarExpanded = expanded;
    emit calendarExpandedChanged();
}

QVariantMap DashboardSession::currentSeason(GardenHandle *garden)
{
    // No garden counts as phase 0, so the key and color entries are still filled for QML.
    const int phase = garden ? services::SeasonSlots::phaseForGarden(garden->garden()) : 0;
    return {{u"phase"_qs, phase},
            {u"key"_qs, services::SeasonSlots::phaseKey(phase)},
            {u"color"_qs, QColor::fromRgba(services::SeasonSlots::phaseColor(phase))}};
}

namespace {

QCoro::Task<> storeHidden(QPointer<GardenDetailPageState> page)
{
    const DashboardBackend &backend = dashboardBackend();
    if (backend.hidePlanning)
        co_await backend.hidePlanning();
    if (page)
        page->hidePlanning();
}

} // namespace

void DashboardSession::hidePlanning(QObject *pageState)
{
    // An object of another type casts to null: the flag is still stored, but no page is updated.
    storeHidden(QPointer(qobject_cast<GardenDetailPageState *>(pageState)));
}

QCoro::Task<> storeMainGarden(QPointer<DashboardSession> self, QPointer<QObject> context, qint64 gardenId,
                              bool make)
{
    // Copied into the coroutine's frame, so the functions called after the suspension stay valid
    // even if the installed backend changes meanwhile.
    const DashboardBackend backend = dashboardBackend();
    // A named value: g++ 12 frees a temporary argument of a co_await expression while the
    // awaited coroutine still reads it.
    const QString storedId = make ? QString::number(gardenId) : QString();
    if (backend.setMainGardenId)
        co_await backend.setMainGardenId(storedId);
    // Emitted before the context is tested, so listeners hear of the change even when the page
    // that asked for it has closed.
    if (self)
        emit self->mainGardenStored(gardenId, make);
    // A page closed meanwhile shows nothing and goes nowhere.
    if (!context)
        co_return;
    if (backend.snack)
        backend.snack(make ? u"tMainGardenUpdated"_qs : u"tMainGardenRemoved"_qs);
    if (!make && backend.navigate)
        backend.navigate({{u"verb"_qs, u"replaceAll"_qs}, {u"route"_qs, u"HomeRoute"_qs}});
}

void DashboardSession::setMainGarden(QObject *context, qint64 gardenId, bool make)
{
    storeMainGarden(QPointer(this), QPointer(context), gardenId, make);
}

} // namespace hortana::presentation
