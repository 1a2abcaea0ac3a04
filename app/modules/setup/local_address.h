#pragma once

// The central unit's address as the user types it on the local sign-in
// screen: only a host may be given (the ports are fixed), so anything else is
// refused before a request is made.

#include <QString>

#include <optional>

// The address to connect to: `typed` without surrounding white space, when it
// is an IPv4 address in dotted-decimal form, an IPv6 address (with or
// without the brackets of a URL; returned without them) or a host name.
// Nothing for anything else: an empty text, a port, a path, credentials, an
// incomplete address such as "192.168.0.".
std::optional<QString> localAddressFrom(const QString &typed);
