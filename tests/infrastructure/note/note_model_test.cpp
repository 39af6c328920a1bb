// The cloud rows of notes, tasks and photos: link ids, repetition, photo paths and
// times, equality, and the queued form that keeps a note's task.
#include "domain/core/map_reader.h"
#include "domain/core/note_failure.h"
#include "infrastructure/models/note/note_model.h"

#include <gtest/gtest.h>

using hortana::domain::Json;
using hortana::domain::Note;
using hortana::domain::NoteTask;
using hortana::domain::RepeatInterval;
using hortana::infrastructure::NoteModel;
using hortana::infrastructure::NotePhotoModel;
using hortana::infrastructure::NoteTaskModel;

namespace {

// The link ids come in mixed forms on purpose: a number (garden_id 12), a negative number
// (gardenPlant_id -3), digits as text (plant_id "7") and null. is_public and last_modified are
// null to exercise the defaults.
Json noteRow()
{
    return Json::parse(R"({"id": 41, "user_id": "u-1", "title": "Beans", "note": "*sown*",
        "created_at": "2026-05-01T10:00:00Z", "last_modified": null, "pinned": true, "is_public": null,
        "notebook_id": null, "garden_id": 12, "gardenPlant_id": -3, "plant_id": "7", "animal_id": 12,
        "gardenanimal_id": null})");
}

// A null pointer stores JSON null, while an empty string stays an empty string, so tests can tell
// the two apart. The key is spelled "repeat_intervall", with two l, in the rows that are read and
// written.
Json taskRow(const char *repeat)
{
    Json row = Json::parse(R"({"id": 5, "note_id": 41, "is_done": false, "due_date": "2026-06-01T08:00:00Z",
        "reminder_date": null, "created_at": "2026-05-01T10:00:00Z"})");
    if (repeat)
        row["repeat_intervall"] = repeat;
    else
        row["repeat_intervall"] = nullptr;
    return row;
}

} // namespace

TEST(NoteModelTest, LinkIdsAreWrittenAsIntegersOrNull)
{
    // Pairs an id as the model holds it with the JSON value expected for it. Text that is not a
    // whole number becomes null; "12.5" is not cut down to 12.
    struct Case { std::optional<QString> id; Json expected; };
    const Case cases[] = {
        {std::nullopt, nullptr}, {u""_qs, nullptr}, {u"abc"_qs, nullptr}, {u"12"_qs, 12}, {u"-3"_qs, -3},
        {u"12.5"_qs, nullptr},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NoteModel::linkId(c.id), c.expected) << (c.id ? c.id->toStdString() : "none");

    NoteModel model = NoteModel::fromJson(noteRow());
    // An empty and a non-numeric link must still be written, as null. Were the keys left out, the
    // comparison of keys below would fail.
    model.gardenId = u""_qs;
    model.plantId = u"not a number"_qs;
    const Json written = model.toJson();
    EXPECT_TRUE(written["garden_id"].is_null());
    EXPECT_TRUE(written["plant_id"].is_null());
    std::vector<std::string> keys;
    for (const auto &[key, value] : written.items())
        keys.push_back(key);
    // Comparing vectors checks the order of the keys as well as their presence. Neither id nor
    // created_at is among them, so the written row does not carry these two.
    EXPECT_EQ(keys, (std::vector<std::string>{"user_id", "title", "note", "pinned", "is_public", "notebook_id",
                                              "garden_id", "gardenPlant_id", "plant_id", "animal_id",
                                              "gardenanimal_id", "last_modified"}));
}

TEST(NoteModelTest, ReadsARowWithTextIdsLocalTimesAndDefaults)
{
    const NoteModel model = NoteModel::fromJson(noteRow());
    // Ids become text whether the row holds a number (41) or a string ("7"), so the rest of the
    // code deals with one type.
    EXPECT_EQ(model.id, u"41"_qs);
    EXPECT_EQ(model.gardenPlantId, u"-3"_qs);
    EXPECT_EQ(model.animalId, u"12"_qs);
    EXPECT_EQ(model.plantId, u"7"_qs);
    EXPECT_FALSE(model.lastModified.has_value());
    EXPECT_FALSE(model.isPublic);
    EXPECT_EQ(model.createdAt.timeSpec(), Qt::LocalTime);
    // The time is held in local time but compared in UTC, so the test gives the same result in
    // whatever time zone it runs.
    EXPECT_EQ(model.createdAt.toUTC(), QDateTime(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC));

    // Each bad row starts from a fresh copy with a single defect, so a throw can be traced to that
    // field: a missing user, an unreadable date, a title of the wrong type.
    Json missingUser = noteRow();
    missingUser.erase("user_id");
    EXPECT_THROW(NoteModel::fromJson(missingUser), hortana::domain::MapReadError);
    Json badDate = noteRow();
    badDate["created_at"] = "yesterday";
    EXPECT_THROW(NoteModel::fromJson(badDate), hortana::domain::MapReadError);
    Json badTitle = noteRow();
    badTitle["title"] = 3;
    EXPECT_THROW(NoteModel::fromJson(badTitle), hortana::domain::MapReadError);
}

TEST(NoteModelTest, TaskRepetitionAndNoteIdsFollowTheRowRules)
{
    // A null, empty or unknown repetition such as "fortnightly" reads as none and does not throw,
    // so one odd value does not make the task unreadable.
    struct Case { const char *stored; RepeatInterval expected; };
    const Case cases[] = {{nullptr, RepeatInterval::none}, {"", RepeatInterval::none},
                          {"fortnightly", RepeatInterval::none}, {"biweekly", RepeatInterval::biweekly}};
    for (const Case &c : cases)
        EXPECT_EQ(NoteTaskModel::fromJson(taskRow(c.stored)).repeatInterval, c.expected) << (c.stored ? c.stored : "null");

    NoteTaskModel task = NoteTaskModel::fromJson(taskRow("weekly"));
    EXPECT_EQ(task.id, u"5"_qs);
    EXPECT_EQ(task.noteId, u"41"_qs);
    // Task dates keep their zone: UTC in, UTC out.
    EXPECT_EQ(task.toJson()["due_date"], "2026-06-01T08:00:00.000Z");
    task.repeatInterval = RepeatInterval::none;
    // A repetition of none goes back as null and not as a word, which matches how a null is read.
    EXPECT_TRUE(task.toDb()["repeat_intervall"].is_null());
    // The database form leaves the id out, while toJson puts it last and as text: the 5 of the row
    // comes back as "5".
    EXPECT_FALSE(task.toDb().contains("id"));
    EXPECT_EQ(task.toJson().back(), "5");
    // A note id made on the device is not an integer, so it cannot be written as a link and
    // becomes null.
    task.noteId = u"3f1e2a60-0000-4000-8000-000000000001"_qs;
    EXPECT_TRUE(task.toJson()["note_id"].is_null());

    Json noDone = taskRow(nullptr);
    // Unlike the repetition, is_done has no default, and a row without it is refused.
    noDone.erase("is_done");
    EXPECT_THROW(NoteTaskModel::fromJson(noDone), hortana::domain::MapReadError);
}

TEST(NoteModelTest, PhotoRowsTakeTheImageUrlFirstAndAlwaysHaveATime)
{
    // Taken one second early, so a fallback to the current time still passes the comparisons below
    // if it is cut to whole seconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const NotePhotoModel both = NotePhotoModel::fromJson(
        Json::parse(R"({"id": 9, "note_id": 41, "image_url": "u/41/a.jpg", "photo_path": "old.jpg",
                        "upload_time": "2026-05-02T00:00:00Z", "user_id": "u-1"})"));
    // Both path fields are filled, and image_url wins over photo_path.
    EXPECT_EQ(both.photoPath, u"u/41/a.jpg"_qs);
    EXPECT_EQ(both.id, u"9"_qs);
    EXPECT_EQ(both.uploadTime.toUTC(), QDateTime(QDate(2026, 5, 2), QTime(0, 0), Qt::UTC));

    // An unreadable upload time falls back to the current time, where a note with an unreadable
    // created_at throws. The missing ids read as empty strings.
    const NotePhotoModel badTime =
        NotePhotoModel::fromJson(Json::parse(R"({"photo_path": "p.jpg", "upload_time": "soon"})"));
    EXPECT_GE(badTime.uploadTime, before);
    EXPECT_EQ(badTime.id, QString());
    EXPECT_EQ(badTime.noteId, QString());
    const NotePhotoModel noTime = NotePhotoModel::fromJson(Json::parse(R"({"photo_path": "p.jpg"})"));
    EXPECT_GE(noTime.uploadTime, before);
    // created_at is used when upload_time is absent, before the current time is considered.
    const NotePhotoModel createdOnly =
        NotePhotoModel::fromJson(Json::parse(R"({"photo_path": "p.jpg", "created_at": "2026-01-01T00:00:00Z"})"));
    EXPECT_EQ(createdOnly.uploadTime.toUTC().date(), QDate(2026, 1, 1));

    // A photo without a usable path is an error in all three forms: keys missing, both null, or an
    // empty string.
    for (const char *row : {R"({"id": 1})", R"({"image_url": null, "photo_path": null})", R"({"photo_path": ""})"}) {
        // Caught by hand because the start of the message is checked too. If nothing is thrown,
        // the failure names the row and the loop goes on to the next one.
        try {
            (void)NotePhotoModel::fromJson(Json::parse(row));
            ADD_FAILURE() << row;
        } catch (const std::logic_error &error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(u"NotePhotoModel.fromJson: Missing image_url / photo_path → "_qs));
        }
    }
    NotePhotoModel photo = both;
    photo.noteId = u"a-uuid"_qs;
    // The path is written as photo_path even though it was read from image_url. The device-made
    // note id becomes null, and neither the photo's id nor its upload time is sent.
    EXPECT_EQ(photo.toJson().dump(), R"({"note_id":null,"photo_path":"u/41/a.jpg","subtitle":null,"user_id":"u-1"})");
}

TEST(NoteModelTest, EqualityCoversTheDisplayNameAndFailuresCompareByMessage)
{
    // Both models come from the same row and differ in the display name alone, so the inequality
    // can have no other cause.
    NoteModel a = NoteModel::fromJson(noteRow(), std::nullopt, {}, u"ida"_qs);
    NoteModel b = NoteModel::fromJson(noteRow(), std::nullopt, {}, u"bob"_qs);
    EXPECT_NE(a, b);
    b.userDisplayName = u"ida"_qs;
    EXPECT_EQ(a, b);
    // The way to the entity and back must not lose anything that equality looks at.
    EXPECT_EQ(NoteModel::fromEntity(a.toEntity()), a);

    // Two separate objects with the same text: comparing the pointers would call them different,
    // sameFailure must not.
    const auto first = std::make_shared<const hortana::domain::note::ServerFailure>(u"down"_qs);
    const auto second = std::make_shared<const hortana::domain::note::ServerFailure>(u"down"_qs);
    const auto other = std::make_shared<const hortana::domain::note::ServerFailure>(u"up"_qs);
    EXPECT_TRUE(hortana::domain::sameFailure(first, second));
    EXPECT_FALSE(hortana::domain::sameFailure(first, other));
}

TEST(NoteModelTest, TheQueuedFormKeepsLinksTimesAndTheTask)
{
    Note note = NoteModel::fromJson(noteRow()).toEntity();
    note.id = u"3f1e2a60-0000-4000-8000-000000000001"_qs;
    // The 250 milliseconds show whether the queued form keeps fractions of a second. It is written
    // as local time without a zone, "2026-05-01T12:00:00.250", and must read back as the same
    // moment.
    note.createdAt = QDateTime(QDate(2026, 5, 1), QTime(12, 0, 0, 250), Qt::LocalTime);
    note.task = NoteTask{u""_qs, note.id, false, QDateTime(QDate(2026, 6, 1), QTime(8, 0), Qt::UTC), std::nullopt,
                         RepeatInterval::monthly, QDateTime(QDate(2026, 5, 1), QTime(9, 0), Qt::UTC)};
    const Json payload = hortana::infrastructure::notePayload(note);
    // The queued form keeps the device id as text, which the row from toJson does not carry at
    // all.
    EXPECT_EQ(payload["id"], note.id.toStdString());
    EXPECT_EQ(payload["gardenPlant_id"], -3);
    EXPECT_EQ(payload["created_at"], "2026-05-01T12:00:00.250");

    // Goes through text, so the payload is read from parsed JSON and not from the values still in
    // memory.
    const Note back = hortana::infrastructure::noteFromPayload(Json::parse(payload.dump()));
    EXPECT_EQ(back.gardenPlantId, u"-3"_qs);
    EXPECT_EQ(back.animalId, u"12"_qs);
    EXPECT_EQ(back.createdAt, note.createdAt);
    ASSERT_TRUE(back.task.has_value());
    EXPECT_EQ(back.task->repeatInterval, RepeatInterval::monthly);
    EXPECT_EQ(back.task->dueDate, note.task->dueDate);
    // The task keeps the device id of its note here, whereas NoteTaskModel::toJson would write
    // null for it.
    EXPECT_EQ(back.task->noteId, note.id);

    // Without an id the entry could not be tied to a note, so reading it throws and no id is made
    // up.
    Json noId = payload;
    noId.erase("id");
    EXPECT_THROW(hortana::infrastructure::noteFromPayload(noId), hortana::domain::MapReadError);
}
