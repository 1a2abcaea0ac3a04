/*
 * Checks that ReportFactory::read picks the report class from the function type number in a
 * VexoAddress and has that class parse the body, carrying address and status through. One table
 * maps each FunctionType to the ReportKind it yields, or to noReport; typeTable turns this table
 * into data rows for two tests, and tableNamesEveryType keeps it complete against
 * allFunctionTypes. Per kind, the helpers give a body that parses, a check of the dynamic class
 * and the expected parse message. The failure paths are told apart by exception type: a type that
 * is not implemented, a body that fails to parse, and a type number that is unknown.
 */
#include "protocol/src/models/reports/report_factory.h"
#include "protocol/src/models/reports/reports.h"
#include "support/test_support.h"

#include <QTest>

#include <algorithm>

using testsupport::hex;

namespace {

// A body every class of that kind reads.
QByteArray bodyFor(ReportKind kind) {
    // Each body is long enough for its class to parse: one byte for the single-value kinds, three
    // colour bytes, seven tunable-white bytes, a seven-byte motor body with running time, the
    // 16-byte sensor body, and an audio body whose three texts are all empty.
    switch (kind) {
    case ReportKind::Relay:
    case ReportKind::Mood:
    case ReportKind::Dimmer:
    case ReportKind::Ventilation:
        return hex("FF");
    case ReportKind::Rgb:
        return hex("01 02 03");
    case ReportKind::TunableWhite:
        return hex("0A8C 1964 0BB8 64");
    case ReportKind::Motor:
        return hex("02 FF 12 1E 3C 01 F4");
    case ReportKind::Sensor:
        return hex("0B81 0B86 0102 0304 05 1A 5F 61 01 EE 08 EE");
    case ReportKind::Audio:
        return hex("28 32 00 00 00 00");
    }
    // Reached only for a value outside the enumerators; the empty body returned then fails the
    // parse.
    return {};
}

// Whether the report is an instance of the class that its kind names.
bool isOfItsClass(const Report &report) {
    switch (report.kind()) {
    case ReportKind::Relay:
        // A dynamic_cast to a pointer yields null on a mismatch, which converts to false.
        return dynamic_cast<const RelayReport *>(&report);
    case ReportKind::Mood:
        return dynamic_cast<const MoodReport *>(&report);
    case ReportKind::Dimmer:
        return dynamic_cast<const DimmerReport *>(&report);
    case ReportKind::Ventilation:
        return dynamic_cast<const VentilationReport *>(&report);
    case ReportKind::Rgb:
        return dynamic_cast<const RgbReport *>(&report);
    case ReportKind::TunableWhite:
        return dynamic_cast<const TunableWhiteReport *>(&report);
    case ReportKind::Motor:
        return dynamic_cast<const MotorReport *>(&report);
    case ReportKind::Sensor:
        return dynamic_cast<const SensorReport *>(&report);
    case ReportKind::Audio:
        return dynamic_cast<const AudioReport *>(&report);
    }
    return false;
}

QString emptyBodyMessage(ReportKind kind) {
    switch (kind) {
    case ReportKind::Relay:
        return QStringLiteral("Unable to parse relay report.");
    case ReportKind::Mood:
        return QStringLiteral("Unable to parse mood report.");
    case ReportKind::Dimmer:
        return QStringLiteral("Unable to parse dimmer report.");
    case ReportKind::Ventilation:
        return QStringLiteral("Unable to parse ventilation report.");
    case ReportKind::Rgb:
        return QStringLiteral("Unable to parse rgb report.");
    case ReportKind::TunableWhite:
        return QStringLiteral("Unable to parse tunable white report.");
    case ReportKind::Motor:
        return QStringLiteral("Unable to parse motor report.");
    case ReportKind::Sensor:
        return QStringLiteral("Unable to parse sensor report.");
    case ReportKind::Audio:
        return QStringLiteral("Unable to parse audio report.");
    }
    return {};
}

// A sentinel for the kind column; ReportKind(noReport) is never built, because every use checks
// the kind first.
constexpr int noReport = -1;

} // namespace

class TestReportFactory : public QObject {
    Q_OBJECT

    // Every function type with the kind of report it sends, or noReport.
    static QList<std::pair<FunctionType, int>> expectedKinds() {
        // Kinds are held as int, so that they share one list and one data column with noReport.
        const auto relay = int(ReportKind::Relay), mood = int(ReportKind::Mood),
                   dimmer = int(ReportKind::Dimmer), ventilation = int(ReportKind::Ventilation),
                   rgb = int(ReportKind::Rgb), white = int(ReportKind::TunableWhite),
                   motor = int(ReportKind::Motor), sensor = int(ReportKind::Sensor),
                   audio = int(ReportKind::Audio);
        return {
            {FunctionType::RELAY, relay},
            {FunctionType::DIMMER, dimmer},
            {FunctionType::PROCESS, relay},
            {FunctionType::TIMED, relay},
            {FunctionType::MOTOR, motor},
            {FunctionType::FAN_TOILET, relay},
            {FunctionType::LOCAL_MOOD, mood},
            {FunctionType::TIMED_MOOD, mood},
            {FunctionType::GENERAL_MOOD, mood},
            {FunctionType::DIMMABLE_LOCAL_MOOD, dimmer},
            {FunctionType::REGIME, noReport},
            {FunctionType::FLAG, relay},
            {FunctionType::FAN_VENTILATOR, ventilation},
            {FunctionType::SENSOR, sensor},
            {FunctionType::HVAC_FAN_COIL, noReport},
            {FunctionType::CONSTANT_LIGHT_CONTROL, relay},
            {FunctionType::AUDIO_ZONE, audio},
            {FunctionType::MOTOR_GROUP, motor},
            {FunctionType::RGB_GROUP, rgb},
            {FunctionType::TUNABLE_WHITE_GROUP, white},
            {FunctionType::KEY_PRESS, noReport},
            {FunctionType::SERVICE, noReport},
            {FunctionType::MESSAGE_ALARM, noReport},
            {FunctionType::CONDITION, relay},
            {FunctionType::BUS_MOTOR, motor},
            {FunctionType::STEP, relay},
            {FunctionType::RGB, rgb},
            {FunctionType::CAMERA, ventilation},
            {FunctionType::TUNABLE_WHITE, white},
            {FunctionType::UNKNOWN, noReport},
        };
    }

    // Rows are named by functionTypeName and carry the number from functionTypeNumber, so the
    // tests go through the numeric lookup and not the enum.
    static void typeTable() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("kind");
        for (const auto &[type, kind] : expectedKinds())
            QTest::newRow(qPrintable(functionTypeName(type))) << functionTypeNumber(type) << kind;
    }

private Q_SLOTS:
    // A function type added later must be given its report here too.
    void tableNamesEveryType() {
        // Each member of allFunctionTypes must have a row; on failure the message names the
        // missing type through printedForm.
        const auto table = expectedKinds();
        for (FunctionType type : allFunctionTypes) {
            QVERIFY2(std::any_of(table.cbegin(), table.cend(),
                                 [type](const auto &row) { return row.first == type; }),
                     qPrintable(printedForm(type)));
        }
    }

    void makesTheReportOfTheType_data() { typeTable(); }

    void makesTheReportOfTheType() {
        QFETCH(int, type);
        QFETCH(int, kind);
        // The load 300 does not fit in one byte, so the check on address().load shows that it is
        // kept whole.
        const VexoAddress address{2, type, 300};
        // Types without reports get sixteen FF bytes, so a thrown exception cannot come from a
        // body too short to parse.
        const QByteArray body = kind == noReport
                                    ? hex("FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF")
                                    : bodyFor(ReportKind(kind));
        ByteReader reader(body);
        try {
            // Status 7 must come back unchanged from status().
            const auto report = ReportFactory::read(address, 7, reader);
            // Reaching this line with noReport means the factory made a report for a type that
            // should have none.
            QVERIFY2(kind != noReport, "a type without reports gave one");
            QCOMPARE(int(report->kind()), kind);
            QVERIFY(isOfItsClass(*report));
            QVERIFY(report->address() == address);
            QCOMPARE(report->address().load, 300);
            QCOMPARE(report->status(), 7);
            QCOMPARE(report->id(), address.id());
        } catch (const ReportHandlerNotImplementedException &e) {
            // Only a type marked noReport may throw here, and the exception must name its own type
            // number.
            QCOMPARE(kind, noReport);
            QCOMPARE(e.vexoFunctionType(), type);
            QCOMPARE(e.toString(),
                     QStringLiteral("ReportHandlerNotImplementedException{vexoFunctionType: %1}")
                         .arg(type));
        }
    }

    // The subscribe queue's time-out asks for a report with status 256 and no
    // body: it never gets one.
    void emptyBodyGivesNoReport_data() { typeTable(); }

    void emptyBodyGivesNoReport() {
        QFETCH(int, type);
        QFETCH(int, kind);
        ByteReader reader(QByteArrayView{});
        try {
            // The test requires types without reports to throw the not-implemented exception even
            // for an empty body, so the type is judged before any body byte is read.
            ReportFactory::read(VexoAddress{1, type, 1}, 256, reader);
            QFAIL("an empty body gave a report");
        } catch (const ReportParseException &e) {
            QVERIFY(kind != noReport);
            QCOMPARE(e.message(), emptyBodyMessage(ReportKind(kind)));
            QCOMPARE(e.toString(), QStringLiteral("ReportParseException: ") + e.message());
        } catch (const ReportHandlerNotImplementedException &) {
            QCOMPARE(kind, noReport);
        }
    }

    void unknownTypeNumber_data() {
        QTest::addColumn<int>("type");

        // These numbers are expected to name no function type, which must give
        // ReportVexoTypeParseException rather than the not-implemented exception.
        QTest::newRow("0") << 0;
        QTest::newRow("4") << 4;
        QTest::newRow("11") << 11;
        QTest::newRow("255") << 255;
        QTest::newRow("1002") << 1002;
    }

    void unknownTypeNumber() {
        QFETCH(int, type);
        const QByteArray body = hex("FF FF FF FF");
        ByteReader reader(body);
        QVERIFY_THROWS_EXCEPTION(ReportVexoTypeParseException,
                                 ReportFactory::read(VexoAddress{1, type, 1}, 0, reader));
    }

    void motorReportsCountFromTheirReading() {
        const QByteArray body = bodyFor(ReportKind::Motor);
        ByteReader reader(body);
        const auto report = std::dynamic_pointer_cast<const MotorReport>(
            ReportFactory::read(VexoAddress{1, 6, 1}, 0, reader, 4242));
        QVERIFY(report);
        QCOMPARE(report->motor().lastUpdated, qint64(4242));
        QVERIFY(!report->estimated());
    }
};

QTEST_GUILESS_MAIN(TestReportFactory)
#include "tst_report_factory.moc"
