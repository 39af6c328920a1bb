// The planned area's width and height in metres, both 500 until a field holds a number
// (a point as decimal separator); "Bestätigen" hands them on, "Abbrechen" changes nothing.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Planner

Dialog {
    id: dialog
    objectName: "gardenSizeDialog"

    // Reads the fields as the planner does.
    property GardenPlanningPageState pageState: null
    property real gardenWidth: 500
    property real gardenHeight: 500
    signal sizeConfirmed(real width, real height)

    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 360, 360)
    title: qsTr("tPLANNER_SIZE_TITLE")

    Column {
        width: parent.width
        spacing: 8
        TextField {
            objectName: "gardenSizeWidth"
            width: parent.width
            placeholderText: qsTr("tPLANNER_WIDTH_M")
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onTextEdited: dialog.gardenWidth = dialog.pageState.parseSide(text)
        }
        TextField {
            objectName: "gardenSizeHeight"
            width: parent.width
            placeholderText: qsTr("tPLANNER_HEIGHT_M")
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onTextEdited: dialog.gardenHeight = dialog.pageState.parseSide(text)
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "gardenSizeCancel"
            text: qsTr("tCANCEL")
            flat: true
            onClicked: dialog.close()
        }
        Button {
            objectName: "gardenSizeConfirm"
            text: qsTr("tCONFIRM")
            flat: true
            onClicked: {
                dialog.close()
                dialog.sizeConfirmed(dialog.gardenWidth, dialog.gardenHeight)
            }
        }
    }
}
