// Every palette entry of the planners has its pictures in the app's resources.
#include "services/planning/plant_type.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace hortana::services;

TEST(PlannerPictures, EveryToolAndPlantTypeHasItsIconAndPlanningSymbol)
{
    QStringList paths;
    for (const ToolType *tool : ToolTypes())
        paths.append(tool->iconPath);
    for (const PlantType *type : defaultPlantTypes())
        paths << type->iconPath << type->planningIconPath;
    for (const QString &path : paths)
        EXPECT_FALSE(QImage(u":/"_qs + path).isNull()) << path.toStdString() << " is missing";
}
