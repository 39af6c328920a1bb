// The report's texts that print in German where the app has no translation of their key.
#pragma once

#include "domain/core/text_lookup.h"

#include <QString>

namespace hortana::services {

// The translation of `key`, or `fallback` when the lookup gives back the key itself.
[[nodiscard]] inline QString safeTr(const domain::TextLookup &texts, const QString &key, const QString &fallback)
{
    if (!texts)
        return fallback;
    const QString text = texts(key, {});
    return text.isEmpty() || text == key ? fallback : text;
}

} // namespace hortana::services
