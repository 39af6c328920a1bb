// The add-plant modal: the planting details of a catalogue plant in a garden (adding) or
// of a garden plant (changing), with presets, automatic age and crown width, copies and
// duplicates, and custom categories. Enter saves, Escape closes.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.GardenPlant

Dialog {
    id: dialog
    objectName: "plantDetailsDialog"

    // What PlantDetailsModal was given.
    property var options: ({})
    property var done: null
    property var savedPlant: null
    readonly property alias form: form

    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: Math.min((parent ? parent.width : 800) * 0.9, 600)
    height: (parent ? parent.height : 800) * 0.9
    title: form.plantName
    padding: 12
    onClosed: if (dialog.done) dialog.done(dialog.savedPlant)
    Component.onCompleted: {
        if (!form.openWith(dialog.options)) {
            SnackBars.show(qsTr(form.openFailure()), "error")
            Qt.callLater(dialog.close)
        }
    }

    PlantDetailsForm {
        id: form
        onBuilt: plant => { if (dialog.options.onSave) dialog.options.onSave(plant) }
        onCloseWith: plant => {
            dialog.savedPlant = plant
            dialog.close()
        }
    }

    function trySave() {
        if (!form.saving)
            form.save()
    }

    component ErrorText: Label {
        property string key
        visible: key !== ""
        Layout.fillWidth: true
        text: key !== "" ? qsTr(key) : ""
        color: Material.color(Material.Red)
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
    // A labelled one-line field; `edited` gets every text the user types.
    component FormField: RowLayout {
        id: field
        property string labelKey
        property string tooltipKey
        property string value
        property alias input: input
        signal edited(string text)
        Layout.fillWidth: true
        spacing: 8
        InfoHeader {
            Layout.preferredWidth: 120
            Layout.maximumWidth: 120
            labelKey: field.labelKey
            tooltipKey: field.tooltipKey
        }
        TextField {
            id: input
            objectName: field.objectName + "Input"
            Layout.fillWidth: true
            text: field.value
            selectByMouse: true
            onTextEdited: {
                field.edited(text)
                // The form may have filtered the text: show its own.
                text = Qt.binding(() => field.value)
            }
            onAccepted: dialog.trySave()
        }
    }
    component CheckRow: RowLayout {
        id: check
        property string labelKey
        property string tooltipKey
        property bool checked
        signal toggled(bool value)
        Layout.fillWidth: true
        CheckBox {
            objectName: check.objectName + "Box"
            checked: check.checked
            onToggled: check.toggled(checked)
        }
        InfoHeader {
            Layout.fillWidth: true
            labelKey: check.labelKey
            tooltipKey: check.tooltipKey
        }
    }
    component Counter: ColumnLayout {
        id: counter
        property string labelKey
        property string tooltipKey
        property string value
        signal edited(string text)
        spacing: 4
        InfoHeader {
            Layout.fillWidth: true
            labelKey: counter.labelKey
            tooltipKey: counter.tooltipKey
        }
        TextField {
            objectName: counter.objectName + "Input"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 80
            horizontalAlignment: TextInput.AlignHCenter
            inputMethodHints: Qt.ImhDigitsOnly
            text: counter.value
            onTextEdited: {
                counter.edited(text)
                text = Qt.binding(() => counter.value)
            }
            onAccepted: dialog.trySave()
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: scroller.width - 12
            spacing: 8

            Rectangle {
                objectName: "futureEditWarning"
                visible: form.futureModeActive && form.editMode
                Layout.fillWidth: true
                implicitHeight: warning.implicitHeight + 16
                radius: 8
                color: "#FFF3E0"
                border.color: "#FB8C00"
                RowLayout {
                    id: warning
                    x: 8
                    y: 8
                    width: parent.width - 16
                    Label {
                        text: "warning"
                        font.family: "Material Icons"
                        font.pixelSize: 24
                        color: "#FB8C00"
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Label {
                            Layout.fillWidth: true
                            text: qsTr("tWARNING_EDIT_IN_FUTURE")
                            font.bold: true
                            wrapMode: Text.Wrap
                            color: "#E65100"
                        }
                        Label {
                            Layout.fillWidth: true
                            text: qsTr("tWARNING_FUTURE_CHECK_IT")
                            wrapMode: Text.Wrap
                            color: "#E65100"
                        }
                    }
                }
            }
            Label {
                objectName: "plantAlreadyInGarden"
                visible: form.showQuestionText
                Layout.fillWidth: true
                text: qsTr("tPLANTALREADYINGARDEN")
                wrapMode: Text.Wrap
            }
            Label {
                visible: form.showQuestionText
                Layout.fillWidth: true
                text: qsTr("tALTERPLANTATIONDETAILS")
                wrapMode: Text.Wrap
            }

            Label {
                text: qsTr("tPRESET_SELECTION")
                font.weight: Font.Medium
            }
            RowLayout {
                Layout.fillWidth: true
                Label { text: qsTr("tPRESET_EXISTING_STOCK"); Layout.fillWidth: true; horizontalAlignment: Text.AlignRight; wrapMode: Text.Wrap }
                Switch {
                    objectName: "presetSwitch"
                    checked: form.presetPurchased
                    onToggled: form.presetPurchased = checked
                }
                Label { text: qsTr("tPRESET_PURCHASED"); Layout.fillWidth: true; wrapMode: Text.Wrap }
            }
            MenuSeparator { Layout.fillWidth: true }

            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                Counter {
                    objectName: "copiesCounter"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    labelKey: "tQUANTITY_COPIES"
                    tooltipKey: "tCOPIES_EDIT_TOOLTIP"
                    value: form.copiesText
                    onEdited: text => form.copiesEdited(text)
                }
                Counter {
                    objectName: "duplicatesCounter"
                    visible: !form.editMode
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    labelKey: "tCREATE_DUPLICATES"
                    tooltipKey: "tDUPLICATES_EDIT_TOOLTIP"
                    value: form.duplicatesText
                    onEdited: text => form.duplicatesEdited(text)
                }
            }
            ErrorText { objectName: "copiesError"; key: form.copiesError }
            ErrorText { objectName: "quantityError"; key: form.quantityError }

            FormField {
                objectName: "variantField"
                labelKey: "tVARIANT_OR_NICKNAME"
                tooltipKey: "tVARIANT_EDIT_TOOLTIP"
                value: form.variantText
                onEdited: text => form.variantEdited(text)
            }
            ErrorText { objectName: "nicknameError"; key: form.nicknameError }

            CheckBox {
                objectName: "ageFromTrunkBox"
                text: qsTr("tAGE_FROM_TRUNK_DIAMETER")
                font.pixelSize: 12
                Material.foreground: "grey"
                checked: form.presetFromBhd
                onToggled: form.presetFromBhd = checked
            }
            FormField {
                objectName: "bhdField"
                visible: form.presetFromBhd
                labelKey: "tTRUNK_DIAMETER_IN_CM"
                tooltipKey: "tTRUNK_DIAMETER_BHD_TOOLTIP"
                value: form.bhdText
                onEdited: text => form.bhdEdited(text)
            }
            ErrorText { objectName: "bhdError"; key: form.bhdError }

            RowLayout {
                Layout.fillWidth: true
                FormField {
                    objectName: "ageField"
                    labelKey: "tAGE_IN_YEARS"
                    tooltipKey: "tAGE_EDIT_TOOLTIP"
                    value: form.ageText
                    onEdited: text => form.ageEdited(text)
                }
                Switch {
                    objectName: "autoAgeSwitch"
                    checked: form.autoAgeEnabled
                    onToggled: form.autoAgeEnabled = checked
                }
            }
            ErrorText { objectName: "ageError"; key: form.ageError }
            Label {
                objectName: "autoModeNote"
                visible: form.autoAgeEnabled || form.autoWidthEnabled
                Layout.fillWidth: true
                text: form.autoAgeEnabled ? qsTr("tAGE_AUTO_MODE_ACTIVE") : qsTr("tWIDTH_AUTO_MODE_ACTIVE")
                font.pixelSize: 12
                color: "grey"
                wrapMode: Text.Wrap
            }
            FormField {
                objectName: "widthField"
                labelKey: "tWIDTH_IN_M"
                tooltipKey: "tWIDTH_EDIT_TOOLTIP"
                value: form.widthText
                onEdited: text => form.widthEdited(text)
            }
            ErrorText { objectName: "widthError"; key: form.widthError }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                InfoHeader {
                    Layout.preferredWidth: 95
                    Layout.maximumWidth: 95
                    labelKey: "tLAYER"
                    tooltipKey: "LAYER_EDIT_TOOLTIP"
                }
                CategoryLayerDropdown {
                    objectName: "layerChoice"
                    Layout.fillWidth: true
                    values: form.layerLetters()
                    selected: form.selectedLayer
                    onChosen: value => form.selectedLayer = value
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                InfoHeader {
                    Layout.preferredWidth: 95
                    Layout.maximumWidth: 95
                    labelKey: "tPLANTSTATUS"
                    tooltipKey: "PLANTSTATUS_EDIT_TOOLTIP"
                }
                ComboBox {
                    id: statusChoice
                    objectName: "statusChoice"
                    Layout.fillWidth: true
                    readonly property var names: form.statusNames()
                    model: names
                    currentIndex: names.indexOf(form.selectedStatus)
                    displayText: qsTr("tPLANTSTATUS_" + form.selectedStatus)
                    delegate: ItemDelegate {
                        width: statusChoice.width
                        text: qsTr("tPLANTSTATUS_" + modelData)
                        highlighted: statusChoice.highlightedIndex === index
                    }
                    onActivated: index => form.selectedStatus = names[index]
                }
            }
            FormField {
                objectName: "futureEventField"
                visible: form.selectedStatus === "idea" || form.selectedStatus === "idea_of_removal"
                labelKey: "tFUTUREEVENT"
                tooltipKey: "tFUTUREEVENT_TOOLTIP"
                value: form.futureEventText
                onEdited: text => form.futureEventText = text
            }

            CheckRow {
                objectName: "sublayerRow"
                labelKey: "tIS_SUBLAYER_POSSIBLE"
                tooltipKey: "tIS_SUBLAYER_POSSIBLE_EDIT_TOOLTIP"
                checked: form.sublayerPossible
                onToggled: value => form.sublayerPossible = value
            }
            CheckRow {
                objectName: "plantationOptionalRow"
                labelKey: "tIS_PLANTATION_OPTIONAL"
                tooltipKey: "ttIS_PLANTATION_OPTIONAL_TOOLTIP"
                checked: form.plantationOptional
                onToggled: value => form.plantationOptional = value
            }
            CheckRow {
                objectName: "hedgeRow"
                labelKey: "tIS_HEDGE"
                tooltipKey: "tIS_HEDGE_EDIT_TOOLTIP"
                checked: form.isHedgeState
                onToggled: value => form.isHedgeState = value
            }
            ColumnLayout {
                visible: form.isHedgeState
                Layout.fillWidth: true
                spacing: 4
                InfoHeader {
                    Layout.fillWidth: true
                    labelKey: "tHEDGE_LENGTH_IN_M"
                    tooltipKey: "tHEDGE_LENGTH_EDIT_TOOLTIP"
                }
                TextField {
                    objectName: "hedgeLengthInput"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 80
                    horizontalAlignment: TextInput.AlignHCenter
                    text: form.hedgeLengthText
                    onTextEdited: {
                        form.hedgeLengthEdited(text)
                        text = Qt.binding(() => form.hedgeLengthText)
                        cursorPosition = length
                    }
                    onAccepted: dialog.trySave()
                }
            }

            CustomExpansionTile {
                id: details
                objectName: "additionalDetails"
                Layout.fillWidth: true
                title: qsTr("tADDITIONAL_DETAILS")
                ColumnLayout {
                    width: parent.width
                    spacing: 8
                    FormField { objectName: "heightField"; labelKey: "tHEIGHT_IN_M"; tooltipKey: "tHEIGHT_EDIT_TOOLTIP"; value: form.heightText; onEdited: text => form.heightText = text }
                    FormField { objectName: "maxHeightField"; labelKey: "tMAX_HEIGHT_IN_M"; tooltipKey: "tMAX_HEIGHT_EDIT_TOOLTIP"; value: form.maxHeightText; onEdited: text => form.maxHeightText = text }
                    FormField { objectName: "maxWidthField"; labelKey: "tMAX_WIDTH_IN_M"; tooltipKey: "tMAX_WIDTH_EDIT_TOOLTIP"; value: form.maxWidthText; onEdited: text => form.maxWidthText = text }
                    FormField { objectName: "trunkDiameterField"; labelKey: "tTRUNK_DIAMETER_IN_CM"; tooltipKey: "tTRUNK_DIAMETER_EDIT_TOOLTIP"; value: form.trunkDiameterText; onEdited: text => form.trunkDiameterText = text }
                    FormField { objectName: "realYieldField"; labelKey: "tREAL_YIELD_IN_KG"; tooltipKey: "tREAL_YIELD_EDIT_TOOLTIP"; value: form.realYieldText; onEdited: text => form.realYieldText = text }
                    FormField { objectName: "harvestPriceField"; labelKey: "tHARVEST_PRICE_PER_KG"; tooltipKey: "tHARVEST_PRICE_EDIT_TOOLTIP"; value: form.harvestPriceText; onEdited: text => form.harvestPriceText = text }
                    MenuSeparator { Layout.fillWidth: true }
                    Label {
                        text: qsTr("tCUSTOM_CATEGORIES")
                        font.weight: Font.Medium
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("tCUSTOM_CATEGORIES_EXPLANATION")
                        color: "grey"
                        font.pixelSize: 12
                        wrapMode: Text.Wrap
                    }
                    // The rows stand in a Column: a layout of this Qt may still read a row a new
                    // model has just destroyed when its size changes before its next polish.
                    Column {
                        id: moreInfoRows
                        Layout.fillWidth: true
                        spacing: 8
                        visible: moreInfoRepeater.count > 0
                        Repeater {
                            id: moreInfoRepeater
                            model: form.moreInfoEntries
                            RowLayout {
                                objectName: "moreInfoRow"
                                width: moreInfoRows.width
                                spacing: 6
                                TextField {
                                    objectName: "moreInfoKey"
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 4
                                    placeholderText: qsTr("tCATEGORY_NAME")
                                    text: modelData.key
                                    onTextEdited: form.setMoreInfoKey(index, text)
                                }
                                TextField {
                                    objectName: "moreInfoValue"
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 5
                                    placeholderText: qsTr("tCATEGORY_VALUE")
                                    text: modelData.value
                                    onTextEdited: form.setMoreInfoValue(index, text)
                                }
                                ToolButton {
                                    objectName: "moreInfoDelete"
                                    text: "delete_outline"
                                    font.family: "Material Icons"
                                    font.capitalization: Font.MixedCase
                                    font.pixelSize: 22
                                    Material.foreground: Material.color(Material.Red)
                                    hoverEnabled: true
                                    ToolTip.visible: hovered
                                    ToolTip.text: qsTr("tDELETE")
                                    onClicked: form.removeMoreInfoEntry(index)
                                }
                            }
                        }
                    }
                    Button {
                        objectName: "addCustomCategory"
                        flat: true
                        text: "+  " + qsTr("tADD_CUSTOM_CATEGORY")
                        onClicked: form.addMoreInfoEntry()
                    }
                }
            }
        }
    }

    footer: ColumnLayout {
        spacing: 0
        DialogButtonBox {
            Layout.fillWidth: true
            Button {
                objectName: "plantDetailsClose"
                text: qsTr("tCLOSE")
                flat: true
                onClicked: dialog.close()
            }
            Button {
                objectName: "plantDetailsSave"
                text: form.editMode ? qsTr("tUPDATE") : qsTr("tADD")
                highlighted: true
                enabled: !form.saving
                onClicked: dialog.trySave()
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            ErrorText { objectName: "copiesErrorBelow"; key: form.copiesError }
            ErrorText { objectName: "quantityErrorBelow"; key: form.quantityError }
            ErrorText { objectName: "widthErrorBelow"; key: form.widthError }
        }
    }
}
