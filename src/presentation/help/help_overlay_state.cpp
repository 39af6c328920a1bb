// The help tours' first-visit check, step values and configuration.
#include "presentation/help/help_overlay_state.h"

#include "app/i18n/localization.h"
#include "domain/core/logger.h"
#include "presentation/help/help_overlay_service.h"

#include <QColor>
#include <QDebug>

namespace hortana::presentation {

namespace {

// Shows help tours one at a time across the live HelpOverlayState objects and edits the tours'
// done flags for the configure dialog. check() starts a coroutine that asks HelpOverlayService; a
// due tour then takes the single shown slot or joins the waiting list. close() stores the flag
// first, then hides the tour and marks the other live states as spent. OnboardingConfig works on a
// copy of the flags between load() and save(). The slot and the lists are shared by the process
// without locks, so the states belong on one thread.
domain::TextLookup helpTexts()
{
    return [](const QString &key, const QVariantMap &args) {
        // Looked up at each call, so a Localization created later is used; until then the key
        // itself stands in for the text.
        if (const app::Localization *localization = app::Localization::instance())
            return localization->translations().text(key, args);
        return key;
    };
}

// The tours due but waiting for the one on screen, in the order they were found due.
QList<QPointer<HelpOverlayState>> &waitingTours()
{
    static QList<QPointer<HelpOverlayState>> waiting;
    return waiting;
}

// The state whose tour is on screen; null means that the slot is free.
QPointer<HelpOverlayState> &shownTour()
{
    static QPointer<HelpOverlayState> shown;
    return shown;
}

// Every wrapper's state that lives, for a closed tour to spend the others of its visit.
QList<HelpOverlayState *> &liveTours()
{
    static QList<HelpOverlayState *> live;
    return live;
}

} // namespace

HelpOverlayState::HelpOverlayState(QObject *parent)
    : QObject(parent)
{
    liveTours().append(this);
}

HelpOverlayState::~HelpOverlayState()
{
    liveTours().removeAll(this);
    waitingTours().removeAll(this);
    // The QPointers still equal this here, because they are cleared in ~QObject, which runs after
    // this body.
    if (shownTour() == this) {
        // Freed first: showNextWaiting() does nothing while the slot is taken.
        shownTour() = nullptr;
        showNextWaiting();
    }
}

void HelpOverlayState::setShown(bool shown)
{
    if (m_show == shown)
        return;
    m_show = shown;
    emit showChanged();
}

void HelpOverlayState::showWhenFree()
{
    // Callers need not test these conditions themselves; the call has no effect until they hold.
    if (!m_due || !m_active || m_spent)
        return;
    // With A on screen and B found due, B is queued once however often this runs, and it shows if
    // A's page is hidden or destroyed.
    if (shownTour() && shownTour() != this) {
        if (!waitingTours().contains(this))
            waitingTours().append(this);
        return;
    }
    waitingTours().removeAll(this);
    shownTour() = this;
    setShown(true);
}

void HelpOverlayState::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
    if (active) {
        showWhenFree();
        return;
    }
    // Its page went out of sight: the tour is still due, and another one may show.
    waitingTours().removeAll(this);
    // m_due stays set, so the tour asks again when its page returns. If A is hidden while B waits,
    // B takes the slot, and A queues behind it on return.
    if (shownTour() == this) {
        shownTour() = nullptr;
        // Hidden before the next one shows, so that two tours are not visible together.
        setShown(false);
        showNextWaiting();
    }
}

void HelpOverlayState::showNextWaiting()
{
    // A state that declines, being inactive for instance, leaves the slot free and the loop goes
    // on to the next. It ends because each pass takes one entry, and an entry is put back only
    // when another tour holds the slot, which stops the loop.
    while (!waitingTours().isEmpty() && !shownTour()) {
        const QPointer<HelpOverlayState> next = waitingTours().takeFirst();
        if (next)
            next->showWhenFree();
    }
}

QVariantList helpTourStepValues(const QString &tourName)
{
    const auto type = helpOverlayType(tourName);
    // An unknown or empty name gives no steps.
    if (!type)
        return {};
    QVariantList list;
    for (const HelpStep &step : HelpTourSteps::forType(*type, helpTexts())) {
        // The preview entry is left out, not null, for steps without a map button.
        QVariantMap values{{u"icon"_qs, step.icon}, {u"title"_qs, step.title}, {u"body"_qs, step.body}};
        if (step.preview)
            values.insert(u"preview"_qs, QVariantMap{{u"icon"_qs, step.preview->icon},
                                                     {u"background"_qs, QColor::fromRgba(step.preview->background)},
                                                     {u"iconColor"_qs, QColor::fromRgba(step.preview->iconColor)},
                                                     {u"size"_qs, step.preview->size}});
        list.append(values);
    }
    return list;
}

void HelpOverlayState::setTour(const QString &tour)
{
    if (m_tour == tour)
        return;
    m_tour = tour;
    emit tourChanged();
    // A host that names the tour after asking for the check gets the check now.
    if (m_checkWanted && !m_checked)
        check();
}

QCoro::Task<> runHelpCheck(QPointer<HelpOverlayState> self, QString tour)
{
    // An unknown name leaves the answer at false, yet the state still becomes answered, so a page
    // waiting for that is not held up.
    const auto type = helpOverlayType(tour);
    bool answer = false;
    if (type) {
        const HelpOverlayService service = HelpOverlayService::app();
        auto task = service.shouldShowOverlay(*type);
        answer = co_await std::move(task);
    }
    qCDebug(domain::logHelp).noquote() << "[DEBUG] Should show overlay" << tour + u": "_qs << answer;
    // A page left before the answer shows nothing.
    if (!self)
        co_return;
    if (answer && !self->m_due) {
        self->m_due = true;
        self->showWhenFree();
    }
    // Reported after showWhenFree(), so a handler of answeredChanged finds show already settled.
    if (!self->m_answered) {
        self->m_answered = true;
        emit self->answeredChanged();
    }
}

QCoro::Task<> runHelpClose(QPointer<HelpOverlayState> self, QString tour)
{
    qCDebug(domain::logHelp).noquote() << "[DEBUG] Closing overlay" << tour;
    if (const auto type = helpOverlayType(tour)) {
        const HelpOverlayService service = HelpOverlayService::app();
        auto task = service.markOverlayDone(*type);
        co_await std::move(task);
    }
    qCDebug(domain::logHelp).noquote() << "[DEBUG] Overlay" << tour << "marked as done";
    // The flag is written even if the page is gone. A second close(), or one for a tour that was
    // not due, stops here and does not spend the other tours.
    if (!self || !self->m_due)
        co_return;
    // Cleared before the signal below, so that a handler which reactivates the page cannot bring
    // this tour back.
    self->m_due = false;
    self->setShown(false);
    HelpOverlayState::spendTheOthers(self);
    // No waiting tour is started here: spendTheOthers() has just emptied the queue.
    if (shownTour() == self)
        shownTour() = nullptr;
}

void HelpOverlayState::spendTheOthers(const HelpOverlayState *closed)
{
    // The mark is not taken back; a state built later starts without it.
    for (HelpOverlayState *other : std::as_const(liveTours())) {
        if (other != closed)
            other->m_spent = true;
    }
    waitingTours().clear();
}

void HelpOverlayState::check()
{
    m_checkWanted = true;
    if (m_checked || m_tour.isEmpty())
        return;
    // Set before the coroutine starts, so repeated calls ask once. Changing the tour name
    // afterwards does not ask again for this state.
    m_checked = true;
    runHelpCheck(QPointer<HelpOverlayState>(this), m_tour);
}

void HelpOverlayState::close()
{
    runHelpClose(QPointer<HelpOverlayState>(this), m_tour);
}

QStringList HelpTours::names() const
{
    return helpOverlayNames();
}

QVariantList OnboardingConfig::entries() const
{
    QVariantList list;
    for (const auto &[name, done] : m_flags)
        list.append(QVariantMap{{u"name"_qs, name}, {u"done"_qs, done}});
    return list;
}

void OnboardingConfig::load()
{
    const HelpOverlayService service = HelpOverlayService::app();
    QList<std::pair<QString, bool>> flags;
    for (const QString &name : helpOverlayNames())
        flags.append({name, service.isDone(*helpOverlayType(name))});
    // Built aside and then swapped in, so entries() goes from the old list to the complete new
    // one.
    m_flags = std::move(flags);
    emit entriesChanged();
}

void OnboardingConfig::flip(int index)
{
    // Covers any index before load(), when the list is empty.
    if (index < 0 || index >= m_flags.size())
        return;
    m_flags[index].second = !m_flags[index].second;
    emit entriesChanged();
}

void OnboardingConfig::setAll(bool done)
{
    for (auto &flag : m_flags)
        flag.second = done;
    emit entriesChanged();
}

// Works on a copy, so flips made during the save are not written by it, and the writes continue if
// the dialog is destroyed. An empty list writes nothing but still ends in saved().
QCoro::Task<> runOnboardingSave(QPointer<OnboardingConfig> self, QList<std::pair<QString, bool>> flags)
{
    const HelpOverlayService service = HelpOverlayService::app();
    for (const auto &[name, done] : flags) {
        qCDebug(domain::logHelp).noquote() << u"Debug: "_qs + name + u" -> "_qs + (done ? u"true"_qs : u"false"_qs);
        // The optional can be dereferenced unchecked because the names were taken from
        // helpOverlayNames(), the list that helpOverlayType() searches.
        auto task = service.setDone(*helpOverlayType(name), done);
        co_await std::move(task);
    }
    if (self)
        emit self->saved();
}

void OnboardingConfig::save()
{
    runOnboardingSave(QPointer<OnboardingConfig>(this), m_flags);
}

} // namespace hortana::presentation
