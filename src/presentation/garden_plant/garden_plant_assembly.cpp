// The add-plant form's garden plants.
#include "presentation/garden_plant/garden_plant_assembly.h"

#include "domain/core/number_text.h"

#include <QRegularExpression>

#include <cmath>

namespace hortana::presentation::plantform {

using domain::GardenPlant;
using domain::Json;

// Turns the form's texts and choices into a garden plant. The readers give none for a text they
// cannot read, and the helpers below then fall back to the catalogue plant, to zero or to no
// value. Both builders use the same helpers, so a text means the same when adding and when
// editing; one fills a full set of fields, the other a set of changes applied to the existing
// plant.
std::optional<double> readNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // A text such as "1e999" fits the pattern but is too large for a double, and gives none.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<qint64> readWhole(const QString &text)
{
    return domain::parseInt64(text.trimmed());
}

QString cleanVariant(const QString &text)
{
    // Blanks are collapsed before the cut, so they do not use up the 29 characters.
    return text.simplified().left(29);
}

namespace {

// An empty, unreadable or negative age is replaced by half the plant's age_max. In 2026 an age of
// "5" gives 2021, and an empty one with age_max 40 gives 2006; "0" is valid and gives 2026.
qint64 germYearOf(const domain::Plant &plant, const FormSnapshot &form)
{
    const std::optional<qint64> age = readWhole(form.ageText);
    const qint64 years = age && *age >= 0 ? *age : plant.age_max() / 2;
    return form.currentYear - years;
}

// An unreadable width falls back to half the catalogue width, so 3 gives 1.5. A readable one is
// taken as it is, zero included.
double diameterOf(const domain::Plant &plant, const FormSnapshot &form)
{
    return readNumber(form.widthText).value_or(plant.width().toDouble() / 2.0);
}

std::optional<domain::Number> numberOf(const QString &text)
{
    const std::optional<double> value = readNumber(text);
    return value ? std::optional<domain::Number>(domain::Number(*value)) : std::nullopt;
}

// The length is present exactly when the plant is a hedge: a hedge with an unreadable length gets
// 0.0, any other plant none, even if the text still holds a number.
std::optional<double> hedgeLengthOf(const FormSnapshot &form)
{
    if (!form.isHedgeState)
        return std::nullopt;
    return readNumber(form.hedgeLengthText).value_or(0.0);
}

QString flag(bool value)
{
    return value ? u"true"_qs : u"false"_qs;
}

} // namespace

GardenPlant buildNewGardenPlant(const domain::Plant &plant, const FormSnapshot &form, const domain::Garden &garden,
                                const std::function<QDateTime()> &now)
{
    GardenPlant::Fields f;
    // A garden without an id gives 0 here.
    f.gardenId = garden.fields().id.value_or(0);
    f.plant = plant;
    const QString variant = cleanVariant(form.variantText);
    // An empty variant leaves the field at its default.
    if (!variant.isEmpty())
        f.variant = variant;
    f.germYear = germYearOf(plant, form);
    f.diameter = diameterOf(plant, form);
    f.addedOn = now();
    f.lastEditOn = now();
    f.sublayerPossible = form.sublayerPossible;
    // The form asks the opposite question, so the flag is inverted here and in the edit below.
    f.isPlanted = !form.plantationOptional;
    f.isHedge = form.isHedgeState;
    f.hedgeLength = hedgeLengthOf(form);
    f.copies = form.copies;
    f.layer = form.selectedLayer;
    f.plantStatus = form.selectedStatus;
    f.quantityInCache = 1;
    f.trunkDiameter = numberOf(form.trunkDiameterText);
    f.height = numberOf(form.heightText);
    f.harvestPricePerKg = numberOf(form.harvestPriceText);
    f.realYieldKg = numberOf(form.realYieldText);
    f.maxWidth = numberOf(form.maxWidthText);
    f.maxHeight = numberOf(form.maxHeightText);
    f.futureEvent = readWhole(form.futureEventText);
    f.moreInfo = form.moreInfo;
    return GardenPlant(f);
}

GardenPlant buildNewGardenPlantFromExisting(const domain::Plant &plant, const FormSnapshot &form,
                                            const GardenPlant &existing, const std::function<QDateTime()> &now,
                                            const std::function<void(const QString &)> &debug)
{
    // The debug callback may be empty, as it is by default; calling an empty std::function would
    // throw.
    const auto log = [&debug](const QString &line) {
        if (debug)
            debug(line);
    };
    log(u"Checkbox isHedge value: "_qs + flag(form.isHedgeState));
    log(u"Checkbox isPlanted value: "_qs + flag(!form.plantationOptional));
    log(u"Checkbox isSublayerPossible value: "_qs + flag(form.sublayerPossible));
    // The garden, the time of adding and the cached quantity are not among the changes set below;
    // an edit renews just the time of the last edit.
    GardenPlant::Changes c;
    // Unlike in a new plant, an empty variant is passed on as a change.
    c.variant = cleanVariant(form.variantText);
    c.germYear = germYearOf(plant, form);
    c.diameter = diameterOf(plant, form);
    c.sublayerPossible = form.sublayerPossible;
    c.isPlanted = !form.plantationOptional;
    c.isHedge = form.isHedgeState;
    c.hedgeLength = hedgeLengthOf(form);
    c.lastEditOn = now();
    c.layer = form.selectedLayer;
    c.plantStatus = form.selectedStatus;
    c.futureEvent = readWhole(form.futureEventText);
    c.copies = form.copies;
    c.height = numberOf(form.heightText);
    c.maxHeight = numberOf(form.maxHeightText);
    c.maxWidth = numberOf(form.maxWidthText);
    c.trunkDiameter = numberOf(form.trunkDiameterText);
    c.realYieldKg = numberOf(form.realYieldText);
    c.harvestPricePerKg = numberOf(form.harvestPriceText);
    // None removes the stored map.
    c.moreInfo = std::optional<std::optional<Json>>(form.moreInfo);
    GardenPlant edited = existing.copyWith(c);
    // These lines read the finished copy, while those above show the form's values, so the log
    // tells whether a flag got through copyWith.
    log(u"GardenPlant copyWith isHedge: "_qs + flag(edited.fields().isHedge));
    log(u"GardenPlant copyWith is not optional but real: "_qs + flag(edited.fields().isPlanted));
    log(u"GardenPlant copyWith isPlanted: "_qs + flag(edited.fields().isPlanted));
    log(u"GardenPlant copyWith isSublayerPossible: "_qs + flag(edited.fields().sublayerPossible));
    return edited;
}

} // namespace hortana::presentation::plantform
