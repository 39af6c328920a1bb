// The app's language among twelve: a hint that some texts change only after a restart, then
// the languages with their flags, the active one bold and ticked. A pick switches at once.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Help

Dialog {
    id: dialog
    objectName: "languagePickerDialog"
    modal: true
    anchors.centerIn: parent
    width: Math.min(440, parent ? parent.width - 32 : 440)
    height: Math.min(implicitHeight, parent ? parent.height - 48 : 720)
    leftPadding: 0
    rightPadding: 0
    title: qsTr("tLANGUAGE")

    LanguageSwitch {
        id: languageSwitch
        onCatalogueDeferred: SnackBars.show(qsTr("tLANGUAGE_OFFLINE_PLANTS_SYNC"), "info", 5000)
        onSwitched: {
            dialog.close()
            SnackBars.show(qsTr("tLANGUAGE_CHANGED_RESTART"))
        }
    }

    contentItem: ColumnLayout {
        spacing: 8
        Rectangle {
            objectName: "languageRestartHint"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            implicitHeight: hint.implicitHeight + 20
            radius: 8
            color: "#fff8e1"
            RowLayout {
                id: hint
                anchors.fill: parent
                anchors.margins: 10
                spacing: 8
                Label {
                    font.family: "Material Icons"
                    font.pixelSize: 18
                    color: "#ffa000"
                    text: "info"
                }
                Label {
                    Layout.fillWidth: true
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                    color: "#5d4037"
                    text: qsTr("tLANGUAGE_RESTART_HINT")
                }
            }
        }
        ListView {
            id: list
            objectName: "languageList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitHeight: contentHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            model: languageSwitch.languages()
            delegate: ItemDelegate {
                id: row
                objectName: "languageRow_" + modelData.code
                readonly property bool active: I18n.locale === modelData.code
                width: list.width
                enabled: !languageSwitch.switching
                onClicked: languageSwitch.pick(modelData.code)
                contentItem: RowLayout {
                    spacing: 16
                    CountryFlag {
                        objectName: "languageFlag_" + modelData.code
                        code: modelData.flag
                        radius: 3
                        Layout.preferredWidth: 32
                        Layout.preferredHeight: 20
                    }
                    Label {
                        Layout.fillWidth: true
                        text: modelData.name
                        font.bold: row.active
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "languageTick_" + modelData.code
                        visible: row.active
                        font.family: "Material Icons"
                        font.pixelSize: 20
                        color: row.Material.primary
                        text: "check"
                    }
                    Label {
                        visible: !row.active
                        text: modelData.code.toUpperCase()
                        font.pixelSize: 12
                        font.letterSpacing: 0.3
                        color: Qt.rgba(0, 0, 0, 0.54)
                    }
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "languageClose"
            flat: true
            text: qsTr("tCLOSE")
            onClicked: dialog.close()
        }
    }
}
