// Use icon tables. Some file names are odd ("g-stroage", "b1hAousehold") and are kept
// as the picture set names them; several uses share one picture.
#include "services/plant_uses/use_icon_tables.h"

namespace hortana::services {

namespace {

// Turns literal pairs into UseIcon entries in the order they are written, so moving a row moves
// its place in the display. The row {"Fruit", "g-fruits"} becomes code "Fruit" with icon
// "assets/icons/g-fruits.png"; folder and extension are added here and must not be repeated in a
// row.
QList<UseIcon> table(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    QList<UseIcon> out;
    // Both texts are read as Latin-1, so rows have to stay plain ASCII: a UTF-8 umlaut would come
    // out as two wrong characters.
    for (const auto &[code, file] : rows)
        out.append({QString::fromLatin1(code), u"assets/icons/"_qs + QString::fromLatin1(file) + u".png"_qs});
    return out;
}

} // namespace

const QList<UseIcon> &ediblePartIcons()
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference. The codes here start with a capital, unlike those of the other two tables, which
    // matters to a case-sensitive comparison.
    static const QList<UseIcon> icons = table({
        {"Fruit", "g-fruits"}, {"Seed", "g-seeds"}, {"Sap", "g-sap"}, {"Bark", "g-bark"},
        {"Leaves", "g-shoots"}, {"Flower", "g-flower"}, {"Root", "g-roots"}, {"Raw", "g-raw"},
        {"Juice", "g-juice"}, {"Flour", "g-flour"}, {"Oil", "g-oil"}, {"Nuts", "g-nuts"},
        {"Storage", "g-stroage"}, {"Spices", "g-spices"}, {"Sugar", "g-sugar"}, {"Stimulants", "g-stimulants"},
    });
    return icons;
}

const QList<UseIcon> &medicinalUseIcons()
{
    // "burns" and "inflammation" share one picture, and "special", "head" and "bones" share
    // another, so an icon does not lead back to a single code.
    static const QList<UseIcon> icons = table({
        {"parasites", "a-g-parasites"}, {"intestinal", "a-g-intestinal"}, {"urine", "a-g-urine"},
        {"heart", "a-l-heart"}, {"liver", "a-l-liver"}, {"gout", "a-l-gout"}, {"pressure", "a-l-pressure"},
        {"lymph", "a-lymph"}, {"skin", "a-haut"}, {"stings", "a-h-stings"}, {"acne", "a-h-acne"},
        {"burns", "a-h-burns"}, {"inflammation", "a-h-burns"}, {"plaster", "a-h-plaster"},
        {"immunsystem", "a-immunsystem"}, {"fever", "a-i-fever"}, {"anemia", "a-i-anemia"},
        {"cold", "a-i-cold"}, {"cough", "a-i-cough"}, {"openings", "a-openings"}, {"eyes", "a-o-eyes"},
        {"mouth", "a-o-mouth"}, {"gender", "a-o-gender"}, {"desinfectant", "a-o-desinfectant"},
        {"special", "a-s-star"}, {"head", "a-s-star"}, {"bones", "a-s-star"}, {"pain", "a-s-pain"},
        {"sleep", "a-s-sleep"}, {"cancer", "a-s-cancer"}, {"women", "a-s-women"},
    });
    return icons;
}

const QList<UseIcon> &otherUseIcons()
{
    // "ink" and "charcoal" have the same picture but stay separate codes with separate labels.
    static const QList<UseIcon> icons = table({
        {"adhesive", "b3b-adhesive"}, {"construction", "b3b-construction"}, {"building", "b3bA-housebuilding"},
        {"household", "b1hAousehold"}, {"scent", "b4g-scent"}, {"firewood", "b1h-firewood"}, {"rope", "b2k-rope"},
        {"fiber", "b2k-fiber"}, {"handles", "b3b-handles"}, {"compost", "b4g-compost"},
        {"garden", "b4gA-gardening"}, {"erosion", "b4g-erosion"}, {"diversity", "b4g-diversity"},
        {"weaving", "b3b-weaving"}, {"illuminant", "b1h-illuminant"}, {"ink", "b1h-ink-charcoal"},
        {"charcoal", "b1h-ink-charcoal"}, {"clothing", "b2kA-clothes"}, {"dye", "b2k-dye"},
        {"tannin", "b2k-tannin"}, {"cosmetic", "b1h-cosmetic"}, {"roof", "b3b-roofing"},
        {"insulation", "b3b-insulation"}, {"washing", "b1h-washing"},
    });
    return icons;
}

QString useLabelKey(const QString &code)
{
    // "Fruit" gives "tFRUIT" and "rope" gives "tROPE". Two codes that differ just in case would
    // end up with the same label.
    return u"t"_qs + code.toUpper();
}

} // namespace hortana::services
