// The entry to the AI plant search above the form.
import QtQuick
import Hortana.Search
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

AbstractButton {
    id: banner
    objectName: "aiSearchBanner"

    implicitHeight: 48
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    background: Rectangle {
        radius: 12
        color: Qt.rgba(banner.Material.primaryColor.r, banner.Material.primaryColor.g, banner.Material.primaryColor.b, 0.08)
        border.width: banner.visualFocus ? 2 : 0
        border.color: banner.Material.accentColor
    }
    contentItem: RowLayout {
        spacing: 10
        opacity: banner.enabled ? 1 : 0.45
        Label {
            Layout.leftMargin: 12
            font.family: "Material Icons"
            font.pixelSize: 22
            text: "auto_awesome"
            color: banner.Material.primaryColor
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("tAI_SEARCH_BUTTON")
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        Label {
            Layout.rightMargin: 12
            font.family: "Material Icons"
            font.pixelSize: 16
            text: "arrow_forward_ios"
        }
    }
}
