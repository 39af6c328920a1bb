// The ground of the journeys.
#include "journeys/journey_fixture.h"

#include "app/navigation/snack_bar_queue.h"
#include "presentation/core/snack_bars.h"

#include <QFile>
#include <QQuickItem>

#include <algorithm>

namespace hortana::test {

QString JourneyTest::plantOfTheDayId()
{
    return sqlValue(u"SELECT fk_plant FROM public.\"dayPlants\" ORDER BY \"startDate\" DESC NULLS LAST LIMIT 1"_qs);
}

void JourneyTest::writeComment(const QString &userId, const QString &plantId, const QString &text, double minutesAgo)
{
    sql(u"INSERT INTO public.comments (content, user_id, object_type, object_id, plant_id, created_at) "
        "VALUES ('%1', '%2', 'plant', %3, %3, now() - interval '%4 seconds')"_qs.arg(
            QString(text).replace(u'\'', u"''"_qs), userId, plantId, QString::number(qRound(minutesAgo * 60))));
}

JourneyTest::OwnAccount JourneyTest::ownAccount(const QString &label)
{
    OwnAccount account;
    account.user = signedInUser(*client(), label, Json::object());
    account.demoGardenId = sqlValue(u"SELECT seed.demo_garden('%1')"_qs.arg(account.user.id)).toLongLong();
    return account;
}

void JourneyTest::openGardensPage(Journey &journey, const QString &email, const QString &password)
{
    ASSERT_TRUE(journey.signIn(email, password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.click(u"Gardens"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenPages"_qs));
}

void JourneyTest::useStandInGeocoder()
{
    useStandInMapService("HORTANA_NOMINATIM_URL");
}

void JourneyTest::useStandInMapService(const char *setting)
{
    QFile file(qEnvironmentVariable("HORTANA_CLOUD_ENV_FILE"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(QByteArray(setting) + '='))
            qputenv(setting, line.mid(line.indexOf('=') + 1).trimmed());
    }
    ASSERT_TRUE(qEnvironmentVariableIsSet(setting)) << setting;
}

void JourneyTest::useOwnGeocoder()
{
    qunsetenv("HORTANA_NOMINATIM_URL");
}

void JourneyTest::openSearchPage(Journey &journey)
{
    ASSERT_TRUE(journey.click(u"Search"_qs));
    ASSERT_TRUE(journey.expectPage(u"searchPage"_qs));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
}

void JourneyTest::openOwnDemoGarden(Journey &journey, PlantsShown plants)
{
    const OwnAccount account = ownAccount(journey.name());
    openGardensPage(journey, account.user.email, account.user.password);
    if (::testing::Test::HasFatalFailure())
        return;
    openDemoGardenPage(journey, plants);
}

void JourneyTest::openDemoGardenPage(Journey &journey, PlantsShown plants)
{
    ASSERT_TRUE(journey.click(u"Demo-Waldgarten"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    if (plants == PlantsShown::asTheyCome)
        return;
    // As a gardener waits for the page to show all seven plants of the copy before counting
    // on them (the award of the eighth, the cards of the plant list).
    QQuickItem *page = journey.ui().item(u"gardenDetailPage"_qs);
    QObject *detail = page ? page->property("pageState").value<QObject *>() : nullptr;
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return detail->property("plantCount").toInt() == 7; }, Journey::stepTimeoutMs))
        << "the garden page counts " << detail->property("plantCount").toInt() << " plants";
}

void JourneyTest::acceptDisclaimer(Journey &journey)
{
    ASSERT_TRUE(journey.click(u"disclaimerAccept"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return journey.reachable(u"disclaimerBanner"_qs) == nullptr; },
                                   Journey::stepTimeoutMs));
}

void JourneyTest::openSelfSufficiencyTile(Journey &journey)
{
    ASSERT_TRUE(journey.click(u"Garden planning"_qs));
    ASSERT_TRUE(scrollGardenPageTo(journey, u"selfSufficiencyTile"_qs));
    ASSERT_TRUE(journey.click(u"selfSufficiencyTile"_qs));
}

bool JourneyTest::scrollGardenPageTo(Journey &journey, const QString &control)
{
    return scrollTo(journey, u"gardenDetailScroll"_qs, control);
}

bool JourneyTest::scrollTo(Journey &journey, const QString &scrollName, const QString &control)
{
    return UiHarness::waitFor([&] {
        auto *scroll = qobject_cast<QQuickItem *>(journey.ui().object(scrollName));
        if (!scroll || scroll->property("moving").toBool())
            return false;
        if (journey.reachable(control))
            return true;
        QQuickItem *target = nullptr;
        for (QQuickItem *item : journey.ui().items(control)) {
            if (item->isVisible())
                target = item;
        }
        // A notch at a time towards the control: down while it lies below the page's middle
        // (or is not made yet), else up; turned over the page's left margin, where no map or
        // carousel takes the wheel and no tooltip of a control under the pointer comes up to
        // swallow it.
        const QPointF middle = target ? target->mapToItem(scroll, QPointF(target->width() / 2, target->height() / 2))
                                      : QPointF(scroll->width() / 2, scroll->height());
        (void)journey.wheel(scrollName, middle.y() > scroll->height() / 2 ? -1 : 1,
                            QPointF(4, scroll->height() / 2));
        return false;
    }, Journey::stepTimeoutMs);
}

void JourneyTest::openMapFromGardenPage(Journey &journey, bool narrow)
{
    if (narrow) {
        ASSERT_TRUE(journey.click(u"Map"_qs));
    } else {
        ASSERT_TRUE(journey.click(u"gardenPopupMenu"_qs));
        ASSERT_TRUE(journey.expectPopup(u"gardenPopupMenuList"_qs));
        ASSERT_TRUE(journey.click(u"Garden map"_qs));
    }
    ASSERT_TRUE(journey.expectPage(u"gardenMapPage"_qs));
}

std::string JourneyTest::outcomeOf(Journey &journey, const QStringList &clicks, const QString &page,
                                   const std::function<void()> &reopen,
                                   const std::function<bool()> &changedInPlace)
{
    // Only a bar shown since the first click tells what the clicks did: one still up from an
    // earlier step (a message lasts some seconds) says nothing of them, and taking it for their
    // outcome left the dialog they open on screen.
    int barsShown = 0;
    QObject watching;
    if (const std::shared_ptr<app::SnackBarQueue> queue = presentation::SnackBars::queue())
        QObject::connect(queue.get(), &app::SnackBarQueue::currentChanged, &watching, [&barsShown, queue] {
            if (queue->current())
                ++barsShown;
        });
    for (const QString &control : clicks)
        EXPECT_TRUE(journey.click(control));
    QString outcome;
    const auto current = [&]() -> QString {
        QQuickItem *stack = journey.ui().item(u"routerStack"_qs);
        auto *top = stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
        return top ? top->objectName() : QString();
    };
    (void)UiHarness::waitFor([&] {
        const QStringList popups = journey.ui().openPopupNames();
        QObject *bar = journey.ui().object(u"snackBarText"_qs);
        const QString message = barsShown > 0 && bar && bar->property("visible").toBool() ? bar->property("text").toString()
                                                                                          : QString();
        // A new page on top is the outcome once it has come in, whatever message it shows on
        // the way (the search preset from a garden says so as it opens).
        if (current() != page) {
            if (journey.expectPage(current(), 0))
                outcome = u"page "_qs + current();
        } else if (!popups.isEmpty())
            outcome = u"popup "_qs + popups.join(u',');
        else if (!message.isEmpty())
            outcome = u"message "_qs + message;
        else if (changedInPlace && changedInPlace())
            outcome = u"changed"_qs;
        return !outcome.isEmpty();
    }, Journey::stepTimeoutMs);
    journey.screenshot(clicks.last());
    if (outcome.startsWith(u"page routePlaceholder"_qs)) {
        QQuickItem *placeholder = journey.ui().item(u"routePlaceholder"_qs);
        const QString route = placeholder ? placeholder->property("routeName").toString() : QString();
        EXPECT_TRUE(placeholderRoutes().contains(route)) << route.toStdString();
    }
    // A page's first-visit tour, up over it by now, is skipped as a person skips it.
    if (outcome.startsWith(u"page "_qs) && journey.reachable(u"helpTourSkip"_qs)) {
        EXPECT_TRUE(journey.click(u"helpTourSkip"_qs));
    }
    // Back: Escape closes a dialog, and leaves a page.
    if (!outcome.startsWith(u"message"_qs) && outcome != u"changed"_qs) {
        journey.key(Qt::Key_Escape);
        EXPECT_TRUE(UiHarness::waitFor([&] { return journey.ui().openPopupNames().isEmpty(); }, Journey::stepTimeoutMs))
            << journey.ui().openPopupNames().join(u", "_qs).toStdString();
    }
    // A main destination's page leads home instead: the way to `page` is walked again.
    if (reopen) {
        (void)UiHarness::waitFor([&] { return !current().isEmpty() && journey.expectPage(current(), 0); });
        if (current() != page)
            reopen();
    }
    EXPECT_TRUE(journey.expectPage(page));
    return outcome.toStdString();
}

void JourneyTest::createQuickGarden(Journey &journey, const QString &name)
{
    ASSERT_TRUE(journey.click(u"footerAddGarden"_qs));
    if (name.isEmpty())
        ASSERT_TRUE(journey.expectVisible(u"quickCreateName"_qs));
    else
        ASSERT_TRUE(journey.type(u"quickCreateName"_qs, name));
    journey.screenshot(u"quick-dialog"_qs);
    ASSERT_TRUE(journey.click(u"quickCreateCreate"_qs));
    ASSERT_TRUE(journey.expectVisible(u"celebrationContinue"_qs, 30000));
    journey.screenshot(u"celebration"_qs);
    ASSERT_TRUE(journey.click(u"celebrationContinue"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
}

void JourneyTest::openPlantSheetAt(Journey &journey, double latitude, double longitude)
{
    // The marker where the map page's map draws it (a garden page below has a map of its own).
    QQuickItem *view = UiHarness::visualChild(journey.ui().item(u"gardenMapPage"_qs), u"gardenMapView"_qs);
    ASSERT_NE(view, nullptr);
    QPointF marker;
    ASSERT_TRUE(QMetaObject::invokeMethod(view, "project", Q_RETURN_ARG(QPointF, marker), Q_ARG(double, latitude),
                                          Q_ARG(double, longitude)));
    ASSERT_TRUE(journey.clickAt(u"gardenMapView"_qs, marker));
    ASSERT_TRUE(journey.expectPopup(u"gardenPlantBottomSheet"_qs));
}

} // namespace hortana::test
