// A picture from the app's assets at a fixed size; empty space of that size when it is
// missing or cannot be loaded.
import QtQuick
import QtQuick.Controls
import Hortana.Core

Item {
    id: root
    property string path
    property real size: 26
    property string tooltip
    width: size
    height: size
    Image {
        anchors.fill: parent
        source: root.path !== "" ? ImageSources.resolve(root.path) : ""
        fillMode: Image.PreserveAspectFit
        sourceSize.width: root.size * 2
        sourceSize.height: root.size * 2
        visible: status === Image.Ready
    }
    HoverHandler { id: hover }
    ToolTip.visible: tooltip !== "" && hover.hovered
    ToolTip.text: tooltip
}
