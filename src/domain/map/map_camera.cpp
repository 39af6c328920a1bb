// Texts of the map errors (for error logs).
#include "domain/map/map_camera.h"

namespace hortana::domain {

QString mapErrorText(MapError error)
{
    switch (error) {
    case MapError::NotRendered:
        return QStringLiteral("The map has not been rendered yet");
    case MapError::EnvironmentNotInitialised:
        return QStringLiteral("The environment file was not initialised");
    }
    return {};
}

} // namespace hortana::domain
