// The AI-added plant editor's state: read from a plant, edited, written back.
#include "presentation/plant_editors/edit_ai_plant_logic.h"

#include "domain/core/logger.h"
#include "domain/core/number_text.h"
#include "presentation/garden_plant/garden_plant_handle.h"
#include "presentation/plant_editors/edit_ai_plant_codes.h"
#include "presentation/plant_editors/plant_editor_backend.h"
#include "services/climate/climatezone_mapper.h"

#include <QLoggingCategory>

#include <cmath>

namespace hortana::presentation {

namespace {

using namespace aiplant;

// Holds one plant's editable values between loading and saving. init() keeps the source plant in
// m_plant and unpacks its codes, texts and figures into members; the toggles and setters change
// those members and emit changed(). updatedPlant() packs the members onto the kept plant, and
// save() sends the result to the backend. startSave() runs that in a detached coroutine, which
// ends in finishSave() and the saveFinished signal. A plant has to be loaded first: save() and
// startSave() check for one, while updatedPlant() relies on it.
int cut(const std::optional<domain::Number> &value)
{
    if (!value)
        return 0;
    // The fraction is dropped, not rounded, so 3.7 becomes 3; a value that truncateToInt64 gives
    // no result for becomes 0.
    return static_cast<int>(domain::truncateToInt64(value->toDouble()).value_or(0));
}

// A stored whole figure as its text form, then read as a whole number.
int wholeFigure(qint64 value, int fallback)
{
    // A figure beyond the range of int fails the parse in wholeOr and gives the fallback, where a
    // plain cast would give an unrelated number.
    return wholeOr(domain::numberText(value), fallback);
}

// The catalogue writes a yes as "TRUE", "true" or "1".
bool flagSet(const std::optional<QString> &text)
{
    if (!text)
        return false;
    const QString value = text->trimmed();
    // Any other text counts as no, including "yes" and the empty text.
    return value == u"1" || value.compare(u"true", Qt::CaseInsensitive) == 0;
}

void flip(QStringList &set, const QString &code)
{
    // removeOne reports whether it found the code, so the code is appended only when it was
    // absent, and new codes go to the end.
    if (!set.removeOne(code))
        set.append(code);
}

// Waits for save() on behalf of startSave() and hands the outcome to finishSave(): the stored
// plant's map, or an empty map when nothing was stored.
QCoro::Task<> runSave(QPointer<EditAIPlantLogic> self)
{
    std::optional<domain::Plant> stored = co_await self->save();
    // The editor may have been destroyed during the wait; then there is nobody left to tell.
    if (!self)
        co_return;
    self->finishSave(stored ? jsonToVariantMap(stored->toMap()) : QVariantMap());
}

} // namespace

EditAIPlantLogic::EditAIPlantLogic(QObject *parent) : QObject(parent) {}

const QStringList &EditAIPlantLogic::edibleUseCodes()
{
    static const QStringList codes{u"Juice"_qs, u"Flour"_qs, u"Oil"_qs, u"Storage"_qs,
                                   u"Spices"_qs, u"Sugar"_qs, u"Stimulants"_qs};
    return codes;
}

bool EditAIPlantLogic::init(const QVariantMap &plantMap)
{
    const std::optional<nlohmann::ordered_json> json = variantMapToJson(plantMap);
    if (!json)
        return false;
    try {
        // fromMap has to succeed before the other init() touches any member, so a map it rejects
        // leaves the previously loaded plant and edits as they were.
        init(domain::Plant::fromMap(*json));
        return true;
    } catch (const std::exception &error) {
        qCWarning(domain::logAiPlant) << "A plant map that is no plant:" << error.what();
        return false;
    }
}

void EditAIPlantLogic::init(const domain::Plant &plant)
{
    // Kept as the base for updatedPlant(), which takes from it the plant id and, for a stored
    // plant, the Latin name.
    m_plant = plant;
    qCDebug(domain::logAiPlant).noquote() << u"Init moisturetolerance: min: %1, max: %2"_qs.arg(plant.moisttolerance_min())
                                        .arg(plant.moisttolerance_max());
    const PlantEditorBackend backend = PlantEditorBackend::current();
    const std::optional<domain::CustomUser> user = backend.currentUser ? backend.currentUser() : std::nullopt;
    // A missing user and an empty nickname both become "unknown"; updatedPlant() writes this name
    // as the author.
    m_currentUserName = user && user->nickname && !user->nickname->isEmpty() ? *user->nickname : u"unknown"_qs;
    m_isAdmin = user && user->role == u"admin";

    m_common = plant.name_common();
    m_family = plant.family();
    m_category = plant.category();
    m_growtype = plant.growtype();
    m_region = plant.region();
    m_roottype = plant.roottype();
    m_nitrogenbinder = plant.nitrogenbinder();
    m_selffertilization = plant.selffertilization();
    m_pollination = plant.pollination();
    m_blossomColor = plant.blossom_color().value_or(u"grau"_qs);
    m_height = plant.height().toText();
    m_width = plant.width().toText();

    m_latin = formatLatin(plant.name_latin());
    m_soiltype = plant.soiltype();
    m_limeStoneTolerant = plant.lime_stone_tolerant().value_or(QString());
    m_nutFruit = plant.nut_fruit();
    m_sunlover = static_cast<int>(plant.sunlover().value_or(1));
    m_shadowtolerance = static_cast<int>(plant.shadowtolerance());
    m_soilfertility = static_cast<int>(plant.soilfertility());
    m_growrate = static_cast<int>(plant.growrate());
    // The second argument is used when the stored figure cannot be read as an int, not when it is
    // 0.
    m_ageMax = wholeFigure(plant.age_max(), 111);
    m_fruitsAfterYears = wholeFigure(plant.fruits_after_years(), 11);
    m_moisttoleranceMin = static_cast<int>(plant.moisttolerance_min());
    m_moisttoleranceMax = static_cast<int>(plant.moisttolerance_max());
    m_frostresistanceMin = static_cast<int>(plant.frostresistance_min());
    m_frostresistanceMax = static_cast<int>(plant.frostresistance_max());
    m_phvalueMin = plant.phvalue_min().toDouble();
    m_phvalueMax = plant.phvalue_max().toDouble();
    m_nectar = static_cast<int>(plant.nectar().value_or(0));
    m_pollen = static_cast<int>(plant.pollen().value_or(0));
    m_edibleRaw = flagSet(plant.edible_raw());
    m_poisonParts = wholeOr(plant.poison_parts().value_or(u"0"_qs), 0);
    m_edibilityRating = cut(plant.edibility_rating_zd());
    m_medicineRating = cut(plant.medicine_rating_zd());
    m_otheruseRating = cut(plant.otheruse_rating_zd());
    m_overallRating = cut(plant.overall_rating_zd());
    m_lopping = plant.lopping();
    m_storedPermission = plant.read_permission();
    // The stored value is kept beside the shown one because the box knows only two states. A
    // stored "X" is shown as "USER+AI", yet a save writes "X" back as long as the box has not been
    // used, hence the reset of the flag on each load.
    m_readPermission = shownPermission(m_storedPermission);
    m_permissionBoxUsed = false;
    m_blossomMonths = parseMonths(plant.blossom_months());
    m_harvestMonths = parseMonths(plant.harvestmonth_fruit());
    m_edibleParts = parseCodes(plant.edible_parts());
    m_edibleUse = parseCodes(plant.edible_use());
    m_medicineUse = parseCodes(plant.medicine_use());
    m_otherUses = parseCodes(plant.specificuse());

    // Cleared first so no text of an earlier plant remains. Each text key then gets an entry, even
    // an empty one, because setText() refuses keys that are not in the map.
    m_texts.clear();
    for (const QString &key : textKeys())
        m_texts.insert(key, initialText(plant, key));

    m_traits = traitListFromPlant(plant);
    m_forest = plant.forest();
    m_steppe = plant.steppe();
    m_montan = plant.montan();
    m_openland = plant.openland();
    m_wetland = plant.wetland();
    m_edge = plant.edge();
    m_urban = plant.urban();
    m_culture = plant.culture();
    m_coast = plant.coast();
    // The climate text is held as two positions while editing; updatedPlant() builds the text
    // again from them.
    const auto [lowest, highest] = services::ClimatezoneMapper::fromString(plant.climatezone());
    m_climateMin = lowest;
    m_climateMax = highest;
    qCDebug(domain::logAiPlant).noquote() << u"Loaded climate: %1 -> %2 / %3"_qs.arg(plant.climatezone()).arg(m_climateMin)
                                        .arg(m_climateMax);
    // Emitted once at the end, so listeners do not read a mix of the old and the new plant.
    emit changed();
}

void EditAIPlantLogic::toggleCode(const QString &set, const QString &code)
{
    // Only these two set names are handled here; another name changes nothing and emits nothing.
    // The edible sets go through toggleEdible().
    if (set == u"medicineUse")
        flip(m_medicineUse, code);
    else if (set == u"otherUses")
        flip(m_otherUses, code);
    else
        return;
    emit changed();
}

// Sorts one mixed list of edible tiles into three stores: "Raw" flips a flag, the codes of
// edibleUseCodes() go to the uses, and whatever remains is taken as a plant part. "Oil" therefore
// changes m_edibleUse, while a code unknown to that list lands in m_edibleParts. A new use code
// has to be added to edibleUseCodes() or it will be saved as a part.
void EditAIPlantLogic::toggleEdible(const QString &code)
{
    if (code == u"Raw")
        m_edibleRaw = !m_edibleRaw;
    else if (edibleUseCodes().contains(code))
        flip(m_edibleUse, code);
    else
        flip(m_edibleParts, code);
    emit changed();
}

void EditAIPlantLogic::setText(const QString &key, const QString &text)
{
    // Unknown keys are ignored, and an unchanged text emits nothing, so a field that writes back
    // what it was just given does not start another round of updates.
    if (!m_texts.contains(key) || m_texts.value(key).toString() == text)
        return;
    m_texts.insert(key, text);
    emit changed();
}

QString EditAIPlantLogic::text(const QString &key) const
{
    return m_texts.value(key).toString();
}

// Empties the texts without emitting changed(). Afterwards text() returns "" and setText() ignores
// its keys until the next init(), and an updatedPlant() call would read empty texts, so this
// belongs after the last save has been started.
void EditAIPlantLogic::disposeAll()
{
    m_texts.clear();
}

void EditAIPlantLogic::setReadPermission(const QString &value)
{
    const QString next = value == u"S" ? u"S"_qs : u"USER+AI"_qs;
    // Marked before the comparison on purpose of the save: choosing the value already shown still
    // counts as a choice. With "X" stored and "USER+AI" shown, choosing "USER+AI" changes nothing
    // on screen, but the save then writes "USER+AI" instead of "X".
    m_permissionBoxUsed = true;
    if (next == m_readPermission)
        return;
    m_readPermission = next;
    emit changed();
}

QVariantMap EditAIPlantLogic::biomes() const
{
    return {{u"forest"_qs, m_forest}, {u"steppe"_qs, m_steppe}, {u"montan"_qs, m_montan},
            {u"openland"_qs, m_openland}, {u"wetland"_qs, m_wetland}, {u"edge"_qs, m_edge},
            {u"urban"_qs, m_urban}, {u"culture"_qs, m_culture}, {u"coast"_qs, m_coast}};
}

// Replaces all nine flags at once. A key missing from the map reads as false, so passing only
// forest clears the other eight; callers should start from the full map that biomes() returns.
void EditAIPlantLogic::setBiomes(const QVariantMap &flags)
{
    m_forest = flags.value(u"forest"_qs).toBool();
    m_steppe = flags.value(u"steppe"_qs).toBool();
    m_montan = flags.value(u"montan"_qs).toBool();
    m_openland = flags.value(u"openland"_qs).toBool();
    m_wetland = flags.value(u"wetland"_qs).toBool();
    m_edge = flags.value(u"edge"_qs).toBool();
    m_urban = flags.value(u"urban"_qs).toBool();
    m_culture = flags.value(u"culture"_qs).toBool();
    m_coast = flags.value(u"coast"_qs).toBool();
    emit changed();
}

QStringList EditAIPlantLogic::edibleSelection() const
{
    QStringList selected = m_edibleParts + m_edibleUse;
    // The flag alone decides about "Raw": when it is off, a "Raw" found among the stored part or
    // use codes is taken out of the selection too.
    if (m_edibleRaw)
        selected.append(u"Raw"_qs);
    else
        selected.removeAll(u"Raw"_qs);
    return selected;
}

// Builds the plant to save without changing the editor. m_plant is dereferenced unchecked, so a
// plant must have been loaded.
domain::Plant EditAIPlantLogic::updatedPlant() const
{
    const domain::Plant &base = *m_plant;
    const PlantEditorBackend backend = PlantEditorBackend::current();
    domain::PlantChanges c;
    c.language = preferredLanguage(backend.language ? backend.language() : u"en"_qs);
    // An id of 0 or less marks a plant that is not stored yet; it takes the shown visibility,
    // whether or not the box was used.
    c.read_permission = savedPermission(m_storedPermission, m_readPermission, m_permissionBoxUsed, base.plantId() <= 0);
    c.name_common = m_common;
    // The catalogue matches plants on their Latin name: a stored plant keeps its own.
    c.name_latin = base.plantId() > 0 ? base.name_latin() : m_latin;
    c.family = m_family;
    c.category = m_category;
    c.growtype = m_growtype;
    c.climatezone = services::ClimatezoneMapper::toClimateString(m_climateMin, m_climateMax);
    c.growrate = m_growrate;
    c.nut_fruit = m_nutFruit;
    c.region = m_region;
    c.roottype = m_roottype;
    c.age_max = m_ageMax;
    c.fruits_after_years = m_fruitsAfterYears;
    c.soiltype = m_soiltype;
    c.soilfertility = m_soilfertility;
    // The trait list decides here, not m_nitrogenbinder: with the trait the code is "N", without
    // it "0", which the trait reader takes as no.
    c.nitrogenbinder = m_traits.contains(u"nitrogenbinding"_qs) ? u"N"_qs : u"0"_qs;
    c.lime_stone_tolerant = m_limeStoneTolerant;
    c.selffertilization = m_selffertilization;
    c.pollination = m_pollination;
    c.blossom_color = m_blossomColor;
    // Phases are sorted on writing, so the order in which they were picked does not reach the
    // stored text.
    c.blossom_months = encodeMonths(m_blossomMonths);
    c.harvestmonth_fruit = encodeMonths(m_harvestMonths);
    c.nectar = m_nectar;
    c.pollen = m_pollen;
    // An unreadable or empty size is saved as the whole number 1; "2.5" is saved as 2.5.
    const auto size = [](const QString &text) {
        const std::optional<double> value = savedSize(text);
        return value ? domain::Number(*value) : domain::Number(qint64(1));
    };
    c.height = size(m_height);
    c.width = size(m_width);
    c.moisttolerance_min = m_moisttoleranceMin;
    c.moisttolerance_max = m_moisttoleranceMax;
    c.frostresistance_min = m_frostresistanceMin;
    c.frostresistance_max = m_frostresistanceMax;
    c.sunlover = m_sunlover;
    c.shadowtolerance = m_shadowtolerance;
    c.phvalue_min = domain::Number(m_phvalueMin);
    c.phvalue_max = domain::Number(m_phvalueMax);
    // Written as words that flagSet() reads back, so the flag survives a save and a reload.
    c.edible_raw = m_edibleRaw ? u"true"_qs : u"false"_qs;
    c.poison_parts = QString::number(m_poisonParts);
    c.lopping = m_lopping;
    c.edibility_rating_zd = domain::Number(qint64(m_edibilityRating));
    c.medicine_rating_zd = domain::Number(qint64(m_medicineRating));
    c.otheruse_rating_zd = domain::Number(qint64(m_otheruseRating));
    c.overall_rating_zd = domain::Number(qint64(m_overallRating));
    c.forest = m_forest;
    c.steppe = m_steppe;
    c.montan = m_montan;
    c.openland = m_openland;
    c.wetland = m_wetland;
    c.edge = m_edge;
    c.urban = m_urban;
    c.culture = m_culture;
    c.coast = m_coast;
    // The code sets are written as sorted JSON lists, whichever form they were read from; an empty
    // set becomes "[]".
    c.edible_parts = encodeCodes(m_edibleParts);
    c.edible_use = encodeCodes(m_edibleUse);
    c.medicine_use = encodeCodes(m_medicineUse);
    c.specificuse = encodeCodes(m_otherUses);
    // text() returns "" for a key it does not hold, so a free text added here also needs its key
    // in textKeys(), or it would be written empty.
    c.subtitle_common = text(u"subtitle_common"_qs);
    c.habitat = text(u"habitat"_qs);
    c.distribution = text(u"distribution"_qs);
    c.edible_text = text(u"edible_text"_qs);
    c.medicine_text = text(u"medicine_text"_qs);
    c.other_text = text(u"other_text"_qs);
    c.specialty_text = text(u"specialty_text"_qs);
    c.cultivation_text = text(u"cultivation_text"_qs);
    c.propagation_text = text(u"propagation_text"_qs);
    c.wildlife_text = text(u"wildlife_text"_qs);
    c.hazards = text(u"hazards"_qs);
    c.synonyme = text(u"synonyme"_qs);
    c.harvest_max_kg = text(u"harvest_max_kg"_qs);
    c.storable = text(u"storable"_qs);
    c.productive_period_years = text(u"productive_period_years"_qs);
    c.harvestmonth_leafs = text(u"harvestmonth_leafs"_qs);
    c.harvestmonth_other = text(u"harvestmonth_other"_qs);
    c.cuttings_month = text(u"cuttings_month"_qs);
    c.sprig_month = text(u"sprig_month"_qs);
    c.seeds_month = text(u"seeds_month"_qs);
    c.stratification = text(u"stratification"_qs);
    c.cal_per_g = text(u"cal_per_g"_qs);
    c.protein = text(u"protein"_qs);
    c.fat = text(u"fat"_qs);
    c.carbohydrates = text(u"carbohydrates"_qs);
    c.kcal_per_m2 = text(u"kcal_per_m2"_qs);
    // The author becomes the current user's name on each save, also for a plant that was loaded
    // with another author.
    c.author = m_currentUserName;
    return base.copyWith(c);
}

QCoro::Task<std::optional<domain::Plant>> EditAIPlantLogic::save()
{
    // Ends without setting an error key, as there was nothing to save.
    if (!m_plant)
        co_return std::nullopt;
    const PlantEditorBackend backend = PlantEditorBackend::current();
    // The plant is copied out before the first wait, so edits made while the save runs are not
    // part of it.
    const domain::Plant plant = updatedPlant();
    // After a wait this may no longer exist. From here on the coroutine works with its own copies
    // and reaches the editor through this pointer only, so the write can finish even if the page
    // is closed.
    QPointer<EditAIPlantLogic> self(this);
    // Also used to clear the error, with an empty key. Capturing self by reference works because
    // both live in the coroutine's frame.
    const auto failed = [&self](const QString &key) {
        if (self) {
            self->m_saveError = key;
            emit self->changed();
        }
    };
    // The catalogue writes on the Latin name: a new plant must not land on a stored one.
    if (plant.plantId() <= 0 && backend.findExact) {
        const std::optional<domain::Plant> existing = co_await backend.findExact(plant.name_latin());
        if (existing) {
            failed(u"tPLANT_ALREADY_EXISTS_TITLE"_qs);
            co_return std::nullopt;
        }
    }
    domain::Result<domain::Plant> stored = co_await backend.upsert(plant, backend.now());
    if (!stored) {
        if (backend.error)
            backend.error(u"Save failed"_qs, stored.error() ? stored.error()->toString() : QString());
        // The connection is asked only after the failure, to choose the message; without an online
        // check the general error is shown.
        failed(backend.online && !backend.online() ? u"tNO_INTERNET"_qs : u"tERROR_OCCURRED"_qs);
        co_return std::nullopt;
    }
    // Success removes the error key an earlier failed attempt may have left.
    failed(QString());
    co_return *stored;
}

// Returns whether a save was started, not whether it succeeded; the outcome arrives with
// saveFinished.
bool EditAIPlantLogic::startSave()
{
    // A second save during the first is refused. For a new plant, both could pass the name check
    // before either was stored.
    if (m_saving || !m_plant)
        return false;
    // Set before runSave() is called, because a QCoro task starts at once and may reach
    // finishSave() before the call returns; setting it afterwards would leave the editor saving
    // for good.
    m_saving = true;
    emit changed();
    (void)runSave(QPointer<EditAIPlantLogic>(this));
    return true;
}

void EditAIPlantLogic::finishSave(const QVariantMap &plant)
{
    // Reset before the signals, so a saveFinished handler can start another save straight away.
    m_saving = false;
    emit changed();
    emit saveFinished(plant);
}

} // namespace hortana::presentation
