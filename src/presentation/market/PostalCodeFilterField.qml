// The market lists' postal-code field: at most five digits, outlined; every change is the
// filter's new (trimmed) text.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

TextField {
    id: field
    objectName: "marketPostalCodeFilter"
    signal filterChanged(string text)
    placeholderText: qsTr("tENTER_POSTAL_CODE")
    maximumLength: 5
    inputMethodHints: Qt.ImhDigitsOnly
    leftPadding: 40
    onTextChanged: filterChanged(text.trim())
    Label {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        font.family: "Material Icons"
        font.pixelSize: 20
        color: "#757575"
        text: "location_on"
    }
}
