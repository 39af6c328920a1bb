// The pruning coach's step tables: which table a run gets, the rules every table keeps,
// and which tables are shared between runs.
#include "domain/pruning/pruning_step_tables.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

using namespace hortana::domain;

namespace step_table_cases {

constexpr PruningCoachKind kinds[] = {PruningCoachKind::none, PruningCoachKind::photoOnly, PruningCoachKind::simpleTree,
                                      PruningCoachKind::fullTree};
constexpr PruningMode modes[] = {PruningMode::young, PruningMode::old};
constexpr PruningCutType cuts[] = {PruningCutType::winter, PruningCutType::summer};

QStringList checkIds(const PruningStepDef &step)
{
    QStringList ids;
    for (const PruningCheck &check : step.checks)
        ids.append(check.id);
    return ids;
}

struct Table
{
    const char *name;
    QList<PruningStepDef> steps;
    bool photoOnly = false;
};

QList<Table> allTables()
{
    return {
        {"simple young", simpleTreeSteps(PruningMode::young)},
        {"simple old", simpleTreeSteps(PruningMode::old)},
        {"apple young", appleYoungSteps()},
        {"apple old", appleOldSteps()},
        {"apple young summer", appleYoungSummerSteps()},
        {"apple old summer", appleOldSummerSteps()},
        {"photo only", photoOnlySteps(), true},
    };
}

} // namespace step_table_cases

using namespace step_table_cases;

TEST(PruningStepTablesTest, StepsForEveryKindModeAndCut)
{
    for (const PruningCoachKind kind : kinds) {
        for (const PruningMode mode : modes) {
            for (const PruningCutType cut : cuts) {
                const bool young = mode == PruningMode::young;
                const bool summer = cut == PruningCutType::summer;
                qsizetype expected = 0;
                QString firstId;
                switch (kind) {
                case PruningCoachKind::none: break;
                case PruningCoachKind::photoOnly:
                    expected = 3;
                    firstId = u"photo_0_intro"_qs;
                    break;
                case PruningCoachKind::simpleTree:
                    expected = 5;
                    firstId = u"simple_0_intro"_qs;
                    break;
                case PruningCoachKind::fullTree:
                    expected = summer ? (young ? 5 : 6) : (young ? 13 : 8);
                    firstId = summer ? (young ? u"young_summer_0_intro"_qs : u"old_summer_0_intro"_qs)
                                     : (young ? u"young_0_intro"_qs : u"old_0_intro"_qs);
                    break;
                }
                const QList<PruningStepDef> steps = stepsFor(kind, mode, cut);
                const auto where = ::testing::Message() << "kind " << int(kind) << ", young " << young << ", summer "
                                                        << summer;
                ASSERT_EQ(steps.size(), expected) << where;
                if (!steps.isEmpty()) {
                    EXPECT_EQ(steps.first().id, firstId) << where;
                }
                if (kind == PruningCoachKind::simpleTree) {
                    const QStringList second = checkIds(steps[1]);
                    EXPECT_EQ(second, young ? (QStringList{u"enough_space"_qs, u"trunk_firm"_qs})
                                            : QStringList{u"enough_space"_qs})
                        << where;
                }
            }
        }
    }
}

TEST(PruningStepTablesTest, EveryTableKeepsTheSharedRules)
{
    for (const Table &table : allTables()) {
        SCOPED_TRACE(table.name);
        ASSERT_GE(table.steps.size(), 3);
        const PruningStepDef &first = table.steps.first();
        EXPECT_TRUE(first.required);
        EXPECT_TRUE(first.introStep);
        EXPECT_TRUE(first.photoBefore);
        EXPECT_FALSE(first.photoAfter);
        EXPECT_FALSE(first.illustration);
        ASSERT_EQ(first.checks.size(), 1);
        EXPECT_EQ(first.checks[0].id, u"photo_before");
        EXPECT_EQ(first.checks[0].kind, PruningCheckKind::photo);

        const PruningStepDef &last = table.steps.last();
        EXPECT_TRUE(last.required);
        EXPECT_TRUE(last.photoAfter);
        EXPECT_FALSE(last.introStep);
        EXPECT_FALSE(last.photoBefore);
        const QStringList lastChecks = checkIds(last);
        EXPECT_EQ(lastChecks, table.photoOnly ? QStringList{u"photo_after"_qs}
                                              : (QStringList{u"walked_around"_qs, u"photo_after"_qs}));
        EXPECT_EQ(last.checks.last().kind, PruningCheckKind::photo);
        if (!table.photoOnly) {
            EXPECT_EQ(last.checks.first().kind, PruningCheckKind::doneSkipNa);
        }
        // The coach takes the before and after photos from these checks.
        EXPECT_EQ(first.photoCaptureIndex(), 0);
        EXPECT_EQ(last.photoCaptureIndex(), last.checks.size() - 1);

        QSet<QString> stepIds;
        for (qsizetype i = 0; i < table.steps.size(); ++i) {
            const PruningStepDef &step = table.steps[i];
            EXPECT_FALSE(stepIds.contains(step.id)) << "step id twice: " << step.id.toStdString();
            stepIds.insert(step.id);
            EXPECT_FALSE(step.titleKey.isEmpty()) << step.id.toStdString();
            EXPECT_FALSE(step.introKey.isEmpty()) << step.id.toStdString();
            if (i > 0 && i < table.steps.size() - 1) {
                EXPECT_FALSE(step.required) << step.id.toStdString();
                EXPECT_FALSE(step.photoBefore) << step.id.toStdString();
                EXPECT_FALSE(step.photoAfter) << step.id.toStdString();
                EXPECT_EQ(step.introStep, step.id == u"simple_2_tips") << step.id.toStdString();
                EXPECT_EQ(step.photoCaptureIndex(), -1) << step.id.toStdString();
            }
            QSet<QString> ids;
            for (const PruningCheck &check : step.checks) {
                EXPECT_FALSE(ids.contains(check.id)) << step.id.toStdString() << ": " << check.id.toStdString();
                ids.insert(check.id);
                EXPECT_NE(check.kind, PruningCheckKind::multiSelect) << check.id.toStdString();
                EXPECT_TRUE(check.options.isEmpty()) << check.id.toStdString();
                EXPECT_TRUE(check.labelKey.startsWith(u"tPRUNE_")) << check.id.toStdString();
            }
            if (step.illustration) {
                EXPECT_TRUE(step.illustration->startsWith(u"assets/svg/pruning/")) << step.id.toStdString();
            }
        }
    }
}

TEST(PruningStepTablesTest, SimpleTablesAreNewAndFruitTreeTablesShared)
{
    const QList<PruningStepDef> one = simpleTreeSteps(PruningMode::young);
    const QList<PruningStepDef> two = simpleTreeSteps(PruningMode::young);
    EXPECT_EQ(one, two);
    EXPECT_NE(one.constData(), two.constData());
    EXPECT_NE(stepsFor(PruningCoachKind::simpleTree, PruningMode::old, PruningCutType::winter).constData(),
              stepsFor(PruningCoachKind::simpleTree, PruningMode::old, PruningCutType::winter).constData());

    struct Shared
    {
        PruningCoachKind kind;
        PruningMode mode;
        PruningCutType cut;
        const QList<PruningStepDef> &table;
    };
    const Shared shared[] = {
        {PruningCoachKind::fullTree, PruningMode::young, PruningCutType::winter, appleYoungSteps()},
        {PruningCoachKind::fullTree, PruningMode::old, PruningCutType::winter, appleOldSteps()},
        {PruningCoachKind::fullTree, PruningMode::young, PruningCutType::summer, appleYoungSummerSteps()},
        {PruningCoachKind::fullTree, PruningMode::old, PruningCutType::summer, appleOldSummerSteps()},
        {PruningCoachKind::photoOnly, PruningMode::young, PruningCutType::winter, photoOnlySteps()},
    };
    for (const Shared &s : shared) {
        const QList<PruningStepDef> firstRun = stepsFor(s.kind, s.mode, s.cut);
        const QList<PruningStepDef> secondRun = stepsFor(s.kind, s.mode, s.cut);
        EXPECT_EQ(firstRun.constData(), secondRun.constData()) << firstRun.first().id.toStdString();
        EXPECT_EQ(firstRun.constData(), s.table.constData()) << firstRun.first().id.toStdString();
    }
    // The photo-only run ignores mode and cut and still shares its one list.
    EXPECT_EQ(stepsFor(PruningCoachKind::photoOnly, PruningMode::old, PruningCutType::summer).constData(),
              photoOnlySteps().constData());
}

TEST(PruningStepTablesTest, CheckIdsRecurAcrossStepsAndTables)
{
    // Answers are keyed by step id and check id together, so one check id may recur.
    const auto stepsWith = [](const QList<PruningStepDef> &steps, const QString &checkId) {
        QStringList found;
        for (const PruningStepDef &step : steps)
            if (checkIds(step).contains(checkId))
                found.append(step.id);
        return found;
    };
    EXPECT_EQ(stepsWith(appleYoungSteps(), u"disk_hacked"_qs), QStringList{u"young_2_baumscheibe"_qs});
    EXPECT_EQ(stepsWith(appleYoungSummerSteps(), u"disk_hacked"_qs), QStringList{u"young_summer_1_environment"_qs});
    EXPECT_EQ(stepsWith(appleYoungSteps(), u"angle_40_43"_qs), QStringList{u"young_7_la_cut"_qs});
    EXPECT_EQ(stepsWith(appleOldSteps(), u"angle_40_43"_qs), QStringList{u"old_5_crown_shape"_qs});
    // Texts that read the same share their key.
    EXPECT_EQ(simpleTreeSteps(PruningMode::old).first().checks[0].labelKey, u"tPRUNE_Y1_CHK_PHOTO");
    EXPECT_EQ(photoOnlySteps().last().checks[0].labelKey, u"tPRUNE_Y12_CHK_PHOTO");
    EXPECT_EQ(photoOnlySteps()[1].titleKey, simpleTreeSteps(PruningMode::old)[3].titleKey);
}
