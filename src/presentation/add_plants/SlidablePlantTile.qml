// One entry of a batch preview, not yet in the garden: sliding it from its start offers
// delete and duplicate, from its end (or a tap on its arrow) adjust and add. It owns no
// list: what the user chose goes to the page's preview, which changes the entry.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.GardenPlant
import Hortana.Shell

OwnedSwipeDelegate {
    id: tile
    objectName: "slidablePlantTile"

    // The page state holding the preview, and this entry's place and texts there.
    property var page: null
    property int index: -1
    property var entry: ({})

    padding: 0
    topPadding: 2
    bottomPadding: 2
    width: parent ? parent.width : implicitWidth

    function openEnd() {
        swipe.open(SwipeDelegate.Right)
    }
    function adjust() {
        const page = tile.page
        const index = tile.index
        PlantDetailsModal.openAddPlantDetailsModalGuarded(tile, page.adjustOptions(index), saved => {
            if (saved)
                page.adjusted(index, saved)
        })
    }

    swipe.left: Row {
        objectName: "tileStartActions"
        anchors.left: parent.left
        height: parent.height
        width: tile.width * 0.75
        TileAction {
            objectName: "tileDeleteAction"
            iconName: "delete"
            label: qsTr("tDELETE")
            fill: tile.Material.color(Material.Red)
            onTriggered: tile.page.remove(tile.index)
        }
        TileAction {
            objectName: "tileDuplicateAction"
            iconName: "content_copy"
            label: qsTr("tDUPLICATE")
            fill: "#556B2F"
            onTriggered: tile.page.duplicate(tile.index)
        }
    }
    swipe.right: Row {
        objectName: "tileEndActions"
        anchors.right: parent.right
        height: parent.height
        width: tile.width * 0.8
        TileAction {
            objectName: "tileAdjustAction"
            iconName: "edit"
            label: qsTr("tALTERPLANTATION")
            // The theme has no secondary and tertiary colours: its soft and strong accents
            // stand in, so the two actions stay apart.
            fill: AppRoot.theme.softAccent
            ink: AppRoot.theme.strongAccent
            onTriggered: tile.adjust()
        }
        TileAction {
            objectName: "tileAddAction"
            iconName: "add"
            label: qsTr("tADDTOGARDENSHORT")
            fill: AppRoot.theme.strongAccent
            ink: AppRoot.theme.onStrongAccent
            onTriggered: tile.page.addOne(tile.index)
        }
    }

    background: Rectangle { color: tile.Material.background }

    contentItem: RowLayout {
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.topMargin: 6
            Layout.bottomMargin: 6
            spacing: 2
            Label {
                objectName: "tileTitle"
                Layout.fillWidth: true
                text: tile.entry.title || ""
                font.pixelSize: 17
                font.bold: true
                elide: Text.ElideRight
            }
            EmojiText {
                objectName: "tileLatinLine"
                Layout.fillWidth: true
                plainText: tile.entry.latinLine || ""
                font.italic: true
                elide: Text.ElideRight
            }
            EmojiText {
                objectName: "tileDetailLine"
                Layout.fillWidth: true
                plainText: tile.entry.detailLine || ""
                wrapMode: Text.Wrap
            }
            Flow {
                objectName: "tileChips"
                visible: chipRepeater.count > 0
                Layout.fillWidth: true
                Layout.topMargin: 2
                spacing: 6
                Repeater {
                    id: chipRepeater
                    model: tile.entry.chips || []
                    Rectangle {
                        objectName: "tileChip"
                        readonly property alias text: chipLabel.text
                        radius: 10
                        height: chipLabel.implicitHeight + 6
                        width: Math.min(chipLabel.implicitWidth + 16, tile.width - 48)
                        color: tile.Material.dialogColor
                        border.color: tile.Material.dividerColor
                        Label {
                            id: chipLabel
                            anchors.fill: parent
                            anchors.leftMargin: 8
                            anchors.rightMargin: 8
                            verticalAlignment: Text.AlignVCenter
                            text: modelData
                            font.pixelSize: 11
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
        ToolButton {
            objectName: "tileOpenActions"
            Layout.rightMargin: 4
            text: "arrow_back_ios"
            font.family: "Material Icons"
            font.pixelSize: 20
            font.capitalization: Font.MixedCase
            onClicked: tile.openEnd()
        }
    }

    component TileAction: Rectangle {
        id: action
        property string iconName
        property string label
        property color fill
        property color ink: "white"
        signal triggered()
        width: parent.width / 2
        height: parent.height
        color: fill
        ColumnLayout {
            anchors.centerIn: parent
            width: parent.width - 8
            spacing: 2
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: action.iconName
                font.family: "Material Icons"
                font.pixelSize: 22
                color: action.ink
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: action.label
                color: action.ink
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }
        }
        // The delegate takes the presses on its side items and tells them of a click.
        SwipeDelegate.onClicked: {
            tile.swipe.close()
            action.triggered()
        }
    }
}
