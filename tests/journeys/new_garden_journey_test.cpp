// A new garden, made as a gardener makes one: the gardens page's quick dialog, the celebration,
// the garden's page, its menu's "Garden map", which for a garden without a boundary opens the
// boundary editor; four corners set by panning the map, the saved boundary, then its map.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

using hortana::test::Journey;

namespace {

class NewGardenJourney : public hortana::test::JourneyTest
{
};

} // namespace

TEST_F(NewGardenJourney, AQuickGardenGetsItsBoundaryDrawnAndThenOpensOnItsMap)
{
    const OwnAccount account = ownAccount(u"new-garden"_qs);
    Journey journey(env(), u"new-garden"_qs);
    openGardensPage(journey, account.user.email, account.user.password);
    if (HasFatalFailure())
        return;
    createQuickGarden(journey, u"Obstwiese"_qs);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.expectVisible(u"Obstwiese"_qs));

    // A garden without a boundary: the map entry opens the boundary editor.
    ASSERT_TRUE(journey.click(u"gardenPopupMenu"_qs));
    ASSERT_TRUE(journey.click(u"Garden map"_qs));
    ASSERT_TRUE(journey.expectPopup(u"gardenPositionFullscreenPage"_qs));
    // The editor opens close up, where a garden is a few hundred pixels wide, not at the
    // country's zoom, where three corners span square kilometres.
    QQuickItem *map = journey.ui().item(u"gardenBoundaryMapView"_qs);
    ASSERT_NE(map, nullptr);
    EXPECT_GE(map->property("zoom").toDouble(), 17.0);
    ASSERT_TRUE(journey.expectVisible(u"drawBoundaryFirstCard"_qs));
    journey.screenshot(u"boundary-editor"_qs);
    ASSERT_TRUE(journey.click(u"ringButton"_qs));
    // Each corner is set at the cross-hair in the map's middle; the map is panned from beside it.
    const QPointF grip(map->width() * 0.3, map->height() * 0.3);
    for (const QPointF pan : {QPointF(0, 0), QPointF(-120, 0), QPointF(0, -120), QPointF(120, 0)}) {
        if (!pan.isNull()) {
            ASSERT_TRUE(journey.drag(u"gardenBoundaryMapView"_qs, pan, grip));
        }
        ASSERT_TRUE(journey.click(u"setPoint"_qs));
    }
    ASSERT_TRUE(journey.click(u"ringButton"_qs));
    journey.screenshot(u"four-corners"_qs);
    ASSERT_TRUE(journey.click(u"finalSave"_qs));
    ASSERT_TRUE(journey.expectVisible(u"savedCheck"_qs, 30000));
    journey.screenshot(u"saved"_qs);

    // With its boundary the garden opens on its map.
    ASSERT_TRUE(journey.click(u"backButton"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    ASSERT_TRUE(journey.click(u"gardenPopupMenu"_qs));
    ASSERT_TRUE(journey.click(u"Garden map"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenMapPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Garden map – Obstwiese"_qs));
    QQuickItem *page = journey.ui().item(u"gardenMapPage"_qs);
    QObject *state = page ? page->property("mapState").value<QObject *>() : nullptr;
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] { return state->property("borderShown").toBool(); }, 60000));
    journey.screenshot(u"map"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

// The assistant's boundary step at both widths: its map opens close enough that a garden is a
// few hundred pixels wide, a tap on the map sets a corner (the first one starts the ring), four
// taps a garden of a few thousand square metres, and every button of the step stands clear of
// the step dots below it.
class NewGardenAssistantJourney : public hortana::test::JourneyTest,
                                  public ::testing::WithParamInterface<hortana::test::JourneyWidth>
{
};

TEST_P(NewGardenAssistantJourney, TheBoundaryStepOpensCloseUpAndATapSetsACorner)
{
    const OwnAccount account = ownAccount(u"garden-assistant"_qs);
    Journey journey(env(), u"garden-assistant-"_qs + QString::fromLatin1(GetParam().label),
                    Journey::Options{.size = GetParam().size});
    openGardensPage(journey, account.user.email, account.user.password);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"footerAddGarden"_qs));
    ASSERT_TRUE(journey.click(u"quickCreateAssistant"_qs));
    ASSERT_TRUE(journey.expectPopup(u"gardenCreationWizard"_qs));
    ASSERT_TRUE(journey.type(u"wizardName"_qs, u"Hanggarten"_qs));
    ASSERT_TRUE(journey.click(u"wizardNext"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Garden size"_qs));
    // Where the first corner goes: the map's middle is its cross-hair's.
    const auto firstCorner = [&]() -> std::optional<QPointF> {
        QQuickItem *view = journey.ui().item(u"gardenBoundaryMapView"_qs);
        if (!view)
            return std::nullopt;
        return QPointF(view->width() / 2 - 80, view->height() / 2 - 80);
    };
    // Down the step with the wheel until the map shows.
    if (!hortana::test::UiHarness::waitFor([&] {
            if (journey.reachable(u"gardenBoundaryMapView"_qs, nullptr, firstCorner()))
                return true;
            (void)journey.wheel(u"wizardPages"_qs, -1, QPointF(4, 4));
            return false;
        }, Journey::stepTimeoutMs)) {
        QString why;
        (void)journey.reachable(u"gardenBoundaryMapView"_qs, &why, firstCorner());
        FAIL() << why.toStdString() << " " << journey.screenshot(u"no-map"_qs).toStdString();
    }
    QQuickItem *map = journey.ui().item(u"gardenBoundaryMapView"_qs);
    ASSERT_NE(map, nullptr);
    EXPECT_GE(map->property("zoom").toDouble(), 17.0);
    journey.screenshot(u"boundary-step"_qs);

    // Four taps 160 pixels apart around the map's middle.
    const QPointF middle(map->width() / 2, map->height() / 2);
    for (const QPointF corner : {QPointF(-80, -80), QPointF(80, -80), QPointF(80, 80), QPointF(-80, 80)})
        ASSERT_TRUE(journey.clickAt(u"gardenBoundaryMapView"_qs, middle + corner));
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] {
        return journey.ui().items(u"cornerDot"_qs).size() == 4;
    })) << journey.ui().items(u"cornerDot"_qs).size() << " corners";
    QObject *figures = journey.ui().object(u"boundaryFigures"_qs);
    ASSERT_NE(figures, nullptr);
    const QString text = figures->property("text").toString();
    const qsizetype at = text.lastIndexOf(u": "_qs);
    const double area = text.mid(at + 2).section(u' ', 0, 0).remove(u',').toDouble();
    EXPECT_GT(area, 500.0) << text.toStdString();
    EXPECT_LT(area, 20000.0) << text.toStdString();
    // The ring's end and the step's own buttons take their clicks, none under the step dots.
    ASSERT_TRUE(journey.expectWhole(u"ringButton"_qs));
    ASSERT_TRUE(journey.click(u"ringButton"_qs));
    ASSERT_TRUE(journey.expectWhole(u"finalSave"_qs));
    journey.screenshot(u"four-taps"_qs);
    ASSERT_TRUE(journey.click(u"finalSave"_qs));
    ASSERT_TRUE(journey.expectVisible(u"savedCheck"_qs, 30000));
    EXPECT_TRUE(journey.expectSnackBar(u"Position saved"_qs));
    ASSERT_TRUE(journey.click(u"wizardNext"_qs));
    EXPECT_TRUE(journey.expectVisible(u"Step 3 of 7"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Widths, NewGardenAssistantJourney,
                         ::testing::Values(hortana::test::wideWindow, hortana::test::narrowWindow),
                         [](const auto &info) { return std::string(info.param.label); });
