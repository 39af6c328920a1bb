// A catalogue plant's details and cards as a reader meets them: the home page's recent comments
// after the sign-in, a found plant's community tab, its gallery, hazards and description
// (each with its content or a word that there is none, never an empty box or "Unknown"), and
// the card page's "more" sheet and card, whose name no badge covers.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

using hortana::test::Journey;
using hortana::test::UiHarness;

namespace {

class PlantDetailsJourney : public hortana::test::JourneyTest
{
protected:
    // The visible items under `root` whose text is `text`.
    static QStringList visibleWithText(QQuickItem *root, const QString &text)
    {
        QStringList found;
        QList<QQuickItem *> pending{root};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (!item->isVisible())
                continue;
            if (item->property("text").toString().trimmed() == text)
                found << item->objectName();
            pending.append(item->childItems());
        }
        return found;
    }
    static QRectF sceneRect(QQuickItem *item, qreal width, qreal height)
    {
        return item->mapRectToScene(QRectF(0, 0, width, height));
    }
};

} // namespace

TEST_F(PlantDetailsJourney, RecentCommentsCommunityGalleryHazardsAndDescriptionShowContentOrSaySo)
{
    const OwnAccount account = ownAccount(u"details"_qs);
    // A plant no other journey comments on, so that their rows never push these out of view.
    const QString plantId = sqlValue(u"SELECT id FROM public.plants WHERE name_latin = 'Cydonia oblonga'"_qs);
    ASSERT_FALSE(plantId.isEmpty());
    const QString text = u"Windfalls make fine cider, %1"_qs.arg(account.user.id.left(8));
    writeComment(account.user.id, plantId, text, 2);
    // And a review of the plant by the same author, who goes by a nickname.
    const QString nickname = u"Pomona-%1"_qs.arg(account.user.id.left(8));
    sql(u"UPDATE public.users SET nickname = '%1' WHERE id = '%2'"_qs.arg(nickname, account.user.id));
    const QString reviewText = u"Keeps till March, %1"_qs.arg(account.user.id.left(8));
    const QString rating = sqlValue(
        u"INSERT INTO public.plant_ratings (user_id, plant_id, edibility_rating, medicinal_rating, other_use_rating, review) "
        "VALUES ('%1', %2, 8, 5, 2, true) RETURNING rating_id"_qs.arg(account.user.id, plantId));
    sql(u"INSERT INTO public.comments (content, user_id, object_type, object_id, plant_id, rating_id, created_at) "
        "VALUES ('%1', '%2', 'plant', %3, %3, %4, now() - interval '3 minutes')"_qs.arg(reviewText, account.user.id, plantId,
                                                                                     rating));

    Journey journey(env(), u"plant-details"_qs);
    ASSERT_TRUE(journey.signIn(account.user.email, account.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    // Read after the sign-in: the newest comments, not "No comments yet" from the signed-out start.
    ASSERT_TRUE(journey.expectVisible(u"recentCommentWidget"_qs));
    EXPECT_FALSE(journey.ui().item(u"noCommentsYet"_qs)->isVisible());
    journey.screenshot(u"home-recent-comments"_qs);

    ASSERT_TRUE(journey.click(u"Search"_qs));
    ASSERT_TRUE(journey.expectPage(u"searchPage"_qs));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.type(u"plantNameField"_qs, u"Quince"_qs));
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.click(u"resultHomeCard"_qs));
    ASSERT_TRUE(journey.expectPage(u"detailsPage"_qs));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    acceptDisclaimer(journey);

    // "Comments": the community tab with the comment and the review by their author's name,
    // its spinner gone.
    ASSERT_TRUE(journey.click(u"toolbarButton_comments"_qs));
    ASSERT_TRUE(journey.expectVisible(text));
    ASSERT_TRUE(journey.expectVisible(reviewText));
    EXPECT_FALSE(journey.ui().item(u"communityLoading"_qs)->isVisible());
    QQuickItem *community = journey.ui().item(u"communityList"_qs);
    EXPECT_TRUE(UiHarness::waitFor([&] { return visibleWithText(community, nickname).size() == 2; }))
        << visibleWithText(community, nickname).size();
    EXPECT_EQ(visibleWithText(community, u"Unknown user"_qs), QStringList());
    journey.screenshot(u"community"_qs);

    // Uses: the hazards card only with hazards, and then "Show more" opens them.
    ASSERT_TRUE(journey.click(u"detailsTab0"_qs));
    ASSERT_TRUE(journey.expectVisible(u"edibleCard"_qs));
    const QString hazards = sqlValue(u"SELECT coalesce(btrim(hazards), '') FROM public.plants WHERE id = %1"_qs.arg(plantId));
    QQuickItem *hazardsCard = journey.ui().item(u"hazardsCard"_qs);
    ASSERT_NE(hazardsCard, nullptr);
    if (hazards.isEmpty()) {
        EXPECT_TRUE(visibleWithText(hazardsCard, u"Show more"_qs).isEmpty()) << "a link to nothing";
    } else {
        ASSERT_TRUE(journey.click(u"expandableLink"_qs));
        EXPECT_TRUE(journey.expectVisible(hazards.left(20)));
    }
    journey.screenshot(u"uses"_qs);

    // Description and care: no "Unknown" row; a missing distribution is left out.
    ASSERT_TRUE(journey.click(u"detailsTab1"_qs));
    ASSERT_TRUE(journey.expectVisible(u"descriptionCard"_qs));
    QQuickItem *description = journey.ui().item(u"descriptionTab"_qs);
    EXPECT_EQ(visibleWithText(description, u"Unknown"_qs), QStringList());
    const bool hasDistribution = !sqlValue(
        u"SELECT coalesce(btrim(distribution), '') FROM public.plants WHERE id = %1"_qs.arg(plantId)).isEmpty();
    EXPECT_EQ(journey.ui().item(u"distributionCard"_qs)->isVisible(), hasDistribution);
    journey.screenshot(u"description"_qs);
    ASSERT_TRUE(journey.click(u"detailsTab2"_qs));
    QQuickItem *care = journey.ui().item(u"careTab"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return care->isVisible(); }));
    EXPECT_EQ(visibleWithText(care, u"Unknown"_qs), QStringList());
    const bool anyCare = journey.ui().item(u"cultivationCard"_qs)->isVisible()
                         || journey.ui().item(u"propagationCard"_qs)->isVisible();
    EXPECT_NE(anyCare, journey.ui().item(u"careEmpty"_qs)->isVisible()) << "cards, or the word that there are none";
    journey.screenshot(u"care"_qs);

    // "Gallery": the photos, or the word that there are none, where the grey box was.
    const bool hasPhotos = sqlValue(
        u"SELECT count(*) FROM public.plants WHERE id = %1 AND concat(image_card, image_bark, image_habitat, image_leaf, "
        "image_blossom_feminine, image_blossom_masculine, image_fruit, image_fruit_tree) <> ''"_qs.arg(plantId)) != u"0"_qs;
    ASSERT_TRUE(journey.click(u"toolbarButton_gallery"_qs));
    if (hasPhotos) {
        EXPECT_TRUE(journey.expectWhole(u"galleryCurrentImage"_qs));
    } else {
        EXPECT_TRUE(journey.expectWhole(u"No photos of this plant yet"_qs));
    }
    journey.screenshot(u"gallery"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(PlantDetailsJourney, TheCardPagesMoreSheetHasItsEntriesAndNoBadgeCoversTheName)
{
    Journey journey(env(), u"plant-card-page"_qs);
    ASSERT_TRUE(journey.signIn(env().demoEmail, env().demoPassword));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.click(u"discoverButton"_qs));
    ASSERT_TRUE(journey.expectPage(u"plantSwipePage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"swipeCard_0"_qs));

    // The card in the default design: its name ends before the age badge begins.
    QQuickItem *card = journey.ui().item(u"swipeCard_0"_qs);
    QQuickItem *nameBox = UiHarness::visualChild(card, u"cardElement_name"_qs);
    QQuickItem *ageBox = UiHarness::visualChild(card, u"cardElement_age"_qs);
    ASSERT_NE(nameBox, nullptr);
    ASSERT_NE(ageBox, nullptr);
    QQuickItem *name = UiHarness::visualChild(nameBox, u"outlinedTextLabel"_qs);
    QQuickItem *badge = UiHarness::visualChild(ageBox, u"cardRating"_qs);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(badge, nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return name->property("paintedWidth").toDouble() > 0 && badge->width() > 0; }));
    const QRectF painted = sceneRect(name, name->property("paintedWidth").toDouble(), name->property("paintedHeight").toDouble());
    const QRectF covered = sceneRect(badge, badge->width(), badge->height());
    EXPECT_FALSE(painted.intersects(covered)) << name->property("text").toString().toStdString();
    journey.screenshot(u"card"_qs);

    // ⋮: the plant's sheet with its entries; "Share plant" opens the share sheet.
    ASSERT_TRUE(journey.click(u"plantSwipeMore"_qs));
    ASSERT_TRUE(journey.expectPopup(u"detailsPageBottomSheet"_qs));
    for (const QString &entry : {u"sheetShare"_qs, u"sheetBuyOnline"_qs, u"sheetWiki"_qs, u"sheetGallery"_qs,
                                 u"sheetAddToGarden"_qs, u"sheetFavorite"_qs})
        EXPECT_TRUE(journey.expectVisible(entry, 5000)) << entry.toStdString();
    journey.screenshot(u"more-sheet"_qs);
    ASSERT_TRUE(journey.click(u"sheetShare"_qs));
    ASSERT_TRUE(journey.expectPopup(u"plantShareSheet"_qs));
    journey.screenshot(u"share-sheet"_qs);
    journey.key(Qt::Key_Escape);

    // "Add to garden" opens the garden choice.
    ASSERT_TRUE(journey.click(u"plantSwipeMore"_qs));
    ASSERT_TRUE(journey.expectPopup(u"detailsPageBottomSheet"_qs));
    ASSERT_TRUE(journey.click(u"sheetAddToGarden"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Demo-Waldgarten"_qs));
    journey.screenshot(u"add-to-garden"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
