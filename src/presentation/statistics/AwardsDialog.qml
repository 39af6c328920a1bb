// All sixteen awards of a garden in a three-column grid, earned ones bright with their titles.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.Statistics

Dialog {
    id: dialog
    objectName: "awardsDialog"

    property var statuses: []

    modal: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(520, parent ? parent.width - 32 : 520)
    height: Math.min(640, parent ? parent.height - 32 : 640)
    title: qsTr("tYOUR_AWARDS")
    footer: DialogButtonBox {
        Button {
            text: qsTr("tCLOSE")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }

    contentItem: Flickable {
        clip: true
        contentHeight: awardGrid.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        AwardGridWidget {
            id: awardGrid
            width: parent.width
            statuses: dialog.statuses
            columns: 3
        }
    }

    // The awards in rows of `columns`, 12 apart: earned ones with their title under the
    // picture, locked ones faded without title; the description shows on hover and press.
    component AwardGridWidget: Grid {
        id: grid
        objectName: "awardGrid"
        property var statuses: []
        readonly property real tileWidth: (width - (columns - 1) * spacing) / Math.max(1, columns)
        spacing: 12
        Repeater {
            model: grid.statuses
            Item {
                id: tile
                objectName: "awardTile"
                readonly property bool unlocked: modelData.achieved === true
                width: grid.tileWidth
                height: grid.tileWidth + (unlocked ? titleLabel.height + 4 : 0)
                opacity: unlocked ? 1.0 : 0.2
                ToolTip.visible: hover.hovered || press.pressed
                ToolTip.text: modelData.description || ""
                HoverHandler { id: hover }
                TapHandler { id: press; longPressThreshold: 0.4 }
                SafeAssetImage {
                    objectName: "awardPicture"
                    width: tile.width
                    height: grid.tileWidth
                    fit: Image.PreserveAspectFit
                    path: modelData.icon
                }
                Label {
                    id: titleLabel
                    objectName: "awardTitle"
                    visible: tile.unlocked
                    y: grid.tileWidth + 4
                    width: tile.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    text: qsTr(modelData.titleKey)
                    font.pixelSize: 11
                    font.weight: 600
                }
            }
        }
    }
}
