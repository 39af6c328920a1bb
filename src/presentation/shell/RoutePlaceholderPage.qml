// Stands in for a page that is not built yet: it names its route and shows the arguments
// the route was opened with, inside the shell's navigation (rail or bottom bar) with a way back.
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell

ResponsiveMainScaffold {
    id: page
    objectName: "routePlaceholder"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    function describe(value) {
        if (value === null || value === undefined)
            return "–"
        if (typeof value === "object")
            return JSON.stringify(value).substring(0, 80)
        return String(value)
    }
    // The rail marks the destination the route belongs to and lists its area's sections.
    readonly property var place: Destinations.placeOf(routeName)
    selectedIndex: place.mainIndex
    sectionDestinations: place.sections
    selectedSectionIndex: place.sectionIndex

    readonly property string argumentText: {
        const keys = Object.keys(routeArgs || {}).sort()
        return keys.map(key => key + ": " + describe(routeArgs[key])).join("\n")
    }

    appBar: ToolBar {
        Material.background: AppRoot.theme.strongAccent
        Material.foreground: AppRoot.theme.onStrongAccent
        RowLayout {
            anchors.fill: parent
            BackArrow { objectName: "placeholderBack" }
            Label {
                objectName: "placeholderRouteName"
                text: page.routeName
                font.pixelSize: 20
                elide: Label.ElideRight
                Layout.fillWidth: true
                Layout.leftMargin: 12
            }
        }
    }

    body: Item {
        ColumnLayout {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 560)
            spacing: 12

            Label {
                text: "code"
                font.family: "Material Icons"
                font.pixelSize: 48
                color: AppRoot.theme.strongAccent
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                objectName: "placeholderText"
                text: qsTr("tPAGE_NOT_BUILT")
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 18
                Layout.fillWidth: true
            }
            Label {
                objectName: "placeholderPath"
                text: page.routePath
                visible: text !== ""
                opacity: 0.7
                Layout.alignment: Qt.AlignHCenter
            }
            Pane {
                Layout.fillWidth: true
                visible: page.argumentText !== ""
                Material.background: AppRoot.theme.softAccent
                Material.elevation: 0
                Label {
                    objectName: "placeholderArgs"
                    anchors.fill: parent
                    text: page.argumentText
                    font.family: "monospace"
                    wrapMode: Text.WrapAnywhere
                }
            }
        }
    }
}
