// A coach run's progress: one segment per step, the current one higher; passed steps in the
// faded primary colour, skipped ones in the outline variant, later ones in the surface tone.
import QtQuick
import QtQuick.Controls.Material
import Hortana.Shell

Row {
    id: bar
    property int total: 0
    property int current: 0
    property var skippedIndices: []
    readonly property var theme: AppRoot.theme

    spacing: 4
    height: 6

    function colourOf(index) {
        if (index === current)
            return Material.primary
        if (skippedIndices.indexOf(index) >= 0)
            return theme ? theme.outlineVariant : "#C2C9BD"
        if (index < current)
            return Qt.rgba(Material.primary.r, Material.primary.g, Material.primary.b, 0.5)
        return theme ? theme.surfaceContainerHighest : "#E1E3DC"
    }

    Repeater {
        model: bar.total
        Rectangle {
            objectName: "pruningProgressSegment_" + index
            readonly property bool isCurrent: index === bar.current
            y: (bar.height - height) / 2
            width: bar.total > 0 ? (bar.width - bar.spacing * (bar.total - 1)) / bar.total : 0
            height: isCurrent ? 6 : 4
            radius: height / 2
            color: bar.colourOf(index)
            Behavior on height { NumberAnimation { duration: 200 } }
            Behavior on color { ColorAnimation { duration: 200 } }
        }
    }
}
