// The community page's search field: every change of its text is told to the page.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Item {
    id: bar
    objectName: "communitySearchBar"

    signal searchChanged(string text)
    readonly property alias text: field.text

    implicitHeight: field.implicitHeight + 24

    TextField {
        id: field
        objectName: "communitySearchField"
        anchors.fill: parent
        anchors.margins: 12
        leftPadding: 44
        placeholderText: qsTr("tSEARCH_BY_POSTAL_OR_TAGS")
        topPadding: 12
        bottomPadding: 12
        background: Rectangle {
            implicitHeight: 48
            radius: 8
            color: "transparent"
            border.width: field.activeFocus ? 2 : 1
            border.color: field.activeFocus ? field.Material.accent : field.Material.hintTextColor
        }
        onTextChanged: bar.searchChanged(text)

        Label {
            text: "search"
            font.family: "Material Icons"
            font.pixelSize: 22
            opacity: 0.7
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
