// A hover tooltip for any item of a card.
import QtQuick
import QtQuick.Controls

Item {
    property bool shown: false
    property string text
    anchors.fill: parent
    ToolTip.visible: shown && text !== ""
    ToolTip.text: text
    ToolTip.delay: 400
}
