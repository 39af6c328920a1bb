// The interest options as QML edits them.
#include "presentation/profile/interest_choices.h"

#include "presentation/core/app_state_access.h"
#include "presentation/profile/interest_options.h"

namespace hortana::presentation {

// Turns the fixed interest table into translated key-and-label maps for QML and edits lists of
// chosen keys. It keeps no selection of its own: each edit returns a new list, which the caller
// has to store.
QString InterestChoices::label(const QString &key)
{
    return InterestOptions::getLabel(key, appTexts());
}

QVariantList InterestChoices::options()
{
    const domain::TextLookup texts = appTexts();
    QVariantList options;
    for (const UserOption &option : InterestOptions::all())
        options.append(QVariantMap{{u"key"_qs, option.key}, {u"label"_qs, InterestOptions::getLabel(option.key, texts)}});
    return options;
}

QStringList InterestChoices::without(const QStringList &keys, const QString &key)
{
    QStringList rest = keys;
    // removeAll() drops repeated entries too, so a key held twice is gone after one toggle.
    rest.removeAll(key);
    return rest;
}

QStringList InterestChoices::toggled(const QStringList &keys, const QString &key)
{
    if (keys.contains(key))
        return without(keys, key);
    return keys + QStringList{key};
}

} // namespace hortana::presentation
