// A header line with a turning arrow that opens and closes the items below it.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Column {
    id: root

    property string title
    property font titleFont: Qt.font({ pixelSize: 16 })
    // A Material icon's name shown before the title; "" for none.
    property string leadingIcon
    property bool expanded: false
    // The items shown while open.
    default property alias content: body.data
    // Or items made only when the tile is first opened, and kept: for content that costs to
    // make, so that a page of closed tiles opens quickly.
    property Component lazyContent: null
    property bool opened: false
    onExpandedChanged: if (expanded) opened = true
    Component.onCompleted: if (expanded) opened = true
    readonly property real arrowTurns: arrow.rotation / 360

    function handleTap() {
        expanded = !expanded
    }

    width: parent ? parent.width : implicitWidth

    Item {
        objectName: "expansionTileHeader"
        width: root.width
        implicitWidth: leading.width + titleLabel.implicitWidth + arrow.implicitWidth + 42
        height: Math.max(titleLabel.implicitHeight, arrow.implicitHeight) + 12

        // The whole header reacts, also its empty parts.
        TapHandler {
            onTapped: root.handleTap()
        }

        Label {
            id: leading
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            visible: root.leadingIcon !== ""
            width: visible ? implicitWidth : 0
            font.family: "Material Icons"
            font.pixelSize: 22
            text: root.leadingIcon
        }

        Label {
            id: titleLabel
            objectName: "expansionTileTitle"
            anchors.left: leading.right
            anchors.leftMargin: root.leadingIcon !== "" ? 10 : 0
            anchors.right: arrow.left
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            font: root.titleFont
            elide: Text.ElideRight
        }

        Label {
            id: arrow
            objectName: "expansionTileArrow"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.pixelSize: 24
            text: "expand_more"
            // Half a turn, pointing up, while open.
            rotation: root.expanded ? 180 : 0
            Behavior on rotation {
                NumberAnimation { duration: 200 }
            }
        }
    }

    Column {
        id: body
        objectName: "expansionTileBody"
        width: root.width
        opacity: root.expanded ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            NumberAnimation { duration: 200 }
        }

        Loader {
            objectName: "expansionTileLazyBody"
            width: body.width
            active: root.lazyContent !== null && root.opened
            sourceComponent: root.lazyContent
        }
    }
}
