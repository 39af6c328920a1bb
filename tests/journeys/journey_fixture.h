// The ground of the journeys: the fixture's local cloud, and accounts a journey makes for
// itself when it changes data, each with its own copy of the demo garden.
#pragma once

#include "integration/cloud_client/cloud_client_fixture.h"
#include "support/journey.h"

#include <QSize>
#include <QStringList>

#include <functional>

#include <ostream>

namespace hortana::test {

// A window width a journey runs at: the desktop's, with the rail, or a phone's, with the bottom bar.
struct JourneyWidth
{
    const char *label;
    QSize size;
    [[nodiscard]] bool narrow() const { return size.width() < 600; }
    friend void PrintTo(const JourneyWidth &width, std::ostream *out) { *out << width.label; }
};
inline constexpr JourneyWidth wideWindow{"wide", {1280, 800}};
inline constexpr JourneyWidth narrowWindow{"narrow", {420, 800}};

// The routes a journey may still find showing the placeholder of a page not built yet, each
// until the issue that builds its page lands: then its name goes from this one list (a check
// fails while a listed route has a page).
inline const QStringList &placeholderRoutes()
{
    static const QStringList routes;
    return routes;
}

class JourneyTest : public CloudClientTest
{
protected:
    struct OwnAccount
    {
        TestUser user;
        // The account's "Demo-Waldgarten".
        qint64 demoGardenId = 0;
    };
    // The app's geocoder on the local cloud's map-services stand-in (as an installation's
    // setting names it): read by whatever is made from now on, until `useOwnGeocoder`.
    static void useStandInGeocoder();
    static void useOwnGeocoder();
    // The same for one map service's setting (say "HORTANA_OSM_TILE_URL"); unset it after.
    static void useStandInMapService(const char *setting);
    // A new confirmed account that needs no onboarding, with its own demo garden, so that a
    // journey that adds or draws changes no row another test reads.
    [[nodiscard]] static OwnAccount ownAccount(const QString &label);
    // The plant of the day's id, the plant the home page shows first.
    [[nodiscard]] static QString plantOfTheDayId();
    // A comment by `userId` on the catalogue plant `plantId`, written `minutesAgo` minutes ago.
    static void writeComment(const QString &userId, const QString &plantId, const QString &text, double minutesAgo);
    // Signed in on the sign-in page, the home page's first-visit tour skipped, then "Gardens".
    static void openGardensPage(Journey &journey, const QString &email, const QString &password);
    // On the first plant details page of the journey's installation, its tour skipped: the
    // disclaimer's "I understand", after which the page takes clicks.
    static void acceptDisclaimer(Journey &journey);
    // From the home page: the rail's (or the bottom bar's) "Search", its first-visit tour skipped.
    static void openSearchPage(Journey &journey);
    // Whether a journey goes on once the garden page shows, whatever of its plants have arrived,
    // or waits until it shows all seven.
    enum class PlantsShown { asTheyCome, all };
    // Signed in with an account of its own named after the journey, on its demo garden's page.
    static void openOwnDemoGarden(Journey &journey, PlantsShown plants = PlantsShown::all);
    // On the gardens page: "Demo-Waldgarten", done when its page shows (with `plants`).
    static void openDemoGardenPage(Journey &journey, PlantsShown plants = PlantsShown::all);
    // What clicking `clicks` in turn led to: "page <name>", "popup <name>" or "message <text>";
    // empty when nothing followed. A placeholder page only for a route of placeholderRoutes().
    // Back where it started (`page`) afterwards: Escape closes a dialog and leaves a page; where
    // that leads elsewhere (a main destination's page leads home), `reopen` walks back to `page`.
    // `changedInPlace`, when given, tells a click that changed what `page` shows (a chip
    // filtered, a tab turned): the outcome "changed", which leaves the page as it is.
    static std::string outcomeOf(Journey &journey, const QStringList &clicks, const QString &page,
                                 const std::function<void()> &reopen = {},
                                 const std::function<bool()> &changedInPlace = {});
    // Along a garden's page with the mouse wheel until `control` takes a click (the page's
    // header grows while its photos and awards arrive, which moves what it shows).
    static bool scrollGardenPageTo(Journey &journey, const QString &control);
    // The same along any scrolling page named `scroll` (the home page's "homeBody", whose
    // panels above a control grow with what the shared cloud holds).
    static bool scrollTo(Journey &journey, const QString &scroll, const QString &control);
    // On a garden's page: "Garden planning" → the self-sufficiency tile opened.
    static void openSelfSufficiencyTile(Journey &journey);
    // From a garden's page to its map: the menu's "Garden map" in a wide window, the bottom
    // bar's "Map" in a narrow one.
    static void openMapFromGardenPage(Journey &journey, bool narrow);
    // On the gardens page: "New garden", `name` typed (none: the field left empty), the quick
    // dialog's "Create", the celebration's "Continue"; done when the new garden's page shows.
    static void createQuickGarden(Journey &journey, const QString &name);
    // On the garden map page: the marker at `latitude`, `longitude` clicked, its plant sheet open.
    static void openPlantSheetAt(Journey &journey, double latitude, double longitude);
};

} // namespace hortana::test
