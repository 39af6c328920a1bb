// The showroom page over the real showroom procedures: the tree upgrade offered only when
// it can be paid and the tree can still grow, an upgrade that raises the stage and takes
// its price, the layer panel's locks and hours, taps on cells and the tree, a long press
// that clears only after "Remove", and the plant picker, tree picker and skin shop.
#include "app/navigation/snack_bar_queue.h"
#include "application/showroom/showroom_cubit.h"
#include "integration/cloud_client/cloud_client_fixture.h"
#include "presentation/core/snack_bars.h"
#include "presentation/showroom/showroom_board_item.h"
#include "presentation/showroom/showroom_model.h"
#include "services/rewards/activity_service.h"
#include "services/showroom/showroom_service.h"
#include "support/await_task.h"
#include "support/ui_harness.h"

#include <QCoroTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QStyleHints>
#include <QTest>

using namespace hortana;
using domain::ShowroomSnapshot;
using presentation::ShowroomBoardItem;
using presentation::ShowroomModel;
using test::UiHarness;

namespace {

// The real showroom, with what it answers reshaped where a test needs a state the back end
// never sends (a negative price, set unlock times) or a failure it cannot be made to give.
class ShapedShowroom final : public domain::ShowroomBackend
{
public:
    // Keeps only a reference, so the real back end must outlive this object. The fixture sees to
    // that by declaring the service before the wrapper.
    explicit ShapedShowroom(domain::ShowroomBackend &real) : m_real(real) {}

    QCoro::Task<ShowroomSnapshot> fetch() override
    {
        // Counted before the real read is awaited: a higher count says that a reload has begun,
        // not that the page shows it. Tests therefore wait for the count and then for the page.
        ++fetches;
        ShowroomSnapshot snapshot = co_await m_real.fetch();
        // Applied to the snapshot after the real read, so the stored data stays as it is. With no
        // function set, the real answer passes through unchanged.
        if (shape)
            shape(snapshot);
        co_return snapshot;
    }
    QCoro::Task<bool> plantAt(QString layerKey, qint64 slotIndex, qint64 plantId) override
    {
        co_return co_await m_real.plantAt(layerKey, slotIndex, plantId);
    }
    QCoro::Task<bool> clearSlot(QString layerKey, qint64 slotIndex) override
    {
        // Counts the request before its outcome is known, so a refused clearing counts too.
        ++clears;
        co_return co_await m_real.clearSlot(layerKey, slotIndex);
    }
    QCoro::Task<qint64> upgradeTree() override { co_return co_await m_real.upgradeTree(); }
    QCoro::Task<qint64> purchaseSkin(QString skinKey) override
    {
        // A set answer replaces the purchase altogether: the real service is not asked, nothing is
        // charged and no skin is stored.
        if (purchaseAnswer)
            co_return *purchaseAnswer;
        co_return co_await m_real.purchaseSkin(skinKey);
    }
    QCoro::Task<bool> equipSkin(QString skinKey) override { co_return co_await m_real.equipSkin(skinKey); }
    QCoro::Task<bool> setTreeType(QString type) override
    {
        // Noted before the refusal is decided, so the list holds refused choices as well as
        // accepted ones, in the order they were asked for.
        treeTypes.append(type);
        if (refuseTreeType)
            co_return false;
        co_return co_await m_real.setTreeType(type);
    }
    QCoro::Task<QList<nlohmann::ordered_json>> availablePlants() override
    {
        // Replaces only the list that is offered. Planting still goes to the real service, which
        // can therefore refuse an id that was made up here.
        if (plants)
            co_return *plants;
        co_return co_await m_real.availablePlants();
    }

    // Tests may swap this while a page is open; the new function takes effect with the next
    // snapshot that arrives, so a reload has to follow.
    std::function<void(ShowroomSnapshot &)> shape;
    // Holds the raw result code that the purchase call returns; unset means a real purchase.
    std::optional<qint64> purchaseAnswer;
    std::optional<QList<nlohmann::ordered_json>> plants;
    bool refuseTreeType = false;
    QStringList treeTypes;
    // These counters only rise. A test notes the value before an action and compares with it
    // afterwards, because opening the page has already fetched.
    int fetches = 0;
    int clears = 0;

private:
    domain::ShowroomBackend &m_real;
};

// Signs in a user and puts the page's model on top of the reshaped back end, which forwards to the
// real service. Tests prepare rows by SQL or through the service, open the page, act on it with
// the mouse, and then check the items, the model, the recorded messages and the database.
class ShowroomPageCloudTest : public test::CloudClientTest
{
protected:
    void SetUp() override
    {
        test::CloudClientTest::SetUp();
        m_cloud = client();
        m_user = signedInUser(*m_cloud, u"showroom-page"_qs);
        m_service = std::make_unique<services::ShowroomService>(*m_cloud);
        m_shaped = std::make_unique<ShapedShowroom>(*m_service);
        ShapedShowroom *backend = m_shaped.get();
        // The factory holds a plain pointer to the wrapper and builds a cubit over it whenever it
        // is called, so the wrapper has to live as long as the factory is installed.
        ShowroomModel::install([backend] { return std::make_shared<application::ShowroomCubit>(backend); });
        m_snacks = std::make_shared<app::SnackBarQueue>();
        presentation::SnackBars::install(m_snacks, nullptr, nullptr);
        // Records each message as it becomes current, so a test can still find one that has since
        // left the screen. The queue is also the connection's context, which ends the connection
        // together with the queue.
        QObject::connect(m_snacks.get(), &app::SnackBarQueue::currentChanged, m_snacks.get(), [this] {
            // The signal can also come when no message is current; without the check the text
            // would be read from nothing.
            if (m_snacks->current())
                m_messages.append(m_snacks->current()->text);
        });
    }
    void TearDown() override
    {
        // Takes the factory and the queue out of their global places before the members they refer
        // to are destroyed, so a later test cannot reach them.
        ShowroomModel::install(std::nullopt);
        presentation::SnackBars::install(nullptr, nullptr, nullptr);
    }

    // QString::arg fills the lowest numbered marker first, so the id goes to %1 and the amount to
    // %2, although %2 stands earlier in the text.
    void setBalance(int mossbits) { sql(u"UPDATE users SET mossbits = %2 WHERE id = '%1'"_qs.arg(m_user.id).arg(mossbits)); }
    void setStage(int stage)
    {
        // Inserts or updates, because the user may not have a showroom row yet; a plain update
        // would then change nothing and leave the stage as it was.
        sql(u"INSERT INTO user_showrooms (user_id, tree_stage) VALUES ('%1', %2) "
            "ON CONFLICT (user_id) DO UPDATE SET tree_stage = EXCLUDED.tree_stage"_qs.arg(m_user.id).arg(stage));
    }
    QString balanceInCloud() const { return sqlValue(u"SELECT mossbits FROM users WHERE id = '%1'"_qs.arg(m_user.id)); }

    // Loads the page and waits for its first snapshot. It returns a value and so can only use
    // EXPECT, which does not stop the test; callers assert the model before going on.
    ShowroomModel *open(UiHarness &ui, QSize size = {1100, 760})
    {
        EXPECT_TRUE(ui.loadPage(u"Hortana.Showroom"_qs, u"ShowroomPage"_qs, {}, size)) << ui.errors().join(u'\n').toStdString();
        auto *model = qobject_cast<ShowroomModel *>(ui.object(u"showroomModel"_qs));
        EXPECT_NE(model, nullptr);
        EXPECT_TRUE(loaded(ui));
        return model;
    }
    // Loaded: the spinner gone and the board drawn anew.
    static bool loaded(UiHarness &ui)
    {
        // Looks both items up again at each poll and accepts null, so it can be called while the
        // page is still being built. It also holds for a page that has not yet begun to reload,
        // which is why tests first wait for a message or a new fetch.
        return UiHarness::waitFor([&] {
            QQuickItem *board = ui.item(u"showroomBoard"_qs);
            QQuickItem *spinner = ui.item(u"showroomSpinner"_qs);
            return board && board->isVisible() && spinner && !spinner->isVisible();
        });
    }
    static bool reload(UiHarness &ui, ShowroomModel *model)
    {
        model->reload();
        return loaded(ui);
    }
    static QString textOf(UiHarness &ui, const char *name)
    {
        // A missing item gives an empty string, so a comparison with the expected text fails
        // instead of crashing.
        QQuickItem *item = ui.item(QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }
    static ShowroomBoardItem *board(UiHarness &ui)
    {
        return qobject_cast<ShowroomBoardItem *>(ui.item(u"showroomBoard"_qs));
    }
    // Where the first shown cell holding that slot is drawn, in the window.
    static std::optional<QPoint> cellPoint(UiHarness &ui, const QString &layerKey, int slot)
    {
        // Only cells the board currently shows are searched, so a slot in a ring that is not drawn
        // gives no point. The cell's i and j lead to its centre in the board's coordinates, which
        // are then mapped to the window for the mouse.
        ShowroomBoardItem *view = board(ui);
        for (const QVariant &each : view->cells()) {
            const QVariantMap cell = each.toMap();
            if (cell.value(u"layerKey"_qs) == layerKey && cell.value(u"slotIndex"_qs).toInt() == slot)
                return view->mapToScene(view->cellCentre(cell.value(u"i"_qs).toInt(), cell.value(u"j"_qs).toInt())).toPoint();
        }
        return std::nullopt;
    }
    // True means only that the cell was found and clicked; what the click led to is for the caller
    // to check.
    static bool tapCell(UiHarness &ui, const QString &layerKey, int slot)
    {
        const std::optional<QPoint> at = cellPoint(ui, layerKey, slot);
        if (at)
            QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, *at, UiHarness::newTapDelay());
        return at.has_value();
    }
    // Holds the press until the clearing is asked for.
    static bool longPressCell(UiHarness &ui, const QString &layerKey, int slot)
    {
        const std::optional<QPoint> at = cellPoint(ui, layerKey, slot);
        if (!at)
            return false;
        QTest::mousePress(ui.window(), Qt::LeftButton, Qt::NoModifier, *at, UiHarness::newTapDelay());
        // Waits for the dialog rather than for a fixed time, up to ten times the platform's
        // press-and-hold interval: with an interval of 800 ms that is 8 seconds at most.
        const bool asked = UiHarness::waitFor([&] { return ui.openPopup(u"showroomClearDialog"_qs) != nullptr; },
                                              10 * QGuiApplication::styleHints()->mousePressAndHoldInterval());
        // Released even when no dialog came, so the button does not stay pressed for the steps
        // that follow.
        QTest::mouseRelease(ui.window(), Qt::LeftButton, Qt::NoModifier, *at);
        return asked;
    }
    // Searches everything recorded so far, so an earlier message with the same text satisfies it
    // at once. A test that expects a text twice must empty the list in between.
    bool messageShown(const QString &text)
    {
        return UiHarness::waitFor([&] { return m_messages.contains(text); });
    }

    // Members are destroyed in reverse order: the wrapper goes before the service it refers to,
    // and the service before the cloud client it was built on.
    std::unique_ptr<infrastructure::SupabaseCloudService> m_cloud;
    test::TestUser m_user;
    std::unique_ptr<services::ShowroomService> m_service;
    std::unique_ptr<ShapedShowroom> m_shaped;
    std::shared_ptr<app::SnackBarQueue> m_snacks;
    QStringList m_messages;
};

} // namespace

TEST_F(ShowroomPageCloudTest, TheUpgradeIsOfferedOnlyWhenTheTreeCanGrowAndThePriceIsCovered)
{
    struct Case
    {
        const char *what;
        int stage;
        int balance;
        // Left unset, the price stays the one the back end sent; set, it overwrites that price in
        // the snapshot.
        std::optional<qint64> cost;
        QString label;
        bool enabled;
    };
    // The balances 99 and 100 lie on either side of the price of 100, so a comparison that
    // demanded more than the price would fail the third row. The last row shows that a balance
    // above the price is not enough when the price is negative.
    const Case cases[] = {
        {"fully grown, however rich", 5, 5000, std::nullopt, u"Fully grown"_qs, false},
        {"one short of the price", 0, 99, std::nullopt, u"Grow the tree (100 M)"_qs, false},
        {"exactly the price", 0, 100, std::nullopt, u"Grow the tree (100 M)"_qs, true},
        {"a negative price", 0, 5000, -5, u"Grow the tree (-5 M)"_qs, false},
    };
    UiHarness ui;
    ShowroomModel *model = open(ui);
    ASSERT_NE(model, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        setStage(c.stage);
        setBalance(c.balance);
        // The price is captured by value, because the function stays in the wrapper after this
        // turn of the loop has ended.
        m_shaped->shape = [cost = c.cost](ShowroomSnapshot &s) {
            if (cost)
                s.treeUpgradeCost = *cost;
        };
        ASSERT_TRUE(reload(ui, model));
        EXPECT_EQ(textOf(ui, "showroomUpgradeLabel"), c.label);
        // The label and the enabled state are checked apart, since the same label stands for both
        // 99 and 100 Mossbits.
        EXPECT_EQ(ui.item(u"showroomUpgrade"_qs)->isEnabled(), c.enabled);
        EXPECT_TRUE(ui.item(u"showroomOpenShop"_qs)->isEnabled()) << "the shop is always open";
    }
}

TEST_F(ShowroomPageCloudTest, AnUpgradeRaisesTheStageAndTakesItsPrice)
{
    setBalance(130);
    UiHarness ui;
    ShowroomModel *model = open(ui);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(textOf(ui, "showroomTreeStage"), u"Tree stage 0"_qs);
    EXPECT_EQ(textOf(ui, "showroomBalanceText"), u"130 M"_qs);
    ASSERT_TRUE(ui.click(u"showroomUpgrade"_qs));
    // The message is awaited before the page: the old page still counts as loaded right after the
    // click, and its stage could be read by mistake.
    ASSERT_TRUE(messageShown(u"Your tree grew to stage 1"_qs));
    ASSERT_TRUE(loaded(ui));
    EXPECT_EQ(textOf(ui, "showroomTreeStage"), u"Tree stage 1"_qs);
    EXPECT_EQ(textOf(ui, "showroomBalanceText"), u"30 M"_qs);
    // 130 less the price of 100 leaves 30. The database is asked too, so a balance lowered only on
    // the page would not pass.
    EXPECT_EQ(balanceInCloud(), u"30"_qs);
    // The next stage costs 200: shown, not offered.
    EXPECT_EQ(textOf(ui, "showroomUpgradeLabel"), u"Grow the tree (200 M)"_qs);
    EXPECT_FALSE(ui.item(u"showroomUpgrade"_qs)->isEnabled());
    ui.screenshot(u"showroom/page_after_upgrade"_qs);
}

TEST_F(ShowroomPageCloudTest, LockedLayersShowTheirHoursAndCannotBeChosen)
{
    // The minutes tell rounding to the nearest hour from its alternatives: 90 minutes are 1.5
    // hours and show 2h, 30 are 0.5 and show 1h, 20 are about 0.33 and show 0h. Rounding down
    // would give 1h for the first, rounding up 1h for the last.
    m_shaped->shape = [](ShowroomSnapshot &s) {
        for (domain::ShowroomLayer &layer : s.layers) {
            if (layer.layerKey == u"perennial")
                layer.unlockUsageMinutes = 90;
            else if (layer.layerKey == u"ground_cover")
                layer.unlockUsageMinutes = 30;
            else if (layer.layerKey == u"climber")
                layer.unlockUsageMinutes = 20;
            else
                continue;
            // Reached only for the three layers named above; the others skip it and keep the lock
            // state the back end sent.
            layer.unlocked = false;
        }
    };
    UiHarness ui;
    ShowroomModel *model = open(ui);
    ASSERT_NE(model, nullptr);
    const struct
    {
        const char *layer;
        bool locked;
        const char *hours;
    } cases[] = {{"tree", false, ""}, {"shrub", false, ""}, {"perennial", true, "2h"},
                 {"ground_cover", true, "1h"}, {"climber", true, "0h"}};
    // The list makes its buttons once laid out.
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.items(u"showroomLayerCount"_qs).size() == 6; }));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layer);
        QQuickItem *button = ui.item(u"showroomLayer_"_qs + QString::fromLatin1(c.layer));
        ASSERT_NE(button, nullptr);
        QQuickItem *hours = UiHarness::visualChild(button, u"showroomLayerHours"_qs);
        EXPECT_EQ(hours->isVisible(), c.locked);
        // Open layers have no hours to compare; for them it is enough that the text and the lock
        // are hidden.
        if (c.locked) {
            EXPECT_EQ(hours->property("text").toString(), QString::fromLatin1(c.hours));
        }
        EXPECT_EQ(UiHarness::visualChild(button, u"showroomLayerLock"_qs)->isVisible(), c.locked);
    }
    EXPECT_EQ(textOf(ui, "showroomLayerHintText"), u"TREE · 1"_qs);

    // A locked layer takes no tap; an open one becomes the selected layer, shown on the board.
    ASSERT_TRUE(ui.click(u"showroomLayer_perennial"_qs));
    // The selection is still the tree, so the click on the locked layer changed nothing.
    EXPECT_EQ(model->selectedLayerKey(), u"tree"_qs);
    ASSERT_TRUE(ui.click(u"showroomLayer_shrub"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return textOf(ui, "showroomLayerHintText") == u"SHRUB · 12"_qs; }));
    EXPECT_TRUE(UiHarness::visualChild(ui.item(u"showroomLayer_shrub"_qs), u"showroomLayerSelection"_qs)->isVisible());
    ui.screenshot(u"showroom/page_locked_layers"_qs);
}

TEST_F(ShowroomPageCloudTest, CellsAndTheTreeTellWhatTheyHoldAndALongPressClearsOnlyAfterRemove)
{
    // Takes whichever plant has the lowest id, so the test depends on no particular name. The
    // plant is then logged as discovered, because planting one the user never found is refused.
    const qint64 plantId = sqlValue(u"SELECT min(id) FROM plants"_qs).toLongLong();
    services::ActivityService activities(*m_cloud);
    (void)test::awaitTask(activities.log(u"plant_discovered"_qs, QString::number(plantId)));
    // Planted through the service before the page opens, so the first snapshot already holds both
    // plantings. Slot 11 is the last of the twelve shrub slots, counted from 0.
    ASSERT_TRUE(test::awaitTask(m_service->plantAt(u"shrub"_qs, 0, plantId)));
    ASSERT_TRUE(test::awaitTask(m_service->plantAt(u"shrub"_qs, 11, plantId)));
    ASSERT_TRUE(test::awaitTask(m_service->setTreeType(u"walnut"_qs)));
    // A planting whose name the back end lost.
    sql(u"UPDATE user_showroom_plantings SET plant_name = '' WHERE user_id = '%1' AND slot_index = 11"_qs.arg(m_user.id));

    UiHarness ui;
    ShowroomModel *model = open(ui);
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(tapCell(ui, u"shrub"_qs, 11));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !m_messages.isEmpty(); }));
    // With an empty name the message starts with the separator, which is how this tap is told from
    // the one on slot 0.
    EXPECT_EQ(m_messages.back(), u" · Long press to clear"_qs);
    ASSERT_TRUE(tapCell(ui, u"shrub"_qs, 0));
    ASSERT_TRUE(UiHarness::waitFor([&] { return m_messages.size() == 2; }));
    // The plant's name depends on the data, so only its place is checked: the message ends with
    // the hint and has something before the separator.
    EXPECT_TRUE(m_messages.back().endsWith(u" · Long press to clear"_qs));
    EXPECT_FALSE(m_messages.back().startsWith(u" · "_qs));

    // The tree, once chosen, tells its type.
    ShowroomBoardItem *view = board(ui);
    QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier,
                      view->mapToScene(view->billboardPoint(view->treeBillboard(), 0.5, 0.7)).toPoint(), UiHarness::newTapDelay());
    ASSERT_TRUE(messageShown(u"WALNUT · Long press to clear"_qs));

    // Cancel and a tap outside keep the planting; Remove clears it.
    const int fetches = m_shaped->fetches;
    ASSERT_TRUE(longPressCell(ui, u"shrub"_qs, 0));
    ui.screenshot(u"showroom/clear_dialog"_qs);
    ASSERT_TRUE(ui.click(u"showroomClearCancel"_qs));
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_TRUE(longPressCell(ui, u"shrub"_qs, 0));
    // A click near the window's corner, outside the dialog, has to dismiss it without clearing.
    QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5), UiHarness::newTapDelay());
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(m_shaped->clears, 0);
    ASSERT_TRUE(longPressCell(ui, u"shrub"_qs, 0));
    ASSERT_TRUE(ui.click(u"showroomClearRemove"_qs));
    // Waits for the new fetch first, because the board drawn before the clearing would already
    // count as loaded.
    ASSERT_TRUE(UiHarness::waitFor([&] { return m_shaped->fetches > fetches; }));
    ASSERT_TRUE(loaded(ui));
    EXPECT_EQ(m_shaped->clears, 1);
    EXPECT_TRUE(model->plantingAt(u"shrub"_qs, 0).isEmpty());
    // The planting in slot 11 must survive, which shows that the slot was cleared and not the
    // whole layer.
    EXPECT_FALSE(model->plantingAt(u"shrub"_qs, 11).isEmpty());
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM user_showroom_plantings WHERE user_id = '%1'"_qs.arg(m_user.id)), u"1"_qs);
}

TEST_F(ShowroomPageCloudTest, ALockedLayersPlantingStillClearsOnALongPress)
{
    const qint64 plantId = sqlValue(u"SELECT min(id) FROM plants"_qs).toLongLong();
    services::ActivityService activities(*m_cloud);
    (void)test::awaitTask(activities.log(u"plant_discovered"_qs, QString::number(plantId)));
    // Enough time of use to open the perennial ring; without it the planting below would be
    // refused.
    sql(u"UPDATE users SET usage_time = 300 WHERE id = '%1'"_qs.arg(m_user.id));
    ASSERT_TRUE(test::awaitTask(m_service->plantAt(u"perennial"_qs, 0, plantId)));
    // Time of use taken away again: the perennial ring locks with the planting in it.
    sql(u"UPDATE users SET usage_time = 0 WHERE id = '%1'"_qs.arg(m_user.id));
    // Opens the ground cover in the snapshot while the perennial layer stays locked. The extent of
    // 8 is asserted before any tap, because the helpers find a cell only if the board draws it.
    m_shaped->shape = [](ShowroomSnapshot &s) {
        for (domain::ShowroomLayer &layer : s.layers)
            if (layer.layerKey == u"ground_cover")
                layer.unlocked = true;
    };
    UiHarness ui;
    ShowroomModel *model = open(ui);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(board(ui)->extent(), 8);
    const int fetches = m_shaped->fetches;
    ASSERT_TRUE(tapCell(ui, u"perennial"_qs, 0));
    // Nothing is expected to happen, so there is no event to wait for; the page has to come to
    // rest before the missing picker and message mean anything.
    ui.waitUntilStill();
    EXPECT_EQ(ui.openPopup(u"showroomPlantPicker"_qs), nullptr) << "a locked cell takes no tap";
    EXPECT_TRUE(m_messages.isEmpty());
    ASSERT_TRUE(longPressCell(ui, u"perennial"_qs, 0));
    ASSERT_TRUE(ui.click(u"showroomClearRemove"_qs));
    // The clearing goes to the real back end, so this also shows that the lock does not stop it
    // there.
    ASSERT_TRUE(UiHarness::waitFor([&] { return m_shaped->fetches > fetches; }));
    ASSERT_TRUE(loaded(ui));
    EXPECT_TRUE(model->plantingAt(u"perennial"_qs, 0).isEmpty());
}

TEST_F(ShowroomPageCloudTest, ThePlantPickerFindsNamesWhateverTheirCaseAndPlantsTheTappedPlant)
{
    const qint64 plantId = sqlValue(u"SELECT min(id) FROM plants"_qs).toLongLong();
    services::ActivityService activities(*m_cloud);
    (void)test::awaitTask(activities.log(u"plant_discovered"_qs, QString::number(plantId)));
    using Json = nlohmann::ordered_json;
    // Only the first entry is a plant the user has found. The third has no common name and appears
    // as a question mark; the fourth has an empty Latin name.
    m_shaped->plants = QList<Json>{
        Json{{"id", plantId}, {"name_common", "Wild garlic"}, {"name_latin", "Allium ursinum"}, {"family", "A"}},
        Json{{"id", 900000001}, {"name_common", "sage"}, {"name_latin", "Salvia officinalis"}, {"family", "L"}},
        Json{{"id", 900000002}, {"name_latin", "Mentha"}, {"family", "L"}},
        Json{{"id", 900000003}, {"name_common", "Mint"}, {"name_latin", ""}, {"family", "L"}},
    };
    UiHarness ui;
    ShowroomModel *model = open(ui);
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(tapCell(ui, u"shrub"_qs, 5));
    QObject *picker = ui.waitForPopup(u"showroomPlantPicker"_qs);
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.items(u"showroomPlantTile"_qs).size() == 4; }));
    QStringList names;
    for (QQuickItem *tile : ui.items(u"showroomPlantTile"_qs))
        names << tile->property("commonName").toString();
    EXPECT_EQ(names, (QStringList{u"Wild garlic"_qs, u"sage"_qs, u"?"_qs, u"Mint"_qs}));
    ui.screenshot(u"showroom/plant_picker"_qs);

    struct Case
    {
        QString search;
        QStringList found;
    };
    // A single space finds "Wild garlic" by its common name and "sage" by "Salvia officinalis", so
    // the search text is not trimmed. The question mark finds nothing, because the placeholder is
    // not part of what is searched. The last row must leave just the first plant, since the click
    // after the loop relies on it.
    const Case cases[] = {
        {u"SAGE"_qs, {u"sage"_qs}},
        {u"SALVIA"_qs, {u"sage"_qs}},
        {u"mEnThA"_qs, {u"?"_qs}},
        {u" "_qs, {u"Wild garlic"_qs, u"sage"_qs}},
        {u"?"_qs, {}},
        {u"GARLIC"_qs, {u"Wild garlic"_qs}},
    };
    QQuickItem *search = ui.item(u"showroomPlantSearch"_qs);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.search.toStdString());
        // Emptied before typing, so each search stands alone and does not extend the one before.
        search->setProperty("text", QString());
        ASSERT_TRUE(ui.type(search, c.search));
        ASSERT_TRUE(UiHarness::waitFor([&] {
            QStringList shown;
            // Tiles that are filtered out can still be among the items, so only visible ones are
            // gathered. The comparison includes their order.
            for (QQuickItem *tile : ui.items(u"showroomPlantTile"_qs))
                if (tile->isVisible())
                    shown << tile->property("commonName").toString();
            return shown == c.found;
        }));
        EXPECT_EQ(ui.item(u"showroomPlantsEmpty"_qs)->isVisible(), c.found.isEmpty());
    }

    // The one tile left plants its plant: the sheet closes, the page tells, the board shows it.
    ASSERT_TRUE(ui.click(ui.items(u"showroomPlantTile"_qs).front()));
    ASSERT_TRUE(messageShown(u"Planted!"_qs));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(ui.openPopup(u"showroomPlantPicker"_qs), nullptr);
    ASSERT_TRUE(loaded(ui));
    // The planted id is the real one from the first tile, read from the model after the reload.
    EXPECT_EQ(model->plantingAt(u"shrub"_qs, 5).value(u"plantId"_qs).toLongLong(), plantId);

    // A plant the user never found is refused: the sheet closes all the same, with the failure.
    ASSERT_TRUE(tapCell(ui, u"shrub"_qs, 6));
    ASSERT_NE(ui.waitForPopup(u"showroomPlantPicker"_qs), nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.items(u"showroomPlantTile"_qs).size() == 4; }));
    // Index 1 is "sage", whose made-up id was never logged as discovered, so the real service
    // refuses it.
    ASSERT_TRUE(ui.click(ui.items(u"showroomPlantTile"_qs).at(1)));
    ASSERT_TRUE(messageShown(u"The plant could not be planted"_qs));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(ui.openPopup(u"showroomPlantPicker"_qs), nullptr);
    EXPECT_TRUE(model->plantingAt(u"shrub"_qs, 6).isEmpty());
}

TEST_F(ShowroomPageCloudTest, ARefusedTreeKeepsThePickerOpenAndAChosenOneStandsOnTheBoard)
{
    UiHarness ui;
    ShowroomModel *model = open(ui);
    ASSERT_NE(model, nullptr);
    ShowroomBoardItem *view = board(ui);
    ASSERT_FALSE(view->hasTree());
    // A user who has chosen no tree taps the middle cell, at half the extent both ways, to get the
    // tree picker.
    QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier,
                      view->mapToScene(view->cellCentre(view->extent() / 2, view->extent() / 2)).toPoint(),
                      UiHarness::newTapDelay());
    ASSERT_NE(ui.waitForPopup(u"showroomTreePicker"_qs), nullptr);
    ui.screenshot(u"showroom/tree_picker"_qs);

    // The wrapper answers no by itself, so the stored showroom is untouched and the second choice
    // starts from the same state.
    m_shaped->refuseTreeType = true;
    ASSERT_TRUE(ui.click(u"showroomTreeOption_apple"_qs));
    ASSERT_TRUE(messageShown(u"The tree could not be chosen"_qs));
    EXPECT_NE(ui.openPopup(u"showroomTreePicker"_qs), nullptr) << "still open";

    m_shaped->refuseTreeType = false;
    ui.screenshot(u"showroom/tree_picker_refused"_qs);
    ASSERT_TRUE(ui.click(u"showroomTreeOption_pear"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return m_shaped->treeTypes.size() == 2; }));
    // Both names in this order show that the refused choice did reach the back end and that the
    // open picker could send another.
    EXPECT_EQ(m_shaped->treeTypes, (QStringList{u"apple"_qs, u"pear"_qs}));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"showroomTreePicker"_qs) == nullptr; }));
    EXPECT_EQ(ui.openPopup(u"showroomTreePicker"_qs), nullptr);
    ASSERT_TRUE(loaded(ui));
    EXPECT_EQ(model->treeType(), u"pear"_qs);
    EXPECT_TRUE(board(ui)->hasTree());
    EXPECT_TRUE(ui.item(u"showroomTree"_qs)->isVisible());
    EXPECT_EQ(sqlValue(u"SELECT tree_type FROM user_showrooms WHERE user_id = '%1'"_qs.arg(m_user.id)), u"pear"_qs);
}

TEST_F(ShowroomPageCloudTest, TheSkinShopSellsWhatTheBalanceCoversOnceAndEquipsWhatIsOwned)
{
    // Exactly the price of the autumn forest, so buying must also be possible when nothing is left
    // over.
    setBalance(150);
    // One skin priced a Mossbit above the balance; the season category left without skins.
    m_shaped->shape = [](ShowroomSnapshot &s) {
        QList<domain::ShowroomSkin> shop;
        // Each skin is copied, changed and put into a new list, which replaces the shop only after
        // the loop; the list being walked is never altered.
        for (domain::ShowroomSkin skin : s.shop) {
            if (skin.category == u"season_theme")
                continue;
            if (skin.skinKey == u"ground_moss")
                skin.mossbitsCost = 151;
            shop.append(skin);
        }
        s.shop = shop;
    };
    UiHarness ui;
    ShowroomModel *model = open(ui);
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(ui.click(u"showroomOpenShop"_qs));
    ASSERT_NE(ui.waitForPopup(u"showroomSkinShop"_qs), nullptr);
    EXPECT_EQ(textOf(ui, "showroomShopBalance"), u"150 M"_qs);
    // Finds the row anew on every call, so the polls after a reload do not depend on an item from
    // before it.
    auto rowPart = [&](const char *skin, const char *part) {
        return UiHarness::visualChild(ui.item(u"showroomSkin_"_qs + QString::fromLatin1(skin)), QString::fromLatin1(part));
    };
    // The first tab: the default background is equipped, the autumn forest costs all 150.
    EXPECT_TRUE(rowPart("bg_spring_meadow", "showroomSkinEquipped")->isVisible());
    QQuickItem *buy = rowPart("bg_autumn_forest", "showroomSkinBuy");
    ASSERT_TRUE(buy->isVisible());
    EXPECT_TRUE(buy->isEnabled());
    EXPECT_EQ(UiHarness::visualChild(buy, u"showroomSkinBuyLabel"_qs)->property("text").toString(), u"150 M"_qs);
    ui.screenshot(u"showroom/skin_shop"_qs);

    // Two quick clicks send two purchases; the skin is charged once.
    const int fetches = m_shaped->fetches;
    // Both clicks go out before either message is awaited, so the second purchase is not held back
    // until the first has been answered.
    ASSERT_TRUE(ui.clickOnly(buy));
    ASSERT_TRUE(ui.clickOnly(buy));
    ASSERT_TRUE(messageShown(u"Bought!"_qs));
    ASSERT_TRUE(messageShown(u"You already own this skin"_qs));
    EXPECT_EQ(balanceInCloud(), u"0"_qs);
    // One stored row and a balance of 0 together show that the second purchase neither charged nor
    // added anything.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM user_showroom_skins WHERE user_id = '%1'"_qs.arg(m_user.id)), u"1"_qs);
    // A fetch that has begun is not enough: the model must also have finished loading before the
    // row is asked what it offers.
    ASSERT_TRUE(UiHarness::waitFor([&] { return m_shaped->fetches > fetches && !model->loading(); }));
    // Bought is not equipped: the row offers to equip it, and equipping marks it.
    ASSERT_TRUE(UiHarness::waitFor([&] { return rowPart("bg_autumn_forest", "showroomSkinEquip")->isVisible(); }));
    ASSERT_TRUE(ui.click(rowPart("bg_autumn_forest", "showroomSkinEquip")));
    ASSERT_TRUE(UiHarness::waitFor([&] { return rowPart("bg_autumn_forest", "showroomSkinEquipped")->isVisible(); }));
    // Equipping the new background takes the mark from the old one, so the category has one
    // equipped skin at a time.
    EXPECT_FALSE(rowPart("bg_spring_meadow", "showroomSkinEquipped")->isVisible());
    EXPECT_TRUE(rowPart("bg_spring_meadow", "showroomSkinEquip")->isVisible()) << "a default skin is owned";

    // The ground tab: 151 is more than is left.
    ASSERT_TRUE(ui.click(u"showroomShopTab_ground"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return rowPart("ground_moss", "showroomSkinBuy")->isVisible(); }));
    EXPECT_FALSE(rowPart("ground_moss", "showroomSkinBuy")->isEnabled());
    // The season tab has no skins; the others keep theirs.
    ASSERT_TRUE(ui.click(u"showroomShopTab_season_theme"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] {
        return UiHarness::visualChild(ui.item(u"showroomShopPage_season_theme"_qs), u"showroomShopEmpty"_qs)->isVisible();
    }));
    // The background page is checked as well, so a notice shown in every category would fail.
    EXPECT_FALSE(UiHarness::visualChild(ui.item(u"showroomShopPage_background"_qs), u"showroomShopEmpty"_qs)->isVisible());
    ui.screenshot(u"showroom/skin_shop_empty_category"_qs);
}

TEST_F(ShowroomPageCloudTest, APurchaseTellsItsRefusalAndOnlyASaleReloads)
{
    setBalance(1000);
    UiHarness ui;
    ShowroomModel *model = open(ui);
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(ui.click(u"showroomOpenShop"_qs));
    ASSERT_NE(ui.waitForPopup(u"showroomSkinShop"_qs), nullptr);
    QQuickItem *buy = UiHarness::visualChild(ui.item(u"showroomSkin_bg_autumn_forest"_qs), u"showroomSkinBuy"_qs);
    // Codes -4 and -3 have messages of their own. The positive 5 and the unlisted -99 share the
    // general failure, so a positive number alone does not count as a sale.
    const struct
    {
        qint64 code;
        QString message;
    } cases[] = {{-4, u"Not enough Mossbits for this skin"_qs}, {5, u"The purchase failed"_qs},
                 {-99, u"The purchase failed"_qs}, {-3, u"You already own this skin"_qs}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        m_shaped->purchaseAnswer = c.code;
        // Two rows in a row expect the same text; without emptying the list, the message for 5
        // would satisfy the wait for -99.
        m_messages.clear();
        const int fetches = m_shaped->fetches;
        ASSERT_TRUE(ui.click(buy));
        ASSERT_TRUE(messageShown(c.message));
        EXPECT_EQ(m_shaped->fetches, fetches) << "no reload";
        EXPECT_FALSE(model->loading());
    }
    // Every answer came from the wrapper and no real purchase ran, so the balance is the one set
    // at the start.
    EXPECT_EQ(balanceInCloud(), u"1000"_qs);
}

TEST_F(ShowroomPageCloudTest, AShowroomThatCannotBeReadShowsTheEmptyOneWithAnEmptyShop)
{
    // What the service gives for a failed read: stage 0, no layers, no shop.
    m_shaped->shape = [](ShowroomSnapshot &s) { s = ShowroomSnapshot::empty(); };
    // The cloud holds 500, yet the page shows 0 M: the balance comes from the empty snapshot. The
    // upgrade button must be disabled for the same reason, since 500 would cover the price of 100.
    setBalance(500);
    UiHarness ui;
    ShowroomModel *model = open(ui);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(textOf(ui, "showroomTreeStage"), u"Tree stage 0"_qs);
    EXPECT_EQ(textOf(ui, "showroomBalanceText"), u"0 M"_qs);
    // Without layers the board still has a small extent of 2 and does not shrink to nothing.
    EXPECT_EQ(board(ui)->extent(), 2);
    EXPECT_TRUE(ui.items(u"showroomLayerCount"_qs).isEmpty());
    EXPECT_FALSE(ui.item(u"showroomLayerHint"_qs)->isVisible()) << "no layer is called tree";
    EXPECT_EQ(textOf(ui, "showroomUpgradeLabel"), u"Grow the tree (100 M)"_qs);
    EXPECT_FALSE(ui.item(u"showroomUpgrade"_qs)->isEnabled());

    ASSERT_TRUE(ui.click(u"showroomOpenShop"_qs));
    ASSERT_NE(ui.waitForPopup(u"showroomSkinShop"_qs), nullptr);
    // Every category keeps its tab and shows its own empty notice, even though the snapshot lists
    // no skin from which a category could be taken.
    for (const char *category : {"background", "trunk", "ground", "season_theme"}) {
        SCOPED_TRACE(category);
        ASSERT_TRUE(ui.click(u"showroomShopTab_"_qs + QString::fromLatin1(category)));
        QQuickItem *page = ui.item(u"showroomShopPage_"_qs + QString::fromLatin1(category));
        EXPECT_TRUE(UiHarness::waitFor([&] { return UiHarness::visualChild(page, u"showroomShopEmpty"_qs)->isVisible(); }));
    }
}
