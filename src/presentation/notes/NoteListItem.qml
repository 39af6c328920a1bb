// One note of the notes list: its kind icon, title, the start of its text, the chips of what
// it is linked to, the public chip, the date line and the pin. A tap opens the note; a long
// press offers pinning or unpinning it. A done task shows faded and struck through.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Notes

Item {
    id: item
    objectName: "noteListItem_" + (note.id || "")

    // A row of NotesListModel: id, title, text, pinned, isPublic, isTask, done, hasPhotos.
    property var note: ({})
    property var labels: []
    property string dateLine
    signal opened()
    signal pinToggled()

    readonly property bool done: note.isTask === true && note.done === true
    readonly property color onSurface: Material.foreground
    readonly property color faded: Qt.alpha(onSurface, 0.5)
    readonly property color onSurfaceVariant: Material.theme === Material.Dark ? "#CAC4D0" : "#49454F"
    readonly property string kindIcon: note.isTask ? (note.done ? "check_circle_outline" : "radio_button_unchecked")
                                                   : note.hasPhotos ? "image" : "notes"
    readonly property color kindColor: note.isTask ? (note.done ? Qt.alpha(Material.primary, 0.7) : Material.accent)
                                                   : note.hasPhotos ? Material.accent : onSurfaceVariant

    // Off inside a swiping row, which takes the taps itself: a handler here would take the
    // press from the row, and the row could not be swiped.
    property bool interactive: true
    // Pressed as the row shows it.
    property bool pressed: tap.pressed
    readonly property real padding: 12
    implicitHeight: content.implicitHeight + 2 * padding
    implicitWidth: 320

    TapHandler {
        id: tap
        enabled: item.interactive
        onTapped: item.opened()
        onLongPressed: item.openPinSheet()
    }
    HoverHandler { id: hover }
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: item.pressed ? Qt.alpha(item.onSurface, 0.08) : hover.hovered ? Qt.alpha(item.onSurface, 0.04) : "transparent"
    }

    function openPinSheet() {
        const sheet = Dialogs.open(pinSheet, item, {})
        if (sheet)
            sheet.chosen.connect(() => item.pinToggled())
    }

    Row {
        id: content
        x: item.padding
        y: item.padding
        spacing: 16
        Label {
            objectName: "noteKindIcon"
            property string icon: item.kindIcon
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.pixelSize: 26
            text: icon
            color: item.kindColor
        }
        Column {
            id: texts
            width: item.width - 2 * item.padding - 26 - 16 - (pin.visible ? pin.width + 8 : 0)
            spacing: 0
            Label {
                objectName: "noteListTitle"
                width: parent.width
                text: item.note.title ? item.note.title : qsTr("notes.untitled_note")
                font.pixelSize: 16
                font.weight: Font.Medium
                font.strikeout: item.done
                color: item.onSurface
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Item { width: 1; height: 4; visible: textLabel.visible }
            Label {
                id: textLabel
                objectName: "noteListText"
                visible: (item.note.text || "") !== ""
                width: parent.width
                text: item.note.text || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 14
                font.strikeout: item.done
                color: item.done ? item.faded : item.onSurfaceVariant
            }
            Item { width: 1; height: 8 }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: item.labels
                    Chip {
                        objectName: "noteLabelChip_" + modelData.type
                        glyph: modelData.type === "garden" ? "eco"
                               : modelData.type === "gardenPlant" ? "local_florist"
                               : modelData.type === "plant" ? "spa" : "notes"
                        label: modelData.label
                        fill: NoteColors.chipColor(modelData.type)
                        textColor: item.done ? item.faded : Qt.rgba(0, 0, 0, 0.87)
                    }
                }
                Chip {
                    objectName: "notePublicChip"
                    visible: item.note.isPublic === true
                    glyph: "public"
                    glyphColor: item.onSurface
                    label: qsTr("notes.public")
                    fill: NoteColors.publicColor()
                    textColor: item.done ? item.faded : Qt.rgba(0, 0, 0, 0.87)
                }
                Label {
                    objectName: "noteDateLine"
                    height: 24
                    verticalAlignment: Text.AlignVCenter
                    text: item.dateLine
                    font.pixelSize: 12
                    font.strikeout: item.done
                    color: item.done ? item.faded : item.onSurfaceVariant
                }
            }
        }
        Label {
            id: pin
            objectName: "notePinIcon"
            visible: item.note.pinned === true
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.pixelSize: 20
            text: "push_pin"
            color: item.Material.primary
        }
    }

    component Chip: Rectangle {
        property string glyph
        property color glyphColor: "black"
        property string label
        property color fill
        property color textColor
        height: 24
        width: chipRow.implicitWidth + 16
        radius: 16
        color: fill
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 4
            Label {
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Material Icons"
                font.pixelSize: 16
                text: parent.parent.glyph
                color: parent.parent.glyphColor
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: parent.parent.label
                font.pixelSize: 12
                color: parent.parent.textColor
            }
        }
    }

    Component {
        id: pinSheet
        Drawer {
            id: sheet
            objectName: "notePinSheet"
            signal chosen()
            edge: Qt.BottomEdge
            width: parent ? parent.width : 400
            height: entry.implicitHeight + 24
            background: Rectangle {
                color: sheet.Material.theme === Material.Dark ? "#0F0D13" : "white"
                radius: 16
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 16; color: parent.color }
            }
            ItemDelegate {
                id: entry
                objectName: "notePinEntry"
                y: 12
                width: parent.width
                readonly property color tint: sheet.Material.accent
                text: item.note.pinned ? qsTr("notes.unpin_note") : qsTr("notes.pin_note")
                contentItem: Row {
                    spacing: 16
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        font.family: "Material Icons"
                        font.pixelSize: 22
                        // Full to pin, paler to unpin.
                        text: "push_pin"
                        opacity: item.note.pinned ? 0.6 : 1
                        color: entry.tint
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.text
                        color: entry.tint
                    }
                }
                onClicked: {
                    sheet.close()
                    sheet.chosen()
                }
            }
        }
    }
}
