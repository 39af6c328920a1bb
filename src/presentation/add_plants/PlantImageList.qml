// The picked photos of the identification screen, one card each: its thumbnail, the plant
// part it shows and a button that removes it. It changes nothing itself.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

ListView {
    id: list

    // {path, url, organ} in order; the organ choice {labelKey, value}.
    property var images: []
    property var organs: []
    signal remove(int index)
    signal organChosen(int index, string organ)

    clip: true
    spacing: 8
    boundsBehavior: Flickable.StopAtBounds
    model: list.images
    ScrollBar.vertical: ScrollBar {}

    delegate: Pane {
        id: card
        objectName: "plantImageCard" + index
        width: ListView.view.width
        padding: 8
        Material.elevation: 1
        background: Rectangle { radius: 10; color: card.Material.backgroundColor; border.color: Qt.rgba(0, 0, 0, 0.12) }

        RowLayout {
            width: parent.width
            spacing: 12
            Item {
                Layout.preferredWidth: 80
                Layout.preferredHeight: 80
                Image {
                    id: thumbnail
                    objectName: "plantImageThumbnail"
                    anchors.fill: parent
                    source: modelData.url
                    sourceSize: Qt.size(160, 160)
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    clip: true
                }
                Label {
                    anchors.centerIn: parent
                    visible: thumbnail.status === Image.Error || modelData.url === ""
                    text: "broken_image"
                    font.family: "Material Icons"
                    font.pixelSize: 32
                    font.capitalization: Font.MixedCase
                    color: card.Material.hintTextColor
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label {
                    text: qsTr("tPLANT_ORGAN")
                    font.pixelSize: 12
                    color: card.Material.hintTextColor
                }
                ComboBox {
                    objectName: "plantOrgan" + index
                    Layout.fillWidth: true
                    model: list.organs.map(organ => qsTr(organ.labelKey))
                    currentIndex: list.organs.findIndex(organ => organ.value === modelData.organ)
                    onActivated: chosen => list.organChosen(index, list.organs[chosen].value)
                }
            }
            ToolButton {
                objectName: "removeImage" + index
                text: "delete"
                font.family: "Material Icons"
                font.pixelSize: 22
                font.capitalization: Font.MixedCase
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Remove Image")
                onClicked: list.remove(index)
            }
        }
    }
}
