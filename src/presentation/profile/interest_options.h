// The ten interests a user can name on the profile, by stored key and label key.
#pragma once

#include "domain/core/text_lookup.h"

#include <QList>
#include <QString>

namespace hortana::presentation {

struct UserOption final
{
    QString key;
    QString labelKey;
};

class InterestOptions final
{
public:
    [[nodiscard]] static const QList<UserOption> &all();
    // The translated label of a stored key, or the key itself when it is not one of the ten.
    [[nodiscard]] static QString getLabel(const QString &key, const domain::TextLookup &texts);
};

} // namespace hortana::presentation
