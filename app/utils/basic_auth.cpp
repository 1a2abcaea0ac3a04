/*
 * Encodes the user before the password, although the parameters take the password first.
 */
#include "utils/basic_auth.h"

QString createBasicAuth(const QString &password, const QString &user) {
    return QLatin1String("Basic ") +
           QString::fromLatin1((user + u':' + password).toUtf8().toBase64());
}
