// One kind of logged error: its message, event, count and users, versions and devices,
// unfolding to its error texts and stack traces.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Pane {
    id: card
    objectName: "analyticsErrorCard"

    required property var modelData
    property bool expanded: false
    readonly property color tint: modelData.fatal ? "#B71C1C" : "#F44336"

    Material.elevation: 1
    padding: 10

    Column {
        width: card.availableWidth
        spacing: 4
        Item {
            width: parent.width
            height: Math.max(titleColumn.implicitHeight, 30)
            Label {
                id: icon
                font.family: "Material Icons"
                font.pixelSize: 22
                text: card.modelData.fatal ? "dangerous" : "error_outline"
                color: card.tint
            }
            Column {
                id: titleColumn
                x: icon.width + 10
                width: parent.width - x - badge.width - 10
                Label {
                    objectName: "analyticsErrorMessage"
                    width: parent.width
                    text: card.modelData.message
                    font.bold: true
                    font.pixelSize: 13
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                }
                Label {
                    width: parent.width
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    text: card.modelData.event + " · " + card.modelData.count + "×  ·  " + card.modelData.users + " User"
                          + (card.modelData.details !== "" ? "\n" + card.modelData.details : "")
                }
            }
            Rectangle {
                id: badge
                anchors.right: parent.right
                width: countLabel.implicitWidth + 16
                height: 24
                radius: 10
                color: Qt.rgba(card.tint.r, card.tint.g, card.tint.b, 0.12)
                Label {
                    id: countLabel
                    objectName: "analyticsErrorCount"
                    anchors.centerIn: parent
                    text: card.modelData.count
                    font.bold: true
                    color: card.tint
                }
            }
            TapHandler { onTapped: card.expanded = !card.expanded }
        }
        Column {
            visible: card.expanded
            width: parent.width
            spacing: 4
            Label { visible: card.modelData.errors.length > 0; text: "Errors"; font.bold: true; font.pixelSize: 11; font.letterSpacing: 0.5; topPadding: 8 }
            Repeater {
                model: card.modelData.errors
                delegate: AnalyticsMonoText { width: parent.width }
            }
            Label { visible: card.modelData.stacks.length > 0; text: "Stacktraces"; font.bold: true; font.pixelSize: 11; font.letterSpacing: 0.5; topPadding: 8 }
            Repeater {
                model: card.modelData.stacks
                delegate: AnalyticsMonoText { width: parent.width }
            }
            Label {
                visible: card.modelData.errors.length === 0 && card.modelData.stacks.length === 0
                text: "Keine Details"
                font.italic: true
            }
        }
    }
}
