// A plant's habitats as one picture: the landscape background and, over it in a fixed
// order, one layer per biome the plant has, coast on top. Every layer sits at 0.23·H·1.3
// from the top and is 0.645·H·0.75 high, centred across, following its picture's width;
// layers may reach past the picture. A picture that cannot be loaded draws nothing.
import QtQuick
import Hortana.Search
import QtQuick.Controls

Item {
    id: root
    objectName: "biomeStack"

    // The plant's habitat flags by name ("forest", "steppe", ... "coast").
    property var habitats: ({})
    property real stackScale: 1.0

    readonly property real layerTop: 0.23 * height * 1.3
    readonly property real layerHeight: 0.645 * height * 0.75
    readonly property var layers: [
        {flag: "forest", picture: "biome_forest", key: "tBIOMFOREST"},
        {flag: "steppe", picture: "biome_desert", key: "tBIOMSTEPPE"},
        {flag: "montan", picture: "biome_montan", key: "tBIOMMONTAN"},
        {flag: "openland", picture: "biome_openland", key: "tBIOMOPENLAND"},
        {flag: "wetland", picture: "biome_wetland", key: "tBIOMWETLAND"},
        {flag: "edge", picture: "biome_edge", key: "tBIOMEDGE"},
        {flag: "urban", picture: "biome_urban", key: "tBIOMURBAN"},
        {flag: "culture", picture: "biome_culture", key: "tBIOMCULTURE"},
        {flag: "coast", picture: "biome_coast", key: "tBIOMCOAST"}
    ]

    clip: false

    Item {
        anchors.fill: parent
        scale: root.stackScale
        PositionedAutoCenter {
            fromTop: root.layerTop
            childHeight: root.layerHeight
            child: Image {
                objectName: "biomeStackBackground"
                source: "qrc:/assets/images/biome_background.png"
                fillMode: Image.PreserveAspectFit
                width: implicitHeight > 0 ? height * implicitWidth / implicitHeight : 0
                visible: status === Image.Ready
            }
        }
        Repeater {
            model: root.layers
            delegate: PositionedAutoCenter {
                required property var modelData
                visible: root.habitats[modelData.flag] === true
                fromTop: root.layerTop
                childHeight: root.layerHeight
                child: Image {
                    objectName: "biomeLayer_" + modelData.flag
                    source: "qrc:/assets/images/" + modelData.picture + ".png"
                    fillMode: Image.PreserveAspectFit
                    width: implicitHeight > 0 ? height * implicitWidth / implicitHeight : 0
                    visible: status === Image.Ready
                    HoverHandler { id: layerHover }
                    ToolTip.visible: layerHover.hovered
                    ToolTip.text: qsTr(modelData.key)
                }
            }
        }
    }
}
