// Identifying a plant from photos: photos picked from the files or taken with the camera,
// each with the plant part it shows, sent for identification, the ranked species as result
// cards, and one of them added to a garden through the add-to-garden sheet.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Discover
import Hortana.SearchResults
import Hortana.AddPlants

Page {
    id: page
    objectName: "plantIdentifierScreen"

    property string routeName
    property var routeArgs: ({})
    property string routePath
    readonly property alias model: model
    readonly property alias picker: picker

    PlantIdentifierScreenModel {
        id: model
        onAddToGardenRequested: plant => ResultSheets.openAddToGarden(page, plant)
        onResultsShown: Qt.callLater(page.scrollToResults)
    }
    Component.onDestruction: model.close()

    ImagePicker {
        id: picker
        onPicked: paths => model.addPicked(paths)
        onFailed: (source, error) => model.pickFailed(source, error)
    }

    function openSourceChooser() {
        Dialogs.open(sourceChooser, page, {})
    }
    function takePhoto() {
        if (picker.cameraAvailable)
            picker.pickFromCamera()
        else
            model.pickFailed("camera", qsTr("tNO_CAMERA_HERE"))
    }
    // Brings the cards' top into view when it lies outside it; the way back to picking
    // above them stays in view where it can.
    function scrollToResults() {
        if (!results.visible)
            return
        const top = results.y + content.y
        if (top >= scroller.contentY && top <= scroller.contentY + scroller.height - 120)
            return
        scrollAnimation.to = Math.max(0, Math.min(top - 72, scroller.contentHeight - scroller.height))
        scrollAnimation.restart()
    }

    header: ToolBar {
        Material.background: AppRoot.theme.strongAccent
        Material.foreground: AppRoot.theme.onStrongAccent
        implicitHeight: Math.max(56, titles.implicitHeight + 12)
        RowLayout {
            anchors.fill: parent
            BackArrow { objectName: "identifierBack" }
            ColumnLayout {
                id: titles
                Layout.fillWidth: true
                Layout.leftMargin: 12
                spacing: 0
                Label {
                    objectName: "identifierTitle"
                    Layout.fillWidth: true
                    text: qsTr("tPLANT_IDENTIFICATION")
                    font.pixelSize: 20
                    elide: Label.ElideRight
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("tUPLOAD_OR_CAPTURE_PLANT_PHOTOS")
                    font.pixelSize: 13
                    opacity: 0.85
                    elide: Label.ElideRight
                }
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "identifierScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        NumberAnimation {
            id: scrollAnimation
            target: scroller
            property: "contentY"
            duration: 600
            easing.type: Easing.InOutQuad
        }

        ColumnLayout {
            id: content
            x: (scroller.width - width) / 2
            y: 24
            width: Math.min(scroller.width - 32, 720)
            spacing: 16

            Button {
                objectName: "newIdentification"
                visible: !model.showUpload
                Layout.fillWidth: true
                onClicked: {
                    scrollAnimation.stop()
                    scroller.contentY = 0
                    model.newIdentification()
                }
                contentItem: RowLayout {
                    spacing: 8
                    Item { Layout.fillWidth: true }
                    Label { text: "refresh"; font.family: "Material Icons"; font.pixelSize: 20; font.capitalization: Font.MixedCase; color: page.Material.accent }
                    Label { text: qsTr("tNEW_IDENTIFICATION"); color: page.Material.accent; elide: Label.ElideRight; Layout.maximumWidth: content.width - 80 }
                    Item { Layout.fillWidth: true }
                }
            }

            // Picking.
            Pane {
                objectName: "uploadPanel"
                visible: model.showUpload
                Layout.fillWidth: true
                padding: 20
                background: Rectangle {
                    radius: 12
                    color: Qt.rgba(page.Material.accent.r, page.Material.accent.g, page.Material.accent.b, 0.08)
                    border.color: page.Material.accent
                    border.width: 1
                }
                ColumnLayout {
                    width: parent.width
                    spacing: 6
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: "add_a_photo"
                        font.family: "Material Icons"
                        font.pixelSize: 48
                        font.capitalization: Font.MixedCase
                        color: page.Material.accent
                    }
                    Label {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("tADD_PHOTOS")
                        font.pixelSize: 18
                        font.bold: true
                        wrapMode: Text.Wrap
                    }
                    Label {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("tTAP_TO_CHOOSE_FROM_GALLERY_OR_USE_CAMERA")
                        wrapMode: Text.Wrap
                        color: page.Material.hintTextColor
                    }
                }
                TapHandler { onTapped: page.openSourceChooser() }
            }

            PlantImageList {
                objectName: "plantImageList"
                visible: model.showUpload && model.count > 0
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight, 250)
                images: model.images
                organs: model.organs
                onRemove: index => model.removeAt(index)
                onOrganChosen: (index, organ) => model.setOrgan(index, organ)
            }

            ColumnLayout {
                objectName: "noImagesNotice"
                visible: model.showUpload && model.count === 0
                Layout.fillWidth: true
                spacing: 6
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: "photo_library"
                    font.family: "Material Icons"
                    font.pixelSize: 64
                    font.capitalization: Font.MixedCase
                    color: page.Material.hintTextColor
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("tNO_IMAGES_SELECTED")
                    font.pixelSize: 16
                    wrapMode: Text.Wrap
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("tSELECT_MULTIPLE_IMAGES_FROM_DIFFERENT_ANGLES_FOR_BETTER_IDENTIFICATION")
                    wrapMode: Text.Wrap
                    color: page.Material.hintTextColor
                }
            }

            // The identify area.
            Item {
                objectName: "identifyArea"
                visible: model.showUpload && model.count > 0
                Layout.fillWidth: true
                implicitHeight: model.loading ? progress.implicitHeight : identify.implicitHeight

                Pane {
                    id: progress
                    objectName: "identifyProgress"
                    visible: model.loading
                    width: parent.width
                    padding: 16
                    background: Rectangle { radius: 12; color: Qt.rgba(0, 0, 0, 0.05) }
                    ColumnLayout {
                        width: parent.width
                        spacing: 12
                        ProgressBar { Layout.fillWidth: true; indeterminate: model.loading }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            Label {
                                text: "eco"
                                font.family: "Material Icons"
                                font.pixelSize: 22
                                font.capitalization: Font.MixedCase
                                color: page.Material.accent
                            }
                            Label {
                                objectName: "identifyStatus"
                                Layout.fillWidth: true
                                text: qsTr(model.statusKey)
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
                Button {
                    id: identify
                    objectName: "identifyButton"
                    visible: !model.loading
                    width: parent.width
                    highlighted: true
                    onClicked: model.submit()
                    contentItem: RowLayout {
                        spacing: 8
                        Item { Layout.fillWidth: true }
                        Label { text: "search"; font.family: "Material Icons"; font.pixelSize: 20; font.capitalization: Font.MixedCase; color: "white" }
                        Label { text: qsTr("tIDENTIFY_PLANT"); color: "white"; elide: Label.ElideRight; Layout.maximumWidth: content.width - 80 }
                        Item { Layout.fillWidth: true }
                    }
                }
            }

            ResultCardsWidget {
                id: results
                objectName: "identificationResults"
                visible: model.hasResults
                Layout.fillWidth: true
                results: model.results
                selectedName: model.selectedName
                adding: model.adding
                onAdd: name => model.addPlant(name)
            }
        }
    }

    Component {
        id: sourceChooser
        Drawer {
            id: sheet
            objectName: "photoSourceSheet"
            edge: Qt.BottomEdge
            modal: true
            width: parent ? parent.width : 480
            height: chooserColumn.implicitHeight + 24
            ColumnLayout {
                id: chooserColumn
                anchors.fill: parent
                anchors.margins: 12
                spacing: 0
                ItemDelegate {
                    objectName: "chooseFromGallery"
                    Layout.fillWidth: true
                    text: qsTr("tCHOOSE_FROM_GALLERY")
                    icon.source: ""
                    contentItem: RowLayout {
                        spacing: 16
                        Label { text: "photo_library"; font.family: "Material Icons"; font.pixelSize: 24; font.capitalization: Font.MixedCase }
                        Label { text: qsTr("tCHOOSE_FROM_GALLERY"); Layout.fillWidth: true; elide: Label.ElideRight }
                    }
                    onClicked: {
                        sheet.close()
                        picker.pickFromGallery()
                    }
                }
                ItemDelegate {
                    objectName: "takeAPhoto"
                    Layout.fillWidth: true
                    text: qsTr("tTAKE_A_PHOTO")
                    contentItem: RowLayout {
                        spacing: 16
                        Label { text: "photo_camera"; font.family: "Material Icons"; font.pixelSize: 24; font.capitalization: Font.MixedCase }
                        Label { text: qsTr("tTAKE_A_PHOTO"); Layout.fillWidth: true; elide: Label.ElideRight }
                    }
                    onClicked: {
                        sheet.close()
                        page.takePhoto()
                    }
                }
            }
        }
    }
}
