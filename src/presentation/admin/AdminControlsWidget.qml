// The administrators' board at the end of the home page: the entries into the admin
// tools and the debug actions.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Shell
import Hortana.Admin

Column {
    id: board
    objectName: "adminControlsWidget"

    // The signed-in user's id.
    property string userId

    function openPage(name) {
        AppRoot.router.pushPage("qrc:/qt/qml/Hortana/Admin/" + name + ".qml")
    }
    function openTextDialog(objectName, title, text) {
        return Dialogs.open(textDialog, board, {objectName: objectName, title: title, text: text})
    }

    spacing: 0

    AdminBoardTools {
        id: tools
        onNotice: text => SnackBars.show(text)
    }
    Connections {
        target: GardenGeocoding
        function onFinished() { SnackBars.show(qsTr("tGEOCODING_FINISHED")) }
    }

    // A block of buttons wrapped into centred rows.
    component ButtonRows: Flow {
        x: Math.max(0, ((parent ? parent.width : 0) - childrenRect.width) / 2)
        width: parent ? parent.width : 0
        spacing: 8
    }

    Label {
        objectName: "adminBoardHeading"
        text: "ADMINBOARD"
        font.bold: true
        font.pixelSize: 18
    }
    Item { width: 1; height: 10 }
    Row {
        width: board.width
        spacing: 10
        AdminBoardButton {
            objectName: "adminUserboardButton"
            width: (board.width - 10) / 2
            iconName: "admin_panel_settings"
            text: "Userboard"
            onClicked: board.openPage("AdminPage")
        }
        AdminBoardButton {
            objectName: "adminReportboardButton"
            width: (board.width - 10) / 2
            iconName: "admin_panel_settings"
            text: "Reportboard"
            onClicked: board.openPage("AdminDashboardPage")
        }
    }
    Item { width: 1; height: 10 }
    AdminBoardButton {
        objectName: "adminAnalyticsButton"
        width: board.width
        iconName: "insights"
        text: "Analytics (Logs · Features · Bewertungen)"
        onClicked: board.openPage("AdminAnalyticsPage")
    }
    Item { width: 1; height: 10 }
    ButtonRows {
        AdminBoardButton {
            objectName: "adminCacheSizeButton"
            text: "Show Cache Size"
            onClicked: tools.showCacheSize()
        }
        AdminBoardButton {
            objectName: "adminOnboardingTestButton"
            iconName: "play_arrow"
            text: "🎬 Onboarding testen"
            onClicked: tools.testOnboarding()
        }
    }
    Item { width: 1; height: 10 }
    ButtonRows {
        AdminBoardButton {
            objectName: "adminGoToGardenButton"
            text: "go to GardenID"
            onClicked: GoToDialogs.showGoToGardenIdDialog(board, id => {
                tools.watchAnyGarden(id)
                Destinations.activate({verb: "push", route: "GardenDetailRoute",
                                       args: {gardenId: id, isOwningGarden: false}})
            })
        }
        AdminBoardButton {
            objectName: "adminGoToGardenPlantButton"
            text: "go to GardenPlantID"
            onClicked: GoToDialogs.showGoToGPIdDialog(board, id => {
                Destinations.activate({verb: "push", route: "GardenPlantDetailRoute", args: {gardenPlantId: id}})
            })
        }
        AdminBoardButton {
            objectName: "adminPushIdButton"
            text: "update one signal id"
            onClicked: tools.registerPushId(board.userId)
        }
        Loader {
            objectName: "adminPhotoSuggestionsSlot"
            source: "qrc:/qt/qml/Hortana/AdminPhotos/PhotoSuggestionsButton.qml"
        }
        AdminBoardButton {
            objectName: "adminPlantPhotosButton"
            iconName: "image_search"
            text: "Pflanzenfotos holen"
            onClicked: AppRoot.router.pushPage("qrc:/qt/qml/Hortana/AdminPhotos/PlantPhotoFetchPage.qml")
        }
        AdminBoardButton {
            objectName: "adminAttentionButton"
            iconName: "checklist"
            text: "Pflanzen mit Handlungsbedarf"
            onClicked: AppRoot.router.pushPage("qrc:/qt/qml/Hortana/AdminPhotos/PlantsAttentionPage.qml")
        }
        AdminBoardButton {
            objectName: "adminAnimalsButton"
            iconName: "pets"
            text: "Tiere ansehen"
            onClicked: AppRoot.router.pushPage("qrc:/qt/qml/Hortana/Animals/AnimalGalleryPage.qml")
        }
        AdminBoardButton {
            objectName: "adminAnimalPhotosButton"
            iconName: "upload"
            text: "Tierfotos in Storage holen"
            onClicked: AppRoot.router.pushPage("qrc:/qt/qml/Hortana/AdminPhotos/AnimalPhotoFetchPage.qml")
        }
    }
    Item { width: 1; height: 10 }
    AdminBoardButton {
        objectName: "adminFetchGardenButton"
        text: "Fetch Garden Entity"
        onClicked: Dialogs.open(gardenIdDialog, board, {})
    }
    Row {
        spacing: 10
        AdminBoardButton {
            objectName: "adminGeocodeGardensButton"
            text: qsTr("tGEOCODE_ALL_GARDENS")
            // A press while a run is under way starts nothing: the public geocoder takes one
            // request a second, and two runs would ask twice as often.
            onClicked: GardenGeocoding.start()
        }
        AdminBoardButton {
            objectName: "adminIntroTourButton"
            text: "IntroTour"
            onClicked: Destinations.activate({verb: "push", route: "FirstTimeTourRoute"})
        }
    }
    AdminBoardButton {
        objectName: "adminResetTourButton"
        text: "hasntseen tour"
        onClicked: tools.resetTour()
    }
    AdminBoardButton {
        objectName: "adminPreferencesButton"
        text: "read preferences"
        onClicked: board.openTextDialog("adminPreferencesDialog", tools.preferencesTitle(), tools.preferencesDump())
    }

    Component {
        id: gardenIdDialog
        Dialog {
            id: askId
            objectName: "adminGardenIdDialog"
            anchors.centerIn: parent
            width: Math.min(360, parent ? parent.width - 32 : 360)
            modal: true
            title: "Enter Garden ID"
            function fetch() {
                if (idField.text.trim() === "")
                    return
                askId.close()
                board.openTextDialog("adminGardenEntityDialog", "Garden Entity", tools.gardenStateText())
            }
            TextField {
                id: idField
                objectName: "adminGardenIdField"
                width: parent.width
                placeholderText: "Garden ID"
                onAccepted: askId.fetch()
            }
            footer: DialogButtonBox {
                Button {
                    objectName: "adminGardenIdCancel"
                    flat: true
                    text: "Cancel"
                    onClicked: askId.close()
                }
                Button {
                    objectName: "adminGardenIdFetch"
                    flat: true
                    text: "Fetch"
                    onClicked: askId.fetch()
                }
            }
        }
    }
    Component {
        id: textDialog
        Dialog {
            id: shown
            property string text
            anchors.centerIn: parent
            width: Math.min(560, parent ? parent.width - 32 : 560)
            modal: true
            ScrollView {
                width: parent.width
                implicitHeight: Math.min(content.implicitHeight, shown.parent ? shown.parent.height - 200 : 440)
                contentWidth: availableWidth
                Label {
                    id: content
                    objectName: "adminTextDialogContent"
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: shown.text
                }
            }
            footer: DialogButtonBox {
                Button {
                    objectName: "adminTextDialogClose"
                    flat: true
                    text: "Close"
                    onClicked: shown.close()
                }
            }
        }
    }
}
