// Reads a free-text plant list into new garden plant entries.
#include "services/add_plants/plant_input_parser.h"

#include "services/add_plants/new_garden_plant_entry.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

namespace hortana::services {

namespace {

// "\z", not "$": PCRE's "$" also matches before a final line break, which
// would let «Apfel\n» end an entry that the grammar reads as one name.
const QRegularExpression &entryPattern()
{
    static const QRegularExpression pattern(
        uR"(\s*(?:(\d+)\s*([x\*]))?\s*([^,()+\-*\?]+?)\s*([+\-]?)(\??)(?:\s*\(([^)]*)\))?(?=,|\z))"_qs,
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// The four attribute patterns of the active locale: its label, taken
// literally, directly followed by the colon and the value.
struct AttributePatterns
{
    QRegularExpression age;
    QRegularExpression width;
    QRegularExpression variety;
    QRegularExpression hedge;
};

QRegularExpression labelled(const QString &label, const QString &suffix)
{
    return QRegularExpression(QRegularExpression::escape(label) + suffix);
}

double decimal(QString text)
{
    return text.replace(u',', u'.').toDouble();
}

} // namespace

PlantInputParser::PlantInputParser(QList<domain::Plant> catalogue, domain::TextLookup texts)
    : PlantInputParser(std::move(catalogue), std::move(texts), QDate::currentDate().year())
{
}

PlantInputParser::PlantInputParser(QList<domain::Plant> catalogue, domain::TextLookup texts, int currentYear)
    : m_index(std::move(catalogue))
    , m_texts(std::move(texts))
    , m_currentYear(currentYear)
{
}

QList<domain::GardenPlant> PlantInputParser::parse(const QString &text, qint64 gardenId,
                                                   const PlantMessageSink &notFound) const
{
    // Built per parse from the current translations, so a change of language applies at once.
    const AttributePatterns attributes{
        labelled(m_texts(u"Age"_qs, {}), uR"(:\s*(\d+))"_qs),
        labelled(m_texts(u"tWIDTH"_qs, {}), uR"(:\s*(\d+(?:[.,]\d{1,2})?))"_qs),
        labelled(m_texts(u"Variety"_qs, {}), uR"(:\s*([^,]+))"_qs),
        labelled(m_texts(u"Hedge"_qs, {}), uR"(:\s*(\d+(?:[.,]\d+)?))"_qs),
    };

    QList<domain::GardenPlant> entries;
    for (auto it = entryPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(3).trimmed();
        if (name.isEmpty())
            continue;

        bool countOk = false;
        qint64 count = match.captured(1).toLongLong(&countOk);
        if (!countOk)
            count = 1;
        const QString multiplier = match.captured(2).toLower();

        const QString attributeText = match.captured(6);
        std::optional<qint64> age;
        if (const auto m = attributes.age.match(attributeText); m.hasMatch()) {
            bool ok = false;
            const qint64 years = m.captured(1).toLongLong(&ok);
            if (ok)
                age = years;
        }
        std::optional<double> diameter;
        if (const auto m = attributes.width.match(attributeText); m.hasMatch())
            diameter = decimal(m.captured(1));
        std::optional<QString> variant;
        if (const auto m = attributes.variety.match(attributeText); m.hasMatch())
            variant = m.captured(1);
        std::optional<double> hedgeLength;
        if (const auto m = attributes.hedge.match(attributeText); m.hasMatch())
            hedgeLength = decimal(m.captured(1));

        const domain::Plant *plant = m_index.find(name);
        const std::optional<domain::PlantLayer> layer = plant ? layerOfCategory(plant->category()) : std::nullopt;
        if (!layer) {
            if (notFound)
                notFound(u"❌ "_qs + m_texts(u"tNOT_FOUND"_qs, {}) + u": "_qs + name);
            continue;
        }

        domain::GardenPlant::Fields fields =
            newEntryFields(gardenId, *plant, *layer, m_currentYear, age, diameter);
        fields.variant = variant;
        fields.isHedge = hedgeLength.has_value();
        fields.hedgeLength = hedgeLength;
        fields.isPlanted = match.captured(5).isEmpty();
        const QString mark = match.captured(4);
        fields.plantStatus = mark == u"-" ? domain::PlantStatus::idea_of_removal
                             : mark == u"+" ? domain::PlantStatus::idea
                                            : domain::PlantStatus::planted;

        if (multiplier == u"x") {
            fields.copies = count;
            entries.append(domain::GardenPlant(std::move(fields)));
        } else {
            // "*" gives separate plants of one copy each, at most four.
            const qint64 instances = multiplier == u"*" ? std::clamp<qint64>(count, 1, 4) : 1;
            for (qint64 i = 0; i < instances; ++i)
                entries.append(domain::GardenPlant(fields));
        }
    }
    return entries;
}

} // namespace hortana::services
