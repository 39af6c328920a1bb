// The filter of a change subscription, as the client writes it:
// "column=eq.value" or "column=in.(a,b,"c,d")".
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace hortana::cloud {

struct ChangeFilter
{
    enum class Op { Eq, In };

    QString column;
    Op op = Op::Eq;
    QStringList values; // one for Eq

    // nullopt for an empty text; throws std::invalid_argument for any other
    // operator or a malformed list.
    [[nodiscard]] static std::optional<ChangeFilter> parse(const QString &text);
};

} // namespace hortana::cloud
