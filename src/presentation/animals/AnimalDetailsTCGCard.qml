// A catalogue animal as a portrait collector's card: a background in its climate zones'
// colours, its photo, name, zone range and taxonomy, age, four rating badges, badges for herd
// size, weight, labour, feed cost and yearly value, its products, and the segmented stable and
// range bars with their outline. Every position and size is a fraction of the card's own
// width W and height H, so it looks the same at any size. Display only.
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.PlantCards
import Hortana.Animals

Item {
    id: root
    objectName: "animalDetailsTCGCard"

    // An Animal value.
    property var animal
    // The card's width and height as given (the gallery gives 5 and 7): they set its
    // proportions; the card fills the space it is offered. Unset ones make a 5 : 7 card.
    property real cardWidth: NaN
    property real cardHeight: NaN
    readonly property real aspect: (isNaN(cardWidth) ? 5 : cardWidth) / (isNaN(cardHeight) ? 7 : cardHeight)
    readonly property alias figures: figures
    readonly property alias face: card

    implicitWidth: 240
    implicitHeight: implicitWidth / aspect

    AnimalCardFigures {
        id: figures
        animal: root.animal
    }

    Rectangle {
        id: shape
        anchors.centerIn: parent
        width: card.width
        height: card.height
        radius: 20
        color: "white"
        visible: false
    }
    DropShadow {
        anchors.fill: shape
        source: shape
        radius: 4
        samples: 9
        spread: 0.5
        color: Qt.rgba(0, 0, 0, 0.05)
    }

    Item {
        id: card
        objectName: "animalCardFace"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height * root.aspect)
        height: width / root.aspect
        layer.enabled: true
        layer.smooth: true
        layer.effect: OpacityMask { maskSource: shape }

        readonly property real w: width
        readonly property real h: height
        readonly property real badgeSize: 0.16 * w

        // 1. Background: the zone colours from 80 % of the height (first) up to the top (last).
        Rectangle {
            anchors.fill: parent
            color: figures.zoneColors.length > 0 ? figures.zoneColors[0] : "#26A69A"
        }
        ColorBand {
            objectName: "animalCardBackground"
            width: parent.width
            height: 0.8 * card.h
            from: "bottom"
            colors: figures.zoneColors
        }
        SafeAssetImage {
            anchors.fill: parent
            path: "assets/logos/bg2.jpg"
            opacity: 0.1
        }

        // 2. Photo, fading out at its upper and lower edges.
        Item {
            id: photo
            objectName: "animalCardPhoto"
            y: 0.085 * card.h
            width: card.w
            height: 0.415 * card.h
            layer.enabled: true
            layer.effect: OpacityMask { maskSource: photoFade }
            AnimalImage {
                anchors.fill: parent
                imageUrl: figures.imageUrl
                cacheKey: "animal_card_" + figures.imageUrl
                iconSize: 0.32 * card.w
                iconColor: Qt.rgba(1, 1, 1, 0.7)
            }
        }
        Rectangle {
            id: photoFade
            anchors.fill: photo
            visible: false
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 0.08; color: "black" }
                GradientStop { position: 0.92; color: "black" }
                GradientStop { position: 1; color: "transparent" }
            }
        }

        // 3. Title: one line, shrinking from 64 down to 9 until it fits, then cut.
        Text { id: fontProbe; visible: false }
        OutlinedText {
            id: title
            objectName: "animalCardTitle"
            x: 0.18 * card.w
            y: 0.04 * card.h
            width: 0.45 * card.w
            height: implicitHeight
            // Measured in the title's font at bold weight, leaving room for the outline.
            readonly property int fittedSize: AnimalCardRules.fittingPixelSize(figures.title, Qt.font({family: fontProbe.font.family, bold: true}),
                                                                               width - 2 * offset, 64, 9)
            text: figures.title
            color: "black"
            outlineColor: "white"
            offset: 1.2
            blur: 10
            outlineOpacity: 0.85
            font.bold: true
            font.pixelSize: fittedSize
            elide: Text.ElideRight
        }

        // 4. Zone range, painted in the zone colours lowest first, with a black outline.
        Item {
            objectName: "animalCardFrost"
            x: 0.6 * card.w
            y: 0.004 * card.h
            width: frostText.implicitWidth
            height: frostText.implicitHeight
            OutlinedText {
                anchors.fill: parent
                text: figures.frostText
                color: "transparent"
                outlineColor: "black"
                offset: 0.7
                blur: 2
                font: frostText.font
            }
            GradientText {
                id: frostText
                anchors.fill: parent
                text: figures.frostText
                colors: figures.zoneColorsAscending
                font.bold: true
                font.pixelSize: Math.max(1, 0.04 * card.w)
            }
            HoverToolTip { text: figures.frostTooltip }
        }

        // 5. Taxonomy.
        Text {
            objectName: "animalCardTaxonomy"
            x: 0.045 * card.w
            y: 0.005 * card.h
            width: 0.54 * card.w
            text: figures.taxonomy
            textFormat: Text.PlainText
            color: "black"
            font.italic: true
            font.pixelSize: Math.max(1, 0.026 * card.w)
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }

        // 6. Age.
        OutlinedText {
            objectName: "animalCardAge"
            visible: figures.ageText !== ""
            x: 0.86 * card.w
            y: 0.025 * card.h
            text: figures.ageText
            color: Qt.rgba(0, 0, 0, 0.87)
            outlineColor: "white"
            offset: 0.8
            outlineOpacity: 0.7
            font.bold: true
            font.pixelSize: Math.max(1, 0.055 * card.w)
            tooltip: qsTr("tAGE_MAX")
        }

        // 7. Ratings, spread evenly between 0.1 W from the left and the right edge.
        Item {
            id: ratings
            objectName: "animalCardRatings"
            x: 0.1 * card.w
            y: 0.5 * card.h - card.badgeSize / 3
            width: 0.9 * card.w
            height: card.badgeSize
            readonly property real gap: (width - 4 * card.badgeSize) / 5
            Repeater {
                // fixed for the layout's life
                model: [{picture: "assets/images/mouth.png", tip: "tEDIBLERATING"},
                        {picture: "assets/images/heart.png", tip: "tMEDICINALRATING"},
                        {picture: "assets/images/hands.png", tip: "tOTHERUSERATING"},
                        {picture: "assets/images/star.png", tip: "tOVERALLRATING"}]
                AnimalCardBadge {
                    required property var modelData
                    required property int index
                    objectName: "animalCardRating"
                    x: ratings.gap + index * (card.badgeSize + ratings.gap)
                    size: card.badgeSize
                    picture: modelData.picture
                    icon: ""
                    value: figures.ratings[index] || ""
                    tooltip: qsTr(modelData.tip)
                }
            }
        }

        // 8 to 12. Herd, weight, labour, feed cost and yearly value.
        AnimalCardBadge {
            objectName: "animalCardHerd"
            visible: figures.herdText !== ""
            x: 0.02 * card.w
            y: 0.025 * card.h
            size: card.badgeSize
            picture: "assets/svg/icons/herd.svg"
            icon: "groups"
            value: figures.herdText
            fontSize: size * 0.4 * 0.8
            tooltip: qsTr("tMIN_GROUP_SIZE")
        }
        AnimalCardBadge {
            objectName: "animalCardWeight"
            visible: figures.weightText !== ""
            x: 0.83 * card.w
            y: 0.08 * card.h
            size: card.badgeSize
            picture: "assets/svg/icons/weight.svg"
            icon: "monitor_weight"
            value: figures.weightText
            fontSize: size * 0.4 * 0.8
            tooltip: qsTr("tWEIGHT")
        }
        AnimalCardBadge {
            objectName: "animalCardLabour"
            visible: figures.laborText !== ""
            x: 0.83 * card.w
            y: 0.62 * card.h
            size: card.badgeSize
            picture: "assets/svg/icons/time.svg"
            icon: "hourglass_bottom"
            value: figures.laborText
            fontSize: size * 0.4 * 0.8
            tooltip: qsTr("tOWN_LABOR_MINUTES")
        }
        AnimalCardBadge {
            objectName: "animalCardFeedCost"
            visible: figures.feedCostText !== ""
            x: 0.83 * card.w
            y: 0.72 * card.h
            size: card.badgeSize
            picture: "assets/images/moneyicon.png"
            icon: "euro"
            value: figures.feedCostText
            valueColor: "#EF5350"
            tooltip: qsTr("tFEED_COST")
        }
        AnimalCardBadge {
            objectName: "animalCardRevenue"
            visible: figures.revenueText !== ""
            x: 0.83 * card.w
            y: 0.82 * card.h
            size: card.badgeSize
            picture: "assets/images/moneyicon.png"
            icon: "euro"
            value: figures.revenueText
            valueColor: "#43A047"
            tooltip: qsTr("tYIELD_AND_PRICES")
        }

        // 13. Products.
        Flow {
            objectName: "animalCardProducts"
            x: 0.12 * card.w
            y: 0.82 * card.h
            width: 0.84 * card.w
            spacing: 0.02 * card.w
            Repeater {
                model: figures.products
                AnimalCardBadge {
                    required property var modelData
                    objectName: "animalCardProduct"
                    size: card.badgeSize
                    picture: modelData.picture
                    icon: modelData.icon
                    value: modelData.value
                    fontSize: size * 0.4 * (modelData.vector ? 0.8 : 1)
                    tooltip: modelData.tooltip
                }
            }
        }

        // 14 to 16. Stable and range bars from the bottom-left corner, and their outline.
        Item {
            id: bars
            anchors.fill: parent
            readonly property real stableLength: figures.hasStable ? figures.stableFraction * card.w : 0
            readonly property real stableThickness: figures.hasStable ? 0.075 * card.w : 0
            readonly property real rangeLength: figures.hasRange ? figures.rangeFraction * card.h : 0
            readonly property real rangeThickness: figures.hasRange ? 0.09 * card.w : 0

            AreaBar {
                objectName: "animalCardStableBar"
                visible: figures.hasStable
                y: card.h - height
                width: bars.stableLength
                height: bars.stableThickness
                color: "#D2B48C"
                segments: AnimalCardRules.segmentCount(width, 0.06 * card.w)
                text: figures.stableText
                tooltip: qsTr("tSTABLE_SIZE")
            }
            AreaBar {
                objectName: "animalCardRangeBar"
                visible: figures.hasRange
                y: card.h - height
                width: bars.rangeThickness
                height: bars.rangeLength
                vertical: true
                color: "#C5E1A5"
                segments: AnimalCardRules.segmentCount(height, 0.06 * card.h)
                text: figures.rangeText
                tooltip: qsTr("tRANGE_SIZE")
            }
            AreaOutlinePainter {
                objectName: "animalCardAreaOutline"
                visible: figures.hasStable || figures.hasRange
                y: card.h - height
                width: Math.max(bars.rangeThickness, bars.stableLength)
                height: Math.max(bars.rangeLength, bars.stableThickness)
                rangeThickness: bars.rangeThickness
                rangeLength: bars.rangeLength
                stableThickness: bars.stableThickness
                stableLength: bars.stableLength
            }
        }
    }

    // A bar cut into equal segments by thin lines, with its area over it.
    component AreaBar: Rectangle {
        id: bar
        property bool vertical: false
        property int segments: 1
        property string text
        property string tooltip
        Repeater {
            model: bar.segments - 1
            Rectangle {
                required property int index
                readonly property real step: (bar.vertical ? bar.height : bar.width) / bar.segments
                x: bar.vertical ? 0 : (index + 1) * step - width
                y: bar.vertical ? (index + 1) * step - height : 0
                width: bar.vertical ? bar.width : 0.5
                height: bar.vertical ? 0.5 : bar.height
                color: Qt.rgba(0, 0, 0, 0.26)
            }
        }
        OutlinedText {
            anchors.centerIn: parent
            rotation: bar.vertical ? 270 : 0
            text: bar.text
            color: Qt.rgba(0, 0, 0, 0.87)
            outlineColor: "white"
            offset: 0.8
            outlineOpacity: 0.7
            font.bold: true
            font.pixelSize: Math.max(1, 0.04 * card.w)
        }
        HoverToolTip { text: bar.tooltip }
    }
}
