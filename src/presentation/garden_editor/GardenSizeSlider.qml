// The garden's area on a logarithmic slider from 10 to 1,000,000 m², with minus and plus
// buttons and a number field.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.GardenEditor

ColumnLayout {
    id: control
    objectName: "gardenSizeSlider"

    // Whole square metres.
    property int size: 0
    signal reported(int size)

    spacing: 4

    GardenSizeSliderState {
        id: sizeState
        size: control.size
        onReported: value => control.reported(value)
    }
    // The field follows a new size from the parent, and the slider and buttons while the
    // user is not typing in it.
    Connections {
        target: sizeState
        function onSizeChanged() {
            if (Math.round(Number(field.text)) !== sizeState.shownSize)
                field.text = String(sizeState.shownSize)
        }
        function onPositionChanged() {
            if (!field.activeFocus)
                field.text = String(sizeState.shownSize)
        }
    }

    Label {
        objectName: "gardenSizeTitle"
        Layout.fillWidth: true
        text: qsTr("tSIZE") + ": " + sizeState.shownSize + " m²"
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 4
        ToolButton {
            objectName: "gardenSizeMinus"
            text: "remove"
            font.family: "Material Icons"
            font.pixelSize: 20
            font.capitalization: Font.MixedCase
            onClicked: sizeState.minus()
        }
        Slider {
            id: slider
            objectName: "gardenSizeSliderControl"
            Layout.fillWidth: true
            from: sizeState.minimum
            to: sizeState.maximum
            value: sizeState.position
            onMoved: sizeState.drag(value)
        }
        ToolButton {
            objectName: "gardenSizePlus"
            text: "add"
            font.family: "Material Icons"
            font.pixelSize: 20
            font.capitalization: Font.MixedCase
            onClicked: sizeState.plus()
        }
    }
    TextField {
        id: field
        objectName: "gardenSizeField"
        Layout.preferredWidth: 160
        Component.onCompleted: text = String(sizeState.shownSize)
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        selectByMouse: true
        rightPadding: suffix.implicitWidth + 12
        onTextEdited: sizeState.type(text)
        Label {
            id: suffix
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: "m²"
            color: "grey"
        }
    }
}
