// The root, coppice and soil-fertility pictograms over the lower part of a card picture,
// placed from the right edge; a place without a picture goes to the card's error builder.
import QtQuick
import Hortana.PlantCards

Item {
    id: root
    objectName: "rootIconsGroup"

    property var plant: ({})
    // Made for a place without a picture, with `place` (0 flat … 4 soil) set; none: empty.
    property Component errorBuilder: null

    PlantView { id: view; plant: root.plant }
    readonly property var icons: view.values.rootIcons || []

    Repeater {
        model: root.icons
        delegate: Item {
            id: place
            required property var modelData
            required property int index
            objectName: "rootIconPlace"
            readonly property bool empty: modelData.asset === "" || image.status === Image.Error
            width: modelData.width * root.width
            height: width
            x: root.width - width - modelData.right * root.width
            y: modelData.top * root.height
            CardAssetImage {
                id: image
                objectName: "rootIcon"
                anchors.fill: parent
                path: place.modelData.asset
                readonly property string tooltipKey: place.modelData.tooltipKey
                tooltip: place.index === 4
                         ? qsTr("tNEEDS") + " " + qsTr("tSOILFERTILITY") + ": " + qsTr(place.modelData.tooltipKey)
                         : qsTr(place.modelData.tooltipKey)
            }
            Loader {
                objectName: "rootIconError"
                anchors.fill: parent
                active: place.empty && root.errorBuilder !== null
                sourceComponent: root.errorBuilder
                onLoaded: if (item.place !== undefined) item.place = place.index
            }
        }
    }
}
