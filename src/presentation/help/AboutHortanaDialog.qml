// About Hortana: the logo, the version in the theme's gradient, the build, and who is
// responsible for the app.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.Help

Dialog {
    id: dialog
    objectName: "aboutHortanaDialog"

    property string version: HelpContacts.version()
    property string build: HelpContacts.build()

    anchors.centerIn: parent
    modal: true
    width: Math.min(420, parent ? parent.width - 32 : 420)
    height: Math.min(implicitHeight, parent ? parent.height - 48 : 640)
    topPadding: 24
    leftPadding: 24
    rightPadding: 24
    bottomPadding: 8

    contentItem: Flickable {
        implicitHeight: content.implicitHeight
        contentHeight: content.implicitHeight
        clip: true
        ScrollBar.vertical: ScrollBar {}
        ColumnLayout {
            id: content
            width: parent.width
            spacing: 0
            Item {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 76
                implicitHeight: 76
                Image {
                    id: logo
                    anchors.fill: parent
                    source: "qrc:/assets/logos/App_logo2.png"
                    sourceSize: Qt.size(152, 152)
                    fillMode: Image.PreserveAspectCrop
                    visible: false
                }
                OpacityMask {
                    anchors.fill: parent
                    source: logo
                    maskSource: Rectangle { width: 76; height: 76; radius: 18 }
                }
            }
            Item {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 18
                implicitWidth: versionText.implicitWidth
                implicitHeight: versionText.implicitHeight
                Label {
                    id: versionText
                    objectName: "aboutVersion"
                    text: "v" + dialog.version
                    font.pixelSize: 40
                    font.weight: Font.ExtraBold
                    font.letterSpacing: 0.5
                    visible: false
                }
                LinearGradient {
                    anchors.fill: parent
                    source: versionText
                    start: Qt.point(0, 0)
                    end: Qt.point(width, height)
                    gradient: Gradient {
                        GradientStop { position: 0; color: dialog.Material.primary }
                        GradientStop { position: 1; color: dialog.Material.accent }
                    }
                }
            }
            Label {
                objectName: "aboutBuild"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 2
                text: "Build " + dialog.build
                font.pixelSize: 12
                opacity: 0.5
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 22
                implicitHeight: box.implicitHeight + 32
                radius: 14
                color: Qt.rgba(dialog.Material.primary.r, dialog.Material.primary.g, dialog.Material.primary.b, 0.06)
                border.color: Qt.rgba(dialog.Material.primary.r, dialog.Material.primary.g, dialog.Material.primary.b, 0.15)
                ColumnLayout {
                    id: box
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 10
                    RowLayout {
                        spacing: 8
                        Label {
                            font.family: "Material Icons"
                            font.pixelSize: 20
                            text: "person_pin"
                            color: dialog.Material.primary
                        }
                        Label {
                            Layout.fillWidth: true
                            text: qsTr("tABOUT_RESPONSIBLE")
                            font.bold: true
                            font.pixelSize: 14
                            color: dialog.Material.primary
                            wrapMode: Text.WordWrap
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("tABOUT_COMPANY_ADDRESS")
                        lineHeight: 1.45
                        wrapMode: Text.WordWrap
                    }
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "aboutOk"
            flat: true
            text: qsTr("tOK")
            onClicked: dialog.close()
        }
    }
}
