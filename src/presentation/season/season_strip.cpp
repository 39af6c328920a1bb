// The strip pictures, read once.
#include "presentation/season/season_strip.h"

#include <QHash>

namespace hortana::presentation {

const QImage &seasonPicture(const QString &name)
{
    // Cards in long lists each draw a calendar: one decoded copy serves them all.
    static QHash<QString, QImage> pictures;
    auto found = pictures.find(name);
    if (found == pictures.end())
        found = pictures.insert(name, QImage(u":/assets/images/%1.png"_qs.arg(name)));
    return *found;
}

} // namespace hortana::presentation
