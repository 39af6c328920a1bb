// The protocol of a finished coach run: its Markdown over a run driven through the cubit
// (photo, answers, a step answered and then skipped, a step left empty, a step without
// checks), the answer texts, the title by kind, mode and cut, and the note's photos.
#include "application/pruning/pruning_coach_cubit.h"
#include "application/pruning/pruning_protocol.h"

#include <QHash>

#include <gtest/gtest.h>

using hortana::application::PruningCoachCubit;
using hortana::application::PruningCoachState;
using hortana::application::PruningProtocolPhotos;
namespace application = hortana::application;
namespace domain = hortana::domain;
using K = domain::PruningCheckKind;

namespace protocol_cases {

// Marked texts for the keys the protocol writes; any other key comes back as itself,
// as the app's lookup does for a key without a text.
const domain::TextLookup texts = [](const QString &key, const QVariantMap &) {
    static const QHash<QString, QString> marked{
        {u"tPRUNE_PROTOCOL_TITLE_YOUNG"_qs, u"<YOUNG>"_qs}, {u"tPRUNE_PROTOCOL_TITLE_OLD"_qs, u"<OLD>"_qs},
        {u"tPRUNE_CUT_SUMMER"_qs, u"<SUMMER>"_qs},          {u"tPRUNE_CUT_WINTER"_qs, u"<WINTER>"_qs},
        {u"tPRUNE_LOG_SKIPPED_STEP"_qs, u"<SKIPPED STEP>"_qs}, {u"tPRUNE_LOG_NO_ENTRY"_qs, u"<NO ENTRY>"_qs},
        {u"tPRUNE_CHK_DONE"_qs, u"<DONE>"_qs},              {u"tPRUNE_CHK_SKIPPED"_qs, u"<SKIPPED>"_qs},
        {u"tPRUNE_CHK_NA"_qs, u"<NA>"_qs},                  {u"tYES"_qs, u"<YES>"_qs},
        {u"tNO"_qs, u"<NO>"_qs},
    };
    return marked.value(key, key);
};

domain::PruningStepDef protocolStep(const char *id, bool required, QList<std::pair<const char *, K>> checks,
                            bool photoBefore = false)
{
    domain::PruningStepDef def;
    def.id = QString::fromLatin1(id);
    def.titleKey = u"tTITLE_"_qs + def.id;
    def.introKey = u"tINTRO"_qs;
    def.required = required;
    def.photoBefore = photoBefore;
    for (const auto &[checkId, kind] : checks)
        def.checks.append(domain::PruningCheck{QString::fromLatin1(checkId), u"tLABEL_"_qs + QLatin1String(checkId),
                                               kind, {}});
    return def;
}

QList<domain::PruningStepDef> fixtureTable()
{
    return {protocolStep("intro", true, {{"photo_before", K::photo}}, true),
            protocolStep("look", false, {{"space", K::yesNo}, {"vital", K::yesNo}, {"stakes", K::doneSkipNa}}),
            protocolStep("tips", false, {}),
            protocolStep("thin", false, {{"crossing", K::yesNo}}),
            protocolStep("water", false, {{"watered", K::doneSkipNa}}),
            protocolStep("tidy", false, {{"tools", K::doneSkipNa}, {"mulch", K::doneSkipNa}})};
}

PruningCoachCubit cubitOver(domain::PruningCoachKind kind, domain::PruningMode mode, domain::PruningCutType cut,
                            QList<domain::PruningStepDef> table = {})
{
    return PruningCoachCubit(cut, 3, 31, kind, mode, 2,
                             [table](auto, auto, auto) { return table; });
}

// Midday on 5 July 2025, as the device's clock reads it.
const QDateTime fifthOfJuly(QDate(2025, 7, 5), QTime(12, 0));

} // namespace protocol_cases

using namespace protocol_cases;

TEST(PruningProtocolTest, AFinishedRunReadsAsItsGoldenMarkdown)
{
    PruningCoachCubit run = cubitOver(domain::PruningCoachKind::fullTree, domain::PruningMode::young,
                                      domain::PruningCutType::winter, fixtureTable());
    run.setPhoto(u"photo_before"_qs, u"/photos/before.jpg"_qs);
    run.next();
    // "look": one yes, one no, the status check left open.
    run.setAnswer(u"space"_qs, domain::PruningAnswerYesNo{true});
    run.setAnswer(u"vital"_qs, domain::PruningAnswerYesNo{false});
    run.next();
    run.next(); // "tips" has no checks.
    // "thin": answered, then skipped all the same.
    run.setAnswer(u"crossing"_qs, domain::PruningAnswerYesNo{true});
    run.skipStep();
    run.next(); // "water" stays without an entry.
    run.setAnswer(u"tools"_qs, domain::PruningAnswerStatus{domain::PruningAnswerStatusKind::skipped});
    run.setAnswer(u"mulch"_qs, domain::PruningAnswerStatus{domain::PruningAnswerStatusKind::notApplicable});
    run.next();
    ASSERT_TRUE(run.state().finished);

    const QString expected = u"# <YOUNG> – <WINTER>\n"
                             "*05.07.2025*\n"
                             "\n"
                             "## tTITLE_intro\n"
                             "- **tLABEL_photo_before:** ✓ <DONE>\n"
                             "\n"
                             "## tTITLE_look\n"
                             "- **tLABEL_space:** <YES>\n"
                             "- **tLABEL_vital:** <NO>\n"
                             "- **tLABEL_stakes:** —\n"
                             "\n"
                             "## tTITLE_thin\n"
                             "_<SKIPPED STEP>_\n"
                             "\n"
                             "## tTITLE_water\n"
                             "_<NO ENTRY>_\n"
                             "\n"
                             "## tTITLE_tidy\n"
                             "- **tLABEL_tools:** » <SKIPPED>\n"
                             "- **tLABEL_mulch:** – <NA>\n"
                             "\n"_qs;
    EXPECT_EQ(application::buildPruningProtocolMarkdown(run.state(), texts, fifthOfJuly), expected);
}

TEST(PruningProtocolTest, TheDateLineIsTheLocalDayOfTheClock)
{
    const PruningCoachCubit run =
        cubitOver(domain::PruningCoachKind::simpleTree, domain::PruningMode::old, domain::PruningCutType::summer);
    struct Case
    {
        QDateTime now;
        const char *dateLine;
    };
    // The first and the last minute of a day, and a date without leading zeros.
    const Case cases[] = {
        {QDateTime(QDate(2025, 7, 5), QTime(0, 0)), "*05.07.2025*"},
        {QDateTime(QDate(2025, 7, 5), QTime(23, 59)), "*05.07.2025*"},
        {QDateTime(QDate(2031, 11, 23), QTime(8, 0)), "*23.11.2031*"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        const QStringList lines = application::buildPruningProtocolMarkdown(run.state(), texts, c.now).split(u'\n');
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[1], QString::fromUtf8(c.dateLine));
    }
}

TEST(PruningProtocolTest, TitleAndHeadingCarryTheCutOnlyForFruitTrees)
{
    struct Case
    {
        domain::PruningCoachKind kind;
        domain::PruningMode mode;
        domain::PruningCutType cut;
        const char *title;
    };
    using Kind = domain::PruningCoachKind;
    using Mode = domain::PruningMode;
    using Cut = domain::PruningCutType;
    const Case cases[] = {
        {Kind::fullTree, Mode::young, Cut::winter, "<YOUNG> · <WINTER>"},
        {Kind::fullTree, Mode::old, Cut::summer, "<OLD> · <SUMMER>"},
        {Kind::simpleTree, Mode::young, Cut::winter, "<YOUNG>"},
        {Kind::photoOnly, Mode::old, Cut::summer, "<OLD>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        const PruningCoachCubit run = cubitOver(c.kind, c.mode, c.cut);
        EXPECT_EQ(application::pruningProtocolTitle(run.state(), texts, u" · "_qs), QString::fromUtf8(c.title));
        const QString heading = application::buildPruningProtocolMarkdown(run.state(), texts, fifthOfJuly)
                                    .section(u'\n', 0, 0);
        EXPECT_EQ(heading, u"# "_qs + QString::fromUtf8(c.title).replace(u" · "_qs, u" – "_qs));
    }
}

TEST(PruningProtocolTest, EachAnswerHasItsText)
{
    using Status = domain::PruningAnswerStatusKind;
    struct Case
    {
        std::optional<domain::PruningAnswer> answer;
        const char *text;
    };
    const Case cases[] = {
        {std::nullopt, "—"},
        {domain::PruningAnswerYesNo{true}, "<YES>"},
        {domain::PruningAnswerYesNo{false}, "<NO>"},
        {domain::PruningAnswerStatus{Status::done}, "✓ <DONE>"},
        {domain::PruningAnswerStatus{Status::skipped}, "» <SKIPPED>"},
        {domain::PruningAnswerStatus{Status::notApplicable}, "– <NA>"},
        {domain::PruningAnswerTags{}, "—"},
        {domain::PruningAnswerTags{{u"tNO"_qs}}, "<NO>"},
        {domain::PruningAnswerTags{{u"tYES"_qs, u"tNO"_qs}}, "<NO>, <YES>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(application::renderPruningAnswer(c.answer, texts), QString::fromUtf8(c.text));
    }
}

TEST(PruningProtocolTest, TheNoteTakesTheFirstPhotoAndFurtherOnesFromTwoOn)
{
    struct Case
    {
        QStringList ordered;
        PruningProtocolPhotos photos;
    };
    const Case cases[] = {
        {{}, {std::nullopt, {}}},
        {{u"a.jpg"_qs}, {u"a.jpg"_qs, {}}},
        {{u"a.jpg"_qs, u"b.jpg"_qs}, {u"a.jpg"_qs, {u"b.jpg"_qs}}},
        {{u"a.jpg"_qs, u"b.jpg"_qs, u"c.jpg"_qs}, {u"a.jpg"_qs, {u"b.jpg"_qs, u"c.jpg"_qs}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ordered.join(u',').toStdString());
        const PruningProtocolPhotos photos = application::pruningProtocolPhotos(c.ordered);
        EXPECT_EQ(photos.photo, c.photos.photo);
        EXPECT_EQ(photos.furtherPhotos, c.photos.furtherPhotos);
    }
}
