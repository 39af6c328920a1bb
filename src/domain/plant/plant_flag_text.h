// Yes/no values the catalogue stores as texts ("TRUE", "FALSE", "1", "0").
#pragma once

#include <QString>

#include <optional>

namespace hortana::domain {

// Set for "true" (any case) or "1", blanks around allowed; anything else, or none, is not set.
[[nodiscard]] inline bool isFlagTextSet(const std::optional<QString> &text)
{
    if (!text)
        return false;
    const QString value = text->trimmed();
    return value == u"1" || value.compare(u"true", Qt::CaseInsensitive) == 0;
}

} // namespace hortana::domain
