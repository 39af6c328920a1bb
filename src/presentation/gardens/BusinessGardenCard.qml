// One garden as a picture card (the simple mode): its cover, else its type's picture,
// the country and postal code, the plant, species and layer counts, its name and type,
// and its awards, views and likes. A tap opens the garden above the overview.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.Garden
import Hortana.Gardens

Item {
    id: card
    objectName: "businessGardenCard_" + row.gardenId

    // The overview's row of this garden (its model roles).
    property var row: ({})
    readonly property string fallback: "assets/photos/gt_" + (row.typeName || "open") + ".jpg"
    readonly property alias cover: coverSource

    width: 260
    height: 180

    GardenCoverSource {
        id: coverSource
        path: card.row.coverPath || ""
    }

    // The card's shadow (elevation 4).
    Rectangle {
        x: 1
        y: 3
        width: parent.width
        height: parent.height
        radius: 18
        color: Qt.rgba(0, 0, 0, 0.25)
    }

    Item {
        id: frame
        anchors.fill: parent

        Item {
            id: clipped
            anchors.fill: parent
            layer.enabled: true
            layer.effect: OpacityMask {
                maskSource: Rectangle {
                    width: clipped.width
                    height: clipped.height
                    radius: 18
                }
            }

            SafeAssetImage {
                objectName: "businessCardPicture"
                anchors.fill: parent
                path: coverSource.source
                fallbackPath: card.fallback
                fit: Image.PreserveAspectCrop
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0.0; color: Qt.rgba(0, 0, 0, 0.35) }
                    GradientStop { position: 0.5; color: "transparent" }
                    GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.75) }
                }
            }

            Row {
                objectName: "businessCardTopRow"
                x: 12
                y: 10
                spacing: 6
                Loader {
                    objectName: "businessCardFlag"
                    active: (card.row.countryCode || "") !== ""
                    visible: active
                    width: 24
                    height: 16
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: CountryFlag {
                        code: card.row.countryCode
                        radius: 3
                    }
                }
                Label {
                    objectName: "businessCardPostalCode"
                    visible: text !== ""
                    text: card.row.postalCode || ""
                    color: "white"
                    font.bold: true
                }
            }

            Column {
                objectName: "businessCardFigures"
                x: 8
                y: 60
                spacing: 2
                Figure { objectName: "cardPlants"; glyph: "local_florist"; value: card.row.plantRecords || 0 }
                Figure { objectName: "cardSpecies"; glyph: "eco"; value: card.row.speciesCount || 0 }
                Figure { objectName: "cardLayers"; glyph: "layers"; value: card.row.layerCount || 0 }
            }

            RowLayout {
                x: 12
                width: parent.width - 12 - 60
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 14
                spacing: 6
                Label {
                    text: card.row.typeIcon || "yard"
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    color: "white"
                    Layout.alignment: Qt.AlignBottom
                }
                Label {
                    objectName: "businessCardName"
                    text: card.row.name || ""
                    color: "white"
                    font.bold: true
                    font.pixelSize: 16
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
            }

            Column {
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 40
                spacing: 2
                Figure {
                    objectName: "cardAwards"
                    glyph: "emoji_events"
                    glyphColor: "#FFC107"
                    value: card.row.awardCount || 0
                }
                Figure { objectName: "cardViews"; glyph: "visibility"; value: card.row.viewsCount || 0; always: true }
                Figure {
                    objectName: "cardLikes"
                    glyph: "favorite"
                    glyphColor: "#F44336"
                    value: card.row.likesCount || 0
                    always: true
                }
            }
        }

        Rectangle {
            objectName: "businessCardBorder"
            anchors.fill: parent
            radius: 18
            color: "transparent"
            border.width: 5
            border.color: card.row.zoneColor || Qt.rgba(0, 0, 0, 0.3)
        }
    }

    TapHandler {
        onTapped: if (card.row.gardenId !== undefined)
                      Destinations.activate({verb: "push", route: "GardenDetailRoute", args: {gardenId: card.row.gardenId}})
    }

    // An icon and a number in white; left out at 0 unless it always shows.
    component Figure: Row {
        property string glyph
        property color glyphColor: "white"
        property int value: 0
        property bool always: false
        visible: always || value > 0
        spacing: 4
        Label {
            text: parent.glyph
            font.family: "Material Icons"
            font.pixelSize: 16
            color: parent.glyphColor
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            text: parent.value
            color: "white"
            font.bold: true
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
