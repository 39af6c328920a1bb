// The icon tables of plant uses: exact keys, table order, each asset read once per
// cache (missing ones too), and the list-valued plant attributes they are looked up by.
#include "services/export/feature_asset_cache.h"

#include <gtest/gtest.h>

namespace {

using hortana::services::FeatureAssetCache;
using hortana::services::IconGroup;

TEST(FeatureAssetCacheTest, DecodesListValuedAttributes)
{
    struct Case
    {
        std::optional<QString> text;
        QStringList items;
    };
    // Inside brackets both kinds of quotes are stripped, and the empty item after a trailing comma
    // is dropped. Spaces around the text and its items never count, so a text of spaces gives an
    // empty list, just as null does.
    const Case cases[] = {
        {u"[\"Fruit\", 'Seed', ]"_qs, {u"Fruit"_qs, u"Seed"_qs}},
        {u"Fruit, Seed"_qs, {u"Fruit"_qs, u"Seed"_qs}},
        {u"  [Fruit, Seed]  "_qs, {u"Fruit"_qs, u"Seed"_qs}},
        // Without "]" the last character stays.
        {u"[Fruit, Seed"_qs, {u"Fruit"_qs, u"Seed"_qs}},
        {u"[Fruit, Seed)"_qs, {u"Fruit"_qs, u"Seed)"_qs}},
        // Outside brackets quotes stay.
        {u"'Fruit', Seed"_qs, {u"'Fruit'"_qs, u"Seed"_qs}},
        {u"   "_qs, {}},
        {u"[]"_qs, {}},
        {u""_qs, {}},
        {std::nullopt, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FeatureAssetCache::decodeList(c.text), c.items) << c.text.value_or(u"null"_qs).toStdString();
}

TEST(FeatureAssetCacheTest, KeysMatchExactlyAndIconsComeInTableOrder)
{
    // Declared before the cache because the reader refers to it. The reader returns the path as
    // the icon's content, so a result shows which asset was asked for.
    QStringList reads;
    FeatureAssetCache cache([&reads](const QString &path) -> std::optional<QByteArray> {
        reads << path;
        return path.toUtf8();
    });
    // Lookup is case-sensitive: "fruit" finds nothing, although "Fruit" does.
    EXPECT_EQ(cache.iconFor(IconGroup::edible, u"Fruit"_qs), QByteArray("assets/icons/g-fruits.png"));
    EXPECT_EQ(cache.iconFor(IconGroup::edible, u"fruit"_qs), std::nullopt);
    EXPECT_EQ(cache.iconFor(IconGroup::edible, u"Storage"_qs), QByteArray("assets/icons/g-stroage.png"));
    EXPECT_EQ(cache.iconFor(IconGroup::poison, u"Poison"_qs), QByteArray("assets/icons/g-poison4a.png"));
    // Two keys of one asset: two pairs, in the table's order, one read.
    const auto icons = cache.iconsForKeys(IconGroup::other, {u"charcoal"_qs, u"ink"_qs, u"unknown"_qs});
    // Charcoal was asked for first, but ink stands earlier in the table and comes out first. The
    // unknown key adds no pair.
    ASSERT_EQ(icons.size(), 2);
    EXPECT_EQ(icons[0].first, u"ink"_qs);
    EXPECT_EQ(icons[1].first, u"charcoal"_qs);
    EXPECT_EQ(icons[0].second, icons[1].second);
    EXPECT_EQ(reads.count(u"assets/icons/b1h-ink-charcoal.png"_qs), 1);
    // Pins the table sizes, so an entry that is lost or added by accident is noticed.
    EXPECT_EQ(FeatureAssetCache::table(IconGroup::edible).size(), 16);
    EXPECT_EQ(FeatureAssetCache::table(IconGroup::medicinal).size(), 31);
    EXPECT_EQ(FeatureAssetCache::table(IconGroup::other).size(), 24);
}

TEST(FeatureAssetCacheTest, AMissingAssetIsTriedOnceAndLeftOut)
{
    int reads = 0;
    FeatureAssetCache cache([&reads](const QString &path) -> std::optional<QByteArray> {
        ++reads;
        // One asset is missing and the others exist, so a single cache shows both outcomes.
        if (path.endsWith(u"g-seeds.png"_qs))
            return std::nullopt;
        return QByteArray("png");
    });
    EXPECT_EQ(cache.iconFor(IconGroup::edible, u"Seed"_qs), std::nullopt);
    EXPECT_EQ(cache.iconFor(IconGroup::edible, u"Seed"_qs), std::nullopt);
    // The failed read is remembered like a successful one, so the second lookup does not call the
    // reader.
    EXPECT_EQ(reads, 1);
    const auto icons = cache.iconsForKeys(IconGroup::edible, {u"Seed"_qs, u"Fruit"_qs});
    ASSERT_EQ(icons.size(), 1);
    EXPECT_EQ(icons[0].first, u"Fruit"_qs);
    // Both lookups share one cache: the seed's failure is already known, so the fruit alone is
    // read and the count goes from 1 to 2.
    EXPECT_EQ(reads, 2);
    cache.warmupRatings();
    cache.warmupRatings();
    // The first warm-up reads four more assets, 2 + 4 = 6, and the second finds them in the cache.
    EXPECT_EQ(reads, 6);
}

} // namespace
