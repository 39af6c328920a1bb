// The plant attribute editors' tables, normalisers, toggles, track colours and number texts.
#include "presentation/plant_editors/attribute_rules.h"

#include "app/navigation/snack_bar_helper.h"
#include "domain/core/logger.h"
#include "domain/core/number_text.h"
#include "domain/core/site_colours.h"
#include "presentation/plant_editors/edit_ai_plant_codes.h"
#include "services/climate/climate_labels.h"
#include "services/climate/climatezone_mapper.h"
#include "services/garden/garden_site_tables.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

namespace {

// Supplies plant attribute editors with their choices, picture paths, colours and number texts,
// and computes the new value after a toggle or a step. The functions keep no state: an editor
// passes its current value in and gets a changed copy back, which it has to store itself. Unknown
// codes, colours and numbers mostly lead to a neutral fallback instead of an error. Labels are
// handed over partly as translation keys and partly as already translated text.
const QStringList kFertilizationCodes{u"1SF"_qs, u"2PSF"_qs, u"3SS"_qs, u"4MF"_qs};

// The code is a variant because some editors use numbers, such as the growth rate, and others
// letters.
QVariantMap pictureItem(const QVariant &code, const QString &picture)
{
    return {{u"code"_qs, code}, {u"picture"_qs, picture}};
}

QVariantMap tileOf(const services::SiteTile &tile)
{
    return {{u"code"_qs, tile.code}, {u"labelKey"_qs, tile.labelKey}, {u"picture"_qs, tile.picture}};
}

// Always gives count entries, so a position stands for the same step whatever the range is. With 2
// to 4 out of 5 the first and last entries are transparent and the middle three coloured. A range
// with from above to is wholly transparent.
QVariantList coloursOf(int from, int to, int count, QColor (*colour)(int))
{
    QVariantList out;
    for (int i = 1; i <= count; ++i)
        out.append(from <= i && i <= to ? colour(i) : QColor(Qt::transparent));
    return out;
}

// The number with noise of binary fractions taken away (1.5 + 0.1 is 1.6, not 1.6000000000000001).
double tidy(double value)
{
    return std::round(value * 1e9) / 1e9;
}

} // namespace

QStringList AttributeRules::blossomColours()
{
    return {u"rot"_qs, u"orange"_qs, u"gelb"_qs, u"hellgelb"_qs, u"grün"_qs, u"blau"_qs,
            u"lila"_qs, u"rosa"_qs, u"pink"_qs, u"weiß"_qs, u"braun"_qs};
}

// Compares trimmed and in lower case, so " Rot " gives rot. Anything not in the list becomes grau,
// which keeps the file name built from it within a known set of words.
QString AttributeRules::blossomSelectorColour(const QString &colour)
{
    static const QStringList words{u"blau"_qs, u"braun"_qs, u"gelb"_qs, u"grün"_qs, u"hellgelb"_qs,
                                   u"lila"_qs, u"rosa"_qs, u"rot"_qs, u"weiß"_qs, u"weiss"_qs,
                                   u"violett"_qs, u"orange"_qs, u"pink"_qs, u"grau"_qs};
    const QString word = colour.trimmed().toLower();
    return words.contains(word) ? word : u"grau"_qs;
}

// Accepts 5U and 7U besides the four common codes, unlike fertilizationSelectorCode, which lets
// only those four through.
QString AttributeRules::blossomSelectorFertilization(const QString &code)
{
    if (kFertilizationCodes.contains(code) || code == u"5U" || code == u"7U")
        return code;
    return u"5U"_qs;
}

// Both parts are normalised before they are joined: code 3SS with colour "Rot" gives
// assets/images/pollination3SSrot.png.
QString AttributeRules::blossomPicture(const QString &fertilization, const QString &item)
{
    return u"assets/images/pollination"_qs + blossomSelectorFertilization(fertilization)
           + blossomSelectorColour(item) + u".png"_qs;
}

QStringList AttributeRules::fertilizationItems()
{
    // The fifth choice is "5". It is not one of the four codes, so its picture comes from the 5U
    // fallback while the choice itself keeps the code "5".
    return kFertilizationCodes + QStringList{u"5"_qs};
}

QString AttributeRules::fertilizationSelectorCode(const QString &code)
{
    if (kFertilizationCodes.contains(code))
        return code;
    qCDebug(domain::logPlantEditors).noquote() << "Invalid fertilization → fallback to 5U: " + code;
    return u"5U"_qs;
}

// Takes the same words as the blossom selector except grau, which is reached through the fallback,
// and logs when it falls back.
QString AttributeRules::fertilizationSelectorColour(const QString &colour)
{
    static const QStringList words{u"weiß"_qs, u"weiss"_qs, u"rot"_qs, u"blau"_qs, u"gelb"_qs,
                                   u"hellgelb"_qs, u"grün"_qs, u"lila"_qs, u"orange"_qs,
                                   u"rosa"_qs, u"braun"_qs, u"pink"_qs, u"violett"_qs};
    const QString word = colour.trimmed().toLower();
    if (words.contains(word))
        return word;
    qCDebug(domain::logPlantEditors).noquote() << "Invalid blossom color → fallback to grau: " + colour;
    return u"grau"_qs;
}

QString AttributeRules::fertilizationPicture(const QString &item, const QString &blossomColour)
{
    return u"assets/images/pollination"_qs + fertilizationSelectorCode(item)
           + fertilizationSelectorColour(blossomColour) + u".png"_qs;
}

QVariantList AttributeRules::growrateItems()
{
    QVariantList out;
    for (int rate = 1; rate <= 5; ++rate)
        out.append(pictureItem(rate, u"assets/images/growrate%1.png"_qs.arg(rate)));
    return out;
}

QVariantList AttributeRules::growtypeItems()
{
    return {pictureItem(u"B"_qs, u"assets/images/Tree.png"_qs),
            pictureItem(u"S"_qs, u"assets/images/Shrub.png"_qs),
            pictureItem(u"K"_qs, u"assets/images/Climber.png"_qs),
            pictureItem(u"PP"_qs, u"assets/images/Perennial.png"_qs),
            pictureItem(u"PA"_qs, u"assets/images/Annual.png"_qs),
            pictureItem(u"PB"_qs, u"assets/images/Annual.png"_qs),
            pictureItem(u"W"_qs, u"assets/images/Waterplant.png"_qs)};
}

QVariantList AttributeRules::pollinationItems()
{
    return {pictureItem(u"I"_qs, u"assets/images/pollinatorInsect.png"_qs),
            pictureItem(u"B"_qs, u"assets/images/pollinatorBee.png"_qs),
            pictureItem(u"W"_qs, u"assets/images/pollinatorWind.png"_qs)};
}

QVariantList AttributeRules::shadowItems()
{
    QVariantList out;
    for (int level = 1; level <= 4; ++level)
        out.append(pictureItem(level, u"assets/images/shadow%1.png"_qs.arg(level)));
    return out;
}

QVariantList AttributeRules::soilTypeTiles()
{
    QVariantList out;
    for (const services::SiteTile &tile : services::soilTypeTiles())
        out.append(tileOf(tile));
    return out;
}

QVariantList AttributeRules::limeStoneTiles()
{
    // Stone is "R": "S" is salt here and heavy soil in the soil type.
    QVariantList out;
    // The outer loop fixes the display order R, K, S, P whatever order the table has. A letter
    // without a row in the table simply yields no tile.
    for (const char *code : {"R", "K", "S", "P"}) {
        for (const services::SiteTile &tile : services::soilConditionTiles()) {
            if (tile.code == QLatin1String(code))
                out.append(tileOf(tile));
        }
    }
    return out;
}

QVariantList AttributeRules::forteChips()
{
    static const std::pair<const char16_t *, const char16_t *> chips[] = {
        {u"evergreen", u"tEVERGREEN"},       {u"leafs", u"tDECIDUOUS"},
        {u"spikes", u"tSPIKES"},             {u"hedge", u"tHEDGE"},
        {u"coppicing", u"tCOPPICING"},       {u"groundcoverer", u"tGROUNDCOVERER"},
        {u"runners", u"tRUNNERS"},           {u"nitrogenbinding", u"tNITROGENBINDING"},
        {u"nutripump", u"tNUTRIPUMP"},       {u"pioneer", u"tPIONEER"},
        {u"scented", u"tSCENT"}};
    QVariantList out;
    for (const auto &[key, label] : chips)
        out.append(QVariantMap{{u"code"_qs, QString::fromUtf16(key)}, {u"labelKey"_qs, QString::fromUtf16(label)}});
    return out;
}

bool AttributeRules::holdsLetter(const QString &value, const QString &letter)
{
    // Every string contains the empty string, so without the first test an empty letter would
    // count as held.
    return !letter.isEmpty() && value.contains(letter);
}

// Treats the value as a set of letters written in one string. Toggling K in "RK" gives "R", and
// toggling S in "RK" gives "RKS": a new letter goes to the end, so the order reflects the
// toggling. Only the first occurrence is removed.
QString AttributeRules::toggleLetter(const QString &value, const QString &letter)
{
    QString letters = value;
    const qsizetype at = letters.indexOf(letter);
    if (letter.isEmpty())
        return letters;
    if (at >= 0)
        letters.remove(at, letter.size());
    else
        letters += letter;
    return letters;
}

// The list form of toggleLetter: a key that is present is taken out at its first place, and a
// missing one is appended.
QStringList AttributeRules::toggleKey(const QStringList &keys, const QString &key)
{
    QStringList copy = keys;
    const qsizetype at = copy.indexOf(key);
    if (at >= 0)
        copy.removeAt(at);
    else
        copy.append(key);
    qCDebug(domain::logPlantEditors).noquote() << "Specialty updated: " + copy.join(u", ");
    return copy;
}

QVariantList AttributeRules::biomeCards()
{
    QVariantList out;
    for (const services::BiomeData &biome : services::getAllBiomes())
        out.append(QVariantMap{{u"code"_qs, domain::ecosystemName(biome.code)},
                               {u"flag"_qs, services::biomeFlag(biome.code)},
                               {u"label"_qs, app::translated(biome.labelKey)},
                               {u"picture"_qs, biome.picture},
                               {u"colour"_qs, QColor::fromRgba(biome.colour)}});
    return out;
}

// The code names the biome, but the map is keyed by the biome's flag, so the table is searched to
// get from one to the other. A code found nowhere returns the map unchanged.
QVariantMap AttributeRules::toggleBiome(const QVariantMap &biomes, const QString &code)
{
    QVariantMap copy = biomes;
    for (const services::BiomeData &biome : services::getAllBiomes()) {
        if (domain::ecosystemName(biome.code) == code) {
            const QString flag = services::biomeFlag(biome.code);
            // A flag missing from the map reads as false, so the first toggle inserts it as true.
            // Switching off stores false and does not remove the entry.
            copy.insert(flag, !biomes.value(flag).toBool());
        }
    }
    return copy;
}

QString AttributeRules::buildClimateString(int from, int to)
{
    return services::ClimatezoneMapper::toClimateString(from, to);
}

QColor AttributeRules::climateZoneColour(int zone)
{
    static const quint32 colours[] = {0xFF00B7FF, 0xFFFCFF7C, 0xFFFF8B1E, 0xFFFF2C21, 0xFF009E23};
    // Zones count from 1 and the array from 0. The range test guards the index, and any other zone
    // is grey.
    return zone >= 1 && zone <= 5 ? QColor::fromRgba(colours[zone - 1]) : QColor(0xFF9E9E9E);
}

QColor AttributeRules::frostZoneColour(int zone)
{
    // The table lookup falls back to the same grey as an unknown climate zone.
    return QColor::fromRgba(domain::hardinessZoneColours().value(zone, 0xFF9E9E9E));
}

QColor AttributeRules::moistureColour(int level)
{
    return QColor::fromRgba(domain::moistureColours().value(level, 0xFF9E9E9E));
}

QVariantList AttributeRules::climateGradient(int from, int to)
{
    return coloursOf(from, to, 5, &AttributeRules::climateZoneColour);
}

QVariantList AttributeRules::frostGradient()
{
    // Takes no range: all 13 zones are coloured, while the climate and moisture tracks blank the
    // steps outside the selection.
    return coloursOf(1, 13, 13, &AttributeRules::frostZoneColour);
}

QVariantList AttributeRules::moistGradient(int from, int to)
{
    return coloursOf(from, to, 9, &AttributeRules::moistureColour);
}

QString AttributeRules::moistureLabel(int level)
{
    // The label function expects a lookup with arguments; the lambda adapts the plain translation
    // to it and ignores the arguments.
    return services::textLabelMoist(level, [](const QString &key, const QVariantMap &) { return app::translated(key); });
}

// Values near either end show an open-ended text: 3.2 gives "<3.5" and 10.8 gives ">11". Between
// them one decimal is always shown, so 7 gives "7.0".
QString AttributeRules::formatPh(double x)
{
    if (x <= 3.2)
        return u"<3.5"_qs;
    if (x >= 10.8)
        return u">11"_qs;
    return QString::number(x, 'f', 1);
}

int AttributeRules::roundHalfAway(double x)
{
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The finite test comes first because
    // converting NaN or infinity to int is undefined.
    return std::isfinite(x) ? static_cast<int>(std::round(x)) : 0;
}

// Makes two stored bounds fit for a range slider. A bound that is not finite takes its end of the
// scale, others are clamped, and swapped bounds are put in order: 8 and 5 on a scale from 1 to 9
// give 5, 8. The scale itself must have from no larger than to, as std::clamp requires.
QVariantList AttributeRules::shownRange(double lower, double upper, double from, double to)
{
    const auto held = [from, to](double value, double otherwise) {
        return std::isfinite(value) ? std::clamp(value, from, to) : otherwise;
    };
    const double a = held(lower, from);
    const double b = held(upper, to);
    return {std::min(a, b), std::max(a, b)};
}

// Zero stands for no value and gives an empty field, which readNumber turns back into 0. Without
// decimals the fraction is cut off, not rounded: 2.9 gives "2".
QString AttributeRules::numberText(double value, bool decimal)
{
    if (value == 0 || !std::isfinite(value))
        return {};
    if (!decimal)
        return QString::number(static_cast<qint64>(value));
    return domain::numberText(value);
}

double AttributeRules::readNumber(const QString &text, bool decimal)
{
    bool ok = false;
    // Whole-number mode refuses a fraction instead of cutting it, so "2.5" is unreadable there and
    // gives 0.
    const double value = decimal ? text.toDouble(&ok) : static_cast<double>(text.toLongLong(&ok));
    return ok && std::isfinite(value) ? value : 0;
}

// Compares numbers and not texts, so "1.50" already shows 1.5 and an empty field shows 0. This
// lets an editor tell whether the field needs rewriting, which would disturb what is being typed.
bool AttributeRules::textShows(const QString &text, double value, bool decimal)
{
    return std::abs(readNumber(text, decimal) - value) < 1e-9;
}

// Any direction above 0 steps up, and everything else, 0 included, steps down. The text is made
// here and not by numberText, so reaching zero shows "0" or "0.0" and not an empty field.
QVariantMap AttributeRules::stepNumber(double value, int direction, bool decimal)
{
    const double step = decimal ? 0.1 : 1.0;
    double next = direction > 0 ? value + step : value - step;
    // Down from a value no larger than one step lands on 0, never below it.
    const bool floor = decimal ? value <= 0.1 + 1e-9 : value < 1;
    if (direction <= 0 && floor)
        next = 0;
    // Done before the text is made, so value and text come from the same number: 0.3 - 0.1 is
    // 0.19999999999999998 in binary and becomes 0.2.
    next = tidy(next);
    const QString text = decimal ? QString::number(next, 'f', 1) : QString::number(static_cast<qint64>(next));
    return {{u"value"_qs, next}, {u"text"_qs, text}};
}

// Unlike readNumber it lets the caller choose the result for unreadable text, so a typed 0 can be
// told from a failed reading.
double AttributeRules::readNumberOr(const QString &text, double fallback)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : fallback;
}

QString AttributeRules::decimalText(double value)
{
    return domain::numberText(value);
}

QString AttributeRules::layerOfCategory(const QString &category)
{
    return aiplant::layerOfCategory(category);
}

QString AttributeRules::categoryWithLayer(const QString &category, const QString &letter)
{
    return aiplant::categoryWithLayer(category, letter);
}

QStringList AttributeRules::editorTextKeys()
{
    return aiplant::textKeys();
}

} // namespace hortana::presentation
