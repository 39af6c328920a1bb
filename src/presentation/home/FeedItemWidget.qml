// One article of the news feed: title and date, the description (seven lines until
// opened), and the button that opens the article outside.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Item {
    id: widget
    objectName: "feedItemWidget"
    // {title, link, description, date}.
    property var item: ({})
    property bool expanded: false
    signal openRequested()
    // The description cross-fades between its two lengths.
    onExpandedChanged: fade.restart()
    SequentialAnimation {
        id: fade
        NumberAnimation { target: description; property: "opacity"; from: 0.2; to: 1; duration: 300 }
    }
    implicitHeight: card.height + 16

    Rectangle {
        id: card
        x: 16
        y: 8
        width: widget.width - 32
        height: column.implicitHeight + 32
        radius: 12
        color: widget.Material.backgroundColor
        border.color: Qt.rgba(0, 0, 0, 0.1)
        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.topMargin: 4
            anchors.bottomMargin: -4
            radius: 12
            color: Qt.rgba(0, 0, 0, 0.12)
        }
        TapHandler { onTapped: widget.expanded = !widget.expanded }

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    objectName: "feedItemTitle"
                    Layout.fillWidth: true
                    text: widget.item.title || ""
                    font.pixelSize: 16
                    font.bold: true
                    wrapMode: Text.Wrap
                }
                Label {
                    objectName: "feedItemDate"
                    text: widget.item.date || ""
                    font.pixelSize: 12
                    color: "#757575"
                }
            }
            Label {
                id: description
                objectName: "feedItemDescription"
                Layout.fillWidth: true
                text: widget.item.description || ""
                font.pixelSize: 14
                wrapMode: Text.Wrap
                textFormat: Text.StyledText
                maximumLineCount: widget.expanded ? 100000 : 7
                elide: Text.ElideRight
            }
            Button {
                objectName: "feedGoToFeed"
                Layout.alignment: Qt.AlignRight
                flat: true
                text: qsTr("tGO_TO_FEED")
                background: Rectangle { radius: 8; color: Qt.rgba(widget.Material.primary.r, widget.Material.primary.g, widget.Material.primary.b, 0.1) }
                onClicked: widget.openRequested()
            }
        }
    }
}
