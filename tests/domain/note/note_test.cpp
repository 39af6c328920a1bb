// Notes, tasks, photos and the task repetition's JSON form.
#include "domain/note/note.h"
#include "domain/note/notes_filter.h"

#include <gtest/gtest.h>

using namespace hortana::domain;
using Json = nlohmann::ordered_json;

namespace {

const QDateTime created(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC);

NotePhoto photo(const char *id)
{
    return NotePhoto{QString::fromLatin1(id), QStringLiteral("n1"), QStringLiteral("/tmp/p.jpg"), std::nullopt,
                     created, QStringLiteral("u1")};
}

Note sampleNote()
{
    Note note;
    note.id = QStringLiteral("n1");
    note.userId = QStringLiteral("u1");
    note.title = QStringLiteral("Apfel");
    note.createdAt = created;
    note.gardenPlantId = QStringLiteral("12");
    note.task = NoteTask{QString(), QString(), false, std::nullopt, std::nullopt, RepeatInterval::weekly, created};
    note.photos = {photo("p1")};
    return note;
}

} // namespace

TEST(RepeatIntervalTest, ReadsExactNamesAndWritesNoneAsNull)
{
    struct Case
    {
        std::optional<QString> text;
        RepeatInterval expected;
    };
    const Case cases[] = {
        {QStringLiteral("weekly"), RepeatInterval::weekly},
        {QStringLiteral("biweekly"), RepeatInterval::biweekly},
        {QStringLiteral("Weekly"), RepeatInterval::none},
        {QStringLiteral("fortnightly"), RepeatInterval::none},
        {QString(), RepeatInterval::none},
        {std::nullopt, RepeatInterval::none},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RepeatIntervalExtension::fromJson(c.text), c.expected) << c.text.value_or("<none>").toStdString();

    EXPECT_EQ(RepeatIntervalExtension::toJson(RepeatInterval::none), std::nullopt);
    EXPECT_EQ(RepeatIntervalExtension::toJson(RepeatInterval::yearly), QStringLiteral("yearly"));
    EXPECT_EQ(RepeatIntervalExtension::text(RepeatInterval::monthly), u"RepeatInterval.monthly");
}

TEST(RepeatIntervalTest, TaskRowKeyRoundTrip)
{
    for (const RepeatInterval value : {RepeatInterval::none, RepeatInterval::daily, RepeatInterval::yearly}) {
        Json row = Json::object();
        row[RepeatIntervalExtension::jsonKey] = RepeatIntervalExtension::toJsonValue(value);
        EXPECT_TRUE(row.contains("repeat_intervall"));
        EXPECT_EQ(RepeatIntervalExtension::fromJsonValue(row["repeat_intervall"]), value);
    }
    EXPECT_TRUE(Json({{RepeatIntervalExtension::jsonKey, RepeatIntervalExtension::toJsonValue(RepeatInterval::none)}})
                    ["repeat_intervall"].is_null());
    EXPECT_EQ(RepeatIntervalExtension::fromJsonValue(Json(3)), RepeatInterval::none);
}

TEST(NoteTest, EqualityComparesPhotoListsElementByElement)
{
    const Note a = sampleNote();
    Note b = sampleNote();
    EXPECT_EQ(a, b);
    b.photos = {photo("p2")};
    EXPECT_NE(a, b);
    b.photos = {photo("p1")};
    EXPECT_EQ(a, b);
    b.task->isDone = true;
    EXPECT_NE(a, b);
}

TEST(NoteTest, CopyWithKeepsWhatIsNotGiven)
{
    const Note note = sampleNote();
    const Note pinned = note.copyWith(std::nullopt, true);
    EXPECT_TRUE(pinned.pinned);
    EXPECT_EQ(pinned.photos, note.photos);
    EXPECT_EQ(pinned.copyWith().pinned, true);
    const Note noPhotos = pinned.copyWith(QList<NotePhoto>{});
    EXPECT_TRUE(noPhotos.photos.isEmpty());
    EXPECT_TRUE(noPhotos.pinned);
    EXPECT_EQ(noPhotos.gardenPlantId, QStringLiteral("12"));
    EXPECT_EQ(noPhotos.task, note.task);
}

TEST(NoteTest, NewTaskHasEmptyIdsAndTicksByCopy)
{
    const NoteTask task = *sampleNote().task;
    EXPECT_TRUE(task.id.isEmpty());
    EXPECT_TRUE(task.noteId.isEmpty());
    const NoteTask done = task.copyWith(true);
    EXPECT_TRUE(done.isDone);
    EXPECT_EQ(done.repeatInterval, RepeatInterval::weekly);
    EXPECT_EQ(done.copyWith(false), task);
}

TEST(NoteTest, DefaultFilterSetsNothing)
{
    const NotesFilter filter;
    EXPECT_FALSE(filter.gardenId || filter.plantId || filter.gardenPlantId || filter.gardenanimalId);
    EXPECT_FALSE(filter.plantComments);
}
