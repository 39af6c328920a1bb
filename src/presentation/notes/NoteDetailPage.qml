// One note to read: its title, its Markdown text (collapsed when long), its task, photos and
// the card of what it belongs to, with copy and print for everybody; its owner also edits and
// deletes it, ticks its task and adds or removes photos. Every change goes to the note bloc,
// and the page follows the bloc's lists: it closes once the note is gone from them.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Discover
import Hortana.Notes

Page {
    id: page
    objectName: "noteDetailPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath
    readonly property alias model: detail
    readonly property alias picker: picker
    readonly property bool wide: width >= 600

    NoteDetailPageModel {
        id: detail
        arguments: page.routeArgs || ({})
        // Only the page on top closes: under another page (the editor, say) it stays.
        onCloseRequested: {
            if (page.StackView.view && page.StackView.status === StackView.Active)
                Destinations.back()
        }
    }
    Component.onDestruction: detail.close()

    function edit() {
        Destinations.activate({verb: "push", route: "NoteEditRoute", args: detail.editArguments()})
    }
    function confirmDeletion() {
        Dialogs.open(deleteNoteDialog, page, {title: qsTr("tDELETE_NOTE"), message: qsTr("tDELETE_NOTE_CONFIRMATION")})
    }
    function confirmPhotoDeletion(photo) {
        Dialogs.open(deletePhotoDialog, page, {title: qsTr("tDELETE_PHOTO"), message: qsTr("tDELETE_PHOTO_CONFIRMATION"),
                                               photoId: photo.id})
    }
    function showExpandedImage(photo) {
        Dialogs.open(enlarged, page, {model: detail, photoId: photo.id, subtitle: photo.subtitle || ""})
    }
    function pickFrom(source) {
        if (source === "camera") {
            if (picker.cameraAvailable)
                picker.pickFromCamera()
            else
                SnackBars.show(qsTr("tNO_CAMERA_HERE"), "warning", 6000)
        } else {
            picker.pickFromGallery()
        }
    }

    ImagePicker {
        id: picker
        onPicked: paths => { if (paths.length > 0) detail.photoPicked(paths[0]) }
    }
    Component {
        id: sourceDialog
        NotePhotoSourceDialog {
            onChosen: source => page.pickFrom(source)
        }
    }
    Component {
        id: deleteNoteDialog
        ConfirmDeleteDialog {
            onAnswered: yes => { if (yes) detail.deleteConfirmed() }
        }
    }
    Component {
        id: deletePhotoDialog
        ConfirmDeleteDialog {
            property string photoId
            onAnswered: yes => { if (yes) detail.deletePhoto(photoId) }
        }
    }
    Component {
        id: enlarged
        NoteEnlargedPhoto {}
    }

    header: ToolBar {
        Material.background: AppRoot.theme.strongAccent
        Material.foreground: AppRoot.theme.onStrongAccent
        RowLayout {
            anchors.fill: parent
            BackArrow { objectName: "noteDetailBack" }
            Label {
                objectName: "noteDetailAppBarTitle"
                Layout.fillWidth: true
                Layout.leftMargin: 12
                text: detail.title !== "" ? detail.title : "Note Details"
                font.pixelSize: 20
                elide: Label.ElideRight
                maximumLineCount: 1
            }
            ToolButton {
                objectName: "noteDetailEdit"
                visible: detail.owner
                enabled: !detail.taskBusy
                text: "edit"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                ToolTip.visible: hovered
                ToolTip.text: "Edit Note"
                onClicked: page.edit()
            }
            ToolButton {
                objectName: "noteDetailDelete"
                visible: detail.owner
                enabled: !detail.taskBusy
                text: "delete"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                ToolTip.visible: hovered
                ToolTip.text: qsTr("tDELETE_NOTE")
                onClicked: page.confirmDeletion()
            }
        }
    }

    ScrollView {
        id: scroller
        objectName: "noteDetailScroller"
        anchors.fill: parent
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            width: Math.min(scroller.availableWidth - 32, 760)
            x: (scroller.availableWidth - width) / 2
            spacing: 16
            Item { implicitHeight: 4 }
            Label {
                objectName: "noteDetailTitle"
                visible: detail.title !== ""
                Layout.fillWidth: true
                text: detail.title
                font.pixelSize: 28
                font.weight: Font.Medium
                wrapMode: Text.Wrap
            }
            NoteMarkdownBlock {
                visible: detail.text !== ""
                Layout.fillWidth: true
                text: detail.text
                longText: detail.longText
                expanded: detail.expanded
                onToggled: detail.expanded = !detail.expanded
                onLinkActivated: link => detail.openLink(link)
            }
            NoteTaskDetailsWidget {
                visible: detail.hasTask
                Layout.fillWidth: true
                done: detail.taskDone
                busy: detail.taskBusy
                enabledForUser: detail.owner
                lines: detail.taskLines
                onChanged: done => detail.setTaskDone(done)
            }
            Label {
                objectName: "noteDetailPhotosHeading"
                visible: detail.photos.length > 0
                text: qsTr("tPHOTOS")
                font.pixelSize: 22
            }
            NotePhotosGridWidget {
                visible: detail.photos.length > 0
                Layout.fillWidth: true
                photos: detail.photos
                mayDelete: detail.owner
                busy: detail.taskBusy
                onTapped: photo => page.showExpandedImage(photo)
                onDeleteRequested: photo => page.confirmPhotoDeletion(photo)
            }
            Label {
                objectName: "noteDetailNoPhotos"
                visible: detail.noPhotosHint
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("no_photos_yet")
                font.pixelSize: 12
                opacity: 0.7
            }
            NoteIconButton {
                objectName: "noteDetailAddPhoto"
                visible: detail.owner
                enabled: !detail.taskBusy
                Layout.alignment: Qt.AlignHCenter
                highlighted: true
                iconName: "add_a_photo"
                text: qsTr("tADD_PHOTO")
                onClicked: Dialogs.open(sourceDialog, page, {})
            }
            NoteEntityLinkWidget {
                Layout.fillWidth: true
                link: detail.link
            }
            Flow {
                Layout.alignment: Qt.AlignHCenter
                spacing: 16
                NoteIconButton {
                    objectName: "noteDetailCopy"
                    flat: true
                    iconName: "content_copy"
                    text: qsTr("tCOPY_ALL")
                    onClicked: detail.copyAll()
                }
                NoteIconButton {
                    objectName: "noteDetailPrint"
                    visible: detail.canPrint
                    flat: true
                    iconName: "print"
                    text: qsTr("tPRINT")
                    onClicked: detail.print()
                }
            }
            MenuSeparator { Layout.fillWidth: true }
            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                Label {
                    objectName: "noteDetailCreated"
                    Layout.fillWidth: true
                    text: detail.createdLine
                    font.pixelSize: 12
                    color: "grey"
                    wrapMode: Text.Wrap
                }
                Label {
                    objectName: "noteDetailEdited"
                    visible: text !== ""
                    text: detail.editedLine
                    font.pixelSize: 12
                    color: "grey"
                    horizontalAlignment: Text.AlignRight
                    wrapMode: Text.Wrap
                    Layout.maximumWidth: parent.width / 2
                }
            }
            Item { implicitHeight: 24 }
        }
    }
}
