// The plant row model: its tolerant readers, the cloud row keys it reads
// (localized texts, the misspelt agroforestry key), the NULL log lines, the
// strict fields that fail a row, and the round trips through the local row.
#include "infrastructure/models/plant/plant_model.h"

#include "domain/core/logger.h"
#include "support/captured_logs.h"

#include <gtest/gtest.h>

#include <cmath>

using hortana::domain::Json;
using hortana::domain::MapReadError;
using hortana::domain::Number;
using hortana::infrastructure::PlantModel;
using hortana::test::CapturedLogs;

namespace {

// Drives PlantModel from raw JSON to its other forms. The single-value readers are tested first,
// since they turn loosely typed cloud values into flags, numbers, texts and dates. Then whole rows
// go through fromMap, including the log lines it writes and the fields that make it throw. The
// last tests follow a model into the domain plant, the local row companion and back to a map. The
// warnings are remembered per plant id across the program, so a test counting log lines needs ids
// of its own.
Json value(const char *json)
{
    return Json::parse(json);
}

} // namespace

TEST(PlantModelReaderTest, ReadersFollowTheirTables)
{
    struct Case
    {
        const char *json; // nullptr: missing key
        bool safeBool;
        qint64 safeInt;
        std::optional<qint64> safeIntNull;
    };
    // Text is trimmed and its case ignored for the flag " YES ", yet "y" alone is not a yes.
    // Halves round away from zero: "2.5" gives 3 and -2.5 gives -3. The two integer readers differ
    // only where there is no number, as with "abc", true or a missing key: safeInt gives 0 and
    // safeIntNull gives nothing. A stored 0 stays a 0 in both. The text " 7 " is the number 7 but
    // not a true flag, unlike the number 2.
    const Case cases[] = {
        {"\" YES \"", true, 0, std::nullopt}, {"\"y\"", false, 0, std::nullopt}, {"\"no\"", false, 0, std::nullopt},
        {"\"0\"", false, 0, 0},               {"\"\"", false, 0, std::nullopt},  {"\"t\"", true, 0, std::nullopt},
        {"2", true, 2, 2},                    {"0.0", false, 0, 0},              {nullptr, false, 0, std::nullopt},
        {"\"2.5\"", false, 3, 3},             {"-2.5", true, -3, -3},            {"2.5", true, 3, 3},
        {"\"abc\"", false, 0, std::nullopt},  {"true", true, 0, std::nullopt},   {"\" 7 \"", false, 7, 7},
    };
    for (const Case &c : cases) {
        const Json parsed = c.json ? value(c.json) : Json();
        // A missing key is handed over as a null pointer, which is how the readers tell it apart
        // from a value.
        const Json *v = c.json ? &parsed : nullptr;
        const std::string label = c.json ? c.json : "missing";
        EXPECT_EQ(PlantModel::safeBool(v), c.safeBool) << label;
        EXPECT_EQ(PlantModel::safeInt(v), c.safeInt) << label;
        EXPECT_EQ(PlantModel::safeIntNull(v), c.safeIntNull) << label;
    }
}

TEST(PlantModelReaderTest, NumbersKeepTheirKindAndTextsReadAsNumbers)
{
    const Json thousand = value("\"1e3\"");
    // The exponent makes the text a real number although its value is whole, while "7" and 3
    // remain integers.
    EXPECT_TRUE(PlantModel::safeNum(&thousand).isReal());
    EXPECT_EQ(PlantModel::safeNum(&thousand), Number(1000.0));
    const Json seven = value("\"7\"");
    EXPECT_TRUE(PlantModel::safeNum(&seven).isInteger());
    const Json three = value("3");
    EXPECT_TRUE(PlantModel::safeNum(&three).isInteger());
    EXPECT_EQ(PlantModel::safeNum(nullptr), Number(0));
    const Json five = value("5");
    // The text keeps the kind of the number: 5 has no decimals, 2.0 keeps its ".0".
    EXPECT_EQ(PlantModel::safeString(&five), u"5"_qs);
    const Json two = value("2.0");
    EXPECT_EQ(PlantModel::safeString(&two), u"2.0"_qs);
    EXPECT_EQ(PlantModel::safeString(nullptr), QString());
    // A text that names no finite number cannot be rounded: the row fails.
    const Json nan = value("\"NaN\"");
    EXPECT_THROW((void)PlantModel::safeInt(&nan), MapReadError);
    const Json date = value("\"2026-03-01T12:00:00Z\"");
    // An assertion that stops the test, because the next check dereferences the result.
    ASSERT_TRUE(PlantModel::safeDate(&date));
    EXPECT_EQ(PlantModel::safeDate(&date)->toUTC(), QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC));
}

TEST(PlantModelFromMapTest, AnIncompleteRowWarnsOnceInOneLineAndGivesReaderDefaults)
{
    // Plant ids no other test of this program reads: each row warns only the first time.
    CapturedLogs log;
    const PlantModel model = PlantModel::fromMap(value(R"({"id": 987601})"));
    EXPECT_TRUE(log.errors().isEmpty()) << log.errors().join(u'\n').toStdString();
    QStringList lines = log.all();
    ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
    // Only the end of the line is compared, leaving the logger free to put something in front. All
    // twelve missing fields must stand in one line, in this order.
    EXPECT_TRUE(lines.front().endsWith(u"NULL detected in required INT fields 'growsize', 'frostresistance_min', "
                                       "'frostresistance_max', 'shadowtolerance', 'moisttolerance_max', "
                                       "'moisttolerance_min', 'soilfertility', 'growrate', 'nectar', 'pollen', "
                                       "'age_max', 'fruits_after_years' for plant ID 987601"_qs))
        << lines.front().toStdString();
    EXPECT_EQ(model.id, 987601);
    EXPECT_EQ(model.name_common, QString());
    EXPECT_FALSE(model.leafs);
    EXPECT_FALSE(model.nectar);
    // The field is optional, yet a missing value reads as 0 and not as nothing.
    EXPECT_EQ(model.kwh_per_rm, 0);
    EXPECT_FALSE(model.price_per_kg);

    // Read again (the next download, a search), the same plant's row says nothing more at the
    // default level; another plant's row warns for itself.
    CapturedLogs again;
    (void)PlantModel::fromMap(value(R"({"id": 987601, "growrate": null})"));
    // Gives eleven of the twelve required fields, leaving out growrate. Together with the repeated
    // 987601 that makes three reads after the first, and only the first read of 987602 may log.
    const Json withoutGrowrate = value(R"({"id": 987602, "growsize": 1, "frostresistance_min": 1, "frostresistance_max": 1,
        "shadowtolerance": 1, "moisttolerance_max": 1, "moisttolerance_min": 1, "soilfertility": 1,
        "nectar": 1, "pollen": 1, "age_max": 1, "fruits_after_years": 1})");
    (void)PlantModel::fromMap(withoutGrowrate);
    (void)PlantModel::fromMap(withoutGrowrate);
    lines = again.all();
    ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.front().endsWith(u"NULL detected in required INT fields 'growrate' for plant ID 987602"_qs))
        << lines.front().toStdString();
}

TEST(PlantModelFromMapTest, TranslatedTextsComeOnlyFromLocalizedKeys)
{
    // The plain "Apple" and "plain" lose to their localized partners, and edible_text stays unset
    // because it has no localized key at all.
    const PlantModel model = PlantModel::fromMap(value(R"({
        "id": 12, "name_common": "Apple", "localized_name_common": "Kultur-Apfel",
        "habitat": "plain", "localized_habitat": "Wälder", "edible_text": "plain only"})"));
    EXPECT_EQ(model.name_common, u"Kultur-Apfel"_qs);
    EXPECT_EQ(model.habitat, u"Wälder"_qs);
    EXPECT_FALSE(model.edible_text);

    const PlantModel plain = PlantModel::fromMap(value(R"({"id": 3, "name_common": "Apple"})"));
    // There is no fallback to the untranslated name: it stays empty.
    EXPECT_EQ(plain.name_common, QString());
}

TEST(PlantModelFromMapTest, AgroforestryFallsBackToTheMisspeltKey)
{
    // A null under the correct spelling counts as missing, so the misspelt key is used; a text
    // there wins over it, as the next check shows.
    EXPECT_EQ(PlantModel::fromMap(value(R"({"agroforestry_services": null, "agrofrestry_services": "shade"})"))
                  .agroforestry_services,
              u"shade"_qs);
    EXPECT_EQ(PlantModel::fromMap(value(R"({"agroforestry_services": "wind", "agrofrestry_services": "shade"})"))
                  .agroforestry_services,
              u"wind"_qs);
    // toMap writes the text under both spellings, so a reader of either key finds it.
    const Json map = PlantModel::fromMap(value(R"({"agrofrestry_services": "shade"})")).toMap();
    EXPECT_EQ(map["agroforestry_services"], "shade");
    EXPECT_EQ(map["agrofrestry_services"], "shade");
}

TEST(PlantModelFromMapTest, WrongKindsInStrictFieldsFailTheRow)
{
    // These fields do not go through the tolerant readers: the text "4" is refused here although
    // safeInt would take such a text. The last check shows that the same keys pass with the right
    // kinds.
    EXPECT_THROW((void)PlantModel::fromMap(value(R"({"edibility_rating_zd": "4"})")), MapReadError);
    EXPECT_THROW((void)PlantModel::fromMap(value(R"({"subtitle_common": 5})")), MapReadError);
    EXPECT_THROW((void)PlantModel::fromMap(value("[1, 2]")), MapReadError);
    EXPECT_NO_THROW((void)PlantModel::fromMap(value(R"({"edibility_rating_zd": 4, "subtitle_common": "x"})")));
}

TEST(PlantModelConversionTest, ImageLinksSplitAndJoinAndTheCompanionStampsNow)
{
    PlantModel model = PlantModel::fromMap(value(R"({"id": 7, "name_latin": "Malus domestica",
        "image_card_url": "a,,b,", "image_leaf_url": "x, y", "height": 3, "kwh_per_rm": null})"));
    const auto plant = model.toDomain();
    // Splitting at commas drops empty parts but does not trim: "a,,b," gives "a" and "b", while
    // "x, y" keeps the blank before "y". Joining again gives "a,b", so the original text is not
    // restored exactly.
    EXPECT_EQ(plant.image_card_url(), (QStringList{u"a"_qs, u"b"_qs}));
    EXPECT_EQ(plant.image_leaf_url(), (QStringList{u"x"_qs, u" y"_qs}));
    EXPECT_TRUE(plant.image_bark_url().isEmpty());
    EXPECT_EQ(plant.kwh_per_rm(), 0);

    const PlantModel back = PlantModel::fromDomain(plant);
    EXPECT_EQ(back.image_card_url, u"a,b"_qs);
    EXPECT_EQ(back.image_bark_url, QString()) << "an empty list is the empty text, not null";

    // An old date and a cleared kwh_per_rm are set on purpose: the companion must carry the
    // current time instead of 2001, and 0 instead of nothing.
    model.date = QDateTime(QDate(2001, 1, 1), QTime(0, 0));
    model.kwh_per_rm = std::nullopt;
    // One second earlier, so that a stamp stored with less precision than the clock still passes.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const auto companion = model.toCompanion();
    EXPECT_GE(companion.date.value(), before);
    EXPECT_EQ(companion.kwhPerRm.value(), 0);
    EXPECT_EQ(companion.height.value(), 3.0);
    EXPECT_TRUE(companion.image_card.present());
}

TEST(PlantModelConversionTest, EqualityLeavesOutDateAndImages)
{
    PlantModel a = PlantModel::fromMap(value(R"({"id": 1, "leafs": true})"));
    PlantModel b = a;
    b.date = QDateTime::currentDateTime();
    b.image_card = u"x.jpg"_qs;
    b.image_fruit_url = u"https://example.org/x"_qs;
    EXPECT_EQ(a, b);
    // Models that compare equal must also hash equal, so the hash has to leave out the same fields
    // as the comparison.
    EXPECT_EQ(a.hash(), b.hash());
    b.leafs = false;
    EXPECT_NE(a, b);
    const Json map = a.toMap();
    EXPECT_FALSE(map.contains("image_card"));
    // The exact number of keys, with id among them because it is 1 here. A field added to or
    // removed from toMap changes this count; an id of 0 is left out of the map, as checked below.
    EXPECT_EQ(map.size(), 129u);
    a.id = 0;
    EXPECT_FALSE(a.toMap().contains("id"));
}
