// A round button that offers a garden photo: take a photo filed as a note of the garden,
// go to the garden, or go to one of its garden plants by id.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts
import Hortana.Core
import Hortana.Statistics

RoundButton {
    id: button
    objectName: "homeFabCamera"
    property var gardenId: 0
    property string gardenName
    property color tint: "transparent"

    implicitWidth: 56
    implicitHeight: 56
    Material.background: tint.a > 0 ? tint : Material.accent
    Material.elevation: 6
    font.family: "Material Icons"
    font.capitalization: Font.MixedCase
    font.pixelSize: 26
    text: "photo_camera"
    ToolTip.visible: hovered
    ToolTip.text: qsTr("tTAKE_PHOTO")

    function openGarden() {
        Destinations.activate({verb: "replace", route: "GardenDetailRoute", args: {gardenId: Number(gardenId)}})
    }

    onClicked: {
        Dialogs.open(photoDialog, button)
    }

    GardenPhotoNote {
        id: photoNote
        onPickRequested: picker.open()
        onFinished: function(added) { if (added) button.openGarden() }
    }
    FileDialog {
        id: picker
        title: qsTr("tTAKE_PHOTO")
        nameFilters: ["Images (*.jpg *.jpeg *.png *.webp *.heic)"]
        onAccepted: photoNote.imagePicked(selectedFile.toString().replace(/^file:\/\//, ""))
        onRejected: photoNote.imagePicked("")
    }

    Component {
        id: photoDialog
        Dialog {
            id: dialog
            objectName: "gardenPhotoDialog"
            // "photo", "garden" or "" when closed without a choice.
            property string choice: ""
            modal: true
            anchors.centerIn: parent
            width: Math.min(420, parent.width - 32)
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            title: "📸 " + button.gardenName

            function choose(value) { choice = value; close() }

            onClosed: {
                if (choice === "garden")
                    button.openGarden()
                else if (choice === "photo")
                    photoNote.addGardenPhotoDirectly(Number(button.gardenId), button.gardenName, true)
            }

            contentItem: ColumnLayout {
                spacing: 0
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("tPHOTO_FOR_GARDEN_INFO")
                }
                Rectangle {
                    objectName: "gardenPhotoTake"
                    Layout.topMargin: 20
                    Layout.alignment: Qt.AlignHCenter
                    width: 110
                    height: 110
                    radius: 55
                    color: dialog.Material.primary
                    Label {
                        anchors.centerIn: parent
                        font.family: "Material Icons"
                        font.pixelSize: 50
                        color: "white"
                        text: "photo_camera"
                    }
                    TapHandler { onTapped: dialog.choose("photo") }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
                Label {
                    Layout.topMargin: 12
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("tTAKE_PHOTO")
                }
            }
            footer: DialogButtonBox {
                Button {
                    objectName: "gardenPhotoGoToGarden"
                    flat: true
                    text: qsTr("tGO_TO_GARDEN")
                    onClicked: dialog.choose("garden")
                }
                Button {
                    objectName: "gardenPhotoGoToPlant"
                    flat: true
                    text: qsTr("tGO_TO_GARDENPLANT")
                    // The photo dialog stays open beneath.
                    onClicked: GoToDialogs.showGoToGPIdDialog(dialog.parent, function(id) {
                        Destinations.activate({verb: "push", route: "GardenPlantDetailRoute", args: {gardenPlantId: id}})
                    })
                }
            }
        }
    }
}
