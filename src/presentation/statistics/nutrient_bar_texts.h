// The texts and shares of the nutrient, harvest-level and pollinator bars for QML.
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

namespace hortana::presentation {

class GardenHandle;

class NutrientBarTexts final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static NutrientBarTexts *create(QQmlEngine *, QJSEngine *) { return new NutrientBarTexts(); }

    // The four rows in their order: {key ("calories", ...), labelKey, need, color, thinColor}.
    Q_INVOKABLE static QVariantList rows();
    // The bar fill: value / need clamped to 0..1.
    Q_INVOKABLE static double filled(double value, double need);
    // "Carbohydrates: 45.5 kg (50.0%)" for a row key and its translated label.
    Q_INVOKABLE static QString rowText(const QString &key, const QString &label, double value);
    // "Carbohydrates 50%".
    Q_INVOKABLE static QString tightText(const QString &label, double value, double need);
    // The five blocks of a harvest level 0..5, left to right.
    Q_INVOKABLE static QVariantList harvestBlockColors(int level);
    // "2.0N".
    Q_INVOKABLE static QString pollinatorFigure(double value, const QString &suffix);
    // The sums of the garden's plants: {calories, carbohydrates, fat, protein}.
    Q_INVOKABLE static QVariantMap gardenSums(hortana::presentation::GardenHandle *garden);
};

} // namespace hortana::presentation
