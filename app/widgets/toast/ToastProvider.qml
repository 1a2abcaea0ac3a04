// A toast layer over a page: the page's content, and over it one card per
// toast shown, all at the bottom edge in the order they arrived, so that the
// newest lies on top. Every layer shows every toast; a swipe takes a card off
// this layer only.
pragma ComponentBehavior: Bound
import QtQuick
import Fenwa

Item {
    id: provider
    objectName: "toastProvider"

    default property alias content: page.data
    // The ToastService and the TranslationService; the application's own
    // unless given.
    property alias service: toasts.service
    property alias translationService: toasts.translationService
    readonly property alias toasts: toasts
    // The system's bottom inset, kept clear by the cards' content.
    property real bottomInset: 0

    Item {
        id: page
        anchors.fill: parent
    }

    ToastProviderState {
        id: toasts
        service: AppContext.toastService
        translationService: AppContext.translationService
    }

    Repeater {
        model: toasts

        ToastCard {
            required property int entryId

            anchors.bottom: parent ? parent.bottom : undefined
            width: provider.width
            closeText: toasts.closeText
            retryText: toasts.retryText
            bottomInset: provider.bottomInset
            onCloseClicked: toasts.close(entryId)
            onRetryClicked: toasts.retry(entryId)
            onDismissed: toasts.dismiss(entryId)
        }
    }
}
