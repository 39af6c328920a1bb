// The garden map's drone photos: the list the page draws and the layer panel shows, the
// import's questions, the question about a photo whose picture is gone, and the placement
// editor over the map while one photo is edited.
import QtQuick
import Hortana.Core
import Hortana.Map
import Hortana.GardenMap
import Hortana.Drone

Item {
    id: photos

    property GardenPlantsMapState mapState: null
    property MapView map: null
    readonly property alias droneLayers: droneLayers
    readonly property alias editor: editorLoader.item
    // A map tap places the waiting photo, unless the boundary is edited or a plant waits to move.
    readonly property bool takesTap: droneLayers.hasPendingPlacement && mapState && !mapState.editingBorder
                                     && !mapState.hasPendingMove

    GardenDroneLayers {
        id: droneLayers
        gardenId: photos.mapState ? photos.mapState.gardenId : 0
        gardenName: photos.mapState ? photos.mapState.gardenName : ""
        map: photos.map
        groupVisible: photos.mapState ? photos.mapState.dronePhotosShown : true
        hiddenIds: photos.mapState ? photos.mapState.hiddenLayerIds : []
        onPictureMissing: index => {
            const dialog = Dialogs.open(missingDialog, photos, {
                title: qsTr("tDRONE_PHOTO_MISSING_TITLE"),
                message: qsTr("tDRONE_PHOTO_MISSING_BODY")
            })
            if (dialog)
                dialog.answered.connect(yes => { if (yes) droneLayers.deletePhoto(index) })
        }
    }
    DroneImportHost {
        droneLayers: droneLayers
    }

    Component {
        id: missingDialog
        ConfirmDeleteDialog {
            objectName: "dronePhotoMissingDialog"
        }
    }

    Loader {
        id: editorLoader
        objectName: "droneEditorSlot"
        anchors.fill: parent
        active: droneLayers.editing && photos.map !== null
        sourceComponent: DroneLayerEditorOverlay {
            map: photos.map
            droneLayer: droneLayers.editorLayer
            picture: droneLayers.editorPicture
            errorKey: droneLayers.editorError
            onSaveRequested: values => droneLayers.saveEditor(values)
            onCancelRequested: droneLayers.cancelEditor()
            onDeleteRequested: droneLayers.deleteEditing()
        }
    }
}
