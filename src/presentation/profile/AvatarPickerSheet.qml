// The avatar picker: a sheet from the bottom, 60 % of the window high and dragged by its
// handle between 40 and 90 %, with the tile of an own, bought picture and the grid of the
// ready-made avatars the user's use has unlocked.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Profile

Popup {
    id: sheet
    objectName: "avatarPickerSheet"

    property var options: []
    property string selected
    // {state: "locked" | "open" | "needMore", text}
    property var ownPicture: ({})
    property real share: 0.6

    signal chosen(string picture)
    // A picture chosen from disk, already made small enough to upload.
    signal ownPictureChosen(string file)

    parent: Overlay.overlay
    modal: true
    focus: true
    width: Math.min(parent ? parent.width : 640, 640)
    height: (parent ? parent.height : 800) * share
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    padding: 16
    topPadding: 8
    onAboutToShow: share = 0.6

    background: Rectangle {
        color: sheet.Material.background
        radius: 20
        // Only the top corners are round.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    UserPhotoPicker {
        id: photoPicker
        onPicked: function(path) {
            if (path === "")
                return
            sheet.close()
            sheet.ownPictureChosen(path)
        }
        onFailed: function(error) { SnackBars.show(qsTr("tCUSTOM_AVATAR_ERROR"), "error") }
    }

    contentItem: ColumnLayout {
        spacing: 12

        Item {
            objectName: "avatarSheetHandle"
            Layout.fillWidth: true
            implicitHeight: 20
            Rectangle {
                anchors.centerIn: parent
                width: 40
                height: 4
                radius: 2
                color: sheet.Material.hintTextColor
            }
            DragHandler {
                target: null
                yAxis.enabled: true
                xAxis.enabled: false
                property real startShare: 0.6
                onActiveChanged: if (active) startShare = sheet.share
                onTranslationChanged: {
                    const whole = sheet.parent ? sheet.parent.height : 800
                    sheet.share = Math.max(0.4, Math.min(0.9, startShare - translation.y / whole))
                }
            }
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("choose_avatar")
            font.bold: true
            font.pixelSize: 18
        }

        AbstractButton {
            id: ownTile
            objectName: "avatarOwnPicture"
            readonly property string state: sheet.ownPicture.state || "locked"
            Layout.fillWidth: true
            implicitHeight: 64
            enabled: state === "open" && !photoPicker.busy && !photoPicker.picking
            onClicked: photoPicker.pick()
            HoverHandler { cursorShape: ownTile.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
            background: Rectangle {
                radius: 12
                color: ownTile.state === "locked" ? Qt.rgba(0, 0, 0, 0.06)
                                                  : Qt.rgba(sheet.Material.primary.r, sheet.Material.primary.g,
                                                            sheet.Material.primary.b, 0.08)
            }
            contentItem: RowLayout {
                spacing: 12
                Label {
                    Layout.leftMargin: 12
                    font.family: "Material Icons"
                    font.pixelSize: 28
                    text: ownTile.state === "locked" ? "lock" : "add_a_photo"
                    color: ownTile.state === "locked" ? sheet.Material.hintTextColor : sheet.Material.primary
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("tCUSTOM_AVATAR_UPLOAD")
                        font.bold: true
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "avatarOwnPictureText"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        text: sheet.ownPicture.text || ""
                        color: ownTile.state === "needMore" ? "#FF5252"
                               : ownTile.state === "locked" ? sheet.Material.hintTextColor
                                                            : sheet.Material.foreground
                    }
                }
                BusyIndicator {
                    Layout.rightMargin: 12
                    implicitWidth: 24
                    implicitHeight: 24
                    padding: 0
                    visible: photoPicker.busy
                    running: visible
                }
            }
        }

        Flickable {
            objectName: "avatarSheetScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: selector.implicitHeight
            clip: true
            ScrollBar.vertical: ScrollBar {}
            AvatarSelector {
                id: selector
                width: parent.width
                options: sheet.options
                selected: sheet.selected
                onChosen: function(picture) {
                    sheet.close()
                    sheet.chosen(picture)
                }
            }
        }
    }
}
