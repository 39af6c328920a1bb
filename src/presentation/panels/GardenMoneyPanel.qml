// A garden's yearly money value: fruit, milk, honey, one year's wood growth and its kept
// animals as one strip of proportional parts, with the total beside it.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.Statistics
import Hortana.Panels

Item {
    id: panel
    objectName: "gardenMoneyPanel"

    property GardenHandle garden: null
    readonly property var figures: {
        if (garden)
            garden.plantCount
        return PanelFigures.moneyOf(garden, animals.revenue)
    }

    implicitWidth: 320
    implicitHeight: figures.hasPlants ? 100 : empty.implicitHeight

    MoneyAnimals {
        id: animals
        garden: panel.garden
    }
    Label {
        id: empty
        objectName: "moneyPanelEmpty"
        anchors.centerIn: parent
        visible: !panel.figures.hasPlants
        text: qsTr("tNO_PLANTS_AVAILABLE")
    }
    RowLayout {
        anchors.fill: parent
        visible: panel.figures.hasPlants
        spacing: 8
        Rectangle {
            objectName: "moneyStrip"
            Layout.fillWidth: true
            Layout.preferredHeight: 100
            radius: 16
            color: "#E0E0E0"
            clip: true
            readonly property int weights: {
                let sum = 0
                for (const part of panel.figures.segments || [])
                    sum += part.weight
                return sum
            }
            Row {
                id: strip
                anchors.fill: parent
                Repeater {
                    model: panel.figures.segments || []
                    Rectangle {
                        objectName: "moneySegment_" + modelData.labelKey
                        width: strip.width * modelData.weight / Math.max(1, parent.parent.weights)
                        height: strip.height
                        color: modelData.colour
                        Column {
                            id: texts
                            anchors.centerIn: parent
                            // Scaled down as a whole when the part is narrower than its texts.
                            scale: Math.min(1, (parent.width - 4) / Math.max(1, implicitWidth),
                                            (parent.height - 4) / Math.max(1, implicitHeight))
                            spacing: 0
                            EmojiText {
                                anchors.horizontalCenter: parent.horizontalCenter
                                plainText: modelData.mark
                                font.pixelSize: 16
                            }
                            Label {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: qsTr(modelData.labelKey)
                                color: "white"
                                font.bold: true
                            }
                            Label {
                                objectName: "moneySegmentValue"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: PanelFigures.fixed(modelData.value, 0) + " €"
                                color: "white"
                                font.pixelSize: 13
                            }
                            Label {
                                objectName: "moneySegmentShare"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: PanelFigures.fixed(modelData.share * 100, 1) + "%"
                                color: "white"
                                opacity: 0.7
                                font.pixelSize: 12
                            }
                        }
                    }
                }
            }
        }
        IconWithRating {
            objectName: "moneyTotalBadge"
            Layout.alignment: Qt.AlignVCenter
            picture: "assets/images/moneyicon.png"
            rating: PanelFigures.fixed(panel.figures.total, 0) + " €"
            tooltipKey: "tMONEY_YIELD_TOOLTIP"
            size: 660
        }
    }
}
