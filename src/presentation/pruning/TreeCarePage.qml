// The pruning guide: general notes, the rules for young trees and the rules for old trees, one
// tab each, switched by the tab bar or by swiping.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Pruning

Page {
    id: page
    objectName: "treeCarePage"

    property string routeName
    property var routeArgs: ({})
    property string routePath
    // Translated once, when the page is made.
    readonly property var tabLabels: [qsTr("tGENERAL"), qsTr("tYOUNGTREEPRUNING"), qsTr("tOLDTREEPRUNING")]
    readonly property var categories: ["general", "young", "old"]

    header: ToolBar {
        Material.background: AppRoot.theme ? AppRoot.theme.strongAccent : Material.primary
        Material.foreground: AppRoot.theme ? AppRoot.theme.onStrongAccent : "white"
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                BackArrow { objectName: "treeCareBack" }
                Label {
                    objectName: "treeCareTitle"
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    text: qsTr("tPLANT_PRUNING_GUIDE")
                    font.pixelSize: 18
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                }
            }
            TabBar {
                id: tabs
                objectName: "treeCareTabs"
                Layout.fillWidth: true
                currentIndex: swipe.currentIndex
                Material.background: "transparent"
                // On the bar's dark ground: the chosen tab and its line in the bar's text colour.
                Material.accent: AppRoot.theme ? AppRoot.theme.onStrongAccent : "white"
                Material.foreground: AppRoot.theme ? AppRoot.theme.onStrongAccent : "white"
                Repeater {
                    model: page.tabLabels
                    TabButton {
                        objectName: "treeCareTab_" + page.categories[index]
                        text: modelData
                    }
                }
            }
        }
    }

    SwipeView {
        id: swipe
        objectName: "treeCareSwipe"
        anchors.fill: parent
        currentIndex: tabs.currentIndex
        clip: true
        Repeater {
            model: page.categories
            TreeCareStepsView {
                objectName: "treeCareSteps_" + modelData
                category: modelData
            }
        }
    }
}
