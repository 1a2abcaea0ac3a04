#pragma once

// Where a gesture on a function came from, and how the function's sheets are
// opened. The screens implement the presenter; tests hand in a recording one.

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

// The view that was tapped and the name of the route that holds it (empty for
// a sheet's route, which has no name). A sheet opens over that view.
struct FunctionGestureContext {
    QPointer<QObject> view;
    QString routeName;

    friend bool operator==(const FunctionGestureContext &a, const FunctionGestureContext &b) {
        return a.view == b.view && a.routeName == b.routeName;
    }
};

// The route of the main screen.
inline const QString mainRouteName = QStringLiteral("/main");

// In a namespace of its own so that the meta-object system (and so QML)
// knows the names; the rest of the code sees it through the using-declaration.
namespace FunctionSheetMeta {
Q_NAMESPACE

enum class FunctionSheet {
    readOnly,
    relay,
    dimmer,
    motor,
    rgb,
    tunableWhite,
    climateControl,
    ventilationControl,
    camera,
    audio,
};
Q_ENUM_NS(FunctionSheet)

} // namespace FunctionSheetMeta

using FunctionSheetMeta::FunctionSheet;

// A draggable, scrollable sheet inside the modal sheet; sizes are fractions
// of the available height.
struct DraggableSheetOptions {
    Q_GADGET
    Q_PROPERTY(double initialSize MEMBER initialSize)
    Q_PROPERTY(double minSize MEMBER minSize)
    Q_PROPERTY(double maxSize MEMBER maxSize)
    Q_PROPERTY(bool snap MEMBER snap)
    Q_PROPERTY(bool expand MEMBER expand)
    Q_PROPERTY(double closeBelow MEMBER closeBelow)
    Q_PROPERTY(QString closeToRoute MEMBER closeToRoute)

public:
    double initialSize = 0.85;
    double minSize = 0;
    double maxSize = 0.85;
    bool snap = true;
    bool expand = false;
    // Dragged below this size, the navigator pops back to `closeToRoute`.
    double closeBelow = 0.01;
    QString closeToRoute = mainRouteName;

    friend bool operator==(const DraggableSheetOptions &, const DraggableSheetOptions &) = default;
};

// Request for a modal sheet anchored to the tapped view; the sheet receives
// the card's FunctionBloc and the screen's MainBloc. Tapping outside or
// swiping down closes it, and only scroll-controlled sheets are allowed
// past the usual height cap.
struct FunctionSheetRequest {
    Q_GADGET
    Q_PROPERTY(FunctionSheetMeta::FunctionSheet sheet MEMBER sheet)
    Q_PROPERTY(bool scrollControlled MEMBER scrollControlled)
    Q_PROPERTY(bool isDraggable READ isDraggable)
    Q_PROPERTY(DraggableSheetOptions draggable READ draggableOrDefault)
    Q_PROPERTY(QString statusText MEMBER statusText)

public:
    FunctionSheet sheet = FunctionSheet::readOnly;
    bool scrollControlled = false;
    std::optional<DraggableSheetOptions> draggable{}; // the audio sheet's
    QString statusText{};                             // what the read-only sheet shows

    bool isDraggable() const { return draggable.has_value(); }
    DraggableSheetOptions draggableOrDefault() const {
        return draggable.value_or(DraggableSheetOptions());
    }

    friend bool operator==(const FunctionSheetRequest &, const FunctionSheetRequest &) = default;
};

class FunctionSheetPresenter {
public:
    virtual ~FunctionSheetPresenter() = default;
    virtual void showSheet(const FunctionGestureContext &context,
                           const FunctionSheetRequest &request) = 0;

protected:
    FunctionSheetPresenter() = default;
    FunctionSheetPresenter(const FunctionSheetPresenter &) = default;
    FunctionSheetPresenter &operator=(const FunctionSheetPresenter &) = default;
};
