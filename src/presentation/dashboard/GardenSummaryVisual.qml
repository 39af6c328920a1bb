// A square picture of the garden's growing conditions: the zone's dome, soil type,
// landscapes, fertility, soil conditions, the bee and the average pollen and nectar.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.Statistics
import Hortana.Dashboard

Item {
    id: visual
    objectName: "gardenSummaryVisual"

    property GardenHandle garden
    readonly property var values: {
        // Any change of the garden (its NOTIFY) gives new values.
        if (visual.garden)
            visual.garden.plantCount
        return DashboardFigures.summaryVisual(visual.garden)
    }
    readonly property real w: width
    readonly property real figureSize: 0.074 * w

    implicitWidth: 300
    implicitHeight: width

    // The dome's bottom edge lies on the middle line; its top corners are round.
    Item {
        objectName: "zoneDome"
        readonly property color zoneColor: visual.values.zoneColor
        width: 0.675 * visual.w
        height: 0.3375 * visual.w
        x: (visual.w - width) / 2
        y: 0.5 * visual.height - height
        clip: true
        Rectangle {
            width: parent.width
            height: parent.height * 2
            radius: Math.min(0.475 * visual.w, width / 2)
            color: parent.zoneColor
        }
    }
    Picture {
        objectName: "soilTypeImage"
        visible: visual.values.soilImage !== ""
        path: visual.values.soilImage
        width: 0.7 * visual.w
        height: width
        x: (visual.w - width) / 2
        y: (visual.height - height) / 2
        tip: visual.values.soilKey !== "" ? qsTr(visual.values.soilKey) : ""
    }
    Repeater {
        objectName: "landscapeImages"
        model: visual.values.landscapes
        Picture {
            objectName: "landscapeImage"
            path: modelData
            width: 1.2 * visual.w
            height: 0.86 * visual.height
            x: (visual.w - width) / 2
            y: 0.141 * visual.height
        }
    }
    Picture {
        objectName: "fertilityImage"
        visible: visual.values.fertilityImage !== ""
        path: visual.values.fertilityImage
        width: 0.08 * visual.w
        height: width
        x: (visual.w - width) / 2
        y: 0.71 * visual.height
        tip: visual.values.fertilityKey !== "" ? qsTr("tSOILFERTILITY") + ": " + qsTr(visual.values.fertilityKey) : ""
    }
    Repeater {
        objectName: "conditionImages"
        model: visual.values.conditions
        Picture {
            objectName: "conditionImage"
            readonly property real rightEdge: modelData.right
            path: modelData.image
            width: 0.135 * visual.w
            height: width
            x: visual.w - visual.w * modelData.right - width
            y: 0.48 * visual.height
            tip: qsTr(modelData.key)
        }
    }
    Picture {
        objectName: "beeImage"
        path: "assets/images/pollinatorBee.png"
        width: 0.18 * visual.w
        height: width
        x: (visual.w - width) / 2
        y: 0.23 * visual.height
    }
    Figure {
        objectName: "pollenFigure"
        text: visual.values.pollen
        // Right edge 0.5 w from the right side, then half its width right and half its height up.
        x: visual.w - 0.5 * visual.w - width + width / 2
        y: 0.42 * visual.height - height / 2
        tip: qsTr("tPOLLEN")
    }
    Figure {
        objectName: "nectarFigure"
        text: visual.values.nectar
        x: visual.w - 0.4 * visual.w - width + width / 2
        y: 0.35 * visual.height - height / 2
        tip: qsTr("tNECTAR")
    }

    // A picture that fails to load draws nothing.
    component Picture: Item {
        id: picture
        property string path
        property string tip
        Image {
            anchors.fill: parent
            source: picture.path !== "" ? ImageSources.resolve(picture.path) : ""
            fillMode: Image.PreserveAspectFit
            sourceSize.width: Math.max(1, picture.width * 2)
            asynchronous: true
            visible: status === Image.Ready
        }
        HoverHandler { id: pictureHover; enabled: picture.tip !== "" }
        ToolTip.visible: pictureHover.hovered && picture.tip !== ""
        ToolTip.text: picture.tip
    }
    component Figure: OutlinedText {
        id: figure
        property string tip
        width: implicitWidth
        height: implicitHeight
        color: "#E0F778"
        font.pixelSize: Math.max(1, visual.figureSize)
        font.bold: true
        outlineColor: "#030500"
        outlineOpacity: 0.9
        offset: 1
        blur: 3
        HoverHandler { id: figureHover }
        ToolTip.visible: figureHover.hovered
        ToolTip.text: figure.tip
    }
}
