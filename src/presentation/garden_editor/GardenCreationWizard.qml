// The guided way to a new garden: a sheet of seven steps (name; size and position; zone;
// soil; fertility and pH; type, biomes and active flag; visibility), every value with a
// default, and the garden created from any step. Esc and the mouse's back button go one
// step back; an outside click does not close it.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Neighbours
import Hortana.GardenEditor
import Hortana.Positions

Popup {
    id: sheet
    objectName: "gardenCreationWizard"

    readonly property GardenCreationWizardState wizard: wizardState
    readonly property GardenForm form: wizardState.form
    readonly property var titles: ["tGARDENNAME", "tGARDEN_SIZE", "tHARDINESS_ZONE", "tSOIL_SETTINGS",
                                   "tSOIL_FERTILITY_PH", "tGARDEN_TYPE_AND_BIOME", "tGARDEN_VISIBILITY"]
    readonly property bool lastStep: wizardState.currentStep === wizardState.stepCount - 1

    modal: true
    closePolicy: Popup.NoAutoClose
    width: parent ? Math.min(parent.width, 960) : 960
    height: parent ? parent.height * 0.95 : 760
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    padding: 0

    GardenCreationWizardState {
        id: wizardState
        onFinished: sheet.close()
    }

    // The system back: refused while creating, a step back after the first, else ask.
    function systemBack() {
        if (wizardState.creating)
            return
        if (!wizardState.back())
            askToLeave()
    }
    function askToLeave() {
        exitWarning.open()
    }

    background: Rectangle {
        color: sheet.Material.dialogColor
        radius: 16
        // Only the top corners are rounded.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 16
            color: parent.color
        }
    }


    component GlyphButton: Button {
        id: glyphButton
        property string glyph
        property bool glyphAfter: false
        font.capitalization: Font.MixedCase
        contentItem: Row {
            spacing: 6
            layoutDirection: glyphButton.glyphAfter ? Qt.RightToLeft : Qt.LeftToRight
            Label {
                font.family: "Material Icons"
                font.pixelSize: 18
                text: glyphButton.glyph
                color: glyphButton.highlighted ? "white" : glyphButton.Material.foreground
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                text: glyphButton.text
                font: glyphButton.font
                color: glyphButton.highlighted ? "white" : glyphButton.Material.foreground
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    component Hint: Label {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
    }

    focus: true

    contentItem: Item {
        // The system back: Esc or the back key, from any field that leaves them alone.
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
                event.accepted = true
                sheet.systemBack()
            }
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.BackButton
            onClicked: sheet.systemBack()
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            visible: !wizardState.creating

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 8
                Layout.topMargin: 8
                Label {
                    objectName: "wizardTitle"
                    Layout.fillWidth: true
                    text: qsTr(sheet.titles[wizardState.currentStep])
                    font.pixelSize: 20
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                ToolButton {
                    objectName: "wizardClose"
                    text: "close"
                    font.family: "Material Icons"
                    font.pixelSize: 22
                    font.capitalization: Font.MixedCase
                    onClicked: sheet.askToLeave()
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: Qt.rgba(0, 0, 0, 0.12)
            }

            SwipeView {
                id: pages
                objectName: "wizardPages"
                Layout.fillWidth: true
                Layout.fillHeight: true
                interactive: false
                clip: true
                currentIndex: wizardState.currentStep
                // The default list of a SwipeView, sliding its pages over 320 ms.
                contentItem: ListView {
                    model: pages.contentModel
                    interactive: false
                    currentIndex: pages.currentIndex
                    spacing: pages.spacing
                    orientation: pages.orientation
                    snapMode: ListView.SnapOneItem
                    boundsBehavior: Flickable.StopAtBounds
                    highlightRangeMode: ListView.StrictlyEnforceRange
                    preferredHighlightBegin: 0
                    preferredHighlightEnd: 0
                    highlightMoveDuration: 320
                }

                WizardStepPage {
                    Hint { text: qsTr("tGARDENNAME_HINT") }
                    TextField {
                        objectName: "wizardName"
                        Layout.fillWidth: true
                        placeholderText: qsTr("tENTERGARDENNAME")
                        selectByMouse: true
                        onTextEdited: sheet.form.name = text
                        onAccepted: wizardState.next()
                    }
                }
                WizardStepPage {
                    id: sizePage
                    Hint { text: qsTr("tGARDENSIZE_HINT") }
                    GardenSizeSlider {
                        Layout.fillWidth: true
                        size: sheet.form.size
                        onReported: value => sheet.form.size = value
                    }
                    Hint { text: qsTr("tGARDENPOSITION_HINT") }
                    GardenPositionTile {
                        id: boundaryTile
                        Layout.fillWidth: true
                        // A corner set grows the editor (its figures, a new button): its buttons
                        // stay in view instead of sliding under the step dots.
                        onImplicitHeightChanged: {
                            if (editor.drawing || editor.mapPoints.length > 0)
                                Qt.callLater(() => sizePage.showBottomOf(boundaryTile))
                        }
                        gardenGeoData: sheet.form.geoData
                        gardenName: sheet.form.name
                        allowFullscreen: true
                        initialCenter: ({latitude: wizardState.startLatitude, longitude: wizardState.startLongitude})
                        initialZoom: wizardState.startZoom
                        onSaved: result => { if (result) sheet.form.applyBoundary(result) }
                    }
                    Hint { text: qsTr("tGARDENSIZE_HINT2") }
                }
                WizardStepPage {
                    Hint { text: qsTr("tHARDNIESS_ZONE_HINT") }
                    HardinessGardenSlider {
                        Layout.fillWidth: true
                        zone: sheet.form.hardinessZone
                        onReported: value => sheet.form.hardinessZone = Math.floor(value)
                    }
                }
                WizardStepPage {
                    Hint { text: qsTr("tSOIL_HINT") }
                    SoilTypeSelectorSingle {
                        Layout.fillWidth: true
                        soilType: sheet.form.soilType
                        onReported: code => sheet.form.soilType = code
                    }
                    SoilConditionSelectorMulti {
                        Layout.fillWidth: true
                        conditions: sheet.form.soilConditions
                        onReported: codes => sheet.form.soilConditions = codes
                    }
                }
                WizardStepPage {
                    Hint { text: qsTr("tSOIL_FERTILITY_PH_HINT") }
                    SoilFertilitySlider {
                        Layout.fillWidth: true
                        level: sheet.form.soilFertility
                        onReported: value => sheet.form.soilFertility = value
                    }
                    PhValueSlider {
                        Layout.fillWidth: true
                        phValue: sheet.form.phValue
                        onReported: value => sheet.form.phValue = value
                    }
                }
                WizardStepPage {
                    Hint { text: qsTr("tGARDEN_TYPE_HINT") }
                    GardenTypeComboBox {
                        Layout.fillWidth: true
                        gardenType: sheet.form.gardenType
                        onChosen: name => sheet.form.gardenType = name
                    }
                    Hint { text: qsTr("tBIOME_HINT") }
                    BiomeTileRow {
                        Layout.fillWidth: true
                        selected: sheet.form.landscapeTypes
                        onToggled: code => sheet.form.toggleLandscape(code)
                    }
                    Hint { text: qsTr("tACTIVE_HINT") }
                    CheckBox {
                        objectName: "activeCheck"
                        text: qsTr("tACTIVE")
                        checked: sheet.form.isActive
                        onToggled: sheet.form.isActive = checked
                    }
                }
                WizardStepPage {
                    Hint { text: qsTr("tGARDEN_VISIBILITY_HINT") }
                    VisibilityComboBox {
                        Layout.fillWidth: true
                        visibility: sheet.form.publicVisibility
                        onChosen: code => sheet.form.publicVisibility = code
                    }
                    PublicGardenBlock {
                        Layout.fillWidth: true
                        visible: !sheet.form.isPrivate
                        form: sheet.form
                        onCountryRequested: GardenEditors.pickCountry(Overlay.overlay, sheet.form)
                    }
                }
            }

            // The step marks, the step count and the buttons.
            ColumnLayout {
                Layout.fillWidth: true
                Layout.margins: 12
                spacing: 6
                Row {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 6
                    Repeater {
                        model: wizardState.stepCount
                        Rectangle {
                            objectName: "wizardStepMark" + index
                            height: 8
                            radius: 4
                            width: index === wizardState.currentStep ? 22 : 8
                            color: index === wizardState.currentStep ? sheet.Material.primary
                                 : index < wizardState.currentStep ? Qt.rgba(sheet.Material.primary.r, sheet.Material.primary.g, sheet.Material.primary.b, 0.45)
                                 : Qt.rgba(sheet.Material.hintTextColor.r, sheet.Material.hintTextColor.g, sheet.Material.hintTextColor.b, 0.3)
                            Behavior on width { NumberAnimation { duration: 250 } }
                            Behavior on color { ColorAnimation { duration: 250 } }
                        }
                    }
                }
                Label {
                    objectName: "wizardStepOf"
                    Layout.alignment: Qt.AlignHCenter
                    text: I18n.format(qsTr("tWIZARD_STEP_OF"),
                                      {current: String(wizardState.currentStep + 1), total: String(wizardState.stepCount)})
                    opacity: 0.7
                }
                RowLayout {
                    Layout.fillWidth: true
                    GlyphButton {
                        objectName: "wizardBack"
                        flat: true
                        text: wizardState.currentStep === 0 ? qsTr("cancel") : qsTr("back")
                        glyph: wizardState.currentStep === 0 ? "close" : "arrow_back"
                        onClicked: {
                            if (!wizardState.back())
                                sheet.askToLeave()
                        }
                    }
                    Item { Layout.fillWidth: true }
                    Button {
                        objectName: "wizardSkip"
                        visible: !sheet.lastStep
                        flat: true
                        text: qsTr("tSKIP")
                        font.capitalization: Font.MixedCase
                        onClicked: skipDialog.open()
                    }
                    GlyphButton {
                        objectName: "wizardNext"
                        highlighted: true
                        glyphAfter: !sheet.lastStep
                        text: sheet.lastStep ? qsTr("tWIZARD_CREATE_NOW") : qsTr("next")
                        glyph: sheet.lastStep ? "check" : "arrow_forward"
                        onClicked: wizardState.next()
                    }
                }
            }
        }

        // The waiting screen while the garden is created.
        ColumnLayout {
            objectName: "wizardCreating"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 480)
            visible: wizardState.creating
            spacing: 16
            Item {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 92
                Layout.preferredHeight: 92
                BusyIndicator {
                    anchors.fill: parent
                    running: wizardState.creating
                    Material.accent: sheet.Material.primary
                }
                Label {
                    anchors.centerIn: parent
                    font.family: "Material Icons"
                    font.pixelSize: 36
                    color: sheet.Material.primary
                    text: "local_florist"
                }
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("tWIZARD_CREATING_TITLE")
                font.pixelSize: 22
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("tWIZARD_CREATING_HINT")
                color: "grey"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }

    Dialog {
        id: exitWarning
        objectName: "wizardExitWarning"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: parent && parent.width > 0 ? Math.min(parent.width - 32, 400) : 400
        modal: true
        title: qsTr("tDISCARD_GARDEN_TITLE")
        contentItem: Label {
            wrapMode: Text.Wrap
            text: qsTr("tDISCARD_GARDEN_TEXT")
        }
        footer: DialogButtonBox {
            Button {
                objectName: "wizardStay"
                text: qsTr("tSTAY")
                flat: true
                onClicked: exitWarning.close()
            }
            Button {
                objectName: "wizardDiscard"
                text: qsTr("tDISCARD")
                flat: true
                onClicked: { exitWarning.close(); sheet.close() }
            }
        }
    }

    Dialog {
        id: skipDialog
        objectName: "wizardSkipDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        // Until the overlay has its size the dialog keeps its own width: a wrapped
        // text measured at a width below zero would feed its height back into it.
        width: parent && parent.width > 0 ? Math.min(parent.width - 32, 400) : 400
        modal: true
        title: qsTr("tWIZARD_SKIP_TITLE")
        contentItem: Label {
            wrapMode: Text.Wrap
            text: qsTr("tWIZARD_SKIP_TEXT")
        }
        footer: DialogButtonBox {
            Button {
                objectName: "wizardSkipCancel"
                text: qsTr("cancel")
                flat: true
                onClicked: skipDialog.close()
            }
            Button {
                objectName: "wizardSkipCreate"
                text: qsTr("tWIZARD_CREATE_NOW")
                highlighted: true
                onClicked: { skipDialog.close(); wizardState.createGarden() }
            }
        }
    }
}
