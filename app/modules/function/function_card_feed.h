#pragma once

// What a function card shows for one FunctionState: the inputs of the card
// view, with the per-kind rules for the status line and the value beside the
// icon (thermostats, motors, sensors, ventilators).

#include "modules/function/function_state.h"
#include "protocol/src/models/reports/report_values.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <optional>

class ReportTexts;

// QML reads it as a gadget: an absent text or card icon reads as "", an
// absent error code as 0, an absent colour strip as an invalid colour.
struct FunctionCardInputs {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString room MEMBER room)
    Q_PROPERTY(FunctionCategoryMeta::FunctionCategory category MEMBER category)
    Q_PROPERTY(FunctionTypeMeta::FunctionType functionType MEMBER functionType)
    Q_PROPERTY(int icon MEMBER icon)
    Q_PROPERTY(QString customIconPath READ customIconPathOrEmpty)
    Q_PROPERTY(bool unlocked MEMBER unlocked)
    Q_PROPERTY(bool readOnly MEMBER readOnly)
    Q_PROPERTY(bool passwordProtected MEMBER passwordProtected)
    Q_PROPERTY(bool loading MEMBER loading)
    Q_PROPERTY(bool active MEMBER active)
    Q_PROPERTY(QColor rgb READ rgbColour)
    Q_PROPERTY(bool hasRgb READ hasRgb)
    Q_PROPERTY(int errorCode READ errorCodeOrNone)
    Q_PROPERTY(bool hasIconText READ hasIconText)
    Q_PROPERTY(QString iconText READ iconTextOrEmpty)
    Q_PROPERTY(QString statusText MEMBER statusText)
    Q_PROPERTY(QString tapStatusText MEMBER tapStatusText)

public:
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

    QString customIconPathOrEmpty() const { return customIconPath.value_or(QString()); }
    QColor rgbColour() const { return rgb ? QColor(rgb->red, rgb->green, rgb->blue) : QColor(); }
    bool hasRgb() const { return rgb.has_value(); }
    int errorCodeOrNone() const { return errorCode.value_or(0); }
    bool hasIconText() const { return iconText.has_value(); }
    QString iconTextOrEmpty() const { return iconText.value_or(QString()); }

    friend bool operator==(const FunctionCardInputs &, const FunctionCardInputs &) = default;
};

// `showError` is the active location's flag (none counts as true).
FunctionCardInputs functionCardInputs(const FunctionState &state, bool showRoom,
                                      std::optional<bool> showError, const ReportTexts &texts);
