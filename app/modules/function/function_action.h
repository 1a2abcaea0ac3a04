#pragma once

// Per family of function types, the behaviour behind a card: `action` runs
// when the icon is tapped (a quick toggle and the like), `tap` when the card
// body is (normally opening a sheet). FunctionBloc chooses the implementation
// for its function and invokes it after the PIN-code check passed.

#include "modules/function/function_gesture.h"
#include "protocol/src/models/function_type.h"
#include "protocol/src/models/reports/report.h"
#include "protocol/src/models/reports/report_values.h"
#include "protocol/src/models/vexo_function.h"
#include "utils/printable_error.h"

#include <QString>

#include <memory>

class FunctionBloc;

// A function type whose gestures mean nothing yet.
class UnimplementedActionException : public PrintableError {
public:
    explicit UnimplementedActionException(FunctionType type)
        : PrintableError(QStringLiteral("UnimplementedActionException{functionType: ") +
                         functionTypeName(type) + u'}')
        , m_type(type) {}

    FunctionType functionType() const noexcept { return m_type; }

private:
    FunctionType m_type;
};

class FunctionAction {
public:
    virtual ~FunctionAction() = default;

    // Fixed per kind of action: "relay", "climateControl", ...
    virtual QString name() const = 0;
    // Opens the function's sheet.
    virtual void tap(FunctionSheetPresenter &sheets, const FunctionGestureContext &context,
                     const VexoFunction &function, const QString &statusText) = 0;
    // The quick action; `report` is the card's last one (null: none).
    virtual void action(FunctionSheetPresenter &sheets, const FunctionGestureContext &context,
                        const VexoFunction &function, const std::shared_ptr<const Report> &report,
                        FunctionBloc &bloc) = 0;
    // The read-only sheet with `statusText`; the same for every action.
    void tapLocked(FunctionSheetPresenter &sheets, const FunctionGestureContext &context,
                   const QString &statusText);

protected:
    FunctionAction() = default;
    FunctionAction(const FunctionAction &) = default;
    FunctionAction &operator=(const FunctionAction &) = default;
};

// A new action for each call: RgbAction keeps a colour of its own.
std::unique_ptr<FunctionAction> getAction(FunctionType type);

// Toggles an RGB light; switching on restores the colour from its last report.
class RgbAction final : public FunctionAction {
public:
    static constexpr Rgb kDefaultColour{244, 67, 54};

    QString name() const override { return QStringLiteral("rgb"); }
    void tap(FunctionSheetPresenter &sheets, const FunctionGestureContext &context,
             const VexoFunction &function, const QString &statusText) override;
    void action(FunctionSheetPresenter &sheets, const FunctionGestureContext &context,
                const VexoFunction &function, const std::shared_ptr<const Report> &report,
                FunctionBloc &bloc) override;

    const Rgb &keptColour() const noexcept { return m_kept; }

private:
    Rgb m_kept = kDefaultColour;
};
