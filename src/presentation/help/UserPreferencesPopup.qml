// How plant names are shown: Latin names first or not. Saving stores the choice and starts the
// navigation again at the home page, so every page shows names the new way; cancelling keeps
// everything as it was.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.Help

Dialog {
    id: dialog
    objectName: "userPreferencesPopup"
    modal: true
    anchors.centerIn: parent
    width: Math.min(440, parent ? parent.width - 32 : 440)
    title: qsTr("tUSER_PREFERENCES")

    property bool preferLatin: false
    onAboutToShow: preferLatin = DisplayPreferences.preferLatinName()

    contentItem: ColumnLayout {
        spacing: 8
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: qsTr("tPLANT_NAME_DISPLAY_MODE")
        }
        SwitchDelegate {
            objectName: "preferencesLatinSwitch"
            Layout.fillWidth: true
            text: qsTr("tUSE_LATIN_NAMES")
            checked: dialog.preferLatin
            onToggled: dialog.preferLatin = checked
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "preferencesCancel"
            flat: true
            text: qsTr("tCANCEL")
            onClicked: dialog.close()
        }
        Button {
            objectName: "preferencesSave"
            flat: true
            text: qsTr("tSAVE")
            onClicked: {
                DisplayPreferences.setPreferLatinName(dialog.preferLatin)
                dialog.close()
                Destinations.activate({verb: "replaceAll", route: "HomeRoute"})
            }
        }
    }
}
