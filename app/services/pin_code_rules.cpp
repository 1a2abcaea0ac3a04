/*
 * Hashes and checks PIN codes and finds the group a protection number names. The function and
 * installation gates are routed to the sheets a screen presents, and an accepted installation code
 * is saved through the repository.
 */
#include "services/pin_code_rules.h"

#include "repositories/pincodes_repository.h"

#include <QCryptographicHash>

QString calculateHash(const QString &code) {
    // Trimming first makes " 1234 " and "1234" hash alike.
    const QByteArray digest =
        QCryptographicHash::hash(code.trimmed().toUtf8(), QCryptographicHash::Sha1);
    return QString::fromLatin1(digest.toBase64());
}

bool isCorrectPincode(const QString &code, const QString &hash) {
    return calculateHash(code) == hash;
}

std::optional<Group> protectionGroup(const QList<Group> &groups, int protectionNumber) {
    if (!isPinProtection(protectionNumber))
        return std::nullopt;
    // Groups are matched by id as decimal text: protection number 3 looks for the group with id
    // "3".
    const QString id = QString::number(protectionNumber);
    for (const Group &group : groups) {
        if (group.id == id)
            return group;
    }
    return std::nullopt;
}

QCoro::Task<std::optional<bool>> verifyFunctionProtection(PincodeSheetPresenter &sheets,
                                                          QString hash, bool needed) {
    if (!needed)
        co_return true;
    co_return co_await sheets.showFunctionSheet(std::move(hash));
}

QCoro::Task<std::optional<bool>> verifyInstallationProtection(PincodeSheetPresenter &sheets,
                                                              const PincodesRepository &pincodes,
                                                              QString hash, qint64 locationId,
                                                              QString locationName,
                                                              bool isProtected) {
    // A remembered code counts only while its hash equals the one passed in for the group now.
    if (!isProtected || pincodes.hasSavedPincode(locationId, hash))
        co_return true;
    co_return co_await sheets.showInstallationSheet(std::move(hash), locationId,
                                                    std::move(locationName));
}

QCoro::Task<> rememberInstallationCode(PincodesRepository &pincodes, QString hash,
                                       qint64 locationId) {
    // The location id is stored as decimal text next to the hash.
    const SavedPincode record{std::move(hash), QString::number(locationId)};
    co_await pincodes.save(record);
}
