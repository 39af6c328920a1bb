// The details below the profile's hero: the biography, the interests and the plant-name
// preference, and the save of biography and interests. It takes the record once, when it
// starts, so a save that replaces the record leaves what the user typed.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Profile

ColumnLayout {
    id: form
    objectName: "updateUserForm"

    // The profile's model: the record, the save and its outcome.
    required property OwnProfileModel profile
    property string bio: ""
    property var interests: []
    readonly property string bioError: profile.bioError(bioField.text)

    spacing: 10

    Component.onCompleted: {
        bio = profile.user.bio !== undefined ? profile.user.bio : ""
        interests = profile.user.interests !== undefined ? profile.user.interests : []
        bioField.text = bio
    }

    Label {
        objectName: "profileBioLabel"
        text: qsTr("visit_card")
        font.pixelSize: 12
        color: form.Material.hintTextColor
    }
    TextArea {
        id: bioField
        objectName: "profileBioField"
        Layout.fillWidth: true
        Layout.maximumHeight: 7 * font.pixelSize * 1.5 + topPadding + bottomPadding
        placeholderText: qsTr("visit_card_hint2")
        wrapMode: TextEdit.Wrap
    }
    Label {
        objectName: "profileBioError"
        Layout.fillWidth: true
        visible: form.bioError !== ""
        text: form.bioError
        color: "#D32F2F"
        wrapMode: Text.WordWrap
    }

    Label {
        text: qsTr("tINTERESTS")
        font.bold: true
        font.pixelSize: 16
    }
    UserInterestsEditor {
        Layout.fillWidth: true
        interests: form.interests
        onChanged: function(keys) { form.interests = keys }
    }

    Switch {
        id: latin
        objectName: "profileLatinSwitch"
        Layout.fillWidth: true
        checked: form.profile.preferLatin
        text: qsTr("tPLANT_NAME_DISPLAY_MODE") + "\n" + qsTr("tUSE_LATIN_NAMES")
        onToggled: form.profile.preferLatin = checked
    }

    Label {
        objectName: "profileSaveError"
        Layout.fillWidth: true
        visible: form.profile.errorText !== ""
        text: form.profile.errorText
        color: "#D32F2F"
        wrapMode: Text.WordWrap
    }
    Button {
        objectName: "profileSave"
        Layout.fillWidth: true
        highlighted: true
        enabled: !form.profile.saving
        text: form.profile.saving ? "" : qsTr("save")
        BusyIndicator {
            anchors.centerIn: parent
            width: 20
            height: 20
            visible: form.profile.saving
            running: visible
            Material.accent: "white"
        }
        onClicked: form.profile.saveDetails(bioField.text, form.interests)
    }
}
