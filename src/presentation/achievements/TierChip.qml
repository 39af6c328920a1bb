// The small chip naming a lifetime achievement's tier, in the tier's colours.
import QtQuick
import QtQuick.Controls

Item {
    id: root
    objectName: "tierChip"

    property var tierPalette: ({})
    readonly property string textKey: tierPalette.chipKey || "tACHIEVEMENT_TIER_SINGLE"

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 6

    DiagonalGradient {
        anchors.fill: parent
        radius: 8
        colors: root.tierPalette.chipGradient || ["#dddddd", "#bbbbbb"]
        borderWidth: 1
        borderColor: root.tierPalette.border || "#888888"
    }
    Label {
        id: label
        objectName: "tierChipText"
        anchors.centerIn: parent
        font.pixelSize: 11
        font.bold: true
        font.letterSpacing: 0.7
        color: root.tierPalette.ink || "black"
        text: qsTr(root.textKey)
    }
}
