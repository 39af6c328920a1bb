// The who-am-I quiz's text hints about the hidden plant: a rounded box with a strip of hint
// cards (other, medicinal and edible uses, then subtitle and specialty) that grows one card
// at a time and scrolls to its newest.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.PlantCards
import Hortana.PlantDetails
import Hortana.Quiz
import Hortana.Shell

Rectangle {
    id: root
    objectName: "whoAmIInfoTextWidget"

    // The hidden plant's map form.
    property var plant: ({})
    // Half of what the page gives the question view.
    property real availableHeight: 600
    readonly property alias hints: hintsState

    height: availableHeight / 2
    radius: 12
    color: "transparent"
    border.width: 1
    border.color: AppRoot.theme.outlineVariant

    WhoAmIHintsState {
        id: hintsState
        plant: root.plant
        onRevealed: Qt.callLater(scrollToEnd.restart)
    }
    PlantView {
        id: view
        plant: root.plant
    }

    function ratingText(value) {
        return value === undefined || value === null ? "" : String(Math.round(value))
    }

    Flickable {
        id: strip
        objectName: "whoAmIHintStrip"
        anchors.fill: parent
        anchors.margins: 8
        clip: true
        contentWidth: row.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AlwaysOn }

        Row {
            id: row
            height: strip.height - 12
            spacing: 12
            Repeater {
                model: hintsState.hints.slice(0, hintsState.visibleCount)
                Loader {
                    required property var modelData
                    objectName: "whoAmIHint_" + modelData.type
                    width: 0.9 * root.width
                    height: row.height
                    sourceComponent: modelData.type === "subtitle" || modelData.type === "specialty" ? textCard : usesCard
                    property var hint: modelData
                }
            }
        }

        NumberAnimation {
            id: scrollToEnd
            target: strip
            property: "contentX"
            to: Math.max(0, strip.contentWidth - strip.width)
            duration: 800
            easing.type: Easing.OutExpo
        }
    }

    Component {
        id: usesCard
        Flickable {
            readonly property var hint: parent ? parent.hint : ({})
            readonly property string kind: hint.type || ""
            clip: true
            contentHeight: info.height
            boundsBehavior: Flickable.StopAtBounds
            InfoCard {
                id: info
                width: parent.width
                titleKey: kind === "edible" ? "tEDIBLETEXT" : kind === "medicinal" ? "tMEDICINALUSE" : "tOTHERUSE"
                text: (kind === "edible" ? view.values.edibleText
                                         : kind === "medicinal" ? view.values.medicineText : root.plant.otheruse) || ""
                pictures: kind === "edible" ? edibleParts : kind === "medicinal" ? medicineParts : otherParts
                ratingImage: kind === "edible" ? "assets/images/mouth.png"
                                               : kind === "medicinal" ? "assets/images/heart.png" : "assets/images/hands.png"
                ratingValue: root.ratingText(kind === "edible" ? root.plant.edibility_rating_zd
                                                               : kind === "medicinal" ? root.plant.medicine_rating_zd
                                                                                      : root.plant.otheruse_rating_zd)
            }
        }
    }
    Component { id: edibleParts; EdiblePartImages { plant: root.plant; size: 70 } }
    Component { id: medicineParts; MedicineUseImages { plant: root.plant; size: 70 } }
    Component { id: otherParts; OtherUseImages { plant: root.plant; size: 70 } }

    Component {
        id: textCard
        Pane {
            readonly property var hint: parent ? parent.hint : ({})
            Material.elevation: 1
            background: Rectangle { radius: 10; color: parent.Material.dialogColor }
            Text {
                objectName: "whoAmIHintText"
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                maximumLineCount: 5
                elide: Text.ElideRight
                fontSizeMode: Text.Fit
                font.pointSize: 16
                minimumPointSize: 12
                color: Material.foreground
                text: parent.hint.text || ""
            }
        }
    }
}
