// Photo credits, the identification quota and the plant of the day.
#include "domain/plant/day_plant.h"
#include "domain/plant/plant_photo_credit.h"
#include "domain/plant/plantnet_quota.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

namespace {

Json creditRow()
{
    return Json::parse(R"({"plant_id": 12, "image_category": "card", "filename": "a.jpg",
                           "license": "CC-BY-SA-4.0", "author": "A. Smith", "source_url": "https://x",
                           "provider": "wikimedia", "attribution_required": false,
                           "license_url": null, "title": "Apple"})");
}

QString lineFor(const char *author, const char *license, const char *provider)
{
    Json row = creditRow();
    row["author"] = author ? Json(author) : Json(nullptr);
    row["license"] = license;
    row["provider"] = provider;
    return PlantPhotoCredit::fromJson(row)->attributionLine();
}

} // namespace

TEST(PlantPhotoCreditTest, ReadsACreditRow)
{
    const PlantCreditPtr credit = PlantPhotoCredit::fromJson(creditRow());
    EXPECT_EQ(credit->plantId(), 12);
    EXPECT_EQ(credit->imageCategory(), u"card");
    EXPECT_EQ(credit->author(), u"A. Smith"_qs);
    EXPECT_FALSE(credit->attributionRequired());

    Json minimal = creditRow();
    for (const char *key : {"author", "source_url", "provider", "attribution_required", "license_url", "title"})
        minimal.erase(key);
    minimal["plant_id"] = 12.9;
    const PlantCreditPtr defaults = PlantPhotoCredit::fromJson(minimal);
    EXPECT_EQ(defaults->plantId(), 12);
    EXPECT_EQ(defaults->author(), std::nullopt);
    EXPECT_EQ(defaults->sourceUrl(), u"");
    EXPECT_EQ(defaults->provider(), u"");
    EXPECT_TRUE(defaults->attributionRequired());
}

TEST(PlantPhotoCreditTest, RefusesRowsThatDoNotFit)
{
    const struct { const char *key; Json value; } cases[] = {
        {"filename", nullptr}, {"license", 4},        {"title", 3},       {"license_url", true},
        {"plant_id", "12"},    {"plant_id", 1e300},   {"plant_id", nullptr}, {"attribution_required", "yes"},
    };
    for (const auto &c : cases) {
        Json row = creditRow();
        row[c.key] = c.value;
        EXPECT_THROW((void)PlantPhotoCredit::fromJson(row), MapReadError) << c.key << " " << c.value.dump();
    }
}

TEST(PlantPhotoCreditTest, AttributionLine)
{
    EXPECT_EQ(lineFor("A. Smith", "CC-BY-SA-4.0", "wikimedia"), u"📷 A. Smith · CC-BY SA 4.0 · Wikimedia Commons");
    EXPECT_EQ(lineFor("   ", "CC0-1.0", "inaturalist"), u"📷 CC0 1.0 · iNaturalist");
    EXPECT_EQ(lineFor(nullptr, "MIT", ""), u"📷 MIT · ?");
    EXPECT_EQ(lineFor(" Jo ", "PD", "Wikimedia"), u"📷 Jo · PD · Wikimedia");
}

TEST(PlantnetQuotaTest, ReadsCountsTolerantly)
{
    const struct { Json limit; qint64 expected; } cases[] = {
        {25, 25}, {"25", 25}, {nullptr, 0}, {"many", 0}, {25.0, 0}, {true, 0}, {"99999999999999999999", 0},
    };
    for (const auto &c : cases) {
        Json map = Json::object();
        map["limit"] = c.limit;
        map["remaining"] = c.limit;
        const PlantnetQuota quota = PlantnetQuota::fromJson(map);
        EXPECT_EQ(quota.limit(), c.expected) << c.limit.dump();
        EXPECT_EQ(quota.remaining(), c.expected) << c.limit.dump();
    }
    EXPECT_EQ(PlantnetQuota::fromJson(Json::object()).limit(), 0);
    EXPECT_EQ(PlantnetQuota::fromJson(Json::array()).limit(), 0);
}

TEST(PlantnetQuotaTest, ResetTimeOnlyWhenItParses)
{
    const auto resetAt = [](Json value) {
        Json map = Json::object();
        map["reset_at"] = std::move(value);
        return PlantnetQuota::fromJson(map).resetAt();
    };
    const auto reset = resetAt("2026-12-14T01:09:37.250731Z");
    ASSERT_TRUE(reset.has_value());
    EXPECT_EQ(reset->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(reset->toUTC(), QDateTime(QDate(2026, 12, 14), QTime(1, 9, 37, 250), Qt::UTC));
    EXPECT_EQ(resetAt("2026-12-14 03:00:00+02:00")->toUTC(), QDateTime(QDate(2026, 12, 14), QTime(1, 0), Qt::UTC));
    for (const Json &bad : {Json(""), Json("tomorrow"), Json("2026-02-30T00:00:00Z"), Json(5), Json(nullptr)})
        EXPECT_EQ(resetAt(bad), std::nullopt) << bad.dump();
}

TEST(DayPlantTest, EqualByIdAndPlant)
{
    const Plant apple(1, u"Apfel"_qs, u"Malus"_qs);
    EXPECT_EQ(DayPlant(3, apple), DayPlant(3, apple.copyWith()));
    EXPECT_NE(DayPlant(3, apple), DayPlant(4, apple));
    EXPECT_NE(DayPlant(3, apple), DayPlant(3, Plant(2, u"Apfel"_qs, u"Malus"_qs)));
}
