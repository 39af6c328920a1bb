// One pruning coach run over a small step table: moving through the steps,
// which steps can be skipped, what an answer or a photo does to the skipped
// set, and the photos in table order.
#include "application/pruning/pruning_coach_cubit.h"

#include <gtest/gtest.h>

using hortana::application::PruningCoachCubit;
using hortana::application::PruningCoachState;
namespace domain = hortana::domain;

namespace {

domain::PruningCheck check(const char *id, domain::PruningCheckKind kind)
{
    return domain::PruningCheck{QString::fromLatin1(id), u"tCHECK"_qs, kind, {}};
}

domain::PruningStepDef step(const char *id, bool required, QList<domain::PruningCheck> checks)
{
    domain::PruningStepDef def;
    def.id = QString::fromLatin1(id);
    def.titleKey = u"tTITLE"_qs;
    def.introKey = u"tINTRO"_qs;
    def.required = required;
    def.checks = std::move(checks);
    return def;
}

// Before photo (mandatory), a cut with a yes/no and a second photo, an after photo.
QList<domain::PruningStepDef> table()
{
    using K = domain::PruningCheckKind;
    return {step("before", true, {check("photo_before", K::photo)}),
            step("cut", false, {check("enough_space", K::yesNo), check("detail", K::photo)}),
            step("after", false, {check("photo_after", K::photo), check("tidy", K::doneSkipNa)})};
}

struct CoachRun
{
    domain::PruningCoachKind askedKind = domain::PruningCoachKind::none;
    domain::PruningMode askedMode = domain::PruningMode::young;
    domain::PruningCutType askedCut = domain::PruningCutType::summer;
    PruningCoachCubit cubit{domain::PruningCutType::winter,
                            7,
                            42,
                            domain::PruningCoachKind::photoOnly,
                            domain::PruningMode::old,
                            0,
                            [this](domain::PruningCoachKind k, domain::PruningMode m, domain::PruningCutType c) {
                                askedKind = k;
                                askedMode = m;
                                askedCut = c;
                                return table();
                            }};
    const PruningCoachState &state() const { return cubit.state(); }
};

TEST(PruningCoachCubitTest, AFreshRunHoldsItsSettingAndTheTableOfItsKind)
{
    CoachRun run;
    EXPECT_EQ(run.askedKind, domain::PruningCoachKind::photoOnly);
    EXPECT_EQ(run.askedMode, domain::PruningMode::old);
    EXPECT_EQ(run.askedCut, domain::PruningCutType::winter);
    EXPECT_EQ(run.state().steps, table());
    EXPECT_EQ(run.state().gardenId, 7);
    EXPECT_EQ(run.state().gardenPlantId, 42);
    EXPECT_EQ(run.state().seasonPhase, 0);
    EXPECT_EQ(run.state().currentIndex, 0);
    EXPECT_FALSE(run.state().finished);
    EXPECT_TRUE(run.state().answers.isEmpty());
    EXPECT_FALSE(run.state().aiResult.has_value());
}

TEST(PruningCoachCubitTest, StepsMoveOnAndTheLastOneFinishes)
{
    CoachRun run;
    run.cubit.prev();
    EXPECT_EQ(run.state().currentIndex, 0) << "nothing before the first step";
    run.cubit.skipStep();
    EXPECT_EQ(run.state().currentIndex, 0) << "a mandatory step cannot be skipped";
    EXPECT_TRUE(run.state().skippedStepIds.isEmpty());

    run.cubit.next();
    int published = 0;
    QObject context;
    run.cubit.listen(&context, [&published](const PruningCoachState &) { ++published; });
    run.cubit.skipStep();
    EXPECT_EQ(published, 2) << "the skip shows before the move";
    EXPECT_EQ(run.state().currentIndex, 2);
    EXPECT_EQ(run.state().skippedStepIds, QSet<QString>{u"cut"_qs});
    EXPECT_TRUE(run.state().isLast());
    EXPECT_FALSE(run.state().finished);

    run.cubit.skipStep();
    EXPECT_EQ(run.state().currentIndex, 2);
    EXPECT_TRUE(run.state().finished) << "skipping the last step finishes the run";
    EXPECT_EQ(run.state().skippedStepIds, (QSet<QString>{u"cut"_qs, u"after"_qs}));

    run.cubit.prev();
    run.cubit.setAnswer(u"enough_space"_qs, domain::PruningAnswerYesNo{true});
    EXPECT_EQ(run.state().skippedStepIds, QSet<QString>{u"after"_qs}) << "an answered step is no longer skipped";
    run.cubit.setAnswer(u"enough_space"_qs, domain::PruningAnswerYesNo{false});
    EXPECT_EQ(run.state().answers.value(u"cut"_qs).value(u"enough_space"_qs),
              domain::PruningAnswer(domain::PruningAnswerYesNo{false}));
    EXPECT_EQ(run.state().answers.value(u"cut"_qs).size(), 1);
}

TEST(PruningCoachCubitTest, PhotosMarkTheirCheckDoneAndComeInTableOrder)
{
    CoachRun run;
    run.cubit.next();
    run.cubit.next();
    run.cubit.setPhoto(u"photo_after"_qs, u"/tmp/after.jpg"_qs);
    run.cubit.prev();
    run.cubit.setPhoto(u"detail"_qs, u"/tmp/detail.jpg"_qs);
    run.cubit.prev();
    run.cubit.setPhoto(u"photo_before"_qs, u""_qs);
    EXPECT_EQ(run.state().photoPath(u"cut"_qs, u"detail"_qs), u"/tmp/detail.jpg"_qs);
    EXPECT_EQ(run.state().photoPath(u"cut"_qs, u"photo_after"_qs), std::nullopt);
    EXPECT_EQ(run.state().orderedPhotos(), (QStringList{u"/tmp/detail.jpg"_qs, u"/tmp/after.jpg"_qs}))
        << "table order, empty paths left out";
    const domain::PruningAnswer done = domain::PruningAnswerStatus{domain::PruningAnswerStatusKind::done};
    EXPECT_EQ(run.state().answers.value(u"after"_qs).value(u"photo_after"_qs), done);

    run.cubit.next();
    run.cubit.removePhoto(u"detail"_qs);
    EXPECT_EQ(run.state().photoPath(u"cut"_qs, u"detail"_qs), std::nullopt);
    EXPECT_EQ(run.state().answers.value(u"cut"_qs).value(u"detail"_qs), done) << "the answer stays";

    domain::PruningAdviceResult advice;
    advice.advice = u"Cut the crossing branch."_qs;
    advice.bestCutMonth = 2;
    run.cubit.setAiResult(advice, u"/tmp/ai.jpg"_qs, 1.5);
    EXPECT_EQ(run.state().aiResult, advice);
    EXPECT_EQ(run.state().aiPhotoPath, u"/tmp/ai.jpg"_qs);
    EXPECT_EQ(run.state().aiImgAspect, 1.5);
    run.cubit.setAiResult(advice, u"/tmp/broken.jpg"_qs, std::nullopt);
    EXPECT_EQ(run.state().aiImgAspect, std::nullopt) << "a photo that does not decode has no aspect";
}

TEST(PruningCoachCubitTest, ARunWithoutStepsOnlyFinishes)
{
    PruningCoachCubit cubit(domain::PruningCutType::summer, std::nullopt, std::nullopt, domain::PruningCoachKind::none,
                            domain::PruningMode::young, std::nullopt,
                            [](auto, auto, auto) { return QList<domain::PruningStepDef>(); });
    EXPECT_EQ(cubit.state().currentStep(), nullptr);
    cubit.setAnswer(u"x"_qs, domain::PruningAnswerYesNo{true});
    cubit.setPhoto(u"x"_qs, u"/tmp/x.jpg"_qs);
    EXPECT_TRUE(cubit.state().answers.isEmpty());
    EXPECT_TRUE(cubit.state().photos.isEmpty());
    cubit.next();
    EXPECT_TRUE(cubit.state().finished);
}

} // namespace
