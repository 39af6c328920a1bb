// The form of a group of animals kept in a garden, new or edited: breed, nickname, count,
// females, year of birth, acquisition cost, the garden's own yearly amount and price of each
// product, its own cost and labour, and free custom categories. It only builds the record:
// "tADD" (also when editing) hands the whole GardenAnimal to `saved`, cancelling hands nothing.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Animals

Dialog {
    id: dialog
    objectName: "addGardenAnimalDialog"

    // An Animal value, the garden's id and, for an edit, the GardenAnimal value.
    property var animal
    property var gardenId: 0
    property var existing
    signal saved(var gardenAnimal)

    modal: true
    anchors.centerIn: parent
    width: Math.min(560, parent ? parent.width - 32 : 560)
    height: Math.min(implicitHeight, parent ? parent.height - 32 : implicitHeight)
    title: form.title
    padding: 16

    GardenAnimalForm {
        id: form
        animal: dialog.animal
        existing: dialog.existing
        gardenId: dialog.gardenId || 0
    }

    // The texts of the product rows and the categories while the dialog is open.
    ListModel { id: productRows }
    ListModel { id: moreInfoEntries }

    // Filled from the record the dialog is given (again should it be given another).
    function fillRows() {
        productRows.clear()
        for (const row of form.productRows)
            productRows.append(row)
        moreInfoEntries.clear()
        for (const entry of form.moreInfoEntries)
            moreInfoEntries.append(entry)
    }
    Component.onCompleted: fillRows()
    Connections {
        target: form
        function onInputChanged() { dialog.fillRows() }
    }

    function fieldTexts() {
        return {breedName: breedField.text, nickname: nicknameField.text, count: countField.text,
                femalesCount: femalesField.text, birthyear: birthyearField.text,
                acquisitionCost: acquisitionField.text, ownCostPerYear: ownCostField.text,
                ownLaborMinutes: ownLaborField.text}
    }
    // The roles of every row as a plain object, as C++ reads maps.
    function listOf(model, roles) {
        const rows = []
        for (let i = 0; i < model.count; ++i) {
            const row = {}
            for (const role of roles)
                row[role] = model.get(i)[role]
            rows.push(row)
        }
        return rows
    }
    function add() {
        dialog.saved(form.build(fieldTexts(), listOf(productRows, ["amountText", "priceText"]),
                                listOf(moreInfoEntries, ["key", "value"])))
        dialog.close()
    }

    // A field with its label above it; "whole" takes only digits, "decimal" digits, "." and ",".
    component LabeledField: ColumnLayout {
        id: labeled
        property string label
        property string kind: "text"
        property alias text: input.text
        property alias placeholderText: input.placeholderText
        signal textEdited(string text)
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 0
        Label {
            Layout.fillWidth: true
            text: labeled.label
            font.pixelSize: 11
            opacity: 0.7
            elide: Text.ElideRight
        }
        TextField {
            id: input
            objectName: labeled.objectName + "Input"
            Layout.fillWidth: true
            selectByMouse: true
            validator: labeled.kind === "whole" ? wholeDigits : labeled.kind === "decimal" ? decimalDigits : null
            inputMethodHints: labeled.kind === "whole" ? Qt.ImhDigitsOnly
                            : labeled.kind === "decimal" ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
            onTextEdited: labeled.textEdited(text)
        }
    }
    RegularExpressionValidator { id: wholeDigits; regularExpression: /[0-9]*/ }
    RegularExpressionValidator { id: decimalDigits; regularExpression: /[0-9.,]*/ }

    contentItem: Flickable {
        objectName: "addGardenAnimalScroll"
        implicitHeight: fields.implicitHeight
        contentHeight: fields.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { id: scrollBar; policy: ScrollBar.AsNeeded }

        ColumnLayout {
            id: fields
            // Clear of the scroll bar, which would take the taps on the buttons at the right.
            width: parent.width - 14
            spacing: 8

            LabeledField {
                id: breedField
                objectName: "breedNameField"
                label: qsTr("tBREED_NAME")
                text: form.initial.breedName
            }
            LabeledField {
                id: nicknameField
                objectName: "nicknameField"
                label: qsTr("tNICKNAME")
                text: form.initial.nickname
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                LabeledField {
                    id: countField
                    objectName: "countField"
                    kind: "whole"
                    label: qsTr("tCOUNT")
                    text: form.initial.count
                }
                LabeledField {
                    id: femalesField
                    objectName: "femalesCountField"
                    kind: "whole"
                    label: qsTr("tFEMALES_COUNT")
                    text: form.initial.femalesCount
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                LabeledField {
                    id: birthyearField
                    objectName: "birthyearField"
                    kind: "whole"
                    label: qsTr("tBIRTHYEAR")
                    text: form.initial.birthyear
                }
                LabeledField {
                    id: acquisitionField
                    objectName: "acquisitionCostField"
                    kind: "decimal"
                    label: qsTr("tACQUISITION_COST")
                    text: form.initial.acquisitionCost
                }
            }

            Label {
                objectName: "yieldAndPricesHeading"
                visible: form.hasProducts
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: qsTr("tYIELD_AND_PRICES")
                font.bold: true
                wrapMode: Text.WordWrap
            }
            Label {
                visible: form.hasProducts
                Layout.fillWidth: true
                text: qsTr("tLEAVE_EMPTY_FOR_DEFAULT")
                font.pixelSize: 11
                font.italic: true
                opacity: 0.7
                wrapMode: Text.WordWrap
            }
            // The rows stand in a Column: a layout of this Qt may read a destroyed row.
            Column {
                id: productColumn
                visible: form.hasProducts
                Layout.fillWidth: true
                spacing: 4
                Repeater {
                    model: productRows
                    RowLayout {
                        objectName: "productRow"
                        width: productColumn.width
                        spacing: 8
                        Label {
                            objectName: "productLabel"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 3
                            Layout.alignment: Qt.AlignBottom
                            bottomPadding: 12
                            text: model.label
                            elide: Text.ElideRight
                        }
                        LabeledField {
                            objectName: "productAmountField"
                            Layout.preferredWidth: 3
                            kind: "decimal"
                            label: qsTr("tYIELD")
                            placeholderText: model.amountHint
                            text: model.amountText
                            onTextEdited: text => productRows.setProperty(index, "amountText", text)
                        }
                        LabeledField {
                            objectName: "productPriceField"
                            Layout.preferredWidth: 2
                            kind: "decimal"
                            label: "€"
                            placeholderText: model.priceHint
                            text: model.priceText
                            onTextEdited: text => productRows.setProperty(index, "priceText", text)
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8
                spacing: 8
                LabeledField {
                    id: ownCostField
                    objectName: "ownCostPerYearField"
                    kind: "decimal"
                    label: qsTr("tOWN_COST_PER_YEAR")
                    text: form.initial.ownCostPerYear
                }
                LabeledField {
                    id: ownLaborField
                    objectName: "ownLaborMinutesField"
                    kind: "whole"
                    label: qsTr("tOWN_LABOR_MINUTES")
                    text: form.initial.ownLaborMinutes
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8
                Label {
                    Layout.fillWidth: true
                    text: qsTr("tCUSTOM_CATEGORIES")
                    font.bold: true
                    wrapMode: Text.WordWrap
                }
                CustomIconButton {
                    objectName: "addCustomCategoryButton"
                    iconName: "add"
                    tooltipKey: "tADD_CUSTOM_CATEGORY"
                    onClicked: moreInfoEntries.append({key: "", value: ""})
                }
            }
            Column {
                id: moreInfoColumn
                Layout.fillWidth: true
                spacing: 4
                Repeater {
                    model: moreInfoEntries
                    RowLayout {
                        objectName: "customCategoryRow"
                        width: moreInfoColumn.width
                        spacing: 8
                        LabeledField {
                            objectName: "categoryNameField"
                            Layout.preferredWidth: 4
                            label: qsTr("tCATEGORY_NAME")
                            text: model.key
                            onTextEdited: text => moreInfoEntries.setProperty(index, "key", text)
                        }
                        LabeledField {
                            objectName: "categoryValueField"
                            Layout.preferredWidth: 5
                            label: qsTr("tCATEGORY_VALUE")
                            text: model.value
                            onTextEdited: text => moreInfoEntries.setProperty(index, "value", text)
                        }
                        CustomIconButton {
                            objectName: "deleteCategoryButton"
                            iconName: "delete"
                            tooltipKey: "tDELETE"
                            onClicked: moreInfoEntries.remove(index)
                        }
                    }
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "cancelGardenAnimalButton"
            text: qsTr("tCANCEL")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "addGardenAnimalButton"
            text: qsTr("tADD")
            flat: true
            onClicked: dialog.add()
        }
    }
}
