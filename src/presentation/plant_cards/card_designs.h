// The card designs for QML: the names of the designs and the one active design of the
// app's result cubit, shared by every place that draws plant cards.
#pragma once

#include "application/search/result_cubit.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

#include <memory>

namespace hortana::presentation {

class CardDesigns final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int activeDesign READ activeDesign NOTIFY activeDesignChanged)
    // The designs in index order, as {value, name, text}.
    Q_PROPERTY(QVariantList designs READ designs CONSTANT)
    // The plant last opened (its map form); empty when none.
    Q_PROPERTY(QVariantMap shownPlant READ shownPlant NOTIFY shownPlantChanged)

public:
    // Mirrors application::Design, in its index order.
    enum Design { HortaplayTCG, Cap, Circle, PhotoFruit, PhotoBlossomF, Hortanacard, Mandala, Photo, PhotoCircle };
    Q_ENUM(Design)

    static CardDesigns &instance();
    static CardDesigns *create(QQmlEngine *, QJSEngine *engine);

    // The cubit scenes and tests drive; none puts back the app's (or a local one).
    void install(std::shared_ptr<application::ResultCubit> cubit);
    [[nodiscard]] std::shared_ptr<application::ResultCubit> cubit();

    [[nodiscard]] int activeDesign();
    [[nodiscard]] QVariantList designs() const;
    [[nodiscard]] QVariantMap shownPlant();

    // "HortaplayTCG" for 0; "" outside the enumeration.
    Q_INVOKABLE QString name(int design) const;
    // "Design." + name.
    Q_INVOKABLE QString text(int design) const;
    Q_INVOKABLE void changeActiveDesign(int design);
    // Makes the plant (a map) the shown one, as the trading card.
    Q_INVOKABLE void selectPlant(const QVariant &plant);
    // The toolbar's design button: Mandala, Cap, Circle, HortaplayTCG, Hortanacard, round;
    // any design outside that list goes to Mandala. Gives the design set.
    Q_INVOKABLE int cycleDesign();
    [[nodiscard]] static int nextInCycle(int design);

Q_SIGNALS:
    void activeDesignChanged();
    void shownPlantChanged();

private:
    CardDesigns() = default;
    void follow(const std::shared_ptr<application::ResultCubit> &cubit, bool notify = true);

    std::shared_ptr<application::ResultCubit> m_cubit;
    bool m_installed = false;
    QMetaObject::Connection m_connection;
    application::Design m_lastDesign = application::Design::HortaplayTCG;
};

} // namespace hortana::presentation
