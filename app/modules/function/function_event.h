#pragma once

// Everything a FunctionBloc is told: by its card, the function's sheets, the
// function PIN sheet and by itself.

#include "models/card_icon.h"
#include "modules/function/function_gesture.h"
#include "protocol/src/connection/outgoing/vexo_request.h"
#include "protocol/src/models/reports/report.h"

#include <QString>

#include <memory>
#include <variant>

// Sent once, by the constructor.
struct FunctionInit {};

// The function's report as the connection or the motor estimate has it; null: none.
struct FunctionReportUpdated {
    std::shared_ptr<const Report> report;
};

// `statusText` is what the read-only sheet shows when the function is read-only.
struct FunctionCardTapped {
    FunctionGestureContext context;
    QString statusText;
};

// The card's icon, or the icon in a control sheet's header.
struct FunctionIconTapped {
    FunctionGestureContext context;
};

// Sent to the function's address.
struct FunctionSendVexoRequest {
    VexoRequestPtr request;
};

// True from the function PIN sheet after a correct code; false from the relock.
struct FunctionUnlocked {
    bool unlocked = false;
};

// The user chose a card icon for this function.
struct FunctionCardIconChanged {
    CardIcon cardIcon;
};

using FunctionEvent =
    std::variant<FunctionInit, FunctionReportUpdated, FunctionCardTapped, FunctionIconTapped,
                 FunctionSendVexoRequest, FunctionUnlocked, FunctionCardIconChanged>;
