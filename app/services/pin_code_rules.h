#pragma once

// PIN-code policy: which actions need a code, how an entered code is
// verified, and where a remembered installation code is saved. Only a hash
// of each group's code is in the configuration; the code itself never is.

#include "protocol/src/models/group.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

class PincodesRepository;

// The hash a group's code is stored as: the code without leading and trailing
// white space, as UTF-8, digested with SHA-1 and written in Base64 (standard
// alphabet, padded; always 28 characters).
QString calculateHash(const QString &code);

// Whether `code` is the code whose hash is `hash`. Never true for an empty hash.
bool isCorrectPincode(const QString &code, const QString &hash);

// The group a protection number names: none when the number names no group
// (0 and the parser's -1 both mean "not protected") or when the
// configuration has no group of that id.
std::optional<Group> protectionGroup(const QList<Group> &groups, int protectionNumber);

// Shows the PIN-code sheets on behalf of a screen. The returned task ends
// with true (code accepted), false (closed with its button) or no value
// (swiped away or otherwise dismissed).
class PincodeSheetPresenter {
public:
    virtual ~PincodeSheetPresenter() = default;

    // The function sheet, which a tap outside or a drag may dismiss. On a
    // correct code it has unlocked the function.
    virtual QCoro::Task<std::optional<bool>> showFunctionSheet(QString hash) = 0;
    // The installation sheet, which only a correct code or its close button
    // ends. On a correct code with "remember" ticked it has called
    // rememberInstallationCode.
    virtual QCoro::Task<std::optional<bool>> showInstallationSheet(QString hash, qint64 locationId,
                                                                   QString locationName) = 0;

protected:
    PincodeSheetPresenter() = default;
    PincodeSheetPresenter(const PincodeSheetPresenter &) = default;
    PincodeSheetPresenter &operator=(const PincodeSheetPresenter &) = default;
};

// The gate in front of a gesture on a function. `hash` is that of the
// function's group (empty when the configuration has no such group, so that
// no code matches); `needed` is whether the function is protected and not
// unlocked. Not needed: true at once, no sheet.
QCoro::Task<std::optional<bool>> verifyFunctionProtection(PincodeSheetPresenter &sheets,
                                                          QString hash, bool needed);

// The gate in front of a whole installation. True at once, without a sheet,
// when the location is not protected or when the code remembered for it has
// `hash`; otherwise the installation sheet's result. A group code changed in
// a new configuration has a new hash and is asked again.
QCoro::Task<std::optional<bool>> verifyInstallationProtection(PincodeSheetPresenter &sheets,
                                                              const PincodesRepository &pincodes,
                                                              QString hash, qint64 locationId,
                                                              QString locationName,
                                                              bool isProtected);

// Remembers the accepted code of a location: its group's hash replaces the
// location's record, or is added when it has none. The record is in the box
// when the call returns; the task reports the write.
QCoro::Task<> rememberInstallationCode(PincodesRepository &pincodes, QString hash,
                                       qint64 locationId);
