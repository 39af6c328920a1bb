// The app's one window. Its content is the UI root, which can be rebuilt
// from scratch (the crash screen's restart) while the app's services stay.
import QtQuick
import Hortana.Shell
import Hortana.Core
import Hortana.GardenEditor
import Hortana.Statistics
import Hortana.Learn
import Hortana.Onboarding

AppWindow {
    id: window
    objectName: "mainWindow"
    title: "Hortana"
    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 640
    visible: true

    Loader {
        id: uiRoot
        objectName: "uiRoot"
        anchors.fill: parent
        // The pages' keys (the way back among them) need the focus inside.
        focus: true
        // A new generation throws the old tree away and builds a fresh one.
        property int generation: AppRoot.generation
        onGenerationChanged: { active = false; active = true }
        sourceComponent: AppRoot.crashed ? crashScreen
                         : AppRoot.failed ? startupFailed
                         : AppRoot.router !== null && !AppRoot.starting ? routerView : startPage
    }

    // Snack bars over every page, from the app's one queue.
    SnackBarHost {}
    // The celebration after each created garden.
    FirstGardenCelebrationHost { anchors.fill: parent }
    // The share dialog, whenever a page shares something.
    ShareSheetHost {}
    // The floating video player's layer.
    GlobalPlayerHost {}

    // While the app starts, the splash page's look: the launch shows it from the first frame.
    Component {
        id: startPage
        Loader {
            objectName: "startBackdrop"
            source: "qrc:/qt/qml/Hortana/Splash/SplashBackdrop.qml"
        }
    }
    Component {
        id: routerView
        ShareIntentListener {
            // The onboarding tour's spotlight lies over every page, menu and dialog.
            OnboardingOverlayHost {
                anchors.fill: parent
                // Awards a garden earns are celebrated over whichever page is shown.
                AwardCelebrationHost {
                    anchors.fill: parent
                    RouterView { anchors.fill: parent; router: AppRoot.router }
                }
            }
        }
    }
    Component {
        id: crashScreen
        CrashScreen {}
    }
    Component {
        id: startupFailed
        StartupFailedPage {}
    }
}
