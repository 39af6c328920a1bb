// The field provenance of a catalogue upsert: which values count as changed,
// the change entries' text, and the merged metadata object.
#include "infrastructure/repositories/plant/plant_provenance.h"

#include <gtest/gtest.h>

#include <stdexcept>

using hortana::infrastructure::PlantProvenance;
using Json = PlantProvenance::Json;

namespace {

// Tests how a catalogue upsert records which fields a user changed. merge compares the sent
// payload with the stored row through looseEquals, writes each difference as an "old → new" text
// made with fmtMeta, and puts the entries under the user's key in the row's metadata. The result
// holds that metadata and the number of changed fields. Payloads, user keys and the minute stamp
// come from helpers tested last. This stamp has no seconds, which is the form minuteStamp
// produces.
const QDateTime Stamp(QDate(2025, 3, 1), QTime(14, 7), Qt::UTC);

Json row(std::initializer_list<std::pair<const char *, Json>> fields)
{
    Json map = Json::object();
    for (const auto &[key, value] : fields)
        map[key] = value;
    return map;
}

} // namespace

TEST(PlantProvenanceTest, LooseEqualityOfStoredAndSentValues)
{
    struct Case
    {
        const char *name;
        Json a;
        Json b;
        bool equal;
    };
    // Null and empty text count as the same absence in both directions, but null and 0 differ,
    // since 0 is a value someone can enter. Texts that spell a number or a flag equal that number
    // or flag, whereas plain texts are compared with their case.
    const std::vector<Case> cases{
        {"both null", Json(), Json(), true},
        {"null and empty text", Json(), "", true},
        {"empty text and null", "", Json(), true},
        {"null and a text", Json(), "Quercus", false},
        {"null and zero", Json(), 0, false},
        {"2 and 2.0", 2, 2.0, true},
        {"text 3 and number 3", "3", 3, true},
        {"text 3.50 and 3.5", "3.50", 3.5, true},
        {"2 and 3", 2, 3, false},
        {"text true and flag true", "true", true, true},
        {"flag false and flag true", false, true, false},
        {"case counts", "Rosaceae", "rosaceae", false},
        {"same text", "Rosaceae", "Rosaceae", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlantProvenance::looseEquals(c.a, c.b), c.equal);
    }
}

TEST(PlantProvenanceTest, ValueTextsOfChangeEntries)
{
    // Null and empty text share one sign, in line with looseEquals treating them as equal.
    EXPECT_EQ(PlantProvenance::fmtMeta(Json()), u"∅"_qs);
    EXPECT_EQ(PlantProvenance::fmtMeta(""), u"∅"_qs);
    EXPECT_EQ(PlantProvenance::fmtMeta(2.5), u"2.5"_qs);
    EXPECT_EQ(PlantProvenance::fmtMeta(7), u"7"_qs);
    EXPECT_EQ(PlantProvenance::fmtMeta(false), u"false"_qs);
    EXPECT_EQ(PlantProvenance::fmtMeta("Quercus"), u"Quercus"_qs);
}

TEST(PlantProvenanceTest, NewRowGetsTheThreeEmptyObjectsAndNoUserKey)
{
    const Json payload = row({{"id", 12}, {"family", "Fagaceae"}});
    // Without a stored row there is nothing to compare with, so none of the sent fields counts as
    // a change.
    const auto merged = PlantProvenance::merge(std::nullopt, payload, u"user_filled-u1"_qs, Stamp);
    EXPECT_EQ(merged.diffSize, 0);
    EXPECT_EQ(merged.metadata,
              Json::parse(R"({"ai_filled": {}, "default_filled": {}, "existing_filled": {}})"));
}

TEST(PlantProvenanceTest, ChangedFieldsOfAnExistingRowGoUnderTheUserKey)
{
    // The stored row differs from the payload in id and date as well, which must not be counted.
    // It has no kwh_per_rm at all, to show how a missing key compares.
    const Json existing = row({{"id", 12},
                               {"date", "2020-01-01T00:00:00Z"},
                               {"family", "Rosaceae"},
                               {"height", 2},
                               {"habitat", Json()},
                               {"distribution", Json()},
                               {"evergreen", "true"},
                               {"metadata", Json::parse(R"({"ai_filled": {"height": "AI"}, "source": "import",
                                                            "user_filled-u1": {"width": "1 → 2"}})")}});
    const Json payload = row({{"id", 99},
                              {"date", "2025-03-01T14:07:00.000Z"},
                              {"family", "Fagaceae"},
                              {"height", 2.0},
                              {"habitat", ""},
                              {"distribution", "Quercus"},
                              {"evergreen", true},
                              {"kwh_per_rm", 0}});
    const auto merged = PlantProvenance::merge(existing, payload, u"user_filled-u1"_qs, Stamp);
    // height (2 and 2.0), habitat (null and "") and evergreen ("true" and true) are loosely equal,
    // and id and date are passed over. That leaves family, distribution and kwh_per_rm. The last
    // one is missing in the stored row and counts as null, so sending 0 is a change, written "∅ →
    // 0". The added last_update is not part of the count.
    EXPECT_EQ(merged.diffSize, 3);
    // Other keys stay; the user's earlier entry is replaced whole.
    EXPECT_EQ(merged.metadata, Json::parse(R"({
        "ai_filled": {"height": "AI"}, "source": "import",
        "user_filled-u1": {"family": "Rosaceae → Fagaceae", "distribution": "∅ → Quercus", "kwh_per_rm": "∅ → 0",
                           "last_update": "2025-03-01T14:07:00.000Z"},
        "default_filled": {}, "existing_filled": {}})"));
}

TEST(PlantProvenanceTest, NothingChangedKeepsTheUsersEarlierEntry)
{
    const Json earlier = Json::parse(R"({"family": "Rosaceae → Fagaceae", "last_update": "2024-01-01T00:00:00.000Z"})");
    Json meta = Json::object();
    meta["user_filled-u1"] = earlier;
    const Json existing = row({{"id", 12}, {"family", "Fagaceae"}, {"metadata", meta}});
    const auto merged =
        PlantProvenance::merge(existing, row({{"id", 12}, {"family", "Fagaceae"}}), u"user_filled-u1"_qs, Stamp);
    EXPECT_EQ(merged.diffSize, 0);
    // With no difference the entry is left as it was, including its old last_update, so saving an
    // unchanged plant does not erase the record of the earlier edit.
    EXPECT_EQ(merged.metadata["user_filled-u1"], earlier);
}

TEST(PlantProvenanceTest, StoredMetadataThatIsNoObjectFailsTheMerge)
{
    const Json existing = row({{"id", 12}, {"metadata", "broken"}});
    // Other people's entries live in the same object, so a stored text is refused instead of being
    // replaced by a fresh object.
    EXPECT_THROW((void)PlantProvenance::merge(existing, row({{"id", 12}}), u"k"_qs, Stamp), std::invalid_argument);
    // Null counts as none.
    const Json empty = row({{"id", 12}, {"metadata", Json()}});
    EXPECT_NO_THROW((void)PlantProvenance::merge(empty, row({{"id", 12}}), u"k"_qs, Stamp));
}

TEST(PlantProvenanceTest, PayloadAndKeys)
{
    EXPECT_EQ(PlantProvenance::userKey(u"5f1c"_qs), u"user_filled-5f1c"_qs);
    // Without a user id the changes still get a key, one shared by all such upserts.
    EXPECT_EQ(PlantProvenance::userKey(std::nullopt), u"user_filled-unknown_user"_qs);
    // Seconds and milliseconds are cut off, not rounded: 14:07:59.999 becomes 14:07.
    EXPECT_EQ(PlantProvenance::minuteStamp(QDateTime(QDate(2025, 3, 1), QTime(14, 7, 59, 999), Qt::UTC)), Stamp);

    const hortana::domain::Plant plant(12, u"Stiel-Eiche"_qs, u"Quercus robur"_qs);
    const Json payload = PlantProvenance::payload(plant, Stamp);
    EXPECT_EQ(payload["date"], "2025-03-01T14:07:00.000Z");
    EXPECT_EQ(payload["id"], 12);
    EXPECT_EQ(payload["name_latin"], "Quercus robur");
    // The key must be there although this plant sets no such text.
    EXPECT_TRUE(payload.contains("agroforestry_services"));
    // Image fields, metadata and the misspelt agroforestry key must stay out of what is sent.
    // PlantModel::toMap does write the misspelt key, so a payload built from that map has to drop
    // it.
    for (const auto &[key, value] : payload.items()) {
        EXPECT_FALSE(QString::fromStdString(key).startsWith(u"image_"_qs)) << key;
        EXPECT_NE(key, "agrofrestry_services");
        EXPECT_NE(key, "metadata");
    }
}
