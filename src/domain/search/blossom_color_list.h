// Blossom-colour choices of the plant search, and the display colour of a colour word.
#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace hortana::domain {

struct BlossomColorList
{
    bool blue = false;
    bool brown = false;
    bool yellow = false;
    bool green = false;
    bool lightYellow = false;
    bool purple = false;
    bool pink = false;
    bool rose = false;
    bool red = false;
    bool white = false;
    bool orange = false;

    // Every colour but orange; the caller passes the current value of each it
    // keeps. Only the constructor sets orange, so a copy keeps it.
    struct Changes
    {
        bool blue, brown, yellow, green, lightYellow, purple, pink, rose, red, white;
    };
    [[nodiscard]] BlossomColorList copyWith(const Changes &changes) const;

    // The stored colour words of the set flags, in flag order.
    [[nodiscard]] QStringList asList() const;

    [[nodiscard]] nlohmann::ordered_json toMap() const;
    [[nodiscard]] std::string toJson() const { return toMap().dump(); }

    [[nodiscard]] bool operator==(const BlossomColorList &) const = default;
};

// ARGB display colour of a stored blossom-colour word (exact comparison);
// translucent beige for any other word.
[[nodiscard]] quint32 colorFromName(const QString &word);

} // namespace hortana::domain
