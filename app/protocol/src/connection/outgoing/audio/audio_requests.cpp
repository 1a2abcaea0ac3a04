#include "protocol/src/connection/outgoing/audio/audio_requests.h"

#include <cstdint>

void SetVolume::writeCommand(ByteWriter &writer) const {
    writer.u8(59).u8(m_volume);
}

bool SetVolume::sameFields(const VexoRequest &other) const {
    return VexoFunctionRequest::sameFields(other) &&
           m_volume == static_cast<const SetVolume &>(other).m_volume;
}

void AudioChangePreset::writeCommand(ByteWriter &writer) const {
    // 64-bit so that the largest int does not overflow; the remainder is
    // taken non-negative so that negative presets stay in 78..87 too.
    const std::int64_t slot = ((std::int64_t(m_preset) + 1) % 10 + 10) % 10;
    writer.u8(78 + int(slot));
}

bool AudioChangePreset::sameFields(const VexoRequest &other) const {
    return VexoFunctionRequest::sameFields(other) &&
           m_preset == static_cast<const AudioChangePreset &>(other).m_preset;
}

void AudioChangeSource::writeCommand(ByteWriter &writer) const {
    // Unsigned arithmetic: the byte is the low bits of 90 + source.
    writer.u8(int(90u + unsigned(m_source)));
}

bool AudioChangeSource::sameFields(const VexoRequest &other) const {
    return VexoFunctionRequest::sameFields(other) &&
           m_source == static_cast<const AudioChangeSource &>(other).m_source;
}
