// The design duel's end page under Xvfb: it shows the finished game's figures, stores its
// highscore on the device and hands it to the cloud, and keeps saying it is saving when the
// device's list cannot be written.
#include "ui/design_duel/design_duell_fixture.h"

#include "infrastructure/repositories/design_duel/design_duell_highscore_repo.h"

#include <QFile>

using namespace hortana;
using test::UiHarness;
using test::designduel::DesignDuellScene;

namespace {

const QVariantMap Result{{u"highscore"_qs, 1376},  {u"fieldTotal"_qs, 23},     {u"total"_qs, 30.57},
                         {u"blossomColors"_qs, 1}, {u"blossomSeasons"_qs, 2},  {u"scentedPlants"_qs, 0},
                         {u"avgNectar"_qs, 1.5},   {u"avgPollen"_qs, 0.333},   {u"avgEdibility"_qs, 2.0},
                         {u"avgMedicine"_qs, 0.0}, {u"avgOtheruse"_qs, 2.737}};

class DesignDuellEndPageTest : public DesignDuellScene
{
protected:
    static QString text(UiHarness &ui, const QString &name)
    {
        QQuickItem *item = ui.item(name);
        return item ? item->property("text").toString() : QString();
    }
};

} // namespace

TEST_F(DesignDuellEndPageTest, TheResultIsShownAndStoredOnTheDeviceAndSentToTheCloud)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.DesignDuel"_qs, u"DesignDuellEndPage"_qs, {{u"result"_qs, Result}}, {900, 1000}))
        << ui.errors().join(u'\n').toStdString();
    ASSERT_TRUE(ui.waitFor([&] { return text(ui, u"designDuellEndStatus"_qs) == u"Highscore saved"_qs; },
                           UiHarness::defaultTimeoutMs));
    EXPECT_EQ(text(ui, u"designDuellEndHighscore"_qs), u"1376"_qs);
    EXPECT_EQ(text(ui, u"designDuellEndFieldsTotalValue"_qs), u"23"_qs);
    EXPECT_EQ(text(ui, u"designDuellEndPollenValue"_qs), u"0.33"_qs);
    EXPECT_EQ(text(ui, u"designDuellEndOtheruseValue"_qs), u"2.74"_qs);
    EXPECT_EQ(text(ui, u"designDuellEndTotalValue"_qs), u"30.57"_qs);

    const auto entries = QCoro::waitFor(infrastructure::DesignDuellHighscoreRepo(
        [this]() -> infrastructure::KeyValueStore & { return *store; }).load());
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().score, 1376);
    EXPECT_EQ(entries.first().rows, 3);
    EXPECT_EQ(submitted, QList<qint64>{1376});
    ui.screenshot(u"design_duell_end"_qs);
}

TEST_F(DesignDuellEndPageTest, AListThatCannotBeWrittenLeavesThePageSaving)
{
    // A file where the preferences' folder would be: nothing can be written below it.
    QFile blocker(dir.filePath(u"blocked"_qs));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    store = std::make_unique<infrastructure::KeyValueStore>(dir.filePath(u"blocked/preferences.json"_qs));
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.DesignDuel"_qs, u"DesignDuellEndPage"_qs, {{u"result"_qs, Result}}, {900, 1000}));
    // The cloud step comes after the device's list: once it ran, the page has its answer.
    ASSERT_TRUE(ui.waitFor([&] { return !submitted.isEmpty(); }, UiHarness::defaultTimeoutMs));
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    EXPECT_EQ(text(ui, u"designDuellEndStatus"_qs), u"Saving the highscore …"_qs);
}
