// Which help tours show again on their page's next visit: flip one, show all or none,
// then save (or cancel and keep everything as it was).
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Help

Dialog {
    id: dialog
    objectName: "configureOnboardingDialog"
    modal: true
    anchors.centerIn: parent
    width: Math.min(520, parent ? parent.width - 32 : 520)
    height: Math.min(640, parent ? parent.height - 32 : 640)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: qsTr("configure_onboarding")

    OnboardingConfig {
        id: config
        onSaved: {
            if (dialog.opened) {
                dialog.close()
                SnackBars.show(qsTr("onboarding_status_saved"))
            }
        }
    }
    onAboutToShow: config.load()

    contentItem: ColumnLayout {
        spacing: 12
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            font.pixelSize: 12
            text: qsTr("onboarding_explanation")
        }
        RowLayout {
            spacing: 16
            Label {
                objectName: "onboardingShowAll"
                text: qsTr("show_all")
                font.bold: true
                TapHandler { onTapped: config.setAll(false) }
            }
            Label {
                objectName: "onboardingShowNone"
                text: qsTr("show_none")
                font.bold: true
                TapHandler { onTapped: config.setAll(true) }
            }
        }
        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: config.entries
            delegate: RowLayout {
                width: ListView.view.width
                height: 40
                Label {
                    Layout.fillWidth: true
                    text: qsTr(modelData.name)
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "onboardingStatus_" + modelData.name
                    font.family: "Material Icons"
                    font.pixelSize: 22
                    color: modelData.done ? dialog.Material.primary : dialog.Material.accent
                    text: modelData.done ? "block" : "check_circle"
                }
                Row {
                    objectName: "onboardingFlip_" + modelData.name
                    Layout.leftMargin: 8
                    spacing: 4
                    Label { font.family: "Material Icons"; font.pixelSize: 20; text: "visibility" }
                    Label { font.family: "Material Icons"; font.pixelSize: 20; color: "#e53935"; text: "autorenew" }
                    TapHandler { onTapped: config.flip(index) }
                }
            }
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "onboardingCancel"
            flat: true
            text: qsTr("cancel")
            onClicked: dialog.close()
        }
        Button {
            objectName: "onboardingSave"
            highlighted: true
            text: qsTr("save")
            onClicked: config.save()
        }
    }
}
