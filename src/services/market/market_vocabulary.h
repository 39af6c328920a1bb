// The words every market screen shares: the nine categories in their order with their chip
// colours and placeholder photos, the colours and symbols of an offer and a request, and the
// postal-code prefix filter of the lists.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace hortana::services {

// The stored values, which are also their label keys, in the order of every category list.
[[nodiscard]] const QStringList &marketCategories();

// The chip colour of a category, looked up in lower case; grey for any other value.
[[nodiscard]] QColor marketCategoryColor(const QString &category);

// "assets/photos/<value>.jpg" for a category stored as a plain word (letters, digits, "_",
// "-"), whether or not the photo exists; the help photo for an empty value or one that is
// no plain word, so that a stored value can never name a path.
[[nodiscard]] QString marketCategoryPhoto(const QString &category);

// Green 600 for an offer, orange 600 for a request.
[[nodiscard]] QColor marketKindColor(bool isOffer);
// The Material icon name: an open hand with a heart for an offer, a magnifier for a request.
[[nodiscard]] QString marketKindIcon(bool isOffer);

// Whether the postal code begins with the filter once both have lost their blanks; an
// empty filter keeps every code.
[[nodiscard]] bool postalCodeMatches(const QString &postalCode, const QString &filter);

} // namespace hortana::services
