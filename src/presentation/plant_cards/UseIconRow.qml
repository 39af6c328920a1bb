// A wrapping row of use pictograms, each with its tooltip.
import QtQuick
import QtQuick.Controls
import Hortana.PlantCards

Flow {
    id: root

    // {asset, tooltipKey, tooltip} in drawing order.
    property var icons: []
    property real iconSize: 70

    Repeater {
        model: root.icons
        delegate: CardAssetImage {
            required property var modelData
            objectName: "useIcon"
            width: root.iconSize
            height: root.iconSize
            path: modelData.asset
            tooltip: modelData.tooltipKey !== "" ? qsTr(modelData.tooltipKey) : modelData.tooltip
            readonly property string tooltipKey: modelData.tooltipKey
        }
    }
}
