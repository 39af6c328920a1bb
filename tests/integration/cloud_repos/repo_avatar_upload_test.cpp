// The custom avatar purchase through the repository against the local cloud:
// the picture lands in the public avatar bucket under the buyer's folder, a
// refused purchase removes it again, a paid one keeps exactly one picture.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "infrastructure/cloud/cloud_http_client.h"
#include "infrastructure/repositories/avatar/avatar_repository_supabase_impl.h"

#include <QTemporaryDir>

using hortana::domain::CustomAvatarError;
using hortana::domain::CustomAvatarInsufficientMossbits;
using hortana::domain::CustomAvatarRankTooLow;
using hortana::domain::CustomAvatarResult;
using hortana::domain::CustomAvatarSuccess;
using hortana::infrastructure::AvatarRepositorySupabaseImpl;
using hortana::test::awaitTask;

namespace {

// Turns a result into one line so that a single comparison covers both the kind and its numbers: a
// price of 1000 against a balance of 999 gives "insufficient 1000 999". Kinds not named in the
// branches must have an `error` text, otherwise this does not compile.
QString describe(const CustomAvatarResult &result)
{
    return std::visit(
        [](const auto &kind) -> QString {
            using Kind = std::decay_t<decltype(kind)>;
            // if constexpr is needed because the kinds have different members; a plain if would
            // compile every branch for every kind. The address is appended after arg(), so percent
            // signs in it are left alone.
            if constexpr (std::is_same_v<Kind, CustomAvatarSuccess>)
                return u"success %1 %2 "_qs.arg(kind.mossbitsSpent).arg(kind.newBalance) + kind.avatarUrl;
            else if constexpr (std::is_same_v<Kind, CustomAvatarInsufficientMossbits>)
                return u"insufficient %1 %2"_qs.arg(kind.required).arg(kind.balance);
            else if constexpr (std::is_same_v<Kind, CustomAvatarRankTooLow>)
                return u"rank_too_low"_qs;
            else
                return u"error "_qs + kind.error;
        },
        result);
}

} // namespace

// Adds a picture file on disk and helpers for the balance and the bucket to whichever cloud
// fixture is the base. Because the base is a template parameter, calls into it have to be
// qualified, as in Cloud::SetUp() and Cloud::sql(). Both aliases below name the same type and
// differ only in the suite name.
template <typename Cloud>
class AvatarUploadFixture : public Cloud
{
protected:
    void SetUp() override
    {
        // The base goes first, so the cloud side is ready before anything of this fixture. The
        // file closes when this function returns, which is what puts its bytes on disk before a
        // test uploads it.
        Cloud::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_picture = m_dir.filePath(u"picked.jpg"_qs);
        QFile file(m_picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xff\xd8\xff\xe0 picture bytes");
    }
    // Names of the objects in the user's avatar folder.
    static QStringList folderOf(hortana::infrastructure::CloudService &cloud, const QString &userId)
    {
        // The names come without the folder; callers put userId and a slash in front to get the
        // full object path.
        QStringList names;
        for (const auto &entry : awaitTask(cloud.listObjects(u"user-avatars"_qs, userId)))
            names << QString::fromStdString(entry["name"].get<std::string>());
        return names;
    }
    // The picture costs 1000 Mossbits and opens from 180 minutes of use.
    static void setBalance(const QString &userId, int mossbits, int usageMinutes = 180)
    {
        // Chained arg() fills the lowest number still open, so the id takes %1, the balance %2 and
        // the minutes %3, whatever their order in the statement. The statement runs as SQL,
        // outside the user's own rights.
        Cloud::sql(u"UPDATE users SET mossbits = %2, usage_time = %3 WHERE id = '%1'"_qs.arg(userId).arg(mossbits).arg(
            usageMinutes));
    }

    // Created anew with each test object and deleted with it, so pictures do not carry over from
    // test to test.
    QTemporaryDir m_dir;
    QString m_picture;
};

using RepoAvatarUploadTest = AvatarUploadFixture<hortana::test::CloudClientTest>;
using RepoAvatarPriceTest = AvatarUploadFixture<hortana::test::CloudClientTest>;

TEST_F(RepoAvatarPriceTest, RefusedPurchaseRemovesItsUploadAPaidOneKeepsIt)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"avu-i"_qs);
    AvatarRepositorySupabaseImpl avatars(*ida);

    // One Mossbit below the price, with the default 180 minutes, so the balance is the only thing
    // that can refuse the purchase.
    setBalance(idaUser.id, 999);
    EXPECT_EQ(describe(awaitTask(avatars.purchaseAndSetCustomAvatar(m_picture, idaUser.id))),
              u"insufficient 1000 999"_qs);
    EXPECT_TRUE(folderOf(*ida, idaUser.id).isEmpty());

    // Now the balance is ample and the use is one minute short, which leaves the rank as the only
    // reason.
    setBalance(idaUser.id, 2200, 179);
    EXPECT_EQ(describe(awaitTask(avatars.purchaseAndSetCustomAvatar(m_picture, idaUser.id))), u"rank_too_low"_qs);
    EXPECT_TRUE(folderOf(*ida, idaUser.id).isEmpty());
    // The refusal must not have charged or set anything. Joining with || gives null as soon as one
    // part is null, so the unset address is turned into '-' first.
    EXPECT_EQ(sqlValue(u"SELECT mossbits || '/' || coalesce(avatar_url, '-') FROM users WHERE id = '%1'"_qs.arg(idaUser.id)),
              u"2200/-"_qs);

    // Same balance as before but the default 180 minutes: a single minute separates the refused
    // purchase from the paid one.
    setBalance(idaUser.id, 2200);

    const CustomAvatarResult bought = awaitTask(avatars.purchaseAndSetCustomAvatar(m_picture, idaUser.id));
    ASSERT_TRUE(std::holds_alternative<CustomAvatarSuccess>(bought)) << describe(bought).toStdString();
    const CustomAvatarSuccess &success = std::get<CustomAvatarSuccess>(bought);
    EXPECT_EQ(success.mossbitsSpent, 1000);
    // 2200 less the price of 1000.
    EXPECT_EQ(success.newBalance, 1200);
    const QStringList folder = folderOf(*ida, idaUser.id);
    ASSERT_EQ(folder.size(), 1);
    // The address in the answer has to be the public one of the very object found in the folder,
    // and the next check expects the same text in the user's row.
    EXPECT_EQ(success.avatarUrl, ida->publicUrl(u"user-avatars"_qs, idaUser.id + u'/' + folder.front()));
    EXPECT_EQ(sqlValue(u"SELECT avatar_url FROM users WHERE id = '%1'"_qs.arg(idaUser.id)), success.avatarUrl);

    // The picture is public: anyone fetches it by its address.
    hortana::infrastructure::CloudHttpClient http;
    // Sent with a bare HTTP client and no token, so the bucket itself has to allow the read.
    hortana::infrastructure::CloudHttpRequest request;
    request.method = "GET";
    request.url = QUrl(success.avatarUrl);
    const auto fetched = awaitTask(http.send(request));
    EXPECT_EQ(fetched.status, 200);
    EXPECT_EQ(fetched.body, QByteArray("\xff\xd8\xff\xe0 picture bytes"));

    // A second purchase writes a second object, with a new name.
    ASSERT_TRUE(std::holds_alternative<CustomAvatarSuccess>(
        awaitTask(avatars.purchaseAndSetCustomAvatar(m_picture, idaUser.id))));
    EXPECT_EQ(folderOf(*ida, idaUser.id).size(), 2);
    // 1200 less another 1000. The earlier picture stays in the folder, so each paid purchase adds
    // one object.
    EXPECT_EQ(sqlValue(u"SELECT mossbits FROM users WHERE id = '%1'"_qs.arg(idaUser.id)), u"200"_qs);
}

TEST_F(RepoAvatarUploadTest, AFailedUploadChargesNothingAndLeavesNothing)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"avu-f"_qs);
    // Exactly the price, so a wrongful charge would show as 0 at the end.
    setBalance(idaUser.id, 1000);
    AvatarRepositorySupabaseImpl avatars(*ida);

    EXPECT_EQ(describe(awaitTask(avatars.purchaseAndSetCustomAvatar(m_dir.filePath(u"absent.jpg"_qs), idaUser.id))),
              u"error upload_failed"_qs);
    // Another user's folder is refused by the bucket's rules.
    const auto eve = client();
    const hortana::test::TestUser eveUser = signedInUser(*eve, u"avu-g"_qs);
    // `avatars` still works with Ida's session; only the folder is Eve's. The refusal therefore
    // comes from the storage rules, and the repository reports it like a missing file.
    EXPECT_EQ(describe(awaitTask(avatars.purchaseAndSetCustomAvatar(m_picture, eveUser.id))),
              u"error upload_failed"_qs);
    EXPECT_TRUE(folderOf(*ida, idaUser.id).isEmpty());
    EXPECT_TRUE(folderOf(*ida, eveUser.id).isEmpty());
    EXPECT_EQ(sqlValue(u"SELECT mossbits FROM users WHERE id = '%1'"_qs.arg(idaUser.id)), u"1000"_qs);
}

TEST_F(RepoAvatarUploadTest, TheCompressedPictureIsUploadedWhenThereIsOne)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"avu-c"_qs);
    setBalance(idaUser.id, 1000);
    const QString small = m_dir.filePath(u"small.jpg"_qs);
    {
        QFile file(small);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("small");
    }
    QList<int> asked;
    // Stands in for the compressor: it notes the numbers it was asked for and always offers the
    // small file. `asked` is captured by reference and declared first, so it outlives the
    // repository that keeps the callback.
    AvatarRepositorySupabaseImpl avatars(*ida, [&](const QString &, int size, int limit, int width, int height) {
        asked = {size, limit, width, height};
        return std::optional<QString>(small);
    });
    const CustomAvatarResult bought = awaitTask(avatars.purchaseAndSetCustomAvatar(m_picture, idaUser.id));
    ASSERT_TRUE(std::holds_alternative<CustomAvatarSuccess>(bought)) << describe(bought).toStdString();
    EXPECT_EQ(asked, (QList<int>{400, 100, 200, 200}));
    const QStringList folder = folderOf(*ida, idaUser.id);
    ASSERT_EQ(folder.size(), 1);
    // The content tells which file was sent: the picked picture would give the longer bytes
    // written in SetUp().
    EXPECT_EQ(awaitTask(ida->download(u"user-avatars"_qs, idaUser.id + u'/' + folder.front())), "small");
}

TEST(RepoAvatarAnswerTest, AnswersMapToTheirKinds)
{
    using Json = nlohmann::ordered_json;
    const QString url = u"https://cloud/x.jpg"_qs;
    // Missing amounts become 0 and a missing address falls back to the one passed in. 500.9 is cut
    // to 500, not rounded. "current" in the answer fills the balance of the insufficient kind. An
    // answer that is not an object, such as a list or a bare text, is an unknown error even if it
    // contains "success".
    const struct
    {
        Json answer;
        QString expected;
    } cases[] = {
        {Json::parse(R"({"success": true})"), u"success 0 0 "_qs + url},
        {Json::parse(R"({"success": true, "mossbits_spent": 500.9, "new_balance": 20, "avatar_url": "u"})"),
         u"success 500 20 u"_qs},
        {Json::parse(R"({"success": false})"), u"error unknown"_qs},
        {Json::parse(R"({"success": false, "error": "insufficient_mossbits", "required": 1000, "current": 250})"),
         u"insufficient 1000 250"_qs},
        {Json::parse(R"({"success": false, "error": "rank_too_low"})"), u"rank_too_low"_qs},
        {Json::parse(R"({"success": false, "error": "invalid_avatar_url"})"), u"error invalid_avatar_url"_qs},
        {Json::parse(R"([{"success": true}])"), u"error unknown"_qs},
        {Json("success"), u"error unknown"_qs},
    };
    for (const auto &c : cases)
        EXPECT_EQ(describe(AvatarRepositorySupabaseImpl::parseAnswer(c.answer, url)), c.expected) << c.answer.dump();
    // A number that is present but of the wrong type throws, unlike an absent one, which counts as
    // 0.
    EXPECT_THROW((void)AvatarRepositorySupabaseImpl::parseAnswer(
                     Json::parse(R"({"success": true, "new_balance": "lots"})"), url),
                 hortana::domain::MapReadError);
}

// The avatar column takes, from the user, only a picture the app ships that the row's use
// has unlocked; a bought address arrives only through the purchase, which charges for it.
TEST_F(RepoAvatarUploadTest, TheUserSetsOnlyAShippedAvatarTheUseHasUnlocked)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"avu-w"_qs);
    setBalance(idaUser.id, 0, 3 * 60);
    // Has the form of a bought picture's address, in the user's own folder, so its refusal shows
    // that the form alone is not enough.
    const QString bought = env().url + u"/storage/v1/object/public/user-avatars/"_qs + idaUser.id + u"/free.jpg"_qs;
    struct Case
    {
        QString avatar;
        bool stored;
    };
    // With 180 minutes of use the 3-hour picture is just reached and the 5-hour one is not. The
    // path with `..` starts like a shipped icon but leads to another folder, and must be refused
    // as written.
    const Case cases[] = {
        {u"assets/icons/avatar_herbalwitch.jpg"_qs, true},
        {u"assets/avatars/explorer.jpg"_qs, true}, // reached at 3 hours
        {u"assets/avatars/apprentice.jpg"_qs, false}, // 5 hours
        {bought, false},
        {u"https://elsewhere.example/me.jpg"_qs, false},
        {u"assets/icons/../avatars/legend.jpg"_qs, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.avatar.toStdString());
        // Cleared before each case, so an address accepted earlier cannot pass for the result of a
        // refused write.
        sql(u"UPDATE users SET avatar_url = NULL WHERE id = '%1'"_qs.arg(idaUser.id));
        // Goes through Ida's session and not through sql(), because the rules under test apply to
        // what a user writes.
        const auto write = [&] {
            (void)awaitTask(ida->execute(hortana::infrastructure::CloudQuery::from(u"users"_qs)
                                             .update(hortana::domain::Json{{"avatar_url", c.avatar.toStdString()}})
                                             .eq(u"id"_qs, idaUser.id)));
        };
        if (c.stored)
            EXPECT_NO_THROW(write());
        else
            EXPECT_ANY_THROW(write());
        EXPECT_EQ(sqlValue(u"SELECT coalesce(avatar_url, '-') FROM users WHERE id = '%1'"_qs.arg(idaUser.id)),
                  c.stored ? c.avatar : u"-"_qs);
    }
}
