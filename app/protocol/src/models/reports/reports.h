#pragma once

// The report classes, one per kind of function. Each reads its own body from
// a reader positioned right after the status byte (read() throws
// ReportParseException with the class's message when it cannot) and can also
// be made from its values directly.

#include "protocol/src/models/reports/report.h"
#include "protocol/src/models/reports/report_values.h"
#include "protocol/src/utils/byte_reader.h"
#include "protocol/src/utils/monotonic_clock.h"

#include <memory>
#include <optional>

// One state byte; 255 means on.
class StateReport : public Report {
public:
    int state() const noexcept { return m_state; }

    QString getDisplayValue(const ReportTexts &texts) const override;
    bool active() const override { return m_state == 255; }

protected:
    StateReport(ReportKind kind, const VexoAddress &address, int status, int state)
        : Report(kind, address, status)
        , m_state(state) {}

    static int readState(ByteReader &reader, const char *message);
    bool sameBody(const Report &other) const override;

private:
    int m_state;
};

class RelayReport final : public StateReport {
public:
    RelayReport(const VexoAddress &address, int status, int state)
        : StateReport(ReportKind::Relay, address, status, state) {}

    static std::shared_ptr<const RelayReport> read(const VexoAddress &address, int status,
                                                   ByteReader &reader);

private:
    std::shared_ptr<Report> clone() const override;
};

class MoodReport final : public StateReport {
public:
    MoodReport(const VexoAddress &address, int status, int state)
        : StateReport(ReportKind::Mood, address, status, state) {}

    static std::shared_ptr<const MoodReport> read(const VexoAddress &address, int status,
                                                  ByteReader &reader);

private:
    std::shared_ptr<Report> clone() const override;
};

class DimmerReport final : public Report {
public:
    DimmerReport(const VexoAddress &address, int status, const Dimmer &dimmer)
        : Report(ReportKind::Dimmer, address, status)
        , m_dimmer(dimmer) {}

    static std::shared_ptr<const DimmerReport> read(const VexoAddress &address, int status,
                                                    ByteReader &reader);

    const Dimmer &dimmer() const noexcept { return m_dimmer; }

    // "40%"
    QString getDisplayValue(const ReportTexts &texts) const override;
    bool active() const override { return m_dimmer.level != 0; }

private:
    std::shared_ptr<Report> clone() const override;
    bool sameBody(const Report &other) const override;

    Dimmer m_dimmer;
};

class VentilationReport final : public Report {
public:
    VentilationReport(const VexoAddress &address, int status, const Ventilation &ventilation)
        : Report(ReportKind::Ventilation, address, status)
        , m_ventilation(ventilation) {}

    static std::shared_ptr<const VentilationReport> read(const VexoAddress &address, int status,
                                                         ByteReader &reader);

    const Ventilation &ventilation() const noexcept { return m_ventilation; }

    // "ON" or "OFF", never translated.
    QString getDisplayValue(const ReportTexts &texts) const override;
    bool active() const override { return m_ventilation.level > 0; }

private:
    std::shared_ptr<Report> clone() const override;
    bool sameBody(const Report &other) const override;

    Ventilation m_ventilation;
};

class RgbReport final : public Report {
public:
    RgbReport(const VexoAddress &address, int status, const Rgb &rgb)
        : Report(ReportKind::Rgb, address, status)
        , m_rgb(rgb) {}

    static std::shared_ptr<const RgbReport> read(const VexoAddress &address, int status,
                                                 ByteReader &reader);

    const Rgb &rgb() const noexcept { return m_rgb; }

    // The colour itself is the status; the line stays empty.
    QString getDisplayValue(const ReportTexts &texts) const override;
    bool active() const override { return m_rgb != Rgb{}; }

private:
    std::shared_ptr<Report> clone() const override;
    bool sameBody(const Report &other) const override;

    Rgb m_rgb;
};

class TunableWhiteReport final : public Report {
public:
    TunableWhiteReport(const VexoAddress &address, int status, const TunableWhite &tunableWhite)
        : Report(ReportKind::TunableWhite, address, status)
        , m_tunableWhite(tunableWhite) {}

    static std::shared_ptr<const TunableWhiteReport> read(const VexoAddress &address, int status,
                                                          ByteReader &reader);

    const TunableWhite &tunableWhite() const noexcept { return m_tunableWhite; }

    // "3000K"
    QString getDisplayValue(const ReportTexts &texts) const override;
    bool active() const override { return m_tunableWhite.brightness != 0; }

private:
    std::shared_ptr<Report> clone() const override;
    bool sameBody(const Report &other) const override;

    TunableWhite m_tunableWhite;
};

// A motor body as sent; the optional fields are absent from short bodies.
struct MotorBody {
    int direction = 0;
    int state = 0;
    int protection = 0; // high four bits: auto protection; low four: wind protection
    std::optional<int> target;
    std::optional<int> position;
    std::optional<int> runningTime; // units of 10 ms
    std::optional<int> correctionUp;
    std::optional<int> correctionDown;

    friend bool operator==(const MotorBody &, const MotorBody &) = default;
};

class MotorReport final : public Report {
public:
    // Decodes the body into a Motor made at `madeAt`; throws
    // ReportParseException when a direction, state or protection value is
    // outside its table.
    MotorReport(const VexoAddress &address, int status, const MotorBody &body,
                qint64 madeAt = monotonicNowMs());

    // Reads a body the central unit sent. Whoever owns the position estimator
    // hands the report to it (MotorManager::attach).
    static std::shared_ptr<const MotorReport> read(const VexoAddress &address, int status,
                                                   ByteReader &reader,
                                                   qint64 madeAt = monotonicNowMs());

    const MotorBody &body() const noexcept { return m_body; }
    const Motor &motor() const noexcept { return m_motor; }
    // Made by the client from an estimate, not sent by the central unit.
    bool estimated() const noexcept { return m_estimated; }

    // The current position (absent counts as 0) is 50 or less.
    bool positionUp() const;

    // The same raw fields with `motor` in place of this report's, marked as estimated.
    std::shared_ptr<const MotorReport> copyWith(const Motor &motor) const;

    QString getDisplayValue(const ReportTexts &texts) const override;
    bool active() const override { return m_body.state != 0; }

private:
    std::shared_ptr<Report> clone() const override;
    bool sameBody(const Report &other) const override;

    MotorBody m_body;
    Motor m_motor;
    bool m_estimated = false;
};

// A sensor body as sent; extraValue and pulseValue are 0 when absent.
struct SensorBody {
    int measuredValue = 0; // 0.1 K for thermostats
    int targetValue = 0;   // 0.1 K for thermostats
    int value3 = 0;
    int value4 = 0;
    int value5 = 0;
    int presetCode = 0;
    int modeCode = 0;
    int speedCode = 0;
    int power = 0;
    int flags = 0;
    int extraValue = 0;
    qint32 pulseValue = 0;

    friend bool operator==(const SensorBody &, const SensorBody &) = default;
};

class SensorReport final : public Report {
public:
    // Codes outside their tables decode to MANUAL, NONE and NONE.
    SensorReport(const VexoAddress &address, int status, const SensorBody &body);

    static std::shared_ptr<const SensorReport> read(const VexoAddress &address, int status,
                                                    ByteReader &reader);

    const SensorBody &body() const noexcept { return m_body; }
    const Sensor &sensor() const noexcept { return m_sensor; }
    int measuredValue() const noexcept { return m_body.measuredValue; }

    // "OFF", or what the climate unit is doing towards its target ("Heating 21.5°").
    QString getDisplayValue(const ReportTexts &texts) const override;
    bool active() const override { return m_body.power > 0; }
    // The measured temperature: "21.5°".
    std::optional<QString> actionValue() const override;

private:
    std::shared_ptr<Report> clone() const override;
    bool sameBody(const Report &other) const override;

    SensorBody m_body;
    Sensor m_sensor;
};

class AudioReport final : public Report {
public:
    AudioReport(const VexoAddress &address, int status, const Audio &audio)
        : Report(ReportKind::Audio, address, status)
        , m_audio(audio) {}

    // The texts must be valid UTF-8; a body whose line two is cut short is
    // still read, without line two.
    static std::shared_ptr<const AudioReport> read(const VexoAddress &address, int status,
                                                   ByteReader &reader);

    const Audio &audio() const noexcept { return m_audio; }

    // Position 0 to 7 of the source playing, from the state byte; -1 for none.
    int getPlayingSource() const;

    // "OFF", or the title without surrounding white space.
    QString getDisplayValue(const ReportTexts &texts) const override;
    bool active() const override { return m_audio.state > 37; }

private:
    std::shared_ptr<Report> clone() const override;
    bool sameBody(const Report &other) const override;

    Audio m_audio;
};
