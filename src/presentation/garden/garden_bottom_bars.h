// The items of the three bottom bars of the garden area (overview and lists, a garden's
// page, a garden plant's page) in the destination form of the app's navigation.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

namespace hortana::presentation {

class GardenBottomBars final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static GardenBottomBars *create(QQmlEngine *, QJSEngine *) { return new GardenBottomBars(); }

    // The bar the gardens overview and the note, task and client lists carry.
    Q_INVOKABLE static QVariantList gardenItems();
    // A garden's page; its third item is the page itself and does nothing.
    Q_INVOKABLE static QVariantList gardenProfileItems(const QVariantMap &garden);
    // A garden plant's page: the garden's name builds a fresh page of the garden as the
    // only one on the stack; `gardenPlant` carries its catalogue plant under "plant".
    Q_INVOKABLE static QVariantList gardenPlantItems(const QVariantMap &garden, const QVariantMap &gardenPlant);

    // Runs an item's tap; the plant item first makes its plant the selected result.
    Q_INVOKABLE static bool activate(const QVariantMap &item);
};

} // namespace hortana::presentation
