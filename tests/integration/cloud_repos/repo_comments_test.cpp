// Comments, comment likes and reviews against the local cloud: pages of ten
// without reviews and without blocked authors, edits that keep the author,
// administrators' moderation, one like per user, and reviews written whole.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "domain/core/note_failure.h"
#include "infrastructure/datasources/comment/comment_supabase_data_source.h"
#include "infrastructure/datasources/user_block/user_block_supabase_data_source.h"
#include "infrastructure/repositories/comment/comment_repository_supabase_impl.h"
#include "infrastructure/repositories/like/comment_like_repository_supabase_impl.h"
#include "infrastructure/repositories/review/review_repository_impl.h"
#include "infrastructure/repositories/review/supabase_plant_rating_repository.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <atomic>

using hortana::domain::Comment;
using hortana::domain::PlantRating;
using hortana::domain::Review;
using hortana::infrastructure::CommentLikeRepositorySupabaseImpl;
using hortana::infrastructure::CommentRepositorySupabaseImpl;
using hortana::infrastructure::CommentSupabaseDataSource;
using hortana::infrastructure::SupabasePlantRatingRepository;
using hortana::infrastructure::ReviewRepositoryImpl;
using hortana::infrastructure::UserBlockSupabaseDataSource;
using hortana::test::awaitTask;

namespace {

// A plant id no other test run uses (the comment tables keep rows between runs); parallel
// processes may start in one millisecond, so each takes a random block of its own.
qint64 freshPlantId()
{
    // Set once per process: a random number below 10^9 times 1000, so 42 would give 42000 and the
    // first id 42001. Blocks lie 1000 apart, so a process should stay below 1000 ids. The cast
    // comes before the product, which can reach nearly 10^12 and would overflow 32 bits. The
    // counter is atomic, so threads cannot draw the same id.
    static std::atomic<qint64> next = qint64(QRandomGenerator::system()->bounded(1000000000)) * 1000;
    return ++next;
}

// Builds a comment on a plant, with the plant's id both as the object's id and as plantId. The
// author is left unset, since the stored one comes from the session.
Comment plantComment(qint64 plantId, const QString &text)
{
    Comment comment;
    comment.content = text;
    comment.createdAt = QDateTime::currentDateTimeUtc();
    comment.objectType = u"plant"_qs;
    comment.objectId = plantId;
    comment.plantId = plantId;
    return comment;
}

// Builds a review with at most one score, the edibility; nullopt gives a review of words alone.
// The remaining scores and the photo are left for the test to set.
Review review(qint64 plantId, const QString &text, std::optional<double> edibility)
{
    Review r;
    r.plantId = plantId;
    r.content = text;
    r.edibilityRating = edibility;
    return r;
}

} // namespace

// Gives each test authors with a session and a comment repository of their own, so that one test
// can act as several users. Reviews, likes and blocks get their repositories in the tests, built
// on the same sessions. Rows outlive a run, which is why the tests count by a fresh plant id or by
// ids they have just created.
class RepoCommentsTest : public hortana::test::CloudClientTest
{
protected:
    // The order of the fields matters: the source is built on the cloud and the repository on the
    // source. Members are destroyed in reverse, so what the others are built on goes last. The
    // pointers keep the addresses stable when an Author is moved.
    struct Author
    {
        std::unique_ptr<hortana::infrastructure::SupabaseCloudService> cloud;
        hortana::test::TestUser user;
        std::unique_ptr<CommentSupabaseDataSource> source;
        std::unique_ptr<CommentRepositorySupabaseImpl> repo;
    };

    // `record` is the user's own record as the data source will see it. It is passed for the
    // administrator; without it the source gets a default-constructed UserRecord.
    static Author author(const QString &label, std::optional<hortana::domain::CustomUser> record = {})
    {
        Author a;
        a.cloud = client();
        a.user = signedInUser(*a.cloud, label);
        CommentSupabaseDataSource::UserRecord userRecord;
        if (record) {
            // The account's id exists only after the sign-in, so it is filled in here. The lambda
            // then takes a copy of the record, since this function's own is gone once it returns.
            record->id = a.user.id;
            userRecord = [record] { return record; };
        }
        a.source = std::make_unique<CommentSupabaseDataSource>(*a.cloud, userRecord);
        a.repo = std::make_unique<CommentRepositorySupabaseImpl>(*a.source);
        return a;
    }

    // Keeps the order of the list, so tests can check sorting as well as content.
    static QList<QString> texts(const QList<Comment> &comments)
    {
        QList<QString> out;
        for (const Comment &c : comments)
            out.append(c.content);
        return out;
    }
};

TEST_F(RepoCommentsTest, PagesOfTenNewestFirstWithoutReviews)
{
    Author ida = author(u"cm-p"_qs);
    const qint64 plant = freshPlantId();
    // The number serves as text and as age: c0 is from now and c22 is 22 minutes old, which fixes
    // the order. Written by SQL because the test needs to choose created_at itself.
    for (int i = 0; i < 23; ++i)
        sql(u"INSERT INTO comments (content, user_id, created_at, object_type, object_id, plant_id) "
            "VALUES ('c%1', '%2', now() - interval '%1 minutes', 'plant', %3, %3)"_qs.arg(i).arg(ida.user.id).arg(plant));
    ReviewRepositoryImpl reviews(*ida.cloud);
    // Added after the comments, so the review is the newest entry on the plant. If it were not
    // filtered out, it would push c0 from the top of the first page.
    ASSERT_TRUE(awaitTask(reviews.addReview(review(plant, u"a review"_qs, 5))).has_value());

    // The page size passed is not what decides: a page is ten from the offset.
    const struct
    {
        int offset;
        QString first;
        qsizetype count;
    } pages[] = {{0, u"c0"_qs, 10}, {10, u"c10"_qs, 10}, {20, u"c20"_qs, 3}};
    for (const auto &page : pages) {
        // Asks for 3 and still expects 10. With 23 comments, offsets 0 and 10 give full pages and
        // offset 20 the last 3, c20 to c22.
        const auto result = awaitTask(ida.repo->getCommentsByPlantId(plant, 3, page.offset));
        ASSERT_TRUE(result.has_value()) << page.offset;
        // An assertion and not an expectation, because first() on the next line needs a list that
        // is not empty.
        ASSERT_EQ(result->size(), page.count) << page.offset;
        EXPECT_EQ(result->first().content, page.first);
        for (const Comment &c : *result)
            EXPECT_FALSE(c.ratingId.has_value());
    }
    // The home page's list holds the review as well.
    const auto recent = awaitTask(ida.repo->getRecentComment(50));
    // This list is not tied to one plant and may hold comments of other tests, so the test looks
    // for the review without expecting a position.
    ASSERT_TRUE(recent.has_value());
    EXPECT_TRUE(texts(*recent).contains(u"a review"_qs));
}

TEST_F(RepoCommentsTest, BlockedAuthorsHiddenOneWayForOneAndForSeveral)
{
    Author ida = author(u"cm-bi"_qs);
    Author eve = author(u"cm-be"_qs);
    Author bob = author(u"cm-bb"_qs);
    Author kim = author(u"cm-bk"_qs);
    const qint64 plant = freshPlantId();
    // Written in the order Ida, Eve, Bob, Kim. Each text holds its author's address, so the lists
    // below show whose comments are missing.
    for (Author *a : {&ida, &eve, &bob, &kim})
        ASSERT_TRUE(awaitTask(a->repo->addComment(plantComment(plant, u"by "_qs + a->user.email))).has_value());

    UserBlockSupabaseDataSource idaBlocks(*ida.cloud);
    // With one author blocked, 3 of the 4 comments stay visible. The second block below covers
    // several ids, which the filter writes in a different form.
    ASSERT_TRUE(awaitTask(idaBlocks.blockUser(eve.user.id, false, false)).success);
    auto seen = texts(awaitTask(ida.repo->getCommentsByPlantId(plant, 10, 0)).value());
    EXPECT_EQ(seen.size(), 3);
    EXPECT_FALSE(seen.contains(u"by "_qs + eve.user.email));

    ASSERT_TRUE(awaitTask(idaBlocks.blockUser(bob.user.id, false, false)).success);
    seen = texts(awaitTask(ida.repo->getCommentsByPlantId(plant, 10, 0)).value());
    // Newest first, Kim's comment stands before Ida's own. Eve and Bob are both gone, so the
    // second block has not replaced the first.
    EXPECT_EQ(seen, (QList<QString>{u"by "_qs + kim.user.email, u"by "_qs + ida.user.email}));
    // Eve still sees Ida: only the blocker's lists hide.
    EXPECT_EQ(awaitTask(eve.repo->getCommentsByPlantId(plant, 10, 0)).value().size(), 4);
}

TEST_F(RepoCommentsTest, HiddenAuthorFilterTakesEachIdAsOneValue)
{
    // `op` and `value` are the two halves of the filter expected on user_id. No ids must add no
    // filter, one id takes a plain comparison, and several take a list.
    const struct
    {
        QStringList ids;
        QString op;
        QString value;
    } cases[] = {
        {{}, {}, {}},
        {{u"a1"_qs}, u"neq"_qs, u"a1"_qs},
        {{u"a1"_qs, u"b,2)"_qs, u"c\"3"_qs}, u"not.in"_qs, u"(\"a1\",\"b,2)\",\"c\\\"3\")"_qs},
    };
    for (const auto &c : cases) {
        // The query is only built and its parameters are read back; nothing is sent, so ids that
        // no real account would have can be tried.
        hortana::infrastructure::CloudQuery query = hortana::infrastructure::CloudQuery::from(u"comments"_qs);
        CommentSupabaseDataSource::hideAuthors(query, c.ids);
        // Stays empty when no parameter is named user_id, which is just what the case without ids
        // expects.
        QString written;
        for (const auto &[name, value] : query.parameters())
            if (name == u"user_id")
                written = value;
        // One id gives neq.a1. In the list each id stands in double quotes, so the comma and
        // bracket of b,2) do not end the value, and the quote inside c"3 is escaped with a
        // backslash.
        EXPECT_EQ(written, c.op.isEmpty() ? QString() : c.op + u"."_qs + c.value) << c.ids.join(u'|').toStdString();
    }
}

TEST_F(RepoCommentsTest, EditsKeepTheAuthorAndOnlyAdministratorsModerate)
{
    Author ida = author(u"cm-ei"_qs);
    Author eve = author(u"cm-ee"_qs);
    const qint64 plant = freshPlantId();

    // The entity claims Eve as its author although it is sent through Ida's session; the session
    // has to win.
    Comment forged = plantComment(plant, u"mine"_qs);
    forged.userId = eve.user.id; // the entity's author is not what is stored
    const Comment stored = awaitTask(ida.repo->addComment(forged)).value();
    EXPECT_EQ(stored.userId, ida.user.id);
    // The id is dereferenced in the queries below, so the test cannot go on without it.
    ASSERT_TRUE(stored.commentId.has_value());

    // Ida's own edit, even one whose entity names another author, keeps her as author.
    Comment edit = stored;
    edit.content = u"mine, edited"_qs;
    edit.userId = eve.user.id;
    const Comment edited = awaitTask(ida.repo->updateComment(edit)).value();
    EXPECT_EQ(edited.content, u"mine, edited"_qs);
    // Read from the table, so that the check does not rest on the entity the repository hands
    // back.
    EXPECT_EQ(sqlValue(u"SELECT user_id FROM comments WHERE comment_id = %1"_qs.arg(*stored.commentId)), ida.user.id);

    // A direct write of another author is refused by the cloud.
    EXPECT_THROW((void)awaitTask(ida.cloud->execute(hortana::infrastructure::CloudQuery::from(u"comments"_qs)
                                                        .update(Json{{"user_id", eve.user.id.toStdString()}})
                                                        .eq(u"comment_id"_qs, *stored.commentId))),
                 hortana::infrastructure::CloudServiceError);

    // Eve can neither edit nor delete Ida's comment.
    Comment foreign = stored;
    foreign.content = u"eve was here"_qs;
    // Editing another's comment is reported as a failure, while deleting it below succeeds without
    // removing a row. The content is therefore read from the table after both attempts.
    const auto refused = awaitTask(eve.repo->updateComment(foreign));
    ASSERT_FALSE(refused.has_value());
    EXPECT_TRUE(hortana::domain::failureAs<hortana::domain::note::ServerFailure>(refused.error())
                    ->message()
                    .startsWith(u"Failed to update comment: "_qs));
    ASSERT_TRUE(awaitTask(eve.repo->deleteComment(*stored.commentId)).has_value()); // removes nothing
    EXPECT_EQ(sqlValue(u"SELECT content FROM comments WHERE comment_id = %1"_qs.arg(*stored.commentId)),
              u"mine, edited"_qs);

    // Without an id there is no row to address. The failure keeps the common prefix and names the
    // missing id as its reason.
    Comment noId = stored;
    noId.commentId.reset();
    const auto missing = awaitTask(ida.repo->updateComment(noId));
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(hortana::domain::failureAs<hortana::domain::note::ServerFailure>(missing.error())->message(),
              u"Failed to update comment: Comment ID is null"_qs);

    // An administrator edits and deletes any comment; the author stays.
    hortana::domain::CustomUser adminRecord;
    // The role has to be known in two places: in the record given to the data source here, and in
    // the users table, by SQL, for the cloud. The table can be changed only after author() has
    // created the account.
    adminRecord.role = u"admin"_qs;
    Author mod = author(u"cm-em"_qs, adminRecord);
    sql(u"UPDATE users SET role = 'admin' WHERE id = '%1'"_qs.arg(mod.user.id));
    Comment moderated = stored;
    moderated.content = u"[removed]"_qs;
    const Comment byAdmin = awaitTask(mod.repo->updateComment(moderated)).value();
    EXPECT_EQ(byAdmin.content, u"[removed]"_qs);
    // The answer to the administrator's edit still names Ida: moderating changes the text and not
    // whose comment it is.
    EXPECT_EQ(byAdmin.userId, ida.user.id);
    ASSERT_TRUE(awaitTask(mod.repo->deleteComment(*stored.commentId)).has_value());
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM comments WHERE comment_id = %1"_qs.arg(*stored.commentId)), u"0"_qs);
}

TEST_F(RepoCommentsTest, ByUserByIdAndPhotos)
{
    Author ida = author(u"cm-u"_qs);
    const qint64 plant = freshPlantId();
    const Comment stored = awaitTask(ida.repo->addComment(plantComment(plant, u"hello"_qs))).value();
    const auto mine = awaitTask(ida.repo->getCommentsByUserId(ida.user.id)).value();
    // The account is new, so the comment just written is the only one it can have.
    ASSERT_EQ(mine.size(), 1);
    EXPECT_EQ(mine.first().userDisplayName, u"Unknown"_qs);
    EXPECT_EQ(awaitTask(ida.repo->getCommentById(*stored.commentId)).value().content, u"hello"_qs);
    // An id that does not exist is a failure with a message of its own, not a success with an
    // empty comment.
    const auto none = awaitTask(ida.repo->getCommentById(-1));
    ASSERT_FALSE(none.has_value());
    EXPECT_EQ(hortana::domain::failureAs<hortana::domain::note::ServerFailure>(none.error())->message(),
              u"Comment not found"_qs);

    QTemporaryDir dir;
    QFile file(dir.filePath(u"leaf.jpg"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first bytes are those a JPEG file begins with; the rest is filler. The blank after \xE0
    // ends the escape, which would otherwise take in a following hex digit.
    file.write("\xFF\xD8\xFF\xE0 not much of a jpeg");
    // Closing writes the buffered bytes to disk, so the upload that opens the file by its name
    // finds them.
    file.close();
    const QString path = awaitTask(ida.repo->uploadCommentImage(file.fileName())).value();
    EXPECT_TRUE(path.startsWith(u"comment-images/"_qs));
    // The uploader's id stands at the end of the name, before the extension. The refusal below
    // depends on it: Eve's upload to a path ending in Ida's id is turned down.
    EXPECT_TRUE(path.endsWith(u"_"_qs + ida.user.id + u".jpg"_qs));
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM storage.objects WHERE bucket_id = 'comment-image' AND name = '%1'"_qs.arg(
                  path)),
              u"1"_qs);
    // Only the uploader's own photo path is accepted.
    Author eve = author(u"cm-u2"_qs);
    EXPECT_THROW((void)awaitTask(eve.cloud->uploadFile(u"comment-image"_qs,
                                                       u"comment-images/1_"_qs + ida.user.id + u".jpg"_qs,
                                                       file.fileName())),
                 std::exception);
    ASSERT_TRUE(awaitTask(ida.repo->deleteCommentImage(path)).has_value());
    // An empty path counts as nothing to delete and succeeds, so a comment without a photo needs
    // no special case.
    ASSERT_TRUE(awaitTask(ida.repo->deleteCommentImage(QString())).has_value());
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM storage.objects WHERE bucket_id = 'comment-image' AND name = '%1'"_qs.arg(
                  path)),
              u"0"_qs);

    // Signed out: no recent comments, and no request is needed for that.
    const auto anon = client();
    // Built on a client that has not signed in, and without a user record.
    CommentSupabaseDataSource anonSource(*anon);
    CommentRepositorySupabaseImpl anonRepo(anonSource);
    // The result is a success holding an empty list; value() would throw if the repository had
    // reported a failure.
    EXPECT_TRUE(awaitTask(anonRepo.getRecentComment(5)).value().isEmpty());
}

TEST_F(RepoCommentsTest, LikingTwiceLeavesOneRowAndStatsCountPerComment)
{
    Author ida = author(u"cm-li"_qs);
    Author eve = author(u"cm-le"_qs);
    const qint64 plant = freshPlantId();
    // Two comments, one of which stays without likes, so that the counts can be seen to be kept
    // per comment.
    const qint64 quiet = *awaitTask(ida.repo->addComment(plantComment(plant, u"quiet"_qs))).value().commentId;
    const qint64 liked = *awaitTask(ida.repo->addComment(plantComment(plant, u"liked"_qs))).value().commentId;

    CommentLikeRepositorySupabaseImpl idaLikes(*ida.cloud);
    CommentLikeRepositorySupabaseImpl eveLikes(*eve.cloud);
    ASSERT_TRUE(awaitTask(eveLikes.like(liked)).has_value());
    ASSERT_TRUE(awaitTask(eveLikes.like(liked)).has_value());
    ASSERT_TRUE(awaitTask(idaLikes.like(liked)).has_value());
    // Three likes were sent but two rows remain, one for Eve and one for Ida. The repeated like
    // counts as a success and adds nothing.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM comment_likes WHERE comment_id = %1"_qs.arg(liked)), u"2"_qs);

    // `liked` is asked for twice and answered once. `quiet` gets an entry with 0, so a caller need
    // not treat a comment without likes as missing.
    const auto stats = awaitTask(idaLikes.getStatsForComments({quiet, liked, liked})).value();
    ASSERT_EQ(stats.size(), 2);
    EXPECT_EQ(stats.value(quiet).likeCount, 0);
    EXPECT_FALSE(stats.value(quiet).likedByMe);
    EXPECT_EQ(stats.value(liked).likeCount, 2);
    EXPECT_TRUE(stats.value(liked).likedByMe);
    // No ids is a valid question, answered by an empty map and not by a failure.
    EXPECT_TRUE(awaitTask(idaLikes.getStatsForComments({})).value().isEmpty());

    ASSERT_TRUE(awaitTask(eveLikes.unlike(liked)).has_value());
    // Taking back a like that is already gone succeeds as well, so a repeated tap does no harm.
    ASSERT_TRUE(awaitTask(eveLikes.unlike(liked)).has_value());
    // Of the two likes Ida's remains; Eve's second unlike has not lowered the count further.
    EXPECT_EQ(awaitTask(eveLikes.getStatsForComments({liked})).value().value(liked).likeCount, 1);

    // A like that cannot be stored (no such comment) and one without a session fail.
    EXPECT_FALSE(awaitTask(idaLikes.like(-5)).has_value());
    const auto anon = client();
    CommentLikeRepositorySupabaseImpl anonLikes(*anon);
    // Without a session both calls have to report a failure: there is no user to whom the like
    // could belong.
    EXPECT_FALSE(awaitTask(anonLikes.like(liked)).has_value());
    EXPECT_FALSE(awaitTask(anonLikes.unlike(liked)).has_value());
}

TEST_F(RepoCommentsTest, ASecondReviewUpdatesTheFirstAndEditsAreTheAuthorsOnly)
{
    Author ida = author(u"cm-ri"_qs);
    Author eve = author(u"cm-re"_qs);
    const qint64 plant = freshPlantId();
    ReviewRepositoryImpl idaReviews(*ida.cloud);
    ReviewRepositoryImpl eveReviews(*eve.cloud);

    // The review is stored as two linked rows, its text in comments and its scores in
    // plant_ratings, and comes back with the ids of both.
    const Review first = awaitTask(idaReviews.addReview(review(plant, u"tasty"_qs, 7))).value();
    EXPECT_GT(first.commentId, 0);
    EXPECT_GT(first.ratingId, 0);
    EXPECT_EQ(first.edibilityRating, 7.0);
    const Review second = awaitTask(idaReviews.addReview(review(plant, u"very tasty"_qs, 9))).value();
    // Both ids stay the same, so references to the first review still hold after the second was
    // written over it.
    EXPECT_EQ(second.commentId, first.commentId);
    EXPECT_EQ(second.ratingId, first.ratingId);
    // Joins number and highest score into one value: "1/9" means one row, holding the new score
    // and not the 7. The cast to float8 keeps trailing zeros of the column's type out of the text.
    EXPECT_EQ(sqlValue(u"SELECT count(*) || '/' || max(edibility_rating)::float8 FROM plant_ratings WHERE plant_id = %1"_qs.arg(
                  plant)),
              u"1/9"_qs);
    EXPECT_EQ(sqlValue(u"SELECT count(*) || '/' || max(content) FROM comments WHERE plant_id = %1"_qs.arg(plant)),
              u"1/very tasty"_qs);

    // Ratings given on their own stay beside the review, which has a record of its own.
    const qint64 bare = freshPlantId();
    // Sets no review flag, so the row takes the column's default, seen as false in the check
    // below.
    sql(u"INSERT INTO plant_ratings (user_id, plant_id, medicinal_rating) VALUES ('%1', %2, 3)"_qs.arg(ida.user.id).arg(
        bare));
    // Has no scores at all and must still get a rating row of its own, without taking over the
    // medicinal score of 3 given beside it.
    const Review linked = awaitTask(idaReviews.addReview(review(bare, u"now with words"_qs, std::nullopt))).value();
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM comments WHERE rating_id = %1"_qs.arg(linked.ratingId)), u"1"_qs);
    EXPECT_EQ(linked.medicinalRating, std::nullopt);
    // Joining text with NULL gives NULL, and string_agg skips NULLs, so without the coalesce the
    // review's row would vanish from the text. False sorts before true, which fixes the order.
    EXPECT_EQ(sqlValue(u"SELECT string_agg(review::text || ':' || coalesce(medicinal_rating::float8::text, '-'), ',' "
                       "ORDER BY review) FROM plant_ratings WHERE plant_id = %1"_qs.arg(bare)),
              u"false:3,true:-"_qs);

    // Eve reads Ida's review here: reviews are open to others, and the refusals below concern
    // changing them.
    const auto listed = awaitTask(eveReviews.getReviewsByPlantId(plant)).value();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first().content, u"very tasty"_qs);
    EXPECT_EQ(awaitTask(eveReviews.getReviewById(first.commentId)).value().ratingId, first.ratingId);

    // Carries the valid ids of Ida's review, so a refusal can be due to the author alone and not
    // to a wrong id.
    Review foreign = second;
    foreign.content = u"eve's words"_qs;
    EXPECT_FALSE(awaitTask(eveReviews.updateReview(foreign)).has_value());
    // Unlike deleteComment, which succeeds when it removes nothing, deleting another's review is
    // reported as a failure.
    EXPECT_FALSE(awaitTask(eveReviews.deleteReview(second.commentId, second.ratingId)).has_value());
    EXPECT_EQ(sqlValue(u"SELECT content FROM comments WHERE comment_id = %1"_qs.arg(second.commentId)),
              u"very tasty"_qs);

    Review mine = second;
    mine.content = u"edited"_qs;
    mine.edibilityRating = 2;
    const Review edited = awaitTask(idaReviews.updateReview(mine)).value();
    EXPECT_EQ(edited.content, u"edited"_qs);
    EXPECT_EQ(edited.edibilityRating, 2.0);
    // Takes the ids of both rows; the counts below show that neither the scores nor the text is
    // left behind.
    ASSERT_TRUE(awaitTask(idaReviews.deleteReview(second.commentId, second.ratingId)).has_value());
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM plant_ratings WHERE plant_id = %1"_qs.arg(plant)), u"0"_qs);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM comments WHERE plant_id = %1"_qs.arg(plant)), u"0"_qs);
}

TEST_F(RepoCommentsTest, GivenRatingsAndTheReviewAreRecordsApart)
{
    Author ida = author(u"cm-rr"_qs);
    const qint64 plant = freshPlantId();
    ReviewRepositoryImpl reviews(*ida.cloud);
    SupabasePlantRatingRepository ratings(*ida.cloud);
    // This review scores 7 and the ratings given below score 3 and 4, so each later number tells
    // which record it came from.
    const Review written = awaitTask(reviews.addReview(review(plant, u"sharp but good"_qs, 7))).value();

    // Giving ratings twice keeps one record of them and leaves the review's scores alone.
    for (const double edibility : {3.0, 4.0}) {
        PlantRating given;
        given.userId = ida.user.id;
        given.plantId = plant;
        given.edibilityRating = edibility;
        ASSERT_TRUE(awaitTask(ratings.submitRating(given)).has_value());
    }
    const auto listed = awaitTask(ratings.getRatingsForPlant(plant)).value();
    // Two records, not three: the second submission replaced the first one, and the review kept
    // its own.
    ASSERT_EQ(listed.size(), 2);
    // Found by the flag, as the test assumes no order in the list. The assertions below must come
    // before the iterators are dereferenced, because a missing record would give cend().
    const auto reviewRecord = std::find_if(listed.cbegin(), listed.cend(), [](const PlantRating &r) { return r.review; });
    const auto givenRecord = std::find_if(listed.cbegin(), listed.cend(), [](const PlantRating &r) { return !r.review; });
    ASSERT_NE(reviewRecord, listed.cend());
    ASSERT_NE(givenRecord, listed.cend());
    EXPECT_EQ(reviewRecord->edibilityRating, 7.0);
    EXPECT_EQ(givenRecord->edibilityRating, 4.0);
    EXPECT_EQ(awaitTask(reviews.getReviewById(written.commentId)).value().edibilityRating, 7.0);

    // A second review replaces the review's record only.
    ASSERT_TRUE(awaitTask(reviews.addReview(review(plant, u"sharper"_qs, 6))).has_value());
    // The given ratings keep their 4 while the review goes from 7 to 6, so the second review found
    // its own row and not simply one by the same user and plant.
    EXPECT_EQ(sqlValue(u"SELECT string_agg(review::text || ':' || edibility_rating::float8, ',' ORDER BY review) "
                       "FROM plant_ratings WHERE plant_id = %1"_qs.arg(plant)),
              u"false:4,true:6"_qs);

    // Deleting the given ratings keeps the review; deleting the review keeps the given ratings.
    ASSERT_TRUE(awaitTask(ratings.deleteRating(ida.user.id, plant)).has_value());
    // Read through the id of the first review, which still holds because the second one updated
    // that row.
    EXPECT_EQ(awaitTask(reviews.getReviewById(written.commentId)).value().edibilityRating, 6.0);
    // Ratings are given anew because the step before deleted them, and the next step needs a
    // record that can survive the review's removal. It holds a medicinal score alone, which the
    // last query reads.
    PlantRating again;
    again.userId = ida.user.id;
    again.plantId = plant;
    again.medicinalRating = 2;
    ASSERT_TRUE(awaitTask(ratings.submitRating(again)).has_value());
    ASSERT_TRUE(awaitTask(reviews.deleteReview(written.commentId, written.ratingId)).has_value());
    EXPECT_EQ(sqlValue(u"SELECT string_agg(review::text || ':' || medicinal_rating::float8, ',') "
                       "FROM plant_ratings WHERE plant_id = %1"_qs.arg(plant)),
              u"false:2"_qs);

    // A client cannot turn its given ratings into a review's record.
    bool refused = false;
    // The plant has one row left, the given ratings "false:2", so the update aims at exactly that.
    // The refusal must show as an exception, and the count below confirms that no row became a
    // review.
    try {
        (void)awaitTask(ida.cloud->execute(hortana::infrastructure::CloudQuery::from(u"plant_ratings"_qs)
                                               .update(nlohmann::ordered_json{{"review", true}})
                                               .eq(u"plant_id"_qs, plant)));
    } catch (const std::exception &) {
        refused = true;
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM plant_ratings WHERE plant_id = %1 AND review"_qs.arg(plant)), u"0"_qs);
}

TEST_F(RepoCommentsTest, AFailingReviewLeavesNothingBehindAndRemovesItsPhoto)
{
    Author ida = author(u"cm-rf"_qs);
    const qint64 plant = freshPlantId();
    ReviewRepositoryImpl reviews(*ida.cloud);

    QTemporaryDir dir;
    QFile file(dir.filePath(u"r.jpg"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("jpeg");
    file.close();
    // The photo is uploaded before the review exists, so if the review then fails, something has
    // to remove it again. value() stops the test if the upload itself went wrong.
    const QString photo = awaitTask(reviews.uploadReviewImage(file.fileName())).value();

    // The cloud refuses the comment step (a guard for this test only, which
    // stays: no other test writes its text): the rating written before it is
    // undone with it, and the photo is removed.
    sqlOncePerCloud(u"refuse_comment"_qs,
                    u"CREATE OR REPLACE FUNCTION public.test_refuse_comment() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                    "IF NEW.content = 'refuse me' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$;"
                    "DROP TRIGGER IF EXISTS test_refuse_comment ON comments;"
                    "CREATE TRIGGER test_refuse_comment BEFORE INSERT ON comments FOR EACH ROW "
                    "EXECUTE FUNCTION public.test_refuse_comment()"_qs);
    // This exact text sets off the trigger. The score and the photo are valid, so the comment step
    // is what fails.
    Review refused = review(plant, u"refuse me"_qs, 4);
    refused.imagePath = photo;
    EXPECT_FALSE(awaitTask(reviews.addReview(refused)).has_value());
    // No row for the plant means the rating was undone too; a score left without its text would
    // still show up in this count.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM plant_ratings WHERE plant_id = %1"_qs.arg(plant)), u"0"_qs);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM storage.objects WHERE bucket_id = 'comment-image' AND name = '%1'"_qs.arg(
                  photo)),
              u"0"_qs);

    // Invalid reviews are refused before any request.
    const struct
    {
        // Length and blankness are judged together with `image`: blanks alone are refused, but
        // pass when a photo comes with them. Up to 2000 signs are accepted and 2001 are not.
        QString content;
        std::optional<QString> image;
        // A missing score is valid. Of those given, 1 and 9 pass while 0.5 and 9.5 do not, so the
        // cases sit on and just beyond both ends of the scale.
        std::optional<double> rating;
        bool valid;
    } cases[] = {
        {u"ok"_qs, {}, 1, true},
        {u"ok"_qs, {}, 9, true},
        {u"ok"_qs, {}, std::nullopt, true},
        {u"ok"_qs, {}, 0.5, false},
        {u"ok"_qs, {}, 9.5, false},
        {QString(2000, u'x'), {}, 5, true},
        {QString(2001, u'x'), {}, 5, false},
        {u"   "_qs, {}, 5, false},
        {u"   "_qs, u"comment-images/1_x.jpg"_qs, 5, true},
    };
    for (const auto &c : cases) {
        Review r = review(plant, c.content, c.rating);
        r.imagePath = c.image;
        // isValid is called on the class and sends nothing, so these cases leave no reviews
        // behind. The message is cut to ten signs, or a failure would print the 2000 x.
        EXPECT_EQ(ReviewRepositoryImpl::isValid(r), c.valid) << c.content.left(10).toStdString();
    }
}
