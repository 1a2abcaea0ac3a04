/*
 * Checks the bytes each outgoing request produces, both as its command or protocol payload and as
 * its own toRequest bytes, then how payloads are framed for the socket and how requests compare.
 * Each data function adds rows of a request, a PayloadKind and the expected bytes, and payloadOf
 * picks the matching builder, so one test function covers every request class. Most rows share fn,
 * so their command payloads start with 07 01 01 00 05. Equality is checked through sameRequest in
 * both argument orders, and through operator== when neither side is null.
 */
#include "protocol/src/connection/outgoing/audio/audio_requests.h"
#include "protocol/src/connection/outgoing/climatecontrol/climate_control_requests.h"
#include "protocol/src/connection/outgoing/dimmer/dimmer_requests.h"
#include "protocol/src/connection/outgoing/motor/motor_requests.h"
#include "protocol/src/connection/outgoing/protocol/protocol_requests.h"
#include "protocol/src/connection/outgoing/relay/relay_requests.h"
#include "protocol/src/connection/outgoing/rgb/rgb_requests.h"
#include "protocol/src/connection/outgoing/tunable_white/tunable_white_requests.h"
#include "protocol/src/connection/outgoing/ventilation/ventilation_requests.h"
#include "protocol/src/connection/outgoing/vexo_payload.h"
#include "protocol/src/connection/utils/kmr_message_converter.h"
#include "support/test_support.h"

#include <QTest>

#include <limits>

using testsupport::hex;

// Lets addColumn and QFETCH carry shared request pointers; PayloadKind is registered the same way
// further down.
Q_DECLARE_METATYPE(VexoRequestPtr)

namespace {

// Address bytes are the central unit, the type and then the load as a 16-bit big-endian value. The
// name is fixed, so two functions built here differ only by address and room.
VexoFunction requestsFunction(int centralUnit, int type, int load,
                              const QString &room = QStringLiteral("Hall")) {
    VexoFunction f;
    f.name = QStringLiteral("Function");
    f.room = room;
    f.address = VexoAddress{centralUnit, type, load};
    return f;
}

// The function most rows act on: central unit 1, type 1, load 5 -> 01 01 00 05.
const VexoFunction fn = requestsFunction(1, 1, 5);

// Forwards the arguments to Request's constructor and returns the result as a shared pointer to a
// const request, the type the request column holds.
template<class Request, class... Args>
VexoRequestPtr make(Args &&...args) {
    return std::make_shared<const Request>(std::forward<Args>(args)...);
}

// FunctionCommand payloads put one byte before the request's own bytes; Protocol payloads are the
// request's own bytes, as payloads() relies on.
enum class PayloadKind { FunctionCommand, Protocol };

QByteArray payloadOf(PayloadKind kind, const VexoRequest &request) {
    return kind == PayloadKind::FunctionCommand ? functionRequestPayload(request)
                                                : protocolRequestPayload(request);
}

} // namespace

Q_DECLARE_METATYPE(PayloadKind)

class TestRequests : public QObject {
    Q_OBJECT

    static void command(const char *name, VexoRequestPtr request, const char *payload) {
        // The expected bytes are given as spaced hex text, so each row reads like the wire dump.
        QTest::newRow(name) << request << PayloadKind::FunctionCommand << hex(payload);
    }
    static void protocol(const char *name, VexoRequestPtr request, const char *payload) {
        QTest::newRow(name) << request << PayloadKind::Protocol << hex(payload);
    }

private Q_SLOTS:
    void payloads_data() {
        QTest::addColumn<VexoRequestPtr>("request");
        QTest::addColumn<PayloadKind>("kind");
        QTest::addColumn<QByteArray>("payload");

        command("RelayOn", make<RelayOn>(fn), "07 01 01 00 05 FF");
        command("RelayOff", make<RelayOff>(fn), "07 01 01 00 05 00");
        command("RelayToggle", make<RelayToggle>(fn), "07 01 01 00 05 67");
        // Every address byte is unsigned: 200 -> C8 and 220 -> DC, and load 0xABCD goes high byte
        // first as AB CD.
        command("address: big-endian load, every byte unsigned",
                make<RelayOn>(requestsFunction(200, 220, 0xABCD)), "07 C8 DC AB CD FF");
        // 300 = 0x012C, so the load shows as 01 2C.
        command("address: load 300", make<RelayOn>(requestsFunction(2, 6, 300)),
                "07 02 06 01 2C FF");

        command("DimmerToggle", make<DimmerToggle>(requestsFunction(1, 2, 3)), "07 01 02 00 03 67");
        // The level is one byte: 37 = 0x25, 100 = 0x64.
        command("DimTo 37", make<DimTo>(fn, 37), "07 01 01 00 05 25");
        command("DimTo 0", make<DimTo>(fn, 0), "07 01 01 00 05 00");
        command("DimTo 100", make<DimTo>(fn, 100), "07 01 01 00 05 64");
        // Levels are clamped to 0..100 before encoding: -5 gives 00, and 300 gives 64 rather than
        // its low byte 2C.
        command("DimTo below 0 sends 0", make<DimTo>(fn, -5), "07 01 01 00 05 00");
        command("DimTo above 100 sends 100", make<DimTo>(fn, 101), "07 01 01 00 05 64");
        command("DimTo 300 sends 100, not its low byte", make<DimTo>(fn, 300), "07 01 01 00 05 64");

        command("MotorBootUp", make<MotorBootUp>(fn), "07 01 01 00 05 07");
        command("MotorBootDown", make<MotorBootDown>(fn), "07 01 01 00 05 08");
        command("MotorBootToggle", make<MotorBootToggle>(fn), "07 01 01 00 05 06");
        // The flag adds one byte after 0F: FF for true, 00 for false.
        command("EnableAutoProtection on", make<EnableAutoProtection>(fn, true),
                "07 01 01 00 05 0F FF");
        command("EnableAutoProtection off", make<EnableAutoProtection>(fn, false),
                "07 01 01 00 05 0F 00");

        // Each channel is one byte in the order given: 255, 128, 1 -> FF 80 01; off sends three
        // zero bytes.
        command("SetRgbColor", make<SetRgbColor>(fn, Rgb{255, 128, 1}),
                "07 01 01 00 05 E7 FF 80 01");
        command("TurnRgbOff", make<TurnRgbOff>(fn), "07 01 01 00 05 E7 00 00 00");

        // Colour temperature goes as a 16-bit big-endian value, then brightness as one byte: 2700
        // = 0x0A8C and 80 = 0x50; 6500 = 0x1964 and 255 = 0xFF.
        command("SetTunableWhite", make<SetTunableWhite>(fn, 2700, 80),
                "07 01 01 00 05 E6 0A 8C 50");
        command("SetTunableWhite 6500 K full", make<SetTunableWhite>(fn, 6500, 255),
                "07 01 01 00 05 E6 19 64 FF");
        command("ToggleTunableWhite", make<ToggleTunableWhite>(fn), "07 01 01 00 05 03 FE FE FE");

        command("SetLevel", make<SetLevel>(fn, 2), "07 01 01 00 05 0D 02");
        command("ToggleLastOff", make<ToggleLastOff>(fn), "07 01 01 00 05 03");

        command("IncreaseTemperature", make<IncreaseTemperature>(fn), "07 01 01 00 05 15");
        command("DecreaseTemperature", make<DecreaseTemperature>(fn), "07 01 01 00 05 16");
        command("SetNextSensorMode", make<SetNextSensorMode>(fn), "07 01 01 00 05 1E");
        command("SetPreviousSensorMode", make<SetPreviousSensorMode>(fn), "07 01 01 00 05 34");
        command("TogglePowerClimateControl", make<TogglePowerClimateControl>(fn),
                "07 01 01 00 05 68");
        // The setpoint bytes follow (t + 273) x 10 as a 16-bit big-endian value: 21.5 -> 2945 =
        // 0x0B81, 0 -> 2730 = 0x0AAA, -10.5 -> 2625 = 0x0A41.
        command("SetTemperatureRequest 21.5", make<SetTemperatureRequest>(fn, 21.5),
                "07 01 01 00 05 57 0B 81");
        // 2930.4: the fraction is dropped, not rounded.
        command("SetTemperatureRequest 20.04", make<SetTemperatureRequest>(fn, 20.04),
                "07 01 01 00 05 57 0B 72");
        // 20.09 gives 2930.9, which still sends 2930 = 0x0B72.
        command("SetTemperatureRequest 20.09 is not rounded up",
                make<SetTemperatureRequest>(fn, 20.09), "07 01 01 00 05 57 0B 72");
        command("SetTemperatureRequest 0", make<SetTemperatureRequest>(fn, 0.0),
                "07 01 01 00 05 57 0A AA");
        command("SetTemperatureRequest -10.5", make<SetTemperatureRequest>(fn, -10.5),
                "07 01 01 00 05 57 0A 41");
        // Results below zero clamp to 00 00 and above 16 bits to FF FF: -300 gives -270, and 1e7
        // gives far more than 65535; NaN also sends 00 00.
        command("SetTemperatureRequest below absolute zero",
                make<SetTemperatureRequest>(fn, -300.0), "07 01 01 00 05 57 00 00");
        command("SetTemperatureRequest beyond 16 bits", make<SetTemperatureRequest>(fn, 1e7),
                "07 01 01 00 05 57 FF FF");
        command("SetTemperatureRequest NaN",
                make<SetTemperatureRequest>(fn, std::numeric_limits<double>::quiet_NaN()),
                "07 01 01 00 05 57 00 00");
        // Each preset and speed mode is one byte after the address, and the MANUAL and NONE rows
        // both send 00.
        command("SetPreset MANUAL", make<SetPreset>(fn, Preset::MANUAL), "07 01 01 00 05 00");
        command("SetPreset DAY", make<SetPreset>(fn, Preset::DAY), "07 01 01 00 05 1A");
        command("SetPreset ECO", make<SetPreset>(fn, Preset::ECO), "07 01 01 00 05 5D");
        command("SetPreset NIGHT", make<SetPreset>(fn, Preset::NIGHT), "07 01 01 00 05 19");
        command("SetSpeedMode NONE", make<SetSpeedMode>(fn, SpeedMode::NONE), "07 01 01 00 05 00");
        command("SetSpeedMode LOW", make<SetSpeedMode>(fn, SpeedMode::LOW), "07 01 01 00 05 61");
        command("SetSpeedMode MEDIUM", make<SetSpeedMode>(fn, SpeedMode::MEDIUM),
                "07 01 01 00 05 62");
        command("SetSpeedMode HIGH", make<SetSpeedMode>(fn, SpeedMode::HIGH), "07 01 01 00 05 63");
        command("SetSpeedMode AUTO", make<SetSpeedMode>(fn, SpeedMode::AUTO), "07 01 01 00 05 59");

        command("AudioOn", make<AudioOn>(fn), "07 01 01 00 05 24");
        command("AudioOff", make<AudioOff>(fn), "07 01 01 00 05 25");
        command("IncreaseVolume", make<IncreaseVolume>(fn), "07 01 01 00 05 20");
        command("DecreaseVolume", make<DecreaseVolume>(fn), "07 01 01 00 05 21");
        command("MuteVolume", make<MuteVolume>(fn), "07 01 01 00 05 4D");
        command("SetVolume", make<SetVolume>(fn, 45), "07 01 01 00 05 3B 2D");
        command("AudioNextPreset", make<AudioNextPreset>(fn), "07 01 01 00 05 58");
        command("AudioPreviousPreset", make<AudioPreviousPreset>(fn), "07 01 01 00 05 59");
        // The rows imply the preset index wraps modulo 10, negatives included: with k = n mod 10
        // in 0..9, k 0..8 gives 4F + k and k 9 gives 4E; so 10 -> 0 -> 4F, -1 -> 9 -> 4E and -12
        // -> 8 -> 57.
        command("AudioChangePreset 0", make<AudioChangePreset>(fn, 0), "07 01 01 00 05 4F");
        command("AudioChangePreset 8", make<AudioChangePreset>(fn, 8), "07 01 01 00 05 57");
        command("AudioChangePreset 9 wraps", make<AudioChangePreset>(fn, 9), "07 01 01 00 05 4E");
        command("AudioChangePreset 10", make<AudioChangePreset>(fn, 10), "07 01 01 00 05 4F");
        command("AudioChangePreset -1", make<AudioChangePreset>(fn, -1), "07 01 01 00 05 4E");
        command("AudioChangePreset -2", make<AudioChangePreset>(fn, -2), "07 01 01 00 05 57");
        command("AudioChangePreset -12", make<AudioChangePreset>(fn, -12), "07 01 01 00 05 57");
        // The int extremes must not overflow: the largest int is 7 mod 10, giving 56, and the
        // smallest is 2 mod 10, giving 51.
        command("AudioChangePreset largest int",
                make<AudioChangePreset>(fn, std::numeric_limits<int>::max()), "07 01 01 00 05 56");
        command("AudioChangePreset smallest int",
                make<AudioChangePreset>(fn, std::numeric_limits<int>::min()), "07 01 01 00 05 51");
        // Source n is sent as 5A + n: 3 -> 5D.
        command("AudioChangeSource 0", make<AudioChangeSource>(fn, 0), "07 01 01 00 05 5A");
        command("AudioChangeSource 3", make<AudioChangeSource>(fn, 3), "07 01 01 00 05 5D");

        // A subscription is 03, the address and FF, and needs no extra leading byte.
        protocol("SubscribeRequest", make<SubscribeRequest>(requestsFunction(2, 6, 300)),
                 "03 02 06 01 2C FF");
        protocol("SubscribeRequest 1/1/5", make<SubscribeRequest>(fn), "03 01 01 00 05 FF");
        // The test requests are shared singletons and are put in the column as they are.
        protocol("LocalTestRequest", LocalTestRequest::instance(), "0B");
        protocol("CloudTestRequest", CloudTestRequest::instance(), "03 11");
    }

    void payloads() {
        QFETCH(VexoRequestPtr, request);
        QFETCH(PayloadKind, kind);
        QFETCH(QByteArray, payload);

        // Both sides are compared as spaced hex so that a failure prints readable bytes.
        QCOMPARE(payloadOf(kind, *request).toHex(' '), payload.toHex(' '));
        // The request's own bytes are the payload without the command byte.
        const QByteArray own = kind == PayloadKind::FunctionCommand ? payload.sliced(1) : payload;
        QCOMPARE(request->toRequest().toHex(' '), own.toHex(' '));
    }

    // toRequest appends to what the writer holds and returns all of it.
    void appendsToTheWriter() {
        // The writer starts with one unrelated byte. Both calls must append after it and return
        // everything held, so the second result also holds the first request's bytes.
        ByteWriter writer;
        writer.u8(0xAA);
        QCOMPARE(RelayOff(fn).toRequest(writer).toHex(' '), hex("AA 01 01 00 05 00").toHex(' '));
        QCOMPARE(LocalTestRequest::instance()->toRequest(writer).toHex(' '),
                 hex("AA 01 01 00 05 00 0B").toHex(' '));
        // The writer ends with both calls' bytes, so toRequest writes into the writer passed in.
        QCOMPARE(writer.written().toHex(' '), hex("AA 01 01 00 05 00 0B").toHex(' '));
    }

    // The expected frames are 02, the payload length plus 2, the payload, and then the low byte of
    // the sum of all bytes before it: relay 02+08+07+01+01+00+05+FF = 0x117 -> 17; local test
    // 02+03+0B = 0x10; cloud test 02+04+03+11 = 0x1A.
    void framesForTheSocket_data() {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("frame");

        QTest::newRow("relay command")
            << functionRequestPayload(RelayOn(fn)) << hex("02 08 07 01 01 00 05 FF 17");
        QTest::newRow("subscription")
            << protocolRequestPayload(SubscribeRequest(requestsFunction(2, 6, 300)))
            << hex("02 08 03 02 06 01 2C FF 41");
        QTest::newRow("local test")
            << protocolRequestPayload(*LocalTestRequest::instance()) << hex("02 03 0B 10");
        QTest::newRow("cloud test")
            << protocolRequestPayload(*CloudTestRequest::instance()) << hex("02 04 03 11 1A");
    }

    void framesForTheSocket() {
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, frame);
        QCOMPARE(wrapMessage(payload).toHex(' '), frame.toHex(' '));
    }

    void equality_data() {
        QTest::addColumn<VexoRequestPtr>("a");
        QTest::addColumn<VexoRequestPtr>("b");
        QTest::addColumn<bool>("equal");

        // other differs from fn only in its load (6 against 5); sameAddressOtherRoom differs only
        // in its room.
        const VexoFunction other = requestsFunction(1, 1, 6);
        const VexoFunction sameAddressOtherRoom =
            requestsFunction(1, 1, 5, QStringLiteral("Kitchen"));

        QTest::newRow("same class, same function")
            << make<RelayOn>(fn) << make<RelayOn>(fn) << true;
        QTest::newRow("other function") << make<RelayOn>(fn) << make<RelayOn>(other) << false;
        // The room counts in equality even when the address matches.
        QTest::newRow("same address, other room")
            << make<RelayOn>(fn) << make<RelayOn>(sameAddressOtherRoom) << false;
        // RelayToggle and DimmerToggle on fn produce identical payloads, yet the class alone keeps
        // them apart.
        QTest::newRow("same bytes, other class")
            << make<RelayToggle>(fn) << make<DimmerToggle>(fn) << false;
        QTest::newRow("other class") << make<RelayOn>(fn) << make<RelayOff>(fn) << false;
        QTest::newRow("same level") << make<DimTo>(fn, 40) << make<DimTo>(fn, 40) << true;
        QTest::newRow("other level") << make<DimTo>(fn, 40) << make<DimTo>(fn, 41) << false;
        // Equal on the wire, still two requests: the field is what was asked.
        QTest::newRow("levels clamped alike")
            << make<DimTo>(fn, 100) << make<DimTo>(fn, 150) << false;
        QTest::newRow("other enable") << make<EnableAutoProtection>(fn, true)
                                      << make<EnableAutoProtection>(fn, false) << false;
        QTest::newRow("same colour")
            << make<SetRgbColor>(fn, Rgb{1, 2, 3}) << make<SetRgbColor>(fn, Rgb{1, 2, 3}) << true;
        QTest::newRow("other colour")
            << make<SetRgbColor>(fn, Rgb{1, 2, 3}) << make<SetRgbColor>(fn, Rgb{1, 2, 4}) << false;
        QTest::newRow("other brightness")
            << make<SetTunableWhite>(fn, 3000, 10) << make<SetTunableWhite>(fn, 3000, 11) << false;
        QTest::newRow("other colour temperature")
            << make<SetTunableWhite>(fn, 3000, 10) << make<SetTunableWhite>(fn, 3001, 10) << false;
        QTest::newRow("other ventilation level")
            << make<SetLevel>(fn, 1) << make<SetLevel>(fn, 2) << false;
        QTest::newRow("other setpoint") << make<SetTemperatureRequest>(fn, 21.0)
                                        << make<SetTemperatureRequest>(fn, 21.5) << false;
        QTest::newRow("other preset")
            << make<SetPreset>(fn, Preset::DAY) << make<SetPreset>(fn, Preset::ECO) << false;
        QTest::newRow("other speed mode") << make<SetSpeedMode>(fn, SpeedMode::LOW)
                                          << make<SetSpeedMode>(fn, SpeedMode::HIGH) << false;
        QTest::newRow("other volume") << make<SetVolume>(fn, 1) << make<SetVolume>(fn, 2) << false;
        QTest::newRow("other audio preset")
            << make<AudioChangePreset>(fn, 1) << make<AudioChangePreset>(fn, 2) << false;
        QTest::newRow("other source")
            << make<AudioChangeSource>(fn, 1) << make<AudioChangeSource>(fn, 2) << false;
        QTest::newRow("subscription, same function")
            << make<SubscribeRequest>(fn) << make<SubscribeRequest>(fn) << true;
        QTest::newRow("subscription, other function")
            << make<SubscribeRequest>(fn) << make<SubscribeRequest>(other) << false;
        // The singletons are compared as pointers: the two classes differ, while a singleton
        // equals itself.
        QTest::newRow("the two tests") << VexoRequestPtr(LocalTestRequest::instance())
                                       << VexoRequestPtr(CloudTestRequest::instance()) << false;
        QTest::newRow("a test and itself") << VexoRequestPtr(CloudTestRequest::instance())
                                           << VexoRequestPtr(CloudTestRequest::instance()) << true;
        // Two null pointers are the same request; a null pointer and a request are not.
        QTest::newRow("none and none") << VexoRequestPtr() << VexoRequestPtr() << true;
        QTest::newRow("none and a request") << VexoRequestPtr() << make<RelayOn>(fn) << false;
    }

    void equality() {
        QFETCH(VexoRequestPtr, a);
        QFETCH(VexoRequestPtr, b);
        QFETCH(bool, equal);
        // Both argument orders are checked, so sameRequest must be symmetric, null pointers
        // included.
        QCOMPARE(sameRequest(a, b), equal);
        QCOMPARE(sameRequest(b, a), equal);
        // operator== is only reached when both pointers hold a request.
        if (a && b)
            QCOMPARE(*a == *b, equal);
    }

    void testRequestsAreSingletons() {
        // instance() must hand out the same object each time.
        QCOMPARE(LocalTestRequest::instance().get(), LocalTestRequest::instance().get());
        QCOMPARE(CloudTestRequest::instance().get(), CloudTestRequest::instance().get());
    }
};

// Runs the tests with no GUI application object.
QTEST_GUILESS_MAIN(TestRequests)
#include "tst_requests.moc"
