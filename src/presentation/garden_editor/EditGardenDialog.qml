// Every editable property of one garden in one scrolling form; Save hands the edited copy
// to `saved` and leaves storing it to the caller. Offline it shows nothing and closes.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Statistics
import Hortana.GardenEditor

Dialog {
    id: dialog
    objectName: "editGardenDialog"

    property GardenHandle garden
    // The edited copy of the garden (a GardenHandle).
    signal saved(var garden)

    readonly property GardenForm form: editState.form

    modal: true
    anchors.centerIn: parent
    width: parent ? parent.width * 0.9 : 600
    height: parent ? parent.height * 0.8 + 120 : 600
    title: qsTr("tEDITGARDEN")
    closePolicy: Popup.CloseOnEscape

    EditGardenDialogState {
        id: editState
        garden: dialog.garden
        onDismissed: Qt.callLater(dialog.close)
    }

    onAboutToShow: online = editState.checkOnline()
    property bool online: true

    contentItem: Flickable {
        id: flick
        objectName: "editGardenList"
        visible: dialog.online
        clip: true
        contentHeight: column.implicitHeight + 16
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        ColumnLayout {
            id: column
            width: flick.width - 16
            spacing: 12

            Label { text: qsTr("tNAME"); font.pixelSize: 12; opacity: 0.7 }
            TextField {
                objectName: "editGardenName"
                Layout.fillWidth: true
                text: dialog.form.name
                placeholderText: qsTr("tNAME")
                selectByMouse: true
                onTextEdited: dialog.form.name = text
            }

            Label { text: qsTr("tGARDEN_SIZE"); font.bold: true }
            GardenSizeSlider {
                Layout.fillWidth: true
                size: dialog.form.size
                onReported: value => dialog.form.size = value
            }

            Label { text: qsTr("tGARDEN_TYPE"); font.pixelSize: 12; opacity: 0.7 }
            GardenTypeComboBox {
                Layout.fillWidth: true
                gardenType: dialog.form.gardenType
                onChosen: name => dialog.form.gardenType = name
            }

            HardinessGardenSlider {
                Layout.fillWidth: true
                zone: dialog.form.hardinessZone
                onReported: value => dialog.form.hardinessZone = Math.floor(value)
            }
            SoilTypeSelectorSingle {
                Layout.fillWidth: true
                soilType: dialog.form.soilType
                onReported: code => dialog.form.soilType = code
            }
            SoilConditionSelectorMulti {
                Layout.fillWidth: true
                conditions: dialog.form.soilConditions
                onReported: codes => dialog.form.soilConditions = codes
            }
            SoilFertilitySlider {
                Layout.fillWidth: true
                level: dialog.form.soilFertility
                onReported: value => dialog.form.soilFertility = value
            }
            PhValueSlider {
                Layout.fillWidth: true
                phValue: dialog.form.phValue
                onReported: value => dialog.form.phValue = value
            }

            Label { text: qsTr("tBIOME"); font.bold: true }
            BiomeTileRow {
                Layout.fillWidth: true
                selected: dialog.form.landscapeTypes
                onToggled: code => dialog.form.toggleLandscape(code)
            }

            CheckBox {
                objectName: "activeCheck"
                text: qsTr("tACTIVE")
                checked: dialog.form.isActive
                onToggled: dialog.form.isActive = checked
            }

            Label {
                Layout.fillWidth: true
                text: qsTr("tGARDEN_VISIBILITY_HINT")
                wrapMode: Text.Wrap
            }
            VisibilityComboBox {
                Layout.fillWidth: true
                visibility: dialog.form.publicVisibility
                onChosen: code => dialog.form.publicVisibility = code
            }
            PublicGardenBlock {
                Layout.fillWidth: true
                visible: !dialog.form.isPrivate
                form: dialog.form
                countryFallback: dialog.form.countryCode
                onCountryRequested: GardenEditors.pickCountry(Overlay.overlay, dialog.form)
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "editGardenCancel"
            text: qsTr("tCANCEL")
            flat: true
            onClicked: dialog.close()
        }
        Button {
            objectName: "editGardenSave"
            text: qsTr("tSAVE")
            highlighted: true
            onClicked: {
                const edited = editState.save()
                if (!edited)
                    return
                dialog.close()
                dialog.saved(edited)
            }
        }
    }
}
