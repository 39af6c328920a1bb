// The garden page's card of a note: the text cut after 100 characters, the one, two and
// three photo layouts and the gallery they open with stored paths, the pin that takes its
// tap, a task's due day in the local calendar, and the tap that opens the note's page.
#include "support/ui_harness.h"

#include "app/i18n/localization.h"
#include "app/router/app_router.h"
#include "app/theme/app_theme.h"
#include "application/note/note_variant.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/notes/note_item_model.h"

#include <QQuickItem>
#include <gtest/gtest.h>

#include <ctime>
#include <unicode/timezone.h>

namespace domain = hortana::domain;
using hortana::application::noteToVariant;
using hortana::presentation::NavigationDestinations;
using hortana::test::UiHarness;

namespace {

// Loads the card in a German UI with a real router behind NavigationDestinations, so a test can
// tap the card and then read the route and its arguments from the router's stack. The router is a
// member of the fixture and is declared before the harness, so it outlives the loaded page.
class NoteItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NavigationDestinations::useRouter(&router);
        // A known bottom route: as long as HomeRoute is on top, no tap has opened anything.
        router.replaceAll({{u"HomeRoute"_qs, {}}});
    }
    // Runs before the members are destroyed, so NavigationDestinations no longer holds the
    // router's address when the router goes.
    void TearDown() override { NavigationDestinations::useRouter(nullptr); }

    // Photo paths count up from zero: two photos give u1/12/photo-0.jpg and u1/12/photo-1.jpg. The
    // gallery test builds the same strings again to compare them, so both places must change
    // together.
    [[nodiscard]] static domain::Note note(const QString &text, int photos = 0)
    {
        domain::Note n;
        n.id = u"41"_qs;
        n.userId = u"u1"_qs;
        n.title = u"Beet 4"_qs;
        n.note = text;
        n.createdAt = QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);
        n.gardenId = u"12"_qs;
        for (int i = 0; i < photos; ++i)
            n.photos.append(domain::NotePhoto{u"p%1"_qs.arg(i), n.id, u"u1/12/photo-%1.jpg"_qs.arg(i), std::nullopt,
                                              n.createdAt, n.userId});
        return n;
    }
    // The ASSERT macros only leave this helper, not the test that calls it. Callers wrap it in
    // ASSERT_NO_FATAL_FAILURE so that they stop as well and do not go on with a page that failed
    // to load.
    void load(const domain::Note &n, int width = 420)
    {
        ASSERT_TRUE(ui.loadPage(u"Hortana.Notes"_qs, u"NoteItem"_qs, {{u"note"_qs, noteToVariant(n)}}, {width, 700}))
            << ui.errors().join(u'\n').toStdString();
        ASSERT_TRUE(ui.settlePopups());
    }
    // A missing item and an item with an empty text both give an empty string, so where a test
    // expects an empty text it also looks the item up directly.
    [[nodiscard]] QString textOf(const QString &name) const
    {
        QQuickItem *found = ui.item(name);
        return found ? found->property("text").toString() : QString();
    }

    // The guard answers true each time, so no route is held back for want of a login.
    hortana::app::AppRouter router{hortana::app::AuthGuard([] { return true; })};
    UiHarness ui{u"de"_qs};
};

TEST_F(NoteItemTest, ThePreviewKeepsAHundredCharactersAndCutsWhatIsLonger)
{
    // 98 letters and two asterisks make exactly 100 characters. The marks count towards the limit
    // and stay in the shown text; one more character, "b", is cut off and replaced by three dots.
    const QString hundred = QString(98, u'a') + u"**"_qs;
    struct Case
    {
        QString text;
        QString shown;
    };
    for (const Case &c : {Case{hundred, hundred}, Case{hundred + u"b"_qs, hundred + u"..."_qs}, Case{QString(), QString()}}) {
        ASSERT_NO_FATAL_FAILURE(load(note(c.text)));
        EXPECT_EQ(textOf(u"noteItemPreview"_qs), c.shown);
        // An empty text hides the preview item instead of leaving an empty line in the card.
        EXPECT_EQ(ui.item(u"noteItemPreview"_qs)->isVisible(), !c.shown.isEmpty());
    }
}

TEST_F(NoteItemTest, PhotosShowWholeSideBySideOrInAGridAndOpenTheGalleryWithStoredPaths)
{
    struct Case
    {
        int photos;
        // The index of the picture to tap, the last one in each case, so that with several photos
        // an initialIndex stuck at zero would be noticed.
        int tapped;
    };
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 3}}) {
        SCOPED_TRACE(c.photos);
        ASSERT_NO_FATAL_FAILURE(load(note(u"Mit Bildern"_qs, c.photos)));
        const QList<QQuickItem *> pictures = ui.items(u"noteItemPhoto"_qs);
        ASSERT_EQ(pictures.size(), c.photos);
        const qreal row = ui.item(u"noteItemPhotos"_qs)->width();
        if (c.photos == 1) {
            EXPECT_NEAR(pictures[0]->width(), row, 0.5);
            EXPECT_EQ(pictures[0]->height(), 160);
        } else if (c.photos == 2) {
            EXPECT_NEAR(pictures[0]->width(), pictures[1]->width(), 0.5);
            // Strictly greater, because there must be a gap between the two pictures and not just
            // no overlap.
            EXPECT_GT(pictures[1]->x(), pictures[0]->x() + pictures[0]->width());
            EXPECT_EQ(pictures[0]->y(), pictures[1]->y());
            EXPECT_EQ(pictures[1]->height(), 160);
        } else {
            EXPECT_NEAR(pictures[0]->width(), pictures[0]->height(), 0.5) << "square cells";
            // Three cells and the gaps between them share the row, so one cell is narrower than a
            // third of it.
            EXPECT_LT(pictures[2]->width(), row / 3);
            if (c.photos == 4) {
                // With four photos the last one starts the second row and has the same x as the
                // first.
                EXPECT_EQ(pictures[3]->x(), pictures[0]->x()) << "three columns";
            }
        }
        if (c.photos == 2)
            ui.screenshot(u"notes/note_item_two_photos"_qs);
        ASSERT_TRUE(ui.click(pictures[c.tapped]));
        ASSERT_EQ(router.topRouteName(), u"GalleryRoute") << router.lastError().toStdString();
        const QVariantMap args = router.stack().last().args;
        QStringList paths;
        for (int i = 0; i < c.photos; ++i)
            paths.append(u"u1/12/photo-%1.jpg"_qs.arg(i));
        // The gallery receives all paths in the note's order, whichever picture was tapped, and
        // exactly as the note stores them.
        EXPECT_EQ(args.value(u"imageUrls"_qs).toStringList(), paths);
        EXPECT_EQ(args.value(u"initialIndex"_qs).toInt(), c.tapped);
        EXPECT_FALSE(args.contains(u"garden"_qs));
        // Back to the start route; otherwise the next case would find the GalleryRoute of this one
        // on top even if its own tap did nothing.
        router.replaceAll({{u"HomeRoute"_qs, {}}});
    }
}

TEST_F(NoteItemTest, ATapOpensTheNotesPageButATapOnThePinDoesNothing)
{
    // The note is pinned before loading, as the pin is what the first tap aims at.
    domain::Note n = note(u"Gießen"_qs);
    n.pinned = true;
    ASSERT_NO_FATAL_FAILURE(load(n));
    ASSERT_TRUE(ui.click(u"noteItemPin"_qs));
    // Two effects are ruled out: the tap does not fall through to the card and open the note, and
    // it does not unpin the note either.
    EXPECT_EQ(router.topRouteName(), u"HomeRoute");
    EXPECT_TRUE(ui.item(u"noteItem"_qs)->property("note").toMap().value(u"pinned"_qs).toBool());

    ASSERT_TRUE(ui.click(u"noteItemTitle"_qs));
    ASSERT_EQ(router.topRouteName(), u"NoteDetailRoute") << router.lastError().toStdString();
    // The route carries the note as a variant; turned back, it must equal the whole note, so a
    // field lost on the way in either direction fails here.
    EXPECT_EQ(hortana::application::noteFromVariant(router.stack().last().args.value(u"note"_qs)), n);
}

TEST_F(NoteItemTest, KindTitleAndTheTasksDueDayInTheLocalCalendar)
{
    // Half past midnight on 14 March in Berlin is still 13 March in UTC.
    const QByteArray zone = qgetenv("TZ");
    // The variable alone is not enough: tzset makes the C library read it again, and ICU has to be
    // told separately below.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    // ICU keeps the zone it found first; it is told again, as at a start in that zone.
    icu::TimeZone::adoptDefault(icu::TimeZone::detectHostTimeZone());
    domain::Note n = note(QString());
    // An absent title and an empty one are different cases: absent shows the translated
    // placeholder, empty shows nothing, as the second half of the test checks.
    n.title.reset();
    // 00:30 in Berlin, one hour ahead of UTC in March, is stored as 23:30 UTC on the 13th.
    n.task = domain::NoteTask{u"7"_qs, n.id, false, QDateTime(QDate(2026, 3, 14), QTime(0, 30)).toUTC(), std::nullopt,
                              domain::RepeatInterval::none, n.createdAt};
    // Without this check the test could pass for the wrong reason: in a process still running in
    // UTC both calendars would give the 14th, and the card's conversion to local time would not be
    // tested.
    ASSERT_EQ(n.task->dueDate->date(), QDate(2026, 3, 13)) << "the zone took";
    ASSERT_NO_FATAL_FAILURE(load(n));
    EXPECT_EQ(textOf(u"noteItemDue"_qs), ui.localization().translations().text(u"tDUE_DATE"_qs) + u": 14. März 2026"_qs);
    EXPECT_EQ(textOf(u"noteItemTitle"_qs), ui.localization().translations().text(u"tNO_TITLE"_qs));
    EXPECT_EQ(textOf(u"noteItemKind"_qs), u"radio_button_unchecked");
    ui.screenshot(u"notes/note_item_task"_qs);

    // An empty title stays empty; a done task is crossed out.
    n.title = QString();
    n.task->isDone = true;
    ASSERT_NO_FATAL_FAILURE(load(n));
    EXPECT_EQ(textOf(u"noteItemTitle"_qs), QString());
    EXPECT_EQ(textOf(u"noteItemKind"_qs), u"check_circle_outline");
    // Looks the title item up itself, which also shows that the empty text above came from an
    // existing item.
    EXPECT_TRUE(ui.item(u"noteItemTitle"_qs)->property("font").value<QFont>().strikeOut());
    // A null value means TZ was not set before, which is not the same as set to an empty text, so
    // the variable is removed and not written back.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    // Both libraries are refreshed again, or later tests in this process would go on in Berlin
    // time.
    tzset();
    icu::TimeZone::adoptDefault(icu::TimeZone::detectHostTimeZone());
}

TEST_F(NoteItemTest, Screenshots)
{
    // At 107 characters the text is over the card's limit of 100, so the pictures show it cut,
    // above the grid of three photos.
    domain::Note n = note(u"Die **Johannisbeeren** sind reif: zwei Körbe für Marmelade, der Rest für den Saft "
                          u"und die Nachbarn am Hang."_qs,
                          3);
    n.task = domain::NoteTask{u"7"_qs, n.id, false, QDateTime(QDate(2026, 7, 14), QTime(9, 0)), std::nullopt,
                              domain::RepeatInterval::none, n.createdAt};
    n.lastModified = QDateTime(QDate(2026, 3, 2), QTime(17, 45), Qt::UTC);
    for (const bool dark : {false, true}) {
        // The theme is one shared instance, so the forced mode would outlast this test if it were
        // not lifted after the loop.
        hortana::app::AppTheme::instance().setForcedDark(dark);
        for (const int width : {1280, 420}) {
            ASSERT_NO_FATAL_FAILURE(load(n, width));
            EXPECT_FALSE(ui.screenshot(u"notes/note_item_%1_%2"_qs.arg(dark ? u"dark"_qs : u"light"_qs).arg(width))
                             .isEmpty());
        }
    }
    // nullopt lifts the forcing altogether; false would force the light theme.
    hortana::app::AppTheme::instance().setForcedDark(std::nullopt);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

} // namespace
