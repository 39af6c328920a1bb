// A titled set of use icons (edible parts, medicinal or other uses) that switch single uses
// on and off: an icon that is on shows its colours in a frame, one that is off shows in
// faint grey. A tap reports the use's key; the owner flips it and gives the set back.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.PlantEditors

Column {
    id: root
    objectName: "usageIconSelector"

    // The heading, already translated.
    property string title
    // [{code, icon}]: the use keys and their icon assets, in display order.
    property var icons: []
    // The keys of the uses that are on.
    property var selected: []
    property real iconSize: 42
    signal toggled(string key)

    width: parent ? parent.width : implicitWidth
    spacing: 8

    Label {
        objectName: "usageIconSelectorTitle"
        text: root.title
        font.pixelSize: 14
        font.bold: true
    }
    Flow {
        width: root.width
        spacing: 6
        Repeater {
            model: root.icons
            delegate: AbstractButton {
                id: icon
                objectName: "usageIcon_" + modelData.code
                readonly property bool on: root.selected.indexOf(modelData.code) >= 0
                // The key itself, untranslated.
                readonly property string tip: modelData.code
                width: root.iconSize + 12
                height: root.iconSize + 12
                focusPolicy: Qt.StrongFocus
                onClicked: root.toggled(modelData.code)
                HoverHandler { id: hover }
                ToolTip.visible: hover.hovered || icon.visualFocus
                ToolTip.text: tip
                ToolTip.delay: 300
                background: Rectangle {
                    objectName: icon.objectName + "Frame"
                    radius: 8
                    color: "transparent"
                    border.width: 2
                    border.color: icon.on ? icon.Material.accentColor
                                          : icon.visualFocus ? Qt.rgba(0, 0, 0, 0.3) : "transparent"
                }
                contentItem: Item {
                    Image {
                        id: picture
                        objectName: icon.objectName + "Picture"
                        x: 6
                        y: 6
                        width: root.iconSize
                        height: root.iconSize
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                        sourceSize.width: root.iconSize * 2
                        sourceSize.height: root.iconSize * 2
                        source: icon.on ? "qrc:/" + modelData.icon : GreyIcons.source(modelData.icon)
                        opacity: icon.on ? 1 : 0.35
                    }
                    Item {
                        objectName: icon.objectName + "Missing"
                        visible: picture.status === Image.Error || picture.source == ""
                        x: 6
                        y: 6
                        width: root.iconSize
                        height: root.iconSize
                        Label {
                            anchors.centerIn: parent
                            font.family: "Material Icons"
                            font.pixelSize: 18
                            text: "image_not_supported"
                            color: icon.Material.hintTextColor
                        }
                    }
                }
            }
        }
    }
}
