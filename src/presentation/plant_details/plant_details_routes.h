// Opening plant details from a card or a link: the plant becomes the shown one (as the
// trading card) and the paged details open, replacing a details page opened by
// "DetailsRoute" on top instead of stacking a second one.
#pragma once

#include "app/router/route_rows.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace hortana::presentation {

class PlantDetailsRoutes final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PlantDetailsRoutes(QObject *parent = nullptr) : QObject(parent) {}

    // "replace" when the top route is exactly "DetailsRoute", else "push".
    [[nodiscard]] static QString verbFor(const QString &topRouteName);
    // Opens the paged details of `plants` (maps) at `index`, first making that plant the
    // shown one (as the trading card) when `select` is set; false without a router.
    Q_INVOKABLE static bool openPaged(const QVariantList &plants, int index, bool select = true);
    // The same over rows of plant maps read as the pages show them (a long result list).
    static bool openPaged(const app::RouteRows &plants, int index, bool select = true);
};

} // namespace hortana::presentation
