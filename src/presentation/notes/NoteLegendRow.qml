// The four meaning colours of the note links in a wrapping row.
import QtQuick
import Hortana.Notes

Flow {
    property real dotSize: 11

    spacing: 16
    Repeater {
        model: NoteColors.legend()
        ColorLegendItem {
            objectName: "legendItem_" + modelData.key
            color: modelData.color
            label: qsTr(modelData.key)
            dotSize: parent.dotSize
        }
    }
}
