// The picker's list of catalogue animals: a row per animal with its picture, common name and
// type, and an info button that opens the animal's details without picking it; a tap on a
// row picks its animal.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Animals

ListView {
    id: list
    objectName: "animalPickerList"

    signal picked(var animal)
    signal detailsRequested(var animal)

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    delegate: ItemDelegate {
        id: row
        objectName: "animalChoice"
        required property var modelData
        required property int index
        width: ListView.view.width
        leftPadding: 16
        rightPadding: 8
        onClicked: list.picked(row.modelData.animal)
        contentItem: RowLayout {
            spacing: 16
            Item {
                Layout.preferredWidth: 48
                Layout.preferredHeight: 48
                AnimalImage {
                    anchors.fill: parent
                    visible: row.modelData.hasImage
                    imageUrl: row.modelData.imageUrl
                    cacheKey: "animal_" + row.index + "_" + row.modelData.imageUrl
                    radius: 8
                    iconSize: 32
                    showSpinner: false
                }
                Label {
                    anchors.centerIn: parent
                    visible: !row.modelData.hasImage
                    text: "pets"
                    font.family: "Material Icons"
                    font.pixelSize: 32
                    color: list.Material.hintTextColor
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label {
                    objectName: "animalChoiceName"
                    Layout.fillWidth: true
                    text: row.modelData.name
                    font.pixelSize: 16
                    elide: Text.ElideRight
                }
                Label {
                    Layout.fillWidth: true
                    text: row.modelData.type
                    font.pixelSize: 13
                    color: list.Material.hintTextColor
                    elide: Text.ElideRight
                }
            }
            CustomIconButton {
                objectName: "animalChoiceDetails"
                iconName: "info_outline"
                tooltipKey: "tDETAILS"
                onClicked: list.detailsRequested(row.modelData.animal)
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: 1
            color: list.Material.dividerColor
            visible: row.index < list.count - 1
        }
    }
}
