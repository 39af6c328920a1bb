// One titled information card of a plant: the title with, when both are given, a rating
// picture and value at the right; then optional part pictures and the text, cut at its
// first blank line or 300 characters with a show-more link. A card with neither a text nor
// a rating is hidden; one with a rating only shows a dash for its text. An empty text with
// pictures shows the pictures alone.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Pane {
    id: root
    objectName: "infoCard"

    property string titleKey
    // Undefined or null for a value the plant does not have.
    property var text
    property Component pictures: null
    // An asset path ("assets/images/mouth.png") and a rating text; shown only together.
    property string ratingImage
    property var ratingValue
    readonly property bool known: text !== undefined && text !== null
                                  && (String(text).trim() !== "" || pictures !== null)
    readonly property bool rated: ratingImage !== "" && ratingValue !== undefined && ratingValue !== null

    visible: known || rated

    width: parent ? parent.width : implicitWidth
    leftPadding: 20
    rightPadding: 20
    topPadding: 10
    bottomPadding: 10
    Material.elevation: 1
    background: Rectangle { radius: 10; color: root.Material.dialogColor }

    Column {
        width: parent.width
        spacing: 8
        RowLayout {
            width: parent.width
            spacing: 4
            Label {
                objectName: "infoCardTitle"
                Layout.fillWidth: true
                text: qsTr(root.titleKey)
                font.bold: true
                font.pixelSize: 16
                wrapMode: Text.WordWrap
            }
            SafeAssetImage {
                objectName: "infoCardRatingImage"
                visible: root.rated
                Layout.preferredWidth: 30
                Layout.preferredHeight: 30
                path: root.ratingImage
            }
            Label {
                objectName: "infoCardRating"
                visible: root.rated
                text: root.rated ? String(root.ratingValue) : ""
            }
        }
        Loader {
            width: parent.width
            active: root.known && root.pictures !== null
            visible: active
            sourceComponent: root.pictures
        }
        ExpandableRichText {
            objectName: "infoCardText"
            width: parent.width
            maxChars: 300
            fontSize: 14
            selectable: true
            text: root.known ? String(root.text) : "–"
        }
    }
}
