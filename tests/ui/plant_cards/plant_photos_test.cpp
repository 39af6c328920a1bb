// The plant photos: the card designs, the gallery, the photo credit pill, the placeholder,
// the photo cards and the photo cache, in real scenes against a loopback picture server.
#include "plant_cards_fixture.h"
#include "app/platform/url_opener.h"
#include "presentation/core/image_sources.h"
#include "presentation/plant_cards/cached_photo_lookup.h"
#include "presentation/plant_cards/card_designs.h"
#include "presentation/shared/photo_services.h"
#include "services/images/persistent_plant_image_cache.h"
#include "support/picture_server.h"
#include "support/ui_harness.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace hortana;
using namespace hortana::presentation;
using hortana::test::PictureServer;
using hortana::test::UiHarness;
namespace pc = hortana::test::plantcards;

namespace {

// Loads the photo components into a window, lets them fetch from a picture server run by the test,
// and reads back item visibility, model state and request counts. The code under test keeps its
// cache folder, card designs and link launcher in process-wide state, so SetUp points these at the
// test and TearDown clears them again. Opened links are collected in a list instead of reaching a
// browser. Two tests need little of this: one checks the order and cycle of the designs, the other
// the pictures built into the resources.
class PlantPhotosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Asserted first, so that no test goes on with a cache folder that could not be made.
        ASSERT_TRUE(cache.isValid());
        CachedPhotoLookup::setCacheFolder(cache.path());
        // The designs are a singleton, so each test installs a ResultCubit of its own.
        CardDesigns::instance().install(std::make_shared<application::ResultCubit>());
        // Returning true tells the caller that the link was opened. The lambda holds this fixture
        // and must not outlive it.
        app::UrlOpener::setLauncher([this](const QUrl &url) {
            opened << url.toString();
            return true;
        });
    }
    // Clears the shared state while the fixture still exists: the launcher points into it, and the
    // cache folder is deleted with it. The plant image cache is cleared here although a single
    // test sets it, so that an assertion leaving that test early cannot pass the cache on to the
    // next one.
    void TearDown() override
    {
        CachedPhotoLookup::setCacheFolder({});
        PhotoServices::setPlantImageCache({});
        CardDesigns::instance().install(nullptr);
        app::UrlOpener::setLauncher({});
    }
    // Looked up at each call, because a later load puts another page into the window.
    QObject *page() const { return ui.window()->property("page").value<QObject *>(); }
    // Records the QML errors as a failure and returns false, so the caller can wrap the call in
    // ASSERT_TRUE and stop there.
    bool load(const QString &type, const QVariantMap &properties, QSize size)
    {
        const bool loaded = ui.loadPage(u"Hortana.PlantCards"_qs, type, properties, size);
        if (!loaded)
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
        return loaded;
    }

    // Members are destroyed in reverse order, so the harness with its window goes first, while the
    // list and the cache folder are still there.
    QTemporaryDir cache;
    QStringList opened;
    UiHarness ui;
};

} // namespace

TEST_F(PlantPhotosTest, DesignsKeepTheirIndexOrderAndTheToolbarCycle)
{
    CardDesigns &designs = CardDesigns::instance();
    // The position in this list is the design's index, shared by designs(), name() and text().
    // With nine names the last index is 8, so text(9) below asks past the end and gets an empty
    // text.
    const QStringList names{u"HortaplayTCG"_qs, u"Cap"_qs,    u"Circle"_qs, u"PhotoFruit"_qs, u"PhotoBlossomF"_qs,
                            u"Hortanacard"_qs,  u"Mandala"_qs, u"Photo"_qs,  u"PhotoCircle"_qs};
    ASSERT_EQ(designs.designs().size(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(designs.designs()[i].toMap().value(u"name"_qs).toString(), names[i]);
        EXPECT_EQ(designs.name(i), names[i]);
    }
    EXPECT_EQ(designs.text(CardDesigns::Mandala), u"Design.Mandala"_qs);
    EXPECT_EQ(designs.text(9), QString());

    // Photo for a shown plant without images turns into the round photo.
    designs.selectPlant(pc::plantMap());
    EXPECT_EQ(designs.activeDesign(), CardDesigns::HortaplayTCG);
    designs.changeActiveDesign(CardDesigns::Photo);
    EXPECT_EQ(designs.activeDesign(), CardDesigns::PhotoCircle);
    // One leaf photo is enough for Photo to stay as chosen. No page is loaded in this test, so the
    // address is not fetched.
    designs.selectPlant(pc::plantMap([](domain::PlantArgs &a) { a.image_leaf_url = {u"https://x/leaf.jpg"_qs}; }));
    designs.changeActiveDesign(CardDesigns::Photo);
    EXPECT_EQ(designs.activeDesign(), CardDesigns::Photo);

    struct Case
    {
        CardDesigns::Design from, to;
    };
    // The cycle runs HortaplayTCG, Hortanacard, Mandala, Cap, Circle and back to the start. The
    // four photo designs lie outside it and join at Mandala, so stepping on from one of them does
    // not lead back to it.
    for (const Case c : {Case{CardDesigns::HortaplayTCG, CardDesigns::Hortanacard},
                         Case{CardDesigns::Hortanacard, CardDesigns::Mandala}, Case{CardDesigns::Mandala, CardDesigns::Cap},
                         Case{CardDesigns::Cap, CardDesigns::Circle}, Case{CardDesigns::Circle, CardDesigns::HortaplayTCG},
                         Case{CardDesigns::PhotoFruit, CardDesigns::Mandala},
                         Case{CardDesigns::PhotoBlossomF, CardDesigns::Mandala},
                         Case{CardDesigns::Photo, CardDesigns::Mandala},
                         Case{CardDesigns::PhotoCircle, CardDesigns::Mandala}})
        EXPECT_EQ(CardDesigns::nextInCycle(c.from), c.to) << designs.name(c.from).toStdString();
}

TEST_F(PlantPhotosTest, TheGalleryShowsWhatThePlantHas)
{
    PictureServer server(PictureServer::png(Qt::darkGreen, {64, 48}));
    // Even numbers go to the fruit tree photos and odd ones to the leaf photos: with a count of 3,
    // p0 and p2 are fruit tree photos and p1 is a leaf photo. The addresses differ, so the
    // server's request count can be read as photos fetched.
    const auto galleryOf = [&](int count) {
        return pc::plantMap([&](domain::PlantArgs &a) {
            for (int i = 0; i < count; ++i)
                (i % 2 ? a.image_leaf_url : a.image_fruit_tree_url).append(server.url(u"p%1.png"_qs.arg(i)));
        });
    };

    ASSERT_TRUE(load(u"PlantPictureViewCard"_qs, {{u"plant"_qs, galleryOf(0)}}, {600, 450}));
    EXPECT_FALSE(ui.item(u"galleryBackdrop"_qs)->isVisible());
    EXPECT_FALSE(ui.item(u"galleryPhoto"_qs)->isVisible());
    EXPECT_FALSE(ui.item(u"galleryStrip"_qs)->isVisible());
    EXPECT_TRUE(ui.item(u"galleryDim"_qs)->isVisible()) << "an empty, dimmed area";
    ui.screenshot(u"gallery_0"_qs);

    ASSERT_TRUE(load(u"PlantPictureViewCard"_qs, {{u"plant"_qs, galleryOf(1)}}, {600, 450}));
    EXPECT_TRUE(ui.item(u"galleryPhoto"_qs)->isVisible());
    EXPECT_FALSE(ui.item(u"galleryStrip"_qs)->isVisible()) << "no strip for one photo";
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.item(u"galleryCurrentImage"_qs)->property("status").toInt() == 1; }));
    ui.screenshot(u"gallery_1"_qs);

    ASSERT_TRUE(load(u"PlantPictureViewCard"_qs, {{u"plant"_qs, galleryOf(3)}}, {600, 450}));
    // Taken after the last load, since the model belongs to the page that is showing now.
    QObject *model = ui.object(u"imageViewModel"_qs);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(ui.item(u"galleryStrip"_qs)->isVisible());
    EXPECT_EQ(model->property("images").toStringList().first(), server.url(u"p0.png"_qs)) << "fruit tree first";
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.items(u"galleryThumbnail"_qs).size() == 3; }));
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.item(u"galleryCurrentImage"_qs)->property("status").toInt() == 1; }));
    // This wait is just the lower bound; the exact count is checked after drawing has settled,
    // when a surplus fetch would show as well.
    EXPECT_TRUE(UiHarness::waitFor([&] { return server.requests() >= 3; }));
    // Once every picture of the card has drawn, each had its chance to fetch its photo.
    ui.waitUntilDrawn();
    EXPECT_TRUE(ui.waitForPictures());
    // The server has been counting since the one-photo gallery, which already fetched p0. The
    // larger gallery may therefore add just p1 and p2, which makes 1 + 2 = 3.
    EXPECT_EQ(server.requests(), 3) << "each photo fetched once for backdrop, photo and thumbnail";
    ui.screenshot(u"gallery_3"_qs);

    // A swipe to the right on the first photo keeps it; the strip and keys move.
    QMetaObject::invokeMethod(model, "swipeEnded", Q_ARG(double, 400));
    EXPECT_EQ(model->property("index").toInt(), 0);
    // This one points towards the next photo, which exists, so it is the low speed alone that
    // keeps the index at 0.
    QMetaObject::invokeMethod(model, "swipeEnded", Q_ARG(double, -30));
    EXPECT_EQ(model->property("index").toInt(), 0) << "too slow";
    ASSERT_TRUE(ui.click(ui.items(u"galleryThumbnail"_qs).at(2)));
    EXPECT_EQ(model->property("index").toInt(), 2) << "a thumbnail tap selects";
    // Fast enough to move on, but index 2 is the last of three, so the gallery does not wrap round
    // to 0.
    QMetaObject::invokeMethod(model, "swipeEnded", Q_ARG(double, -400));
    EXPECT_EQ(model->property("index").toInt(), 2) << "a swipe left on the last keeps it";
    qobject_cast<QQuickItem *>(page())->forceActiveFocus();
    // Keys go to the item with active focus, so the view must have it before Left is sent. Left
    // then takes the index from 2 to 1, and the forward button takes it back to 2.
    ui.item(u"multiImageView"_qs)->forceActiveFocus();
    ui.key(Qt::Key_Left);
    EXPECT_EQ(model->property("index").toInt(), 1);
    ASSERT_TRUE(ui.click(u"galleryForward"_qs));
    EXPECT_EQ(model->property("index").toInt(), 2);
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(PlantPhotosTest, OnlyACreditWithASourceTakesTaps)
{
    // The full credit; the cases below copy it and change one entry, so a different result comes
    // from that entry alone.
    const QVariantMap linked{{u"attributionRequired"_qs, true},
                             {u"attributionLine"_qs, u"📷 CC-BY SA 4.0 · Wikimedia Commons"_qs},
                             {u"sourceUrl"_qs, u"https://commons.example.org/File:Apple.jpg"_qs}};
    ASSERT_TRUE(load(u"PlantPhotoCreditLabel"_qs, {{u"credit"_qs, linked}}, {360, 60}));
    EXPECT_TRUE(ui.item(u"creditLinkIcon"_qs)->isVisible());
    ui.screenshot(u"credit_linked"_qs);
    ASSERT_TRUE(ui.click(u"creditPill"_qs));
    EXPECT_EQ(opened, QStringList{u"https://commons.example.org/File:Apple.jpg"_qs});

    QVariantMap plain = linked;
    // Attribution is still required here, so the pill stays and can be clicked; it just has
    // nowhere to lead.
    plain[u"sourceUrl"_qs] = QString();
    ASSERT_TRUE(load(u"PlantPhotoCreditLabel"_qs, {{u"credit"_qs, plain}}, {360, 60}));
    EXPECT_FALSE(ui.item(u"creditLinkIcon"_qs)->isVisible());
    ui.screenshot(u"credit_plain"_qs);
    ASSERT_TRUE(ui.click(u"creditPill"_qs));
    // The list of opened links runs through the whole test, so a size of 1 means that nothing was
    // added since the linked credit.
    EXPECT_EQ(opened.size(), 1) << "no source address: no tap";

    // A source that is not a web address is not opened.
    QVariantMap unsafe = linked;
    unsafe[u"sourceUrl"_qs] = u"file:///etc/passwd"_qs;
    ASSERT_TRUE(load(u"PlantPhotoCreditLabel"_qs, {{u"credit"_qs, unsafe}}, {360, 60}));
    ASSERT_TRUE(ui.click(u"creditPill"_qs));
    // The click lands on the pill as before, yet the launcher is not called for a file address, so
    // the count stays at 1.
    EXPECT_EQ(opened.size(), 1);

    QVariantMap free = linked;
    free[u"attributionRequired"_qs] = false;
    ASSERT_TRUE(load(u"PlantPhotoCreditLabel"_qs, {{u"credit"_qs, free}}, {360, 60}));
    // The label itself is hidden here, not a part inside it, so the root's own visible property is
    // read.
    EXPECT_FALSE(page()->property("visible").toBool()) << "no attribution required: no label";
}

TEST_F(PlantPhotosTest, PlaceholdersShowTheZoneColoursAndPhotoCardsFallBack)
{
    struct Case
    {
        const char *name;
        int zoneMin, zoneMax;
        int colours;
    };
    // The gradient gets one colour per zone with both ends counted: 5 to 8 gives 8 - 5 + 1 = 4,
    // and 7 to 7 gives 1. A range that runs backwards, such as 9 to 3, gives none, but the mandala
    // is still drawn.
    for (const Case c : {Case{"zones_5_8", 5, 8, 4}, Case{"zones_7_7", 7, 7, 1}, Case{"zones_none", 9, 3, 0}}) {
        ASSERT_TRUE(load(u"PlantPlaceholder"_qs,
                         {{u"plant"_qs, pc::plantMap([&](domain::PlantArgs &a) {
                               a.frostresistance_min = c.zoneMin;
                               a.frostresistance_max = c.zoneMax;
                               a.growtype = u"S"_qs;
                           })}},
                         {200, 260}));
        EXPECT_EQ(ui.item(u"placeholderGradient"_qs)->property("colors").toList().size(), c.colours) << c.name;
        EXPECT_TRUE(UiHarness::waitFor([&] { return ui.item(u"placeholderMandala"_qs)->property("status").toInt() == 1; }))
            << c.name << ": the shrub's mandala";
        ui.screenshot(u"placeholder_"_qs + QLatin1String(c.name));
    }

    // The plant has no pictures, so the fallback shows. It is sized as a share of the card: 0.3 *
    // 400 = 120 wide and 0.6 * 300 = 180 high.
    ASSERT_TRUE(load(u"PlantPhotoCardFruit"_qs, {{u"plant"_qs, pc::plantMap()}}, {400, 300}));
    QQuickItem *fallback = ui.item(u"photoCardFallback"_qs);
    EXPECT_TRUE(fallback->isVisible());
    EXPECT_DOUBLE_EQ(fallback->width(), 0.3 * 400);
    EXPECT_DOUBLE_EQ(fallback->height(), 0.6 * 300);
    ui.screenshot(u"photo_card_fruit_without_photo"_qs);

    PictureServer server(PictureServer::png(Qt::red, {40, 30}));
    ASSERT_TRUE(load(u"PlantPhotoCardFruit"_qs,
                     {{u"plant"_qs, pc::plantMap([&](domain::PlantArgs &a) { a.image_fruit_url = {server.url()}; })}},
                     {400, 300}));
    // Checked without waiting: an address on the plant is enough to hide the fallback, even before
    // the photo has arrived.
    EXPECT_FALSE(ui.item(u"photoCardFallback"_qs)->isVisible());
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.item(u"cachedImagePicture"_qs)->isVisible(); }));
    ui.screenshot(u"photo_card_fruit_with_photo"_qs);

    ASSERT_TRUE(load(u"PlantPhotoCardBlossomF"_qs,
                     {{u"plant"_qs, pc::plantMap([&](domain::PlantArgs &a) { a.image_blossom_feminine_url = {server.url(u"b.png"_qs)}; })}},
                     {400, 300}));
    // The blossom card gives its photo 0.8 of the width, 320 of 400.
    EXPECT_DOUBLE_EQ(ui.item(u"photoCardPhoto"_qs)->width(), 0.8 * 400);
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.item(u"cachedImagePicture"_qs)->isVisible(); }));
    ui.screenshot(u"photo_card_blossom_with_photo"_qs);

    ASSERT_TRUE(load(u"PlantPhotoCardCircle"_qs, {{u"plant"_qs, pc::plantMap()}}, {300, 300}));
    ui.screenshot(u"photo_card_circle_without_photo"_qs);
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(PlantPhotosTest, ThePhotoCacheFetchesOnceAndKeepsTheSmallCopyOnDisk)
{
    // At 900 by 600 the picture is larger than the 300 by 200 area, and its width is the longer
    // side, the one that the limit acts on.
    PictureServer server(PictureServer::png(Qt::blue, {900, 600}));
    // The two addresses name the same picture and differ in the token alone, as when an address is
    // signed anew.
    const QString signedOnce = server.url(u"photo.png?token=first"_qs);
    const QString signedAgain = server.url(u"photo.png?token=second"_qs);
    ASSERT_TRUE(load(u"CachedSupaImage"_qs,
                     {{u"cacheKey"_qs, u"plant-7-fruit"_qs}, {u"imageUrl"_qs, signedOnce}, {u"plant"_qs, pc::plantMap()}},
                     {300, 200}));
    EXPECT_TRUE(UiHarness::waitFor([&] { return page()->property("status").toString() == u"ready"; }));
    // The expected limit is worked out from 300, the longer side of the area, and the page's own
    // pixel ratio, so the check holds on screens of other densities.
    EXPECT_EQ(page()->property("limit").toInt(), ImageSources().decodeSize(300, page()->property("pixelRatio").toDouble()))
        << "the longer side only";
    // The stored file is found by key and limit together, so the limit must be read from the page
    // that fetched the photo.
    const QString stored = CachedPhotoLookup::cachedPath(u"plant-7-fruit"_qs, page()->property("limit").toInt());
    ASSERT_TRUE(QFileInfo::exists(stored));
    EXPECT_LE(QImage(stored).width(), 1024);
    EXPECT_EQ(QImage(stored).width(), page()->property("limit").toInt()) << "the stored copy is as large as drawn";

    // A new signing token under the same key is served from disk.
    ASSERT_TRUE(load(u"CachedSupaImage"_qs,
                     {{u"cacheKey"_qs, u"plant-7-fruit"_qs}, {u"imageUrl"_qs, signedAgain}, {u"plant"_qs, pc::plantMap()}},
                     {300, 200}));
    EXPECT_TRUE(UiHarness::waitFor([&] { return page()->property("status").toString() == u"ready"; }));
    // Still the one request of the first load, which shows that the key and not the address
    // decides whether a photo is known.
    EXPECT_EQ(server.requests(), 1);

    // No address: the placeholder; a failing address: the placeholder too.
    ASSERT_TRUE(load(u"CachedSupaImage"_qs, {{u"imageUrl"_qs, QString()}, {u"plant"_qs, pc::plantMap()}}, {300, 200}));
    EXPECT_TRUE(ui.item(u"cachedImagePlaceholder"_qs)->property("active").toBool());
    // Port 1 on the loopback address is one where normally nothing listens, so the fetch fails
    // without leaving the machine.
    ASSERT_TRUE(load(u"CachedSupaImage"_qs,
                     {{u"imageUrl"_qs, u"http://127.0.0.1:1/none.png?token=secret"_qs}, {u"plant"_qs, pc::plantMap()}},
                     {300, 200}));
    EXPECT_TRUE(UiHarness::waitFor([&] { return page()->property("status").toString() == u"error"; }));
    // The part from the question mark on is cut off, which keeps the token out of log lines.
    EXPECT_EQ(CachedPhotoLookup::loggable(u"https://h/p.png?token=secret"_qs), u"https://h/p.png"_qs);
}

// A card's plant photo as the card makes it: its plant and address set as it is made.
TEST_F(PlantPhotosTest, APhotoTheCacheHasAnsweredShowsAtOnceAndOneNotYetKnownShowsTheSpinnerUntilItIs)
{
    PictureServer server(PictureServer::png(Qt::darkGreen, {64, 48}));
    QTemporaryDir documents;
    ASSERT_TRUE(documents.isValid());
    const auto plantImages = std::make_shared<services::PersistentPlantImageCache>(documents.path());
    // The provider holds a shared pointer, so the cache lives until TearDown replaces the
    // provider.
    PhotoServices::setPlantImageCache([plantImages] { return plantImages; });
    // This page just supplies the window and the engine; the photos under test are created on top
    // of it.
    ASSERT_TRUE(load(u"PlantPlaceholder"_qs, {{u"plant"_qs, pc::plantMap()}}, {400, 300}));
    QQmlComponent component(&ui.engine());
    component.setData("import Hortana.Core\nPersistentPlantImage { width: 120; height: 90 }", {});
    // Owns the photos until the test ends, so the first card is still there when the second is
    // compared with it.
    std::vector<std::unique_ptr<QQuickItem>> made;
    // Plant and address are set as initial properties, before the item is completed, so it does
    // not pass through a state without an address. Setting them afterwards would add a status
    // change of its own.
    const auto photo = [&](qint64 plantId, const QString &url) {
        auto *item = qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{u"plantId"_qs, plantId}, {u"imageUrl"_qs, url}}));
        if (!item) {
            ADD_FAILURE() << component.errorString().toStdString();
            // The cast gives both returns the same type, which the lambda needs for its return
            // type to be deduced.
            return static_cast<QQuickItem *>(nullptr);
        }
        item->setParentItem(ui.window()->contentItem());
        made.emplace_back(item);
        return item;
    };
    const auto spinning = [](QQuickItem *item) {
        return UiHarness::visualChild(item, u"plantImageLoading"_qs)->isVisible();
    };
    // The style's indicator in the spinner fades out once the spinner stops.
    const auto indicatorOpacity = [](QQuickItem *item) {
        const QVariant indicator = UiHarness::visualChild(item, u"plantImageLoading"_qs)->property("contentItem");
        return indicator.value<QQuickItem *>()->opacity();
    };

    const struct
    {
        const char *what;
        qint64 plantId;
        QString url;
        // A failed fetch ends in none, the same status that a plant without an address has from
        // the start.
        QString answer;
        const char *shownItem;
    } cases[] = {
        {"a photo", 11, server.url(u"apple.png"_qs), u"ready"_qs, "plantImagePicture"},
        {"a photo that cannot be fetched", 12, u"http://127.0.0.1:1/pear.png"_qs, u"none"_qs, "plantImagePlaceholder"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QQuickItem *first = photo(c.plantId, c.url);
        ASSERT_NE(first, nullptr);
        // Read straight after creation, before the event loop has run again, so an answer that
        // comes later cannot have arrived yet.
        EXPECT_EQ(first->property("status").toString(), u"pending"_qs) << "not known yet";
        EXPECT_TRUE(spinning(first));
        ASSERT_TRUE(UiHarness::waitFor([&] { return first->property("status").toString() == c.answer; }));
        EXPECT_FALSE(spinning(first));

        // The next card for the plant shows the answer as it is made, and keeps it.
        QQuickItem *again = photo(c.plantId, c.url);
        ASSERT_NE(again, nullptr);
        // The status is read without a wait and must already be the answer. The spy then counts
        // changes over two drawn frames; a card that went back to pending and recovered would end
        // in the right status but leave a count above 0.
        QSignalSpy changes(again, SIGNAL(statusChanged()));
        EXPECT_EQ(again->property("status").toString(), c.answer);
        EXPECT_FALSE(spinning(again));
        EXPECT_EQ(indicatorOpacity(again), 0.0) << "no fade of a spinner never shown";
        EXPECT_TRUE(UiHarness::visualChild(again, QString::fromLatin1(c.shownItem))->isVisible());
        UiHarness::waitForFrames(ui.window(), 2);
        EXPECT_EQ(changes.count(), 0);
        // Both cards must name the same picture source, also in the failed case, so a repeated
        // card does not bring in a second address for one photo.
        EXPECT_EQ(UiHarness::visualChild(again, u"plantImagePicture"_qs)->property("source"),
                  UiHarness::visualChild(first, u"plantImagePicture"_qs)->property("source"));
    }

    // A plant without an address has no photo to wait for.
    QQuickItem *without = photo(13, QString());
    ASSERT_NE(without, nullptr);
    EXPECT_EQ(without->property("status").toString(), u"none"_qs);
    EXPECT_FALSE(spinning(without));
    EXPECT_EQ(indicatorOpacity(without), 0.0);
    // The same address for another plant is another lookup.
    QQuickItem *other = photo(14, cases[0].url);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->property("status").toString(), u"pending"_qs);
    EXPECT_TRUE(UiHarness::waitFor([&] { return other->property("status").toString() == u"ready"_qs; }));
    // One request came from plant 11 and one from plant 14. The repeated card added none, and the
    // pear address does not lead to this server.
    EXPECT_EQ(server.requests(), 2);
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(PlantPhotosTest, ContactSheetOfTheDrawnPictograms)
{
    QStringList paths;
    // The iterator stays in the two folders themselves and does not enter folders below them.
    // Dropping the first two characters turns :/assets/images/sun1.png into
    // assets/images/sun1.png, the form used by the checks below and, behind qrc:/, by the sheet.
    for (const QString &folder : {u":/assets/images"_qs, u":/assets/icons"_qs}) {
        QDirIterator it(folder, {u"*.png"_qs});
        while (it.hasNext())
            paths << it.next().mid(2);
    }
    paths.sort();
    // The coded pictures every design shows are all there.
    for (const char *name : {"sun1", "sun3", "water1", "water9", "shadow4", "growrate1", "growrate5", "Waterplant",
                             "mandala_bg_P", "leaveGreenHS", "leaveBrown", "root_flat_runners", "root_coppice",
                             "soilNormal", "soilClay", "frost", "pollinatorBee", "pollinatorInsect", "pH3", "pH9",
                             "pollination1SFrot", "pollination4MFweiß", "pollination5Ugrün", "pollination7U",
                             "pollination7Ugrau"})
        EXPECT_TRUE(paths.contains(u"assets/images/"_qs + QString::fromUtf8(name) + u".png"_qs)) << name;
    // These are lower bounds, so new pictures can be added without touching the test, while a lost
    // group shows up here.
    EXPECT_GE(paths.filter(u"assets/icons/g-"_qs).size(), 17);
    EXPECT_GE(paths.filter(u"assets/icons/a-"_qs).size(), 28);
    EXPECT_GE(paths.filter(u"assets/icons/b"_qs).size(), 22);
    // The two JPEG files are looked up directly, since the iterator above lists PNG files alone.
    EXPECT_TRUE(QFileInfo::exists(u":/assets/logos/bg2.jpg"_qs));
    EXPECT_TRUE(QFileInfo::exists(u":/assets/images/sandy_soil.jpg"_qs));

    // Every picture in a grid, with its name under it.
    ASSERT_TRUE(load(u"PlantPlaceholder"_qs, {}, {1800, 1300}));
    QQmlComponent sheet(&ui.engine());
    sheet.setData(R"(
        import QtQuick
        Rectangle {
            property var paths: []
            anchors.fill: parent
            color: "#F5F5F5"
            Flow {
                anchors.fill: parent
                anchors.margins: 4
                spacing: 2
                Repeater {
                    model: paths
                    delegate: Column {
                        required property string modelData
                        width: 60
                        Image { width: 56; height: 44; fillMode: Image.PreserveAspectFit; source: "qrc:/" + modelData; sourceSize.width: 112 }
                        Text { width: 60; text: modelData.split("/").pop().replace(".png", ""); font.pixelSize: 7; elide: Text.ElideMiddle; horizontalAlignment: Text.AlignHCenter }
                    }
                }
            }
        })", QUrl(u"qrc:/contact_sheet.qml"_qs));
    // Created without a parent, so the sheet has no size yet; its anchors take hold when
    // setParentItem puts it into the window.
    std::unique_ptr<QObject> made(sheet.createWithInitialProperties({{u"paths"_qs, QVariant(paths)}}));
    ASSERT_NE(made, nullptr) << sheet.errorString().toStdString();
    auto *item = qobject_cast<QQuickItem *>(made.get());
    item->setParentItem(ui.window()->contentItem());
    // Raised above the page that was loaded first, which would otherwise share the picture with
    // the sheet.
    item->setZ(100);
    ui.screenshot(u"pictogram_contact_sheet"_qs);
}
