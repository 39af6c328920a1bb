// The frame of the community map's list dialogs: the title, a divider, the list area that
// takes what height is left and scrolls, and Close. At most 0.9 × the window's width but never
// more than twice the height limit, at most 0.85 × its height, and only as tall as its content.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Dialog {
    id: dialog

    // The list area's content height, read to size the dialog to it.
    property real listContentHeight: 0
    default property alias listContent: listArea.data
    readonly property alias listWidth: listArea.width

    readonly property real windowWidth: parent ? parent.width : 400
    readonly property real windowHeight: parent ? parent.height : 400
    readonly property real heightLimit: 0.85 * windowHeight
    readonly property real widthLimit: Math.min(0.9 * windowWidth, 2 * heightLimit, windowWidth - 32)

    // The title is drawn by the frame.
    header: null
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: widthLimit
    height: Math.min(heightLimit, topPadding + bottomPadding + frame.fixedHeight + listContentHeight)
    padding: 16
    background: Rectangle {
        radius: 16
        color: dialog.Material.backgroundColor
    }

    contentItem: Item {
        id: frame
        readonly property real fixedHeight: titleLabel.height + divider.height + 16 + closeButton.height
        Label {
            id: titleLabel
            objectName: "communityMapDialogTitle"
            width: parent.width
            text: dialog.title
            font.bold: true
            font.pixelSize: 18
            wrapMode: Text.Wrap
        }
        Rectangle {
            id: divider
            anchors.top: titleLabel.bottom
            anchors.topMargin: 8
            width: parent.width
            height: 1
            color: dialog.Material.dividerColor
        }
        Item {
            id: listArea
            objectName: "communityMapDialogList"
            anchors.top: divider.bottom
            anchors.topMargin: 8
            anchors.bottom: closeButton.top
            width: parent.width
            clip: true
        }
        Button {
            id: closeButton
            objectName: "communityMapDialogClose"
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            flat: true
            text: qsTr("tCLOSE")
            onClicked: dialog.close()
        }
    }
}
