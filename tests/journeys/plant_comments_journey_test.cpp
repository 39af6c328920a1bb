// A plant's comments as a reader meets them: the plant of the day's details, "Comments", and
// a comment written a few minutes ago by an author without a nickname shows the author's name
// and how long ago it was written.
#include "journeys/journey_fixture.h"

using hortana::test::Journey;

namespace {

class PlantCommentsJourney : public hortana::test::JourneyTest
{
};

} // namespace

TEST_F(PlantCommentsJourney, ACommentShowsItsAuthorsNameAndMinutesAgo)
{
    const OwnAccount account = ownAccount(u"comments"_qs);
    // No nickname: the author's name is the first and the last name.
    const QString lastName = u"Gärtner-%1"_qs.arg(account.user.id.left(8));
    const QString name = u"Gerda "_qs + lastName;
    sql(u"UPDATE public.users SET nickname = NULL, first_name = 'Gerda', last_name = '%1' WHERE id = '%2'"_qs.arg(
        lastName, account.user.id));
    // Written five minutes ago by this account on the plant of the day, before the page reads it.
    const QString plantId = plantOfTheDayId();
    ASSERT_FALSE(plantId.isEmpty());
    const QString text = u"Crisp and sweet, says %1"_qs.arg(name);
    writeComment(account.user.id, plantId, text, 5 + 10 / 60.0);

    Journey journey(env(), u"plant-comments"_qs);
    ASSERT_TRUE(journey.signIn(account.user.email, account.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.click(u"plantCardName"_qs));
    ASSERT_TRUE(journey.expectPage(u"detailsPage"_qs));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    acceptDisclaimer(journey);
    const QString latin = journey.ui().item(u"detailsLatinName"_qs)->property("text").toString();
    ASSERT_EQ(sqlValue(u"SELECT name_latin FROM public.plants WHERE id = %1"_qs.arg(plantId)), latin);

    ASSERT_TRUE(journey.click(u"toolbarButton_comments"_qs));
    ASSERT_TRUE(journey.expectVisible(text));
    EXPECT_TRUE(journey.expectVisible(name));
    EXPECT_TRUE(journey.expectVisible(u"5 min ago"_qs));
    journey.screenshot(u"comments"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
