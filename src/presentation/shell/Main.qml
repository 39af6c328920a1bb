// The app's one window.
import QtQuick
import QtQuick.Controls.Material
import Hortana.Core

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    title: "Hortana"
    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 640
    visible: true

    Material.theme: Material.Light
    Material.primary: Material.Green
    Material.accent: Material.LightGreen

    StartPage {
        anchors.fill: parent
    }
}
