#pragma once

// A function card's FunctionBloc as QML sees it. The card makes one for its
// function's id; it creates and owns the bloc, with the engine's AppBloc,
// ConnectionBloc and TranslationService, the shared motor estimates and the
// card's own sheet and PIN presenters (which hand their requests to
// AppContext.sheets, naming this card):
//
//   FunctionBlocAdaptor { id: bloc; functionId: card.functionId; showRoom: true }
//   Text { text: bloc.card.name; textFormat: Text.PlainText }
//   MouseArea { onClicked: bloc.cardTapped(this) }
//
// `state` is the bloc's FunctionState, `card` what the card shows of it.
// The bloc lives as long as the adaptor and its function id: a card that is
// moved keeps it; a new id gets a new bloc. The sheets a card opens are
// handed this adaptor, so that card and sheet share one bloc.

#include "modules/function/function_bloc.h"
#include "modules/function/function_card_feed.h"
#include "modules/function/function_state.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class AppContext;

class FunctionBlocAdaptor : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // VexoFunction::id() of a function of the active location.
    Q_PROPERTY(int functionId READ functionId WRITE setFunctionId NOTIFY functionIdChanged)
    // Whether the card shows the function's room.
    Q_PROPERTY(bool showRoom READ showRoom WRITE setShowRoom NOTIFY showRoomChanged)
    // Whether there is a bloc: false until the function is found.
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
    Q_PROPERTY(FunctionState state READ state NOTIFY stateChanged)
    Q_PROPERTY(FunctionCardInputs card READ card NOTIFY stateChanged)

public:
    explicit FunctionBlocAdaptor(QObject *parent = nullptr);
    ~FunctionBlocAdaptor() override;

    int functionId() const noexcept { return m_functionId; }
    void setFunctionId(int functionId);
    bool showRoom() const noexcept { return m_showRoom; }
    void setShowRoom(bool showRoom);
    bool isReady() const noexcept { return m_bloc != nullptr; }
    FunctionBloc *bloc() const noexcept { return m_bloc.get(); }
    // The bloc's state; the initial state of no function before there is one.
    const FunctionState &state() const;
    const FunctionCardInputs &card() const noexcept { return m_card; }

    // Where the bloc's neighbours come from when the adaptor is not made by
    // QML (by default the engine's AppContext, once the card is complete).
    void setContext(AppContext *context);

    // A tap on the card: FunctionCardTapped, with the card's tap text.
    Q_INVOKABLE void cardTapped(QObject *view);
    // A tap on the card's icon: FunctionIconTapped from the current route.
    Q_INVOKABLE void iconTapped(QObject *view);
    // A tap on the icon in a sheet's header (a sheet has no route name).
    Q_INVOKABLE void sheetIconTapped(QObject *view);

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void functionIdChanged();
    void showRoomChanged();
    void readyChanged();
    void stateChanged();

private:
    class Presenters;

    void createBloc();
    void dropBloc();
    void updateCard();
    FunctionGestureContext gestureContext(QObject *view, bool inSheet) const;

    int m_functionId = 0;
    bool m_showRoom = false;
    bool m_complete = true;
    QPointer<AppContext> m_context;
    std::unique_ptr<Presenters> m_presenters;
    std::unique_ptr<FunctionBloc> m_bloc;
    std::optional<bool> m_showError; // the location's, when the bloc was made
    FunctionCardInputs m_card;
};
