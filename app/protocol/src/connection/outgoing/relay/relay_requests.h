/*
 * Relay requests for one function, each one fixed byte after the address: 255 to switch on, 0 to
 * switch off and 103 to toggle, the same byte DimmerToggle sends.
 */
#pragma once

#include "protocol/src/connection/outgoing/vexo_function_request.h"

class RelayOn final : public FixedFunctionRequest<255> {
public:
    explicit RelayOn(VexoFunction function)
        : FixedFunctionRequest(std::move(function)) {}
};

class RelayOff final : public FixedFunctionRequest<0> {
public:
    explicit RelayOff(VexoFunction function)
        : FixedFunctionRequest(std::move(function)) {}
};

class RelayToggle final : public FixedFunctionRequest<103> {
public:
    explicit RelayToggle(VexoFunction function)
        : FixedFunctionRequest(std::move(function)) {}
};
