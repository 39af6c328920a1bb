// The unfolding result row: the plant's display name; unfolded, its photo and its edible,
// medicinal and other uses as pictogram lines. The title line folds and unfolds; every
// other part opens the plant's details.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.PlantCards
import Hortana.PlantDetails

Item {
    id: root
    objectName: "plantListExpandedCard"

    property var plants: []
    property int index: 0
    // The user's preference for Latin names first.
    property bool preferLatinName: false
    property bool expanded: false
    readonly property var plant: plants.length > index ? plants[index] : ({})
    readonly property real unit: Math.min(430, Window.window ? Math.min(Window.window.width, Window.window.height) : 430)
    readonly property real lineUnit: 0.34 * unit / 3 - 6
    readonly property var values: view.values
    readonly property color nameColor: values.evergreen ? "#2E7D32" : Material.foreground

    PlantView { id: view; plant: root.plant }

    implicitWidth: parent ? parent.width : 500
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width
        ItemDelegate {
            id: title
            objectName: "expandedCardTitle"
            width: parent.width
            height: Math.max(56, nameText.implicitHeight + 16)
            onClicked: root.expanded = !root.expanded
            contentItem: Item {}
            PlantNameText {
                id: nameText
                objectName: "expandedCardName"
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.right: chevron.left
                anchors.verticalCenter: parent.verticalCenter
                height: Math.min(implicitHeight, 52)
                values: root.values
                name: root.preferLatinName ? (root.values.latinDisplayName || "") : (root.values.displayName || "")
                // The display name carries its own marks.
                text: nameText.name
                minimumSize: 12
                maximumSize: 22
                maximumLineCount: 2
                color: root.nameColor
            }
            Label {
                id: chevron
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Material Icons"
                font.pixelSize: 24
                text: root.expanded ? "expand_less" : "expand_more"
            }
        }
        Item {
            objectName: "expandedCardContent"
            width: parent.width
            height: visible ? 0.34 * root.unit + 8 : 0
            visible: root.expanded
            Flickable {
                anchors.fill: parent
                anchors.leftMargin: 8
                contentWidth: content.width + 8
                contentHeight: height
                interactive: contentWidth > width
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                Row {
                    id: content
                    spacing: 10
                    PlantImageWidget {
                        width: 0.44 * root.unit
                        height: 0.34 * root.unit
                        plant: root.plant
                    }
                    Column {
                        width: 0.44 * root.unit
                        height: 0.34 * root.unit
                        spacing: (height - 3 * root.lineUnit) / 2
                        Row {
                            spacing: 10
                            height: root.lineUnit
                            IconWithRating { size: 8 * root.lineUnit; picture: "assets/images/mouth.png"; rating: root.values.edibleRating || ""; tooltipKey: "tEDIBLERATING" }
                            EdiblePartImages { objectName: "expandedEdible"; plant: root.plant; size: root.lineUnit; flow: Flow.TopToBottom; height: root.lineUnit }
                        }
                        Row {
                            height: root.lineUnit
                            IconWithRating { size: 8 * root.lineUnit; picture: "assets/images/heart.png"; rating: root.values.medicinalRating || ""; tooltipKey: "tMEDICINALRATING" }
                            MedicineUseImages { plant: root.plant; size: root.lineUnit; flow: Flow.TopToBottom; height: root.lineUnit }
                        }
                        Row {
                            height: root.lineUnit
                            IconWithRating { size: 8 * root.lineUnit; picture: "assets/images/hands.png"; rating: root.values.otheruseRating || ""; tooltipKey: "tOTHERUSERATING" }
                            OtherUseImages { plant: root.plant; size: root.lineUnit; flow: Flow.TopToBottom; height: root.lineUnit }
                        }
                    }
                }
            }
            ResultCardTap {
                objectName: "resultCardTap"
                anchors.fill: parent
                plants: root.plants
                index: root.index
            }
        }
        ColorBand {
            width: parent.width
            height: 3
            visible: root.expanded
            colors: root.values.climateColors || []
        }
    }
}
