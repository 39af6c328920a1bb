// What the animal trading card draws of one catalogue animal, worked out once per animal:
// its texts (zone range, taxonomy, age, ratings, badge values), its product badges with their
// pictures and icons, and the fractions of the stable and range bars. Every length on the
// card is a fraction of its width W and height H; the card multiplies.
#pragma once

#include "domain/animal/animal.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>
#include <QVariantList>

namespace hortana::presentation::animalcard {

// The picture of a product type ("" when it has none) and its Material icon name.
[[nodiscard]] QString productPicture(const QString &type);
[[nodiscard]] QString productIcon(const QString &type);
[[nodiscard]] inline bool isVectorPicture(const QString &path) { return path.endsWith(u".svg"); }
// "Apidae → Apis → mellifera"; the family alone without a latin name.
[[nodiscard]] QString taxonomyText(const QString &family, const QString &nameLatin);
// "45m" under an hour, else the hours rounded ("2h" for 90 minutes).
[[nodiscard]] QString laborText(qint64 minutes);
// The product's amount without decimals when whole, else with one; "l" after liters.
[[nodiscard]] QString shortAmount(const domain::AnimalProduct &product);
// clamp(1.5 · (stable / weight)^0.3, 0.12, 0.95); 0.4 without both or a weight of 0 or less.
[[nodiscard]] double stableFraction(const domain::Animal &animal);
// clamp(0.0745 · √(range / stable), 0.1, 0.55); 0.33 without both or a stable of 0 or less.
[[nodiscard]] double rangeFraction(const domain::Animal &animal);
// length / unit rounded, halves away from zero, at least 1.
[[nodiscard]] int segmentCount(double length, double unit);
// A number without decimals when whole, else as its shortest text.
[[nodiscard]] QString areaText(double squareMetres);

} // namespace hortana::presentation::animalcard

namespace hortana::presentation {

class AnimalCardFigures : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // An Animal value.
    Q_PROPERTY(QVariant animal READ animal WRITE setAnimal NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString imageUrl READ imageUrl NOTIFY changed)
    Q_PROPERTY(QString frostText READ frostText NOTIFY changed)
    Q_PROPERTY(QString frostTooltip READ frostTooltip NOTIFY changed)
    // The zone colours highest zone first, and lowest first.
    Q_PROPERTY(QVariantList zoneColors READ zoneColors NOTIFY changed)
    Q_PROPERTY(QVariantList zoneColorsAscending READ zoneColorsAscending NOTIFY changed)
    Q_PROPERTY(QString taxonomy READ taxonomy NOTIFY changed)
    Q_PROPERTY(QString ageText READ ageText NOTIFY changed)
    // [edible, medicinal, other use, overall] as whole-number texts.
    Q_PROPERTY(QStringList ratings READ ratings NOTIFY changed)
    // Empty when the animal has not the figure.
    Q_PROPERTY(QString herdText READ herdText NOTIFY changed)
    Q_PROPERTY(QString weightText READ weightText NOTIFY changed)
    Q_PROPERTY(QString laborText READ laborText NOTIFY changed)
    Q_PROPERTY(QString feedCostText READ feedCostText NOTIFY changed)
    Q_PROPERTY(QString revenueText READ revenueText NOTIFY changed)
    // {type, picture, icon, vector, tooltip, value}, in the animal's order.
    Q_PROPERTY(QVariantList products READ products NOTIFY changed)
    Q_PROPERTY(bool hasStable READ hasStable NOTIFY changed)
    Q_PROPERTY(bool hasRange READ hasRange NOTIFY changed)
    Q_PROPERTY(double stableFraction READ stableFraction NOTIFY changed)
    Q_PROPERTY(double rangeFraction READ rangeFraction NOTIFY changed)
    Q_PROPERTY(QString stableText READ stableText NOTIFY changed)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY changed)

public:
    explicit AnimalCardFigures(QObject *parent = nullptr);

    [[nodiscard]] QVariant animal() const { return QVariant::fromValue(m_animal); }
    void setAnimal(const QVariant &animal);
    [[nodiscard]] QString title() const { return m_animal.nameCommon; }
    [[nodiscard]] QString imageUrl() const { return m_animal.primaryImageUrl(); }
    [[nodiscard]] QString frostText() const { return m_animal.getFrostrangeTxt(); }
    [[nodiscard]] QString frostTooltip() const;
    [[nodiscard]] QVariantList zoneColors() const;
    [[nodiscard]] QVariantList zoneColorsAscending() const;
    [[nodiscard]] QString taxonomy() const { return animalcard::taxonomyText(m_animal.family, m_animal.nameLatin); }
    [[nodiscard]] QString ageText() const { return m_animal.getAgeTxt(); }
    [[nodiscard]] QStringList ratings() const;
    [[nodiscard]] QString herdText() const;
    [[nodiscard]] QString weightText() const;
    [[nodiscard]] QString laborText() const;
    [[nodiscard]] QString feedCostText() const;
    [[nodiscard]] QString revenueText() const;
    [[nodiscard]] QVariantList products() const;
    [[nodiscard]] bool hasStable() const { return m_animal.stableSizeM2.has_value(); }
    [[nodiscard]] bool hasRange() const { return m_animal.rangeSizeM2.has_value(); }
    [[nodiscard]] double stableFraction() const { return animalcard::stableFraction(m_animal); }
    [[nodiscard]] double rangeFraction() const { return animalcard::rangeFraction(m_animal); }
    [[nodiscard]] QString stableText() const;
    [[nodiscard]] QString rangeText() const;

signals:
    void changed();

private:
    domain::Animal m_animal;
};

// The product picture and icon tables and the segment rule for QML.
class AnimalCardRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString pictureOf(const QString &type) { return animalcard::productPicture(type); }
    Q_INVOKABLE static QString iconOf(const QString &type) { return animalcard::productIcon(type); }
    Q_INVOKABLE static int segmentCount(double length, double unit) { return animalcard::segmentCount(length, unit); }
    // The largest whole pixel size from `largest` down to `least` at which `text` in `font`
    // fits `width` on one line; `least` when none does.
    Q_INVOKABLE static int fittingPixelSize(const QString &text, const QFont &font, double width, int largest, int least);
};

} // namespace hortana::presentation
