// The own profile's figures: the role pill of every role, the hero's ring, rank and hint at
// the first and the last rank, the hero drawn at a phone's and a desktop's width, the
// biography's limit and the interests' edits.
#include "presentation/core/app_state_access.h"
#include "presentation/profile/interest_choices.h"
#include "presentation/profile/own_profile_model.h"
#include "presentation/profile/user_information.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSignalSpy>

using hortana::domain::CustomUser;
using hortana::presentation::InterestChoices;
using hortana::presentation::OwnProfileModel;
using hortana::test::UiHarness;

namespace {

// The lookup returns the key itself and drops the arguments, so a test compares text keys whatever
// language is set, and an empty value in the view means that no text was asked for.
QString keyOnly(const QString &key, const QVariantMap &)
{
    return key;
}

// The nickname stays unset, so the view falls back on both names, "Ida Beet". The minutes go into
// the usage time unchanged, and the rank follows from them.
CustomUser userWith(qint64 minutes, const QString &role = u"free"_qs)
{
    CustomUser user;
    user.id = u"u1"_qs;
    user.firstName = u"Ida"_qs;
    user.lastName = u"Beet"_qs;
    user.usageTime = minutes;
    user.role = role;
    return user;
}

} // namespace

TEST(OwnProfileTest, EachRoleHasItsPillInAnyCapitalisation)
{
    struct Case
    {
        const char *role;
        const char *label;
        quint32 color;
    };
    // The rows cover three rules: capitals do not matter, a role ending in "_extern" shares the
    // pill of its plain role, and an unknown or empty role falls back to the admin pill. Premium
    // and business have the same colour, so only the label tells them apart.
    const Case cases[] = {
        {"free", "role_free", 0xFF616161},
        {"Starter", "role_starter", 0xFF1565C0},
        {"starter_extern", "role_starter", 0xFF1565C0},
        {"premium", "role_premium", 0xFFFFA000},
        {"PREMIUM_EXTERN", "role_premium", 0xFFFFA000},
        {"business_extern", "role_business", 0xFFFFA000},
        {"admin", "role_admin", 0xFF1565C0},
        {"gardener", "role_admin", 0xFF1565C0},
        {"", "role_admin", 0xFF1565C0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.role);
        const OwnProfileModel::RoleStyle style = OwnProfileModel::roleStyle(QString::fromLatin1(c.role));
        EXPECT_EQ(style.label, QString::fromLatin1(c.label));
        EXPECT_EQ(style.color, c.color);
    }
}

TEST(OwnProfileTest, TheHeroShowsNoRankAndAHintBeforeTheFirstRankAndAGlowWithoutHintAtTheLast)
{
    struct Case
    {
        qint64 minutes;
        bool rankText;
        bool hint;
        bool glow;
    };
    // 59 and 60 minutes stand on either side of the first rank. 50 * 60 = 3000 minutes reach the
    // last one, where the hint goes and the glow comes, and 5400 minutes show that it stays so
    // beyond.
    const Case cases[] = {{0, false, true, false}, {59, false, true, false}, {60, true, true, false},
                          {50 * 60, true, false, true}, {90 * 60, true, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.minutes);
        const QVariantMap view = OwnProfileModel::profileView(userWith(c.minutes), keyOnly);
        // Only whether there is a text is compared, not which one, so renaming a rank's key leaves
        // this table valid. A key missing from the map reads as an empty string too.
        EXPECT_EQ(!view.value(u"rankText"_qs).toString().isEmpty(), c.rankText);
        EXPECT_EQ(!view.value(u"nextRankHint"_qs).toString().isEmpty(), c.hint);
        EXPECT_EQ(view.value(u"rankGlow"_qs).toBool(), c.glow);
    }
    // A colour is grey when its red, green and blue are equal, so the two comparisons hold for
    // whatever shade the ring uses.
    const QColor none = OwnProfileModel::profileView(userWith(0), keyOnly).value(u"rankColor"_qs).value<QColor>();
    EXPECT_EQ(none.red(), none.green()) << "a grey ring before the first rank";
    EXPECT_EQ(none.green(), none.blue());
}

TEST(OwnProfileTest, TheNameIsTheNicknameElseTheFullName)
{
    // The one user is changed step by step, and each check builds on the state before it.
    CustomUser user = userWith(0);
    EXPECT_EQ(OwnProfileModel::profileView(user, keyOnly).value(u"displayName"_qs).toString(), u"Ida Beet");
    // Without a last name the result must be "Ida" with no blank left behind it.
    user.lastName.reset();
    EXPECT_EQ(OwnProfileModel::profileView(user, keyOnly).value(u"displayName"_qs).toString(), u"Ida");
    // The first name is still set here, so this also shows that a nickname wins over it.
    user.nickname = u"beetida"_qs;
    EXPECT_EQ(OwnProfileModel::profileView(user, keyOnly).value(u"displayName"_qs).toString(), u"beetida");
}

TEST(OwnProfileTest, TheHeroShowsTheFlagOnlyWithAHomeCountryAndFitsBothWidths)
{
    // Two sizes and two countries make four pages, each in a harness of its own, so neither items
    // nor errors carry over from one to the next.
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        for (const char *country : {"", "AT"}) {
            SCOPED_TRACE(country);
            // 3000 minutes are the last rank, which is why the rank text must show and the hint
            // must not. The role in capitals has to arrive as "role_premium" further down.
            CustomUser user = userWith(50 * 60, u"PREMIUM_EXTERN"_qs);
            user.locationCountry = QString::fromLatin1(country);
            const QVariantMap view = OwnProfileModel::profileView(user, [](const QString &key, const QVariantMap &) {
                return key;
            });
            UiHarness ui;
            // The page gets the finished map and no model. Loading is asserted because the lookups
            // below are dereferenced at once.
            ASSERT_TRUE(ui.loadPage(u"Hortana.Profile"_qs, u"ProfileHero"_qs, {{u"user"_qs, view}}, size))
                << ui.errors().join(u'\n').toStdString();
            QQuickItem *flag = ui.item(u"profileHeroFlag"_qs);
            // The flag item has to exist in both cases, since only its visibility follows the
            // country. `*country` is the first character: 0 for "" and 'A' for "AT".
            ASSERT_NE(flag, nullptr);
            EXPECT_EQ(flag->isVisible(), *country != 0);
            EXPECT_EQ(ui.item(u"profileCountryButtonFlag"_qs)->isVisible(), *country != 0);
            EXPECT_EQ(ui.item(u"profileRoleLabel"_qs)->property("text").toString(), u"role_premium");
            EXPECT_TRUE(ui.item(u"profileRankText"_qs)->isVisible());
            EXPECT_FALSE(ui.item(u"profileNextRankHint"_qs)->isVisible()) << "the last rank has no next one";
            // The name carries width and case, for example "profile-hero-390-flag", so the four
            // pictures do not overwrite each other.
            ui.screenshot(u"profile-hero-%1-%2"_qs.arg(size.width()).arg(*country ? u"flag"_qs : u"none"_qs));
            EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
        }
    }
}

TEST(OwnProfileTest, ABiographyPassesUpTo199SignsCountedAsTyped)
{
    struct Case
    {
        QString bio;
        bool refused;
    };
    // 199 signs are the last length that passes. The third row has 1 + 198 + 1 = 200 signs:
    // trimmed it would be 198 and pass, so its refusal shows that the outer blanks count. No
    // biography at all is accepted.
    const Case cases[] = {{QString(199, u'a'), false},
                          {QString(200, u'a'), true},
                          {u" "_qs + QString(198, u'a') + u" "_qs, true},
                          {QString(), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bio.size());
        // The rule answers with a text key, and an empty string stands for "accepted".
        EXPECT_EQ(OwnProfileModel::bioRuleError(c.bio), c.refused ? u"tBIO_TOO_LONG"_qs : QString());
    }
}

TEST(OwnProfileTest, AnInterestTogglesOutOrJoinsAtTheEnd)
{
    // The list is const and serves both calls, as `toggled` hands back a new list. The order
    // matters: what stays keeps its place and a new key goes to the end.
    const QStringList chosen{u"permaculture"_qs, u"learngames"_qs};
    EXPECT_EQ(InterestChoices::toggled(chosen, u"agroforestry"_qs),
              (QStringList{u"permaculture"_qs, u"learngames"_qs, u"agroforestry"_qs}));
    EXPECT_EQ(InterestChoices::toggled(chosen, u"permaculture"_qs), QStringList{u"learngames"_qs});
    EXPECT_EQ(InterestChoices::without(QStringList{u"old_key"_qs, u"learngames"_qs}, u"old_key"_qs),
              QStringList{u"learngames"_qs}) << "an unknown stored key can still be removed";
}

TEST(OwnProfileTest, TheSelectionDialogAnswersOnlyOnSaveAndAppendsANewInterest)
{
    // Both passes make the same clicks and differ in the last button, so the answer can depend on
    // that button alone.
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "cancel");
        UiHarness ui;
        ASSERT_TRUE(ui.loadPopup(u"Hortana.Profile"_qs, u"InterestSelectionDialog"_qs,
                                 {{u"selected"_qs, QStringList{u"learngames"_qs}}}, {390, 844}))
            << ui.errors().join(u'\n').toStdString();
        QObject *dialog = ui.object(u"interestSelectionDialog"_qs);
        ASSERT_NE(dialog, nullptr);
        QMetaObject::invokeMethod(dialog, "open");
        // `opened` turns true once the popup is fully open, so the clicks below do not meet a
        // dialog still on its way in.
        ASSERT_TRUE(UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }));
        // The signal is declared in QML and has no C++ member to point to, hence the string form
        // with a QVariant argument. The spy must listen before Save or Cancel is clicked.
        QSignalSpy chosen(dialog, SIGNAL(chosen(QVariant)));
        // Toggled off and on again, then a new one.
        ASSERT_TRUE(ui.click(u"interestOption_permaculture"_qs));
        ASSERT_TRUE(ui.click(u"interestOption_permaculture"_qs));
        // "permaculture" was not in the given list, so its two clicks put it in and take it out
        // again. What remains to save is "learngames" followed by "agroforestry".
        ASSERT_TRUE(ui.click(u"interestOption_agroforestry"_qs));
        EXPECT_EQ(dialog->property("selected").toStringList(), QStringList{u"learngames"_qs}) << "the given list stays";
        ui.screenshot(u"interest-selection"_qs);
        ASSERT_TRUE(ui.click(save ? u"interestSelectionSave"_qs : u"interestSelectionCancel"_qs));
        // The count is taken after the popup has gone, so an answer sent while it closes is
        // counted as well.
        EXPECT_TRUE(UiHarness::waitFor([&] { return ui.openPopupNames().isEmpty(); }));
        // This has to stop the test on a mismatch, because `chosen.at(0)` below needs an entry.
        ASSERT_EQ(chosen.size(), save ? 1 : 0);
        if (save) {
            EXPECT_EQ(chosen.at(0).at(0).toStringList(), (QStringList{u"learngames"_qs, u"agroforestry"_qs}));
        }
    }
}

TEST(OwnProfileTest, TheUserInformationListsTheStoredFieldsThatHoldSomethingInTheirOrder)
{
    struct Case
    {
        const char *map;
        QStringList lines;
    };
    // Null and empty strings are left out, while 0 and false count as values and are listed.
    // "allow_personal_logging" is left out although it is true, and the unfamiliar "mossbits" gets
    // its line.
    const Case cases[] = {
        {R"({"nickname": "", "usage_time": 0, "id": "u1"})", {u"id: u1"_qs, u"usage_time: 0"_qs}},
        {R"({"bio": null, "email": "a@b.de", "push_opt_in": false, "interests": ["permaculture", "learngames"]})",
         {u"email: a@b.de"_qs, u"interests: [permaculture, learngames]"_qs, u"push_opt_in: false"_qs}},
        {R"({"mossbits": 12, "allow_personal_logging": true})", {u"mossbits: 12"_qs}},
        {R"({})", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.map);
        // An `ordered_json` keeps the order of the source text, so "id" coming before
        // "usage_time", against the input of the first row, is the work of `buildUserInfo`.
        EXPECT_EQ(hortana::presentation::buildUserInfo(nlohmann::ordered_json::parse(c.map)), c.lines);
    }
}

TEST(OwnProfileTest, TheDeleteDialogShowsTheCountsAndAnUnknownUserIsNotFound)
{
    // The lookup finds nobody, whatever id it is given. It has to be in place before a dialog is
    // loaded and asks for "nobody".
    hortana::presentation::UserInformationText::install(
        [](QString) -> QCoro::Task<std::optional<CustomUser>> { co_return std::nullopt; });
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        UiHarness ui;
        ASSERT_TRUE(ui.loadPopup(u"Hortana.Profile"_qs, u"DeleteAccountDialog"_qs, {{u"userId"_qs, u"nobody"_qs}}, size))
            << ui.errors().join(u'\n').toStdString();
        QObject *dialog = ui.object(u"deleteAccountDialog"_qs);
        ASSERT_NE(dialog, nullptr);
        QMetaObject::invokeMethod(dialog, "open");
        ASSERT_TRUE(UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }));
        // Only the end of the text is compared, which leaves the wording before the counts free.
        EXPECT_TRUE(ui.item(u"deleteAccountCounts"_qs)->property("text").toString().endsWith(u"0 Gardens   &   0 Plants"_qs))
            << ui.item(u"deleteAccountCounts"_qs)->property("text").toString().toStdString();
        // The lookup is a coroutine, so its answer may reach the dialog later than the opening.
        // The item is looked up anew on each try.
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"userInformationMissing"_qs)->isVisible(); }));
        ui.screenshot(u"delete-account-%1"_qs.arg(size.width()));
        QSignalSpy confirmed(dialog, SIGNAL(confirmed()));
        ASSERT_TRUE(ui.click(u"deleteAccountClose"_qs));
        EXPECT_TRUE(UiHarness::waitFor([&] { return ui.openPopupNames().isEmpty(); }));
        EXPECT_EQ(confirmed.size(), 0) << "closing deletes nothing";
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
    // The source is shared by the whole process; without this, later tests would still get the
    // lookup that finds nobody.
    hortana::presentation::UserInformationText::install(std::nullopt);
}

TEST(OwnProfileTest, TheReferralCardNamesTheInviterElseTheCodeAndABonusAbove0)
{
    struct Case
    {
        std::optional<QString> nickname;
        qint64 bonus;
        QVariantMap card;
    };
    const QString withCode = u"tREFERRED_WITH_CODE code=GROW7"_qs;
    // With a nickname the title names the inviter and the code moves to its own line. With none,
    // or an empty one, the title takes the code and the code line stays empty, so the code is not
    // shown twice. A bonus of 0 leaves its line empty.
    const Case cases[] = {
        {u"mira"_qs, 50,
         {{u"title"_qs, u"tREFERRED_BY_NAME name=mira"_qs}, {u"codeLine"_qs, withCode},
          {u"bonusLine"_qs, u"tREFERRAL_BONUS_RECEIVED amount=50"_qs}}},
        {std::nullopt, 0, {{u"title"_qs, withCode}, {u"codeLine"_qs, QString()}, {u"bonusLine"_qs, QString()}}},
        {u""_qs, 20,
         {{u"title"_qs, withCode}, {u"codeLine"_qs, QString()}, {u"bonusLine"_qs, u"tREFERRAL_BONUS_RECEIVED amount=20"_qs}}},
    };
    // Unlike `keyOnly`, this writes the arguments behind the key, so code GROW7 becomes
    // "tREFERRED_WITH_CODE code=GROW7" and a wrong or missing argument shows. A QVariantMap runs
    // in key order, which keeps the text stable.
    const auto withArguments = [](const QString &key, const QVariantMap &args) {
        QString text = key;
        for (auto it = args.begin(); it != args.end(); ++it)
            text += u" "_qs + it.key() + u"="_qs + it.value().toString();
        return text;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nickname.value_or(u"(none)"_qs).toStdString());
        const hortana::domain::ReferredByInfo info{u"GROW7"_qs, c.nickname, c.bonus};
        // The maps are compared whole, so an additional key in the card fails as well as a wrong
        // line.
        EXPECT_EQ(OwnProfileModel::referralCard(info, withArguments), c.card);
    }
    // The card alone, as wide as the profile's column at a phone's and a desktop's width.
    for (const QSize size : {QSize(358, 96), QSize(640, 96)}) {
        const hortana::domain::ReferredByInfo info{u"GROW7"_qs, u"mira"_qs, 50};
        UiHarness ui;
        // Here the card is built with the app's own texts instead of bare keys, so the lines below
        // are compared as the user reads them.
        ASSERT_TRUE(ui.loadPage(u"Hortana.Profile"_qs, u"ReferredByCard"_qs,
                                {{u"referral"_qs, OwnProfileModel::referralCard(info, hortana::presentation::appTexts())}},
                                size))
            << ui.errors().join(u'\n').toStdString();
        EXPECT_TRUE(ui.item(u"referredByCard"_qs)->isVisible());
        EXPECT_EQ(ui.item(u"referredByTitle"_qs)->property("text").toString(), u"Invited by mira");
        EXPECT_EQ(ui.item(u"referredByBonus"_qs)->property("text").toString(), u"Welcome bonus: 50 ₥");
        ui.screenshot(u"referred-by-%1"_qs.arg(size.width()));
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}
