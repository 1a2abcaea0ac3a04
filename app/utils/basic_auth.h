#pragma once

#include <QString>

// Header value for HTTP basic authentication, "Basic <base64 of
// user:password in UTF-8>" with standard padded Base64. Note that the
// password is the first parameter and the user the second.
QString createBasicAuth(const QString &password, const QString &user);
