// One titled slider of the questionnaire: its title, an info mark whose hint shows for three
// seconds on a tap or long press of the title, the current number, and a slider in whole steps
// from 1 to its maximum.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Column {
    id: root

    property string title
    // Empty: no info mark.
    property string tooltip
    property int value: 1
    property int maximum: 5
    readonly property int divisions: maximum - 1
    // A whole number the user moved the slider to.
    signal moved(int value)

    width: parent ? parent.width : implicitWidth

    Item {
        id: titleRow
        width: parent.width
        height: Math.max(titleLabel.implicitHeight, 24) + 4
        Row {
            id: titleContent
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - valueLabel.width - 8
            spacing: 6
            Label {
                id: titleLabel
                width: Math.min(implicitWidth, titleContent.width - (info.visible ? 26 : 0))
                text: root.title
                font.pixelSize: 15
                wrapMode: Text.WordWrap
            }
            Label {
                id: info
                objectName: root.objectName + "Info"
                visible: root.tooltip !== ""
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Material Icons"
                font.pixelSize: 18
                text: "info_outline"
                color: root.Material.primary
            }
        }
        Label {
            id: valueLabel
            objectName: root.objectName + "Value"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.value
            font.pixelSize: 15
            font.bold: true
        }
        TapHandler {
            enabled: root.tooltip !== ""
            onTapped: hint.open()
            onLongPressed: hint.open()
        }
        ToolTip {
            id: hint
            objectName: root.objectName + "Hint"
            y: titleRow.height
            width: Math.min(implicitWidth, root.width)
            text: root.tooltip
            timeout: 3000
        }
    }
    Slider {
        objectName: root.objectName + "Slider"
        width: parent.width
        from: 1
        to: root.maximum
        stepSize: 1
        snapMode: Slider.SnapAlways
        value: root.value
        onMoved: root.moved(Math.trunc(value))
    }
}
