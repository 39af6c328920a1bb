// What the animal details view shows of one catalogue animal: its products' rows, the texts
// of its info cards (none where the catalogue has no text), the key figures that are set and
// the photo credit line.
#pragma once

#include "domain/animal/animal.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>
#include <QVariantList>

namespace hortana::presentation::animaldetails {

// "120 pcs/a · 0.3 €": those of amount per year, energy and price that are set.
[[nodiscard]] QString productFacts(const domain::AnimalProduct &product);
// {labelKey, value} of every key figure that is set, in the view's order.
[[nodiscard]] QList<std::pair<QString, QString>> keyFigures(const domain::Animal &animal);

} // namespace hortana::presentation::animaldetails

namespace hortana::presentation {

class AnimalDetailsFigures : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // An Animal value.
    Q_PROPERTY(QVariant animal READ animal WRITE setAnimal NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // {label, text}, in the animal's order.
    Q_PROPERTY(QVariantList productRows READ productRows NOTIFY changed)
    // The info cards' texts; undefined where the catalogue has none.
    Q_PROPERTY(QVariant edibleText READ edibleText NOTIFY changed)
    Q_PROPERTY(QVariant medicineText READ medicineText NOTIFY changed)
    Q_PROPERTY(QVariant otherUseText READ otherUseText NOTIFY changed)
    Q_PROPERTY(QVariant specialtyText READ specialtyText NOTIFY changed)
    Q_PROPERTY(QVariant distributionText READ distributionText NOTIFY changed)
    Q_PROPERTY(QVariant familyText READ familyText NOTIFY changed)
    Q_PROPERTY(QVariant careText READ careText NOTIFY changed)
    // [edible, medicinal, other use] as whole-number texts ("" when unset).
    Q_PROPERTY(QStringList ratings READ ratings NOTIFY changed)
    // {labelKey, value}.
    Q_PROPERTY(QVariantList keyFigures READ keyFigureList NOTIFY changed)
    // Empty without a licence that asks for credit.
    Q_PROPERTY(QString creditLine READ creditLine NOTIFY changed)

public:
    explicit AnimalDetailsFigures(QObject *parent = nullptr);

    [[nodiscard]] QVariant animal() const { return QVariant::fromValue(m_animal); }
    void setAnimal(const QVariant &animal);
    [[nodiscard]] QString title() const { return m_animal.nameCommon; }
    [[nodiscard]] QVariantList productRows() const;
    [[nodiscard]] QVariant edibleText() const;
    [[nodiscard]] QVariant medicineText() const;
    [[nodiscard]] QVariant otherUseText() const;
    [[nodiscard]] QVariant specialtyText() const;
    [[nodiscard]] QVariant distributionText() const;
    [[nodiscard]] QVariant familyText() const;
    [[nodiscard]] QVariant careText() const;
    [[nodiscard]] QStringList ratings() const;
    [[nodiscard]] QVariantList keyFigureList() const;
    [[nodiscard]] QString creditLine() const { return m_animal.imageCreditLine().value_or(QString()); }

signals:
    void changed();

private:
    domain::Animal m_animal;
};

} // namespace hortana::presentation
