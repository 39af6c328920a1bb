// Masked drone pictures held in memory and served to Image items as "image://dronemask/<n>";
// each owner releases its entry when it shows another picture or goes away.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

class QQmlEngine;

namespace hortana::presentation {

class DronePictureStore final
{
public:
    // Makes sure `engine` serves the store.
    static void serveOn(QQmlEngine *engine);
    [[nodiscard]] static QUrl put(QByteArray bytes);
    static void release(const QUrl &url);
};

} // namespace hortana::presentation
