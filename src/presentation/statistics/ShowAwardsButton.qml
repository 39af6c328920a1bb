// Opens the dialog of all sixteen awards; disabled until the notes are loaded.
import QtQuick
import QtQuick.Controls
import Hortana.Statistics

Button {
    id: button

    property GardenHandle garden

    visible: garden !== null && garden.plantCount >= 4
    enabled: buttonState.notesLoaded
    text: "🏆 " + qsTr("tSHOW_AWARDS")
    onClicked: awardsDialog.open()

    GardenAwardsSectionState {
        id: buttonState
        garden: button.garden
    }
    AwardsDialog {
        id: awardsDialog
        statuses: buttonState.notesLoaded && opened ? buttonState.statuses() : []
    }
}
