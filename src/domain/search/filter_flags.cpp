// Shared helpers of the multiple-choice filter lists.
#include "domain/search/filter_flags.h"

#include <QStringList>

namespace hortana::domain::filter_flags {

nlohmann::ordered_json toMap(std::initializer_list<Flag> flags)
{
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    for (const auto &[key, value] : flags)
        map[key] = value;
    return map;
}

QList<bool> acceptedValues(bool flag)
{
    return flag ? QList<bool>{true} : QList<bool>{true, false};
}

void addCodeIf(QStringList &codes, bool flag, const char *code)
{
    if (flag)
        codes.append(QString::fromUtf8(code));
}

} // namespace hortana::domain::filter_flags
