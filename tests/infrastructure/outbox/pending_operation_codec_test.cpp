// Stored forms of the queued operations: merge keys, payloads read back, and what the
// codec refuses.
#include "domain/core/map_reader.h"
#include "infrastructure/repositories/outbox/group_operations.h"
#include "infrastructure/repositories/outbox/pending_operation_codec.h"

#include <gtest/gtest.h>

using namespace hortana::infrastructure;
using Json = PendingOperation::Json;

namespace {

// Pins how queued operations are stored and read back. An operation gives its type name and a map
// of its fields; PendingOperationCodec derives a merge key from it, and fromMap rebuilds it from
// type and map, throwing when either cannot be read. The note built here feeds the tests with
// three links held as texts: a negative number, a positive one and a text that is no number. The
// tests share no other state, so they can run in any order.
hortana::domain::Note noteWithLinks()
{
    hortana::domain::Note note;
    note.id = u"0b8f1c52-9d1e-4c4b-a4a4-000000000001"_qs;
    note.userId = u"alice"_qs;
    note.title = u"Pruning"_qs;
    note.createdAt = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    note.gardenPlantId = u"-3"_qs;
    note.animalId = u"12"_qs;
    note.plantId = u"not a number"_qs;
    return note;
}

TEST(PendingOperationCodecTest, MergeKeysNameTheTypeAndTheTarget)
{
    struct Case
    {
        std::shared_ptr<const PendingOperation> operation;
        // Empty for operations that carry no merge key, such as adding a note, a photo or a group:
        // two of those must not be taken for the same entry.
        std::optional<QString> key;
    };
    // The key holds the type and the target, not the values being sent. Both highscore cases carry
    // 3 points and a time, yet neither shows in the key; a missing name leaves the part after the
    // colon empty. In the same way the position 3 of the group link is left out of
    // "addPlantToGroup:-1:5", while the temporary-looking negative id stays as it is.
    const Case cases[] = {
        {std::make_shared<PendingRemoveGardenPlantOperation>(9), u"removeGardenPlant:9"_qs},
        {std::make_shared<PendingEditGardenPlantOperation>(9), u"editGardenPlant:9"_qs},
        {std::make_shared<PendingRemoveGardenOperation>(4), u"removeGarden:4"_qs},
        {std::make_shared<PendingDeleteNoteOperation>(u"n1"_qs), u"deleteNote:n1"_qs},
        {std::make_shared<PendingUpdateNoteOperation>(noteWithLinks()),
         u"updateNote:0b8f1c52-9d1e-4c4b-a4a4-000000000001"_qs},
        {std::make_shared<PendingUpdateHighscoreOperation>(3, std::nullopt, QDateTime::currentDateTime()),
         u"updateHighscore:"_qs},
        {std::make_shared<PendingUpdateHighscoreOperation>(3, u"relate"_qs, QDateTime::currentDateTime()),
         u"updateHighscore:relate"_qs},
        {std::make_shared<PendingAddNoteOperation>(noteWithLinks()), std::nullopt},
        {std::make_shared<PendingAddNotePhotoOperation>(PendingAddNotePhotoOperation::Fields{}), std::nullopt},
        {std::make_shared<PendingAddGroupOperation>(-2), std::nullopt},
        {std::make_shared<PendingRemoveGroupOperation>(8), u"removeGroup:8"_qs},
        // A newer position of one link replaces the queued one; a removal of it is another entry.
        {std::make_shared<PendingAddPlantToGroupOperation>(-1, 5, 3), u"addPlantToGroup:-1:5"_qs},
        {std::make_shared<PendingRemovePlantFromGroupOperation>(-1, 5), u"removePlantFromGroup:-1:5"_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PendingOperationCodec::dedupKey(*c.operation), c.key) << c.operation->type().toStdString();
}

TEST(PendingOperationCodecTest, EveryTypeReadsBackWhatItWrote)
{
    // One operation of each type the codec is expected to rebuild here, with fixed times instead
    // of the current one so that a failing text is the same on each run.
    const std::shared_ptr<const PendingOperation> operations[] = {
        std::make_shared<PendingRemoveGardenPlantOperation>(9),
        std::make_shared<PendingEditGardenPlantOperation>(9),
        std::make_shared<PendingRemoveGardenOperation>(4),
        std::make_shared<PendingDeleteNoteOperation>(u"n1"_qs),
        std::make_shared<PendingUpdateHighscoreOperation>(3, std::nullopt, QDateTime(QDate(2026, 1, 2), QTime(3, 4), Qt::UTC)),
        std::make_shared<PendingAddNoteOperation>(noteWithLinks()),
        std::make_shared<PendingUpdateNoteOperation>(noteWithLinks()),
        std::make_shared<PendingAddNotePhotoOperation>(PendingAddNotePhotoOperation::Fields{
            u"p1"_qs, u"n1"_qs, u"alice"_qs, u"/photos/a.jpg"_qs, std::nullopt, u"alice/n1/a.jpg"_qs}),
        std::make_shared<PendingAddGroupOperation>(-2),
        std::make_shared<PendingRemoveGroupOperation>(8),
        std::make_shared<PendingAddPlantToGroupOperation>(-1, 5, 3),
        std::make_shared<PendingRemovePlantFromGroupOperation>(4, 5),
    };
    for (const auto &operation : operations) {
        // Writing the map to text and parsing it again puts the payload through the form it would
        // have as stored JSON, so a value that only survives in memory would show up as a
        // difference.
        const Json payload = Json::parse(operation->toMap().dump());
        const auto read = PendingOperationCodec::fromMap(operation->type(), payload);
        EXPECT_EQ(read->type(), operation->type());
        // The texts are compared instead of the Json values because Json counts 2 and 2.0 as
        // equal, while their dumps differ.
        EXPECT_EQ(read->toMap().dump(), operation->toMap().dump()) << operation->type().toStdString();
    }
    // An edit and a remove of one plant store the same map; only the type tells them apart.
    EXPECT_EQ(PendingEditGardenPlantOperation(9).toMap(), PendingRemoveGardenPlantOperation(9).toMap());
}

TEST(PendingOperationCodecTest, ANoteReadBackKeepsItsLinksAsTexts)
{
    const PendingAddNoteOperation operation(noteWithLinks());
    const Json payload = operation.toMap();
    // The link texts are stored as numbers: "-3" becomes -3, and "not a number" becomes null
    // instead of failing the whole note. Reading back turns the numbers into texts again.
    EXPECT_EQ(payload["gardenPlant_id"], -3);
    EXPECT_EQ(payload["plant_id"], nullptr);
    const auto read = PendingOperationCodec::fromMap(u"addNote"_qs, payload);
    // A cast to a reference throws std::bad_cast when the codec built another type, so the checks
    // below never read from a wrong object.
    const auto &note = dynamic_cast<const PendingAddNoteOperation &>(*read).note();
    EXPECT_EQ(note.gardenPlantId, u"-3"_qs);
    EXPECT_EQ(note.animalId, u"12"_qs);
    EXPECT_EQ(note.createdAt, noteWithLinks().createdAt);
    EXPECT_FALSE(note.task);
}

TEST(PendingOperationCodecTest, UnknownTypesAndUnreadablePayloadsAreRefused)
{
    try {
        (void)PendingOperationCodec::fromMap(u"teleportGarden"_qs, Json::object());
        // Reached only when fromMap returned instead of throwing; any other exception type is not
        // caught here and fails the test as well.
        FAIL();
    } catch (const UnknownPendingOpType &error) {
        EXPECT_STREQ(error.what(), "Unknown pending op type: teleportGarden");
    }
    // Each payload must stay valid JSON under a known type. Json::parse runs inside EXPECT_THROW
    // and its errors are std::exceptions too, so a malformed text would satisfy the check without
    // reaching the codec. The cases cover a missing key, a number sent as text, a text sent as
    // number, an unreadable date, an incomplete note and an array in place of an object.
    const std::pair<const char *, const char *> bad[] = {
        {"removeGardenPlant", "{}"},
        {"removeGardenPlant", "{\"gardenPlantId\":\"5\"}"},
        {"deleteNote", "{\"noteId\":5}"},
        {"updateHighscore", "{\"points\":1,\"earnedAt\":\"yesterday\"}"},
        {"addNote", "{\"id\":\"n\",\"user_id\":\"u\"}"},
        {"removeGarden", "[1]"},
    };
    for (const auto &[type, payload] : bad)
        EXPECT_THROW((void)PendingOperationCodec::fromMap(QString::fromLatin1(type), Json::parse(payload)),
                     std::exception)
            << type << " " << payload;
}

} // namespace
