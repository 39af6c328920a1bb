// A hand card in short: the plant's name and its layer, shade tolerance, roots and
// pollination on paper.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.DesignDuel

Rectangle {
    id: card
    objectName: "designDuellCompactHandCard"
    property var plant: ({})
    width: 140
    implicitHeight: 64
    radius: 8
    color: "#F1E5C4"
    border.color: "#6B4A2B"
    border.width: 1
    Column {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 2
        Label {
            width: parent.width
            elide: Text.ElideRight
            maximumLineCount: 1
            font.bold: true
            font.pixelSize: 12
            color: "#3E2723"
            text: card.plant.name_common || ""
        }
        Row {
            spacing: 3
            CategoryBadge { small: true; letter: card.plant.categoryLetter || "?" }
            AssetPicture {
                size: 22
                path: card.plant.shadowImage || ""
                tooltip: I18n.t("tSHADOWTOLERANCE") + ": " + I18n.t("tSHADOWTOLERANCE" + (card.plant.shadowtolerance || ""))
            }
            AssetPicture { size: 22; path: card.plant.rootImage || "" }
            AssetPicture { size: 22; path: card.plant.pollinationImage || ""; tooltip: I18n.t("tPOLLINATION") }
        }
    }
}
