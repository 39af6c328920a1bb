// Stands in for a page that is not built yet: it names its route and shows
// the arguments the route was opened with.
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Shell

Page {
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
    readonly property string argumentText: {
        const keys = Object.keys(routeArgs || {}).sort()
        return keys.map(key => key + ": " + describe(routeArgs[key])).join("\n")
    }

    header: ToolBar {
        Material.background: AppRoot.theme.strongAccent
        Material.foreground: AppRoot.theme.onStrongAccent
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "placeholderBack"
                text: "arrow_back"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                visible: AppRoot.router !== null && AppRoot.router.depth > 1
                onClicked: AppRoot.router.maybePopPage()
                ToolTip.text: qsTr("tBACK")
                ToolTip.visible: hovered
            }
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
