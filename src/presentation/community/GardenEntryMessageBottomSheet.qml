// Writing to the owner of a public garden: finds the owner from the garden's row and opens
// the message sheet with the garden attached to the first message; nothing opens for a
// garden without owner name, one whose owner cannot be read, or one's own garden.
import QtQuick
import Hortana.Core
import Hortana.Community

Item {
    id: entry
    objectName: "gardenEntryMessage"

    // The garden's popup values (CommunityGardenPopupModel.values).
    property var garden: ({})
    readonly property bool looking: lookup.busy

    function show(values) {
        if (!values || !values.hasOwner || values.gardenId === undefined)
            return
        garden = values
        lookup.find(values.gardenId)
    }

    GardenOwnerLookup {
        id: lookup
        onFound: userId => {
            if (!DirectMessages.canMessage(userId))
                return
            Dialogs.open(sheet, entry, {
                targetUserId: userId,
                targetName: entry.garden.nickname,
                targetUserAvatarUrl: entry.garden.ownerAvatarUrl,
                prefilledText: "",
                linkedEntities: {type: "garden", id: entry.garden.gardenId, name: entry.garden.name}
            })
        }
    }
    Component {
        id: sheet
        GenericMessageBottomSheet {}
    }
}
