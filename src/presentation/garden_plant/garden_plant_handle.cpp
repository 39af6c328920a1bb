// A garden plant as QML reads it.
#include "presentation/garden_plant/garden_plant_handle.h"

#include "domain/core/number_text.h"
#include "domain/garden/display_code_helper.h"
#include "domain/garden/garden_plant_enums.h"
#include "domain/plant/growth_model.h"
#include "domain/pruning/pruning_eligibility.h"
#include "presentation/garden/garden_detail_page_state.h"
#include "presentation/garden_plant/garden_plant_figures.h"
#include "services/statistics/tree_yield.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace hortana::presentation {

using domain::GardenPlant;
using namespace gardenplant;

// Turns a garden plant record and its optional garden into values that QML can bind to, and
// converts route maps to JSON and back. The figures are computed on read from the stored records,
// the year and the season phase, so a setter only has to store its value and emit changed. Ages,
// season lines and pruning answers are right only once setClock has been given the current year
// and phase. Many texts go out as lists of pieces, translation keys mixed with literal text, which
// QML translates and joins.
QVariantMap jsonToVariantMap(const nlohmann::ordered_json &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json.dump()));
    return document.object().toVariantMap();
}

std::optional<nlohmann::ordered_json> variantMapToJson(const QVariantMap &map)
{
    // An empty map counts as no record, so the caller gets nullopt and not an empty object.
    if (map.isEmpty())
        return std::nullopt;
    const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact);
    // The false switches exceptions off: a parse failure comes back as a discarded value, which
    // the next check turns into nullopt.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    return json;
}

GardenPlantHandle::GardenPlantHandle(std::optional<domain::Garden> garden, GardenPlant gardenPlant, QObject *parent)
    : QObject(parent), m_garden(std::move(garden)), m_gardenPlant(std::move(gardenPlant))
{
    // Reads m_garden because the parameter has been moved from. As a child of this handle, the
    // garden handle is deleted along with it.
    if (m_garden)
        m_gardenHandle = new GardenHandle(*m_garden, this);
}

void GardenPlantHandle::setGarden(std::optional<domain::Garden> garden)
{
    m_garden = std::move(garden);
    // An existing garden handle is updated in place, so pointers QML already holds stay valid; a
    // new one is made only where there was none.
    if (m_garden && m_gardenHandle)
        m_gardenHandle->setGarden(*m_garden);
    else if (m_garden)
        m_gardenHandle = new GardenHandle(*m_garden, this);
    emit changed();
}

void GardenPlantHandle::setGardenPlant(GardenPlant gardenPlant)
{
    m_gardenPlant = std::move(gardenPlant);
    emit changed();
}

void GardenPlantHandle::setClock(int currentYear, int seasonPhase)
{
    // Without this check, setting an unchanged clock would make every binding read its figure
    // again.
    if (m_currentYear == currentYear && m_seasonPhase == seasonPhase)
        return;
    m_currentYear = currentYear;
    m_seasonPhase = seasonPhase;
    emit changed();
}

qint64 GardenPlantHandle::gardenId() const
{
    // The garden's own id comes first. With no garden, or one that has no id yet, the id stored in
    // the plant record is used.
    return m_garden && m_garden->fields().id ? *m_garden->fields().id : m_gardenPlant.gardenId();
}

QString GardenPlantHandle::gardenName() const
{
    return m_garden ? m_garden->fields().name : QString();
}

QString GardenPlantHandle::fullName() const
{
    const QString v = variant();
    // Apple with the variant Boskoop reads Apple "Boskoop". An empty variant counts the same as a
    // missing one, so no empty quotes appear.
    return v.isEmpty() ? name() : name() + u" \""_qs + v + u'"';
}

QString GardenPlantHandle::statusName() const
{
    return domain::PlantStatusExtension::name(m_gardenPlant.fields().plantStatus);
}

bool GardenPlantHandle::isTree() const
{
    // Compared in upper case, so "b" and "B" both count as a tree.
    return m_gardenPlant.plant().growtype().toUpper() == u"B";
}

QVariantMap GardenPlantHandle::gardenMap() const
{
    if (m_garden)
        return gardenRouteMap(*m_garden);
    // Without the garden record the route still gets an id, but no name or type.
    return {{u"id"_qs, m_gardenPlant.gardenId()}};
}

QVariantMap GardenPlantHandle::gardenPlantMap() const
{
    return gardenPlantToVariant(m_gardenPlant);
}

QVariantMap GardenPlantHandle::plantMap() const
{
    return jsonToVariantMap(m_gardenPlant.plant().toMap());
}

int GardenPlantHandle::ageYears() const
{
    // An unknown age becomes 0 here and can't be told from a real 0; showsFirewood therefore asks
    // plantAge itself.
    return int(plantAge(m_gardenPlant, m_currentYear).value_or(0));
}

QString GardenPlantHandle::areaText() const
{
    return shortestText(m_gardenPlant.occupiedSpace().value_or(0.0));
}

QString GardenPlantHandle::valueText() const
{
    // The value of one plant times the copies: 12.5 with 3 copies gives "37.50".
    return QString::number(m_gardenPlant.treeValueEuro() * double(copies()), 'f', 2);
}

QString GardenPlantHandle::displayCode() const
{
    // The code the map's markers and the PDFs give the plant.
    return domain::DisplayCodeHelper::forPlant(m_gardenPlant,
                                              m_garden ? m_garden->gardenPlants() : QList<GardenPlant>{});
}

QVariantMap GardenPlantHandle::nutrients() const
{
    return {{u"calories"_qs, m_gardenPlant.totalCalories()},
            {u"carbohydrates"_qs, m_gardenPlant.carbohydrates()},
            {u"fat"_qs, m_gardenPlant.fat()},
            {u"protein"_qs, m_gardenPlant.protein()}};
}

QVariantList GardenPlantHandle::vegetativeFigures() const
{
    const auto &f = m_gardenPlant.fields();
    // A missing diameter is read in two ways: the estimates below calculate with 0.0, while the
    // width line shows "?".
    const double crown = f.diameter.value_or(0.0);
    const QString crownText = f.diameter ? shortestText(*f.diameter) : u"?"_qs;
    QVariantList figures;
    figures.append(QStringList{u"tWIDTH"_qs, u": "_qs, crownText, u"m"_qs});
    if (f.height) {
        figures.append(QStringList{u"tHEIGHT"_qs, u": "_qs, shortestText(f.height->toDouble()), u"m"_qs});
    } else {
        // For the height estimate an unknown age counts as 1, not as 0 like in ageYears.
        const int age = int(plantAge(m_gardenPlant, m_currentYear).value_or(1));
        const double estimate =
            domain::GrowthModel::estimatedHeightFromGP(age, m_gardenPlant.plant(), domain::roundToTwoDecimals(crown));
        figures.append(QStringList{u"tHEIGHT"_qs, u": "_qs, shortestText(estimate), u"m "_qs, u"tESTIMATED"_qs});
    }
    if (f.trunkDiameter) {
        figures.append(QStringList{u"tBHD"_qs, u": "_qs, shortestText(f.trunkDiameter->toDouble()), u"cm"_qs});
    } else {
        // A crown of 1 m gives 1.6 × 1^1.15 = 1.6, shown as "2". A missing diameter gives 0. Only
        // estimated figures carry the tESTIMATED piece.
        figures.append(QStringList{u"tBHD"_qs, u": "_qs, QString::number(estimatedTrunkCm(crown), 'f', 0), u"cm ("_qs,
                                   u"tESTIMATED"_qs, u")"_qs});
    }
    figures.append(QStringList{u"tRM"_qs, u": "_qs,
                               QString::number(services::TreeYield::calcTotalTreeAsFirewoodWithCopies(m_gardenPlant), 'f', 1),
                               u"m³"_qs});
    return figures;
}

QVariantList GardenPlantHandle::statusLines() const
{
    QVariantList lines;
    // QML can't read the members of this plain struct, so each line goes out as a map.
    for (const SeasonStatusLine &line : seasonStatusLines(m_gardenPlant.plant(), m_seasonPhase))
        lines.append(QVariantMap{{u"parts"_qs, line.parts}, {u"colour"_qs, line.colour}});
    return lines;
}

QList<int> GardenPlantHandle::blossomSlots() const
{
    return calendarSlots(m_gardenPlant.plant().blossom_months());
}

QList<int> GardenPlantHandle::fruitSlots() const
{
    return calendarSlots(m_gardenPlant.plant().harvestmonth_fruit());
}

QList<int> GardenPlantHandle::careSlots() const
{
    return calendarSlots(m_gardenPlant.plant().harvestmonth_other());
}

bool GardenPlantHandle::showsFirewood() const
{
    const std::optional<qint64> age = plantAge(m_gardenPlant, m_currentYear);
    // The panel's ages start at 1, so a tree of unknown age or in its year 0 shows no firewood
    // section.
    return isTree() && age && *age >= 1;
}

QString GardenPlantHandle::coachKind() const
{
    return domain::pruningCoachKindName(domain::classifyForPruning(m_gardenPlant, m_currentYear).kind);
}

QString GardenPlantHandle::pruningMode() const
{
    // Every mode other than young reads as "old", also where the kind is "none", so check
    // coachKind before relying on it.
    return domain::classifyForPruning(m_gardenPlant, m_currentYear).mode == domain::PruningMode::young ? u"young"_qs
                                                                                              : u"old"_qs;
}

bool GardenPlantHandle::showsCoachLink() const
{
    // The care list is split here in the status box's way, at blanks and semicolons too, whereas
    // careSlots splits the same field at commas only.
    return seasonListHolds(m_gardenPlant.plant().harvestmonth_other(), m_seasonPhase) && coachKind() != u"none";
}

// The kind picks the hint, and only fullTree looks at the mode as well. "none", or a kind not
// listed here, gives an empty key.
QString GardenPlantHandle::coachHintKey() const
{
    const QString kind = coachKind();
    if (kind == u"photoOnly")
        return u"tPRUNE_COACH_HINT_PHOTO"_qs;
    if (kind == u"simpleTree")
        return u"tPRUNE_COACH_HINT_SIMPLE"_qs;
    if (kind == u"fullTree")
        return pruningMode() == u"young" ? u"tPRUNE_COACH_HINT_YOUNG"_qs : u"tPRUNE_COACH_HINT_OLD"_qs;
    return {};
}

// Builds the lines from top to bottom: yield, its price and the nutrients, then the firewood
// formula with its results, then the hedge length and the note on a zero yield. Most entries carry
// parts, bold and small, but the nutrients and moneyFromFirewood entries have no parts, so the
// reader must tell the forms apart by their keys.
QVariantList GardenPlantHandle::mapInfoLines() const
{
    using services::TreeYield;
    const MapInfoFigures figures = mapInfoFigures(m_gardenPlant, m_currentYear);
    const auto line = [](QStringList parts, bool bold = false, bool small = false) {
        return QVariantMap{{u"parts"_qs, parts}, {u"bold"_qs, bold}, {u"small"_qs, small}};
    };
    const auto whole = [](double value) { return QString::number(std::round(value), 'f', 0); };
    QVariantList lines;
    const std::optional<double> yield = m_gardenPlant.yieldByArea();
    // A yield above 0 gets the lines below, and one of exactly 0 gets the note at the end. A
    // missing yield gets neither.
    if (yield && *yield > 0) {
        // Rounded before the money is worked out, so that the sum fits the kilograms shown: 2.6 kg
        // at 4 €/kg reads 3 kg = 12€, not 10€.
        const double perPlant = std::round(m_gardenPlant.yieldByAreaPerPlant().value_or(0.0));
        lines.append(line({u"tAREA"_qs, u": "_qs, whole(m_gardenPlant.occupiedSpacePerPlant().value_or(0.0)),
                           u"m² • "_qs, whole(perPlant), u"kg "_qs, u"tFRUITS"_qs, u" = "_qs,
                           whole(perPlant * figures.moneyPrice), u"€"_qs},
                          true));
        if (figures.hasCopies) {
            // Rounded from the total and not multiplied up from perPlant. Three copies with 7.8 kg
            // in all read 8 kg, although the line above shows 3 kg for each.
            const double all = std::round(*yield);
            lines.append(line({u"tFOR_ALL_COPIES"_qs, u":\n"_qs, u"tAREA"_qs, u": "_qs,
                               whole(m_gardenPlant.occupiedSpace().value_or(0.0)), u"m² • "_qs, whole(all), u"kg "_qs,
                               u"tFRUITS"_qs, u" = "_qs, whole(all * figures.moneyPrice), u"€"_qs},
                              true));
        }
        // shownPrice is only displayed; the sums above are worked out with moneyPrice, the price
        // in whole euros.
        lines.append(line({u" ("_qs, u"tPRICE_PER_KG"_qs, u": "_qs, domain::compactNumberText(figures.shownPrice), u"€/kg)"_qs}));
        lines.append(QVariantMap{{u"nutrients"_qs, true}});
    }
    lines.append(line({u"tTOTAL_WOODMASS_IN_FIREWOOD"_qs, u":"_qs}));
    const QString height = figures.height ? QString::number(*figures.height, 'f', 1) : u"?"_qs;
    // This formula is text only and nothing here evaluates it. The results in the next line come
    // from TreeYield, so a change to its calculation must be repeated in this wording.
    lines.append(line({u"0.5* ("_qs, QString::number(figures.trunkCm, 'f', 0), u"cm"_qs, u"tBHD"_qs,
                       u"/2)² * pi * "_qs, height, u"m "_qs, u"tTREEHEIGHT"_qs, u" = "_qs},
                      false, true));
    lines.append(line({QString::number(TreeYield::calcTotalTreeAsFirewoodPerCopy(m_gardenPlant), 'f', 2), u"rm = "_qs,
                       QString::number(TreeYield::calcEnergyFromFirewoodPerCopy(m_gardenPlant), 'f', 2), u"mwh = "_qs,
                       QString::number(TreeYield::calcMoneyFromFirewoodEnergyPerCopy(m_gardenPlant), 'f', 0), u"€"_qs},
                      true));
    if (figures.hasCopies) {
        lines.append(line({u"tFOR_ALL_COPIES"_qs, u": * "_qs, QString::number(copies()), u" =\n"_qs,
                           QString::number(TreeYield::calcTotalTreeAsFirewoodWithCopies(m_gardenPlant), 'f', 2),
                           u"rm = "_qs,
                           QString::number(TreeYield::calcEnergyFromFirewoodWithCopies(m_gardenPlant), 'f', 2),
                           u"mwh = "_qs,
                           QString::number(TreeYield::calcMoneyFromFirewoodEnergyWithCopies(m_gardenPlant), 'f', 0),
                           u"€"_qs},
                          true));
    }
    lines.append(QVariantMap{{u"moneyFromFirewood"_qs, QString::number(m_gardenPlant.plant().kwh_per_rm())},
                             {u"small"_qs, true}});
    if (isHedge())
        lines.append(line({u"tHEDGE_LENGTH"_qs, u": "_qs,
                           shortestText(m_gardenPlant.fields().hedgeLength.value_or(0.0)), u" m"_qs}));
    if (yield && *yield == 0)
        lines.append(line({u"tNO_YIELD_INFO"_qs}));
    return lines;
}

// Sets the present figure against the catalogue's maximum, first for age, then for width. Only the
// present figures can be missing, and they then show "?".
QStringList GardenPlantHandle::mapInfoAgeLine() const
{
    const MapInfoFigures figures = mapInfoFigures(m_gardenPlant, m_currentYear);
    const auto &f = m_gardenPlant.fields();
    return {u"tAGE"_qs, u": "_qs, figures.age ? QString::number(*figures.age) : u"?"_qs, u" / "_qs,
            QString::number(m_gardenPlant.plant().age_max()), u" • Ø: "_qs,
            f.diameter ? shortestText(*f.diameter) : u"?"_qs, u" / "_qs,
            shortestText(m_gardenPlant.plant().width().toDouble())};
}

// The new handle gets its own records and its own garden handle and isn't connected to this one,
// so later changes here don't reach it. The clock is written straight to the members, since
// nothing can be listening to the new object yet. The owner becomes its QObject parent and deletes
// it.
GardenPlantHandle *GardenPlantHandle::copy(QObject *owner) const
{
    auto *handle = new GardenPlantHandle(m_garden, m_gardenPlant, owner);
    handle->m_currentYear = m_currentYear;
    handle->m_seasonPhase = m_seasonPhase;
    return handle;
}

} // namespace hortana::presentation
