// A horizontally scrolling row of picture tiles, at most 360 px wide, for choosing any
// number of codes. It never changes the selection it is given: a tap reports a new
// selection (the code removed, or appended at the end) and the host shows it by
// giving the selector that selection.
import QtQuick
import Hortana.Search
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Item {
    id: root

    // Codes in the order they were chosen; codes that are no option stay untouched.
    property var selection: []
    // [{code, picture, labelKey (optional)}], left to right.
    property var options: []
    // Tile and card sizes as fractions of the width W (at most 360): a tile is W/tileWidthDivisor
    // wide; a card divisor of 0 shows the picture alone.
    property real tileWidthDivisor: 4
    property real tileHeightDivisor: 5
    property real cardWidthDivisor: 0
    property real cardHeightDivisor: 0
    // The amber bar under a chosen tile: as wide as the card, else 70 px.
    property real barWidth: cardWidthDivisor > 0 ? w / cardWidthDivisor : 70

    signal selectionEdited(var selection)

    readonly property real w: Math.min(width, 360)

    // `selection` with `code` removed when it holds it, else appended.
    function toggled(code) {
        const next = []
        for (let i = 0; i < selection.length; ++i)
            next.push(selection[i])
        const at = next.indexOf(code)
        if (at >= 0)
            next.splice(at, 1)
        else
            next.push(code)
        return next
    }

    implicitWidth: 360
    implicitHeight: w / tileHeightDivisor

    ListView {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(root.w, contentWidth)
        height: parent.height
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: root.options
        delegate: AbstractButton {
            id: tile
            objectName: root.objectName + "Tile_" + modelData.code
            readonly property bool chosen: root.selection.indexOf(modelData.code) >= 0
            width: root.w / root.tileWidthDivisor
            height: root.w / root.tileHeightDivisor
            focusPolicy: Qt.StrongFocus
            onClicked: root.selectionEdited(root.toggled(modelData.code))

            Rectangle {
                id: card
                visible: root.cardWidthDivisor > 0
                anchors.centerIn: parent
                width: root.cardWidthDivisor > 0 ? root.w / root.cardWidthDivisor : 0
                height: root.cardHeightDivisor > 0 ? root.w / root.cardHeightDivisor : 0
                radius: 8
                color: Qt.rgba(tile.Material.dialogColor.r, tile.Material.dialogColor.g, tile.Material.dialogColor.b, 0.8)
                border.width: tile.visualFocus ? 2 : 0
                border.color: tile.Material.accentColor
            }
            SafeAssetImage {
                x: card.visible ? card.x + 4 : 2
                y: card.visible ? card.y + 4 : 2
                width: card.visible ? card.width - 8 : tile.width - 4
                height: card.visible ? card.height - 8 - (tileLabel.visible ? tileLabel.height : 0) : tile.height - 4
                fit: Image.PreserveAspectFit
                path: modelData.picture
            }
            Label {
                id: tileLabel
                visible: card.visible && modelData.labelKey !== undefined
                x: card.x
                width: card.width
                y: card.y + card.height - height - 2
                text: modelData.labelKey !== undefined ? qsTr(modelData.labelKey) : ""
                font.pixelSize: 11
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
            }
            Rectangle {
                objectName: tile.objectName + "Mark"
                visible: tile.chosen
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                width: Math.min(root.barWidth, tile.width)
                height: 5
                color: "#FFC107"
            }
            Rectangle {
                visible: tile.visualFocus && !card.visible
                anchors.fill: parent
                color: "transparent"
                border.width: 2
                border.color: tile.Material.accentColor
            }
        }
    }
}
