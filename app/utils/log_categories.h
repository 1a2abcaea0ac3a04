#pragma once

// The diagnostic categories of the client. Each area prints under its own
// name, so that a user or a test can switch one on or off with
// QT_LOGGING_RULES, for example "fenwa.camera.debug=true".
//
//   fenwa.connection  local Vexo link, reader, tester, subscriptions, HTTP
//   fenwa.reports     reports read from the central unit (debug lines only)
//   fenwa.cloud       cloud REST API, broker link, device and channel set-up
//   fenwa.store       store files, boxes, repositories
//   fenwa.camera      camera readers and their authentication
//   fenwa.ui          screens, navigation, state holders behind them, texts,
//                     palettes, the engine and its host
//   fenwa.guarded     errors caught by the guarded zone

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcConnection)
Q_DECLARE_LOGGING_CATEGORY(lcReports)
Q_DECLARE_LOGGING_CATEGORY(lcCloud)
Q_DECLARE_LOGGING_CATEGORY(lcStore)
Q_DECLARE_LOGGING_CATEGORY(lcCamera)
Q_DECLARE_LOGGING_CATEGORY(lcUi)
Q_DECLARE_LOGGING_CATEGORY(lcGuarded)
