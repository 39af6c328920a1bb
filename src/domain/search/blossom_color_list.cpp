// Blossom-colour choices of the plant search and their display colours.
#include "domain/search/blossom_color_list.h"

#include "domain/search/filter_flags.h"

#include <QHash>

namespace hortana::domain {

using filter_flags::addCodeIf;

BlossomColorList BlossomColorList::copyWith(const Changes &c) const
{
    return BlossomColorList{.blue = c.blue, .brown = c.brown, .yellow = c.yellow, .green = c.green,
                            .lightYellow = c.lightYellow, .purple = c.purple, .pink = c.pink,
                            .rose = c.rose, .red = c.red, .white = c.white, .orange = orange};
}

QStringList BlossomColorList::asList() const
{
    QStringList words;
    addCodeIf(words, blue, "blau");
    addCodeIf(words, brown, "braun");
    addCodeIf(words, yellow, "gelb");
    addCodeIf(words, green, "grün");
    addCodeIf(words, lightYellow, "hellgelb");
    addCodeIf(words, purple, "lila");
    addCodeIf(words, pink, "pink");
    addCodeIf(words, rose, "rosa");
    addCodeIf(words, red, "rot");
    addCodeIf(words, white, "weiß");
    addCodeIf(words, orange, "orange");
    return words;
}

nlohmann::ordered_json BlossomColorList::toMap() const
{
    return filter_flags::toMap({{"blue", blue}, {"brown", brown}, {"yellow", yellow}, {"green", green},
                                {"lightYellow", lightYellow}, {"purple", purple}, {"pink", pink},
                                {"rose", rose}, {"red", red}, {"white", white}, {"orange", orange}});
}

quint32 colorFromName(const QString &word)
{
    // Material palette, shade 500 unless named otherwise.
    static const QHash<QString, quint32> colors = {
        {QStringLiteral("rot"), 0xFFF44336},      {QStringLiteral("rosa"), 0xFFF8BBD0},
        {QStringLiteral("pink"), 0xFFE91E63},     {QStringLiteral("orange"), 0xFFFF9800},
        {QStringLiteral("gelb"), 0xFFFFEB3B},     {QStringLiteral("hellgelb"), 0xFFFFF59D},
        {QStringLiteral("grün"), 0xFF4CAF50},     {QStringLiteral("blau"), 0xFF2196F3},
        {QStringLiteral("lila"), 0xFF9C27B0},     {QStringLiteral("braun"), 0xFF795548},
        {QStringLiteral("weiß"), 0xFFFFFFFF},
    };
    return colors.value(word, 0xCAE8E1AE);
}

} // namespace hortana::domain
