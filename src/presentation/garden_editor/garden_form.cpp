// The values of a garden in the making.
#include "presentation/garden_editor/garden_form.h"

#include "presentation/garden_editor/new_garden.h"

#include <QJsonDocument>

#include <cmath>

namespace hortana::presentation {

namespace {

// Keeps a garden's values in domain types and translates them to and from the string codes that
// QML uses. Values come in from the start garden or from editGarden, change through the setters
// and pickers, and leave through changes(). One shared signal tells of a change to any property,
// so a method that sets several fields emits it once, after the last of them.
domain::Json codesJson(const QStringList &codes)
{
    domain::Json list = domain::Json::array();
    for (const QString &code : codes)
        list.push_back(code.toStdString());
    return list;
}

template <class T, class Name>
QStringList namesOf(const QList<T> &values, Name name)
{
    QStringList out;
    for (const T value : values)
        out.append(name(value));
    return out;
}

} // namespace

GardenForm::GardenForm(QObject *parent)
    : QObject(parent)
{
    // Only size and description come from the start garden; the other values are the member
    // initialisers in the header. As changes() writes those too, a new default for, say, the zone
    // has to be set there.
    const domain::Garden::Fields start = wizardStartGarden().fields();
    m_size = start.size;
    m_description = start.publicDescription;
}

void GardenForm::editGarden(const domain::Garden &garden)
{
    const domain::Garden::Fields &f = garden.fields();
    m_name = f.name;
    // The fallbacks for zone and fertility, 7 and 5, differ from a new form's 6 and 4. They become
    // ordinary values: changes() carries zone 7 for a garden that had none.
    m_size = f.size.value_or(1000);
    m_type = f.gardenType.value_or(domain::GardenType::open);
    m_zone = f.hardinessZone.value_or(7);
    m_soilType = f.soilType.value_or(domain::SoilType::M);
    m_fertility = f.soilFertility.value_or(5);
    m_conditions = f.soilConditions.value_or(QList<domain::SoilConditions>{});
    m_landscapes = f.landscapeType.value_or(QList<domain::Ecosystem>{});
    m_active = f.isActive.value_or(true);
    m_ph = f.phValue.value_or(6.0);
    m_visibility = f.publicVisibility;
    m_postalCode = f.postalCode;
    m_countryCode = f.countryCode;
    // The name belongs to a country picked for the garden before; kept, it would stand beside the
    // new garden's code.
    m_pickedCountryName.clear();
    m_showOwner = f.showOwner;
    m_description = f.publicDescription;
    m_tags = f.tags;
    m_geoData = f.geoData;
    emit changed();
}

void GardenForm::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit changed();
}

void GardenForm::setSize(qint64 size)
{
    m_size = size;
    emit changed();
}

QString GardenForm::gardenType() const
{
    return domain::gardenTypeName(m_type);
}

void GardenForm::setGardenType(const QString &name)
{
    m_type = domain::GardenTypeExtension::fromString(name);
    emit changed();
}

void GardenForm::setHardinessZone(int zone)
{
    m_zone = zone;
    emit changed();
}

QString GardenForm::soilType() const
{
    return m_soilType ? domain::soilTypeName(*m_soilType) : QString();
}

void GardenForm::setSoilType(const QString &code)
{
    m_soilType = domain::SoilTypeExtension::fromString(code);
    emit changed();
}

void GardenForm::setSoilFertility(int level)
{
    m_fertility = level;
    emit changed();
}

void GardenForm::setPhValue(double ph)
{
    // NaN is dropped and the last pH stays; other values are stored without a range check.
    if (std::isnan(ph))
        return;
    m_ph = ph;
    emit changed();
}

QStringList GardenForm::soilConditions() const
{
    return namesOf(m_conditions, domain::soilConditionsName);
}

void GardenForm::setSoilConditions(const QStringList &codes)
{
    // The domain parser reads a JSON list, hence the detour through codesJson.
    m_conditions = domain::SoilConditionsExtension::listFromStringList(codesJson(codes));
    emit changed();
}

QStringList GardenForm::landscapeTypes() const
{
    return namesOf(m_landscapes, domain::ecosystemName);
}

void GardenForm::setIsActive(bool active)
{
    m_active = active;
    emit changed();
}

void GardenForm::setPublicVisibility(const QString &code)
{
    m_visibility = code;
    emit changed();
}

void GardenForm::setShowOwner(bool show)
{
    m_showOwner = show;
    emit changed();
}

QVariant GardenForm::geoDataVariant() const
{
    if (!m_geoData || m_geoData->is_null())
        return {};
    // The two JSON libraries share no types, so the boundary passes between them as text.
    return QJsonDocument::fromJson(QByteArray::fromStdString(m_geoData->dump())).toVariant();
}

void GardenForm::toggleLandscape(const QString &code)
{
    // A single code goes through the list parser too; when that yields nothing, the choice stays
    // and no signal goes out.
    const QList<domain::Ecosystem> chosen = domain::EcosystemExtension::listFromStringList(codesJson({code}));
    if (chosen.isEmpty())
        return;
    // removeOne tells whether the biome was chosen. One chosen again goes to the end: with A and B
    // chosen, toggling A twice leaves B, A.
    if (!m_landscapes.removeOne(chosen.first()))
        m_landscapes.append(chosen.first());
    emit changed();
}

bool GardenForm::addTag(const QString &text)
{
    const QString tag = text.trimmed();
    if (tag.isEmpty())
        return false;
    // A tag already listed still returns true, so the field is cleared although nothing changed.
    if (!m_tags.contains(tag)) {
        m_tags.append(tag);
        emit changed();
    }
    return true;
}

void GardenForm::removeTag(const QString &tag)
{
    if (m_tags.removeOne(tag))
        emit changed();
}

void GardenForm::pickCountry(const QString &code, const QString &name)
{
    // An empty code leaves the country and its name as they were.
    if (code.isEmpty())
        return;
    m_countryCode = code;
    m_pickedCountryName = name;
    emit changed();
}

void GardenForm::typePostalCode(const QString &text)
{
    m_postalCode = text;
    emit changed();
}

QString GardenForm::typeDescription(const QString &text)
{
    // The limit counts UTF-16 units: of 520 typed, the first 500 stay. The field needs the
    // returned text to match what is stored.
    m_description = text.left(descriptionLimit);
    emit changed();
    return *m_description;
}

void GardenForm::applyBoundary(const QVariantMap &report)
{
    domain::Json geo = domain::Json::object();
    // The last argument turns exceptions off, so text that does not parse gives a discarded value.
    // A report without paths ends there as well, since its document is written as empty text, and
    // the check below makes it an empty list.
    geo["paths"] = domain::Json::parse(QJsonDocument::fromVariant(report.value(u"paths"_qs)).toJson().toStdString(),
                                       nullptr, false);
    if (geo["paths"].is_discarded() || geo["paths"].is_null())
        geo["paths"] = domain::Json::array();
    m_geoData = std::move(geo);
    m_size = report.value(u"size"_qs).toLongLong();
    emit changed();
}

domain::Garden::Changes GardenForm::changes() const
{
    domain::Garden::Changes c;
    c.gardenType = m_type;
    c.hardinessZone = m_zone;
    c.soilType = m_soilType;
    c.soilFertility = m_fertility;
    c.soilConditions = m_conditions;
    c.landscapeType = m_landscapes;
    c.phValue = m_ph;
    c.isActive = m_active;
    c.publicVisibility = m_visibility;
    c.postalCode = m_postalCode;
    c.countryCode = m_countryCode;
    c.showOwner = m_showOwner;
    c.tags = m_tags;
    c.publicDescription = m_description;
    return c;
}

} // namespace hortana::presentation
