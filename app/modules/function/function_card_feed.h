#pragma once

// What a function card shows for one FunctionState: the inputs of the card
// view, with the per-kind rules for the status line and the value beside the
// icon (thermostats, motors, sensors, ventilators).

#include "modules/function/function_state.h"
#include "protocol/src/models/reports/report_values.h"

#include <QString>

#include <optional>

class ReportTexts;

struct FunctionCardInputs {
    QString name;
    QString room; // empty unless the card shows the room
    FunctionCategory category = FunctionCategory::UNKNOWN;
    FunctionType functionType = FunctionType::UNKNOWN;
    int icon = functionglyph::other;
    std::optional<QString> customIconPath;
    bool unlocked = false;
    bool readOnly = false;
    bool passwordProtected = false;
    bool loading = true;
    bool active = false;
    std::optional<Rgb> rgb;
    // The report's status byte; 0 when the location hides errors, none without a report.
    std::optional<int> errorCode;
    std::optional<QString> iconText;
    QString statusText;
    // What a tap on the card hands to FunctionCardTapped.
    QString tapStatusText;

    friend bool operator==(const FunctionCardInputs &, const FunctionCardInputs &) = default;
};

// `showError` is the active location's flag (none counts as true).
FunctionCardInputs functionCardInputs(const FunctionState &state, bool showRoom,
                                      std::optional<bool> showError, const ReportTexts &texts);
