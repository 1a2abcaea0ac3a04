#pragma once

// The state of a PIN sheet's key pad, for QML: the typed digits, whether
// they show as stars, the failure after a wrong code, the "remember" box of
// the installation sheet, and which keys are drawn enabled. The code is
// checked by the PincodeRequest it answers; it is never written anywhere.
//
//   PincodePad { id: pad; request: sheet.request }
//   Text { text: pad.shownCode }
//   Keys.onPressed: event => event.accepted = pad.keyPressed(event.key)

#include "sheet_bridge.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PincodePad : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PincodeRequest *request READ request WRITE setRequest NOTIFY requestChanged)
    Q_PROPERTY(bool installation READ isInstallation NOTIFY requestChanged)
    Q_PROPERTY(int length READ length NOTIFY changed)
    // One "*" per digit while hidden, else the digits.
    Q_PROPERTY(QString shownCode READ shownCode NOTIFY changed)
    Q_PROPERTY(bool hideCode READ hideCode WRITE setHideCode NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool remember READ remember WRITE setRemember NOTIFY changed)
    Q_PROPERTY(bool backEnabled READ backEnabled NOTIFY changed)
    // From four digits on, the OK key stands out (it works at any length).
    Q_PROPERTY(bool okHighlighted READ okHighlighted NOTIFY changed)
    // The translation key of the line under the field.
    Q_PROPERTY(QString helpTextKey READ helpTextKey NOTIFY changed)
    // The installation sheet names its location under the help text.
    Q_PROPERTY(bool showsLocationName READ showsLocationName NOTIFY changed)

public:
    explicit PincodePad(QObject *parent = nullptr);

    PincodeRequest *request() const { return m_request; }
    void setRequest(PincodeRequest *request);
    bool isInstallation() const;
    int length() const { return int(m_code.size()); }
    QString shownCode() const;
    bool hideCode() const { return m_hideCode; }
    void setHideCode(bool hide);
    bool failed() const { return m_failed; }
    bool remember() const { return m_remember; }
    void setRemember(bool remember);
    bool backEnabled() const { return !m_code.isEmpty(); }
    bool okHighlighted() const { return m_code.size() >= 4; }
    QString helpTextKey() const;
    bool showsLocationName() const { return isInstallation() && !m_failed; }

    // A digit key: appended (there is no limit); the failure is forgotten.
    Q_INVOKABLE void addDigit(int digit);
    // The back key: the last digit goes; nothing without a digit.
    Q_INVOKABLE void removeDigit();
    // The OK key: true when the code was right (the request is answered);
    // otherwise the digits are cleared and the failure is shown.
    Q_INVOKABLE bool submit();
    // A key of the keyboard: digits, Backspace and Enter do what their pad
    // key does; true when the key was one of them.
    Q_INVOKABLE bool keyPressed(int key);

    // The pad's width and its keys' size in a window of that size.
    Q_INVOKABLE static int padWidth(qreal windowWidth, qreal windowHeight);
    Q_INVOKABLE static int keySize(qreal windowWidth, qreal windowHeight);

Q_SIGNALS:
    void requestChanged();
    void changed();

private:
    QPointer<PincodeRequest> m_request;
    QString m_code;
    bool m_hideCode = true;
    bool m_failed = false;
    bool m_remember = false;
};
