// Stand-in for a garden's page of the planning and simulation features: the page's title
// and the garden's name, with the way back.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell

Page {
    id: page
    objectName: "gardenSimulationPage"

    // The garden's route form ({"id", "name", ...}).
    property var garden: ({})

    header: ToolBar {
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "gardenSimulationPageBack"
                text: "arrow_back"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                onClicked: AppRoot.router.maybePopPage()
            }
            Label {
                text: qsTr("tPLAYGARDEN")
                font.pixelSize: 20
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
    }
    ColumnLayout {
        anchors.centerIn: parent
        Label {
            text: "sports_esports"
            font.family: "Material Icons"
            font.pixelSize: 64
            color: page.Material.primary
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            text: page.garden.name || ""
            font.bold: true
            Layout.alignment: Qt.AlignHCenter
        }
    }
}
