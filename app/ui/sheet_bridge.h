#pragma once

// Where a function card's gestures reach the QML sheet presenter, one bridge
// per AppContext (and so per engine). The C++ side asks; QML listens to the
// two signals and opens what is asked for:
//
//   Connections {
//       target: AppContext.sheets
//       function onSheetRequested(card, view, request) { ... request.sheet ... }
//       function onPincodeRequested(request) { ... request.enter(code) ... }
//   }
//
// A sheet request needs no answer: `card` is the card's FunctionBlocAdaptor
// to hand down to the sheet, `view` the tapped item it opens over. A PIN
// request stays open until QML answers it through the PincodeRequest: a
// right code, the close button or a dismissal. The code's hash never leaves
// C++: the request checks what was typed. While nothing has ever listened
// (no presenter in the engine), a PIN request is refused at once (as if
// dismissed), so that no gesture waits for a sheet that cannot come.

#include "function_bloc_adaptor.h"

#include "modules/function/function_gesture.h"
#include "services/pin_code_rules.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppBloc;
class AppNavigator;
class PincodesRepository;

class PincodeRequest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("PIN requests come from AppContext.sheets")
    Q_PROPERTY(Kind kind READ kind CONSTANT)
    // The card that asks, for the function sheet; null for the installation sheet.
    Q_PROPERTY(FunctionBlocAdaptor *card READ card CONSTANT)
    // The location, for the installation sheet; 0 and "" for the function sheet.
    Q_PROPERTY(qint64 locationId READ locationId CONSTANT)
    Q_PROPERTY(QString locationName READ locationName CONSTANT)
    // The installation sheet is not dismissed by a tap outside or a drag.
    Q_PROPERTY(bool dismissable READ isDismissable CONSTANT)
    Q_PROPERTY(bool open READ isOpen NOTIFY finished)

public:
    enum Kind { FunctionCode, InstallationCode };
    Q_ENUM(Kind)

    PincodeRequest(Kind kind, QString hash, FunctionBlocAdaptor *card, qint64 locationId,
                   QString locationName, PincodesRepository *pincodes, QObject *parent = nullptr);

    Kind kind() const noexcept { return m_kind; }
    FunctionBlocAdaptor *card() const { return m_card; }
    qint64 locationId() const noexcept { return m_locationId; }
    const QString &locationName() const noexcept { return m_locationName; }
    bool isDismissable() const noexcept { return m_kind == FunctionCode; }
    bool isOpen() const noexcept { return m_open; }
    // True after a right code, false after the close button, none after a dismissal.
    std::optional<bool> result() const noexcept { return m_result; }

    // A typed code. Right: the request is answered (with `remember`, an
    // installation code is kept for the location) and true comes back.
    // Wrong, or the request is no longer open: false, and it stays as it was.
    Q_INVOKABLE bool enter(const QString &code, bool remember = false);
    // The sheet's close button.
    Q_INVOKABLE void close();
    // A tap outside or a drag; ignored for the installation sheet.
    Q_INVOKABLE void dismiss();
    // Ends the request with no answer, whatever its kind (its asker is gone).
    void cancel();

Q_SIGNALS:
    void finished();

private:
    void finish(std::optional<bool> result);

    Kind m_kind;
    QString m_hash;
    QPointer<FunctionBlocAdaptor> m_card;
    qint64 m_locationId;
    QString m_locationName;
    PincodesRepository *m_pincodes = nullptr; // outlives the bridge
    bool m_open = true;
    std::optional<bool> m_result;
};

class SheetBridge : public QObject, public PincodeSheetPresenter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sheet bridge belongs to the application: use AppContext.sheets")
    // The name of the main screen's tab on show ("Dashboard", ...), set by
    // the main screen; a sheet's favourite star closes the sheets when it
    // is "Dashboard", where the starred card leaves or joins the page.
    Q_PROPERTY(QString activeTab READ activeTab WRITE setActiveTab NOTIFY activeTabChanged)

public:
    // The tab whose cards are the favourites.
    static inline const QString dashboardTab = QStringLiteral("Dashboard");

    explicit SheetBridge(QObject *parent = nullptr);
    // Answers every open request with none.
    ~SheetBridge() override;

    // Where a remembered installation code is kept (it outlives the bridge);
    // none keeps nothing.
    void setPincodes(PincodesRepository *pincodes) { m_pincodes = pincodes; }

    // A card's sheet.
    void requestSheet(FunctionBlocAdaptor *card, const FunctionGestureContext &context,
                      const FunctionSheetRequest &request);
    // A card's function PIN sheet; the result as PincodeSheetPresenter has it.
    QCoro::Task<std::optional<bool>> askFunctionCode(FunctionBlocAdaptor *card, QString hash);
    // Ends the open requests of a card that goes.
    void cancelRequestsOf(const FunctionBlocAdaptor *card);

    // For askers without a card (the installation gate of a screen).
    QCoro::Task<std::optional<bool>> showFunctionSheet(QString hash) override;
    QCoro::Task<std::optional<bool>> showInstallationSheet(QString hash, qint64 locationId,
                                                           QString locationName) override;

    // The requests not answered yet, oldest first.
    QList<PincodeRequest *> openRequests() const;

    // Where the favourite star and closeAll() reach the application; both
    // outlive the bridge.
    void setAppBloc(AppBloc *bloc) { m_appBloc = bloc; }
    void setNavigator(AppNavigator *navigator) { m_navigator = navigator; }

    const QString &activeTab() const noexcept { return m_activeTab; }
    void setActiveTab(const QString &tab);

    // Closes every sheet on show (the presenter listens to closeAllRequested).
    Q_INVOKABLE void closeAll();
    // A sheet's favourite star: the function joins or leaves the favourites;
    // on the dashboard the sheets close and the navigator goes back to the
    // main screen. False when the application is not there.
    Q_INVOKABLE bool favoriteTapped(int functionId);
    // The QML file of a sheet's body, found by its type name in the module
    // Fenwa; empty while the module has none.
    Q_INVOKABLE QUrl sheetSource(FunctionSheetMeta::FunctionSheet sheet) const;
    // The type name a sheet's body has in the module Fenwa.
    static QString sheetTypeName(FunctionSheet sheet);
    // The QML file of a PIN request's sheet.
    Q_INVOKABLE QUrl pincodeSheetSource(PincodeRequest *request) const;

Q_SIGNALS:
    void activeTabChanged();
    void closeAllRequested();
    void sheetRequested(FunctionBlocAdaptor *card, QObject *view,
                        const FunctionSheetRequest &request);
    void pincodeRequested(PincodeRequest *request);

private:
    QCoro::Task<std::optional<bool>> ask(PincodeRequest *request);

    PincodesRepository *m_pincodes = nullptr; // outlives the bridge
    AppBloc *m_appBloc = nullptr;
    AppNavigator *m_navigator = nullptr;
    QString m_activeTab;
};
