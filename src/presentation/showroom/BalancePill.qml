// The balance as the showroom writes it: an amber pill with the amount and " M".
import QtQuick
import QtQuick.Controls

Rectangle {
    id: pill
    property int balance: 0
    readonly property string text: balance + " M"

    implicitWidth: label.implicitWidth + 20
    implicitHeight: 28
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    color: "#FFC107"
    Label {
        id: label
        objectName: "showroomBalanceText"
        anchors.centerIn: parent
        text: pill.text
        color: "#3E2723"
        font.bold: true
    }
}
