// Names of the app intents the container registers, in registration order.
#pragma once

#include <QString>

namespace hortana::domain::app_intent_names {

inline const QString OpenProfile = QStringLiteral("open_profile");
inline const QString ShowAchievements = QStringLiteral("show_achievements");
// Argument "count" (integer, default 3); data "count", the number added.
inline const QString AddDemoPlants = QStringLiteral("add_demo_plants");
// Data "removed", the number removed.
inline const QString RemoveDemoPlants = QStringLiteral("remove_demo_plants");

// A garden plant whose more-info holds this key as true is a demonstration plant.
inline const QString DemoPlantMarker = QStringLiteral("onboarding_demo");

} // namespace hortana::domain::app_intent_names
