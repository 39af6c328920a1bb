// The bottom sheet from which the user picks a catalogue animal: "tADD_ANIMAL" over the
// catalogue's list, whose info buttons open an animal's details over the sheet. It opens at 70 % of the window and a drag upwards first enlarges it up
// to 92 %, then scrolls the list; dragged down or closed outside it picks nothing.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Animals

Popup {
    id: sheet
    objectName: "animalPickerSheet"

    signal chosen(var animal)

    readonly property real windowHeight: parent ? parent.height : 600
    property real fraction: 0.7
    readonly property bool expanded: fraction >= 0.92

    // A popup at the window's bottom rather than a drawer: a drawer takes every drag on its
    // content for its own sliding, and the sheet follows drags itself (up to enlarge, down to close).
    x: 0
    y: windowHeight - height
    width: parent ? parent.width : 400
    height: windowHeight * fraction
    padding: 0
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    enter: Transition { NumberAnimation { property: "y"; from: sheet.windowHeight; to: sheet.windowHeight - sheet.height; duration: 200; easing.type: Easing.OutCubic } }
    exit: Transition { NumberAnimation { property: "y"; to: sheet.windowHeight; duration: 150 } }

    background: Rectangle {
        color: sheet.Material.dialogColor
        radius: 16
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 16
            color: parent.color
        }
    }

    AnimalCatalogue { id: catalogue }

    Item {
        anchors.fill: parent

        DragHandler {
            id: grow
            target: null
            xAxis.enabled: false
            enabled: !sheet.expanded || active
            property real startFraction: 0.7
            onActiveChanged: {
                if (active) {
                    startFraction = sheet.fraction
                } else if (sheet.fraction <= 0.7 && translation.y > sheet.windowHeight * 0.1) {
                    sheet.close()
                }
            }
            onTranslationChanged: if (active) sheet.fraction = Math.max(0.7, Math.min(0.92, startFraction - translation.y / sheet.windowHeight))
        }

        Rectangle {
            id: handle
            objectName: "animalPickerHandle"
            anchors.top: parent.top
            anchors.topMargin: 10
            anchors.horizontalCenter: parent.horizontalCenter
            width: 32
            height: 4
            radius: 2
            color: sheet.Material.hintTextColor
        }
        Label {
            id: heading
            objectName: "animalPickerHeading"
            anchors.top: handle.bottom
            anchors.topMargin: 12
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            text: qsTr("tADD_ANIMAL")
            font.pixelSize: 18
            font.bold: true
            elide: Text.ElideRight
        }
        Item {
            anchors.top: heading.bottom
            anchors.topMargin: 8
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            BusyIndicator {
                objectName: "animalPickerLoading"
                anchors.centerIn: parent
                running: catalogue.loading
                visible: running
            }
            Label {
                objectName: "animalPickerError"
                anchors.centerIn: parent
                width: parent.width - 32
                visible: !catalogue.loading && catalogue.error !== ""
                text: catalogue.error
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            AnimalPickerList {
                anchors.fill: parent
                visible: !catalogue.loading && catalogue.error === ""
                interactive: sheet.expanded
                model: catalogue.animals
                onPicked: animal => {
                    sheet.chosen(animal)
                    sheet.close()
                }
                onDetailsRequested: animal => AnimalFlows.openAnimalDetail(sheet.contentItem, animal)
            }
        }
    }
}
