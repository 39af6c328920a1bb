// A garden's stored vision as the garden page shows it: the text, the elements, the weights
// as a radar chart, the appearance and time in words, and the ways to edit it, to meet the
// consultant and to send the vision to the consultant.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Vision

Column {
    id: tile
    objectName: "gardenVisionSummaryTile"

    property int gardenId: 0
    // The vision row as read, key to value.
    property var row: ({})
    readonly property GardenVisionSummaryModel model: summary

    width: parent ? parent.width : implicitWidth

    GardenVisionSummaryModel {
        id: summary
        gardenId: tile.gardenId
        row: tile.row
    }
    Component {
        id: consultantDialog
        ConsultantInfoDialog {}
    }

    component Gap: Item {
        width: 1
    }
    component Chips: Flow {
        id: chips
        property var elements: []
        property string name
        width: parent ? parent.width : 0
        spacing: 6
        Repeater {
            model: chips.elements
            delegate: VisionChip {
                objectName: chips.name
                text: modelData
                // Shown, not chosen: the summary only reads.
                enabled: false
            }
        }
    }

    Label {
        width: parent.width
        text: qsTr("tGARDENPLANNING_INTRO")
        font.pixelSize: 14
        font.weight: Font.Medium
        font.italic: true
        wrapMode: Text.WordWrap
    }
    Gap { height: 28 }
    Label {
        width: parent.width
        text: qsTr("tGARDENPLANNING_SUMMARY_TITLE")
        font.pixelSize: 16
        font.weight: Font.Medium
        wrapMode: Text.WordWrap
    }
    Gap { height: 12 }
    Column {
        width: parent.width
        visible: summary.visionText !== ""
        Label {
            objectName: "visionSummaryText"
            width: parent.width
            text: summary.visionText
            font.pixelSize: 16
            wrapMode: Text.WordWrap
        }
        Gap { height: 16 }
    }
    Column {
        objectName: "visionSummaryExisting"
        width: parent.width
        visible: summary.existingElements.length > 0
        Label { text: qsTr("tDD_EXISTING_ELEMENTS_CHIPS_LABEL"); font.pixelSize: 14 }
        Gap { height: 6 }
        Chips { elements: summary.existingElements; name: "visionSummaryExistingChip" }
        Gap { height: 12 }
    }
    Column {
        objectName: "visionSummaryDesired"
        width: parent.width
        visible: summary.desiredElements.length > 0
        Label { text: qsTr("tDD_DESIRED_ELEMENTS_CHIPS_LABEL"); font.pixelSize: 14 }
        Gap { height: 6 }
        Chips { elements: summary.desiredElements; name: "visionSummaryDesiredChip" }
        Gap { height: 20 }
    }
    Label {
        width: parent.width
        text: qsTr("tVISION_EVALUATION_TITLE")
        font.pixelSize: 16
        font.weight: Font.Medium
        wrapMode: Text.WordWrap
    }
    Gap { height: 16 }
    VisionWeightRadarChart {
        objectName: "visionSummaryChart"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 360)
        weights: summary.weights
        labelIcons: VisionVocabulary.weightIcons
    }
    Gap { height: 24 }
    Repeater {
        model: summary.scaleSentences
        delegate: Label {
            objectName: "visionSummaryScale" + index
            width: tile.width
            text: modelData
            font.pixelSize: 14
            wrapMode: Text.WordWrap
            bottomPadding: 8
        }
    }
    Gap { height: 16 }
    Label {
        objectName: "visionSummaryTimeNow"
        width: parent.width
        text: summary.timeSentences[0]
        font.pixelSize: 14
        wrapMode: Text.WordWrap
    }
    Label {
        objectName: "visionSummaryTimeFuture"
        width: parent.width
        text: summary.timeSentences[1]
        font.pixelSize: 14
        wrapMode: Text.WordWrap
    }
    Gap { height: 22 }
    OutlinedButton {
        objectName: "visionSummaryEdit"
        text: qsTr("tVISION_EDIT_BUTTON")
        onClicked: summary.edit()
    }
    Gap { height: 44 }
    Label {
        width: parent.width
        text: qsTr("tVISION_CONSULTING_TEXT")
        font.pixelSize: 14
        wrapMode: Text.WordWrap
    }
    Gap { height: 20 }
    Flow {
        width: parent.width
        spacing: 8
        OutlinedButton {
            objectName: "visionSummaryConsultant"
            text: qsTr("tVISION_CONSULTANT")
            onClicked: Dialogs.open(consultantDialog, tile, {})
        }
        Button {
            objectName: "visionSummarySend"
            text: qsTr("tVISION_SEND_BUTTON")
            highlighted: true
            font.capitalization: Font.MixedCase
            onClicked: summary.send()
        }
    }
    Gap { height: 12 }
}
