// A plant's community tab against the local cloud: comments and reviews merged newest
// first and paged by scrolling to the end, the empty list, posting with and without a
// photo, a post the cloud refuses coming back into the bar, a deleted rating leaving its
// review as a plain comment, and the rating sheet opened before the ratings arrived.
#include "application/comments/comment_bloc.h"
#include "application/comments/comment_likes_cubit.h"
#include "application/plant_detail/plant_rating_bloc.h"
#include "application/plant_detail/review_bloc.h"
#include "application/snackbar/snackbar_messenger_cubit.h"
#include "application/user/user_cubit.h"
#include "infrastructure/datasources/comment/comment_supabase_data_source.h"
#include "infrastructure/repositories/comment/comment_repository_supabase_impl.h"
#include "infrastructure/repositories/like/comment_like_repository_supabase_impl.h"
#include "infrastructure/repositories/review/review_repository_impl.h"
#include "infrastructure/repositories/review/supabase_plant_rating_repository.h"
#include "infrastructure/repositories/user/user_repository_supabase_impl.h"
#include "integration/cloud_client/cloud_client_fixture.h"
#include "presentation/core/user_photo_picker.h"
#include "presentation/plant_details/plant_comments_model.h"
#include "presentation/social/community_actions.h"
#include "presentation/social/content_edits.h"
#include "services/images/image_compression_helper.h"
#include "support/ui_harness.h"
#include "ui/plant_details/community_scene.h"

#include <QCoro/QCoroTimer>
#include <QDateTime>
#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <cmath>

using namespace hortana;
using presentation::PlantCommentsModel;
using presentation::UserPhotoPicker;
using test::UiHarness;
namespace community = hortana::test::community;
namespace infra = hortana::infrastructure;

namespace {

// Drives the community widget through its own controls and checks the model's rows, the QML items
// and the database behind them. A test seeds rows by SQL, past the blocs, then calls wire() and
// open(). wire() builds repositories over the signed-in client, blocs over the repositories, and
// installs the blocs as the model's default sources, so it must come before the page is loaded.
// Loads run on the event loop: settled() waits for the blocs, and waitFor() for what the page
// makes of them. The sources and the picker are process-wide and are reset in TearDown.
QString quoted(const QString &text)
{
    return u"'"_qs + QString(text).replace(u"'"_qs, u"''"_qs) + u"'"_qs;
}

// The cloud's ratings, held back while `hold` is set.
class GatedRatings final : public domain::PlantRatingRepository
{
public:
    explicit GatedRatings(infra::CloudService &cloud) : m_real(cloud) {}
    // Read again on each turn of the waiting loop, so a test can set it before a load and clear it
    // while that load is pending.
    bool hold = false;

    QCoro::Task<domain::Result<QList<domain::PlantRating>>> getRatingsForPlant(qint64 plantId) override
    {
        // Suspends for 20 ms at a time instead of blocking, so the event loop keeps running and
        // the page can be used while its ratings are held. A held load keeps the ratings bloc
        // busy, and settled() cannot succeed until `hold` is cleared.
        while (hold)
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        co_return co_await m_real.getRatingsForPlant(plantId);
    }
    // Not held, like submitting and deleting below: these three hand the cloud repository's task
    // straight on.
    QCoro::Task<domain::Result<domain::AveragePlantRating>> getAverageRatings(qint64 plantId) override
    {
        return m_real.getAverageRatings(plantId);
    }
    QCoro::Task<domain::UnitResult> submitRating(domain::PlantRating rating) override
    {
        return m_real.submitRating(std::move(rating));
    }
    QCoro::Task<domain::UnitResult> deleteRating(QString userId, qint64 plantId) override
    {
        return m_real.deleteRating(std::move(userId), plantId);
    }

private:
    infra::SupabasePlantRatingRepository m_real;
};

// Finishes without suspending, so the picker has its answer at once. The file is taken by value
// and therefore lives in the coroutine's own frame.
QCoro::Task<std::optional<QString>> answer(std::optional<QString> file)
{
    co_return file;
}

} // namespace

// One signed-in user, one set of blocs and one window per test. The blocs use repositories owned
// here through plain pointers, so a test may use them no longer than the fixture lives.
class PlantCommunityCloudTest : public test::CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        m_cloud = client();
        m_user = signedInUser(*m_cloud, u"plant-community"_qs);
        // A copy that a test can clear to make the tab see nobody signed in, while `m_user` still
        // names the owner for the SQL helpers and the cloud session goes on.
        m_userId = m_user.id;
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override
    {
        // The installed sources share ownership of the blocs, which point at repositories of this
        // fixture. They are released here, before those members are destroyed.
        PlantCommentsModel::setDefaultSources(std::nullopt);
        presentation::ContentEdits::install(std::nullopt);
        UserPhotoPicker::install(std::nullopt);
    }

    // The blocs of the tab over `cloud` (the signed-in client unless another is given).
    void wire(infra::CloudService *cloud = nullptr)
    {
        // A client passed in is used by reference and has to outlive the blocs.
        infra::CloudService &c = cloud ? *cloud : *m_cloud;
        // Built before the comment repository, which is constructed over it.
        m_commentSource = std::make_unique<infra::CommentSupabaseDataSource>(c);
        m_comments = std::make_unique<infra::CommentRepositorySupabaseImpl>(*m_commentSource);
        m_reviews = std::make_unique<infra::ReviewRepositoryImpl>(c);
        m_ratings = std::make_unique<GatedRatings>(c);
        m_likes = std::make_unique<infra::CommentLikeRepositorySupabaseImpl>(c);
        m_users = std::make_unique<infra::UserRepositorySupabaseImpl>(c);
        PlantCommentsModel::Sources sources;
        sources.comments = std::make_shared<application::CommentBloc>(
            application::CommentBloc::Dependencies{m_comments.get(), &m_snackbar, {}, {}, {}});
        sources.reviews = std::make_shared<application::ReviewBloc>(m_reviews.get());
        sources.ratings = std::make_shared<application::PlantRatingBloc>(m_ratings.get());
        // The id is read at the moment of use, so clearing `m_userId` takes effect without wiring
        // again.
        sources.likes = std::make_shared<application::CommentLikesCubit>(m_likes.get(), [this] { return m_userId; });
        sources.users = std::make_shared<application::UserCacheCubit>(m_users.get());
        sources.userId = [this] { return m_userId; };
        // Kept so that settled() can ask the very blocs the page uses.
        m_sources = sources;
        PlantCommentsModel::setDefaultSources(sources);
        // The rows' own review dialogs send to the same review bloc.
        presentation::ContentEdits::Backend edits;
        // The handlers hold the blocs by shared pointer, so they stay valid until the edits
        // backend is replaced in TearDown.
        edits.comments = [bloc = sources.comments](application::CommentEvent e) { bloc->add(std::move(e)); };
        edits.reviews = [bloc = sources.reviews](application::ReviewEvent e) { bloc->add(std::move(e)); };
        presentation::ContentEdits::install(edits);
    }

    // A plant of the whole cloud's catalogue that the search's full profiles leave out (its
    // read permission is none of theirs), so that journeys searching beside this suite find
    // the catalogue they expect.
    qint64 catalogue(const QString &common)
    {
        // The fresh tag keeps the Latin name apart from other runs, while the common name may
        // repeat: several tests plant a "Medlar".
        const QString latin = u"%1 community %2"_qs.arg(common, freshTag());
        return sqlValue(u"INSERT INTO plants (name_latin, name_common, read_permission) VALUES (%1, %2, 'TEST') "
                        "RETURNING id"_qs.arg(quoted(latin), quoted(common)))
            .toLongLong();
    }
    // `count` comments, the newest `newestSecondsAgo` seconds old, one minute apart.
    void seedComments(qint64 plantId, int count, int newestSecondsAgo = 600)
    {
        // Number 0 is the oldest. With 12 comments and the default 600 seconds, comment 0 is 600 +
        // 60 x 11 = 1260 seconds old and comment 11 is 600.
        for (int i = 0; i < count; ++i)
            sql(u"INSERT INTO comments (content, user_id, object_type, object_id, plant_id, created_at) "
                "VALUES ('comment %1', '%2', 'plant', %3, %3, now() - interval '%4 seconds')"_qs.arg(i)
                    .arg(m_user.id)
                    .arg(plantId)
                    .arg(newestSecondsAgo + 60 * (count - 1 - i)));
    }
    // The user's review of the plant: a rating and its text, `secondsAgo` old.
    qint64 seedReview(qint64 plantId, const QString &text, int secondsAgo)
    {
        // The rating row goes in first because the comment refers to its id. The id stays text, as
        // it is merely pasted into the next statement.
        const QString rating = sqlValue(
            u"INSERT INTO plant_ratings (user_id, plant_id, edibility_rating, medicinal_rating, other_use_rating, review) "
            "VALUES ('%1', %2, 8, 5, 2, true) RETURNING rating_id"_qs.arg(m_user.id).arg(plantId));
        return sqlValue(u"INSERT INTO comments (content, user_id, object_type, object_id, plant_id, rating_id, created_at) "
                        "VALUES (%1, '%2', 'plant', %3, %3, %4, now() - interval '%5 seconds') RETURNING comment_id"_qs
                            .arg(quoted(text), m_user.id)
                            .arg(plantId)
                            .arg(rating)
                            .arg(secondsAgo))
            .toLongLong();
    }

    // The user's ratings of the plant given on their own.
    void seedRating(qint64 plantId, int edibility)
    {
        // Sets neither the review mark nor the other two scores, so this row adds to the edibility
        // average alone.
        sql(u"INSERT INTO plant_ratings (user_id, plant_id, edibility_rating) VALUES ('%1', %2, %3)"_qs.arg(m_user.id)
                .arg(plantId)
                .arg(edibility));
    }
    // The average the tab shows for `scale` ("edibility", "medicinal", "otherUse"), NaN for none.
    double average(const QString &scale)
    {
        // A missing scale gives an invalid QVariant, which counts as null. NaN equals no number,
        // so a wait such as `average(...) == 8.0` goes on until a figure is there.
        const QVariant value = model()->averages().value(scale);
        return value.isNull() ? std::nan("") : value.toDouble();
    }
    // Gives null if the click fails, the popups do not settle or the sheet is not open; callers
    // assert on that before they look inside.
    QObject *openRatingSheet()
    {
        if (!m_ui.click(u"giveRatingsButton"_qs) || !m_ui.settlePopups())
            return nullptr;
        return m_ui.openPopup(u"ratingSheet"_qs);
    }
    static QQuickItem *inPopup(QObject *popup, const QString &name)
    {
        // Starts at the content item's parent, the popup's own item, so controls placed beside the
        // content are found as well. The popup must not be null.
        return UiHarness::visualChild(popup->property("contentItem").value<QQuickItem *>()->parentItem(), name);
    }

    bool open(qint64 plantId, QSize size = {420, 860})
    {
        // Waits for the blocs to become idle after loading. It does not promise that rows are
        // shown, so the tests wait for these separately. It also cannot be used while the ratings
        // are held.
        const QVariantMap plant{{u"id"_qs, plantId}, {u"name_common"_qs, u"Hazel"_qs}};
        if (!m_ui.loadPage(u"Hortana.PlantDetails"_qs, u"PlantCommentsWidget"_qs, {{u"plant"_qs, plant}}, size))
            return false;
        return settled();
    }
    // Every bloc of the tab has handled its events.
    bool settled(int timeoutMs = 20000)
    {
        // The likes and user cubits are not asked, so authors' names may still be missing when
        // this returns true.
        return UiHarness::waitFor([this] {
            return !m_sources.comments->isBusy() && !m_sources.reviews->isBusy() && !m_sources.ratings->isBusy();
        }, timeoutMs);
    }
    // Looked up afresh on each call and usable once the page is loaded.
    PlantCommentsModel *model() { return m_ui.item(u"plantCommentsWidget"_qs)->property("model").value<PlantCommentsModel *>(); }
    QStringList rowKinds()
    {
        QStringList kinds;
        for (const QVariant &row : model()->rows())
            kinds.append(row.toMap().value(u"kind"_qs).toString());
        return kinds;
    }
    // An index past the end gives an empty text, so a missing row fails the comparison instead of
    // crashing the test.
    QString rowText(int index) { return model()->rows().value(index).toMap().value(u"value"_qs).toMap().value(u"text"_qs).toString(); }
    bool spinnerShown()
    {
        // The spinner's item may not exist at all, which counts as not shown.
        QQuickItem *spinner = m_ui.item(u"communityPageSpinner"_qs);
        return spinner && spinner->isVisible();
    }
    // Scrolls the list to its very end, as a user's flick that comes to rest there.
    void scrollToEnd()
    {
        QQuickItem *list = m_ui.item(u"communityList"_qs);
        // Jumps there without pointer events; reaching the end is what asks for the next page.
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
    }
    QString photoFile()
    {
        // A proper image rather than dummy bytes, because the picker's compression step has to
        // read it.
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(QColor(u"#6a994e"_qs));
        const QString path = m_dir.filePath(u"leaf.png"_qs);
        image.save(path);
        return path;
    }
    void pickerAnswers(const QString &file)
    {
        // Stands in for the system's file dialog with a fixed answer, while compression is done by
        // the app's own helper in a folder inside the test's temporary directory. It must be
        // installed before the photo button is clicked.
        UserPhotoPicker::Backend backend;
        backend.pick = [file] { return answer(file); };
        const QString temp = m_dir.filePath(u"compressed"_qs);
        QDir().mkpath(temp);
        backend.compress = [temp](const QString &source) {
            return services::ImageCompressionHelper(temp).compressUserPhoto(source);
        };
        UserPhotoPicker::install(backend);
    }

    // Members are destroyed in reverse order: the window goes first, then the sources with their
    // blocs, then the repositories, and the client last. Moving one up or down can leave a bloc or
    // repository pointing at something already destroyed.
    std::unique_ptr<infra::SupabaseCloudService> m_cloud;
    test::TestUser m_user;
    QString m_userId;
    QTemporaryDir m_dir;
    application::SnackbarMessengerCubit m_snackbar;
    std::unique_ptr<infra::CommentSupabaseDataSource> m_commentSource;
    std::unique_ptr<infra::CommentRepositorySupabaseImpl> m_comments;
    std::unique_ptr<infra::ReviewRepositoryImpl> m_reviews;
    std::unique_ptr<GatedRatings> m_ratings;
    std::unique_ptr<infra::CommentLikeRepositorySupabaseImpl> m_likes;
    std::unique_ptr<infra::UserRepositorySupabaseImpl> m_users;
    PlantCommentsModel::Sources m_sources;
    community::RecordedSnacks m_snacks;
    UiHarness m_ui;
};

TEST_F(PlantCommunityCloudTest, ANewerReviewStandsOnTopAndTheEndOfTheListLoadsTheNextPage)
{
    const qint64 plant = catalogue(u"Hazel"_qs);
    seedComments(plant, 12);
    seedReview(plant, u"Sweet nuts, <b>no</b> markup"_qs, 60);
    wire();
    ASSERT_TRUE(open(plant));
    // The first page is ten comments, and the one review comes on top of these: 10 + 1 = 11 rows.
    ASSERT_TRUE(UiHarness::waitFor([&] { return model()->rows().size() == 11; }));
    // The review is 60 seconds old and the newest comment 600, so the review leads and comment 11
    // follows.
    EXPECT_EQ(rowKinds().first(), u"review"_qs);
    EXPECT_EQ(rowText(0), u"Sweet nuts, <b>no</b> markup"_qs);
    EXPECT_EQ(rowText(1), u"comment 11"_qs);
    EXPECT_TRUE(model()->hasMore());
    // Profiles come through the user cache, which settled() does not cover, so they get a wait of
    // their own.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        QQuickItem *author = m_ui.item(u"commentAuthor"_qs);
        return author && author->isVisible();
    }, 10000)) << "the authors' profiles arrive";
    m_ui.screenshot(u"plant_community_full_420"_qs);

    scrollToEnd();
    // The spinner is checked before the rows, since it goes away when the second page arrives.
    ASSERT_TRUE(UiHarness::waitFor([&] { return spinnerShown(); }));
    // The second page brings the two oldest comments, 11 + 2 = 13. A page shorter than ten ends
    // the paging.
    ASSERT_TRUE(UiHarness::waitFor([&] { return model()->rows().size() == 13 && !model()->hasMore(); }, 20000));
    EXPECT_EQ(rowText(12), u"comment 0"_qs);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(spinnerShown());
    EXPECT_TRUE(m_ui.errors().isEmpty()) << m_ui.errors().join(u'\n').toStdString();
}

TEST_F(PlantCommunityCloudTest, ExactlyTenCommentsKeepTheSpinnerUntilTheEmptyNextPage)
{
    const qint64 plant = catalogue(u"Walnut"_qs);
    seedComments(plant, 10);
    wire();
    ASSERT_TRUE(open(plant, {1280, 800}));
    ASSERT_TRUE(UiHarness::waitFor([&] { return model()->rows().size() == 10; }));
    // A full page of ten does not tell whether more follow, so the tab still expects some although
    // the cloud has none left.
    EXPECT_TRUE(model()->hasMore());
    m_ui.screenshot(u"plant_community_full_1280"_qs);
    scrollToEnd();
    ASSERT_TRUE(UiHarness::waitFor([&] { return spinnerShown(); }));
    // The next page is empty: it ends the paging and adds no row, so the count stays at ten.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !model()->hasMore(); }, 20000));
    EXPECT_EQ(model()->rows().size(), 10);
    EXPECT_FALSE(spinnerShown());
}

TEST_F(PlantCommunityCloudTest, AnEmptyPlantShowsTheHintAndStaysRefreshable)
{
    const qint64 plant = catalogue(u"Sloe"_qs);
    wire();
    ASSERT_TRUE(open(plant));
    // The hint's item is there from the start, so its visibility is what tells the empty state.
    ASSERT_TRUE(UiHarness::waitFor([&] { return m_ui.item(u"communityEmpty"_qs)->isVisible(); }));
    EXPECT_EQ(m_ui.item(u"communityEmptyText"_qs)->property("text").toString(), u"No comments or reviews yet"_qs);
    m_ui.screenshot(u"plant_community_empty_420"_qs);

    // A refresh (pull-down or F5): the spinner shows and hides after half a second.
    seedComments(plant, 1);
    // The comment was seeded past the blocs, so the tab can learn of it only by loading again.
    QMetaObject::invokeMethod(m_ui.item(u"plantCommentsWidget"_qs), "refreshComments");
    // Looked for before the new row, as the spinner shows just briefly.
    EXPECT_TRUE(UiHarness::waitFor([&] { return m_ui.item(u"communityRefreshSpinner"_qs)->isVisible(); }));
    ASSERT_TRUE(UiHarness::waitFor([&] { return model()->rows().size() == 1; }, 20000)) << "the new comment arrives";
    EXPECT_TRUE(UiHarness::waitFor([&] { return !m_ui.item(u"communityRefreshSpinner"_qs)->isVisible(); }, 20000));
    EXPECT_TRUE(m_ui.errors().isEmpty()) << m_ui.errors().join(u'\n').toStdString();
}

TEST_F(PlantCommunityCloudTest, APhotoAloneIsPostedBlanksAreNotAndSignedOutTheTextStays)
{
    const qint64 plant = catalogue(u"Quince"_qs);
    wire();
    ASSERT_TRUE(open(plant));
    QQuickItem *input = m_ui.item(u"commentInput"_qs);

    // Blanks only: nothing is sent.
    ASSERT_TRUE(m_ui.type(input, u"   "_qs));
    // The blocs being idle with no row in the list is the sign that the press sent nothing.
    ASSERT_TRUE(m_ui.click(u"commentSendButton"_qs));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(model()->rows().isEmpty());
    // Emptied by hand, so the photo is posted with no text at all rather than with blanks.
    input->setProperty("text", QString());

    // A photo with an empty text is a comment.
    pickerAnswers(photoFile());
    ASSERT_TRUE(m_ui.click(u"commentPhotoButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return m_ui.item(u"commentPhotoPreview"_qs)->isVisible(); }));
    EXPECT_EQ(m_ui.item(u"commentPhotoPreview"_qs)->width(), 80);
    m_ui.screenshot(u"plant_community_photo_picked_420"_qs);
    ASSERT_TRUE(m_ui.click(u"commentSendButton"_qs));
    // Checked straight after the click with no wait in between, so the preview has to go before
    // the cloud's answer is in.
    EXPECT_FALSE(m_ui.item(u"commentPhotoPreview"_qs)->isVisible()) << "the bar clears at once";
    ASSERT_TRUE(UiHarness::waitFor([&] { return model()->rows().size() == 1; }, 20000));
    ASSERT_TRUE(settled());
    // This is the plant's one comment, so the query gives a single path. The prefix shows that the
    // picture was stored in the cloud and not kept as a local file path.
    const QString stored = sqlValue(u"SELECT image_path FROM comments WHERE plant_id = %1"_qs.arg(plant));
    EXPECT_TRUE(stored.startsWith(u"comment-images/"_qs)) << stored.toStdString();

    // Signed out: the notice for four seconds, and the text stays.
    m_userId.clear();
    // The cloud session is still valid here; it is the tab's own look at the user id that has to
    // stop the post.
    ASSERT_TRUE(m_ui.type(input, u"Lovely blossom"_qs));
    ASSERT_TRUE(m_ui.click(u"commentSendButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return m_snacks.texts().contains(u"Please log in to post a comment."_qs); }));
    EXPECT_EQ(m_snacks.shown.last().durationMs, 4000);
    EXPECT_EQ(input->property("text").toString(), u"Lovely blossom"_qs);
    ASSERT_TRUE(settled());
    // The one comment is the photo posted before.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM comments WHERE plant_id = %1"_qs.arg(plant)), u"1"_qs);
    EXPECT_TRUE(m_ui.errors().isEmpty()) << m_ui.errors().join(u'\n').toStdString();
}

TEST_F(PlantCommunityCloudTest, APostTheCloudRefusesGivesTheTextAndPhotoBack)
{
    const qint64 plant = catalogue(u"Medlar"_qs);
    wire();
    ASSERT_TRUE(open(plant));
    // The session ends behind the tab's back: the cloud refuses the post the tab sends.
    QCoro::waitFor(m_cloud->auth().signOut());
    // `m_userId` is still set, so the tab takes the user for signed in and does send the post,
    // unlike in the signed-out case above.
    QQuickItem *input = m_ui.item(u"commentInput"_qs);
    pickerAnswers(photoFile());
    ASSERT_TRUE(m_ui.click(u"commentPhotoButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return m_ui.item(u"commentPhotoPreview"_qs)->isVisible(); }));
    // Noted before sending, to check that the very same picture comes back.
    const QString photo = m_ui.item(u"inlineAddComment"_qs)->property("photo").toString();
    ASSERT_TRUE(m_ui.type(input, u"  Refused words "_qs));
    ASSERT_TRUE(m_ui.click(u"commentSendButton"_qs));
    // The typed text had blanks around it and returns without them. That tells text given back
    // after a refusal from text that never left the field.
    ASSERT_TRUE(UiHarness::waitFor([&] { return input->property("text").toString() == u"Refused words"_qs; }, 20000))
        << "shown: " << m_snacks.texts().join(u" | "_qs).toStdString() << " state: " << model()->listState().toStdString()
        << " text: " << input->property("text").toString().toStdString();
    EXPECT_EQ(m_ui.item(u"inlineAddComment"_qs)->property("photo").toString(), photo);
    EXPECT_TRUE(m_ui.item(u"commentPhotoPreview"_qs)->isVisible());
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM comments WHERE plant_id = %1"_qs.arg(plant)), u"0"_qs);
}

TEST_F(PlantCommunityCloudTest, GivenRatingsAreARecordBesideTheReviewAndTheAveragesFollowBoth)
{
    const qint64 plant = catalogue(u"Rowan"_qs);
    seedReview(plant, u"Good for jam"_qs, 120); // 8, 5 and 2
    wire();
    ASSERT_TRUE(open(plant));
    ASSERT_TRUE(UiHarness::waitFor([&] { return rowKinds() == QStringList{u"review"_qs}; }));
    // One record so far, so the average is its own score of 8.
    ASSERT_TRUE(UiHarness::waitFor([&] { return average(u"edibility"_qs) == 8.0; }));

    // The review's scores are not the ratings "Give ratings" edits: a new rating, edibility 2 only.
    QObject *sheet = openRatingSheet();
    ASSERT_NE(sheet, nullptr);
    // The cloud already holds a rating row of this user for the plant, but it belongs to the
    // review. The sheet must therefore offer a first rating and nothing to delete.
    EXPECT_EQ(inPopup(sheet, u"submitRatingButton"_qs)->property("text").toString(), u"Submit rating"_qs);
    EXPECT_FALSE(inPopup(sheet, u"deleteRatingButton"_qs)->isVisible());
    QQuickItem *editor = inPopup(sheet, u"plantRatingsSliders"_qs);
    // The icon opens the edibility slider; its value is then set by a call instead of a drag,
    // which would depend on pixel positions.
    ASSERT_TRUE(m_ui.click(UiHarness::visualChild(editor, u"ratingIcon_edibility"_qs)));
    QMetaObject::invokeMethod(editor, "setOpenValue", Q_ARG(QVariant, 2.0));
    ASSERT_TRUE(m_ui.click(inPopup(sheet, u"submitRatingButton"_qs)));
    // The blank at the front belongs to the message: the list is searched for an exactly equal
    // text.
    ASSERT_TRUE(UiHarness::waitFor([&] { return m_snacks.texts().contains(u" Rating submitted"_qs); }, 20000));
    // The averages follow both records: (8 + 2) / 2; the medicinal one is the review's alone.
    ASSERT_TRUE(UiHarness::waitFor([&] { return model()->ratingState() == u"loaded"_qs && average(u"edibility"_qs) == 5.0; },
                                   20000));
    EXPECT_EQ(average(u"medicinal"_qs), 5.0);
    // One row for the review and one for the given rating: submitting added a record instead of
    // changing the review's.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM plant_ratings WHERE plant_id = %1"_qs.arg(plant)), u"2"_qs);

    // The review keeps its three scores, read again from the cloud.
    model()->refresh();
    ASSERT_TRUE(settled());
    ASSERT_TRUE(UiHarness::waitFor([&] { return rowKinds() == QStringList{u"review"_qs}; }, 20000));
    const QVariantMap review = model()->rows().value(0).toMap().value(u"value"_qs).toMap();
    EXPECT_EQ(review.value(u"edibility"_qs).toDouble(), 8.0);
    EXPECT_EQ(review.value(u"medicinal"_qs).toDouble(), 5.0);
    EXPECT_EQ(review.value(u"otherUse"_qs).toDouble(), 2.0);
    // The user's own rating is the given 2, not the review's 8.
    EXPECT_EQ(model()->ownRating().value(u"edibility"_qs).toDouble(), 2.0);

    // Deleting the given ratings leaves the review a review, and the averages its own again.
    ASSERT_TRUE(m_ui.settlePopups());
    sheet = openRatingSheet();
    ASSERT_NE(sheet, nullptr);
    // Visible this time, because the user now has a rating given on its own.
    QQuickItem *deleteButton = inPopup(sheet, u"deleteRatingButton"_qs);
    ASSERT_TRUE(deleteButton && deleteButton->isVisible());
    ASSERT_TRUE(m_ui.click(deleteButton));
    ASSERT_TRUE(m_ui.settlePopups());
    QObject *confirm = m_ui.openPopup(u"deleteRatingConfirm"_qs);
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(m_ui.click(inPopup(confirm, u"deleteRatingYes"_qs)));
    // Both conditions are needed: the state can still read "loaded" from before the delete, and
    // the figure shows that the new load is in. With the 2 gone, the average is 8 again.
    ASSERT_TRUE(UiHarness::waitFor([&] { return model()->ratingState() == u"loaded"_qs && average(u"edibility"_qs) == 8.0; },
                                   20000));
    model()->refresh();
    ASSERT_TRUE(settled());
    ASSERT_TRUE(UiHarness::waitFor([&] { return rowKinds() == QStringList{u"review"_qs}; }, 20000));
    // Had the delete taken the review's rating instead, the row would have come back as a plain
    // comment.
    EXPECT_EQ(rowText(0), u"Good for jam"_qs);
}

TEST_F(PlantCommunityCloudTest, APostedReviewMovesTheAveragesAndLeavesTheGivenRatings)
{
    presentation::CommunityActions::Backend actions;
    // Reads the id when it is asked for, as the tab's sources do.
    actions.userId = [this] { return m_userId; };
    presentation::CommunityActions::install(actions);
    const qint64 plant = catalogue(u"Medlar"_qs);
    seedRating(plant, 9);
    wire();
    ASSERT_TRUE(open(plant));
    ASSERT_TRUE(UiHarness::waitFor([&] { return average(u"edibility"_qs) == 9.0; }));
    // The seeded rating has no medicinal score, so there is no average to show, which is not the
    // same as 0.
    EXPECT_TRUE(std::isnan(average(u"medicinal"_qs)));

    // "Write a review" with its sliders at 5: the averages follow at once.
    ASSERT_TRUE(m_ui.click(u"writeReviewButton"_qs));
    // Waits until the dialog is fully open, so that typing and clicking do not meet it halfway
    // through its transition.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        QObject *dialog = m_ui.openPopup(u"addReviewDialog"_qs);
        return dialog && dialog->property("opened").toBool();
    }));
    QObject *dialog = m_ui.openPopup(u"addReviewDialog"_qs);
    ASSERT_TRUE(m_ui.type(inPopup(dialog, u"reviewText"_qs), u"Best after the first frost"_qs));
    ASSERT_TRUE(m_ui.click(inPopup(dialog, u"reviewSave"_qs)));
    // The given 9 and the review's 5 make (9 + 5) / 2 = 7. The medicinal average is 5, as the
    // review alone has that score.
    ASSERT_TRUE(UiHarness::waitFor([&] { return model()->ratingState() == u"loaded"_qs && average(u"edibility"_qs) == 7.0; },
                                   20000)) << average(u"edibility"_qs);
    EXPECT_EQ(average(u"medicinal"_qs), 5.0);
    ASSERT_TRUE(UiHarness::waitFor([&] { return rowKinds() == QStringList{u"review"_qs}; }, 20000));
    // The ratings given before are still the user's own, beside the review's.
    EXPECT_EQ(model()->ownRating().value(u"edibility"_qs).toDouble(), 9.0);
    // Joins both rows into one text, the given rating first because false sorts before true. The
    // cast to float8 prints the scores without trailing zeros.
    EXPECT_EQ(sqlValue(u"SELECT string_agg(review::text || ':' || edibility_rating::float8, ',' ORDER BY review) "
                       "FROM plant_ratings WHERE plant_id = %1"_qs.arg(plant)),
              u"false:9,true:5"_qs);
    presentation::CommunityActions::install(std::nullopt);
}

TEST_F(PlantCommunityCloudTest, OnlyTheTabOnScreenLoadsAndItGetsItsOwnRowsBackFromAPageBesideIt)
{
    const qint64 shownPlant = catalogue(u"Medlar"_qs);
    seedComments(shownPlant, 1);
    // 30 seconds old against the comment's 600, so the review stands first. The other plant has
    // two comments and no review, which makes the two tabs' rows easy to tell apart.
    seedReview(shownPlant, u"Soft after frost"_qs, 30);
    const qint64 otherPlant = catalogue(u"Sloe"_qs);
    seedComments(otherPlant, 2);
    wire();
    ASSERT_TRUE(open(shownPlant));
    QQuickItem *shownTab = m_ui.item(u"plantCommentsWidget"_qs);
    // Kept from before the second widget exists, so later checks go on meaning the first tab.
    PlantCommentsModel *shown = model();
    // A tab that is not loaded gets a marker of its own, so it cannot be mistaken for a loaded tab
    // without rows.
    const auto kindsOf = [](PlantCommentsModel *m) {
        QStringList kinds;
        if (m->listState() != u"loaded"_qs)
            return QStringList{u"not loaded"_qs};
        for (const QVariant &row : m->rows())
            kinds << row.toMap().value(u"kind"_qs).toString();
        return kinds;
    };
    const QStringList shownRows{u"review"_qs, u"comment"_qs};
    ASSERT_TRUE(UiHarness::waitFor([&] { return kindsOf(shown) == shownRows; }, 20000));

    // A pager's neighbour, not on screen, loads nothing into the states every tab shares.
    QQmlComponent component(&m_ui.engine());
    // Inactive from its creation, so giving it a plant later does not start a load.
    component.setData("import QtQuick\nimport Hortana.PlantDetails\n"
                      "PlantCommentsWidget { active: false; width: 400; height: 600 }\n",
                      QUrl(u"qrc:/test/Neighbour.qml"_qs));
    // The pointer owns the item; setting its visual parent does not pass ownership on. As a local
    // it is destroyed before the fixture's window and engine.
    std::unique_ptr<QQuickItem> neighbour(qobject_cast<QQuickItem *>(component.create()));
    ASSERT_NE(neighbour, nullptr) << component.errorString().toStdString();
    neighbour->setParentItem(m_ui.window()->contentItem());
    neighbour->setProperty("plant", QVariantMap{{u"id"_qs, otherPlant}, {u"name_common"_qs, u"Sloe"_qs}});
    auto *beside = neighbour->property("model").value<PlantCommentsModel *>();
    ASSERT_NE(beside, nullptr);
    // Gives a load wrongly started by the neighbour time to finish, so the two checks below would
    // see what it did.
    ASSERT_TRUE(settled());
    EXPECT_EQ(kindsOf(shown), shownRows);
    EXPECT_EQ(kindsOf(beside), QStringList{u"not loaded"_qs});

    // Swiped onto the screen, the neighbour loads its own; swiped back, the first tab gets its
    // comments and review back instead of spinning for ever.
    shownTab->setProperty("active", false);
    // The tab on screen is switched off before the other is switched on, here and on the way back,
    // so the two are not active together.
    neighbour->setProperty("active", true);
    ASSERT_TRUE(UiHarness::waitFor([&] { return kindsOf(beside) == QStringList{u"comment"_qs, u"comment"_qs}; }, 20000));
    neighbour->setProperty("active", false);
    shownTab->setProperty("active", true);
    ASSERT_TRUE(UiHarness::waitFor([&] { return kindsOf(shown) == shownRows; }, 20000)) << kindsOf(shown).join(u", "_qs).toStdString();
    EXPECT_TRUE(m_ui.errors().isEmpty()) << m_ui.errors().join(u'\n').toStdString();
}

TEST_F(PlantCommunityCloudTest, TheSheetOpenedBeforeTheRatingsArrivedHasNoOwnRating)
{
    const qint64 plant = catalogue(u"Elder"_qs);
    seedReview(plant, u"Flowers for syrup"_qs, 30);
    wire();
    // Set after wire(), which creates the repository, and before the page loads and asks for the
    // ratings.
    m_ratings->hold = true;
    const QVariantMap plantMap{{u"id"_qs, plant}, {u"name_common"_qs, u"Elder"_qs}};
    // Loaded directly instead of with open(), whose wait for idle blocs would run into its time
    // limit while the ratings are held.
    ASSERT_TRUE(m_ui.loadPage(u"Hortana.PlantDetails"_qs, u"PlantCommentsWidget"_qs, {{u"plant"_qs, plantMap}}, {420, 860}));
    EXPECT_TRUE(m_ui.item(u"averageRatingsLoading"_qs)->isVisible());
    ASSERT_TRUE(m_ui.click(u"giveRatingsButton"_qs));
    ASSERT_TRUE(m_ui.settlePopups());
    QObject *sheet = m_ui.openPopup(u"ratingSheet"_qs);
    ASSERT_NE(sheet, nullptr);
    QQuickItem *sheetItem = sheet->property("contentItem").value<QQuickItem *>()->parentItem();
    // With no ratings in yet, the sheet has to open as for a first rating, and not wait or offer a
    // delete.
    EXPECT_EQ(UiHarness::visualChild(sheetItem, u"submitRatingButton"_qs)->property("text").toString(), u"Submit rating"_qs);
    EXPECT_FALSE(UiHarness::visualChild(sheetItem, u"deleteRatingButton"_qs)->isVisible());
    // The held load goes on within about 20 ms. Waiting for it lets the load finish while the
    // repository and the page still exist.
    m_ratings->hold = false;
    ASSERT_TRUE(settled());
}
