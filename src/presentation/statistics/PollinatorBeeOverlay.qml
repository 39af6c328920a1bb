// A bee with a garden's average nectar and pollen figures written over it.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.Statistics

Item {
    id: overlay
    objectName: "pollinatorBeeOverlay"

    property real nectar: 0
    property real pollen: 0

    width: 72.8
    height: 72.8

    Image {
        objectName: "pollinatorBee"
        x: 7.8
        y: 2.6
        width: 52
        fillMode: Image.PreserveAspectFit
        source: "qrc:/assets/images/pollinatorBee.png"
        // A picture that cannot be loaded leaves its place empty.
        visible: status === Image.Ready
    }
    Figure {
        objectName: "nectarFigure"
        x: 7.8
        y: 23.4
        text: NutrientBarTexts.pollinatorFigure(overlay.nectar, "N")
        tip: qsTr("tNECTAR")
    }
    Figure {
        objectName: "pollenFigure"
        x: 20.8
        y: 41.6
        text: NutrientBarTexts.pollinatorFigure(overlay.pollen, "P")
        tip: qsTr("tPOLLEN")
    }

    component Figure: Label {
        id: figure
        property string tip
        color: "#E0F778"
        font.bold: true
        font.pixelSize: 20
        style: Text.Outline
        styleColor: Qt.rgba(0x03 / 255, 0x05 / 255, 0, 0.9)
        ToolTip.visible: figureHover.hovered
        ToolTip.text: figure.tip
        HoverHandler { id: figureHover }
    }
}
