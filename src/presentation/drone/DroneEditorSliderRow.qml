// One slider row of the drone editor's panel: a label, the slider and its value text.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

RowLayout {
    id: row

    property string labelKey
    property alias from: slider.from
    property alias to: slider.to
    property alias stepSize: slider.stepSize
    property real value
    property string valueText
    readonly property alias slider: slider
    signal moved(real value)
    signal released()

    spacing: 4
    Label {
        text: qsTr(row.labelKey)
        Layout.preferredWidth: 84
        elide: Text.ElideRight
    }
    Slider {
        id: slider
        objectName: row.objectName + "Slider"
        Layout.fillWidth: true
        value: row.value
        snapMode: stepSize > 0 ? Slider.SnapAlways : Slider.NoSnap
        onMoved: row.moved(slider.value)
        onPressedChanged: if (!pressed) row.released()
    }
    Label {
        objectName: row.objectName + "Value"
        text: row.valueText
        font.family: "monospace"
        horizontalAlignment: Text.AlignRight
        Layout.preferredWidth: 48
    }
}
