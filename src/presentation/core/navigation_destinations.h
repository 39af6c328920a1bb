// The destination tables of the two-level navigation: the five main
// destinations and each area's section destinations, and what a tap does.
// router() is the app's one entry point for navigation: activate() runs a
// destination's tap on it, and AppRoot.router is a thin alias of it for the shell.
#pragma once

#include <QJSValue>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

namespace hortana::app {
class AppRouter;
}

namespace hortana::presentation {

// A destination is a map: "labelKey", "label" (shown instead of the key when
// not empty), "icon", "selectedIcon", "badge" (the badge count it shows:
// "", "market", "comments" or "messages"), "spotlight" (an onboarding target
// name or ""), and its tap: "verb" ("replaceAll", "replace", "push", "map",
// "plant" or "none"), "route" and "args".
class NavigationDestinations final : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Destinations)
    QML_SINGLETON
    // Destinations.destinationLabel(destination): its label in the active
    // language; a binding calling it follows a language switch.
    Q_PROPERTY(QJSValue destinationLabel READ destinationLabel NOTIFY languageChanged)

public:
    static NavigationDestinations *create(QQmlEngine *, QJSEngine *engine);

    Q_INVOKABLE static QVariantList mainDestinations();
    Q_INVOKABLE static QVariantList gardenSectionDestinations();
    Q_INVOKABLE static QVariantList marketSectionDestinations();
    Q_INVOKABLE static QVariantList messagesSectionDestinations();
    Q_INVOKABLE static QVariantList gameSectionDestinations();
    // `garden` is a garden map with at least "id" and "name".
    Q_INVOKABLE static QVariantList gardenItemSectionDestinations(const QVariantMap &garden);
    // `gardenPlant` carries the catalogue plant as "plant".
    Q_INVOKABLE static QVariantList gardenPlantDetailSectionDestinations(const QVariantMap &garden,
                                                                         const QVariantMap &gardenPlant);

    [[nodiscard]] QJSValue destinationLabel() const { return m_destinationLabel; }
    // What destinationLabel calls: the fixed text when there is one, else the translated key.
    Q_INVOKABLE static QString destinationLabelText(const QVariantMap &destination);
    // Runs the destination's tap on the router (also for the current entry).
    Q_INVOKABLE static bool activate(const QVariantMap &destination);
    // The way back of every page (its back arrow, Escape, Alt+Left, Backspace, the mouse's back
    // button): the page below, or from the only page of a signed-in route the home page.
    // False when there is nowhere to go.
    Q_INVOKABLE static bool back();
    // Whether back() would go somewhere: the back arrow shows then.
    Q_INVOKABLE static bool canGoBack(const QString &topRouteName, int depth);
    // Where a page of `routeName` sits in the navigation: "mainIndex" (the main destination it
    // belongs to, -1 for none), "sections" (its area's section destinations, maybe empty) and
    // "sectionIndex" (-1 for none).
    Q_INVOKABLE static QVariantMap placeOf(const QString &routeName);
    // The route name of the router's top page; empty without a router.
    Q_INVOKABLE static QString topRouteName();

    // The app's router, or the one a test scene installed; null without either.
    [[nodiscard]] static app::AppRouter *router();
    // The router to use instead of the app's (a test scene).
    static void useRouter(app::AppRouter *router);
    // Opens a garden's map or its boundary editor; the map feature installs it.
    static void setGardenMapOpener(std::function<void(const QVariantMap &garden)> opener);

signals:
    void languageChanged();

private:
    NavigationDestinations() = default;

    QJSValue m_destinationLabel;
};

} // namespace hortana::presentation
