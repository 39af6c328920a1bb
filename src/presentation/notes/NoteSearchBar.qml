// The search field of the note and task lists: rounded and filled, with a clear button while
// a query filters the list (not while the field holds only blanks).
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

TextField {
    id: field
    objectName: "noteSearchField"

    // The committed, trimmed query is not empty.
    property bool hasQuery: false

    placeholderText: qsTr("search_notes_hint")
    inputMethodHints: Qt.ImhNoPredictiveText
    EnterKey.type: Qt.EnterKeySearch
    leftPadding: 44
    rightPadding: clearButton.visible ? 44 : 16
    topPadding: 12
    bottomPadding: 12
    selectByMouse: true
    background: Rectangle {
        implicitHeight: 48
        radius: 24
        color: Qt.alpha(field.Material.theme === Material.Dark ? "#49454F" : "#E7E0EC", 0.5)
    }

    Label {
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        font.family: "Material Icons"
        font.pixelSize: 22
        text: "search"
        color: field.Material.hintTextColor
    }
    ToolButton {
        id: clearButton
        objectName: "noteSearchClear"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: field.hasQuery
        text: "clear"
        font.family: "Material Icons"
        font.capitalization: Font.MixedCase
        font.pixelSize: 20
        onClicked: field.clear()
        ToolTip.text: qsTr("clear_search")
        ToolTip.visible: hovered
        ToolTip.delay: 600
    }
}
