// Opens the dialog of all sixteen awards; until the notes (which some awards count) are
// loaded it says so instead.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Statistics

Button {
    id: button

    property GardenHandle garden

    visible: garden !== null && garden.plantCount >= 4
    text: qsTr("tSHOW_AWARDS")
    highlighted: true
    contentItem: Row {
        spacing: 8
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: "emoji_events"
            font.family: "Material Icons"
            font.pixelSize: 20
            color: button.Material.primaryHighlightedTextColor
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: button.Material.primaryHighlightedTextColor
            font.capitalization: Font.MixedCase
        }
    }
    onClicked: {
        if (buttonState.notesLoaded)
            awardsDialog.open()
        else
            SnackBars.show(qsTr("tAWARDS_WAIT_FOR_NOTES"), "info")
    }

    GardenAwardsSectionState {
        id: buttonState
        garden: button.garden
    }
    AwardsDialog {
        id: awardsDialog
        statuses: buttonState.notesLoaded && opened ? buttonState.statuses() : []
    }
}
