/*
 * Audio zone requests for one function. Commands that need no argument are FixedFunctionRequest
 * specialisations with their number as the template argument. The volume, preset and source
 * requests keep an int, which their writeCommand encodes after or into the command byte and which
 * sameFields compares alongside the base fields.
 */
#pragma once

#include "protocol/src/connection/outgoing/vexo_function_request.h"

// AudioOn, AudioOff, the volume steps, mute and the preset steps differ only in the number passed
// to FixedFunctionRequest and add no fields.
class AudioOn final : public FixedFunctionRequest<36> {
public:
    explicit AudioOn(VexoFunction function)
        : FixedFunctionRequest(std::move(function)) {}
};

class AudioOff final : public FixedFunctionRequest<37> {
public:
    explicit AudioOff(VexoFunction function)
        : FixedFunctionRequest(std::move(function)) {}
};

class IncreaseVolume final : public FixedFunctionRequest<32> {
public:
    explicit IncreaseVolume(VexoFunction function)
        : FixedFunctionRequest(std::move(function)) {}
};

class DecreaseVolume final : public FixedFunctionRequest<33> {
public:
    explicit DecreaseVolume(VexoFunction function)
        : FixedFunctionRequest(std::move(function)) {}
};

class MuteVolume final : public FixedFunctionRequest<77> {
public:
    explicit MuteVolume(VexoFunction function)
        : FixedFunctionRequest(std::move(function)) {}
};

// Writes command 59 followed by the volume as one byte.
class SetVolume final : public VexoFunctionRequest {
public:
    SetVolume(VexoFunction function, int volume)
        : VexoFunctionRequest(std::move(function))
        , m_volume(volume) {}

    int volume() const noexcept { return m_volume; }

private:
    void writeCommand(ByteWriter &writer) const override;
    bool sameFields(const VexoRequest &other) const override;

    int m_volume;
};

class AudioNextPreset final : public FixedFunctionRequest<88> {
public:
    explicit AudioNextPreset(VexoFunction function)
        : FixedFunctionRequest(std::move(function)) {}
};

class AudioPreviousPreset final : public FixedFunctionRequest<89> {
public:
    explicit AudioPreviousPreset(VexoFunction function)
        : FixedFunctionRequest(std::move(function)) {}
};

// The zone has ten preset slots, commands 78..87; preset n sits in slot
// (n + 1) mod 10, so preset 9 wraps round to the first command.
class AudioChangePreset final : public VexoFunctionRequest {
public:
    // Any int is accepted: 3 goes as 82, 9 as 78, -1 as 78 and -2 as 87, because the slot is taken
    // modulo 10 and kept non-negative.
    AudioChangePreset(VexoFunction function, int preset)
        : VexoFunctionRequest(std::move(function))
        , m_preset(preset) {}

    int preset() const noexcept { return m_preset; }

private:
    void writeCommand(ByteWriter &writer) const override;
    bool sameFields(const VexoRequest &other) const override;

    int m_preset;
};

// Writes the single byte 90 + source with no range check, so source 2 goes as 92.
class AudioChangeSource final : public VexoFunctionRequest {
public:
    AudioChangeSource(VexoFunction function, int source)
        : VexoFunctionRequest(std::move(function))
        , m_source(source) {}

    int source() const noexcept { return m_source; }

private:
    void writeCommand(ByteWriter &writer) const override;
    bool sameFields(const VexoRequest &other) const override;

    int m_source;
};
