// The design duel's highscore page under Xvfb over a preferences file: the stored results
// with their ranks, badges and date lines, and the line shown when there is none.
#include "infrastructure/repositories/design_duel/design_duell_highscore_repo.h"
#include "presentation/design_duel/design_duell_highscore_model.h"
#include "support/ui_harness.h"

#include <QColor>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace hortana;
using infrastructure::DesignDuellHighscoreRepo;
using infrastructure::KeyValueStore;
using presentation::DesignDuellHighscoreModel;
using test::UiHarness;

namespace {

// Opens the highscore page over a preferences file in a temporary folder and compares what its
// items show with the list stored there. SetUp gives the highscore model a function that returns
// the fixture's store. A test writes the list through that store and then calls open, since the
// list has to be in place before the page loads. The remaining helpers find items by name and read
// their text, visibility or colour.
class DesignDuellHighscorePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store = std::make_unique<KeyValueStore>(dir.filePath(u"preferences.json"_qs));
        // The function captures this and looks at store on each call, so it must be gone before
        // the fixture is destroyed; TearDown removes it.
        DesignDuellHighscoreModel::install([this]() -> KeyValueStore & { return *store; });
    }
    void TearDown() override { DesignDuellHighscoreModel::install(std::nullopt); }

    // Returns void because gtest's ASSERT macros need that. Waiting until the page is still lets
    // the tests read its items without waits of their own.
    void open(UiHarness &ui, int width)
    {
        ASSERT_TRUE(ui.loadPage(u"Hortana.DesignDuel"_qs, u"DesignDuellHighscorePage"_qs, {}, {width, 640}))
            << ui.errors().join(u'\n').toStdString();
        ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    }

    static QString text(UiHarness &ui, const QString &name)
    {
        QQuickItem *item = ui.item(name);
        return item ? item->property("text").toString() : QString();
    }

    // An item that does not exist counts as not shown, so a false result covers both a hidden item
    // and an absent one.
    static bool shown(UiHarness &ui, const QString &name)
    {
        QQuickItem *item = ui.item(name);
        return item && item->isVisible();
    }

    // An absent item gives an invalid QColor, which differs from the colours the tests expect.
    static QColor colour(UiHarness &ui, const QString &name)
    {
        QQuickItem *item = ui.item(name);
        return item ? item->property("color").value<QColor>() : QColor();
    }

    // Declared before store, so the store is destroyed first and the folder with its file is
    // removed afterwards.
    QTemporaryDir dir;
    std::unique_ptr<KeyValueStore> store;
};

} // namespace

TEST_F(DesignDuellHighscorePageTest, TheResultsAreListedBestFirstWithTheirDateAndField)
{
    ASSERT_TRUE(store->setBool(QString::fromLatin1(DesignDuellHighscoreRepo::scaledFlagKey), true));
    // Stored out of order, one of them from before the field size was kept.
    ASSERT_TRUE(store->setString(QString::fromLatin1(DesignDuellHighscoreRepo::listKey),
                                 uR"([{"score":812,"date":"2025-03-07T18:05:00.000","rows":3,"cols":3},)"
                                 uR"({"score":1376,"date":"2026-01-02T09:04:00.000"},)"
                                 uR"({"score":455,"date":"2024-12-31T23:59:00","rows":3,"cols":3}])"_qs));
    UiHarness ui;
    open(ui, 420);

    EXPECT_EQ(text(ui, u"designDuellHighscoreTitle"_qs), u"Design duel highscores"_qs);
    EXPECT_FALSE(shown(ui, u"designDuellHighscoreLoading"_qs));
    EXPECT_FALSE(shown(ui, u"designDuellHighscoreEmpty"_qs));
    EXPECT_TRUE(shown(ui, u"designDuellHighscoreList"_qs));
    EXPECT_EQ(text(ui, u"designDuellHighscoreScore_1"_qs), u"1376"_qs);
    // This entry was stored without rows and cols, and its line still has to read 3×3.
    EXPECT_EQ(text(ui, u"designDuellHighscoreDetail_1"_qs), u"02.01.2026 09:04  ·  3×3"_qs);
    EXPECT_EQ(text(ui, u"designDuellHighscoreScore_2"_qs), u"812"_qs);
    EXPECT_EQ(text(ui, u"designDuellHighscoreDetail_2"_qs), u"07.03.2025 18:05  ·  3×3"_qs);
    EXPECT_EQ(text(ui, u"designDuellHighscoreScore_3"_qs), u"455"_qs);
    // Stored without milliseconds, unlike the other two dates, and formatted the same way.
    EXPECT_EQ(text(ui, u"designDuellHighscoreDetail_3"_qs), u"31.12.2024 23:59  ·  3×3"_qs);

    EXPECT_EQ(colour(ui, u"designDuellHighscoreRank_1"_qs), QColor(0xB8, 0x86, 0x0B));
    // The second and third rank share one colour; only the first has its own.
    for (const QString &rank : {u"2"_qs, u"3"_qs}) {
        EXPECT_EQ(colour(ui, u"designDuellHighscoreRank_"_qs + rank), QColor(0x6B, 0x4A, 0x2B));
    }
    ui.screenshot(u"design_duell_highscores"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(DesignDuellHighscorePageTest, NoResultsOrAnUnreadableListShowTheEmptyLine)
{
    // The second list is well-formed JSON, but its score of 12.5 is not a whole number. The page
    // must treat it like no results, without a row for it.
    for (const QString &stored : {QString(), u"[{\"score\":12.5,\"date\":\"2025-03-07T18:05:00\"}]"_qs}) {
        SCOPED_TRACE(stored.toStdString());
        ASSERT_TRUE(store->setString(QString::fromLatin1(DesignDuellHighscoreRepo::listKey), stored));
        UiHarness ui;
        open(ui, 360);
        EXPECT_TRUE(shown(ui, u"designDuellHighscoreEmpty"_qs));
        EXPECT_EQ(text(ui, u"designDuellHighscoreEmpty"_qs), u"No results yet. Finish a game to get onto the list."_qs);
        EXPECT_FALSE(shown(ui, u"designDuellHighscoreList"_qs));
        EXPECT_EQ(ui.item(u"designDuellHighscoreRow_1"_qs), nullptr);
        if (stored.isEmpty())
            ui.screenshot(u"design_duell_highscores_empty"_qs);
    }
}
