// A layer of the home page that runs the usage rank check once, after the page's first
// frame, and shows the rank's dialog when a new rank is due.
import QtQuick
import Hortana.Core
import Hortana.UserRanks

Item {
    id: overlay
    objectName: "awardCheckerOverlay"

    // The checked flag lives as long as this layer: a new home page checks again.
    property bool checked: false

    function showAward(title, body, image) {
        const dialog = Dialogs.open(dialogComponent, overlay, {title: title, body: body, image: image})
        if (dialog)
            dialog.closed.connect(() => check.finish())
        else
            check.finish()
    }

    RankCheck {
        id: check
        onAnnounce: (title, body, image) => overlay.showAward(title, body, image)
    }

    Component.onCompleted: {
        if (checked)
            return
        checked = true
        check.runAfterFrame()
    }

    Component {
        id: dialogComponent
        UserAwardDialog {}
    }
}
