// The client book's values as its screens hand them around: a client's row as QML holds
// it, the user's gardens as choices, and the two forms of a client card's subtitle.
#pragma once

#include "domain/clients/client_records.h"
#include "domain/garden/garden.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::presentation {

// A cloud row (a client's, a user's) as QML holds it, and a client's row back; one that
// cannot be read throws MapReadError.
[[nodiscard]] QVariantMap cloudRowVariant(const nlohmann::ordered_json &row);
[[nodiscard]] domain::Client clientFromVariant(const QVariantMap &row);

// The signed-in user's id on `cloud`, or nothing.
[[nodiscard]] std::optional<QString> clientBookUserId(infrastructure::CloudService &cloud);

// The gardens a client may be given, as QML holds them: [{id, name, location}], a garden
// without an id left with an id of -1.
[[nodiscard]] QVariantList gardenChoices(const QList<domain::Garden> &gardens);

// The card's two lines: without gardens "Gardens: 0 \nCreated: 14.3.2026", otherwise the
// gardens' names (a "-" for one that is not among `gardens`) joined by ", " and ", \n"
// before the creation day, which is read as the cloud wrote it ("yMd", no conversion to
// local time).
[[nodiscard]] QString clientCardSubtitle(const domain::Client &client, const QList<domain::Garden> &gardens,
                                         const QString &gardensLabel, const QString &createdLabel);

} // namespace hortana::presentation
