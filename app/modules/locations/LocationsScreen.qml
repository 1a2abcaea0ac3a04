// "/locations": the stored locations, each with its edit button, and the two
// ways to add one.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

ToastScreen {
    id: screen
    objectName: "locationsScreen"

    // With a cloud account in use, adding a cloud installation lists that
    // account's installations; the cloud set-up does that.
    signal fetchInstallationsRequested

    onFetchInstallationsRequested: {
        if (AppContext.setupCloudBloc)
            AppContext.setupCloudBloc.fetchInstallations();
    }

    LocationsBlocAdaptor {
        id: locations
        onFetchInstallationsRequested: screen.fetchInstallationsRequested()
    }

    SettingsTitleBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTrId("locationsTitle")
        centred: true
        onLeading: locations.back()
    }

    ListView {
        id: list
        objectName: "locationsList"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.bottomMargin: 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: locations
        ScrollBar.vertical: ScrollBar {}

        delegate: Column {
            id: entry

            required property var model
            required property int index

            width: list.width

            LocationListItem {
                width: parent.width
                location: ({
                        name: entry.model.name,
                        local: entry.model.local
                    })
                isActive: entry.model.active
                editName: qsTrId("editlocationstitle")
                onEdit: locations.edit(entry.model.locationId)
            }

            SettingsDivider {
                width: parent.width
            }
        }
    }

    Column {
        id: buttons
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        spacing: 12

        SettingsOutlinedButton {
            objectName: "locationsAddCloud"
            width: parent.width
            text: qsTrId("addCloudButtonText")
            onClicked: locations.addCloud()
        }

        SettingsOutlinedButton {
            objectName: "locationsAddLocal"
            width: parent.width
            text: qsTrId("addLocalButtonText")
            onClicked: locations.addLocal()
        }
    }
}
