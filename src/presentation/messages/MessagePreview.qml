// The linked thing under a message's text: a market entry or a garden as a card with its
// picture, or a web address as a button. A tap opens it; a web address only in the browser.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Messages

Item {
    id: root
    objectName: "messagePreview"

    property bool own: false
    // The record as the message carries it, from LinkedEntities.preview().
    property var preview: ({kind: ""})

    readonly property bool isCard: preview.kind === "market" || preview.kind === "garden"
    visible: preview.kind !== ""
    implicitWidth: !visible ? 0 : isCard ? card.implicitWidth : button.implicitWidth
    implicitHeight: visible ? (isCard ? card.implicitHeight : button.implicitHeight) : 0

    function open() {
        if (preview.kind === "market")
            Destinations.activate({verb: "push", route: "MarketEntryDetailRoute", args: {entryId: preview.entryId}})
        else if (preview.kind === "garden")
            Destinations.activate({verb: "push", route: "GardenDetailRoute",
                                   args: {gardenId: preview.gardenId, isOwningGarden: preview.isOwningGarden}})
        else if (preview.kind === "url")
            LinkedEntities.openExternal(preview.url)
    }

    Rectangle {
        id: card
        objectName: "previewCard"
        visible: root.isCard
        width: root.width
        radius: 10
        color: root.own ? (root.preview.kind === "market" ? "#42A5F5" : "#66BB6A") : "#EEEEEE"
        implicitWidth: 240
        implicitHeight: 76
        TapHandler { onTapped: root.open() }
        RowLayout {
            anchors.fill: parent
            anchors.margins: 8
            spacing: 8
            Label {
                text: "subdirectory_arrow_right"
                font.family: "Material Icons"
                font.pixelSize: 16
                color: root.own ? "white" : "#616161"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "previewTitle"
                    Layout.fillWidth: true
                    text: root.preview.title
                          || I18n.format(qsTr(root.preview.kind === "market" ? "tOPEN_MARKET_ENTRY" : "tOPEN_GARDEN"), {}, [""])
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: root.own ? "white" : "#DE000000"
                }
                Label {
                    visible: root.preview.kind === "garden" && !!root.preview.subtitle
                    Layout.fillWidth: true
                    text: root.preview.subtitle || ""
                    font.pixelSize: 11
                    elide: Text.ElideRight
                    color: root.own ? "#B3FFFFFF" : "#616161"
                }
            }
            SafeAssetImage {
                objectName: "previewPicture"
                path: root.preview.picture || ""
                fallbackPath: root.preview.fallback || "assets/photos/help.jpg"
                Layout.preferredWidth: 80
                Layout.preferredHeight: 60
                width: 80
                height: 60
            }
        }
    }

    Button {
        id: button
        objectName: "previewLink"
        visible: root.preview.kind === "url"
        width: root.width
        Material.background: root.own ? "white" : "#388E3C"
        Material.foreground: root.own ? "#2E7D32" : "white"
        contentItem: RowLayout {
            spacing: 6
            Label {
                text: "event_available"
                font.family: "Material Icons"
                font.pixelSize: 18
                color: button.Material.foreground
            }
            Label {
                objectName: "previewLinkLabel"
                Layout.fillWidth: true
                text: root.preview.label || ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
                color: button.Material.foreground
            }
        }
        onClicked: root.open()
    }
}
