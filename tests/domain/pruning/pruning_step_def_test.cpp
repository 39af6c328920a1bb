// Pruning steps: which check becomes the photo capture, and the photo keys.
#include "domain/pruning/pruning_answer.h"
#include "domain/pruning/pruning_step_def.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

namespace {

PruningCheck check(const char *id, PruningCheckKind kind)
{
    return PruningCheck{QString::fromLatin1(id), QStringLiteral("tKEY"), kind, {}};
}

} // namespace

TEST(PruningStepDefTest, PhotoStepTurnsItsFirstPhotoCheckIntoTheCapture)
{
    PruningStepDef step;
    step.id = QStringLiteral("simple_1_environment");
    step.photoBefore = true;
    step.checks = {check("photo_before", PruningCheckKind::photo), check("enough_space", PruningCheckKind::yesNo),
                   check("photo_extra", PruningCheckKind::photo)};
    EXPECT_EQ(step.photoCaptureIndex(), 0);
    const QList<PruningCheck> listed = step.listedChecks();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].id, u"enough_space");
    EXPECT_EQ(listed[1].id, u"photo_extra");

    step.photoBefore = false;
    EXPECT_EQ(step.photoCaptureIndex(), -1);
    EXPECT_EQ(step.listedChecks().size(), 3);
    step.photoAfter = true;
    EXPECT_EQ(step.photoCaptureIndex(), 0);
}

TEST(PruningStepDefTest, StepWithoutIllustrationOrDetailsAndPhotoKey)
{
    const PruningStepDef step{QStringLiteral("s"), QStringLiteral("t"), QStringLiteral("i")};
    EXPECT_FALSE(step.illustration);
    EXPECT_FALSE(step.detailKey);
    EXPECT_FALSE(step.required);
    EXPECT_EQ(PruningStepDef::photoKey(QStringLiteral("s1"), QStringLiteral("photo_after")), u"s1:photo_after");
}

TEST(PruningAnswerTest, KindsAreDistinctValues)
{
    const PruningAnswer yes = PruningAnswerYesNo{true};
    const PruningAnswer skipped = PruningAnswerStatus{PruningAnswerStatusKind::skipped};
    const PruningAnswer tags = PruningAnswerTags{{QStringLiteral("a"), QStringLiteral("b")}};
    EXPECT_NE(yes, PruningAnswer(PruningAnswerYesNo{false}));
    EXPECT_EQ(skipped, PruningAnswer(PruningAnswerStatus{PruningAnswerStatusKind::skipped}));
    EXPECT_EQ(tags, PruningAnswer(PruningAnswerTags{{QStringLiteral("b"), QStringLiteral("a")}}));
    EXPECT_NE(yes, tags);
}
