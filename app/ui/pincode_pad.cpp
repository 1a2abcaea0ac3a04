/*
 * Holds the digits typed on a PIN key pad and shows them to QML. Presses come from the pad or,
 * through keyPressed, from the keyboard. They edit m_code and m_failed, and each edit emits
 * changed so that every derived property is read again. submit hands the code and the remember
 * choice to the attached PincodeRequest, which alone decides whether it is right. padWidth and
 * keySize are static layout helpers that take their sizes from the window's device type.
 */
#include "pincode_pad.h"

#include "utils/device_type.h"

#include <QSizeF>

#include <algorithm>

PincodePad::PincodePad(QObject *parent)
    : QObject(parent) {}

void PincodePad::setRequest(PincodeRequest *request) {
    // The same request again emits nothing, so bindings are not read again for no reason.
    if (request == m_request)
        return;
    m_request = request;
    Q_EMIT requestChanged();
    // changed too, because helpTextKey and showsLocationName depend on the request's kind.
    Q_EMIT changed();
}

bool PincodePad::isInstallation() const {
    return m_request && m_request->kind() == PincodeRequest::InstallationCode;
}

QString PincodePad::shownCode() const {
    // Hidden, "1234" shows as "****", so the field keeps the same width either way.
    return m_hideCode ? QString(m_code.size(), u'*') : m_code;
}

void PincodePad::setHideCode(bool hide) {
    if (hide == m_hideCode)
        return;
    m_hideCode = hide;
    Q_EMIT changed();
}

void PincodePad::setRemember(bool remember) {
    if (remember == m_remember)
        return;
    m_remember = remember;
    Q_EMIT changed();
}

QString PincodePad::helpTextKey() const {
    // The failure line takes priority over the installation line until a digit clears m_failed.
    if (m_failed)
        return QStringLiteral("pincodeHelpTextFailure");
    return isInstallation() ? QStringLiteral("pincodeHelpTextInstallation")
                            : QStringLiteral("pincodeHelpText");
}

void PincodePad::addDigit(int digit) {
    if (digit < 0 || digit > 9)
        return;
    // digit 7 gives u'0' + 7, which is '7'; the check above keeps it within '0' to '9'.
    m_code.append(QChar(u'0' + digit));
    m_failed = false;
    Q_EMIT changed();
}

void PincodePad::removeDigit() {
    if (m_code.isEmpty())
        return;
    m_code.chop(1);
    // The function sheet forgets its failure here too; the installation
    // sheet keeps it until the next digit.
    if (!isInstallation())
        m_failed = false;
    Q_EMIT changed();
}

bool PincodePad::submit() {
    // A null request counts as a wrong code. QPointer also nulls it once the request is destroyed.
    // On success the digits stay and changed is not emitted.
    if (m_request && m_request->enter(m_code, m_remember))
        return true;
    m_code.clear();
    m_failed = true;
    Q_EMIT changed();
    return false;
}

bool PincodePad::keyPressed(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Qt::Key_0 to Qt::Key_9 are consecutive, so key - Qt::Key_0 is the digit.
        addDigit(key - Qt::Key_0);
        return true;
    }
    switch (key) {
    case Qt::Key_Backspace:
        removeDigit();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        submit();
        return true;
    default:
        return false;
    }
}

int PincodePad::padWidth(qreal windowWidth, qreal windowHeight) {
    const bool tablet = getDeviceType(QSizeF(windowWidth, windowHeight)) == DeviceType::Tablet;
    const int preferred = tablet ? 280 : 244;
    // A phone window 360 wide gives min(244, 200) = 200, and a tablet 800 wide gives min(280, 640)
    // = 280. A window under 160 wide gives 0, never a negative width.
    return std::min(preferred, std::max(0, int(windowWidth - 160)));
}

int PincodePad::keySize(qreal windowWidth, qreal windowHeight) {
    return getDeviceType(QSizeF(windowWidth, windowHeight)) == DeviceType::Tablet ? 64 : 48;
}
