// The rounded sign-in button: a leading image and bold text on a colour of the caller's choice.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Button {
    id: button
    objectName: "loginCustomButton"

    property color backgroundColor: "#2564A2"
    property color textColor: "white"
    property url leadingImage

    implicitWidth: parent ? parent.width : 280
    implicitHeight: 50
    leftPadding: 16
    rightPadding: 16
    Material.elevation: 3

    background: Rectangle {
        radius: 30
        color: button.backgroundColor
        opacity: button.pressed ? 0.85 : 1
    }
    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: 12
            Image {
                objectName: "loginButtonImage"
                visible: button.leadingImage.toString() !== ""
                source: button.leadingImage
                Layout.preferredHeight: 24
                Layout.preferredWidth: 24
                fillMode: Image.PreserveAspectFit
            }
            Label {
                objectName: "loginButtonText"
                text: button.text
                color: button.textColor
                font.pixelSize: 16
                font.bold: true
            }
        }
    }
}
