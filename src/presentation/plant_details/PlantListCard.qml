// The one-line result row: names over the blossom colour's tint, growth form, growth
// rate, shade and height, and the hardiness-zone band below. A tap opens the details.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.PlantCards
import Hortana.PlantDetails

Item {
    id: root
    objectName: "plantListCard"

    property var plants: []
    property int index: 0
    // The plant's row values (PlantView.rowValuesOf) where the caller has them (a result list
    // reads them from its rows), so the plant is not made a map and read back for every row;
    // else the plant's values.
    property var shownValues: null
    readonly property var plant: plants.length > index ? plants[index] : ({})
    readonly property real unit: Math.min(430, Window.window ? Math.min(Window.window.width, Window.window.height) : 430)
    readonly property var values: shownValues !== null ? shownValues : view.values
    readonly property color nameColor: values.evergreen ? "#2E7D32" : Material.foreground

    PlantView { id: view; plant: root.shownValues === null ? root.plant : undefined }

    // The three pictures' tooltips come from one pointer watcher for the row, which shows the
    // tooltip of the picture under the pointer as a handler of the picture's own did: a list
    // makes a dozen rows at once, and a handler with its texts for each picture of every row
    // cost about 0.1 ms a row.
    function pictureAt(position) {
        for (const picture of [growRatePicture, shadowPicture, heightPicture]) {
            if (picture.visible && picture.contains(picture.mapFromItem(root, position)))
                return picture
        }
        return null
    }
    function tooltipOf(picture) {
        if (picture === growRatePicture)
            return qsTr("tGROWRATE") + ": " + qsTr("tGROWRATE" + (root.values.growrate || ""))
        if (picture === shadowPicture)
            return qsTr("tSHADOWTOLERANCE") + ": " + qsTr("tSHADOWTOLERANCE" + (root.values.shadowtolerance || ""))
        return qsTr("tHEIGHT") + ": " + (root.values.height !== undefined ? root.values.height : "") + "m"
    }
    PointedToolTip {
        id: pictureHover
        itemAt: root.pictureAt
        textOf: root.tooltipOf
    }

    implicitWidth: parent ? parent.width : 500
    implicitHeight: card.height + 4

    // The card: an elevated pane's background under the row, and a mouse area that takes the
    // presses on it as the pane that was here did, so what lies under the card (the row's slide
    // delegate, the list) is handed presses as before. A Pane itself, a control with a content
    // item and a style, cost every row some 50 us more.
    Item {
        id: card
        x: 2
        y: 2
        width: root.width - 4
        height: rowArea.height + 4
        Material.elevation: 16
        ElevatedPaneBackground {
            anchors.fill: parent
            pane: card
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        Rectangle {
            id: rowArea
            objectName: "listCardTint"
            width: parent.width
            height: Math.max(64, titles.implicitHeight + 16)
            color: root.values.blossomTint || Qt.rgba(0, 0, 0, 0.1)
            Column {
                id: titles
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.right: trailing.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                PlantNameText {
                    objectName: "listCardName"
                    width: parent.width
                    height: Math.min(implicitHeight, 40)
                    values: root.values
                    minimumSize: 12
                    maximumSize: 16
                    maximumLineCount: 2
                    color: root.nameColor
                }
                Text {
                    width: parent.width
                    text: root.values.nameLatin || ""
                    textFormat: Text.PlainText
                    font.bold: true
                    font.pixelSize: 14
                    color: root.Material.foreground
                    elide: Text.ElideRight
                }
            }
            Row {
                id: trailing
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                IconWithRating {
                    objectName: "listCardLayer"
                    anchors.verticalCenter: parent.verticalCenter
                    size: 0.8 * root.unit
                    picture: root.values.growTypeImg || ""
                    rating: root.values.category || ""
                    tooltipKey: "tLAYER_" + (root.values.category || "")
                }
                CardAssetImage {
                    id: growRatePicture
                    objectName: "listCardGrowRate"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 0.13 * root.unit; height: width
                    path: root.values.growRateImg || ""
                }
                CardAssetImage {
                    id: shadowPicture
                    objectName: "listCardShadow"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 0.115 * root.unit; height: width
                    path: root.values.shadowImg || ""
                }
                Item {
                    width: 0.1 * root.unit
                    height: width
                    anchors.verticalCenter: parent.verticalCenter
                    CardAssetImage {
                        id: heightPicture
                        objectName: "listCardHeight"
                        anchors.fill: parent
                        path: "assets/images/heightAvatar.png"
                    }
                    Text {
                        anchors.centerIn: parent
                        text: root.values.heightTxt || ""
                        textFormat: Text.PlainText
                        font.bold: true
                        font.pixelSize: 14
                        color: root.Material.foreground
                    }
                }
            }
        }
        ColorBand {
            anchors.top: rowArea.bottom
            width: parent.width
            height: 4
            colors: root.values.climateColors || []
        }
        ResultCardTap {
            objectName: "resultCardTap"
            anchors.fill: parent
            plants: root.plants
            index: root.index
        }
    }
}
