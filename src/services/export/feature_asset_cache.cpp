// The icon tables of plant uses and the cache of their assets.
#include "services/export/feature_asset_cache.h"

#include "domain/core/logger.h"
#include "services/pdf/pdf_fonts.h"

namespace hortana::services {

namespace {

using Table = QList<std::pair<QString, QString>>;

// Maps coded plant uses to icon paths and hands out the icon bytes, reading each path through the
// reader once per cache. Lookups go from a group's table to a path and then through loadPath, the
// one place that calls the reader and fills the shared hash of results. The tables are lists, not
// hashes, because their row order is also the order in which icons are returned. Decoding list
// texts stands apart from this and touches no cache; the strings it yields have the form of the
// keys the lookups take.
Table edibleTable()
{
    // "g-stroage" is the asset's name.
    return {
        {u"Fruit"_qs, u"assets/icons/g-fruits.png"_qs},      {u"Seed"_qs, u"assets/icons/g-seeds.png"_qs},
        {u"Sap"_qs, u"assets/icons/g-sap.png"_qs},           {u"Bark"_qs, u"assets/icons/g-bark.png"_qs},
        {u"Leaves"_qs, u"assets/icons/g-shoots.png"_qs},     {u"Flower"_qs, u"assets/icons/g-flower.png"_qs},
        {u"Root"_qs, u"assets/icons/g-roots.png"_qs},        {u"Raw"_qs, u"assets/icons/g-raw.png"_qs},
        {u"Juice"_qs, u"assets/icons/g-juice.png"_qs},       {u"Flour"_qs, u"assets/icons/g-flour.png"_qs},
        {u"Oil"_qs, u"assets/icons/g-oil.png"_qs},           {u"Nuts"_qs, u"assets/icons/g-nuts.png"_qs},
        {u"Storage"_qs, u"assets/icons/g-stroage.png"_qs},   {u"Spices"_qs, u"assets/icons/g-spices.png"_qs},
        {u"Sugar"_qs, u"assets/icons/g-sugar.png"_qs},       {u"Stimulants"_qs, u"assets/icons/g-stimulants.png"_qs},
    };
}

// Several keys may share one asset: "burns" and "inflammation" do, and so do "special", "head" and
// "bones". A shared asset is read once, since the cache goes by path, but each matching key still
// yields its own entry in iconsForKeys.
Table medicinalTable()
{
    return {
        {u"parasites"_qs, u"assets/icons/a-g-parasites.png"_qs},
        {u"intestinal"_qs, u"assets/icons/a-g-intestinal.png"_qs},
        {u"urine"_qs, u"assets/icons/a-g-urine.png"_qs},
        {u"heart"_qs, u"assets/icons/a-l-heart.png"_qs},
        {u"liver"_qs, u"assets/icons/a-l-liver.png"_qs},
        {u"gout"_qs, u"assets/icons/a-l-gout.png"_qs},
        {u"pressure"_qs, u"assets/icons/a-l-pressure.png"_qs},
        {u"lymph"_qs, u"assets/icons/a-lymph.png"_qs},
        {u"skin"_qs, u"assets/icons/a-haut.png"_qs},
        {u"stings"_qs, u"assets/icons/a-h-stings.png"_qs},
        {u"acne"_qs, u"assets/icons/a-h-acne.png"_qs},
        {u"burns"_qs, u"assets/icons/a-h-burns.png"_qs},
        {u"inflammation"_qs, u"assets/icons/a-h-burns.png"_qs},
        {u"plaster"_qs, u"assets/icons/a-h-plaster.png"_qs},
        {u"immunsystem"_qs, u"assets/icons/a-immunsystem.png"_qs},
        {u"fever"_qs, u"assets/icons/a-i-fever.png"_qs},
        {u"anemia"_qs, u"assets/icons/a-i-anemia.png"_qs},
        {u"cold"_qs, u"assets/icons/a-i-cold.png"_qs},
        {u"cough"_qs, u"assets/icons/a-i-cough.png"_qs},
        {u"openings"_qs, u"assets/icons/a-openings.png"_qs},
        {u"eyes"_qs, u"assets/icons/a-o-eyes.png"_qs},
        {u"mouth"_qs, u"assets/icons/a-o-mouth.png"_qs},
        {u"gender"_qs, u"assets/icons/a-o-gender.png"_qs},
        {u"desinfectant"_qs, u"assets/icons/a-o-desinfectant.png"_qs},
        {u"special"_qs, u"assets/icons/a-unusual.png"_qs},
        {u"head"_qs, u"assets/icons/a-unusual.png"_qs},
        {u"bones"_qs, u"assets/icons/a-unusual.png"_qs},
        {u"pain"_qs, u"assets/icons/a-s-pain.png"_qs},
        {u"sleep"_qs, u"assets/icons/a-s-sleep.png"_qs},
        {u"cancer"_qs, u"assets/icons/a-s-cancer.png"_qs},
        {u"women"_qs, u"assets/icons/a-s-women.png"_qs},
    };
}

// Moving a row changes the order in which iconsForKeys returns the icons. "ink" and "charcoal"
// point to the same picture.
Table otherTable()
{
    // "b1hAousehold" is the asset's name.
    return {
        {u"adhesive"_qs, u"assets/icons/b3b-adhesive.png"_qs},
        {u"construction"_qs, u"assets/icons/b3b-construction.png"_qs},
        {u"building"_qs, u"assets/icons/b3bA-housebuilding.png"_qs},
        {u"household"_qs, u"assets/icons/b1hAousehold.png"_qs},
        {u"scent"_qs, u"assets/icons/b4g-scent.png"_qs},
        {u"firewood"_qs, u"assets/icons/b1h-firewood.png"_qs},
        {u"rope"_qs, u"assets/icons/b2k-rope.png"_qs},
        {u"fiber"_qs, u"assets/icons/b2k-fiber.png"_qs},
        {u"handles"_qs, u"assets/icons/b3b-handles.png"_qs},
        {u"compost"_qs, u"assets/icons/b4g-compost.png"_qs},
        {u"garden"_qs, u"assets/icons/b4gA-gardening.png"_qs},
        {u"erosion"_qs, u"assets/icons/b4g-erosion.png"_qs},
        {u"diversity"_qs, u"assets/icons/b4g-diversity.png"_qs},
        {u"weaving"_qs, u"assets/icons/b3b-weaving.png"_qs},
        {u"illuminant"_qs, u"assets/icons/b1h-illuminant.png"_qs},
        {u"ink"_qs, u"assets/icons/b1h-ink-charcoal.png"_qs},
        {u"charcoal"_qs, u"assets/icons/b1h-ink-charcoal.png"_qs},
        {u"clothing"_qs, u"assets/icons/b2kA-clothes.png"_qs},
        {u"dye"_qs, u"assets/icons/b2k-dye.png"_qs},
        {u"tannin"_qs, u"assets/icons/b2k-tannin.png"_qs},
        {u"cosmetic"_qs, u"assets/icons/b1h-cosmetic.png"_qs},
        {u"roof"_qs, u"assets/icons/b3b-roofing.png"_qs},
        {u"insulation"_qs, u"assets/icons/b3b-insulation.png"_qs},
        {u"washing"_qs, u"assets/icons/b1h-washing.png"_qs},
    };
}

} // namespace

// The tables hold paths without the resource prefix, which is added only here:
// "assets/icons/g-raw.png" is read as ":/assets/icons/g-raw.png". A reader passed in by a caller
// gets the plain path.
FeatureAssetCache::FeatureAssetCache()
    : FeatureAssetCache([](const QString &path) { return pdf::readResourceAsset(u":/"_qs + path); })
{
}

// The reader must hold a callable: loadPath calls it unchecked, and calling an empty std::function
// throws.
FeatureAssetCache::FeatureAssetCache(Reader reader)
    : m_reader(std::move(reader))
{
}

const QList<std::pair<QString, QString>> &FeatureAssetCache::table(IconGroup group)
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and is shared by all caches.
    static const Table edible = edibleTable();
    static const Table medicinal = medicinalTable();
    static const Table other = otherTable();
    static const Table poison{{u"Poison"_qs, u"assets/icons/g-poison4a.png"_qs}};
    static const Table rating{{u"edible"_qs, u"assets/images/mouth.png"_qs},
                              {u"medicinal"_qs, u"assets/images/heart.png"_qs},
                              {u"other"_qs, u"assets/images/hands.png"_qs},
                              {u"overall"_qs, u"assets/images/star.png"_qs}};
    switch (group) {
    case IconGroup::edible:
        return edible;
    case IconGroup::medicinal:
        return medicinal;
    case IconGroup::other:
        return other;
    case IconGroup::poison:
        return poison;
    // Leaves the switch for the final return, so that every path through the function returns a
    // table.
    case IconGroup::rating:
        break;
    }
    return rating;
}

std::optional<QByteArray> FeatureAssetCache::loadPath(const QString &path)
{
    // A hit may hold an empty optional, which is the record of an earlier failed read. Testing the
    // iterator and not the value is what keeps a missing asset from being read again.
    if (const auto it = m_assets.constFind(path); it != m_assets.cend())
        return *it;
    std::optional<QByteArray> bytes = m_reader(path);
    // A file of zero bytes counts as missing, so callers that get a value can rely on it holding
    // at least one byte.
    if (bytes && bytes->isEmpty())
        bytes.reset();
    // Logged once per path and cache, as later requests end at the lookup above.
    if (!bytes)
        qCDebug(domain::logExport).noquote() << "FeatureAssetCache: asset missing →" << path << "(cannot be read)";
    m_assets.insert(path, bytes);
    return bytes;
}

// The caller cannot tell an unknown key from an unreadable asset. Case counts: in the edible group
// "Seed" finds its icon and "seed" finds none.
std::optional<QByteArray> FeatureAssetCache::iconFor(IconGroup group, const QString &key)
{
    for (const auto &[rowKey, path] : table(group)) {
        if (rowKey == key)
            return loadPath(path);
    }
    return std::nullopt;
}

QList<std::pair<QString, QByteArray>> FeatureAssetCache::iconsForKeys(IconGroup group, const QSet<QString> &keys)
{
    QList<std::pair<QString, QByteArray>> icons;
    // Walks the table and not the set, because a QSet has no dependable order. For the keys
    // {"Seed", "Fruit"} the result is Fruit, then Seed, as in the table.
    for (const auto &[key, path] : table(group)) {
        if (!keys.contains(key))
            continue;
        // A row without a readable asset is dropped, so the result can be shorter than the set of
        // keys and must be matched by key, not by position.
        if (std::optional<QByteArray> bytes = loadPath(path))
            icons.append({key, std::move(*bytes)});
    }
    return icons;
}

void FeatureAssetCache::warmupRatings()
{
    // The bytes are discarded here; the call matters for what it leaves in the cache, including
    // the record of a rating icon that is missing.
    for (const auto &[key, path] : table(IconGroup::rating))
        (void)loadPath(path);
}

// Splits at commas without parsing JSON. From ["Fruit", 'Seed'] the brackets go first, the pieces
// "Fruit" and 'Seed' are trimmed and lose their quotes, and the result is Fruit, Seed. A missing
// or blank text gives an empty list.
QStringList FeatureAssetCache::decodeList(const std::optional<QString> &text)
{
    if (!text)
        return {};
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return {};
    QStringList items;
    if (trimmed.startsWith(u'[')) {
        trimmed.remove(0, 1);
        // The closing bracket is optional, so "[Fruit, Seed" decodes like the complete form.
        if (trimmed.endsWith(u']'))
            trimmed.chop(1);
        for (QString piece : trimmed.split(u',')) {
            piece = piece.trimmed().remove(u'"').remove(u'\'');
            if (!piece.isEmpty())
                items.append(piece);
        }
        return items;
    }
    // Without a leading bracket quotes are kept as part of the text. Blank pieces are dropped:
    // "Fruit, ,Seed" gives two items.
    for (const QString &piece : trimmed.split(u',')) {
        if (!piece.trimmed().isEmpty())
            items.append(piece.trimmed());
    }
    return items;
}

} // namespace hortana::services
