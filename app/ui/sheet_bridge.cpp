/*
 * Carries sheet requests and PIN prompts between function cards and the QML presenter. Each
 * PincodeRequest is a child of the bridge and stays open until enter, close, dismiss or cancel
 * reaches finish, which records the result once and emits finished. ask emits the request to QML,
 * awaits finished and returns the result. The destructor and cancelRequestsOf end open requests
 * with none. Sheet kinds map to QML type names, whose files are looked up in the module's qmldir.
 */
#include "sheet_bridge.h"

#include "app_navigator.h"
#include "route_table.h"

#include "modules/app/app_bloc.h"

#include "utils/guarded.h"
#include "utils/log_categories.h"

#include <QFile>
#include <QHash>
#include <QMetaMethod>
#include <qcoro/qcorosignal.h>

PincodeRequest::PincodeRequest(Kind kind, QString hash, FunctionBlocAdaptor *card,
                               qint64 locationId, QString locationName,
                               PincodesRepository *pincodes, QObject *parent)
    : QObject(parent)
    , m_kind(kind)
    , m_hash(std::move(hash))
    , m_card(card)
    , m_locationId(locationId)
    , m_locationName(std::move(locationName))
    , m_pincodes(pincodes) {}

bool PincodeRequest::enter(const QString &code, bool remember) {
    // A wrong code, or a request already ended, changes nothing, so QML may call enter again after
    // a wrong code.
    if (!m_open || !isCorrectPincode(code, m_hash))
        return false;
    // Only installation codes are kept, and only with remember set and a repository. finish
    // follows at once, without waiting on the started task.
    if (m_kind == InstallationCode && remember && m_pincodes)
        guarded::start("PincodeRequest remember",
                       rememberInstallationCode(*m_pincodes, m_hash, m_locationId));
    finish(true);
    return true;
}

void PincodeRequest::close() {
    finish(false);
}

// Ends only function requests; an installation request stays open.
void PincodeRequest::dismiss() {
    if (isDismissable())
        finish(std::nullopt);
}

void PincodeRequest::cancel() {
    finish(std::nullopt);
}

// Every ending passes through here and the first call wins, so a close after a right code, or a
// cancel after a close, changes nothing.
void PincodeRequest::finish(std::optional<bool> result) {
    if (!m_open)
        return;
    m_open = false;
    m_result = result;
    Q_EMIT finished();
}

SheetBridge::SheetBridge(QObject *parent)
    : QObject(parent) {}

SheetBridge::~SheetBridge() {
    // Ends each open request with none, emitting finished for its waiter, before the requests are
    // deleted with the bridge as its children.
    for (PincodeRequest *request : openRequests())
        request->cancel();
}

QList<PincodeRequest *> SheetBridge::openRequests() const {
    QList<PincodeRequest *> open;
    // Only the bridge's direct children are searched; requests already finished but not yet
    // deleted are skipped.
    for (PincodeRequest *request : findChildren<PincodeRequest *>(Qt::FindDirectChildrenOnly)) {
        if (request->isOpen())
            open.append(request);
    }
    return open;
}

void SheetBridge::requestSheet(FunctionBlocAdaptor *card, const FunctionGestureContext &context,
                               const FunctionSheetRequest &request) {
    Q_EMIT sheetRequested(card, context.view, request);
}

QCoro::Task<std::optional<bool>> SheetBridge::askFunctionCode(FunctionBlocAdaptor *card,
                                                              QString hash) {
    // Function requests carry location 0 and an empty name. Parenting to the bridge is what lets
    // openRequests and the destructor find them.
    return ask(new PincodeRequest(PincodeRequest::FunctionCode, std::move(hash), card, 0, {},
                                  m_pincodes, this));
}

void SheetBridge::cancelRequestsOf(const FunctionBlocAdaptor *card) {
    for (PincodeRequest *request : openRequests()) {
        if (request->card() == card)
            request->cancel();
    }
}

QCoro::Task<std::optional<bool>> SheetBridge::showFunctionSheet(QString hash) {
    // Such a request has a null card, so cancelRequestsOf matches it only when given null.
    return askFunctionCode(nullptr, std::move(hash));
}

QCoro::Task<std::optional<bool>> SheetBridge::showInstallationSheet(QString hash, qint64 locationId,
                                                                    QString locationName) {
    return ask(new PincodeRequest(PincodeRequest::InstallationCode, std::move(hash), nullptr,
                                  locationId, std::move(locationName), m_pincodes, this));
}

QCoro::Task<std::optional<bool>> SheetBridge::ask(PincodeRequest *request) {
    // Nothing here is touched after the wait: the bridge may be going.
    QPointer<PincodeRequest> asked(request);
    // With no slot connected, finished would never come, so the request is cancelled and deleted
    // at once and the caller gets none.
    if (!isSignalConnected(QMetaMethod::fromSignal(&SheetBridge::pincodeRequested))) {
        qCWarning(lcUi) << "A PIN sheet was asked for, but nothing shows PIN sheets";
        request->cancel();
        request->deleteLater();
        co_return std::nullopt;
    }
    Q_EMIT pincodeRequested(request);
    // A slot may answer, or delete the request, during the emit itself; the wait happens only
    // while it is still alive and open.
    if (asked && asked->isOpen())
        co_await qCoro(asked.data(), &PincodeRequest::finished);
    // The request was deleted during the wait, so there is no result to read.
    if (!asked)
        co_return std::nullopt;
    const std::optional<bool> result = asked->result();
    // Deleted later rather than at once, since this may run from within finished's emission.
    asked->deleteLater();
    co_return result;
}

void SheetBridge::setActiveTab(const QString &tab) {
    if (tab == m_activeTab)
        return;
    m_activeTab = tab;
    Q_EMIT activeTabChanged();
}

void SheetBridge::closeAll() {
    Q_EMIT closeAllRequested();
}

bool SheetBridge::favoriteTapped(int functionId) {
    if (!m_appBloc)
        return false;
    m_appBloc->add(AppFunctionFavoriteTapped{functionId});
    // Only on the dashboard tab: sheets close first, and the navigator pops only when another
    // route is on top. On other tabs the star just sends the event.
    if (m_activeTab == dashboardTab) {
        closeAll();
        if (m_navigator && m_navigator->currentRoute() != mainRouteName)
            m_navigator->popUntil(mainRouteName);
    }
    return true;
}

// Each name must match a type in the module's qmldir, or sheetSource returns an empty URL; a value
// outside the cases gives an empty name.
QString SheetBridge::sheetTypeName(FunctionSheet sheet) {
    switch (sheet) {
    case FunctionSheet::readOnly:
        return QStringLiteral("ReadOnlyBottomSheet");
    case FunctionSheet::relay:
        return QStringLiteral("RelayBottomSheet");
    case FunctionSheet::dimmer:
        return QStringLiteral("DimmerBottomSheet");
    case FunctionSheet::motor:
        return QStringLiteral("MotorBottomSheet");
    case FunctionSheet::rgb:
        return QStringLiteral("RgbBottomSheet");
    case FunctionSheet::tunableWhite:
        return QStringLiteral("TunableWhiteBottomSheet");
    case FunctionSheet::climateControl:
        return QStringLiteral("ClimateControlBottomSheet");
    case FunctionSheet::ventilationControl:
        return QStringLiteral("VentilationControlBottomSheet");
    case FunctionSheet::camera:
        return QStringLiteral("CameraBottomSheet");
    case FunctionSheet::audio:
        return QStringLiteral("AudioBottomSheet");
    }
    return {};
}

namespace {

// The QML types of the module Fenwa, by name.
const QHash<QString, QUrl> &moduleTypes() {
    // Parsed once, on first use, and kept for the rest of the run; an unreadable qmldir is parsed
    // as empty text.
    static const QHash<QString, QUrl> types = [] {
        QFile qmldir(QStringLiteral(":/qt/qml/Fenwa/qmldir"));
        const QByteArray text = qmldir.open(QIODevice::ReadOnly) ? qmldir.readAll() : QByteArray();
        return routetable::parseQmldir(text, QUrl(QStringLiteral("qrc:/qt/qml/Fenwa/")));
    }();
    return types;
}

} // namespace

QUrl SheetBridge::sheetSource(FunctionSheetMeta::FunctionSheet sheet) const {
    return moduleTypes().value(sheetTypeName(sheet));
}

QUrl SheetBridge::pincodeSheetSource(PincodeRequest *request) const {
    if (!request)
        return {};
    // Installation and function requests open different sheet types; a null request gives an empty
    // URL.
    return moduleTypes().value(request->kind() == PincodeRequest::InstallationCode
                                   ? QStringLiteral("PincodeBottomSheetInstallation")
                                   : QStringLiteral("PincodeBottomSheetFunction"));
}
