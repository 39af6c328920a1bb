// One answer chip: an icon and its text in a pill, filled with the primary colour when chosen.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Shell

Rectangle {
    id: chip
    property string labelKey
    property string iconName
    property bool selected: false
    signal tapped()

    readonly property var theme: AppRoot.theme
    readonly property color ink: selected ? (theme ? theme.onPrimary : "white")
                                          : (theme ? theme.onSurfaceVariant : "#42493F")

    implicitWidth: row.implicitWidth + 24
    implicitHeight: 36
    radius: height / 2
    border.width: 1
    border.color: selected ? Material.primary : (theme ? theme.outlineVariant : "#C2C9BD")
    color: selected ? Material.primary : (theme ? theme.surfaceContainerHighest : "#E1E3DC")
    Behavior on color { ColorAnimation { duration: 150 } }
    Behavior on border.color { ColorAnimation { duration: 150 } }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.iconName
            visible: chip.iconName !== ""
            font.family: "Material Icons"
            font.pixelSize: 18
            color: chip.ink
            Behavior on color { ColorAnimation { duration: 150 } }
        }
        Label {
            objectName: chip.objectName + "Text"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr(chip.labelKey)
            color: chip.ink
            Behavior on color { ColorAnimation { duration: 150 } }
        }
    }
    TapHandler {
        onTapped: chip.tapped()
    }
}
