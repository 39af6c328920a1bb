// The who-am-I quiz's plant card: a square of at most 400 px built from sixteen segments of
// catalogue information, most under grey covers that show a lock and their price. A tap on a
// cover uncovers its segment for good and reports it through unlock(); the few cheap ones
// the card uncovers for free when it opens are reported to no one.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.PlantCards
import Hortana.Quiz
import Hortana.Season

Item {
    id: root
    objectName: "plantSquareGameCard"

    // The hidden plant's map form.
    property var plant: ({})
    readonly property alias state: cardState

    signal unlock(string segmentKey, int cost)

    implicitWidth: 400
    implicitHeight: 400

    PlantSquareCardState {
        id: cardState
        plant: root.plant
        onUnlocked: (segmentKey, cost) => root.unlock(segmentKey, cost)
    }
    PlantView {
        id: view
        plant: root.plant
    }
    readonly property var values: cardState.values
    readonly property var kit: view.values

    Item {
        id: card
        objectName: "plantSquareCardFace"
        readonly property real side: Math.min(400, root.width, root.height > 0 ? root.height : root.width)
        readonly property real w: side
        readonly property real h: side
        anchors.centerIn: parent
        width: side
        height: side

        SafeAssetImage {
            anchors.fill: parent
            opacity: 0.1
            path: "assets/logos/bg2.jpg"
        }
        CardAssetImage {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 0.3 * card.h
            fillMode: Image.PreserveAspectFit
            verticalAlignment: Image.AlignBottom
            path: "assets/images/kalenderboden.png"
        }

        Segment {
            key: "climate"
            coverPicture: "assets/images/frost.png"
            coverX: 0.35 * card.w; coverY: 0; coverW: 0.2 * card.w; coverH: 0.18 * card.h
            content: Component {
                Item {
                    id: climate
                    // The zone colours from 80 % of the height (the first) up to the top edge
                    // (the last); one colour fills all, none leaves the background.
                    readonly property var colours: root.kit.climateColors || []
                    readonly property real band: colours.length > 1 ? 0.8 * card.h / (colours.length - 1) : 0
                    objectName: "plantCardClimate"
                    Rectangle {
                        visible: climate.colours.length > 0
                        anchors.fill: parent
                        color: climate.colours.length > 0 ? climate.colours[0] : "transparent"
                    }
                    Column {
                        width: parent.width
                        Repeater {
                            model: Math.max(0, climate.colours.length - 1)
                            Rectangle {
                                required property int index
                                width: card.w
                                height: climate.band
                                gradient: Gradient {
                                    GradientStop { position: 0; color: climate.colours[climate.colours.length - 1 - index] }
                                    GradientStop { position: 1; color: climate.colours[climate.colours.length - 2 - index] }
                                }
                            }
                        }
                    }
                    SafeAssetImage {
                        anchors.fill: parent
                        opacity: 0.1
                        path: "assets/logos/bg2.jpg"
                    }
                }
            }
        }
        Segment {
            key: "photo"
            coverPicture: "assets/images/no_image.png"
            coverX: 0.2 * card.w; coverY: 0.2 * card.h; coverW: 0.6 * card.w; coverH: 0.3 * card.w
            content: Component {
                Item {
                    FadedImageContainer {
                        y: 0.1 * card.h
                        width: card.w
                        height: 0.5 * card.w
                        plant: root.plant
                        values: root.values
                    }
                }
            }
        }
        Segment {
            key: "light_moisture"
            coverPicture: "assets/images/water6.png"
            coverX: 0; coverY: 0.2 * card.h; coverW: 0.2 * card.w; coverH: 0.2 * card.h
            content: Component {
                Item {
                    LightMoistureIconsStack {
                        x: 0.02 * card.w
                        y: 0.02 * card.h
                        values: root.values
                        cardWidth: card.w
                        cardHeight: card.h
                    }
                }
            }
        }
        Segment {
            key: "layer"
            coverPicture: "assets/images/Tree.png"
            coverX: 0; coverY: 0; coverW: 0.16 * card.w; coverH: 0.16 * card.h
            content: Component {
                Item {
                    Text {
                        objectName: "plantCardLayer"
                        x: 0.035 * card.h
                        y: 0.025 * card.h
                        font.pixelSize: Math.max(1, 0.09 * card.w)
                        font.bold: true
                        color: "#FFC107"
                        text: root.kit.category || ""
                        layer.enabled: true
                        layer.effect: Glow {
                            radius: 9
                            samples: 19
                            spread: 0.2
                            color: Qt.rgba(0, 0, 0, 0.4)
                        }
                    }
                }
            }
        }
        Segment {
            key: "age"
            coverPicture: "assets/images/treeage.png"
            coverX: 0.82 * card.w; coverY: 0; coverW: 0.18 * card.w; coverH: 0.16 * card.h
            content: Component {
                Item {
                    IconWithRating {
                        anchors.right: parent.right
                        anchors.rightMargin: 0.02 * card.w
                        y: 0.02 * card.h
                        size: 0.4 * card.w
                        iconFactor: 3
                        picture: "assets/images/treeage.png"
                        rating: root.kit.ageTxt || ""
                        tooltipKey: "tAGE_MAX"
                    }
                }
            }
        }
        Segment {
            key: "pollination"
            coverPicture: "assets/images/pollination1SFgelb.png"
            coverX: 0.62 * card.w; coverY: 0; coverW: 0.18 * card.w; coverH: 0.18 * card.h
            content: Component {
                Item {
                    Item {
                        x: card.w - 0.3 * card.w - width
                        y: 0.02 * card.h
                        width: 0.12 * card.w
                        height: 0.12 * card.h
                        Repeater {
                            model: root.values.pollination || []
                            CardAssetImage {
                                required property var modelData
                                x: modelData.offsetX
                                width: parent.width
                                height: parent.height
                                path: modelData.path
                            }
                        }
                    }
                }
            }
        }
        Segment {
            key: "soiltype"
            coverPicture: "assets/images/loamy_soil.jpg"
            coverX: 0.83 * card.w; coverY: 0.7 * card.h; coverW: 0.17 * card.w; coverH: 0.3 * card.h
            content: Component {
                Item {
                    SoilTypeIconsStack {
                        values: root.values
                        cardWidth: card.w
                        cardHeight: card.h
                    }
                }
            }
        }
        Segment {
            key: "root"
            coverPicture: "assets/images/root_heart.png"
            coverX: 0.82 * card.w; coverY: 0.45 * card.h; coverW: 0.18 * card.w; coverH: 0.2 * card.h
            content: Component {
                Item {
                    RootIconsGroup {
                        y: -0.1 * card.h
                        width: card.w
                        height: card.h
                        plant: root.plant
                    }
                }
            }
        }
        Segment {
            key: "calendar"
            coverPicture: "assets/images/calendar_bar.png"
            coverX: 0.06 * card.w; coverY: card.h - 0.04 * card.h - coverH; coverW: 0.8 * card.w; coverH: 0.2176 * card.w
            content: Component {
                Item {
                    SinglePlantCalendarWidget {
                        objectName: "plantCardCalendar"
                        x: 0.055 * card.w
                        y: card.h - 0.04 * card.h - height
                        width: 0.8 * card.w
                        height: 0.2176 * card.w
                        plant: root.plant
                    }
                }
            }
        }
        Segment {
            key: "soilconditions"
            coverPicture: "assets/images/soilchalk.png"
            coverX: 0.64 * card.w; coverY: 0.84 * card.h; coverW: 0.16 * card.w; coverH: 0.16 * card.h
            content: Component {
                Item {
                    SoilConditionIconsStack {
                        x: -0.05 * card.w
                        y: -0.031 * card.h
                        values: root.values
                        cardWidth: card.w
                        cardHeight: card.h
                    }
                }
            }
        }
        Segment {
            key: "growrate"
            coverPicture: "assets/images/growrate3.png"
            coverX: 0; coverY: card.h - 0.17 * card.w; coverW: 0.17 * card.w; coverH: 0.17 * card.w
            content: Component {
                Item {
                    CardAssetImage {
                        objectName: "plantCardGrowRate"
                        x: -0.04 * card.w
                        y: 0.88 * card.h
                        width: 0.16 * card.w
                        height: width
                        path: root.kit.growRateImg || ""
                    }
                }
            }
        }
        Segment {
            key: "size"
            coverPicture: "assets/images/heightAvatar.png"
            coverX: 0; coverY: 0.5 * card.h; coverW: 0.18 * card.w; coverH: 0.18 * card.w
            content: Component {
                Item {
                    Text {
                        objectName: "plantCardHeight"
                        x: 0.01 * card.w
                        y: 0.44 * card.h
                        font.pixelSize: Math.max(1, 0.045 * card.w)
                        font.bold: true
                        color: Material.foreground
                        text: root.kit.heightTxt || ""
                    }
                    Text {
                        objectName: "plantCardWidth"
                        x: 0.35 * card.w
                        y: card.h + 0.01 * card.h - height
                        font.pixelSize: Math.max(1, 0.045 * card.w)
                        font.bold: true
                        color: Material.foreground
                        text: root.values.widthTxt || ""
                    }
                }
            }
        }
        Segment {
            key: "overallrating"
            coverPicture: "assets/images/star.png"
            coverX: 0.69 * card.w; coverY: 0.7 * card.h; coverW: 0.16 * card.w; coverH: 0.16 * card.w
            content: Component {
                Item {
                    IconWithRating {
                        anchors.right: parent.right
                        anchors.rightMargin: 0.12 * card.w
                        y: 0.68 * card.h
                        size: card.w
                        picture: "assets/images/star.png"
                        rating: root.kit.overallRating || ""
                        tooltipKey: "tOVERALLRATING"
                    }
                }
            }
        }
        Segment {
            key: "ediblerating"
            coverPicture: "assets/images/mouth.png"
            coverX: 0.22 * card.w; coverY: 0.53 * card.h; coverW: 0.16 * card.w; coverH: 0.16 * card.w
            content: Component {
                Item {
                    IconWithRating {
                        x: 0.22 * card.w
                        y: 0.53 * card.h
                        size: card.w
                        picture: "assets/images/mouth.png"
                        rating: root.kit.edibleRating || ""
                        tooltipKey: "tEDIBLERATING"
                    }
                }
            }
        }
        Segment {
            key: "medicinalrating"
            coverPicture: "assets/images/heart.png"
            coverX: 0.42 * card.w; coverY: 0.53 * card.h; coverW: 0.16 * card.w; coverH: 0.16 * card.w
            content: Component {
                Item {
                    IconWithRating {
                        anchors.right: parent.right
                        anchors.rightMargin: 0.42 * card.w
                        y: 0.53 * card.h
                        size: card.w
                        picture: "assets/images/heart.png"
                        rating: root.kit.medicinalRating || ""
                        tooltipKey: "tMEDICINALRATING"
                    }
                }
            }
        }
        Segment {
            key: "otherrating"
            coverPicture: "assets/images/hands.png"
            coverX: 0.62 * card.w; coverY: 0.53 * card.h; coverW: 0.16 * card.w; coverH: 0.16 * card.w
            content: Component {
                Item {
                    IconWithRating {
                        anchors.right: parent.right
                        anchors.rightMargin: 0.22 * card.w
                        y: 0.53 * card.h
                        size: card.w
                        picture: "assets/images/hands.png"
                        rating: root.kit.otheruseRating || ""
                        tooltipKey: "tOTHERUSERATING"
                    }
                }
            }
        }
    }

    // One segment: its content over the whole card once uncovered, else its cover.
    component Segment: Item {
        id: segment
        property string key
        property string coverPicture
        property real coverX
        property real coverY
        property real coverW
        property real coverH
        property Component content
        readonly property bool open: cardState.uncovered[key] === true
        readonly property int cost: cardState.costs[key] || 0
        objectName: "plantCardSegment_" + key
        anchors.fill: parent

        Loader {
            objectName: "plantCardContent_" + segment.key
            anchors.fill: parent
            active: segment.open
            sourceComponent: segment.content
        }
        Rectangle {
            objectName: "plantCardCover_" + segment.key
            visible: !segment.open
            x: segment.coverX
            y: segment.coverY
            width: segment.coverW
            height: segment.coverH
            color: Qt.rgba(0.62, 0.62, 0.62, 0.85)
            border.width: 2
            border.color: "white"
            clip: true
            Image {
                anchors.fill: parent
                anchors.margins: 2
                fillMode: Image.PreserveAspectCrop
                source: CardSlots.assetExists(segment.coverPicture) ? "qrc:/" + segment.coverPicture : ""
                sourceSize.width: 256
                asynchronous: true
                layer.enabled: true
                layer.effect: ColorOverlay { color: Qt.rgba(0.62, 0.62, 0.62, 0.75) }
            }
            Column {
                anchors.centerIn: parent
                spacing: 2
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.family: "Material Icons"
                    font.pixelSize: Math.min(36, 0.6 * segment.coverH)
                    color: "white"
                    text: "lock"
                }
                Label {
                    objectName: "plantCardCost_" + segment.key
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pointSize: 14
                    color: "white"
                    text: "-" + segment.cost
                }
            }
            MouseArea {
                objectName: "plantCardCoverTap_" + segment.key
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: cardState.unlock(segment.key)
            }
        }
    }
}
