// Stand-in for the food self-sufficiency view of a garden until its feature builds it: the
// counted plants, their yearly kilocalories and how long they would feed one person.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Statistics
import Hortana.Dashboard

Pane {
    id: food
    objectName: "gardenSelfSufficiencyFood"

    property GardenHandle garden: null
    readonly property var summary: {
        if (food.garden)
            food.garden.plantCount
        return DashboardFigures.foodSummary(food.garden)
    }

    width: parent ? parent.width : implicitWidth
    padding: 8
    Material.elevation: 1
    RowLayout {
        width: parent.width
        spacing: 8
        Label {
            text: "restaurant"
            font.family: "Material Icons"
            font.pixelSize: 32
            color: food.Material.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: qsTr("tYEARLY_CALORIE_PRODUCTION") + ": " + (food.summary.kcal || "0") + " kcal"
                font.bold: true
                wrapMode: Text.WordWrap
            }
            Label {
                objectName: "foodCoverage"
                Layout.fillWidth: true
                text: food.summary.coverage || ""
                wrapMode: Text.WordWrap
                color: "grey"
            }
        }
    }
}
