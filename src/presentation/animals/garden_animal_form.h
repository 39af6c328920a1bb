// The garden animal dialog's texts and the record they build: the initial texts of a new or
// an edited group, how a field's text is read (text, whole number, decimal with "," or "."),
// and the `GardenAnimal` made from the texts on "Add". The dialog never refuses: an
// unreadable number counts as none.
#pragma once

#include "domain/animal/garden_animal.h"
#include "presentation/shared/more_info_entries.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace hortana::presentation::animalform {

// Trimmed; none when empty.
[[nodiscard]] std::optional<QString> readText(const QString &text);
// Trimmed digits as an integer; none when empty or not a 64-bit integer.
[[nodiscard]] std::optional<qint64> readWhole(const QString &text);
// Trimmed, every "," as "."; none when empty or not one number ("1.234,5" is none).
[[nodiscard]] std::optional<double> readDecimal(const QString &text);

// One product of the animal with its two fields.
struct ProductRow
{
    domain::AnimalProduct product;
    QString amountText;
    QString priceText;
};

// Every field of the dialog as text.
struct FormTexts
{
    QString breedName;
    QString nickname;
    QString count;
    QString femalesCount;
    QString birthyear;
    QString acquisitionCost;
    QString ownCostPerYear;
    QString ownLaborMinutes;
    QList<ProductRow> products;
    QList<MoreInfoEntry> moreInfo;
};

// The texts the dialog opens with, for `existing` or for a new group of `animal`.
[[nodiscard]] FormTexts initialTexts(const domain::Animal &animal, const std::optional<domain::GardenAnimal> &existing);
// The record of the texts: a new group, or `existing` changed (its id, owner, status and
// creation time kept, last_edit left for the update to stamp).
[[nodiscard]] domain::GardenAnimal buildGardenAnimal(const domain::Animal &animal, qint64 gardenId,
                                                     const std::optional<domain::GardenAnimal> &existing,
                                                     const FormTexts &texts);
// A field's hint: the catalogue amount (or "–") with the unit, and the catalogue price (or "–").
[[nodiscard]] QString amountHint(const domain::AnimalProduct &product);
[[nodiscard]] QString priceHint(const domain::AnimalProduct &product);

} // namespace hortana::presentation::animalform

namespace hortana::presentation {

// The dialog's side in C++: it takes the animal, the garden id and the edited record,
// gives the initial texts and rows, and builds the record from what the fields hold.
class GardenAnimalForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Animal and GardenAnimal values (the edited record undefined for a new group).
    Q_PROPERTY(QVariant animal READ animal WRITE setAnimal NOTIFY inputChanged)
    Q_PROPERTY(QVariant existing READ existing WRITE setExisting NOTIFY inputChanged)
    Q_PROPERTY(qint64 gardenId MEMBER m_gardenId NOTIFY inputChanged)
    Q_PROPERTY(QString title READ title NOTIFY inputChanged)
    Q_PROPERTY(bool hasProducts READ hasProducts NOTIFY inputChanged)
    // {breedName, nickname, count, femalesCount, birthyear, acquisitionCost, ownCostPerYear,
    // ownLaborMinutes}.
    Q_PROPERTY(QVariantMap initial READ initial NOTIFY inputChanged)
    // {type, label, amountText, priceText, amountHint, priceHint}, in the animal's order.
    Q_PROPERTY(QVariantList productRows READ productRows NOTIFY inputChanged)
    // {key, value}, in the stored map's order.
    Q_PROPERTY(QVariantList moreInfoEntries READ moreInfoEntryList NOTIFY inputChanged)

public:
    explicit GardenAnimalForm(QObject *parent = nullptr);

    [[nodiscard]] QVariant animal() const;
    void setAnimal(const QVariant &animal);
    [[nodiscard]] QVariant existing() const;
    void setExisting(const QVariant &existing);
    [[nodiscard]] QString title() const { return m_animal.nameCommon; }
    [[nodiscard]] bool hasProducts() const { return !m_animal.products.isEmpty(); }
    [[nodiscard]] QVariantMap initial() const;
    [[nodiscard]] QVariantList productRows() const;
    [[nodiscard]] QVariantList moreInfoEntryList() const;

    // The record of the fields: `fields` as `initial`, `products` the rows' {amountText,
    // priceText} in order, `entries` the categories' {key, value}; a GardenAnimal value.
    Q_INVOKABLE QVariant build(const QVariantMap &fields, const QVariantList &products,
                               const QVariantList &entries) const;

signals:
    void inputChanged();

private:
    domain::Animal m_animal;
    std::optional<domain::GardenAnimal> m_existing;
    qint64 m_gardenId = 0;
};

} // namespace hortana::presentation
