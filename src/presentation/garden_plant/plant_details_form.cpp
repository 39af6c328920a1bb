// The add-plant modal's form.
#include "presentation/garden_plant/plant_details_form.h"

#include "domain/core/number_text.h"
#include "domain/garden/garden_plant_enums.h"
#include "domain/plant/growth_model.h"
#include "presentation/garden_plant/garden_plant_figures.h"
#include "presentation/garden_plant/garden_plant_handle.h"
#include "presentation/shared/plant_variant.h"
#include "presentation/statistics/garden_handle.h"

#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace hortana::presentation {

using domain::GardenPlant;
using domain::GrowthModel;
using domain::PlantLayer;
using domain::PlantStatus;
using namespace plantform;

namespace {

// Order of the status choices. statusNames() walks this array, so a status left out here is not
// offered in the list, though setSelectedStatus() would still take its name, because it looks
// names up elsewhere.
constexpr PlantStatus statusOrder[] = {PlantStatus::planted, PlantStatus::idea, PlantStatus::inpot,
                                       PlantStatus::dead, PlantStatus::transplanted, PlantStatus::idea_of_removal};
// H stands before G, so this is not the order of the alphabet. The array is also the lookup table
// of layerOfLetter(): a layer missing here could be neither listed nor chosen by its letter.
constexpr PlantLayer layerOrder[] = {PlantLayer::A, PlantLayer::B, PlantLayer::C, PlantLayer::D, PlantLayer::E,
                                     PlantLayer::F, PlantLayer::H, PlantLayer::G, PlantLayer::K, PlantLayer::W};

// Finds the layer by comparing the letter with each layer's name, case included. Anything else, an
// empty string too, gives nullopt, and the callers decide: open() falls back to A,
// setSelectedLayer() ignores the call.
std::optional<PlantLayer> layerOfLetter(const QString &letter)
{
    for (PlantLayer layer : layerOrder) {
        if (domain::PlantLayerExtension::name(layer) == letter)
            return layer;
    }
    return std::nullopt;
}

QString shortest(double value)
{
    return domain::numberText(value);
}

// A missing number becomes an empty text, not "0", so the field shows that nothing was entered.
QString textOf(const std::optional<domain::Number> &number)
{
    return number ? number->toText() : QString();
}

// Tells a finished number from an empty or half-typed text. The edit handlers leave their
// automatic updates alone while this is false, and may read the number without a further check
// once it is true.
bool isNumeric(const QString &text)
{
    return !text.trimmed().isEmpty() && readNumber(text).has_value();
}

// Half of the maximum age with the fraction dropped.
qint64 halfAge(const domain::Plant &plant)
{
    // A maximum age of 25 gives 12 here, while the 'Existing stock' preset rounds and gives 13.
    return plant.age_max() / 2;
}

// A result handed to QML, which keeps it as long as it is referenced.
GardenPlantHandle *scriptOwned(GardenPlantHandle *handle)
{
    // The handles have no parent and go out as signal arguments, not as the return value of an
    // invokable, so the QML engine would not take them over by itself and nothing would delete
    // them.
    QQmlEngine::setObjectOwnership(handle, QQmlEngine::JavaScriptOwnership);
    return handle;
}

} // namespace

// The backend is copied once, at construction. A backend installed later does not reach a form
// that already exists.
PlantDetailsForm::PlantDetailsForm(QObject *parent) : QObject(parent), m_backend(GardenPlantBackend::current()) {}

QStringList PlantDetailsForm::statusNames()
{
    QStringList names;
    for (PlantStatus status : statusOrder)
        names.append(domain::PlantStatusExtension::name(status));
    return names;
}

QStringList PlantDetailsForm::layerLetters()
{
    QStringList letters;
    for (PlantLayer layer : layerOrder)
        letters.append(domain::PlantLayerExtension::name(layer));
    return letters;
}

void PlantDetailsForm::log(const QString &line) const
{
    if (m_backend.debug)
        m_backend.debug(line);
}

// Shared by all text setters. An equal value emits nothing, which ends the echo when a bound text
// field writes back what it has just been given.
void PlantDetailsForm::setText(QString &field, const QString &value)
{
    if (field == value)
        return;
    field = value;
    emit changed();
}

// The flag must be up while changed() is emitted, since a view may answer by calling ageEdited()
// or widthEdited() with the new text. Without it, a width computed from the age would come back as
// a typed width and switch the automatic width off.
void PlantDetailsForm::writeOwn(QString &field, const QString &value)
{
    m_suppressAutoUpdate = true;
    setText(field, value);
    m_suppressAutoUpdate = false;
}

// Always two decimals. The age is capped at 100000 before it is narrowed to int, so a huge typed
// number cannot overflow the conversion.
QString PlantDetailsForm::widthAtAgeText(qint64 age) const
{
    const domain::GrowthParams params = GrowthModel::fromPlant(m_opening.plant);
    return QString::number(GrowthModel::widthAtAge(int(std::min<qint64>(age, 100000)), params), 'f', 2);
}

// Loads one opening from scratch. The fields are assigned directly instead of through the setters,
// so no automatic update runs and the views hear of the change once, at the end, when the whole
// state is consistent.
void PlantDetailsForm::open(PlantDetailsOpening opening)
{
    // Checked before anything is touched: after a throw the form still holds its previous opening.
    if (opening.alterExistingPlant && !opening.existingPlant)
        throw std::invalid_argument("existingPlant must be provided when alterExistingPlant is true");
    // The move comes first because the references below point into m_opening, not into the
    // parameter.
    m_opening = std::move(opening);
    const domain::Plant &plant = m_opening.plant;
    const int year = (m_backend.now ? m_backend.now() : QDateTime::currentDateTime()).date().year();
    const bool edit = m_opening.alterExistingPlant;
    const std::optional<GardenPlant> &existing = m_opening.existingPlant;

    // Cleared for both modes, since neither branch below fills every text: a new plant gets no
    // heights, yield or price, and the trunk and duplicates texts are set by neither. Without
    // this, values of the last opening would show through.
    for (QString *text : {&m_variantText, &m_ageText, &m_widthText, &m_hedgeLengthText, &m_futureEventText,
                          &m_heightText, &m_maxHeightText, &m_maxWidthText, &m_trunkDiameterText, &m_realYieldText,
                          &m_harvestPriceText, &m_bhdText, &m_copiesText, &m_duplicatesText})
        text->clear();
    m_entries.clear();
    m_ageError.clear();
    m_widthError.clear();
    m_copiesError.clear();
    m_quantityError.clear();
    m_nicknameError.clear();
    m_bhdError.clear();
    // Each opening starts as 'existing stock' with the width following the age.
    m_presetFromBhd = false;
    m_presetPurchased = false;
    m_autoWidthEnabled = true;
    m_autoAgeEnabled = false;
    m_suppressAutoUpdate = false;
    m_lastBuilt.reset();

    const QString category = plant.category();
    if (edit) {
        const auto &f = existing->fields();
        // A garden plant stored without a layer is shown in layer A.
        m_layer = f.layer.value_or(PlantLayer::A);
        m_status = f.plantStatus;
        m_variantText = f.variant.value_or(QString());
        const std::optional<qint64> age = existing->gpAge(year);
        // Without a known age the form assumes half the maximum age plus one: 13 for a maximum of
        // 25.
        m_ageText = QString::number(age ? *age : halfAge(plant) + 1);
        // The order age, width, hedge length matters: a missing diameter is estimated from the age
        // text just set, and a missing hedge length takes over the width text.
        m_widthText = f.diameter ? shortest(*f.diameter)
                                 : shortest(GrowthModel::estimatedWidthAtAge(int(m_ageText.toLongLong()), plant));
        m_hedgeLengthText = f.hedgeLength ? shortest(*f.hedgeLength) : m_widthText;
        m_futureEventText = f.futureEvent ? QString::number(*f.futureEvent) : QString();
        m_heightText = textOf(f.height);
        m_maxHeightText = textOf(f.maxHeight);
        m_maxWidthText = textOf(f.maxWidth);
        m_trunkDiameterText = textOf(f.trunkDiameter);
        m_realYieldText = textOf(f.realYieldKg);
        m_harvestPriceText = textOf(f.harvestPricePerKg);
        m_entries = moreInfoEntries(f.moreInfo);
        m_copiesText = QString::number(f.copies);
        m_isHedgeState = f.isHedge;
        m_plantationOptional = !f.isPlanted;
        m_sublayerPossible = f.sublayerPossible;
    } else {
        // The layer letter must match exactly; an empty category has none.
        m_layer = category.isEmpty() ? PlantLayer::A : layerOfLetter(category.left(1)).value_or(PlantLayer::A);
        // Status and variety come from the presets even when an existing plant is given; that
        // plant only supplies age, width, hedge length, copies and whether it is planted.
        m_status = m_opening.presetStatus;
        m_variantText = m_opening.presetVariety;
        // First the preset age, where 0 means not given, then the existing plant's age, then half
        // the maximum. The last two are raised to at least 1, so a maximum age of 1, whose half is
        // 0, still gives 1.
        qint64 age = 0;
        if (m_opening.presetGpAge != 0)
            age = m_opening.presetGpAge;
        else if (existing && existing->gpAge(year))
            age = std::max<qint64>(*existing->gpAge(year), 1);
        else
            age = std::max<qint64>(halfAge(plant), 1);
        m_ageText = QString::number(age);
        // The same order of sources as for the age, with 0 again meaning not given. The estimate
        // uses the age found above.
        if (m_opening.presetWidth != 0)
            m_widthText = shortest(m_opening.presetWidth);
        else if (existing && existing->fields().diameter)
            m_widthText = shortest(*existing->fields().diameter);
        else
            m_widthText = shortest(GrowthModel::estimatedWidthAtAge(int(std::min<qint64>(age, 100000)), plant));
        if (m_opening.presetHedge != 0) {
            m_hedgeLengthText = shortest(m_opening.presetHedge);
        } else {
            // Without a stored length the hedge starts as long as the crown is wide, read back
            // from the width text and rounded to one decimal: a width of 2.37 gives "2.4".
            const double length = existing && existing->fields().hedgeLength
                                      ? *existing->fields().hedgeLength
                                      : readNumber(m_widthText).value_or(0.0);
            m_hedgeLengthText = QString::number(length, 'f', 1);
        }
        m_copiesText = QString::number(existing ? existing->fields().copies : m_opening.copies);
        // A preset hedge length is what makes a new plant a hedge; an existing plant's hedge flag
        // is not taken over here.
        m_isHedgeState = m_opening.presetHedge != 0;
        m_plantationOptional = existing ? !existing->fields().isPlanted : !m_opening.presetIsPlanted;
        // An empty category has no sublayer.
        m_sublayerPossible = !category.isEmpty() && plant.sublayerPossible();
    }
    // The signals come last, when every field is set. The custom categories have a signal of their
    // own, so both are needed to refresh the view.
    m_opened = true;
    emit changed();
    emit entriesChanged();
}

// Turns the loose QML options into a PlantDetailsOpening and hands it to open(). Each object may
// come as a handle or as a map. Failure is reported by the return value and a text key in
// openFailure(), never by an exception from a bad map or a missing existing plant.
bool PlantDetailsForm::openWith(const QVariantMap &options)
{
    m_openFailure.clear();
    PlantDetailsOpening opening;
    opening.alterExistingPlant = options.value(u"alterExistingPlant"_qs).toBool();
    // The cast gives null when the option is absent or another type, and the map form is tried
    // next.
    auto *existingHandle = qobject_cast<GardenPlantHandle *>(options.value(u"existingPlant"_qs).value<QObject *>());
    if (existingHandle)
        opening.existingPlant = existingHandle->gardenPlant();
    // Components below this module (the dashboard carousels) hand the garden plant in its map form.
    else if (options.value(u"existingPlant"_qs).metaType() != QMetaType::fromType<QObject *>())
        opening.existingPlant = gardenPlantFromVariant(options.value(u"existingPlant"_qs));

    // The garden: a garden plant's own, a garden handle, or the garden of the existing plant.
    std::optional<domain::Garden> garden;
    QObject *gardenObject = options.value(u"garden"_qs).value<QObject *>();
    if (auto *handle = qobject_cast<GardenHandle *>(gardenObject))
        garden = handle->garden();
    else if (auto *plantHandle = qobject_cast<GardenPlantHandle *>(gardenObject))
        garden = plantHandle->garden();
    else if (existingHandle)
        garden = existingHandle->garden();
    // Only when no handle gave a garden is the option read as a map. A map that fromMap() rejects
    // leaves the garden empty, and the check further down reports it.
    if (!garden) {
        const std::optional<nlohmann::ordered_json> json = variantMapToJson(options.value(u"garden"_qs).toMap());
        try {
            if (json)
                garden = domain::Garden::fromMap(*json);
        } catch (const std::exception &) {
        }
    }
    // The catalogue plant: of a garden plant handle, or a plant map.
    std::optional<domain::Plant> plant;
    if (auto *plantHandle = qobject_cast<GardenPlantHandle *>(options.value(u"plant"_qs).value<QObject *>()))
        plant = plantHandle->gardenPlant().plant();
    else if (const auto json = variantMapToJson(options.value(u"plant"_qs).toMap())) {
        try {
            plant = domain::Plant::fromMap(*json);
        } catch (const std::exception &) {
        }
    }
    // Last resort: the catalogue plant that the existing garden plant carries. It must follow the
    // reading of the `plant` option, which takes precedence.
    if (!plant && opening.existingPlant)
        plant = opening.existingPlant->plant();
    // The plant is checked before the garden, so when both are missing the message is about the
    // plant.
    if (!plant) {
        m_openFailure = u"tPLANT_NOT_FOUND"_qs;
        return false;
    }
    // A garden that was never stored has no id and cannot receive plants.
    if (!garden || !garden->fields().id) {
        m_openFailure = u"tGARDEN_WITHOUT_ID"_qs;
        return false;
    }
    opening.garden = *garden;
    opening.plant = *plant;
    // A missing, unreadable, zero or negative count becomes 1.
    opening.copies = std::max<qint64>(1, options.value(u"copies"_qs, 1).toLongLong());
    opening.presetGpAge = options.value(u"presetGpAge"_qs, 0).toLongLong();
    opening.presetHedge = options.value(u"presetHedge"_qs, 0.0).toDouble();
    opening.presetIsPlanted = options.value(u"presetIsPlanted"_qs, true).toBool();
    // An unknown status name keeps the default of the opening, planted.
    if (const auto status = domain::PlantStatusExtension::find(options.value(u"presetStatus"_qs).toString()))
        opening.presetStatus = *status;
    opening.presetVariety = options.value(u"presetVariety"_qs).toString();
    opening.presetWidth = options.value(u"presetWidth"_qs, 0.0).toDouble();
    opening.showQuestionText = options.value(u"showQuestionText"_qs, true).toBool();
    opening.futureModeActive = options.value(u"futureModeActive"_qs, false).toBool();
    // Only remembers that the caller handles saves itself; saveForm() then leaves out the snack
    // bar after an edit. The function is not called from here.
    m_hasOnSave = options.value(u"onSave"_qs).value<QJSValue>().isCallable();
    try {
        open(std::move(opening));
    } catch (const std::invalid_argument &error) {
        // Reached when alterExistingPlant is set but no existing plant could be read. The detail
        // goes to the log, and the user gets the general error key.
        log(QString::fromUtf8(error.what()));
        m_openFailure = u"tERROR"_qs;
        return false;
    }
    return true;
}

// Stores the text first, whatever it is, so the field keeps what was typed. With the automatic
// width on, a positive whole age also rewrites the width; zero or a negative age leaves the width
// as it was.
void PlantDetailsForm::ageEdited(const QString &text)
{
    set_ageText(text);
    if (m_suppressAutoUpdate || !isNumeric(text))
        return;
    if (m_autoWidthEnabled) {
        const std::optional<qint64> age = readWhole(text);
        if (age && *age > 0) {
            log(u"Auto width update from age="_qs + QString::number(*age));
            writeOwn(m_widthText, widthAtAgeText(*age));
        }
    } else {
        // Typing an age while the width does not follow it also ends the automatic age, so a later
        // width edit will not overwrite the typed age.
        m_autoWidthEnabled = false;
        m_autoAgeEnabled = false;
    }
}

// The mirror of ageEdited(): with the automatic age on, a positive width rewrites the age from the
// growth model.
void PlantDetailsForm::widthEdited(const QString &text)
{
    set_widthText(text);
    if (m_suppressAutoUpdate || !isNumeric(text))
        return;
    if (m_autoAgeEnabled) {
        const double width = *readNumber(text);
        if (width > 0) {
            const int age = GrowthModel::estimateAgeFromCrownWidth(m_opening.plant, width);
            writeOwn(m_ageText, QString::number(age));
            log(u"Auto age update from width="_qs + shortest(width) + u" → age="_qs + QString::number(age));
        }
    } else {
        // A width typed by hand takes over: from here on neither value is computed from the other
        // until setAutoAgeEnabled() is called or the form is opened again.
        m_autoWidthEnabled = false;
        m_autoAgeEnabled = false;
    }
}

// The trunk figure gives an age, and that age gives the width. Both are written whatever the
// automatic flags say, since setPresetFromBhd() has switched those off. Unfinished text changes
// neither the two fields nor the error.
void PlantDetailsForm::bhdEdited(const QString &text)
{
    set_bhdText(text);
    if (!isNumeric(text))
        return;
    const double bhd = *readNumber(text);
    if (bhd > 0) {
        const int age = GrowthModel::estimateAgeFromBHD(m_opening.plant, bhd);
        log(u"Estimated age from BHD="_qs + shortest(bhd) + u" cm → age="_qs + QString::number(age));
        writeOwn(m_ageText, QString::number(age));
        writeOwn(m_widthText, widthAtAgeText(age));
        m_bhdError.clear();
    } else {
        m_bhdError = u"tINVALID_BHD"_qs;
    }
    emit changed();
}

// The text is kept even when too long, and only the error is set. After trimming, 29 characters
// pass and 30 do not, the same limit as in validate().
void PlantDetailsForm::variantEdited(const QString &text)
{
    set_variantText(text);
    if (text.trimmed().size() > 29)
        m_nicknameError = u"tNICKNAME_TOO_LONG"_qs;
    else
        m_nicknameError.clear();
    emit changed();
}

void PlantDetailsForm::hedgeLengthEdited(const QString &text)
{
    static const QRegularExpression allowed(QStringLiteral("^\\d{0,4}$"));
    // "12a" or a fifth digit empties the field rather than keeping the digits typed so far.
    const QString kept = allowed.match(text).hasMatch() ? text : QString();
    set_hedgeLengthText(kept);
    const std::optional<qint64> n = readWhole(kept);
    // An emptied field stays empty; clamping it to 1 would keep the user from clearing it to type
    // a new number.
    if (kept.trimmed().isEmpty() || !n)
        return;
    // "0" becomes "1" and "1500" becomes "1000".
    if (*n <= 0)
        set_hedgeLengthText(u"1"_qs);
    else if (*n > 1000)
        set_hedgeLengthText(u"1000"_qs);
}

// Drops everything but digits, so "-3" becomes "3". A zero passes here and is caught by
// validate().
void PlantDetailsForm::copiesEdited(const QString &text)
{
    QString digits = text;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    set_copiesText(digits);
}

void PlantDetailsForm::duplicatesEdited(const QString &text)
{
    QString digits = text;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    set_duplicatesText(digits);
}

void PlantDetailsForm::addMoreInfoEntry()
{
    m_entries.append(MoreInfoEntry{});
    emit entriesChanged();
}

// An index outside the list is ignored, which covers a row that was removed before its call
// arrived.
void PlantDetailsForm::removeMoreInfoEntry(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    m_entries.removeAt(index);
    emit entriesChanged();
}

// Emits nothing, so typing in a row does not hand the view a new list on each keystroke. A caller
// that changes a key from outside the row must refresh the view itself.
void PlantDetailsForm::setMoreInfoKey(int index, const QString &key)
{
    if (index >= 0 && index < m_entries.size())
        m_entries[index].key = key;
}

void PlantDetailsForm::setMoreInfoValue(int index, const QString &value)
{
    if (index >= 0 && index < m_entries.size())
        m_entries[index].value = value;
}

QVariantList PlantDetailsForm::moreInfoEntryList() const
{
    QVariantList list;
    for (const MoreInfoEntry &entry : m_entries)
        list.append(QVariantMap{{u"key"_qs, entry.key}, {u"value"_qs, entry.value}});
    return list;
}

QString PlantDetailsForm::selectedLayer() const
{
    return domain::PlantLayerExtension::name(m_layer);
}

// An unknown letter or the current layer changes nothing and emits nothing.
void PlantDetailsForm::setSelectedLayer(const QString &letter)
{
    if (const auto layer = layerOfLetter(letter); layer && *layer != m_layer) {
        m_layer = *layer;
        emit changed();
    }
}

QString PlantDetailsForm::selectedStatus() const
{
    return domain::PlantStatusExtension::name(m_status);
}

void PlantDetailsForm::setSelectedStatus(const QString &name)
{
    if (const auto status = domain::PlantStatusExtension::find(name); status && *status != m_status) {
        m_status = *status;
        emit changed();
    }
}

void PlantDetailsForm::setIsHedgeState(bool value)
{
    log(u"Checkbox toggled, new isHedgeState: "_qs + (value ? u"true"_qs : u"false"_qs));
    if (value == m_isHedgeState)
        return;
    m_isHedgeState = value;
    emit changed();
}

void PlantDetailsForm::setPlantationOptional(bool value)
{
    if (value == m_plantationOptional)
        return;
    m_plantationOptional = value;
    emit changed();
}

void PlantDetailsForm::setSublayerPossible(bool value)
{
    if (value == m_sublayerPossible)
        return;
    m_sublayerPossible = value;
    emit changed();
}

// Switching on stops both automatic updates, leaving age and width to bhdEdited(). Switching off
// clears the trunk text and its error, but keeps the estimated age and width and does not turn the
// automatic updates on again.
void PlantDetailsForm::setPresetFromBhd(bool value)
{
    log(u"Checkbox toggled, new presetFromBhd: "_qs + (value ? u"true"_qs : u"false"_qs));
    m_presetFromBhd = value;
    if (value) {
        m_autoWidthEnabled = false;
        m_autoAgeEnabled = false;
    } else {
        m_bhdText.clear();
        m_bhdError.clear();
    }
    emit changed();
}

// Each call overwrites age and status, even when the value is the one already set. The width
// follows only if the automatic width is still on.
void PlantDetailsForm::setPresetPurchased(bool value)
{
    m_presetPurchased = value;
    const qint64 ageMax = m_opening.plant.age_max();
    if (value) {
        // A purchased plant counts as 3 years old, or less when the species does not live that
        // long: a maximum age of 2 gives 2.
        const qint64 age = std::min<qint64>(ageMax, 3);
        m_ageText = QString::number(age);
        m_status = PlantStatus::idea;
        log(u"Preset 'Purchased plant' → age="_qs + m_ageText + u", status=idea"_qs);
    } else {
        // Half the maximum age, halves away from zero, at least 1.
        const qint64 age = std::max<qint64>(qint64(std::llround(double(ageMax) / 2.0)), 1);
        m_ageText = QString::number(age);
        m_status = PlantStatus::planted;
        log(u"Preset 'Existing stock' → age="_qs + m_ageText);
    }
    // Must follow the assignment of the age text, from which it reads.
    updateWidthFromAge();
    emit changed();
}

void PlantDetailsForm::updateWidthFromAge()
{
    if (!m_autoWidthEnabled || m_suppressAutoUpdate)
        return;
    const std::optional<qint64> age = readWhole(m_ageText);
    if (!age || *age <= 0)
        return;
    const QString width = widthAtAgeText(*age);
    writeOwn(m_widthText, width);
    log(u"Auto width update from age="_qs + QString::number(*age) + u" → width="_qs + width + u" m"_qs);
}

// The two directions exclude each other: turning one on turns the other off, since with both on
// each edit would overwrite the field it came from. Both can be off after manual typing or the
// trunk preset.
void PlantDetailsForm::setAutoAgeEnabled(bool value)
{
    m_autoAgeEnabled = value;
    m_autoWidthEnabled = !value;
    log(u"AutoAgeEnabled switched: "_qs + (value ? u"true"_qs : u"false"_qs));
    emit changed();
}

// Every error is written anew, so one that has been put right disappears. An empty text counts as
// 1, which lets the duplicates field, empty after opening, mean a single plant.
bool PlantDetailsForm::validate()
{
    const qint64 age = readWhole(m_ageText).value_or(1);
    const double width = readNumber(m_widthText).value_or(1.0);
    const qint64 copies = readWhole(m_copiesText).value_or(1);
    const qint64 duplicates = readWhole(m_duplicatesText).value_or(1);
    m_ageError = age <= 0 ? u"tAGE_CANNOT_BE_ZERO"_qs : QString();
    m_widthError = width <= 0 ? u"tWIDTH_CANNOT_BE_ZERO"_qs : QString();
    m_copiesError = copies <= 0 ? u"tCOPIES_CANNOT_BE_ZERO"_qs : QString();
    m_quantityError = duplicates < 1 || duplicates > 4 ? u"tQUANTITY_MUST_BE_1-4"_qs : QString();
    m_nicknameError = m_variantText.trimmed().size() >= 30 ? u"tNICKNAME_TOO_LONG"_qs : QString();
    bool valid = m_ageError.isEmpty() && m_widthError.isEmpty() && m_copiesError.isEmpty()
                 && m_quantityError.isEmpty() && m_nicknameError.isEmpty();
    // The trunk figure matters only while its preset is on; an empty one then counts as 0 and
    // fails.
    if (m_presetFromBhd) {
        m_bhdError = readNumber(m_bhdText).value_or(0.0) <= 0 ? u"tINVALID_BHD"_qs : QString();
        valid = valid && m_bhdError.isEmpty();
    }
    emit changed();
    return valid;
}

// Copies the form's state for the plant builders. The trunk text and the duplicates are not part
// of it: the first acts only through age and width, the second only sets how often the save loops.
FormSnapshot PlantDetailsForm::snapshot() const
{
    FormSnapshot s;
    s.variantText = m_variantText;
    s.ageText = m_ageText;
    s.widthText = m_widthText;
    s.futureEventText = m_futureEventText;
    s.heightText = m_heightText;
    s.maxHeightText = m_maxHeightText;
    s.maxWidthText = m_maxWidthText;
    s.trunkDiameterText = m_trunkDiameterText;
    s.realYieldText = m_realYieldText;
    s.harvestPriceText = m_harvestPriceText;
    s.hedgeLengthText = m_hedgeLengthText;
    // Read at the time of saving, not of opening, so a form left open over New Year uses the new
    // year.
    s.currentYear = (m_backend.now ? m_backend.now() : QDateTime::currentDateTime()).date().year();
    s.selectedLayer = m_layer;
    s.selectedStatus = m_status;
    s.isHedgeState = m_isHedgeState;
    s.plantationOptional = m_plantationOptional;
    s.sublayerPossible = m_sublayerPossible;
    s.moreInfo = moreInfoMap(m_entries);
    s.copies = std::max<qint64>(readWhole(m_copiesText).value_or(1), 1);
    return s;
}

// A coroutine outside the class, holding the form by QPointer because the dialog may be destroyed
// while the save is suspended. What the loop needs is copied into locals first, so later edits do
// not change a save under way.
QCoro::Task<> saveForm(QPointer<PlantDetailsForm> self)
{
    const GardenPlantBackend backend = self->m_backend;
    // A backend without a connectivity check counts as online.
    const auto online = [&backend](const QString &key) { return !backend.requireOnline || backend.requireOnline(key); };
    // The connection is checked first; offline, validate() does not run and no field errors
    // appear.
    if (!online(QString()) || !self->validate())
        co_return;
    const qint64 duplicates = std::max<qint64>(readWhole(self->m_duplicatesText).value_or(1), 1);
    const PlantDetailsOpening opening = self->m_opening;
    const FormSnapshot form = self->snapshot();
    const std::function<QDateTime()> now = backend.now ? backend.now : [] { return QDateTime::currentDateTime(); };
    self->m_saving = true;
    emit self->savingChanged();
    std::optional<GardenPlant> last;
    for (qint64 i = 0; i < duplicates; ++i) {
        // Asked again before each plant. If the connection is lost midway, the loop stops, and the
        // plants already sent stay and are reported below.
        if (!online(u"tNO_INTERNET_CONNECTION_BY_EDIT"_qs))
            break;
        GardenPlant plant = opening.alterExistingPlant
                                ? buildNewGardenPlantFromExisting(opening.plant, form, *opening.existingPlant, now,
                                                                  backend.debug)
                                : buildNewGardenPlant(opening.plant, form, opening.garden, now);
        // Without a sender the plants are still built and announced through the signals.
        if (backend.gardens.send) {
            if (opening.alterExistingPlant)
                backend.gardens.send(application::EditGardenPlantEvent{plant});
            else
                backend.gardens.send(application::AddGardenPlantEvent{plant});
        }
        last = plant;
        if (self)
            emit self->built(scriptOwned(new GardenPlantHandle(opening.garden, plant)));
        if (backend.storeText)
            co_await backend.storeText(u"last_used_garden_name"_qs, opening.garden.fields().name);
        // The form may have gone during the wait or in a handler of built(). The remaining
        // duplicates are then not saved, and no member may be touched.
        if (!self)
            co_return;
    }
    self->m_saving = false;
    emit self->savingChanged();
    // Nothing was built, so closeWith() is not emitted and the dialog stays open.
    if (!last)
        co_return;
    // Set before closeWith(), so that its handlers can already read lastBuilt().
    self->m_lastBuilt = last;
    emit self->closeWith(scriptOwned(new GardenPlantHandle(opening.garden, *last)));
    // The edited plant's snack bar follows the closing, unless the caller handles the save.
    if (opening.alterExistingPlant && !self->m_hasOnSave && backend.showEditedSnack)
        backend.showEditedSnack(opening.plant.name_common());
}

void PlantDetailsForm::save()
{
    // A second click during a save does nothing. The guard holds because the coroutine starts at
    // once and raises m_saving before its first suspension.
    if (m_saving)
        return;
    saveForm(this);
}

} // namespace hortana::presentation
