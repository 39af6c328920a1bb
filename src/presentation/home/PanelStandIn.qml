// Holds the place of a panel another part of the app brings; it names what will show here.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Rectangle {
    id: standIn
    property string titleKey
    implicitHeight: 64
    radius: 12
    color: Qt.rgba(0.5, 0.5, 0.5, 0.08)
    border.color: Qt.rgba(0.5, 0.5, 0.5, 0.25)

    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10
        Label {
            font.family: "Material Icons"
            font.pixelSize: 24
            opacity: 0.6
            text: "hourglass_empty"
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            opacity: 0.75
            text: (standIn.titleKey !== "" ? qsTr(standIn.titleKey) + ": " : "") + qsTr("tCOMING_SOON")
        }
    }
}
