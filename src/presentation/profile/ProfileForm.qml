// The body of the own profile: a spinner while the sign-in or the record is asked for, a
// short failure text when nobody is signed in, else the hero, the details form and the account actions.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Help
import Hortana.Profile

Item {
    id: form
    objectName: "profileForm"

    readonly property var user: ownProfile.user
    // The user would rather leave than choose a nickname.
    signal leaveRequested()

    function signOut() { ownProfile.signOut() }

    OwnProfileModel {
        id: ownProfile
        // After the frame that shows the profile, so the dialog stands over it.
        onNicknamePromptRequested: Qt.callLater(function() { Dialogs.open(nicknameDialog, form) })
    }

    BusyIndicator {
        objectName: "profileLoading"
        anchors.centerIn: parent
        visible: ownProfile.state === "checking" || ownProfile.state === "loading"
        running: visible
        Material.accent: Material.color(Material.Teal)
    }
    Label {
        objectName: "profileSignedOut"
        anchors.centerIn: parent
        visible: ownProfile.state === "signedOut"
        text: "Oups... something went wrong"
    }

    Flickable {
        id: scroller
        objectName: "profileScroll"
        anchors.fill: parent
        visible: ownProfile.state === "loaded"
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 16
            y: 24
            width: scroller.width - 32
            spacing: 12

            ProfileHero {
                Layout.alignment: Qt.AlignHCenter
                user: form.user
                onCountryRequested: countrySheet.open()
                onAvatarRequested: {
                    avatarSheet.options = ownProfile.avatarOptions()
                    avatarSheet.ownPicture = ownProfile.ownPictureTile()
                    avatarSheet.selected = form.user.avatarUrl !== undefined ? form.user.avatarUrl : ""
                    avatarSheet.open()
                }
                onAchievementsRequested: Destinations.activate({verb: "push", route: "AchievementsRoute"})
            }

            ReferredByCard {
                Layout.fillWidth: true
                Layout.maximumWidth: 640
                Layout.alignment: Qt.AlignHCenter
                referral: ownProfile.referral
            }

            // Made once the record is there: the form takes the record when it starts.
            Loader {
                Layout.fillWidth: true
                Layout.maximumWidth: 640
                Layout.alignment: Qt.AlignHCenter
                active: ownProfile.state === "loaded"
                sourceComponent: UpdateUserForm { profile: ownProfile }
            }
            ProfileLinkButton {
                objectName: "profileSupportHelp"
                text: qsTr("tSUPPORT_HELP")
                onClicked: Dialogs.open(loggingDialog, form, {userId: form.user.id,
                                                             allowed: form.user.allowPersonalLogging === true})
            }
            Label {
                objectName: "profileLoggedInWith"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAnywhere
                font.bold: true
                text: qsTr("tLOGGED_IN_WITH") + " " + (form.user.email !== undefined ? form.user.email : "")
            }
            ProfileLinkButton {
                objectName: "profileSignOut"
                text: qsTr("tLOGOUT")
                onClicked: ownProfile.signOut()
            }
            ProfileLinkButton {
                objectName: "profileChangePassword"
                text: qsTr("change_password")
                onClicked: Destinations.activate({verb: "push", route: "ChangePasswordRoute"})
            }
            ProfileLinkButton {
                objectName: "profileDeleteAccount"
                text: qsTr("tDELETE_ACCOUNT")
                tint: "#D32F2F"
                onClicked: {
                    const counts = ownProfile.deletionCounts()
                    Dialogs.open(deleteDialog, form, {userId: form.user.id, gardenCount: counts.gardens,
                                                      plantCount: counts.plants})
                }
            }
        }
    }

    Component {
        id: nicknameDialog
        NicknameSetupDialog {
            onAnswered: function(nickname) {
                if (nickname !== "")
                    ownProfile.saveNickname(nickname)
                else
                    form.leaveRequested()
            }
        }
    }

    Component {
        id: loggingDialog
        PersonalLoggingDialog { onChanged: function(allow) { ownProfile.personalLoggingSaved(allow) } }
    }

    Component {
        id: deleteDialog
        DeleteAccountDialog { onConfirmed: ownProfile.deleteAccount() }
    }

    AvatarPickerSheet {
        id: avatarSheet
        onChosen: function(picture) { ownProfile.pickAvatar(picture) }
        onOwnPictureChosen: function(file) { ownProfile.buyAvatar(file) }
    }

    CountryPickerSheet {
        id: countrySheet
        onPicked: function(code, name) { ownProfile.pickCountry(code) }
    }
}
