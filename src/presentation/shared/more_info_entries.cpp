// The custom categories of the forms.
#include "presentation/shared/more_info_entries.h"

namespace hortana::presentation {

using domain::Json;

// Converts between the rows a form edits and the stored JSON object. Writing trims and stores
// strings only, while reading turns other values into their JSON text, so a stored number 5 comes
// back as "5" and is saved as a string.
std::optional<Json> moreInfoMap(const QList<MoreInfoEntry> &entries)
{
    Json map = Json::object();
    for (const MoreInfoEntry &entry : entries) {
        const QString key = entry.key.trimmed();
        if (key.isEmpty())
            continue;
        // Rows " a "=1, "b"=2, "a"=3 give a=3 and b=2; a blank value is kept as "".
        map[key.toStdString()] = entry.value.trimmed().toStdString();
    }
    if (map.empty())
        return std::nullopt;
    return map;
}

QList<MoreInfoEntry> moreInfoEntries(const std::optional<Json> &moreInfo)
{
    QList<MoreInfoEntry> entries;
    if (!moreInfo || !moreInfo->is_object())
        return entries;
    for (const auto &[key, value] : moreInfo->items()) {
        QString text;
        // Strings are read directly because dump() would put them in quotes.
        if (value.is_string())
            text = QString::fromStdString(value.get<std::string>());
        else if (!value.is_null())
            text = QString::fromStdString(value.dump());
        entries.append({QString::fromStdString(key), text});
    }
    return entries;
}

} // namespace hortana::presentation
