// The season calendar over the search filter. The calendar reads its slots only when it
// is made, so a filter whose seasons differ from what it shows (a reset, an AI search)
// gets a new calendar; its own taps publish both lists in one change.
import QtQuick
import Hortana.Search

Item {
    id: host

    required property SearchFilterModel filterModel
    // After the filter holds the change.
    signal seasonsEdited(var blossom, var fruit)

    implicitHeight: loader.item ? loader.item.implicitHeight : 0
    height: implicitHeight

    function sameSlots(a, b) {
        if (a.length !== b.length)
            return false
        for (let i = 0; i < a.length; ++i)
            if (b.indexOf(a[i]) < 0)
                return false
        return true
    }

    Component {
        id: calendar
        BlossomFruitTimeSelector {
            width: host.width
            initialBlossom: host.filterModel.list("blossom_months")
            initialFruit: host.filterModel.list("fruitTimeList")
            onSeasonsEdited: (blossom, fruit) => {
                host.filterModel.setSeasons(blossom, fruit)
                host.seasonsEdited(blossom, fruit)
            }
        }
    }
    Loader {
        id: loader
        width: host.width
        sourceComponent: calendar
    }
    Connections {
        target: host.filterModel
        function onFilterChanged() {
            const shown = loader.item
            if (shown && host.sameSlots(shown.blossomSlots, host.filterModel.list("blossom_months"))
                    && host.sameSlots(shown.fruitSlots, host.filterModel.list("fruitTimeList")))
                return
            loader.sourceComponent = null
            loader.sourceComponent = calendar
        }
    }
}
