// The administrators' photo upload of one catalogue plant: photos from the gallery or the
// camera, each with its image category, uploaded into the plant's folders; the controls hold
// still while the upload runs, which the dialog then closes itself with a snack bar.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.Discover

Dialog {
    id: dialog
    objectName: "adminPlantImageUploadDialog"
    modal: true
    anchors.centerIn: parent
    width: Math.min(560, parent ? parent.width - 32 : 560)
    height: Math.min(implicitHeight, parent ? parent.height - 32 : 640)
    // The upload expects the dialog to stay until it closes itself.
    closePolicy: upload.uploading ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: qsTr("tADMIN_UPLOAD_DIALOG_TITLE") + " · " + upload.plantName

    // The catalogue plant's map.
    property alias plant: upload.plant
    readonly property alias upload: upload
    readonly property alias picker: picker
    // True once at least one photo was uploaded.
    property bool photosUploaded: false
    signal done(bool uploaded)

    onClosed: dialog.done(dialog.photosUploaded)

    AdminPlantImageUploadModel {
        id: upload
        onFinished: (ok, failed) => {
            if (!dialog.visible)
                return
            if (failed > 0)
                SnackBars.show(I18n.format(qsTr("tADMIN_UPLOAD_PARTIAL"), {ok: ok, fail: failed}), "warning")
            else
                SnackBars.show(I18n.format(qsTr("tADMIN_UPLOAD_SUCCESS"), {count: ok}))
            dialog.photosUploaded = ok > 0
            dialog.close()
        }
    }
    ImagePicker {
        id: picker
        onPicked: paths => upload.addPicked(paths)
        onFailed: (source, error) => AdminPlantImageUploadModel.pickFailed(source, error)
    }

    contentItem: ColumnLayout {
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Button {
                objectName: "adminUploadFromGallery"
                Layout.fillWidth: true
                enabled: !upload.uploading
                text: qsTr("tADMIN_UPLOAD_FROM_GALLERY")
                icon.source: ""
                contentItem: RowLayout {
                    spacing: 8
                    Item { Layout.fillWidth: true }
                    Label { text: "photo_library"; font.family: "Material Icons"; font.pixelSize: 20; font.capitalization: Font.MixedCase; color: parent.parent.enabled ? Material.accent : Material.hintTextColor }
                    Label { text: qsTr("tADMIN_UPLOAD_FROM_GALLERY"); color: parent.parent.enabled ? Material.accent : Material.hintTextColor; elide: Text.ElideRight; Layout.maximumWidth: parent.width - 40 }
                    Item { Layout.fillWidth: true }
                }
                onClicked: picker.pickFromGallery()
            }
            Button {
                objectName: "adminUploadFromCamera"
                Layout.fillWidth: true
                enabled: !upload.uploading && picker.cameraAvailable
                text: qsTr("tADMIN_UPLOAD_FROM_CAMERA")
                contentItem: RowLayout {
                    spacing: 8
                    Item { Layout.fillWidth: true }
                    Label { text: "photo_camera"; font.family: "Material Icons"; font.pixelSize: 20; font.capitalization: Font.MixedCase; color: parent.parent.enabled ? Material.accent : Material.hintTextColor }
                    Label { text: qsTr("tADMIN_UPLOAD_FROM_CAMERA"); color: parent.parent.enabled ? Material.accent : Material.hintTextColor; elide: Text.ElideRight; Layout.maximumWidth: parent.width - 40 }
                    Item { Layout.fillWidth: true }
                }
                onClicked: picker.pickFromCamera()
            }
        }

        Label {
            objectName: "adminUploadHint"
            visible: upload.count === 0
            Layout.fillWidth: true
            Layout.topMargin: 16
            Layout.bottomMargin: 16
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: Material.hintTextColor
            text: qsTr("tADMIN_UPLOAD_NO_IMAGES_HINT")
        }

        ListView {
            id: list
            objectName: "adminUploadItems"
            visible: upload.count > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: Math.min(contentHeight, 320)
            clip: true
            model: upload.items
            spacing: 0
            delegate: Column {
                width: ListView.view.width
                RowLayout {
                    objectName: "adminUploadItem" + index
                    width: parent.width
                    height: 64
                    spacing: 12

                    Item {
                        Layout.preferredWidth: 48
                        Layout.preferredHeight: 48
                        Image {
                            id: thumbnail
                            objectName: "adminUploadThumbnail"
                            anchors.fill: parent
                            source: modelData.url
                            sourceSize: Qt.size(96, 96)
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                            layer.enabled: true
                            layer.effect: OpacityMask {
                                maskSource: Rectangle { width: 48; height: 48; radius: 8 }
                            }
                        }
                        Label {
                            anchors.centerIn: parent
                            visible: thumbnail.status === Image.Error
                            text: "broken_image"
                            font.family: "Material Icons"
                            font.pixelSize: 32
                            font.capitalization: Font.MixedCase
                            color: Material.hintTextColor
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Label {
                            text: qsTr("tADMIN_UPLOAD_CATEGORY_LABEL")
                            font.pixelSize: 11
                            color: Material.hintTextColor
                        }
                        ComboBox {
                            objectName: "adminUploadCategory" + index
                            Layout.fillWidth: true
                            implicitHeight: 40
                            enabled: !upload.uploading
                            model: upload.categories.map(category => qsTr(category.labelKey))
                            currentIndex: upload.categories.findIndex(category => category.key === modelData.category)
                            onActivated: chosen => upload.setCategory(index, upload.categories[chosen].key)
                        }
                    }
                    ToolButton {
                        objectName: "adminUploadRemove" + index
                        enabled: !upload.uploading
                        text: "close"
                        font.family: "Material Icons"
                        font.pixelSize: 20
                        font.capitalization: Font.MixedCase
                        ToolTip.visible: hovered
                        ToolTip.text: "Remove"
                        onClicked: upload.removeAt(index)
                    }
                }
                Rectangle {
                    visible: index < upload.count - 1
                    width: parent.width
                    height: 1
                    color: Qt.rgba(0, 0, 0, 0.12)
                }
            }
        }

        RowLayout {
            objectName: "adminUploadStatus"
            visible: upload.uploading && upload.statusKey !== ""
            Layout.fillWidth: true
            spacing: 12
            BusyIndicator {
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                running: parent.visible
            }
            Label {
                objectName: "adminUploadStatusText"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: upload.statusKey === "" ? "" : I18n.format(qsTr(upload.statusKey), upload.statusArgs)
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "adminUploadCancel"
            flat: true
            enabled: !upload.uploading
            text: qsTr("tCANCEL")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "adminUploadStart"
            highlighted: true
            enabled: !upload.uploading && upload.count > 0
            text: qsTr("tADMIN_UPLOAD_START") + " (" + upload.count + ")"
            contentItem: RowLayout {
                spacing: 6
                Label { text: "file_upload"; font.family: "Material Icons"; font.pixelSize: 18; font.capitalization: Font.MixedCase; color: parent.parent.enabled ? "white" : Material.hintTextColor }
                Label { objectName: "adminUploadStartLabel"; text: parent.parent.text; color: parent.parent.enabled ? "white" : Material.hintTextColor }
            }
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: upload.startUpload()
        }
        onRejected: {
            dialog.photosUploaded = false
            dialog.close()
        }
    }
}
