// The gallery: its entries and index, dropping pictures, what it offers without a garden
// or without pictures, paging by keys, and the cover choice on a fake cloud.
#include "presentation/core/carousel_ticker.h"
#include "presentation/garden/gallery_page_state.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using hortana::presentation::CarouselTicker;
using hortana::presentation::GalleryPageState;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;

namespace {

// Runs the gallery on a fake backend that records covers, preferences, messages and errors in the
// lists below, so a test can compare what reached the cloud with what was kept locally. The ticker
// gets a fake scheduler and does not depend on real time.
class GalleryPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GalleryPageState::Backend backend;
        // The path is taken by value, so the coroutine holds its own copy. A refusal throws before
        // the append, so `cloudCovers` holds accepted covers only, and the exception reaches
        // whoever awaits the task.
        backend.updateCover = [this](qint64 gardenId, QString path) -> QCoro::Task<void> {
            if (cloudRefuses)
                throw std::runtime_error("the garden's row was not updated");
            cloudCovers.append({gardenId, path});
            co_return;
        };
        backend.storePreference = [this](const QString &key, const QString &value) {
            preferences.insert(key, value);
            return true;
        };
        backend.sign = [](QString path) -> QCoro::Task<QString> { co_return u"file:///signed/"_qs + path; };
        backend.error = [this](const QString &message, const QString &) { errors.append(message); };
        backend.message = [this](const QString &key, const QString &) { messages.append(key); };
        GalleryPageState::install(backend);
        CarouselTicker::install(scheduler);
    }
    // The backend's callbacks capture this fixture, so they are withdrawn before it is destroyed.
    void TearDown() override
    {
        GalleryPageState::install(std::nullopt);
        CarouselTicker::install(nullptr);
    }

    // `args` is the text of a JavaScript object. It is put in parentheses because QML would read a
    // bare brace after the colon as a block of statements. Returns null when the empty host page
    // does not load or the gallery cannot be placed in it.
    QQuickItem *openGallery(const QString &args)
    {
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {1280, 800}))
            return nullptr;
        QString error;
        QQuickItem *page = statsui::place(
            ui, ("import QtQuick\nimport Hortana.Garden\nGalleryPage { anchors.fill: parent; routeArgs: (" + args + ") }\n").toUtf8(),
            &error);
        EXPECT_NE(page, nullptr) << error.toStdString();
        return page;
    }
    // Gives null when the page has no such property or it holds another type.
    GalleryPageState *state(QQuickItem *page) { return page->property("galleryState").value<GalleryPageState *>(); }

    bool cloudRefuses = false;
    QList<std::pair<qint64, QString>> cloudCovers;
    QVariantMap preferences;
    QStringList errors;
    QStringList messages;
    std::shared_ptr<hortana::test::FakeScheduler> scheduler = std::make_shared<hortana::test::FakeScheduler>();
    // Declared last and so destroyed first: the scheduler and the recording lists are still alive
    // while the scene is taken down.
    UiHarness ui;
};

} // namespace

TEST_F(GalleryPageTest, AnEmptyListShowsTheLogoAndOffersNothing)
{
    QQuickItem *page = openGallery(u"{imageUrls: [], garden: {id: 12, name: 'Hof'}}"_qs);
    ASSERT_NE(page, nullptr);
    GalleryPageState *gallery = state(page);
    ASSERT_NE(gallery, nullptr);
    // An empty list becomes one empty entry, so there is still a page to carry the logo.
    EXPECT_EQ(gallery->images(), QStringList{QString()});
    EXPECT_FALSE(gallery->canDelete());
    EXPECT_FALSE(gallery->canSetCover());
    ASSERT_TRUE(ui.waitForItem(u"galleryLogo"_qs));
    EXPECT_TRUE(statsui::findItem(ui, u"galleryLogo"_qs)->isVisible());
    // Both actions are called directly, past the missing buttons, because the state itself has to
    // refuse them. The events are then processed so that work left in the queue would show up in
    // the lists.
    gallery->setAsCover();
    gallery->deleteCurrentImage();
    QCoreApplication::processEvents();
    EXPECT_TRUE(cloudCovers.isEmpty()) << "the empty entry would wipe the cover";
    EXPECT_TRUE(preferences.isEmpty());
    EXPECT_EQ(gallery->images().size(), 1);
    ui.screenshot(u"garden_gallery_empty"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(GalleryPageTest, DeletingTheLastOfThreeGoesToTheNewLastAndKeysPage)
{
    QQuickItem *page = openGallery(u"{imageUrls: ['u/a.jpg', 'u/b.jpg', 'u/c.jpg'], initialIndex: 2, garden: {id: 12}}"_qs);
    ASSERT_NE(page, nullptr);
    GalleryPageState *gallery = state(page);
    EXPECT_EQ(gallery->currentIndex(), 2);
    EXPECT_EQ(gallery->sources().at(0), u"file:///signed/u/a.jpg") << "stored paths are shown through signed addresses";
    // Index 2 no longer exists once two pictures are left, so the index moves to 1, the new last
    // one.
    gallery->deleteCurrentImage();
    EXPECT_EQ(gallery->images(), (QStringList{u"u/a.jpg"_qs, u"u/b.jpg"_qs}));
    EXPECT_EQ(gallery->currentIndex(), 1);
    // Key events go to the item with active focus, so the page needs it before the first key.
    page->forceActiveFocus();
    ui.key(Qt::Key_Left);
    ASSERT_TRUE(UiHarness::waitFor([&] { return gallery->currentIndex() == 0; }));
    ui.key(Qt::Key_Right);
    ASSERT_TRUE(UiHarness::waitFor([&] { return gallery->currentIndex() == 1; }));
    QSignalSpy closing(page, SIGNAL(closeRequested()));
    ui.key(Qt::Key_Escape);
    EXPECT_EQ(closing.count(), 1);
}

TEST_F(GalleryPageTest, WithoutAGardenNoActionsShowAndOnePictureDoesNotTurn)
{
    QQuickItem *page = openGallery(u"{imageUrls: ['u/a.jpg']}"_qs);
    ASSERT_NE(page, nullptr);
    GalleryPageState *gallery = state(page);
    EXPECT_FALSE(gallery->hasGarden());
    EXPECT_FALSE(statsui::findItem(ui, u"galleryDelete"_qs)->isVisible());
    EXPECT_FALSE(statsui::findItem(ui, u"gallerySetCover"_qs)->isVisible());
    EXPECT_FALSE(ui.object(u"galleryTicker"_qs)->property("running").toBool());
    // Without a garden the call is ignored, and the picture stays.
    gallery->deleteCurrentImage();
    EXPECT_EQ(gallery->images().size(), 1);
}

TEST_F(GalleryPageTest, TheCoverStoresThePathAndItsPreferenceOrSaysWhyNot)
{
    QQuickItem *page = openGallery(u"{imageUrls: ['u/a.jpg', 'u/b.jpg'], initialIndex: 1, garden: {id: 12}}"_qs);
    ASSERT_NE(page, nullptr);
    GalleryPageState *gallery = state(page);
    EXPECT_TRUE(ui.object(u"galleryTicker"_qs)->property("running").toBool());
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"gallerySetCover"_qs)));
    // The cover is stored asynchronously; the message is awaited before the cloud and the
    // preferences are looked at.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !messages.isEmpty(); }));
    ASSERT_EQ(cloudCovers.size(), 1);
    EXPECT_EQ(cloudCovers[0], (std::pair<qint64, QString>{12, u"u/b.jpg"_qs})) << "the stored path, never a signed address";
    // The preference key ends in the garden's id, here 12.
    EXPECT_EQ(preferences.value(u"garden_cover_12"_qs).toString(), u"u/b.jpg");
    EXPECT_EQ(messages, QStringList{u"tCOVER_SET_SUCCESS"_qs});

    cloudRefuses = true;
    // The first run's preference and message are removed, so whatever the lists hold afterwards
    // comes from the refused attempt.
    preferences.clear();
    messages.clear();
    QSignalSpy stored(gallery, &GalleryPageState::coverStored);
    gallery->setAsCover();
    // Waits for the signal, whose first argument is the success flag, false here.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !stored.isEmpty(); }));
    EXPECT_FALSE(stored.first().first().toBool());
    EXPECT_EQ(messages, QStringList{u"tFAILED_SET_COVER"_qs});
    EXPECT_TRUE(preferences.isEmpty()) << "nothing is kept locally when the cloud refused";
    // `errors` was not cleared in between, so a size of 1 also shows that the successful run
    // reported none.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], u"Exception while setting cover image with url: u/b.jpg");
}
