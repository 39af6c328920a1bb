// The layer above every page where the floating video player lives. The app plays no
// videos, so it draws nothing; it follows the player's controller all the same.
import QtQuick
import Hortana.Learn

Item {
    id: host
    objectName: "globalPlayerHost"
    width: 0
    height: 0
    // How often it was rebuilt for a change of the player.
    property int rebuilds: 0

    Connections {
        target: MiniPlayerController
        function onChanged() { host.rebuilds += 1 }
    }
}
