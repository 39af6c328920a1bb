// How domain helpers reach the active locale's texts without linking the
// app layer: the caller passes a lookup (the app passes its translations).
#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

namespace hortana::domain {

// The text of a translation key filled with named arguments; a key without
// a translation comes back as the key itself.
using TextLookup = std::function<QString(const QString &key, const QVariantMap &namedArgs)>;

} // namespace hortana::domain
