// The page that greets a newly created garden: its type's icon, a title and a text naming
// it, five things to do next, and the way into the garden. The five are information; a tap on
// one leads into the garden, where each of them is, as "Go to the garden" does.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.GardenEditor

Dialog {
    id: overlay
    objectName: "firstGardenCelebration"

    property string gardenName
    // The type's stored name; empty for a garden without type.
    property string gardenType
    signal continued()

    readonly property color amber: "#ffa000"
    readonly property string typeLabel: qsTr(GardenTables.celebrationTypeKey(gardenType))

    modal: true
    closePolicy: Popup.NoAutoClose
    x: 0
    y: 0
    width: parent ? parent.width : 800
    height: parent ? parent.height : 600
    padding: 0
    background: Rectangle { color: overlay.Material.backgroundColor }

    component FeatureRow: RowLayout {
        property string glyph
        property string key
        objectName: "celebrationStep_" + key
        Layout.fillWidth: true
        spacing: 16
        TapHandler { onTapped: overlay.continued() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        Label {
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: "Material Icons"
            font.pixelSize: 28
            color: overlay.amber
            text: parent.glyph
        }
        Label {
            Layout.fillWidth: true
            verticalAlignment: Text.AlignVCenter
            text: qsTr(parent.key)
            wrapMode: Text.Wrap
            font.pixelSize: 16
        }
    }

    contentItem: ColumnLayout {
        spacing: 0
        Flickable {
            id: flick
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: column.implicitHeight + 48
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            ColumnLayout {
                id: column
                width: Math.min(flick.width - 48, 560)
                x: (flick.width - width) / 2
                y: 24
                spacing: 18

                Label {
                    objectName: "celebrationIcon"
                    Layout.alignment: Qt.AlignHCenter
                    font.family: "Material Icons"
                    font.pixelSize: 120
                    color: overlay.amber
                    text: GardenTables.gardenTypeIcon(overlay.gardenType)
                }
                Label {
                    objectName: "celebrationTitle"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 40
                    text: qsTr("tFIRST_GARDEN_TITLE").arg(overlay.typeLabel)
                    font.pixelSize: 28
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    // One line, shrunk to fit.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 12
                    maximumLineCount: 1
                }
                Label {
                    objectName: "celebrationBody"
                    Layout.fillWidth: true
                    text: qsTr("tFIRST_GARDEN_BODY").arg(overlay.gardenName)
                    font.pixelSize: 16
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    spacing: 12
                    FeatureRow { glyph: "lightbulb"; key: "tFG_WRITE_VISION" }
                    FeatureRow { glyph: "add_circle"; key: "tFG_ADD_PLANTS" }
                    FeatureRow { glyph: "map"; key: "tFG_PLAN_ON_MAP" }
                    FeatureRow { glyph: "insights"; key: "tFG_VIEW_STATS" }
                    FeatureRow { glyph: "menu_book"; key: "tFG_WRITE_NOTES" }
                }
                Label {
                    objectName: "celebrationNextStep"
                    Layout.fillWidth: true
                    text: qsTr("tFIRST_GARDEN_NEXT_STEP").arg(overlay.gardenName)
                    font.pixelSize: 16
                    font.italic: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
            }
        }
        Button {
            id: go
            objectName: "celebrationContinue"
            Layout.fillWidth: true
            Layout.margins: 16
            highlighted: true
            font.capitalization: Font.MixedCase
            focus: true
            contentItem: Item {
                implicitHeight: goRow.implicitHeight
                Row {
                id: goRow
                spacing: 8
                anchors.centerIn: parent
                Label {
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    color: "white"
                    text: "arrow_forward"
                    anchors.verticalCenter: parent.verticalCenter
                }
                Label {
                    text: qsTr("tGO_TO_GARDEN")
                    color: "white"
                    font.pixelSize: 16
                    anchors.verticalCenter: parent.verticalCenter
                }
                }
            }
            onClicked: overlay.continued()
            Keys.onReturnPressed: overlay.continued()
        }
    }
}
