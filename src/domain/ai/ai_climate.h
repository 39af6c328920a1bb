// The climate codes of the AI plant search: the zone number the search filter uses
// and the label the user reads, in their fixed order R, M, W, S, T.
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace hortana::domain {

struct AiClimate
{
    QString code;
    int zone;
    QString labelKey;
};

[[nodiscard]] inline const QList<AiClimate> &aiClimates()
{
    static const QList<AiClimate> table{
        {QStringLiteral("R"), 1, QStringLiteral("tROUGH")},      {QStringLiteral("M"), 2, QStringLiteral("tMODERATE")},
        {QStringLiteral("W"), 3, QStringLiteral("tWARM")},       {QStringLiteral("S"), 4, QStringLiteral("tSUBTROPIC")},
        {QStringLiteral("T"), 5, QStringLiteral("tTROPIC")},
    };
    return table;
}

[[nodiscard]] inline std::optional<AiClimate> aiClimate(const QString &code)
{
    for (const AiClimate &climate : aiClimates())
        if (climate.code == code)
            return climate;
    return std::nullopt;
}

} // namespace hortana::domain
