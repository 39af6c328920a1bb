// The planning guide's steps and done marks.
#include "presentation/dashboard/garden_planning_guide_state.h"

#include "presentation/core/app_state_access.h"

#include <QCoroTask>

#include <algorithm>

namespace hortana::presentation {

namespace {

// Walks the user through a fixed list of guide steps and remembers for each garden which are done.
// Marks are loaded from the preferences once the event loop runs, and again when the garden
// changes. Ticking a step changes the mark in memory, writes it, shows the check mark for a pause
// and then moves on to the next step. The seam holds replaceable preferences and the pause: the
// pause is read when a state object is built, the preferences at each load.
struct GuideSeam
{
    std::shared_ptr<application::UserPreferences> preferences;
    int checkPauseMs = 600;
};

GuideSeam &seam()
{
    static GuideSeam installed;
    return installed;
}

// Per garden: a step one garden has done is still to do in the next.
QString stepKey(qint64 gardenId, const QString &id)
{
    // Garden 7 and step "vision" give "step_7_vision". The three "mapping" steps share one key, so
    // a load gives them the same mark.
    return u"step_%1_%2"_qs.arg(gardenId).arg(id);
}

} // namespace

QList<GuideStep> guideSteps()
{
    // The done mark starts as false and is filled in by load(). Leaving out the image gives an
    // empty string.
    const auto step = [](const char *id, const char *title, const char *desc, const char *action,
                         const char *image = "") {
        return GuideStep{QString::fromLatin1(id), QString::fromLatin1(title), QString::fromLatin1(desc),
                         QString::fromLatin1(action), QString::fromLatin1(image), false};
    };
    // The position in this list is the step index that next() and previous() move through. The ids
    // are also what GardenGuideActions::run matches and what the preference keys contain, so
    // renaming one loses its stored marks.
    return {
        step("intro", "guide_intro_title", "guide_intro_text", "guide_action_intro"),
        step("vision", "guide_vision_title", "guide_vision_desc", "guide_action_vision", "assets/photos/dd-circle.jpg"),
        step("realitycheck", "guide_realcheck_title", "guide_realcheck_desc", "", "assets/photos/hp1-look1.jpg"),
        step("mapping", "guide_zones_title", "guide_zones_desc", "guide_action_zones"),
        step("mapping", "guide_structures_title", "guide_structures_desc", "guide_action_structures"),
        step("existing", "guide_existing_title", "guide_existing_desc", "guide_action_existing"),
        step("planning", "guide_planning_title", "guide_planning_desc", "guide_action_planning"),
        step("blooming", "guide_bloom_title", "guide_bloom_desc", "guide_action_bloom"),
        step("mapping", "guide_map_title", "guide_map_desc", "guide_action_map"),
        step("feedback", "guide_feedback_title", "guide_feedback_desc", "guide_action_feedback"),
        step("implementation", "guide_implementation_title", "guide_implementation_desc", "guide_action_implementation"),
        step("documentation", "guide_documentation_title", "guide_documentation_desc", "guide_action_documentation"),
    };
}

double guideHeight(double availableWidth)
{
    // A width of 600 gives 700 - 240 = 460. The upper limit holds up to a width of 425 and the
    // lower one from 950 on.
    return std::clamp(700.0 - 0.4 * availableWidth, 320.0, 530.0);
}

void GardenPlanningGuideState::install(std::shared_ptr<application::UserPreferences> preferences, int checkPauseMs)
{
    seam() = {std::move(preferences), checkPauseMs};
}

GardenPlanningGuideState::GardenPlanningGuideState(QObject *parent) : QObject(parent), m_steps(guideSteps())
{
    m_checkTimer.setSingleShot(true);
    m_checkTimer.setInterval(seam().checkPauseMs);
    // The check mark is hidden before moving on, so the next step does not open with it still
    // showing. On the last step next() does nothing and the guide stays there.
    connect(&m_checkTimer, &QTimer::timeout, this, [this] {
        m_showingCheck = false;
        emit showingCheckChanged();
        next();
    });
    // The marks are read after the guide is up, as a store read would be.
    QMetaObject::invokeMethod(this, &GardenPlanningGuideState::load, Qt::QueuedConnection);
}

void GardenPlanningGuideState::setGardenId(qint64 gardenId)
{
    if (gardenId == m_gardenId)
        return;
    m_gardenId = gardenId;
    emit gardenIdChanged();
    // Before the first load the id is just kept, since the queued load() will read it. Afterwards
    // the marks belong to the previous garden and must be read again; the current step stays where
    // it is.
    if (m_loaded)
        load();
}

void GardenPlanningGuideState::load()
{
    // Installed preferences win over the app's. With neither, the marks stay as they are and the
    // guide still counts as loaded.
    m_preferences = seam().preferences ? seam().preferences : appService<application::UserPreferences>();
    if (m_preferences) {
        for (GuideStep &step : m_steps)
            step.done = m_preferences->getBool(stepKey(m_gardenId, step.id)).value_or(false);
    }
    m_loaded = true;
    emit stepsChanged();
    emit currentChanged();
}

QVariantMap GardenPlanningGuideState::current() const
{
    // The index needs no check: it starts at 0, next() stops at the last step and previous() at
    // the first.
    const GuideStep &step = m_steps[m_index];
    return {{u"id"_qs, step.id},
            {u"titleKey"_qs, step.titleKey},
            {u"descriptionKey"_qs, step.descriptionKey},
            {u"actionKey"_qs, step.actionKey},
            {u"image"_qs, step.image},
            {u"done"_qs, step.done}};
}

double GardenPlanningGuideState::progress() const
{
    const auto done = std::count_if(m_steps.begin(), m_steps.end(), [](const GuideStep &s) { return s.done; });
    // With 3 of the 12 steps done this gives 0.25. The list is never empty, so the division is
    // always defined.
    return double(done) / double(m_steps.size());
}

void GardenPlanningGuideState::next()
{
    if (m_index >= m_steps.size() - 1)
        return;
    ++m_index;
    emit currentChanged();
}

void GardenPlanningGuideState::previous()
{
    if (m_index == 0)
        return;
    --m_index;
    emit currentChanged();
}

// The preferences and the key are held by value, so the write can finish even if the guide closes.
// The caller must pass non-null preferences, as they are used without a test.
QCoro::Task<> storeStepDone(QPointer<GardenPlanningGuideState> self,
                            std::shared_ptr<application::UserPreferences> preferences, QString key, bool done)
{
    co_await preferences->setBool(key, done);
    if (self)
        self->afterStored(done);
}

void GardenPlanningGuideState::setCurrentDone(bool done)
{
    GuideStep &step = m_steps[m_index];
    step.done = done;
    // Emitted before the write, so the checkbox and the progress follow the click without waiting
    // for the store.
    emit stepsChanged();
    emit currentChanged();
    // With nothing to write to, or before the first load, the check mark follows directly instead
    // of after a write.
    if (m_loaded && m_preferences)
        storeStepDone(QPointer(this), m_preferences, stepKey(m_gardenId, step.id), done);
    else
        afterStored(done);
}

void GardenPlanningGuideState::afterStored(bool done)
{
    // Removing a mark ends here: no check mark appears and the guide stays on the step.
    if (!done)
        return;
    m_showingCheck = true;
    emit showingCheckChanged();
    // Starting a running timer restarts it, so a second tick within the pause extends the wait and
    // the guide still moves on once.
    m_checkTimer.start();
}

} // namespace hortana::presentation
