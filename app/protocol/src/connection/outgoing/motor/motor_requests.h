/*
 * Motor requests for one function. The three fixed requests each send a single byte after the
 * address: 7 for MotorBootUp, 8 for MotorBootDown and 6 for MotorBootToggle. EnableAutoProtection
 * instead carries a flag that its writer turns into a second byte.
 */
#pragma once

#include "protocol/src/connection/outgoing/vexo_function_request.h"

class MotorBootUp final : public FixedFunctionRequest<7> {
public:
    explicit MotorBootUp(VexoFunction function)
        : FixedFunctionRequest(std::move(function)) {}
};

class MotorBootDown final : public FixedFunctionRequest<8> {
public:
    explicit MotorBootDown(VexoFunction function)
        : FixedFunctionRequest(std::move(function)) {}
};

class MotorBootToggle final : public FixedFunctionRequest<6> {
public:
    explicit MotorBootToggle(VexoFunction function)
        : FixedFunctionRequest(std::move(function)) {}
};

class EnableAutoProtection final : public VexoFunctionRequest {
public:
    EnableAutoProtection(VexoFunction function, bool enable)
        : VexoFunctionRequest(std::move(function))
        , m_enable(enable) {}

    bool enable() const noexcept { return m_enable; }

private:
    void writeCommand(ByteWriter &writer) const override;
    bool sameFields(const VexoRequest &other) const override;

    /* Written as 255 when true and 0 when false, after the command byte 15. */
    bool m_enable;
};
