// The season of a tree's coach run: the summer cut in amber with a sun, the winter cut in blue
// with a snowflake, the phase's name after it when known, and the saying below.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Rectangle {
    id: banner
    property bool summer: true
    property string text
    readonly property color ink: summer ? "#8A5A00" : "#1C4A66"

    color: summer ? "#FFF1D6" : "#E3EEF5"
    radius: 12
    implicitHeight: lines.implicitHeight + 24

    ColumnLayout {
        id: lines
        x: 12
        y: 12
        width: banner.width - 24
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label {
                objectName: "pruningSeasonIcon"
                text: banner.summer ? "wb_sunny" : "ac_unit"
                font.family: "Material Icons"
                font.pixelSize: 20
                color: banner.ink
            }
            Label {
                objectName: "pruningSeasonText"
                Layout.fillWidth: true
                text: banner.text
                color: banner.ink
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
        }
        Label {
            objectName: "pruningSeasonSaying"
            Layout.fillWidth: true
            text: qsTr("tPRUNE_SEASON_SAYING")
            color: banner.ink
            font.pixelSize: 12
            font.italic: true
            wrapMode: Text.Wrap
        }
    }
}
