#include "sheet_bridge.h"

#include "utils/guarded.h"
#include "utils/log_categories.h"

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
    if (!m_open || !isCorrectPincode(code, m_hash))
        return false;
    if (m_kind == InstallationCode && remember && m_pincodes)
        guarded::start("PincodeRequest remember",
                       rememberInstallationCode(*m_pincodes, m_hash, m_locationId));
    finish(true);
    return true;
}

void PincodeRequest::close() {
    finish(false);
}

void PincodeRequest::dismiss() {
    if (isDismissable())
        finish(std::nullopt);
}

void PincodeRequest::cancel() {
    finish(std::nullopt);
}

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
    for (PincodeRequest *request : openRequests())
        request->cancel();
}

QList<PincodeRequest *> SheetBridge::openRequests() const {
    QList<PincodeRequest *> open;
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
    if (!isSignalConnected(QMetaMethod::fromSignal(&SheetBridge::pincodeRequested))) {
        qCWarning(lcUi) << "A PIN sheet was asked for, but nothing shows PIN sheets";
        request->cancel();
        request->deleteLater();
        co_return std::nullopt;
    }
    Q_EMIT pincodeRequested(request);
    if (asked && asked->isOpen())
        co_await qCoro(asked.data(), &PincodeRequest::finished);
    if (!asked)
        co_return std::nullopt;
    const std::optional<bool> result = asked->result();
    asked->deleteLater();
    co_return result;
}
