// The canvas planner's layer panel at the top right of the view: a 40 px strip while
// closed, a third of the window's width while open, listing every layer with its
// visibility and opacity. Layer names are shown as they are stored.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Planner

Rectangle {
    id: root
    objectName: "layerPanel"

    property GardenCanvasFix canvas: null
    readonly property bool open: canvas ? canvas.layerPanelOpen : false
    readonly property real windowWidth: Window.window ? Window.window.width : 0
    readonly property real windowHeight: Window.window ? Window.window.height : 0

    width: open ? windowWidth / 3 : 40
    height: windowHeight * 0.8
    color: open ? "#EEEEEE" : "transparent"
    radius: open ? 8 : 0
    Behavior on width { NumberAnimation { duration: 300 } }

    // Only the two left corners are rounded.
    Rectangle {
        visible: root.open
        anchors.right: parent.right
        width: root.radius
        height: parent.height
        color: parent.color
    }

    Rectangle {
        id: strip
        anchors.top: parent.top
        anchors.right: parent.right
        width: 40
        height: 40
        color: "#EEEEEE"
        ToolButton {
            id: toggle
            objectName: "layerPanelToggle"
            anchors.fill: parent
            padding: 0
            onClicked: root.canvas.toggleLayerPanel()
            contentItem: Label {
                text: root.open ? "chevron_right" : "chevron_left"
                font.family: "Material Icons"
                font.pixelSize: 24
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }

    ListView {
        id: list
        objectName: "layerList"
        visible: root.open
        anchors.top: strip.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 80
        clip: true
        model: root.canvas ? root.canvas.layers : []
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
        delegate: Column {
            id: entry
            required property var modelData
            width: ListView.view.width - 20
            x: 4
            Row {
                width: parent.width
                CheckBox {
                    objectName: "layerVisible_" + entry.modelData.name
                    padding: 0
                    checked: entry.modelData.visible
                    onToggled: root.canvas.setLayerVisible(entry.modelData.name, checkState !== Qt.Unchecked)
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - x
                    text: entry.modelData.name
                    font.pixelSize: 12
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            Slider {
                objectName: "layerOpacity_" + entry.modelData.name
                width: parent.width
                height: 24
                from: 0
                to: 1
                value: entry.modelData.opacity
                onMoved: root.canvas.setLayerOpacity(entry.modelData.name, value)
                background: Rectangle {
                    x: parent.leftPadding
                    y: parent.topPadding + parent.availableHeight / 2 - 1
                    width: parent.availableWidth
                    height: 2
                    color: parent.Material.accentColor
                }
                handle: Rectangle {
                    x: parent.leftPadding + parent.visualPosition * (parent.availableWidth - width)
                    y: parent.topPadding + parent.availableHeight / 2 - 6
                    width: 12
                    height: 12
                    radius: 6
                    color: parent.Material.accentColor
                }
            }
        }
    }
}
