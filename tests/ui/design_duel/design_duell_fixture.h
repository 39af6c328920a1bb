// The design duel's scenes: a catalogue of card plants, a preferences file for the tour's
// flag and the local highscores, a fake scheduler for the phases and the animation clock
// in the test's hand.
#pragma once

#include "infrastructure/preferences/key_value_store.h"
#include "presentation/design_duel/design_duell_animation_clock.h"
#include "presentation/design_duel/design_duell_game.h"
#include "presentation/design_duel/design_duell_highscore_model.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace hortana::test::designduel {

// `count` open plants of layers A to D with varied roots, binders and blossoms, and two
// that no game deals: one not open to everyone and one of another layer.
inline QList<domain::Plant> catalogue(int count)
{
    static const QStringList colours{u"white"_qs, u"red"_qs, u"yellow"_qs, u"blue"_qs, u"pink"_qs};
    QList<domain::Plant> plants;
    for (int i = 1; i <= count; ++i) {
        domain::PlantArgs args;
        args.category = QString(QChar(u'A' + (i - 1) % 4));
        args.shadowtolerance = 1 + i % 4;
        args.roottype = i % 3 == 0 ? u"F"_qs : u"H"_qs;
        args.nitrogenbinder = i % 4 == 0 ? u"L"_qs : u""_qs;
        args.blossom_color = colours[i % colours.size()];
        args.blossom_months = u"%1,%2"_qs.arg(1 + i % 12).arg(1 + (i + 4) % 12);
        args.nectar = i % 5;
        args.pollen = i % 3;
        args.edibility_rating_zd = i % 4;
        plants << domain::Plant(i, u"Plant %1"_qs.arg(i), u"Planta %1"_qs.arg(i), args);
    }
    domain::PlantArgs hidden;
    hidden.category = u"A"_qs;
    hidden.read_permission = u"U"_qs;
    plants << domain::Plant(100, u"Hidden"_qs, u"Hidden"_qs, hidden);
    domain::PlantArgs other;
    other.category = u"E"_qs;
    plants << domain::Plant(101, u"Other"_qs, u"Other"_qs, other);
    return plants;
}

class DesignDuellScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store = std::make_unique<infrastructure::KeyValueStore>(dir.filePath(u"preferences.json"_qs));
        presentation::DesignDuellAnimationClock::instance().setManual(true);
        presentation::DesignDuellHighscoreModel::install([this]() -> infrastructure::KeyValueStore & { return *store; });
        installGame(21);
    }
    void TearDown() override
    {
        presentation::DesignDuellGame::install(std::nullopt);
        presentation::DesignDuellHighscoreModel::install(std::nullopt);
        presentation::DesignDuellAnimationClock::instance().setManual(false);
    }

    void installGame(int plants)
    {
        presentation::DesignDuellGame::install(presentation::DesignDuellGame::Backend{
            .plants = [plants] { return catalogue(plants); },
            .onPlantsChanged = {},
            .scheduler = scheduler,
            .store = [this]() -> infrastructure::KeyValueStore & { return *store; },
            .submitScore = [this](qint64 score) -> QCoro::Task<> {
                submitted << score;
                co_return;
            },
            .seed = 7,
        });
    }

    void tourSeen() { ASSERT_TRUE(store->setBool(QString::fromLatin1(presentation::DesignDuellGame::tourSeenKey), true)); }

    // Steps the animation clock in frames, as the wall clock would tick.
    static void animate(double ms)
    {
        auto &clock = presentation::DesignDuellAnimationClock::instance();
        for (double done = 0; done < ms; done += 16)
            clock.advance(std::min(16.0, ms - done));
    }

    // Presses the hand card `handIndex`, holds it, drags it onto cell `cellIndex` and lets go.
    static bool dragCard(UiHarness &ui, int handIndex, int cellIndex)
    {
        QQuickItem *card = ui.item(u"designDuellHandCard_%1"_qs.arg(handIndex));
        QQuickItem *cell = ui.item(u"designDuellCell_%1"_qs.arg(cellIndex));
        if (!card || !cell)
            cell = cell ? cell : ui.item(u"designDuellCompactCell_%1"_qs.arg(cellIndex));
        if (!card || !cell)
            return false;
        QQuickWindow *window = ui.window();
        const QPointF from = card->mapToScene(QPointF(card->width() / 2, card->height() / 2));
        const QPointF to = cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2));
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from.toPoint(), UiHarness::newTapDelay());
        // Held until the hand has taken the card up: a press held past its threshold starts the drag.
        QQuickItem *hand = ui.item(u"designDuellHand"_qs);
        if (!hand || !UiHarness::waitFor([&] { return hand->property("draggedIndex").toInt() == handIndex; })) {
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, from.toPoint(), 10);
            return false;
        }
        constexpr int steps = 12;
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(window, (from + (to - from) * i / steps).toPoint(), 10);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to.toPoint(), 10);
        return true;
    }

    QTemporaryDir dir;
    std::unique_ptr<infrastructure::KeyValueStore> store;
    std::shared_ptr<FakeScheduler> scheduler = std::make_shared<FakeScheduler>();
    QList<qint64> submitted;
};

} // namespace hortana::test::designduel
