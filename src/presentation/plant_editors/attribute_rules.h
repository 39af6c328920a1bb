// The rules behind the plant attribute editors: the picture tables and normalisers of the
// selectors, the toggles of the several-choice selectors, the track colours and texts of the
// sliders and the number texts of the numeric section. The editors keep no value of their
// own, so everything they show or report is worked out here from what the owner gives them.
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace hortana::presentation {

class AttributeRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The blossom selector's colour words, left to right.
    Q_INVOKABLE static QStringList blossomColours();
    // The blossom selector's reading of a colour: lower case and trimmed when one of its
    // fourteen words, else "grau".
    Q_INVOKABLE static QString blossomSelectorColour(const QString &colour);
    // The blossom selector's reading of the self-fertilization code: one of the six codes
    // as it is (case and blanks count), else "5U".
    Q_INVOKABLE static QString blossomSelectorFertilization(const QString &code);
    // The picture of the colour `item` drawn for the fertilization `fertilization`.
    Q_INVOKABLE static QString blossomPicture(const QString &fertilization, const QString &item);

    // The fertilization selector's items, left to right ("5" stands for "5U").
    Q_INVOKABLE static QStringList fertilizationItems();
    // The fertilization selector's reading of a code: one of 1SF, 2PSF, 3SS and 4MF, else "5U".
    Q_INVOKABLE static QString fertilizationSelectorCode(const QString &code);
    // The fertilization selector's reading of the blossom colour: lower case and trimmed
    // when one of its thirteen words, else "grau".
    Q_INVOKABLE static QString fertilizationSelectorColour(const QString &colour);
    // The picture of the fertilization `item` tinted in `blossomColour`.
    Q_INVOKABLE static QString fertilizationPicture(const QString &item, const QString &blossomColour);

    // [{value, picture}] of the grow rate, grow type, pollinator and shade selectors.
    Q_INVOKABLE static QVariantList growrateItems();
    Q_INVOKABLE static QVariantList growtypeItems();
    Q_INVOKABLE static QVariantList pollinationItems();
    Q_INVOKABLE static QVariantList shadowItems();
    // [{value, labelKey, picture}] of the soil type (L, M, S, T) and the soil condition
    // (R stone, K chalk, S salt, P pollution) tiles.
    Q_INVOKABLE static QVariantList soilTypeTiles();
    Q_INVOKABLE static QVariantList limeStoneTiles();
    // [{value, labelKey}] of the trait chips.
    Q_INVOKABLE static QVariantList forteChips();

    // Whether the letter text `value` holds `letter` anywhere.
    Q_INVOKABLE static bool holdsLetter(const QString &value, const QString &letter);
    // `value` read as its single characters with the first `letter` removed, or the letter
    // appended when there is none; the others keep their order.
    Q_INVOKABLE static QString toggleLetter(const QString &value, const QString &letter);
    // A copy of `keys` with the first `key` removed, or the key appended when there is none.
    Q_INVOKABLE static QStringList toggleKey(const QStringList &keys, const QString &key);

    // The biome cards {code, flag, label, picture, colour}, in display order.
    Q_INVOKABLE static QVariantList biomeCards();
    // A copy of the habitat flags `biomes` ({forest, steppe, ...}) with the flag of the
    // habitat code `code` (F, S, M, O, W, E, U, C, K) inverted; an unknown code changes nothing.
    Q_INVOKABLE static QVariantMap toggleBiome(const QVariantMap &biomes, const QString &code);

    // The climate letters of the positions from..to ("" when to is below from).
    Q_INVOKABLE static QString buildClimateString(int from, int to);
    // The colours of climate zones 1..5, frost zones 1..13 and moisture levels 1..9.
    Q_INVOKABLE static QColor climateZoneColour(int zone);
    Q_INVOKABLE static QColor frostZoneColour(int zone);
    Q_INVOKABLE static QColor moistureColour(int level);
    // Five track colours: zone n's colour when from <= n <= to, transparent otherwise.
    Q_INVOKABLE static QVariantList climateGradient(int from, int to);
    // The thirteen frost-zone colours by zone.
    Q_INVOKABLE static QVariantList frostGradient();
    // Nine track colours: level i's colour when from <= i <= to, transparent otherwise.
    Q_INVOKABLE static QVariantList moistGradient(int from, int to);
    // The translated name of a moisture level.
    Q_INVOKABLE static QString moistureLabel(int level);
    // The pH slider's end labels: "<3.5" up to 3.2, ">11" from 10.8, else one decimal.
    Q_INVOKABLE static QString formatPh(double x);
    // Halves away from zero.
    Q_INVOKABLE static int roundHalfAway(double x);
    // [lower, upper] held inside from..to and in order, for showing values a slider cannot take.
    Q_INVOKABLE static QVariantList shownRange(double lower, double upper, double from, double to);

    // A number field's text: "" for 0, whole numbers as digits, decimals in their shortest
    // form with at least one decimal (2.0, 1.75).
    Q_INVOKABLE static QString numberText(double value, bool decimal);
    // The number a field's text stands for: 0 when it cannot be read.
    Q_INVOKABLE static double readNumber(const QString &text, bool decimal);
    // Whether the field's `text` already stands for `value`, so a rebuild leaves it alone.
    Q_INVOKABLE static bool textShows(const QString &text, double value, bool decimal);
    // One arrow step of a number field from `value`: {value, text}. Whole numbers step by 1,
    // decimals by 0.1 shown with one decimal; neither goes below 0.
    Q_INVOKABLE static QVariantMap stepNumber(double value, int direction, bool decimal);
    // A size text as a number, `fallback` when it is none.
    Q_INVOKABLE static double readNumberOr(const QString &text, double fallback);
    // The shortest decimal text with at least one decimal (2.5, 3.0).
    Q_INVOKABLE static QString decimalText(double value);

    // The plant editor's layer choice: the letter shown for a category text ("" for none),
    // and the category after choosing a layer.
    Q_INVOKABLE static QString layerOfCategory(const QString &category);
    Q_INVOKABLE static QString categoryWithLayer(const QString &category, const QString &letter);
    // The record keys of the editor's free texts, in order.
    Q_INVOKABLE static QStringList editorTextKeys();
};

} // namespace hortana::presentation
