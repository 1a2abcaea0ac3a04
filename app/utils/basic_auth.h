#pragma once

#include <QString>

// The HTTP basic Authorization value: "Basic " and the Base64 (standard
// alphabet, padded) of the UTF-8 bytes of user, ":" and password. Mind the
// order of the arguments: password first.
QString createBasicAuth(const QString &password, const QString &user);
