// The active card design through the app's one result cubit.
#include "presentation/plant_cards/card_designs.h"

#include "presentation/core/app_state_access.h"
#include "presentation/shared/plant_variant.h"
#include "presentation/shared/shared_singleton.h"

#include <QMetaEnum>
#include <array>

namespace hortana::presentation {

namespace {

// Values are cast between the two enums, so they must be numbered alike. A design inserted before
// PhotoCircle in just one of them shifts its number from 8 and stops the build.
static_assert(int(application::Design::PhotoCircle) == int(CardDesigns::PhotoCircle),
              "the QML designs mirror the application's");

constexpr std::array<CardDesigns::Design, 5> designCycle{CardDesigns::Mandala, CardDesigns::Cap, CardDesigns::Circle,
                                                         CardDesigns::HortaplayTCG, CardDesigns::Hortanacard};

} // namespace

CardDesigns &CardDesigns::instance()
{
    static CardDesigns designs;
    return designs;
}

CardDesigns *CardDesigns::create(QQmlEngine *, QJSEngine *engine)
{
    return sharedSingleton<CardDesigns>(engine);
}

void CardDesigns::install(std::shared_ptr<application::ResultCubit> cubit)
{
    m_installed = bool(cubit);
    // A null cubit leaves m_cubit empty and announces the change; the next call of cubit() then
    // finds or makes another.
    follow(cubit);
}

std::shared_ptr<application::ResultCubit> CardDesigns::cubit()
{
    // Resolved on first use and kept until install() replaces it.
    if (!m_cubit) {
        auto app = appService<application::ResultCubit>();
        // Without the app (a scene), the designs still switch, on a cubit of their own.
        // Made while a binding reads it: no change signal from inside the read.
        follow(app ? app : std::make_shared<application::ResultCubit>(), false);
    }
    return m_cubit;
}

void CardDesigns::follow(const std::shared_ptr<application::ResultCubit> &cubit, bool notify)
{
    // A former cubit that others still hold would otherwise go on signalling changes here.
    QObject::disconnect(m_connection);
    m_cubit = cubit;
    if (!m_cubit) {
        if (notify) {
            emit activeDesignChanged();
            emit shownPlantChanged();
        }
        return;
    }
    // The starting point for the handler's comparison, so a state change that leaves the design
    // alone does not announce a new one.
    m_lastDesign = m_cubit->state().activeDesign;
    m_connection = connect(m_cubit.get(), &application::ResultCubit::stateChanged, this, [this] {
        if (!m_cubit)
            return;
        if (m_cubit->state().activeDesign != m_lastDesign) {
            m_lastDesign = m_cubit->state().activeDesign;
            emit activeDesignChanged();
        }
        // Sent on every state change, as the plant is not compared with the one before.
        emit shownPlantChanged();
    });
    if (notify) {
        emit activeDesignChanged();
        emit shownPlantChanged();
    }
}

int CardDesigns::activeDesign()
{
    // Reading may create the cubit, which is why this getter is not const.
    return int(cubit()->state().activeDesign);
}

QVariantList CardDesigns::designs() const
{
    QVariantList out;
    // Counts through the enum from 0 to 8, so its values must stay without gaps.
    for (int d = HortaplayTCG; d <= PhotoCircle; ++d)
        out.append(QVariantMap{{u"value"_qs, d}, {u"name"_qs, name(d)}, {u"text"_qs, text(d)}});
    return out;
}

QVariantMap CardDesigns::shownPlant()
{
    const auto &plant = cubit()->state().plant;
    return plant ? plantToVariant(*plant) : QVariantMap();
}

QString CardDesigns::name(int design) const
{
    // valueToKey() gives null for a number outside the enum, which becomes an empty string here
    // and in text().
    const char *key = QMetaEnum::fromType<Design>().valueToKey(design);
    return key ? QString::fromLatin1(key) : QString();
}

QString CardDesigns::text(int design) const
{
    const QString bare = name(design);
    return bare.isEmpty() ? QString() : u"Design."_qs + bare;
}

void CardDesigns::changeActiveDesign(int design)
{
    // QML passes a plain int; anything outside 0 to 8 is ignored, so the cast below gives a
    // declared design.
    if (design < HortaplayTCG || design > PhotoCircle)
        return;
    cubit()->changeActiveDesign(application::Design(design));
}

void CardDesigns::selectPlant(const QVariant &plant)
{
    // A value that cannot be read as a plant leaves the shown plant and the design as they are.
    if (const auto read = plantFromVariant(plant))
        cubit()->selectPlant(*read);
}

int CardDesigns::nextInCycle(int design)
{
    const auto at = std::find(designCycle.begin(), designCycle.end(), Design(design));
    // The position is -1 for a design outside the cycle, so the step below lands on 0, Mandala.
    // Hortanacard, at 4, also wraps there, since 5 % 5 is 0, while Mandala at 0 goes on to Cap at
    // 1.
    const auto position = at == designCycle.end() ? -1 : int(at - designCycle.begin());
    return designCycle[std::size_t(position + 1) % designCycle.size()];
}

int CardDesigns::cycleDesign()
{
    const int next = nextInCycle(activeDesign());
    changeActiveDesign(next);
    // Returns the computed design without reading the state again.
    return next;
}

} // namespace hortana::presentation
