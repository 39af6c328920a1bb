// The garden page's vision board in real scenes over a backend of the test's own: which tile
// the switcher shows for a row, none or a failed load; the invitation's way into the
// questionnaire and what it says signed out; the summary of a row, with the texts it words;
// the vision sent to the consultant (its text against golden files in English and German, the
// garden it points at, the reply it asks for, and failures on the way); and the consultant's
// dialog, its width and its link.
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include "app/i18n/translations.h"
#include "app/platform/url_opener.h"
#include "domain/community/conversation_id_helper.h"
#include "domain/core/result.h"
#include "domain/vision/vision_summary.h"
#include "presentation/vision/garden_vision_summary_model.h"
#include "presentation/vision/vision_message.h"
#include "presentation/vision/vision_tile_backend.h"

#include <QFile>
#include <QQmlPropertyMap>
#include <QQuickItem>

#include <gtest/gtest.h>

using hortana::domain::Json;
using hortana::presentation::GardenVisionSummaryModel;
using hortana::presentation::VisionTileBackend;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;

namespace {

// The number is also written out in the expected texts below, as "Garden ID: 7" and "garden:
// 7,user: null", and goes into the golden messages, so changing it means changing those as well.
constexpr qint64 tileGardenId = 7;

// A failure returned as a value in a UnitResult, not thrown. It lets the insert case go down the
// tile's path for a refused store, apart from the exceptions the other fakes throw.
class VisionNotStored final : public hortana::domain::Failure
{
public:
    [[nodiscard]] QString className() const override { return u"VisionNotStored"_qs; }
};

// One call of the backend's sendMessage, kept argument by argument. An empty link means the garden
// could not be read and the message went out without it.
struct SentVisionMessage
{
    QString conversationId;
    QString content;
    QString receiver;
    std::optional<Json> link;
};

// The test's side of the tiles: a stored row (or a failed read), a user and a support account,
// and what the tiles sent, opened, showed and logged.
struct FakeTileCloud
{
    // No value means that the garden has no stored vision. The field is not looked at while
    // loadFails is set.
    std::optional<Json> row;
    bool loadFails = false;
    // An empty id stands for a signed-out user.
    QString userId = u"user-1"_qs;
    // An empty id stands for an installation that names no support account.
    QString supportId = u"support-9"_qs;
    // Only the link to the garden is lost by this: the message itself is still expected to be
    // stored.
    bool gardenFails = false;
    bool insertFails = false;
    // The request is recorded before it throws, so replies counts the attempts and not the
    // successes.
    bool replyFails = false;
    QList<SentVisionMessage> messages;
    QList<QStringList> replies;
    QList<QVariantMap> opened;
    QStringList snacks;
    QStringList errors;
    QStringList translatedWith;

    // The closures hold a pointer to this object and read its fields when they are called, not
    // when the backend is built. A test can therefore change a field, or assign a fresh
    // FakeTileCloud to the same variable, while a page is open, and the next call sees the new
    // values. The object must outlive the installed backend.
    VisionTileBackend backend()
    {
        VisionTileBackend b;
        // A coroutine, so the exception is kept in the task and comes out where the caller awaits
        // it, as a failed cloud read would.
        b.fetch = [this](qint64 id) -> QCoro::Task<std::optional<Json>> {
            EXPECT_EQ(id, tileGardenId);
            if (loadFails)
                throw std::runtime_error("permission denied for table garden_vision");
            co_return row;
        };
        b.userId = [this] { return userId; };
        b.supportUserId = [this] { return supportId; };
        b.gardenLink = [this](qint64 id) -> QCoro::Task<Json> {
            if (gardenFails)
                throw std::runtime_error("the cloud cannot be reached");
            co_return Json{{"type", "garden"}, {"id", id}};
        };
        b.sendMessage = [this](QString conversation, QString content, QString receiver,
                               std::optional<Json> link) -> QCoro::Task<hortana::domain::UnitResult> {
            // A refused insert comes back as a failed result and leaves nothing in messages, so
            // the size of that list is the number of stored messages.
            if (insertFails)
                co_return hortana::domain::fail(std::make_shared<VisionNotStored>());
            messages.append({conversation, content, receiver, link});
            co_return hortana::domain::unit;
        };
        b.requestAutoReply = [this](QString content, QString label, QString url) -> QCoro::Task<void> {
            // Recorded before the throw, so the failing case can still show that a reply was asked
            // for after each stored message.
            replies.append({content, label, url});
            if (replyFails)
                throw std::runtime_error("no support account");
            co_return;
        };
        b.bookingUrl = [] { return u"https://book.example/talk"_qs; };
        b.consultantUrl = [] { return u"https://consultant.example/about-me"_qs; };
        // Goes through the app's own opener instead of recording the address here. The dialog test
        // catches it one step later, in the launcher it sets on UrlOpener.
        b.openUrl = [](const QString &address) { (void)hortana::app::openUrlSafe(address); };
        b.navigate = [this](const QVariantMap &destination) { opened.append(destination); };
        b.snack = [this](const QString &text, const QString &, int) { snacks.append(text); };
        // Every text is its own key, so expectations name keys and do not depend on a language. A
        // key has no slots, so values meant to be filled into a sentence do not show up in it.
        b.text = [](const QString &key) { return key; };
        // Only the message is kept. An exception's own words appear in errors only where the
        // caller has built them into the message, as with "Failed to send auto-reply: no support
        // account".
        b.logError = [this](const QString &message, const QString &) { errors.append(message); };
        return b;
    }
};

// A row with every field the summary reads filled in. The tests rely on some values: style 7 is
// worded as wilderness, time_future 40 appears in a sentence, and the desired elements must come
// out as Sauna, then Beehives.
Json visionFullRow()
{
    // The inner braces with two strings become a JSON array. They would become an object only if
    // each element were itself a pair starting with a string, as the outer entries are.
    return Json{{"garden_id", tileGardenId},
                {"vision", "A forest garden for the village"},
                {"inspiration", "the old orchard"},
                {"existing_elements", {"Pond", "Compost"}},
                {"desired_elements", {"Sauna", "Beehives"}},
                {"weight_self_sufficiency", 5}, {"weight_autarky", 4}, {"weight_creativity", 3},
                {"weight_wellness", 2}, {"weight_therapy", 1}, {"weight_events", 2},
                {"weight_sales", 3}, {"weight_movement", 4}, {"weight_learning", 5},
                {"visibility", 2}, {"character", 5}, {"style", 7},
                {"time_now", 3}, {"time_future", 40}};
}

// A missing file yields a text that names its path, so the comparison fails and its output says
// which file to look for. The file is read without text mode, so line endings and a final newline
// count as part of the expected message.
QString readGolden(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return u"(missing %1)"_qs.arg(path);
    return QString::fromUtf8(file.readAll());
}

class GardenVisionTileTest : public ::testing::Test
{
protected:
    // The property map stands in for the page's garden object and gives the switcher the one
    // property these tests set.
    void SetUp() override { garden.insert(u"gardenId"_qs, tileGardenId); }
    // Backend and launcher are installed for the whole process and refer to objects of a single
    // test: the fixture's cloud and a local list. Left in place, they would be called by a later
    // test after those objects are gone.
    void TearDown() override
    {
        VisionTileBackend::install(std::nullopt);
        hortana::app::UrlOpener::setLauncher({});
    }

    // Opens the switcher on the fixture's garden and returns once its load has settled, so callers
    // can check straight away which tile is shown. The backend is installed first because the
    // switcher reads the row as soon as it is up.
    bool openSwitcher(UiHarness &ui, QSize size = {420, 900})
    {
        VisionTileBackend::install(cloud.backend());
        const bool loaded = ui.loadPage(u"Hortana.Vision"_qs, u"GardenPlanningTileSwitcher"_qs,
                                        {{u"garden"_qs, QVariant::fromValue<QObject *>(&garden)}}, size);
        EXPECT_TRUE(loaded) << ui.errors().join(u'\n').toStdString();
        // A page that did not load is not waited for. A loading indicator that cannot be found
        // counts as still loading, so the wait runs out and returns false instead of passing on a
        // page that lacks it.
        return loaded && UiHarness::waitFor([&] {
                   QQuickItem *busy = statsui::findItem(ui, u"visionTileLoading"_qs);
                   return busy && !busy->isVisible();
               });
    }
    // Opens the summary tile by itself and hands it the row as a property, so cloud.row and the
    // switcher's fetch play no part. Unlike openSwitcher there is no load to wait for.
    bool openSummary(UiHarness &ui, const Json &row, QSize size = {420, 1400})
    {
        VisionTileBackend::install(cloud.backend());
        const bool loaded = ui.loadPage(u"Hortana.Vision"_qs, u"GardenVisionSummaryTile"_qs,
                                        {{u"gardenId"_qs, tileGardenId}, {u"row"_qs, rowMap(row)}}, size);
        EXPECT_TRUE(loaded) << ui.errors().join(u'\n').toStdString();
        return loaded;
    }
    // Turns a JSON row into the map the tile takes as its property. Strings, integers and arrays
    // of strings are carried over; an entry of another kind, such as null or 2.5, is left out, and
    // the tile then sees it as missing. A test with a fractional weight has to give the JSON to
    // VisionSummary::fromRow itself, as the golden test does.
    static QVariantMap rowMap(const Json &row)
    {
        QVariantMap map;
        for (auto it = row.begin(); it != row.end(); ++it) {
            if (it->is_string())
                map.insert(QString::fromStdString(it.key()), QString::fromStdString(it->get<std::string>()));
            else if (it->is_number_integer())
                map.insert(QString::fromStdString(it.key()), it->get<qint64>());
            else if (it->is_array()) {
                // Each entry has to be a string: get<std::string> throws for anything else.
                QStringList texts;
                for (const Json &entry : *it)
                    texts.append(QString::fromStdString(entry.get<std::string>()));
                map.insert(QString::fromStdString(it.key()), texts);
            }
        }
        return map;
    }
    // Reaches the model through the tile's property, so a test can check values before they are
    // worded. The tile must already be loaded, because the found item is used without a null
    // check.
    static GardenVisionSummaryModel *summary(UiHarness &ui)
    {
        return statsui::findItem(ui, u"gardenVisionSummaryTile"_qs)->property("model").value<GardenVisionSummaryModel *>();
    }
    // False both for an item that does not exist and for one that is hidden, itself or through a
    // parent. A negative check therefore does not tell whether the item was created.
    static bool shown(UiHarness &ui, const QString &name)
    {
        QQuickItem *item = statsui::findItem(ui, name);
        return item && item->isVisible();
    }

    // The page gets a bare pointer to this map. As a fixture member it outlives the UiHarness
    // objects, which the tests hold as locals.
    QQmlPropertyMap garden;
    FakeTileCloud cloud;
};

} // namespace

TEST_F(GardenVisionTileTest, TheSwitcherShowsTheSummaryOnlyForAStoredRow)
{
    // The second row has a vision and nothing else: a partly filled row is enough for the summary.
    // The third has no row because the read throws, and it ends at the same invitation as a garden
    // without a vision.
    const struct
    {
        const char *name;
        std::optional<Json> row;
        bool fails;
        bool summary;
    } cases[] = {
        {"no row", std::nullopt, false, false},
        {"some keys", Json{{"garden_id", tileGardenId}, {"vision", "Shade"}}, false, true},
        {"load error", std::nullopt, true, false},
    };
    for (const auto &c : cases) {
        // Clears what the previous case recorded as well as its settings. The object keeps its
        // address, so closures already handed out stay valid.
        cloud = FakeTileCloud{};
        cloud.row = c.row;
        cloud.loadFails = c.fails;
        UiHarness ui;
        ASSERT_TRUE(openSwitcher(ui)) << c.name;
        // Together with the next check this makes sure that exactly one of the two tiles is
        // visible, never both and never neither.
        EXPECT_EQ(shown(ui, u"gardenVisionSummaryTile"_qs), c.summary) << c.name;
        EXPECT_EQ(shown(ui, u"gardenPlanningExpansionTile"_qs), !c.summary) << c.name;
        // A missing row is a normal answer and must not be logged; only the read that threw leaves
        // an entry.
        EXPECT_EQ(cloud.errors, c.fails ? QStringList{u"Failed to load garden vision"_qs} : QStringList()) << c.name;
        EXPECT_TRUE(cloud.snacks.isEmpty()) << "a failed load tells the user nothing";
        // Wrapped in a string_view because == on two char pointers would compare addresses, not
        // letters.
        if (std::string_view(c.name) == "no row")
            ui.screenshot(u"vision/tile_start"_qs);
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}

TEST_F(GardenVisionTileTest, TheInvitationOpensTheQuestionnaireForTheSignedInUserAndSaysWhatIsMissingOtherwise)
{
    UiHarness ui;
    // The fresh cloud has no row, so the switcher shows the invitation with its start button.
    ASSERT_TRUE(openSwitcher(ui));
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"visionBoardStart"_qs)));
    ASSERT_EQ(cloud.opened.size(), 1);
    EXPECT_EQ(cloud.opened[0].value(u"route"_qs), u"DragonDreamingRoute"_qs);
    EXPECT_EQ(cloud.opened[0].value(u"args"_qs).toMap(),
              (QVariantMap{{u"gardenId"_qs, tileGardenId}, {u"userId"_qs, u"user-1"_qs}}));

    // Resetting in place also empties opened, so the check below cannot be met or spoilt by the
    // first half of the test.
    cloud = FakeTileCloud{};
    cloud.userId.clear();
    UiHarness signedOut;
    ASSERT_TRUE(openSwitcher(signedOut));
    ASSERT_TRUE(signedOut.click(statsui::findItem(signedOut, u"visionBoardStart"_qs)));
    EXPECT_TRUE(cloud.opened.isEmpty());
    // The empty user id is worded as null, while the garden id that is known keeps its value. The
    // user sees this text, and no navigation is tried.
    EXPECT_EQ(cloud.snacks, QStringList{u"DragonDreaming navigation blocked: missing data: garden: 7,user: null"_qs});
}

TEST_F(GardenVisionTileTest, TheSummaryShowsWhatTheRowHoldsAndReadsMissingNumbersAsZero)
{
    {
        UiHarness ui;
        // An empty vision counts the same as none, so its text is hidden. The two element lists
        // are absent from the row and hide their sections too.
        ASSERT_TRUE(openSummary(ui, Json{{"garden_id", tileGardenId}, {"vision", ""}}));
        EXPECT_FALSE(shown(ui, u"visionSummaryText"_qs));
        EXPECT_FALSE(shown(ui, u"visionSummaryExisting"_qs));
        EXPECT_FALSE(shown(ui, u"visionSummaryDesired"_qs));
        // The words for step 0 of each scale, in the order of visionScales: visibility, character,
        // style. They are checked through visionStepKey, because the sentences here cannot show
        // the word that would fill their slot.
        const QStringList scales{u"tVISIBILITY_NOT"_qs, u"tCHARACTER_VERY_FRAGMENTED"_qs, u"tSTYLE_LINEAR"_qs};
        const QStringList sentences{u"tVISION_VISIBILITY_TEXT"_qs, u"tVISION_CHARACTER_TEXT"_qs, u"tVISION_STYLE_TEXT"_qs};
        // The test's texts are the keys themselves: a sentence without its slot shows only the key.
        EXPECT_EQ(summary(ui)->scaleSentences(), sentences);
        EXPECT_EQ(summary(ui)->summary().scales, (std::array<qint64, 3>{0, 0, 0}));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(QString::fromLatin1(hortana::domain::visionStepKey(hortana::domain::visionScales[std::size_t(k)],
                                                                         summary(ui)->summary().scales[std::size_t(k)])),
                      scales[k]);
        EXPECT_EQ(summary(ui)->summary().timeNow, 0);
        EXPECT_EQ(summary(ui)->summary().timeFuture, 0);
        // The weights come as maps for the chart. None is in the row, and each must still be
        // listed with the value 0.
        for (const QVariant &weight : summary(ui)->weights())
            EXPECT_EQ(weight.toMap().value(u"value"_qs).toDouble(), 0.0);
    }
    // In the app's own words, German and English.
    for (const char *locale : {"en", "de"}) {
        UiHarness ui(QString::fromLatin1(locale));
        hortana::app::Translations texts;
        texts.load(QString::fromLatin1(locale));
        cloud = FakeTileCloud{};
        // The steps of openSummary are repeated here because it installs the cloud's own backend,
        // whose texts are bare keys. The text function has to be replaced before the backend is
        // installed and the page loaded.
        VisionTileBackend backend = cloud.backend();
        backend.text = [&texts](const QString &key) { return texts.text(key); };
        VisionTileBackend::install(backend);
        ASSERT_TRUE(ui.loadPage(u"Hortana.Vision"_qs, u"GardenVisionSummaryTile"_qs,
                                {{u"gardenId"_qs, tileGardenId}, {u"row"_qs, rowMap(visionFullRow())}}, {420, 1500}));
        EXPECT_EQ(statsui::findItem(ui, u"visionSummaryText"_qs)->property("text").toString(),
                  u"A forest garden for the village"_qs);
        // Compared as a list, so the chips must keep the order of the row and not be sorted.
        QStringList chips;
        for (QQuickItem *chip : ui.items(u"visionSummaryDesiredChip"_qs))
            chips.append(chip->property("text").toString());
        EXPECT_EQ(chips, (QStringList{u"Sauna"_qs, u"Beehives"_qs}));
        // Index 2 is the third scale, style. The step 7 is first turned into its own translated
        // word, which then fills the slot of the sentence.
        EXPECT_EQ(statsui::findItem(ui, u"visionSummaryScale2"_qs)->property("text").toString(),
                  texts.text(u"tVISION_STYLE_TEXT"_qs, {}, {texts.text(u"tSTYLE_WILDERNESS"_qs)}));
        EXPECT_EQ(statsui::findItem(ui, u"visionSummaryTimeFuture"_qs)->property("text").toString(),
                  texts.text(u"tVISION_TIME_FUTURE"_qs, {}, {u"40"_qs}));
        // Nine weights, two to a legend row, need five rows, the last half full.
        EXPECT_EQ(statsui::findItem(ui, u"visionSummaryChart"_qs)->property("legendRows").toInt(), 5);
        ui.screenshot(u"vision/summary_%1"_qs.arg(QString::fromLatin1(locale)));
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}

TEST_F(GardenVisionTileTest, TheMessageToTheConsultantMatchesItsGoldenFiles)
{
    Json row = visionFullRow();
    // One weight that is not whole, so the golden texts also fix how a fraction is written.
    row["weight_wellness"] = 2.5;
    for (const char *locale : {"en", "de"}) {
        hortana::app::Translations texts;
        ASSERT_TRUE(texts.load(QString::fromLatin1(locale)));
        const QString message = hortana::presentation::visionMessageText(
            [&texts](const QString &key) { return texts.text(key); }, hortana::domain::VisionSummary::fromRow(row), tileGardenId);
        const QString golden = readGolden(u"%1/vision/vision_message_%2.txt"_qs.arg(QStringLiteral(HORTANA_TEST_DATA_DIR),
                                                                                   QString::fromLatin1(locale)));
        // Converted to std::string so that gtest can print both texts, with their differing lines,
        // when they do not match.
        EXPECT_EQ(message.toStdString(), golden.toStdString()) << locale;
    }
    // An empty vision still names its three headings, with nothing after them.
    const QString empty = hortana::presentation::visionMessageText([](const QString &key) { return key; },
                                                                   hortana::domain::VisionSummary::fromRow(Json::object()), 3);
    EXPECT_TRUE(empty.contains(u"\n\ntDD_SECTION_VISION:\n\n\ntDD_EXISTING_ELEMENTS_LABEL:\n\n\ntDD_DESIRED_ELEMENTS_LABEL:\n\n"_qs))
        << empty.toStdString();
    // Missing weights are written out as 0.0 with one decimal, each on a line of its own, instead
    // of being left out.
    EXPECT_TRUE(empty.contains(u"tDD_WEIGHT_SELF_SUFFICIENCY: 0.0\n- tDD_WEIGHT_AUTARKY: 0.0"_qs)) << empty.toStdString();
}

TEST_F(GardenVisionTileTest, EachSendStoresTheVisionForTheSupportAccountAndAsksForAReply)
{
    // Each case presses Send twice, so the counts are for both presses together and the errors
    // appear twice. An unreadable garden costs only the link and logs nothing. A failed reply is
    // logged, yet the user still hears of success because the message is stored. A failed insert
    // or a missing support account stores nothing and asks for no reply.
    const struct
    {
        const char *name;
        bool gardenFails;
        bool insertFails;
        bool replyFails;
        QString supportId;
        int stored;
        int replies;
        QStringList errors;
    } cases[] = {
        {"sent", false, false, false, u"support-9"_qs, 2, 2, {}},
        {"garden unreadable", true, false, false, u"support-9"_qs, 2, 2, {}},
        {"reply fails", false, false, true, u"support-9"_qs, 2, 2,
         {u"Failed to send auto-reply: no support account"_qs, u"Failed to send auto-reply: no support account"_qs}},
        {"insert fails", false, true, false, u"support-9"_qs, 0, 0,
         {u"Failed to send the vision message"_qs, u"Failed to send the vision message"_qs}},
        {"no support account", false, false, false, QString(), 0, 0,
         {u"Failed to send the vision: the installation names no support account"_qs,
          u"Failed to send the vision: the installation names no support account"_qs}},
    };
    for (const auto &c : cases) {
        cloud = FakeTileCloud{};
        cloud.gardenFails = c.gardenFails;
        cloud.insertFails = c.insertFails;
        cloud.replyFails = c.replyFails;
        cloud.supportId = c.supportId;
        UiHarness ui;
        ASSERT_TRUE(openSummary(ui, visionFullRow())) << c.name;
        QQuickItem *send = statsui::findItem(ui, u"visionSummarySend"_qs);
        ASSERT_TRUE(ui.click(send)) << c.name;
        // The second press shows that sending is not used up by the first: it stores a message and
        // asks for a reply of its own.
        ASSERT_TRUE(ui.click(send)) << c.name;
        // Each press ends in one snack, whether it worked or not, so two snacks mean that both
        // sends have reported their outcome and the lists can be counted.
        ASSERT_TRUE(UiHarness::waitFor([&] { return cloud.snacks.size() == 2; })) << c.name;
        ASSERT_EQ(cloud.messages.size(), c.stored) << c.name;
        EXPECT_EQ(cloud.replies.size(), c.replies) << c.name;
        EXPECT_EQ(cloud.errors, c.errors) << c.name;
        // Success is tied to the stored message alone, so "reply fails" expects tDD_SEND_SUCCESS
        // although it also expects logged errors.
        const QString said = c.stored ? u"tDD_SEND_SUCCESS"_qs : u"tDD_SEND_ERROR"_qs;
        EXPECT_EQ(cloud.snacks, (QStringList{said, said})) << c.name << ": success only once stored";
        for (const SentVisionMessage &message : cloud.messages) {
            EXPECT_EQ(message.receiver, u"support-9"_qs);
            // The expected id comes from the same helper the app uses, so this checks which two
            // accounts share the conversation and not how the id is put together.
            EXPECT_EQ(message.conversationId, hortana::domain::ConversationIdHelper::generate(u"user-1"_qs, u"support-9"_qs));
            // Only the opening is checked here; the full text is the golden test's business. The
            // intro shows as its key because the backend's texts are keys.
            EXPECT_TRUE(message.content.startsWith(u"tDD_VISION_MESSAGE_INTRO\n🌱\n\nGarden ID: 7\n\n"_qs));
            EXPECT_EQ(message.link.has_value(), !c.gardenFails) << c.name;
        }
        for (const QStringList &reply : cloud.replies)
            EXPECT_EQ(reply, (QStringList{u"tDD_AUTO_REPLY_TEXT"_qs, u"tDD_AUTO_REPLY_BUTTON_LABEL"_qs,
                                          u"https://book.example/talk"_qs}));
    }

    // Signed out, neither Edit nor Send does anything; signed in, Edit opens the questionnaire.
    cloud = FakeTileCloud{};
    // Unlike the invitation tile, the summary says nothing when signed out: the empty snacks list
    // is part of the expectation.
    cloud.userId.clear();
    UiHarness ui;
    ASSERT_TRUE(openSummary(ui, visionFullRow()));
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"visionSummarySend"_qs)));
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"visionSummaryEdit"_qs)));
    EXPECT_TRUE(cloud.messages.isEmpty() && cloud.opened.isEmpty() && cloud.snacks.isEmpty());
    // Signs in while the page stays open. This works because the backend asks cloud.userId anew on
    // each press; an id remembered at load time would make the next click do nothing.
    cloud.userId = u"user-2"_qs;
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"visionSummaryEdit"_qs)));
    ASSERT_EQ(cloud.opened.size(), 1);
    EXPECT_EQ(cloud.opened[0].value(u"args"_qs).toMap(),
              (QVariantMap{{u"gardenId"_qs, tileGardenId}, {u"userId"_qs, u"user-2"_qs}}));
}

TEST_F(GardenVisionTileTest, TheConsultantDialogFitsTheWindowAndOpensTheConsultantsPageStayingOpen)
{
    QList<QUrl> launched;
    // Takes the place of the system's browser and reports the address as opened. It holds a
    // reference to the local list, and TearDown removes it.
    hortana::app::UrlOpener::setLauncher([&launched](const QUrl &url) {
        launched.append(url);
        return true;
    });
    // The content takes the window's width less 80, at most 360 and never below 0. So 440 is the
    // narrowest window with the full 360, 439 gives 359, 200 gives 120, and 79 would give -1 and
    // is held at 0.
    const struct
    {
        int windowWidth;
        double contentWidth;
    } cases[] = {{1280, 360}, {440, 360}, {439, 359}, {200, 120}, {79, 0}};
    for (const auto &c : cases) {
        UiHarness ui;
        ASSERT_TRUE(openSummary(ui, visionFullRow(), {c.windowWidth, 900})) << c.windowWidth;
        // The button's clicked signal is raised by name, so no mouse position inside the window is
        // needed, not even at a width of 79.
        QQuickItem *button = statsui::findItem(ui, u"visionSummaryConsultant"_qs);
        // Pressed as a hand would, where the window leaves room to show it.
        QMetaObject::invokeMethod(button, "clicked");
        QObject *dialog = ui.waitForPopup(u"consultantInfoDialog"_qs);
        ASSERT_NE(dialog, nullptr) << c.windowWidth;
        EXPECT_DOUBLE_EQ(statsui::findItem(ui, u"consultantInfoContent"_qs)->width(), c.contentWidth) << c.windowWidth;
        QQuickItem *photo = statsui::findItem(ui, u"consultantPhoto"_qs);
        // The photo keeps this size at each window width, even where the content around it is only
        // 120 or 0 wide.
        EXPECT_DOUBLE_EQ(photo->width(), 163.5976331360947);
        EXPECT_DOUBLE_EQ(photo->height(), 240);
        if (c.windowWidth == 440) {
            ui.screenshot(u"vision/consultant_dialog_440"_qs);
            // The list is shared by all the cases, so it is emptied to leave only the address
            // opened by the coming click.
            launched.clear();
            ASSERT_TRUE(ui.click(statsui::findItem(ui, u"consultantInfoPage"_qs)));
            EXPECT_EQ(launched, QList<QUrl>{QUrl(u"https://consultant.example/about-me"_qs)});
            EXPECT_TRUE(dialog->property("opened").toBool()) << "the dialog stays open";
            ASSERT_TRUE(ui.click(statsui::findItem(ui, u"consultantInfoClose"_qs)));
            // Waits for the popup to be gone instead of checking at once, since closing need not
            // be finished when the click returns.
            EXPECT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"consultantInfoDialog"_qs) == nullptr; }));
        }
    }
}
