// The field rules popup's lines.
#include "presentation/design_duel/design_duell_field_rules.h"

namespace hortana::presentation {

QStringList DesignDuellFieldRules::rules(int row, int column, int rows, int columns)
{
    const bool lastRow = row == rows - 1;
    // On a 3 × 3 field only cell (1, 1) is no edge and gets the centre rule. Cell (2, 1) gets both
    // the edge rule and the bottom evergreen rule.
    const bool edge = row == 0 || lastRow || column == 0 || column == columns - 1;
    QStringList keys{u"tDD_RULE_BASE"_qs, u"tDD_RULE_SHADOW"_qs, u"tDD_RULE_FLAT_ROOT"_qs};
    if (edge)
        keys << u"tDD_RULE_EDGE"_qs;
    if (lastRow)
        keys << u"tDD_RULE_BOTTOM_EVERGREEN"_qs;
    if (!edge)
        keys << u"tDD_RULE_CENTER"_qs;
    keys << u"tDD_RULE_NITROGEN"_qs;
    return keys;
}

QVariantList DesignDuellFieldRules::scoreRows(const QVariantMap &breakdown)
{
    const auto row = [](const char *key, int value) {
        return QVariantMap{{u"key"_qs, QString::fromLatin1(key)}, {u"value"_qs, value}, {u"note"_qs, false}};
    };
    // A missing base counts as 3, while any other missing field reads as 0 or false and adds no
    // row.
    QVariantList rows{row("tDD_SCORE_BASE", breakdown.value(u"base"_qs, 3).toInt())};
    // Penalties arrive as positive numbers and are negated for display: base 3, shadow 2 and edge
    // 1 give the rows 3, -2 and 1.
    if (const int shadow = breakdown.value(u"shadow"_qs).toInt(); shadow > 0)
        rows << row("tDD_SCORE_SHADOW", -shadow);
    if (const int root = breakdown.value(u"root"_qs).toInt(); root > 0)
        rows << row("tDD_SCORE_ROOT", -root);
    // A dead plant's list ends with the note, so bonuses present in the map are not shown.
    if (breakdown.value(u"dead"_qs).toBool()) {
        rows << QVariantMap{{u"key"_qs, u"tDD_DEAD_PLANT"_qs}, {u"value"_qs, 0}, {u"note"_qs, true}};
        return rows;
    }
    const std::pair<const char *, const char *> bonuses[] = {{"tDD_SCORE_EDGE", "edge"},
                                                             {"tDD_SCORE_EVERGREEN", "bottomEvergreen"},
                                                             {"tDD_SCORE_CENTER", "center"},
                                                             {"tDD_SCORE_NITROGEN", "nitrogen"}};
    for (const auto &[key, field] : bonuses) {
        if (const int value = breakdown.value(QString::fromLatin1(field)).toInt(); value != 0)
            rows << row(key, value);
    }
    return rows;
}

QString DesignDuellFieldRules::signedText(int value)
{
    // A negative number already brings its own sign, and 0 stays without one.
    return value > 0 ? u"+%1"_qs.arg(value) : QString::number(value);
}

} // namespace hortana::presentation
