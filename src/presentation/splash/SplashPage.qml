// The first page of every launch: the splash look while the start sequence
// decides where the launch goes. It has no controls.
import QtQuick
import QtQuick.Controls.Material
import Hortana.Splash

Page {
    id: page
    objectName: "splashPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    background: SplashBackdrop {}

    SplashFlow {
        id: flow
        objectName: "splashFlow"
    }

    Component.onCompleted: flow.start()
}
