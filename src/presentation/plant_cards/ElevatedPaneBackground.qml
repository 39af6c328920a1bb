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
        // The pane's style looked up once for its three values: a card's pane is made with
        // every row of a list, and each lookup of the attached style costs.
        properties: {
            if (!(root.width > 0 && root.height > 0))
                return {}
            const style = root.pane.Material
            const elevation = style.elevation
            return {
                paneWidth: root.width, paneHeight: root.height, color: style.backgroundColor,
                radius: elevation > 0 ? 2 : 0, elevation: elevation
            }
        }
    }
    // The picture reaches beyond the pane as far as its shadow does on each side.
    ShaderEffect {
        readonly property Item source: picture.item
        readonly property var reach: source ? source.reach : null
        visible: source !== null
        anchors.fill: parent
        anchors.leftMargin: reach ? -reach.left : 0
        anchors.topMargin: reach ? -reach.top : 0
        anchors.rightMargin: reach ? -reach.right : 0
        anchors.bottomMargin: reach ? -reach.bottom : 0
    }
}
