#pragma once

// How the connection's parts (connections, readers, tester, subscribe queue)
// report to ConnectionBloc: they add events through a sink, which the bloc
// binds to its add(). Tests bind it to a recorder.

#include "protocol/src/connection/connection_event.h"

#include <functional>

using ConnectionEventSink = std::function<void(ConnectionEvent)>;
