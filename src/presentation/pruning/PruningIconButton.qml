// A filled button of the coach with a Material icon before its text, which wraps.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Shell

Button {
    id: button
    property string iconName
    property bool busy: false
    highlighted: true
    contentItem: RowLayout {
        spacing: 8
        Item {
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            Label {
                anchors.centerIn: parent
                visible: !button.busy
                text: button.iconName
                font.family: "Material Icons"
                font.pixelSize: 20
                color: label.color
            }
            BusyIndicator {
                anchors.centerIn: parent
                visible: button.busy
                running: button.busy
                width: 24
                height: 24
            }
        }
        Label {
            id: label
            Layout.fillWidth: true
            text: button.text
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: button.font
            color: !button.enabled ? button.Material.hintTextColor
                   : button.highlighted ? (AppRoot.theme ? AppRoot.theme.onStrongAccent : "white")
                                        : button.Material.accent
        }
    }
}
