// The plant editor's readers and writers of stored plant codes.
#include "presentation/plant_editors/edit_ai_plant_codes.h"

#include "domain/core/number_text.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace hortana::presentation::aiplant {

namespace {

// Turns the text forms stored on a catalogue plant into lists, numbers and short codes for
// editing, and turns edited values back into text for saving. parseCodes and encodeCodes form one
// pair, parseMonths and encodeMonths another; the readers accept loosely written input and the
// writers sort, so the stored order does not survive a round trip. Apart from constant tables the
// functions keep no state, and input they cannot read ends in an empty result, a fallback or no
// value.
void addOnce(QStringList &list, const QString &code)
{
    if (!list.contains(code))
        list.append(code);
}

// A code text that stands for "yes": anything but nothing or "0".
bool setText(const QString &text)
{
    return !text.isEmpty() && text != u"0";
}

} // namespace

const QStringList &textKeys()
{
    static const QStringList keys{
        u"subtitle_common"_qs, u"habitat"_qs, u"distribution"_qs, u"edible_text"_qs, u"medicine_text"_qs,
        u"other_text"_qs, u"specialty_text"_qs, u"cultivation_text"_qs, u"propagation_text"_qs,
        u"wildlife_text"_qs, u"hazards"_qs, u"synonyme"_qs, u"harvest_max_kg"_qs, u"storable"_qs,
        u"productive_period_years"_qs, u"harvestmonth_leafs"_qs, u"harvestmonth_other"_qs,
        u"cuttings_month"_qs, u"sprig_month"_qs, u"seeds_month"_qs, u"stratification"_qs,
        u"cal_per_g"_qs, u"protein"_qs, u"fat"_qs, u"carbohydrates"_qs, u"kcal_per_m2"_qs};
    return keys;
}

QString formatLatin(const QString &name)
{
    // Splitting on single blanks keeps empty parts, so a double blank inside a name survives the
    // later join.
    const QStringList words = name.trimmed().split(u' ');
    if (words.isEmpty() || words.first().isEmpty())
        return {};
    const QString &first = words.first();
    const QString genus = first.left(1).toUpper() + first.mid(1).toLower();
    const QString rest = words.size() >= 2 ? words.mid(1).join(u' ').toLower() : QString();
    // For a one-word name rest is empty and the joining blank would stay at the end; trimming
    // turns "Malus " into "Malus".
    return (genus + u' ' + rest).trimmed();
}

QStringList parseCodes(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return {};
    // With exceptions switched off, text that is no JSON comes back as a discarded value and falls
    // through to the comma reading below.
    const nlohmann::json json = nlohmann::json::parse(text->toStdString(), nullptr, false);
    QStringList out;
    if (!json.is_discarded() && json.is_array()) {
        // Elements that are not strings are taken in their JSON spelling, so [1,"1",2] gives the
        // codes 1 and 2.
        for (const auto &element : json)
            addOnce(out, QString::fromStdString(element.is_string() ? element.get<std::string>() : element.dump()));
        return out;
    }
    if (!json.is_discarded() && json.is_string() && !json.get<std::string>().empty()) {
        out.append(QString::fromStdString(json.get<std::string>()));
        return out;
    }
    // A lone number also ends up here: 5 is valid JSON but neither list nor text, and gives the
    // single code "5". "A, B,,A" gives A and B.
    for (const QString &part : text->split(u',')) {
        const QString code = part.trimmed();
        if (!code.isEmpty())
            addOnce(out, code);
    }
    return out;
}

QList<int> parseMonths(const std::optional<QString> &text)
{
    QList<int> out;
    if (!text || text->trimmed().isEmpty())
        return out;
    for (const QString &part : text->split(u',')) {
        bool ok = false;
        const int phase = part.trimmed().toInt(&ok);
        if (ok)
            out.append(phase);
    }
    return out;
}

QString encodeCodes(const QStringList &codes)
{
    QStringList sorted = codes;
    // Code-unit order, as the catalogue's other writers sort.
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        // Capitals sort before small letters and digits before both, and digits compare as
        // characters: 9, a, B, 10 becomes 10, 9, B, a.
        return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(), b.utf16() + b.size());
    });
    nlohmann::json list = nlohmann::json::array();
    for (const QString &code : sorted)
        list.push_back(code.toStdString());
    return QString::fromStdString(list.dump());
}

QString encodeMonths(const QList<int> &months)
{
    QList<int> sorted = months;
    // Sorted as numbers before they become text, so 10, 2 is written "2,10". Repeated phases stay.
    std::sort(sorted.begin(), sorted.end());
    QStringList parts;
    for (int phase : sorted)
        parts << QString::number(phase);
    return parts.join(u',');
}

QStringList traitListFromPlant(const domain::Plant &plant)
{
    QStringList out;
    if (plant.evergreen())
        out << u"evergreen"_qs;
    if (plant.leafs())
        out << u"leafs"_qs;
    if (plant.spikes())
        out << u"spikes"_qs;
    if (plant.hedge())
        out << u"hedge"_qs;
    if (plant.groundcoverer())
        out << u"groundcoverer"_qs;
    if (setText(plant.dynacc().value_or(QString())))
        out << u"nutripump"_qs;
    // Only the exact text "P" counts, unlike the nutripump and nitrogenbinding traits, which take
    // any text setText accepts.
    if (plant.pioneer() && *plant.pioneer() == u"P")
        out << u"pioneer"_qs;
    if (plant.scented())
        out << u"scented"_qs;
    if (plant.lopping())
        out << u"coppicing"_qs;
    if (setText(plant.nitrogenbinder()))
        out << u"nitrogenbinding"_qs;
    return out;
}

QString initialText(const domain::Plant &plant, const QString &key)
{
    if (!textKeys().contains(key))
        return {};
    const domain::Json map = plant.toMap();
    const auto it = map.find(key.toStdString());
    if (it == map.end() || it->is_null())
        return {};
    // Figures stored as numbers are shown in their JSON spelling, so 2.5 becomes "2.5".
    return QString::fromStdString(it->is_string() ? it->get<std::string>() : it->dump());
}

int wholeOr(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

std::optional<double> savedSize(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return domain::roundToTwoDecimals(value);
}

QString preferredLanguage(const QString &locale)
{
    // The deprecated language subtags of the registry and their preferred values.
    static const QHash<QString, QString> preferred{{u"iw"_qs, u"he"_qs}, {u"in"_qs, u"id"_qs}, {u"ji"_qs, u"yi"_qs},
                                                   {u"jw"_qs, u"jv"_qs}, {u"mo"_qs, u"ro"_qs}, {u"no"_qs, u"nb"_qs}};
    // Keeps only the part before the first underscore or hyphen, so "iw-IL" becomes "iw" and then
    // "he". A language that is not in the table is returned as it is.
    const QString language = locale.section(u'_', 0, 0).section(u'-', 0, 0).toLower();
    return preferred.value(language, language);
}

QString shownPermission(const QString &stored)
{
    return stored == u"S" ? u"S"_qs : u"USER+AI"_qs;
}

QString savedPermission(const QString &stored, const QString &shown, bool boxChanged, bool isNew)
{
    if (isNew || boxChanged)
        return shown;
    return stored;
}

QString layerOfCategory(const QString &category)
{
    static const QString letters = u"ABCDEFHGKW"_qs;
    const QString trimmed = category.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QChar first = trimmed.at(0).toUpper();
    // A first letter outside the list is shown as "A": "baum" gives "B", "xyz" gives "A".
    return letters.contains(first) ? QString(first) : u"A"_qs;
}

QString categoryWithLayer(const QString &category, const QString &letter)
{
    const QString trimmed = category.trimmed();
    // Only the first character is replaced, so "B12" with the letter "C" becomes "C12". Choosing
    // no layer writes "A", and a category of one character or none becomes just the letter.
    return (letter.isEmpty() ? u"A"_qs : letter) + (trimmed.size() >= 2 ? trimmed.mid(1) : QString());
}

} // namespace hortana::presentation::aiplant
