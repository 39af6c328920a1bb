// The pruning coach's step tables, one row per step. Every text is a translation key;
// texts that read the same in two tables share their key.
#include "domain/pruning/pruning_step_tables.h"

#include <initializer_list>

namespace hortana::domain {

namespace {

// The flags a step sets: an intro cannot be skipped, offers the guide links and takes the
// before photo; a finale cannot be skipped and takes the after photo; "guide" only offers
// the guide links.
enum class Flags { none, intro, guide, finale };

struct CheckRow
{
    const char *id;
    PruningCheckKind kind;
    const char *labelKey;
};

constexpr PruningCheckKind yesNo = PruningCheckKind::yesNo;
constexpr PruningCheckKind doneSkipNa = PruningCheckKind::doneSkipNa;
constexpr PruningCheckKind photo = PruningCheckKind::photo;

std::optional<QString> textOrNone(const char *text)
{
    return text ? std::optional<QString>(QString::fromLatin1(text)) : std::nullopt;
}

// `drawing` names a file of assets/svg/pruning/, or none.
PruningStepDef step(const char *id, const char *titleKey, const char *introKey, const char *drawing,
                    const char *detailKey, Flags flags, std::initializer_list<CheckRow> checks)
{
    PruningStepDef step;
    step.id = QString::fromLatin1(id);
    step.titleKey = QString::fromLatin1(titleKey);
    step.introKey = QString::fromLatin1(introKey);
    if (drawing)
        step.illustration = QStringLiteral("assets/svg/pruning/") + QString::fromLatin1(drawing);
    step.detailKey = textOrNone(detailKey);
    step.required = flags == Flags::intro || flags == Flags::finale;
    step.introStep = flags == Flags::intro || flags == Flags::guide;
    step.photoBefore = flags == Flags::intro;
    step.photoAfter = flags == Flags::finale;
    for (const CheckRow &row : checks)
        step.checks.append(PruningCheck{QString::fromLatin1(row.id), QString::fromLatin1(row.labelKey), row.kind, {}});
    return step;
}

QList<PruningStepDef> appleYoungTable()
{
    return {
        step("young_0_intro", "tPRUNE_Y0_TITLE", "tPRUNE_Y0_INTRO", nullptr, "tPRUNE_Y0_DETAIL", Flags::intro,
             {{"photo_before", photo, "tPRUNE_Y1_CHK_PHOTO"}}),
        step("young_1_environment", "tPRUNE_Y1_TITLE", "tPRUNE_Y1_INTRO", "y1_environment.svg", "tPRUNE_Y1_DETAIL",
             Flags::none,
             {{"enough_space", yesNo, "tPRUNE_Y1_CHK_SPACE"}, {"vital_growth", yesNo, "tPRUNE_Y1_CHK_VITAL"}}),
        step("young_2_baumscheibe", "tPRUNE_Y2_TITLE", "tPRUNE_Y2_INTRO", "y2_baumscheibe.svg", "tPRUNE_Y2_DETAIL",
             Flags::none,
             {{"trunk_loose", yesNo, "tPRUNE_Y2_CHK_TRUNK_LOOSE"},
              {"bark_intact", yesNo, "tPRUNE_Y2_CHK_BARK"},
              {"disk_hacked", doneSkipNa, "tPRUNE_Y2_CHK_DISK"},
              {"mulch_applied", doneSkipNa, "tPRUNE_Y2_CHK_MULCH"}}),
        step("young_3_trunk", "tPRUNE_Y3_TITLE", "tPRUNE_Y3_INTRO", "y3_trunk.svg", "tPRUNE_Y3_DETAIL", Flags::none,
             {{"graft_ok", yesNo, "tPRUNE_Y3_CHK_GRAFT"},
              {"low_shoots_removed", doneSkipNa, "tPRUNE_Y3_CHK_LOWSHOOTS"},
              {"tie_checked", doneSkipNa, "tPRUNE_Y3_CHK_TIE"},
              {"browsing_protection", doneSkipNa, "tPRUNE_Y3_CHK_BROWSING"}}),
        step("young_4_leaders", "tPRUNE_Y4_TITLE", "tPRUNE_Y4_INTRO", "y4_leaders.svg", "tPRUNE_Y4_DETAIL",
             Flags::none,
             {{"sm_chosen", doneSkipNa, "tPRUNE_Y4_CHK_SM"},
              {"four_la_chosen", doneSkipNa, "tPRUNE_Y4_CHK_FOURLA"},
              {"height_offset_ok", yesNo, "tPRUNE_Y4_CHK_OFFSET"}}),
        step("young_5_slit", "tPRUNE_Y5_TITLE", "tPRUNE_Y5_INTRO", "y5_slit.svg", "tPRUNE_Y5_DETAIL", Flags::none,
             {{"slit_found", yesNo, "tPRUNE_Y5_CHK_FOUND"}, {"slit_handled", doneSkipNa, "tPRUNE_Y5_CHK_HANDLED"}}),
        step("young_6_compare", "tPRUNE_Y6_TITLE", "tPRUNE_Y6_INTRO", "y6_compare.svg", "tPRUNE_Y6_DETAIL",
             Flags::none,
             {{"shoots_balanced", yesNo, "tPRUNE_Y6_CHK_BALANCED"},
              {"leaf_mass_la_max90", yesNo, "tPRUNE_Y6_CHK_LEAFMASS"}}),
        step("young_7_la_cut", "tPRUNE_Y7_TITLE", "tPRUNE_Y7_INTRO", "y7_la_cut.svg", "tPRUNE_Y7_DETAIL", Flags::none,
             {{"wineglass_form", yesNo, "tPRUNE_Y7_CHK_FORM"},
              {"angle_40_43", yesNo, "tPRUNE_Y7_CHK_ANGLE"},
              {"buds_broken", doneSkipNa, "tPRUNE_Y7_CHK_BUDS"}}),
        step("young_8_sa_fh", "tPRUNE_Y8_TITLE", "tPRUNE_Y8_INTRO", "y8_sa_fh.svg", "tPRUNE_Y8_DETAIL", Flags::none,
             {{"sa_arranged", yesNo, "tPRUNE_Y8_CHK_ARRANGED"},
              {"sa_max70", yesNo, "tPRUNE_Y8_CHK_MAX70"},
              {"fh_garniert", yesNo, "tPRUNE_Y8_CHK_FH"},
              {"tannenbaum_angle", yesNo, "tPRUNE_Y8_CHK_TANNE"}}),
        step("young_9_la_final", "tPRUNE_Y9_TITLE", "tPRUNE_Y9_INTRO", "y9_la_final.svg", "tPRUNE_Y9_DETAIL",
             Flags::none,
             {{"brett_kontrolle", doneSkipNa, "tPRUNE_Y9_CHK_BRETT"},
              {"saftwaage_ok", yesNo, "tPRUNE_Y9_CHK_SAFTWAAGE"}}),
        step("young_10_stem_ext", "tPRUNE_Y10_TITLE", "tPRUNE_Y10_INTRO", "y10_stem_ext.svg", "tPRUNE_Y10_DETAIL",
             Flags::none,
             {{"bud_against_light", doneSkipNa, "tPRUNE_Y10_CHK_BUD"},
              {"dachwinkel_120", yesNo, "tPRUNE_Y10_CHK_DACH"}}),
        step("young_11_steps", "tPRUNE_Y11_TITLE", "tPRUNE_Y11_INTRO", "y11_steps.svg", "tPRUNE_Y11_DETAIL",
             Flags::none,
             {{"spiral_steps", yesNo, "tPRUNE_Y11_CHK_SPIRAL"},
              {"no_light_conflict", yesNo, "tPRUNE_Y11_CHK_LIGHT"},
              {"trittast_max50", yesNo, "tPRUNE_Y11_CHK_MAX50"}}),
        step("young_12_finale", "tPRUNE_Y12_TITLE", "tPRUNE_Y12_INTRO", "y12_finale.svg", "tPRUNE_Y12_DETAIL",
             Flags::finale,
             {{"walked_around", doneSkipNa, "tPRUNE_Y12_CHK_WALK"}, {"photo_after", photo, "tPRUNE_Y12_CHK_PHOTO"}}),
    };
}

QList<PruningStepDef> appleOldTable()
{
    return {
        step("old_0_intro", "tPRUNE_O0_TITLE", "tPRUNE_O0_INTRO", nullptr, "tPRUNE_O0_DETAIL", Flags::intro,
             {{"photo_before", photo, "tPRUNE_O1_CHK_PHOTO"}}),
        step("old_1_environment", "tPRUNE_O1_TITLE", "tPRUNE_O1_INTRO", "o1_environment.svg", "tPRUNE_O1_DETAIL",
             Flags::none,
             {{"vital_2cm", yesNo, "tPRUNE_O1_CHK_VITAL"},
              {"mistletoe_removed", doneSkipNa, "tPRUNE_O1_CHK_MISTLETOE"},
              {"statics_ok", yesNo, "tPRUNE_O1_CHK_STATICS"}}),
        step("old_2_crown", "tPRUNE_O2_TITLE", "tPRUNE_O2_INTRO", "o2_crown.svg", "tPRUNE_O2_DETAIL", Flags::none,
             {{"leaders_defined", doneSkipNa, "tPRUNE_O2_CHK_LEADERS"},
              {"crown_balanced", yesNo, "tPRUNE_O2_CHK_BALANCED"},
              {"dead_branches", yesNo, "tPRUNE_O2_CHK_DEAD"}}),
        step("old_3_stem_ext", "tPRUNE_O3_TITLE", "tPRUNE_O3_INTRO", "o3_stem_ext.svg", "tPRUNE_O3_DETAIL",
             Flags::none,
             {{"height_limited", doneSkipNa, "tPRUNE_O3_CHK_HEIGHT"},
              {"new_leader_chosen", doneSkipNa, "tPRUNE_O3_CHK_NEWLEADER"},
              {"no_kleckern", yesNo, "tPRUNE_O3_CHK_KLOTZEN"}}),
        step("old_4_leader_cut", "tPRUNE_O4_TITLE", "tPRUNE_O4_INTRO", "o4_leader_cut.svg", "tPRUNE_O4_DETAIL",
             Flags::none,
             {{"ladder_lane_free", doneSkipNa, "tPRUNE_O4_CHK_LADDER"},
              {"wasserschosse_removed", doneSkipNa, "tPRUNE_O4_CHK_WASSER"},
              {"dachwinkel_ok", yesNo, "tPRUNE_O4_CHK_DACH"}}),
        step("old_5_crown_shape", "tPRUNE_O5_TITLE", "tPRUNE_O5_INTRO", "o5_crown_shape.svg", "tPRUNE_O5_DETAIL",
             Flags::none,
             {{"angle_40_43", yesNo, "tPRUNE_O5_CHK_ANGLE"},
              {"old_leader_relieved", doneSkipNa, "tPRUNE_O5_CHK_RELIEVED"}}),
        step("old_6_telescopic", "tPRUNE_O6_TITLE", "tPRUNE_O6_INTRO", "o6_telescopic.svg", "tPRUNE_O6_DETAIL",
             Flags::none,
             {{"hanging_fh_ableiten", doneSkipNa, "tPRUNE_O6_CHK_ABLEITEN"},
              {"thinned_out", doneSkipNa, "tPRUNE_O6_CHK_THIN"}}),
        step("old_7_finale", "tPRUNE_O7_TITLE", "tPRUNE_O7_INTRO", "o7_finale.svg", "tPRUNE_O7_DETAIL", Flags::finale,
             {{"walked_around", doneSkipNa, "tPRUNE_O7_CHK_WALK"}, {"photo_after", photo, "tPRUNE_O7_CHK_PHOTO"}}),
    };
}

QList<PruningStepDef> appleYoungSummerTable()
{
    return {
        step("young_summer_0_intro", "tPRUNE_YS0_TITLE", "tPRUNE_YS0_INTRO", nullptr, "tPRUNE_YS0_DETAIL",
             Flags::intro, {{"photo_before", photo, "tPRUNE_YS1_CHK_PHOTO"}}),
        step("young_summer_1_environment", "tPRUNE_YS1_TITLE", "tPRUNE_YS1_INTRO", "y2_baumscheibe.svg",
             "tPRUNE_YS1_DETAIL", Flags::none,
             {{"vole_damage", yesNo, "tPRUNE_YS1_CHK_VOLE"}, {"disk_hacked", doneSkipNa, "tPRUNE_YS1_CHK_DISK"}}),
        step("young_summer_2_watershoots", "tPRUNE_YS2_TITLE", "tPRUNE_YS2_INTRO", "ys_watershoots.svg",
             "tPRUNE_YS2_DETAIL", Flags::none, {{"water_shoots_removed", doneSkipNa, "tPRUNE_YS2_CHK_DONE"}}),
        step("young_summer_3_thinning", "tPRUNE_YS3_TITLE", "tPRUNE_YS3_INTRO", "ys_thinning_young.svg",
             "tPRUNE_YS3_DETAIL", Flags::none,
             {{"load_thinned", doneSkipNa, "tPRUNE_YS3_CHK_DONE"},
              {"branches_relieved", doneSkipNa, "tPRUNE_YS3_CHK_RELIEVED"},
              {"branches_balanced", yesNo, "tPRUNE_YS3_CHK_BALANCED"}}),
        step("young_summer_4_finale", "tPRUNE_YS4_TITLE", "tPRUNE_YS4_INTRO", "y12_finale.svg", "tPRUNE_YS4_DETAIL",
             Flags::finale,
             {{"walked_around", doneSkipNa, "tPRUNE_YS4_CHK_WALK"}, {"photo_after", photo, "tPRUNE_YS4_CHK_PHOTO"}}),
    };
}

QList<PruningStepDef> appleOldSummerTable()
{
    return {
        step("old_summer_0_intro", "tPRUNE_OS0_TITLE", "tPRUNE_OS0_INTRO", nullptr, "tPRUNE_OS0_DETAIL", Flags::intro,
             {{"photo_before", photo, "tPRUNE_OS1_CHK_PHOTO"}}),
        step("old_summer_1_watershoots", "tPRUNE_OS1_TITLE", "tPRUNE_OS1_INTRO", "ys_watershoots.svg",
             "tPRUNE_OS1_DETAIL", Flags::none, {{"water_shoots_removed", doneSkipNa, "tPRUNE_OS1_CHK_DONE"}}),
        step("old_summer_2_relieve", "tPRUNE_OS2_TITLE", "tPRUNE_OS2_INTRO", "ys_thinning.svg", "tPRUNE_OS2_DETAIL",
             Flags::none,
             {{"load_risk", yesNo, "tPRUNE_OS2_CHK_RISK"}, {"branches_relieved", doneSkipNa, "tPRUNE_OS2_CHK_RELIEVED"}}),
        step("old_summer_3_ableiten", "tPRUNE_OS3_TITLE", "tPRUNE_OS3_INTRO", "ys_ableiten.svg", "tPRUNE_OS3_DETAIL",
             Flags::none, {{"competitors_redirected", doneSkipNa, "tPRUNE_OS3_CHK_DONE"}}),
        step("old_summer_4_anschneiden", "tPRUNE_OS4_TITLE", "tPRUNE_OS4_INTRO", "ys_anschneiden.svg",
             "tPRUNE_OS4_DETAIL", Flags::none,
             {{"anschnitt_done", doneSkipNa, "tPRUNE_OS4_CHK_DONE"},
              {"blossom_buds_removed", doneSkipNa, "tPRUNE_OS4_CHK_BLOSSOM"},
              {"leaders_lower", doneSkipNa, "tPRUNE_OS4_CHK_LEADERS"}}),
        step("old_summer_5_finale", "tPRUNE_OS5_TITLE", "tPRUNE_OS5_INTRO", "o7_finale.svg", "tPRUNE_OS5_DETAIL",
             Flags::finale,
             {{"walked_around", doneSkipNa, "tPRUNE_OS5_CHK_WALK"}, {"photo_after", photo, "tPRUNE_OS5_CHK_PHOTO"}}),
    };
}

// Shrubs and climbers: a photo, the cut, a photo. There is no step numbered 1.
QList<PruningStepDef> photoOnlyTable()
{
    return {
        step("photo_0_intro", "tPRUNE_PHOTO_INTRO_TITLE", "tPRUNE_PHOTO_INTRO", nullptr, "tPRUNE_SIMPLE_INTRO_DETAIL",
             Flags::intro, {{"photo_before", photo, "tPRUNE_Y1_CHK_PHOTO"}}),
        step("photo_2_cut", "tPRUNE_SIMPLE_CUT_TITLE", "tPRUNE_PHOTO_CUT_INTRO", nullptr, nullptr, Flags::none, {}),
        step("photo_3_after", "tPRUNE_PHOTO_AFTER_TITLE", "tPRUNE_PHOTO_AFTER_INTRO", nullptr, nullptr, Flags::finale,
             {{"photo_after", photo, "tPRUNE_Y12_CHK_PHOTO"}}),
    };
}

// One table per builder, built on first use (thread-safe) and never changed afterwards.
template <QList<PruningStepDef> (*build)()>
const QList<PruningStepDef> &builtOnce()
{
    static const QList<PruningStepDef> steps = build();
    return steps;
}

} // namespace

QList<PruningStepDef> simpleTreeSteps(PruningMode mode)
{
    QList<PruningStepDef> steps{
        step("simple_0_intro", "tPRUNE_Y0_TITLE", "tPRUNE_SIMPLE_INTRO", nullptr, "tPRUNE_SIMPLE_INTRO_DETAIL",
             Flags::intro, {{"photo_before", photo, "tPRUNE_Y1_CHK_PHOTO"}}),
        step("simple_1_environment", "tPRUNE_SIMPLE_ENV_TITLE", "tPRUNE_SIMPLE_ENV_INTRO", "y1_environment.svg",
             nullptr, Flags::none, {{"enough_space", yesNo, "tPRUNE_Y1_CHK_SPACE"}}),
        step("simple_2_tips", "tPRUNE_SIMPLE_TIPS_TITLE", "tPRUNE_SIMPLE_TIPS_INTRO", nullptr,
             "tPRUNE_SIMPLE_TIPS_DETAIL", Flags::guide, {}),
        step("simple_3_cut", "tPRUNE_SIMPLE_CUT_TITLE", "tPRUNE_SIMPLE_CUT_INTRO", nullptr, nullptr, Flags::none, {}),
        step("simple_4_finale", "tPRUNE_Y12_TITLE", "tPRUNE_SIMPLE_FINALE_INTRO", nullptr, nullptr, Flags::finale,
             {{"walked_around", doneSkipNa, "tPRUNE_Y12_CHK_WALK"}, {"photo_after", photo, "tPRUNE_Y12_CHK_PHOTO"}}),
    };
    if (mode == PruningMode::young)
        steps[1].checks.append(PruningCheck{QStringLiteral("trunk_firm"), QStringLiteral("tPRUNE_SIMPLE_CHK_FIRM"),
                                            PruningCheckKind::yesNo, {}});
    return steps;
}

const QList<PruningStepDef> &appleYoungSteps()
{
    return builtOnce<appleYoungTable>();
}

const QList<PruningStepDef> &appleOldSteps()
{
    return builtOnce<appleOldTable>();
}

const QList<PruningStepDef> &appleYoungSummerSteps()
{
    return builtOnce<appleYoungSummerTable>();
}

const QList<PruningStepDef> &appleOldSummerSteps()
{
    return builtOnce<appleOldSummerTable>();
}

const QList<PruningStepDef> &photoOnlySteps()
{
    return builtOnce<photoOnlyTable>();
}

QList<PruningStepDef> stepsFor(PruningCoachKind kind, PruningMode mode, PruningCutType cutType)
{
    const bool young = mode == PruningMode::young;
    switch (kind) {
    case PruningCoachKind::none: return {};
    case PruningCoachKind::photoOnly: return photoOnlySteps();
    case PruningCoachKind::simpleTree: return simpleTreeSteps(mode);
    case PruningCoachKind::fullTree:
        if (cutType == PruningCutType::summer)
            return young ? appleYoungSummerSteps() : appleOldSummerSteps();
        return young ? appleYoungSteps() : appleOldSteps();
    }
    return {};
}

} // namespace hortana::domain
