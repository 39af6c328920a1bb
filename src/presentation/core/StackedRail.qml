// The side rail: the toggle (desktop widths), the main destinations and,
// below a divider, the page's section destinations, less the one that leads where
// the selected main destination leads (the garden area's "Gardens"): it would
// stand in the rail twice.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Rectangle {
    id: rail
    objectName: "stackedRail"
    property int selectedIndex: 0
    property var sectionDestinations: []
    property int selectedSectionIndex: -1
    property bool extended: false
    property bool showToggle: false
    readonly property string mainRoute: {
        const main = Destinations.mainDestinations()
        return rail.selectedIndex >= 0 && rail.selectedIndex < main.length ? main[rail.selectedIndex].route : ""
    }
    function repeatsMain(destination) {
        return destination.route !== "" && destination.route === rail.mainRoute
    }
    readonly property bool hasSections: {
        const list = rail.sectionDestinations || []
        for (let i = 0; i < list.length; ++i) {
            if (!rail.repeatsMain(list[i]))
                return true
        }
        return false
    }

    implicitWidth: extended ? 220 : 88
    Behavior on implicitWidth { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
    color: Material.background
    clip: true

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            width: rail.width
            spacing: 0

            ToolButton {
                id: toggle
                objectName: "railToggle"
                visible: rail.showToggle
                Layout.alignment: rail.extended ? Qt.AlignRight : Qt.AlignHCenter
                font.family: "Material Icons"
                // Buttons of this style write in capitals, which no icon ligature matches.
                font.capitalization: Font.MixedCase
                font.pixelSize: 24
                text: rail.extended ? "chevron_left" : "chevron_right"
                ToolTip.visible: hovered
                ToolTip.text: rail.extended ? qsTr("tCOLLAPSE") : qsTr("tEXPAND")
                onClicked: RailModeController.toggle()
            }
            Item { Layout.preferredHeight: 4 }
            Repeater {
                model: Destinations.mainDestinations() // fixed for the layout's life
                RailItem {
                    objectName: "railMain" + index
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    destination: modelData
                    selected: index === rail.selectedIndex
                    extended: rail.extended
                    onClicked: Destinations.activate(modelData)
                }
            }
            Item {
                visible: rail.hasSections
                Layout.fillWidth: true
                Layout.preferredHeight: 17
                Rectangle {
                    objectName: "railDivider"
                    anchors.verticalCenter: parent.verticalCenter
                    x: 16
                    width: parent.width - 32
                    height: 1
                    color: Qt.rgba(rail.Material.foreground.r, rail.Material.foreground.g, rail.Material.foreground.b, 0.2)
                }
            }
            // The rows stand in a Column: a layout of this Qt may still read a row a new
            // model has just destroyed when its size changes before its next polish.
            Column {
                id: sectionRows
                Layout.fillWidth: true
                spacing: 0
                visible: sections.count > 0
                Repeater {
                    id: sections
                    model: rail.sectionDestinations ? rail.sectionDestinations : []
                    RailItem {
                        objectName: "railSection" + index
                        visible: !rail.repeatsMain(modelData)
                        x: 8
                        width: sectionRows.width - 16
                        destination: modelData
                        selected: index === rail.selectedSectionIndex
                        extended: rail.extended
                        onClicked: Destinations.activate(modelData)
                    }
                }
            }
            Item { Layout.preferredHeight: 12 }
        }
    }
}
