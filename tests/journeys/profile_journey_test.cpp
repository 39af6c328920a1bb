// The own profile as a gardener reaches it: from the avatar menu of the home page, with the
// name, role and rank in its hero and who invited the user below it; a home country picked
// there is stored and shown as the flag behind the avatar; the biography and interests saved there leave what the server
// counted meanwhile; an avatar is picked there from those the use has unlocked, or an own
// picture bought for Mossbits; a save or a deletion the cloud never answers says so or keeps
// the user signed in; signing out there, or a deletion after its dialog listed what goes,
// leads to the sign-in page.
#include "journeys/journey_fixture.h"
#include "support/tcp_relay.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QStandardPaths>

using hortana::test::Journey;

namespace {

// Adds nothing to JourneyTest but the name the tests run under. Each test makes its own account,
// sets that user's row by SQL before the app signs in, walks the app through a Journey and then
// reads the row back by SQL, so what the page shows and what the cloud stores are checked apart.
// ASSERT guards the steps that later ones stand on; EXPECT notes a wrong observation and lets the
// walk go on.
class ProfileJourney : public hortana::test::JourneyTest
{
};

} // namespace

// One long walk whose steps build on each other: the country picked first turns up again in the
// row expected after the details' save, and the 777 Mossbits set in between are checked once more
// after the consent. A step moved or taken out changes what the later comparisons must hold.
TEST_F(ProfileJourney, TheOwnProfileOpensFromTheAvatarMenuTakesAHomeCountryAndSignsOut)
{
    const OwnAccount account = ownAccount(u"profile"_qs);
    // Part of the account's id goes into the nickname, so the text looked for on the page and in
    // the row belongs to this account and not to another run's.
    const QString nickname = u"beet%1"_qs.arg(account.user.id.left(8));
    // The country is emptied so that the missing flag can be checked before one is picked. The
    // usage time of 200 is a marker: it must come back unchanged once the country is saved.
    sql(u"UPDATE users SET nickname = '%1', role = 'PREMIUM_EXTERN', usage_time = 200, location_country = NULL "
        "WHERE id = '%2'"_qs.arg(nickname, account.user.id));
    // Invited by another gardener, with a welcome bonus.
    const OwnAccount inviter = ownAccount(u"profile-inviter"_qs);
    const QString inviterNickname = u"inv%1"_qs.arg(inviter.user.id.left(8));
    // The code is a C and seven characters of the inviter's id in capitals: an id starting with
    // 3fa85f64 gives C3FA85F6.
    const QString code = u"C%1"_qs.arg(inviter.user.id.left(7)).toUpper();
    sql(u"UPDATE users SET nickname = '%1', referral_code = '%2' WHERE id = '%3'"_qs.arg(inviterNickname, code,
                                                                                       inviter.user.id));
    // The link to the inviter is the code, not the inviter's id. The page is expected to show both
    // the inviter's nickname and the code from it.
    sql(u"UPDATE users SET referred_by = '%1' WHERE id = '%2'"_qs.arg(code, account.user.id));
    // The welcome bonus is kept on the signup event, with the inviter as referrer and this account
    // as the referred one. Its 50 must match the amount in the bonus line expected below.
    sql(u"INSERT INTO referral_events (referrer_id, referred_user_id, event_type, mossbits_awarded_referred) "
        "VALUES ('%1', '%2', 'signup', 50)"_qs.arg(inviter.user.id, account.user.id));
    // The app starts only now, with all rows in place, so the profile it loads already has the
    // nickname, role and invitation.
    Journey journey(env(), u"profile"_qs);
    ASSERT_TRUE(journey.signIn(account.user.email, account.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.expectVisible(u"homeGardenQuickOverview"_qs));

    ASSERT_TRUE(journey.click(u"dropMenuButton"_qs));
    ASSERT_TRUE(journey.expectPopup(u"dropMenu"_qs));
    ASSERT_TRUE(journey.click(u"menuProfile"_qs));
    ASSERT_TRUE(journey.expectPage(u"profilePage"_qs));
    EXPECT_TRUE(journey.expectVisible(nickname));
    EXPECT_TRUE(journey.expectVisible(u"Premium"_qs));
    EXPECT_TRUE(journey.expectVisible(u"profileRankText"_qs));
    // Looked for only after the nickname, role and rank have shown, so a missing flag means there
    // is no country and not that the page is still loading.
    EXPECT_EQ(journey.reachable(u"profileHeroFlag"_qs), nullptr) << "no home country yet";
    EXPECT_TRUE(journey.expectVisible(u"Invited by %1"_qs.arg(inviterNickname)));
    EXPECT_TRUE(journey.expectVisible(u"Invited with the code %1"_qs.arg(code)));
    EXPECT_TRUE(journey.expectVisible(u"Welcome bonus: 50 ₥"_qs));
    journey.screenshot(u"profile"_qs);

    ASSERT_TRUE(journey.click(u"profileCountryButton"_qs));
    ASSERT_TRUE(journey.expectPopup(u"countryPickerSheet"_qs));
    ASSERT_TRUE(journey.type(u"countrySearchField"_qs, u"Austria"_qs));
    // The rows are named by country code, the same AT that the row in the database must hold
    // afterwards.
    ASSERT_TRUE(journey.click(u"countryRow_AT"_qs));
    EXPECT_TRUE(journey.expectSnackBar(u"Profile updated"_qs));
    // The flag stands behind the avatar and in the country button, under the avatar and the button's ripple.
    EXPECT_TRUE(hortana::test::UiHarness::waitFor([&] {
        // The item is asked directly, and may still be null in the first rounds of waiting.
        const QQuickItem *flag = journey.ui().item(u"profileHeroFlag"_qs);
        return flag && flag->isVisible();
    }));
    // Three columns are joined into one string so that a single comparison shows the new country
    // beside an untouched nickname and usage time. In SQL a NULL in any part makes the whole
    // string NULL, so an emptied column fails the check too.
    EXPECT_EQ(sqlValue(u"SELECT location_country || '|' || nickname || '|' || usage_time FROM users WHERE id = '%1'"_qs
                           .arg(account.user.id)),
              u"AT|%1|200"_qs.arg(nickname));
    journey.screenshot(u"profile-country"_qs);

    // Meanwhile the server counts more use and Mossbits: the details' save keeps them.
    sql(u"UPDATE users SET usage_time = 400, mossbits = 777 WHERE id = '%1'"_qs.arg(account.user.id));
    // The spaces around the words are deliberate: the stored biography is expected without them.
    ASSERT_TRUE(journey.type(u"profileBioField"_qs, u"  Forest gardener  "_qs));
    ASSERT_TRUE(journey.click(u"interestAdd"_qs));
    ASSERT_TRUE(journey.expectPopup(u"interestSelectionDialog"_qs));
    ASSERT_TRUE(journey.click(u"interestOption_agroforestry"_qs));
    journey.screenshot(u"profile-interests"_qs);
    // This only takes the choice over into the page as a chip; the row is compared after the
    // page's own save below.
    ASSERT_TRUE(journey.click(u"interestSelectionSave"_qs));
    ASSERT_TRUE(journey.expectVisible(u"interestChip_agroforestry"_qs));
    ASSERT_TRUE(journey.click(u"profileSave"_qs));
    const QString stored = u"SELECT bio || '|' || array_to_string(interests, ',') || '|' || usage_time || '|' || mossbits "
                           "|| '|' || location_country FROM users WHERE id = '%1'"_qs.arg(account.user.id);
    // The app loaded the profile before the usage time became 400 and the Mossbits 777. A save
    // that wrote the whole loaded record back would bring the old 200 with it and fail here.
    const QString expected = u"Forest gardener|agroforestry|400|777|AT"_qs;
    // No message is awaited after this save, so the database is asked repeatedly until the row
    // matches or the step's time is up. On failure the row is read once more for the output.
    EXPECT_TRUE(hortana::test::UiHarness::waitFor([&] { return sqlValue(stored) == expected; }, Journey::stepTimeoutMs))
        << sqlValue(stored).toStdString();
    journey.screenshot(u"profile-details"_qs);

    ASSERT_TRUE(journey.wheel(u"profileScroll"_qs, -5, QPointF(4, 300)));
    // The consent to personal logging, stored at once.
    ASSERT_TRUE(journey.click(u"profileSupportHelp"_qs));
    ASSERT_TRUE(journey.expectPopup(u"personalLoggingDialog"_qs));
    // Switching it on is not yet the consent; the dialog's own save is what stores it.
    ASSERT_TRUE(journey.click(u"personalLoggingEnable"_qs));
    journey.screenshot(u"personal-logging"_qs);
    ASSERT_TRUE(journey.click(u"personalLoggingSave"_qs));
    ASSERT_TRUE(journey.expectPage(u"profilePage"_qs));
    EXPECT_TRUE(hortana::test::UiHarness::waitFor(
        [&] {
            // The boolean joined to text reads as "true". The 777 beside it shows that storing the
            // consent left the balance alone.
            return sqlValue(u"SELECT allow_personal_logging || '|' || mossbits FROM users WHERE id = '%1'"_qs.arg(
                       account.user.id)) == u"true|777"_qs;
        },
        Journey::stepTimeoutMs));
    // The profile's own update check.
    ASSERT_TRUE(journey.click(u"dropMenuButton"_qs));
    ASSERT_TRUE(journey.click(u"menuUpdate"_qs));
    ASSERT_TRUE(journey.expectPopup(u"updateAvailableDialog"_qs));
    // Putting the update off must lead back to the same profile page, from which the sign-out is
    // then clicked.
    ASSERT_TRUE(journey.click(u"updateLater"_qs));
    ASSERT_TRUE(journey.expectPage(u"profilePage"_qs));
    ASSERT_TRUE(journey.click(u"profileSignOut"_qs));
    ASSERT_TRUE(journey.expectPage(u"signInPage"_qs));
    // The errors gather over the whole walk, so they are checked last and printed line by line if
    // there are any.
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

// The dialog is opened twice: closed the first time, which must lead back to the profile, and
// confirmed the second time.
TEST_F(ProfileJourney, ADeletedAccountLandsOnTheSignInPageAndIsGone)
{
    const OwnAccount account = ownAccount(u"profile-delete"_qs);
    // Any nickname but 'unknown' will do: that one would bring up the nickname question, as the
    // next test shows.
    sql(u"UPDATE users SET nickname = 'del%1' WHERE id = '%2'"_qs.arg(account.user.id.left(8), account.user.id));
    Journey journey(env(), u"profile-delete"_qs);
    ASSERT_TRUE(journey.signIn(account.user.email, account.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.click(u"dropMenuButton"_qs));
    ASSERT_TRUE(journey.click(u"menuProfile"_qs));
    ASSERT_TRUE(journey.expectPage(u"profilePage"_qs));
    // Down the page, at its left edge where no control takes the wheel.
    ASSERT_TRUE(journey.wheel(u"profileScroll"_qs, -5, QPointF(4, 300)));
    ASSERT_TRUE(journey.click(u"profileDeleteAccount"_qs));
    ASSERT_TRUE(journey.expectPopup(u"deleteAccountDialog"_qs));
    // The dialog says what goes with the account; closing it keeps everything.
    EXPECT_TRUE(journey.expectVisible(u"userInformationLines"_qs));
    journey.screenshot(u"delete-dialog"_qs);
    ASSERT_TRUE(journey.click(u"deleteAccountClose"_qs));
    ASSERT_TRUE(journey.expectPage(u"profilePage"_qs));
    ASSERT_TRUE(journey.click(u"profileDeleteAccount"_qs));
    ASSERT_TRUE(journey.expectPopup(u"deleteAccountDialog"_qs));
    ASSERT_TRUE(journey.click(u"deleteAccountConfirm"_qs));
    ASSERT_TRUE(journey.expectPage(u"signInPage"_qs));
    // Counted only once the sign-in page is there. A deletion that fails does not lead to that
    // page, as the offline test below checks, so no further waiting is needed.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM users WHERE id = '%1'"_qs.arg(account.user.id)), u"0"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

// Two visits: the first is cancelled and must leave the nickname unset, so the second asks again
// and is answered.
TEST_F(ProfileJourney, AUserWithoutANicknameIsAskedForOneOncePerVisitAndMayLeaveInstead)
{
    const OwnAccount account = ownAccount(u"profile-nickname"_qs);
    // The text 'unknown' stands for having no nickname; the column is not NULL.
    sql(u"UPDATE users SET nickname = 'unknown' WHERE id = '%1'"_qs.arg(account.user.id));
    Journey journey(env(), u"profile-nickname"_qs);
    ASSERT_TRUE(journey.signIn(account.user.email, account.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.click(u"dropMenuButton"_qs));
    ASSERT_TRUE(journey.click(u"menuProfile"_qs));
    ASSERT_TRUE(journey.expectPopup(u"nicknameSetupDialog"_qs));
    journey.screenshot(u"nickname-asked"_qs);
    // Cancelling leaves the profile for the page below it.
    ASSERT_TRUE(journey.click(u"nicknameSetupCancel"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
    // The profile must be gone, not merely covered by the home page.
    EXPECT_EQ(journey.reachable(u"profilePage"_qs), nullptr);

    ASSERT_TRUE(journey.click(u"dropMenuButton"_qs));
    ASSERT_TRUE(journey.click(u"menuProfile"_qs));
    ASSERT_TRUE(journey.expectPopup(u"nicknameSetupDialog"_qs));
    const QString nickname = u"nick%1"_qs.arg(account.user.id.left(8));
    ASSERT_TRUE(journey.type(u"nicknameSetupField"_qs, nickname));
    // The dialog stores the nickname by itself; the page's save button is not needed.
    ASSERT_TRUE(journey.click(u"nicknameSetupSave"_qs));
    EXPECT_TRUE(journey.expectSnackBar(u"Profile updated"_qs));
    EXPECT_TRUE(journey.expectVisible(nickname));
    EXPECT_EQ(sqlValue(u"SELECT nickname FROM users WHERE id = '%1'"_qs.arg(account.user.id)), nickname);
    journey.screenshot(u"nickname-saved"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(ProfileJourney, AnAvatarIsPickedFromTheUnlockedOnesOrBoughtAsAnOwnPicture)
{
    const OwnAccount account = ownAccount(u"profile-avatar"_qs);
    // Three hours and twenty minutes: the four base avatars and three ranks, and enough for one picture.
    sql(u"UPDATE users SET nickname = 'ava%1', usage_time = 200, mossbits = 1000, avatar_url = NULL WHERE id = '%2'"_qs
            .arg(account.user.id.left(8), account.user.id));
    const QDir pictures(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    // The system names a pictures folder without promising that it exists, so it is created before
    // the photo is written.
    ASSERT_TRUE(pictures.mkpath(u"."_qs));
    QImage photo(640, 480, QImage::Format_RGB32);
    photo.fill(QColor(u"#7CB342"_qs));
    const QString picture = pictures.filePath(u"me-in-the-garden.jpg"_qs);
    // QImage takes the format from the file's ending, so this writes a real JPEG for the upload to
    // work with.
    ASSERT_TRUE(photo.save(picture));

    Journey journey(env(), u"profile-avatar"_qs);
    ASSERT_TRUE(journey.signIn(account.user.email, account.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.click(u"dropMenuButton"_qs));
    ASSERT_TRUE(journey.click(u"menuProfile"_qs));
    ASSERT_TRUE(journey.expectPage(u"profilePage"_qs));

    ASSERT_TRUE(journey.click(u"profileAvatarEdit"_qs));
    ASSERT_TRUE(journey.expectPopup(u"avatarPickerSheet"_qs));
    EXPECT_TRUE(journey.expectVisible(u"Costs 1000 ₥"_qs));
    EXPECT_TRUE(journey.expectVisible(u"avatarOption_EXPLORER"_qs));
    // Counts the items instead of asking whether one can be reached, so a locked avatar that is
    // only scrolled out of sight would fail too. The 200 minutes of use fall short of the 300 in
    // five hours. EXPLORER having shown first proves that the sheet is filled.
    EXPECT_EQ(journey.ui().items(u"avatarOption_APPRENTICE"_qs).size(), 0) << "five hours are not reached";
    journey.screenshot(u"avatar-sheet"_qs);
    ASSERT_TRUE(journey.click(u"avatarOption_EXPLORER"_qs));
    EXPECT_TRUE(journey.expectSnackBar(u"Profile updated"_qs));
    // An unlocked avatar is free: the balance stays at 1000.
    EXPECT_EQ(sqlValue(u"SELECT avatar_url || '|' || mossbits FROM users WHERE id = '%1'"_qs.arg(account.user.id)),
              u"assets/avatars/explorer.jpg|1000"_qs);

    // Meanwhile Mossbits went elsewhere: the cloud refuses, says what it holds, and keeps
    // record, balance and bucket as they were.
    sql(u"UPDATE users SET mossbits = 400 WHERE id = '%1'"_qs.arg(account.user.id));
    // Uploaded pictures lie in a folder named by the user's id. Counting them there shows whether
    // a refused purchase left a file behind, and later that the paid one is stored exactly once.
    const QString objects = u"SELECT count(*) FROM storage.objects WHERE bucket_id = 'user-avatars' "
                            "AND name LIKE '%1/%'"_qs.arg(account.user.id);
    ASSERT_TRUE(journey.click(u"profileAvatarEdit"_qs));
    ASSERT_TRUE(journey.expectPopup(u"avatarPickerSheet"_qs));
    // The balance was lowered behind the app's back, so the button can still be clicked and the
    // refusal has to come from the cloud. With a balance the app knows to be too low, the button
    // is disabled, as the end of this test checks.
    ASSERT_TRUE(journey.click(u"avatarOwnPicture"_qs));
    ASSERT_TRUE(journey.chooseFile(picture));
    EXPECT_TRUE(journey.expectSnackBar(u"You have 400 ₥ of the 1000 ₥ it costs"_qs));
    EXPECT_EQ(sqlValue(u"SELECT avatar_url || '|' || mossbits FROM users WHERE id = '%1'"_qs.arg(account.user.id)),
              u"assets/avatars/explorer.jpg|400"_qs);
    EXPECT_EQ(sqlValue(objects), u"0"_qs);
    // Exactly the price again, so the purchase below must bring the balance to 0.
    sql(u"UPDATE users SET mossbits = 1000 WHERE id = '%1'"_qs.arg(account.user.id));

    // The own picture: chosen from disk, uploaded and paid for by the cloud.
    ASSERT_TRUE(journey.click(u"profileAvatarEdit"_qs));
    ASSERT_TRUE(journey.expectPopup(u"avatarPickerSheet"_qs));
    ASSERT_TRUE(journey.click(u"avatarOwnPicture"_qs));
    ASSERT_TRUE(journey.chooseFile(picture));
    EXPECT_TRUE(journey.expectSnackBar(u"Your picture is your avatar now (1000 ₥)"_qs));
    // The address must lie in the bucket's folder of this very user, whose id is joined in by the
    // database. The brackets are needed: without them LIKE would compare the whole joined string.
    // QString::arg replaces only a percent sign followed by a number, so the pattern's own percent
    // signs stay.
    const QString stored = u"SELECT mossbits || '|' || (avatar_url LIKE '%/user-avatars/' || id || '/%') FROM users "
                           "WHERE id = '%1'"_qs.arg(account.user.id);
    EXPECT_EQ(sqlValue(stored), u"0|true"_qs);
    EXPECT_EQ(sqlValue(objects), u"1"_qs);
    journey.screenshot(u"avatar-bought"_qs);
    // The new balance shows at once, without a reload.
    ASSERT_TRUE(journey.click(u"dropMenuButton"_qs));
    EXPECT_TRUE(journey.expectVisible(u"Wallet  (0 ₥)"_qs));
    // Closes the menu, which would otherwise lie over the avatar's edit button.
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.expectPage(u"profilePage"_qs));
    // Nothing left to pay a second one with.
    ASSERT_TRUE(journey.click(u"profileAvatarEdit"_qs));
    ASSERT_TRUE(journey.expectPopup(u"avatarPickerSheet"_qs));
    EXPECT_TRUE(journey.expectVisible(u"You have 0 ₥ of the 1000 ₥ it costs"_qs));
    EXPECT_FALSE(journey.ui().item(u"avatarOwnPicture"_qs)->isEnabled());
    journey.screenshot(u"avatar-need-more"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

// Three requests fail here, the details' save, the avatar's save and the deletion, before the line
// comes back and the profile must open again without a new sign-in.
TEST_F(ProfileJourney, ASaveOrADeletionTheCloudNeverAnswersKeepsTheRecordAndTheUserSignedIn)
{
    const OwnAccount account = ownAccount(u"profile-offline"_qs);
    sql(u"UPDATE users SET nickname = 'off%1', bio = 'Old words', avatar_url = NULL WHERE id = '%2'"_qs.arg(
        account.user.id.left(8), account.user.id));
    // The app reaches its cloud through a line the journey takes down.
    hortana::test::TcpRelay line(quint16(QUrl(env().url).port()));
    // Only the app's copy of the environment points at the relay. The fixture's own SQL keeps its
    // direct way, so the row can be read while the line is down. The relay takes its target port
    // from the environment's address, which must name one: QUrl::port() gives -1 otherwise.
    hortana::test::CloudEnv cloud = env();
    cloud.url = u"http://127.0.0.1:%1"_qs.arg(line.port());
    // Created after the relay and therefore destroyed before it, so the app never outlives the
    // line it talks through.
    Journey journey(cloud, u"profile-offline"_qs);
    ASSERT_TRUE(journey.signIn(account.user.email, account.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.click(u"dropMenuButton"_qs));
    ASSERT_TRUE(journey.click(u"menuProfile"_qs));
    ASSERT_TRUE(journey.expectPage(u"profilePage"_qs));
    // Waits until the profile has loaded; only then can the line go down without spoiling the
    // sign-in or the page itself.
    ASSERT_TRUE(journey.expectVisible(u"profileBioField"_qs));

    line.setLine(hortana::test::TcpRelay::Line::down);
    ASSERT_TRUE(journey.type(u"profileBioField"_qs, u" and new ones"_qs));
    ASSERT_TRUE(journey.click(u"profileSave"_qs));
    ASSERT_TRUE(journey.expectVisible(u"profileSaveError"_qs));
    // Only the fixed beginning is compared, as the reason after it depends on how the request
    // failed.
    EXPECT_TRUE(journey.ui().item(u"profileSaveError"_qs)->property("text").toString().startsWith(u"Fehler beim Speichern: "))
        << journey.ui().item(u"profileSaveError"_qs)->property("text").toString().toStdString();
    EXPECT_EQ(sqlValue(u"SELECT bio FROM users WHERE id = '%1'"_qs.arg(account.user.id)), u"Old words"_qs);
    journey.screenshot(u"save-failed"_qs);
    // A ready-made avatar whose save fails stays shown, with the reason.
    ASSERT_TRUE(journey.click(u"profileAvatarEdit"_qs));
    ASSERT_TRUE(journey.expectPopup(u"avatarPickerSheet"_qs));
    ASSERT_TRUE(journey.click(u"avatarOption_Architect"_qs));
    EXPECT_TRUE(hortana::test::UiHarness::waitFor([&] {
        // The picture is recognised by the address the avatar item holds, which changes on the
        // page although nothing could be stored.
        const QQuickItem *avatar = journey.ui().item(u"profileHeroAvatar"_qs);
        return avatar && avatar->property("address").toString() == u"assets/icons/avatar_architect.jpg";
    }));
    ASSERT_TRUE(journey.expectVisible(u"profileSaveError"_qs));
    // The column was set to NULL at the start; coalesce turns that into "-", so an unset avatar
    // can be compared as text.
    EXPECT_EQ(sqlValue(u"SELECT coalesce(avatar_url, '-') FROM users WHERE id = '%1'"_qs.arg(account.user.id)), u"-"_qs);

    ASSERT_TRUE(journey.wheel(u"profileScroll"_qs, -5, QPointF(4, 300)));
    ASSERT_TRUE(journey.click(u"profileDeleteAccount"_qs));
    ASSERT_TRUE(journey.expectPopup(u"deleteAccountDialog"_qs));
    ASSERT_TRUE(journey.click(u"deleteAccountConfirm"_qs));
    // The deletion fails: the page has no profile to show, and no sign-in page follows.
    ASSERT_TRUE(journey.expectVisible(u"profileSignedOut"_qs));
    // Checked after the page has settled on showing no profile, so the sign-in page's absence is
    // not just a matter of being too early.
    EXPECT_EQ(journey.reachable(u"signInPage"_qs), nullptr);
    journey.screenshot(u"delete-failed"_qs);

    // The line must be up before the way back, since the home page and the reopened profile need
    // the cloud again.
    line.setLine(hortana::test::TcpRelay::Line::up);
    ASSERT_TRUE(journey.click(u"ownProfileBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
    ASSERT_TRUE(journey.click(u"dropMenuButton"_qs));
    ASSERT_TRUE(journey.click(u"menuProfile"_qs));
    ASSERT_TRUE(journey.expectPage(u"profilePage"_qs));
    EXPECT_TRUE(journey.expectVisible(u"profileBioField"_qs)) << "still signed in: the profile shows again";
    // The account outlived the confirmed deletion, as the request never reached the cloud.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM users WHERE id = '%1'"_qs.arg(account.user.id)), u"1"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
