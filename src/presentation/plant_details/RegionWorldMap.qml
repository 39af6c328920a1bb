// A plant's region of origin: a globe, the title and the region's label, and below it a
// small world map with the continents of origin highlighted.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Hortana.PlantDetails

Item {
    id: root
    objectName: "regionWorldMap"

    // The plant's "region" text.
    property string region
    property real horizontalMargin: 12
    property real verticalMargin: 8
    readonly property var mapping: RegionMapper.mapping(root.region)
    readonly property color onSurface: Material.foreground

    implicitWidth: 400
    implicitHeight: column.implicitHeight + 2 * verticalMargin

    Column {
        id: column
        x: root.horizontalMargin
        y: root.verticalMargin
        width: root.width - 2 * root.horizontalMargin
        spacing: 6

        RowLayout {
            width: parent.width
            spacing: 6
            Label {
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 18
                text: "public"
                color: Qt.rgba(root.onSurface.r, root.onSurface.g, root.onSurface.b, 0.7)
            }
            Label {
                objectName: "regionTitle"
                text: qsTr("tORIGIN_REGION")
                font.pixelSize: 14
                font.weight: Font.Medium
            }
            Label {
                objectName: "regionLabel"
                Layout.fillWidth: true
                // A region text from the catalogue is shown as it is, never as markup.
                textFormat: Text.PlainText
                text: RegionMapper.label(root.region)
                font.pixelSize: 14
                font.italic: root.mapping.unspecified
                color: Qt.rgba(root.onSurface.r, root.onSurface.g, root.onSurface.b, 0.85)
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }

        Item {
            width: parent.width
            height: width / 2.1
            WorldMapPainter {
                id: painter
                objectName: "worldMapPainter"
                anchors.fill: parent
                continents: root.mapping.continents
                seaColor: "#DDE8E1"
                landColor: "#B7C7A8"
                highlightFillColor: root.Material.primary
                highlightOutlineColor: Qt.rgba(root.Material.primary.r, root.Material.primary.g,
                                               root.Material.primary.b, 0.9)
                layer.enabled: true
                layer.effect: OpacityMask { maskSource: mapCorners }
            }
            // Clips the map to rounded corners.
            Rectangle {
                id: mapCorners
                anchors.fill: parent
                radius: 14
                visible: false
            }
        }
    }
}
