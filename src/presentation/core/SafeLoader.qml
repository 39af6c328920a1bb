// A Loader whose component may fail to build: it then shows a small
// fallback element in its place and reports the error.
import QtQuick
import QtQuick.Controls.Material
import Hortana.Core

Loader {
    id: loader

    onStatusChanged: {
        if (status === Loader.Error) {
            const what = sourceComponent ? sourceComponent.errorString() : String(source)
            ErrorReporter.report("Component failed to build: " + what)
        }
    }

    Rectangle {
        objectName: "safeLoaderFallback"
        visible: loader.status === Loader.Error
        anchors.fill: parent
        implicitWidth: fallbackLabel.implicitWidth + 24
        implicitHeight: fallbackLabel.implicitHeight + 16
        radius: 4
        color: Qt.rgba(0.9, 0.3, 0.2, 0.08)
        border.color: Qt.rgba(0.9, 0.3, 0.2, 0.4)

        Label {
            id: fallbackLabel
            anchors.centerIn: parent
            text: qsTr("tCOMPONENT_FAILED")
            opacity: 0.7
        }
    }
}
