// The card of what a note belongs to (a garden plant, a garden or a catalogue plant), which
// opens its page; a spinner while the gardens or plants load, a message when it is gone.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Item {
    id: widget
    objectName: "noteEntityLink"

    // {kind, icon, title, subtitle, trailing, route, args} (NoteDetailPageModel.link).
    property var link: ({kind: "none"})
    readonly property string kind: link.kind || "none"

    implicitHeight: kind === "none" ? 0 : kind === "loading" ? 48 : kind === "notFound" ? missing.implicitHeight
                                                              : tile.implicitHeight
    visible: kind !== "none"

    BusyIndicator {
        objectName: "noteEntityLinkLoading"
        anchors.centerIn: parent
        visible: widget.kind === "loading"
        running: visible
    }
    Label {
        id: missing
        objectName: "noteEntityLinkMissing"
        visible: widget.kind === "notFound"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: "Linked item not found."
        font.pixelSize: 14
        padding: 8
    }
    ItemDelegate {
        id: tile
        objectName: "noteEntityLinkCard"
        visible: widget.kind !== "none" && widget.kind !== "loading" && widget.kind !== "notFound"
        width: parent.width
        padding: 12
        background: Rectangle {
            radius: 12
            border.width: 1
            border.color: widget.Material.dividerColor
            color: tile.hovered ? Qt.rgba(widget.Material.foreground.r, widget.Material.foreground.g,
                                          widget.Material.foreground.b, 0.05) : "transparent"
        }
        onClicked: Destinations.activate({verb: "push", route: widget.link.route, args: widget.link.args})
        contentItem: RowLayout {
            spacing: 12
            Rectangle {
                implicitWidth: 40
                implicitHeight: 40
                radius: 20
                color: Qt.rgba(widget.Material.primary.r, widget.Material.primary.g, widget.Material.primary.b, 0.2)
                Label {
                    anchors.centerIn: parent
                    text: widget.link.icon || ""
                    font.family: "Material Icons"
                    font.pixelSize: 22
                    color: widget.Material.primary
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "noteEntityLinkTitle"
                    Layout.fillWidth: true
                    text: widget.link.title || ""
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "noteEntityLinkSubtitle"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: widget.link.subtitle || ""
                    font.pixelSize: 12
                    elide: Text.ElideRight
                }
            }
            Label {
                objectName: "noteEntityLinkTrailing"
                visible: text !== ""
                text: widget.link.trailing || ""
                font.pixelSize: 12
            }
            Label {
                text: "chevron_right"
                font.family: "Material Icons"
                font.pixelSize: 22
            }
        }
    }
}
