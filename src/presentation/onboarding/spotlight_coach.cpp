// The onboarding spotlight's cards.
#include "presentation/onboarding/spotlight_coach.h"

namespace hortana::presentation {

namespace {

// Maps a step name and sub-step to plain maps for QML, with no state of its own: one lookup
// describes the card, the other its buttons. Both compare the same step names in a chain of early
// returns and fall through to an empty answer, so a new step needs a branch in each. Texts are
// given as keys, and actions as names for the caller to carry out.
QVariantMap coachOf(const QString &target, const QString &title, const QString &body)
{
    return {{u"target"_qs, target}, {u"titleKey"_qs, title}, {u"bodyKey"_qs, body}};
}

QVariantMap button(const QString &label, const QString &action, bool primary)
{
    return {{u"labelKey"_qs, label}, {u"action"_qs, action}, {u"primary"_qs, primary}};
}

} // namespace

QVariantMap SpotlightCoach::coach(const QString &step, int subStep, bool gardenButtonMarked)
{
    if (step == u"welcome")
        return coachOf({}, u"tONB_WELCOME_TITLE"_qs, u"tONB_WELCOME_BODY"_qs);
    if (step == u"setupProfile")
        return coachOf(u"profileDropdown"_qs, u"tONB_PROFILE_TITLE"_qs, u"tONB_PROFILE_BODY"_qs);
    if (step == u"createGarden")
        return gardenButtonMarked ? coachOf(u"createGardenButton"_qs, u"tONB_GARDEN_TITLE"_qs, u"tONB_GARDEN_BODY"_qs)
                                  : coachOf(u"gardensTab"_qs, u"tONB_GARDEN_TITLE"_qs, u"tONB_GARDEN_GOTO"_qs);
    if (step == u"exploreDashboard")
        return coachOf(u"planningGuideTile"_qs, u"tONB_DASHBOARD_TITLE"_qs, u"tONB_DASHBOARD_BODY"_qs);
    // Sub-step 0 points at the add button; from 1 on the card points at the map.
    if (step == u"addFirstPlant")
        return subStep < 1 ? coachOf(u"addPlantButton"_qs, u"tONB_PLANT_ADD_TITLE"_qs, u"tONB_PLANT_ADD_BODY"_qs)
                           : coachOf(u"mapButton"_qs, u"tONB_PLANT_PLACE_TITLE"_qs, u"tONB_PLANT_PLACE_BODY"_qs);
    if (step == u"showAchievements")
        return coachOf(u"achievementsMenu"_qs, u"tONB_ACHIEVEMENTS_TITLE"_qs, u"tONB_ACHIEVEMENTS_BODY"_qs);
    if (step == u"finish")
        return coachOf({}, u"tONB_FINISH_TITLE"_qs, u"tONB_FINISH_BODY"_qs);
    // Also reached by "done" and by the empty step of a host without a tour; the three keys are
    // still present, with empty strings.
    return coachOf({}, {}, {});
}

// Apart from "collapse" and "confirmExit", the action strings equal the names of OnboardingHost's
// invokable methods, so renaming one means changing both.
QVariantList SpotlightCoach::buttons(const QString &step, int subStep)
{
    if (step == u"welcome")
        return {button(u"tONB_START_TOUR"_qs, u"advance"_qs, true), button(u"tONB_SKIP_TOUR"_qs, u"confirmExit"_qs, false)};
    // These cards offer only to collapse, so the tour has to be moved on by something other than
    // their buttons.
    if (step == u"setupProfile" || step == u"createGarden")
        return {button(u"tONB_GOT_IT"_qs, u"collapse"_qs, true)};
    if (step == u"exploreDashboard" || step == u"showAchievements")
        return {button(u"tONB_NEXT"_qs, u"advance"_qs, true)};
    if (step == u"addFirstPlant") {
        // Only sub-steps 1 and 2 let the user report the plant as placed. Sub-step 0 gets the
        // single button, and so would 3, although coach() would still point at the map there.
        if (subStep == 1 || subStep == 2)
            return {button(u"tONB_GOT_IT"_qs, u"collapse"_qs, true),
                    button(u"tONB_PLANT_PLACED"_qs, u"notifyPlantPlaced"_qs, false)};
        return {button(u"tONB_GOT_IT"_qs, u"collapse"_qs, true)};
    }
    if (step == u"finish")
        return {button(u"tONB_REMOVE_DEMO"_qs, u"finishRemovingDemoPlants"_qs, true),
                button(u"tONB_KEEP_DEMO"_qs, u"finishKeepingDemoPlants"_qs, false)};
    return {};
}

} // namespace hortana::presentation
