// The signed-in user's achievements: daily goals, weekly goals and lifetime achievements in
// three tabs.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell

Page {
    id: page
    objectName: "achievementsPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    header: ToolBar {
        id: bar
        objectName: "achievementsAppBar"
        implicitHeight: 56 + tabs.implicitHeight
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                spacing: 4
                BackArrow { objectName: "achievementsBack" }
                Label {
                    objectName: "achievementsTitle"
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    text: qsTr("tACHIEVEMENTS")
                    font.pixelSize: 22
                    elide: Text.ElideRight
                    color: bar.Material.foreground
                }
            }
            TabBar {
                id: tabs
                objectName: "achievementsTabs"
                Layout.fillWidth: true
                Material.background: "transparent"
                TabButton { objectName: "achievementsDailyTab"; text: qsTr("tACHIEVEMENTS_SECTION_DAILY") }
                TabButton { objectName: "achievementsWeeklyTab"; text: qsTr("tACHIEVEMENTS_SECTION_WEEKLY") }
                TabButton { objectName: "achievementsLifetimeTab"; text: qsTr("tACHIEVEMENTS_SECTION_EPIC") }
            }
        }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: tabs.currentIndex
        EmptyTab { objectName: "achievementsDaily" }
        EmptyTab { objectName: "achievementsWeekly" }
        EmptyTab { objectName: "achievementsLifetime" }
    }

    component EmptyTab: Item {
        Label {
            objectName: parent.objectName + "Empty"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 32)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Material.hintTextColor
            text: qsTr("tACHIEVEMENTS_EMPTY")
        }
    }
}
