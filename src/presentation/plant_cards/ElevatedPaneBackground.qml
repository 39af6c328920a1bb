// The background of an elevated Material pane as the style draws it (its colour, rounded
// corners and shadow), taken from one picture shared by every pane of the window alike: a
// list of cards renders the shadow once instead of twice for each new card.
import QtQuick
import QtQuick.Controls.Material
import Hortana.PlantCards

Item {
    id: root

    // The pane whose background this is.
    required property Item pane

    SharedLayer {
        id: picture
        objectName: "elevatedPaneShadow"
        source: Qt.resolvedUrl("ElevatedPaneLayer.qml")
        properties: root.width > 0 && root.height > 0 ? {
            paneWidth: root.width, paneHeight: root.height, color: root.pane.Material.backgroundColor,
            radius: root.pane.Material.elevation > 0 ? 2 : 0, elevation: root.pane.Material.elevation
        } : ({})
    }
    ShaderEffect {
        readonly property Item source: picture.item
        visible: source !== null
        x: source ? -source.margin : 0
        y: x
        width: source ? root.width + 2 * source.margin : 0
        height: source ? root.height + 2 * source.margin : 0
    }
}
