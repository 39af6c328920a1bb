// One titled text of a plant's details: the translated title over the text, cut with
// a show-more link when long; without a text the card is hidden.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Pane {
    id: card
    property string titleKey
    property string text
    readonly property bool known: text.trim().length > 0
    readonly property string shownText: known ? text : ""
    visible: known

    Material.elevation: 1
    padding: 12
    Column {
        width: card.availableWidth
        spacing: 6
        Label {
            objectName: "infoCardTitle"
            width: parent.width
            text: qsTr(card.titleKey)
            font.bold: true
            font.pixelSize: 16
            wrapMode: Text.WordWrap
        }
        ExpandableRichText {
            objectName: "infoCardText"
            width: parent.width
            text: card.shownText
        }
    }
}
