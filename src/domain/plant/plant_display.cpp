// The plant's display helpers: coded values to picture paths, texts,
// colour bands and flags.
#include "domain/plant/plant.h"
#include "domain/plant/hardiness_zone_color.h"
#include "domain/plant/soil_letters.h"

#include "domain/core/number_text.h"
#include "domain/core/site_colours.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace hortana::domain {

namespace {

const QString images = QStringLiteral("assets/images");

QString numberedImg(const char *stem, qint64 value)
{
    return images + QLatin1String(stem) + QString::number(value) + u".png"_qs;
}

QString ifContains(const QString &text, const char *needle, const char *picture)
{
    return text.contains(QLatin1String(needle)) ? QString::fromLatin1(picture) : QString();
}

QString lowered(const std::optional<QString> &text)
{
    return text ? text->toLower() : QString();
}

// Whole-number text: truncated toward zero.
QString wholeNumberText(const std::optional<Number> &value)
{
    if (!value)
        return {};
    if (value->isInteger())
        return QString::number(*value->toInt64());
    return compactNumberText(std::trunc(value->toDouble()));
}

QString compactText(const std::optional<Number> &value)
{
    if (!value)
        return {};
    if (value->isInteger())
        return QString::number(*value->toInt64());
    return compactNumberText(value->toDouble());
}

bool hasSlot(const std::optional<QString> &slotList, int slot)
{
    return slotList && slotList->split(u',').contains(QString::number(slot));
}

// Colours of a band, collected from lo up to hi and given highest first. Only the
// table's own keys are visited: a user-made plant may store any bounds (0..2e9),
// and walking every number between them would freeze the card drawing it.
QList<Argb> band(qint64 lo, qint64 hi, const QHash<qint64, Argb> &colours)
{
    QList<qint64> keys = colours.keys();
    std::sort(keys.begin(), keys.end());
    QList<Argb> out;
    for (const qint64 v : keys) {
        if (v >= lo && v <= hi)
            out.prepend(colours.value(v));
    }
    return out;
}

const QHash<qint64, Argb> &zoneColours()
{
    return hardinessZoneColours();
}

const QHash<qint64, Argb> &moistColours()
{
    return moistureColours();
}

const QHash<qint64, Argb> &phColours()
{
    return phValueColours();
}

// Whole pH bounds for the band loop; far outside the table either way.
qint64 roundedBound(double value)
{
    const double r = std::round(value);
    if (std::isnan(r))
        return 0;
    return static_cast<qint64>(std::clamp(r, -1000.0, 1000.0));
}

} // namespace

QString Plant::getGrowRateImg() const { return numberedImg("/growrate", growrate()); }
QString Plant::getShadowToleranceImg() const { return numberedImg("/shadow", shadowtolerance()); }
QString Plant::getSunImg() const { return sunlover() ? numberedImg("/sun", *sunlover()) : QString(); }
QString Plant::getMoisttoleranceMinImg() const { return numberedImg("/water", moisttolerance_min()); }
QString Plant::getMoisttoleranceMaxImg() const { return numberedImg("/water", moisttolerance_max()); }
QString Plant::getSoilfertilityImg() const { return numberedImg("/soilpoints", soilfertility()); }

QString Plant::getPollinationImg() const
{
    if (!blossom_color())
        return {};
    return images + u"/pollination"_qs + selffertilization() + *blossom_color() + u".png"_qs;
}

QString Plant::getLeaveImg() const
{
    return images + u"/leave"_qs + (evergreen() ? u"Green"_qs : u"Brown"_qs) + (hedge() ? u"H"_qs : QString())
           + (spikes() ? u"S"_qs : QString()) + u".png"_qs;
}

namespace {

// Growth-type code (upper case) to its picture and mandala letter.
std::pair<QString, QString> growType(const QString &growtype)
{
    const QString code = growtype.toUpper();
    static const QHash<QString, std::pair<QString, QString>> table{
        {u"B"_qs, {u"assets/images/Tree.png"_qs, u"B"_qs}},
        {u"S"_qs, {u"assets/images/Shrub.png"_qs, u"S"_qs}},
        {u"K"_qs, {u"assets/images/Climber.png"_qs, u"K"_qs}},
        {u"W"_qs, {u"assets/images/Waterplant.png"_qs, u"W"_qs}},
        {u"PA"_qs, {u"assets/images/Annual.png"_qs, u"P"_qs}},
        {u"PB"_qs, {u"assets/images/Annual.png"_qs, u"P"_qs}},
        {u"P"_qs, {u"assets/images/Perennial.png"_qs, u"P"_qs}},
        {u"PP"_qs, {u"assets/images/Perennial.png"_qs, u"P"_qs}},
    };
    return table.value(code, {QString(), u"P"_qs});
}

} // namespace

QString Plant::getMandalaBgImg() const
{
    return images + u"/mandala_bg_"_qs + growType(growtype()).second + u".png"_qs;
}

QString Plant::getGrowTypeImg() const { return growType(growtype()).first; }

QString Plant::getRootDeepImg() const { return ifContains(roottype(), "T", "assets/images/root_deep.png"); }

QString Plant::getRootHeartImg() const
{
    if (roottype().contains(u'H'))
        return u"assets/images/root_heart.png"_qs;
    return ifContains(roottype(), "K", "assets/images/root_tuber.png");
}

QString Plant::getRootFlatImg() const
{
    if (roottype().contains(u'A'))
        return u"assets/images/root_flat_runners.png"_qs;
    return ifContains(roottype(), "F", "assets/images/root_flat.png");
}

QString Plant::getWindImg() const { return ifContains(pollination(), "W", "assets/images/pollinatorWind.png"); }

QString Plant::getPollinatorAnimalImg() const
{
    if (pollination().contains(u'B'))
        return u"assets/images/pollinatorBee.png"_qs;
    return ifContains(pollination(), "I", "assets/images/pollinatorInsect.png");
}

QString Plant::getWaterloggImg() const
{
    return ifContains(lowered(moisttolerability()), "we", "assets/images/water.png");
}

QString Plant::getSoilstoneImg() const
{
    return ifContains(lowered(lime_stone_tolerant()), "s", "assets/images/soilStone.png");
}

QString Plant::getSoilchalkImg() const
{
    return ifContains(lowered(lime_stone_tolerant()), "k", "assets/images/soilchalk.png");
}

QString Plant::getSoiltypeLightImg() const
{
    return SoilLetters::of(soiltype()).holds(u'L') ? u"assets/images/soilNormal.png"_qs : QString();
}

QString Plant::getSoiltypeMediumImg() const
{
    return SoilLetters::of(soiltype()).holds(u'M') ? u"assets/images/soilNormal.png"_qs : QString();
}

QString Plant::getSoiltypeHeavyImg() const
{
    const SoilLetters soils = SoilLetters::of(soiltype());
    if (soils.holds(u'S') && soils.holds(u'T'))
        return u"assets/images/soilClay.png"_qs;
    return soils.holds(u'S') ? u"assets/images/soilNormal.png"_qs : QString();
}

QString Plant::getSoiltypeImg(const QString &letter) const
{
    if (!SoilLetters::of(soiltype()).holds(letter))
        return {};
    static const QHash<QString, QString> photos{{u"L"_qs, u"assets/images/sandy_soil.jpg"_qs},
                                                {u"M"_qs, u"assets/images/silty_soil.jpg"_qs},
                                                {u"S"_qs, u"assets/images/loamy_soil.jpg"_qs},
                                                {u"T"_qs, u"assets/images/clay_soil.jpg"_qs}};
    return photos.value(letter.toUpper());
}

QString Plant::getpHImg(int n) const
{
    if (phvalue_min().toDouble() <= n + 0.5 && phvalue_max().toDouble() >= n)
        return images + u"/pH"_qs + QString::number(n) + u".png"_qs;
    return {};
}

QString Plant::getBlossomTimeImg(int slot) const
{
    return hasSlot(blossom_months(), slot) ? u"assets/images/blossom.png"_qs : QString();
}

QString Plant::getHarvestFruitTimeImg(int slot) const
{
    return hasSlot(harvestmonth_fruit(), slot) ? u"assets/images/fruit.png"_qs : QString();
}

QString Plant::getOverallRating() const { return wholeNumberText(overall_rating_zd()); }
QString Plant::getEdibleRating() const { return wholeNumberText(edibility_rating_zd()); }
QString Plant::getMedicinalRating() const { return wholeNumberText(medicine_rating_zd()); }
QString Plant::getOtheruseRating() const { return wholeNumberText(otheruse_rating_zd()); }
QString Plant::getHarvestlvl1Txt() const { return compactText(harvest_level1()); }
QString Plant::getHarvestlvl2Txt() const { return compactText(harvest_level2()); }
QString Plant::getHarvestlvl3Txt() const { return compactText(harvest_level3()); }
QString Plant::getHarvestlvl4Txt() const { return compactText(harvest_level4()); }
QString Plant::getHarvestlvl5Txt() const { return compactText(harvest_level5()); }

QString Plant::getHeightTxt() const
{
    return compactNumberText(std::round(height().toDouble() * 100.0) / 100.0);
}

QString Plant::getWidthTxt() const
{
    return compactNumberText(std::round(width().toDouble() / 2.0 * 100.0) / 100.0);
}

QString Plant::getAgeTxt() const
{
    if (age_max() == 0)
        return {};
    // 111 is the catalogue's marker for an unknown life span.
    if (age_max() == 111)
        return u"?"_qs;
    return u"*"_qs + QString::number(age_max()) + u"†"_qs;
}

QString Plant::getFruitCycleTxt() const
{
    return fruits_after_years() == -1 ? QString() : QString::number(fruits_after_years());
}

QString Plant::getLoppingperiodTxt() const
{
    if (!loppingperiod() || *loppingperiod() == u"C")
        return {};
    return *loppingperiod();
}

QString Plant::getcaloriesTxt() const
{
    return cal_per_g() ? *cal_per_g() + u"\n cal/g"_qs : QString();
}

QString Plant::getKwhPerRmText() const
{
    return kwh_per_rm() == 0 ? QString() : QString::number(kwh_per_rm());
}

QString Plant::getPollenTxt() const { return QString::number(pollen().value_or(0)); }
QString Plant::getNectarTxt() const { return QString::number(nectar().value_or(0)); }

QString Plant::getCategoryTxt() const
{
    return category().isEmpty() ? QString() : category().left(1);
}

QString Plant::getFrostrangeTxt() const
{
    return QString::number(frostresistance_min()) + u'-' + QString::number(frostresistance_max());
}

QString Plant::getPriorityImageUrl() const
{
    for (const QStringList *list : {&image_fruit_tree_url(), &image_blossom_feminine_url(), &image_habitat_url(),
                                    &image_fruit_url(), &image_card_url(), &image_bark_url(), &image_leaf_url(),
                                    &image_blossom_masculine_url()}) {
        for (const QString &url : *list) {
            if (!url.isEmpty())
                return url;
        }
    }
    return {};
}

std::optional<Argb> hardinessZoneColor(qint64 zone)
{
    if (const auto it = zoneColours().constFind(zone); it != zoneColours().cend())
        return *it;
    return std::nullopt;
}

QList<Argb> Plant::getClimatezoneColorRange() const
{
    return band(frostresistance_min(), frostresistance_max(), zoneColours());
}

QList<Argb> Plant::getMoistColorRange() const
{
    QList<Argb> out = band(moisttolerance_min(), moisttolerance_max(), moistColours());
    if (out.size() == 1)
        out.append(out.first());
    return out;
}

QList<Argb> Plant::generatePhColorRange(double min, double max)
{
    return band(roundedBound(min), roundedBound(max), phColours());
}

QList<Argb> Plant::getPhColorRange(double min, double max) const
{
    std::lock_guard lock(m_memo.mutex);
    if (!m_memo.colors.isEmpty() && m_memo.min == min && m_memo.max == max)
        return m_memo.colors;
    m_memo.min = min;
    m_memo.max = max;
    m_memo.colors = generatePhColorRange(min, max);
    return m_memo.colors;
}

Argb Plant::getTransparentBlossomColor() const
{
    static const QHash<QString, Argb> palette{
        {u"blau"_qs, 0xFF2196F3},     {u"braun"_qs, 0xFF795548}, {u"gelb"_qs, 0xFFFFEB3B},
        {u"grün"_qs, 0xFF4CAF50},     {u"hellgelb"_qs, 0xFFFFFF00}, {u"lila"_qs, 0xFF9C27B0},
        {u"pink"_qs, 0xFFE91E63},     {u"rosa"_qs, 0xFFFF4081},  {u"rot"_qs, 0xFFF44336},
        {u"orange"_qs, 0xFFFF9800},   {u"weiß"_qs, 0xFFFFFFFF}};
    if (!blossom_color())
        return 0x00000000;
    const auto it = palette.constFind(blossom_color()->toLower());
    if (it == palette.cend())
        return 0x00000000;
    return (*it & 0x00FFFFFFu) | 0x80000000u;
}

bool Plant::hasImages() const
{
    for (const QStringList *list : {&image_card_url(), &image_bark_url(), &image_habitat_url(), &image_leaf_url(),
                                    &image_blossom_feminine_url(), &image_blossom_masculine_url(),
                                    &image_fruit_url(), &image_fruit_tree_url()}) {
        if (!list->isEmpty())
            return true;
    }
    return false;
}

bool Plant::sublayerPossible() const
{
    const QString layer = getCategoryTxt().toUpper();
    return layer == u"A" || layer == u"B" || layer == u"C";
}

QList<PictureLayer> Plant::blossomWithPollinationLayers() const
{
    QList<PictureLayer> layers;
    if (const QString blossom = getPollinationImg(); !blossom.isEmpty())
        layers.append({blossom, 0.0});
    if (const QString animal = getPollinatorAnimalImg(); !animal.isEmpty())
        layers.append({animal, 15.0});
    if (pollination().contains(u'W'))
        layers.append({u"assets/images/pollinatorWind.png"_qs, 15.0});
    return layers;
}

} // namespace hortana::domain
