// The planted field's running figures above the board: blossom colours and months, and the
// averages of nectar, pollen and the three use ratings, each counting to its new value.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.DesignDuel

Flickable {
    id: bar
    objectName: "designDuellStatsBar"
    // The game's seven figures in the order below.
    property var stats: [0, 0, 0, 0, 0, 0, 0]
    readonly property var blocks: [
        {icon: "palette", key: "tDD_STAT_COLORS", decimals: 0},
        {icon: "calendar_month", key: "tDD_STAT_MONTHS", decimals: 0},
        {icon: "local_florist", key: "tDD_STAT_NECTAR", decimals: 2},
        {icon: "grain", key: "tDD_STAT_POLLEN", decimals: 2},
        {icon: "restaurant", key: "tDD_STAT_EDIBILITY", decimals: 2},
        {icon: "healing", key: "tDD_STAT_MEDICINE", decimals: 2},
        {icon: "handyman", key: "tDD_STAT_OTHERUSE", decimals: 2}
    ]
    implicitHeight: 52
    contentWidth: blockRow.width + 16
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: blockRow
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Repeater {
            // fixed for the layout's life
            model: bar.blocks
            delegate: Rectangle {
                required property var modelData
                required property int index
                objectName: "designDuellStat_" + index
                width: content.width + 16
                height: 44
                radius: 10
                color: Qt.rgba(0, 0, 0, 0.35)
                Row {
                    id: content
                    anchors.centerIn: parent
                    spacing: 6
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        font.family: "Material Icons"
                        font.pixelSize: 18
                        color: "white"
                        text: modelData.icon
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        Label {
                            color: "#DDFFFFFF"
                            font.pixelSize: 10
                            text: I18n.t(modelData.key)
                        }
                        AnimatedStatValue {
                            objectName: "designDuellStatValue_" + index
                            value: bar.stats[index] !== undefined ? bar.stats[index] : 0
                            decimals: modelData.decimals
                        }
                    }
                }
            }
        }
    }
}
