// A new user's one pass before entering the app: a nickname (checked while
// typing), the home country and an optional biography.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Accounts

AccountScaffold {
    id: page
    objectName: "onboardingProfilingPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    title: qsTr("lets_learn_from_each_other")
    subtitle: qsTr("choose_nickname_and_country")

    ProfilingControllerWithNickname {
        id: controller
        objectName: "profilingController"
        user: page.routeArgs.user || ({})
        onEnterAppFailed: Dialogs.open(errorDialog, page)
    }

    TextField {
        id: nicknameField
        objectName: "nicknameField"
        Layout.fillWidth: true
        placeholderText: qsTr("nickname")
        rightPadding: spinner.width + 8
        inputMethodHints: Qt.ImhNoPredictiveText
        onTextEdited: controller.nicknameEdited(text)
        BusyIndicator {
            id: spinner
            objectName: "nicknameSpinner"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 15
            height: 15
            padding: 0
            visible: controller.checking
            running: visible
        }
    }
    Label {
        objectName: "nicknameError"
        visible: controller.nicknameError !== ""
        text: qsTr(controller.nicknameError)
        color: "#d32f2f"
        font.pixelSize: 12
    }

    AbstractButton {
        id: countryBox
        objectName: "countrySelector"
        Layout.fillWidth: true
        implicitHeight: 56
        focusPolicy: Qt.StrongFocus
        Accessible.name: qsTr("select_country")
        onClicked: countrySheet.open()
        Keys.onReturnPressed: countrySheet.open()
        HoverHandler { cursorShape: Qt.PointingHandCursor }

        background: Rectangle {
            radius: 4
            color: countryBox.hovered ? Qt.rgba(0, 0, 0, 0.04) : "transparent"
            border.width: countryBox.activeFocus ? 2 : 1
            border.color: countryBox.activeFocus ? page.Material.accent : page.Material.hintTextColor
        }
        contentItem: Item {
            Label {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.top: parent.top
                anchors.topMargin: 4
                text: qsTr("select_country") + " *"
                font.pixelSize: 11
                opacity: 0.7
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                anchors.topMargin: 14
                Label {
                    objectName: "countrySelectorText"
                    Layout.fillWidth: true
                    text: controller.countryCode !== "" ? controller.countryName : qsTr("select_country")
                    // Red until a country is chosen: the field is required.
                    color: controller.countryCode !== "" ? page.Material.foreground : "#ff5252"
                    elide: Text.ElideRight
                }
                CountryFlag {
                    objectName: "countrySelectorFlag"
                    visible: controller.countryCode !== ""
                    code: controller.countryCode
                    radius: 2
                    Layout.preferredWidth: 26
                    Layout.preferredHeight: 16
                }
            }
        }
    }

    TextArea {
        id: bioField
        objectName: "bioField"
        Layout.fillWidth: true
        Layout.minimumHeight: Math.max(implicitHeight, font.pixelSize * 1.4 * 4 + topPadding + bottomPadding)
        placeholderText: qsTr("your_bio")
        wrapMode: TextEdit.Wrap
        background: Rectangle {
            radius: 4
            color: "transparent"
            border.width: bioField.activeFocus ? 2 : 1
            border.color: bioField.activeFocus ? page.Material.accent : page.Material.hintTextColor
        }
        onTextChanged: controller.bioEdited(text)
    }

    CustomButton {
        objectName: "enterAppButton"
        Layout.fillWidth: true
        text: qsTr("enter_app")
        enabled: !controller.submitting
        onClicked: controller.enterApp()
    }

    CountryPickerSheet {
        id: countrySheet
        onPicked: function(code, name) { controller.setCountry(code, name) }
    }

    Component {
        id: errorDialog
        Dialog {
            id: dialog
            objectName: "enterAppErrorDialog"
            anchors.centerIn: parent
            modal: true
            closePolicy: Popup.NoAutoClose
            title: qsTr("something_went_wrong")
            Label {
                width: Math.min(420, page.width - 80)
                wrapMode: Text.WordWrap
                text: qsTr("tONBOARDING_ENTER_ERROR_BODY")
            }
            footer: DialogButtonBox {
                Button {
                    id: supportButton
                    objectName: "contactSupportButton"
                    flat: true
                    text: qsTr("tCONTACT_SUPPORT")
                    onClicked: AccountActions.contactSupport()
                    contentItem: RowLayout {
                        spacing: 6
                        Label {
                            font.family: "Material Icons"
                            font.pixelSize: 18
                            text: "support_agent"
                            color: supportButton.Material.accent
                        }
                        Label { text: supportButton.text; color: supportButton.Material.accent; font.bold: true }
                    }
                }
                Button {
                    objectName: "backToLoginButton"
                    highlighted: true
                    text: qsTr("back_to_login")
                    onClicked: {
                        dialog.close()
                        controller.backToLogin()
                    }
                }
            }
        }
    }
}
