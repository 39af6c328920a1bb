// A label and its value on one line of the design duel's end page.
import QtQuick
import QtQuick.Controls

Item {
    id: row
    property string label
    property var value
    property bool strong: false
    width: parent ? parent.width : 300
    height: Math.max(name.implicitHeight, figure.implicitHeight) + 4
    Label {
        id: name
        anchors.left: parent.left
        anchors.right: figure.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.WordWrap
        font.bold: row.strong
        text: row.label
    }
    Label {
        id: figure
        objectName: row.objectName !== "" ? row.objectName + "Value" : ""
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        font.bold: row.strong
        text: row.value !== undefined && row.value !== null ? String(row.value) : ""
    }
}
