// The food self-sufficiency of a garden as its view shows it: the three stored switches,
// the garden's animals (loaded, added, deleted), the yearly totals, the fruit weight and
// how long the food would feed one person.
#pragma once

#include "domain/animal/garden_animal.h"
#include "presentation/statistics/garden_handle.h"
#include "services/statistics/food_self_sufficiency.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace hortana::presentation {

class FoodSelfSufficiencyModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::GardenHandle *garden READ garden WRITE setGarden NOTIFY gardenChanged)
    Q_PROPERTY(bool includeAnnuals READ includeAnnuals WRITE setIncludeAnnuals NOTIFY figuresChanged)
    Q_PROPERTY(bool includeOptionals READ includeOptionals WRITE setIncludeOptionals NOTIFY figuresChanged)
    Q_PROPERTY(bool includeAnimals READ includeAnimals WRITE setIncludeAnimals NOTIFY figuresChanged)
    // The animal functions need the garden's id.
    Q_PROPERTY(bool hasGardenId READ hasGardenId NOTIFY gardenChanged)
    Q_PROPERTY(qint64 gardenId READ gardenId NOTIFY gardenChanged)
    Q_PROPERTY(bool loadingAnimals READ loadingAnimals NOTIFY animalsChanged)
    // {id, title, subtitle}, in the repository's order.
    Q_PROPERTY(QVariantList animals READ animals NOTIFY animalsChanged)
    Q_PROPERTY(double kcal READ kcal NOTIFY figuresChanged)
    Q_PROPERTY(double carbohydrates READ carbohydrates NOTIFY figuresChanged)
    Q_PROPERTY(double fat READ fat NOTIFY figuresChanged)
    Q_PROPERTY(double protein READ protein NOTIFY figuresChanged)
    // One decimal and " kg".
    Q_PROPERTY(QString fruitWeightText READ fruitWeightText NOTIFY figuresChanged)
    Q_PROPERTY(QString coverageText READ coverageText NOTIFY figuresChanged)

public:
    // The stored switches.
    static constexpr auto annualsKey = "food_self_sufficiency_include_annuals";
    static constexpr auto optionalsKey = "food_self_sufficiency_include_optionals";
    static constexpr auto animalsKey = "food_self_sufficiency_include_animals";

    explicit FoodSelfSufficiencyModel(QObject *parent = nullptr);

    [[nodiscard]] GardenHandle *garden() const { return m_garden; }
    void setGarden(GardenHandle *garden);
    [[nodiscard]] bool includeAnnuals() const { return m_options.includeAnnuals; }
    void setIncludeAnnuals(bool on);
    [[nodiscard]] bool includeOptionals() const { return m_options.includeOptionals; }
    void setIncludeOptionals(bool on);
    [[nodiscard]] bool includeAnimals() const { return m_options.includeAnimals; }
    void setIncludeAnimals(bool on);
    [[nodiscard]] bool hasGardenId() const { return m_gardenId.has_value(); }
    [[nodiscard]] qint64 gardenId() const { return m_gardenId.value_or(0); }
    [[nodiscard]] bool loadingAnimals() const { return m_loading; }
    [[nodiscard]] QVariantList animals() const;
    [[nodiscard]] double kcal() const { return m_figures.food.kcal; }
    [[nodiscard]] double carbohydrates() const { return m_figures.food.carbohydrates; }
    [[nodiscard]] double fat() const { return m_figures.food.fat; }
    [[nodiscard]] double protein() const { return m_figures.food.protein; }
    [[nodiscard]] QString fruitWeightText() const;
    [[nodiscard]] QString coverageText() const;

    // Reads the garden's animals again; nothing without a garden id.
    Q_INVOKABLE void loadAnimals();
    // Stores the whole record the add dialog built (a GardenAnimal value) and reads the list
    // again; a failure is told to the user.
    Q_INVOKABLE void addAnimal(const QVariant &gardenAnimal);
    // Deletes the animal of the row at once; the list is read again on success, a failure
    // keeps the row and is told to the user.
    Q_INVOKABLE void deleteAnimal(int row);
    // The row's whole record with its joined animal, as the detail page takes it (a
    // GardenAnimal value); undefined for no row.
    [[nodiscard]] Q_INVOKABLE QVariant recordAt(int row) const;

signals:
    void gardenChanged();
    void figuresChanged();
    void animalsChanged();

private:
    void recompute();
    friend QCoro::Task<> loadGardenAnimals(QPointer<FoodSelfSufficiencyModel> self, qint64 gardenId);
    friend QCoro::Task<> insertGardenAnimal(QPointer<FoodSelfSufficiencyModel> self, domain::GardenAnimal animal);
    friend QCoro::Task<> removeGardenAnimal(QPointer<FoodSelfSufficiencyModel> self, qint64 id);

    QPointer<GardenHandle> m_garden;
    QMetaObject::Connection m_gardenConnection;
    std::optional<qint64> m_gardenId;
    services::FoodSelfSufficiencyOptions m_options;
    QList<domain::GardenAnimal> m_animals;
    bool m_loading = false;
    services::FoodSelfSufficiency m_figures;
};

} // namespace hortana::presentation
