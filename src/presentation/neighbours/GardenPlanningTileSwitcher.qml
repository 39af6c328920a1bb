// Stand-in for the garden's vision board until the vision feature builds it: what the board
// will hold, and the way to the vision questionnaire, as the planning guide's step leads there.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Statistics

Pane {
    id: board
    objectName: "gardenPlanningTileSwitcher"

    property GardenHandle garden: null
    // "Start the vision questionnaire".
    signal visionRequested()

    width: parent ? parent.width : implicitWidth
    padding: 12
    Material.elevation: 1
    ColumnLayout {
        width: parent.width
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Label {
                text: "dashboard_customize"
                font.family: "Material Icons"
                font.pixelSize: 32
                color: board.Material.primary
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("guide_vision_desc")
                wrapMode: Text.WordWrap
            }
        }
        Button {
            objectName: "visionBoardStart"
            Layout.alignment: Qt.AlignRight
            text: qsTr("guide_action_vision")
            font.capitalization: Font.MixedCase
            onClicked: board.visionRequested()
        }
    }
}
