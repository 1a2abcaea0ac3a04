// The local configuration source against the fake central unit's web server,
// and the list file parser on its own.

#include "protocol/src/api/configuration_file.h"
#include "protocol/src/api/local_api.h"

#include "support/black_hole.h"
#include "support/fake_central_unit.h"
#include "support/gui_file.h"
#include "support/log_capture.h"
#include "support/wait_for_task.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <optional>

using testsupport::failureOf;
using testsupport::FakeCentralUnit;
using testsupport::waitForTask;

namespace {

// The fake central unit listens on this loopback address. The expected error texts further down
// contain it inside their URLs, so changing it means changing those strings as well.
const QString UnitHost = QStringLiteral("127.0.0.50");
const QString RefusingHost = QStringLiteral("127.0.0.51"); // nothing listens there
// Used only by the unreachable-unit test, which opens a testsupport::BlackHole here on
// LocalApi::kPort and expects a connect timeout rather than a refusal.
const QString BlackHoleHost = QStringLiteral("127.0.0.52");

using Configurations = QList<LocalConfiguration>;

// Builds the smallest configuration that parses, with the given name as the GUI name attribute.
// The name is HTML-escaped so that rows such as "a;b&c+d,e=f!'()*$" or "Küche € 🏠" still give
// valid XML. The encoding test compares the parsed configName with this name to show that exactly
// that file was served.
QString smallConfiguration(const QString &name) {
    return QStringLiteral(R"(<GUI name="%1" centrales="1"><PAGES><PAGE naam="Hall">)"
                          R"(<ITEMS><ITEM name="Light" cen="1" fnc="1" ld="1" icon="1"/></ITEMS>)"
                          R"(</PAGE></PAGES></GUI>)")
        .arg(name.toHtmlEscaped());
}

} // namespace

// A single fake unit serves the whole run. It starts once in initTestCase, and init resets it
// before every test. The tests compare its recorded request paths and set its behaviour, so each
// test must begin from a clean unit and an empty file folder.
class TestLocalApi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void parseListFile_data();
    void parseListFile();
    void parseListFileFailures_data();
    void parseListFileFailures();

    void getConfigurationsReadsTheListFile();
    void getConfigurationsFailsOnABadListFile();
    void downloadsDecodesAndParsesTheConfiguration();
    void percentEncodesTheWholeName_data();
    void percentEncodesTheWholeName();
    void badConfigurationBytesFailAsDecodeOrParseErrors();
    void answersOverTheirLimitFail_data();
    void answersOverTheirLimitFail();
    void answerThatNeverEndsFailsOnceOverTheLimit();
    void answerThatNeverEndsIsNotReadAheadOfABusyProgram();

    void statusOutsideTheSuccessRangeFails();
    void refusedConnectionFails();
    void addressThatIsNoHostSendsNothing_data();
    void addressThatIsNoHostSendsNothing();
    void stalledAnswerFailsAfterTheInactivityLimit();
    void connectLimitEndsOnceTheRequestIsSent();
    void unreachableUnitFailsWithinFourSeconds();

private:
    // Writes a file straight into the folder the unit serves. It returns false if the file cannot
    // be opened or the write is short, and callers wrap the call in QVERIFY.
    bool writeFile(const QString &name, const QByteArray &bytes);

    // The folder handed to the fake unit with --gui-dir. Files written here are requested under
    // /gui_files/, as the expected request paths show.
    QTemporaryDir guiDir_;
    FakeCentralUnit unit_;
};

void TestLocalApi::initTestCase() {
    QVERIFY(guiDir_.isValid());
    QVERIFY2(unit_.start(UnitHost, {QStringLiteral("--gui-dir"), guiDir_.path()}),
             qPrintable(unit_.errorString()));
    // LocalApi always connects to its fixed port and takes no port from the caller, so the unit
    // must have ended up on exactly that port. The port in the expected URLs must match it.
    QCOMPARE(unit_.httpPort(), LocalApi::kPort);
}

void TestLocalApi::init() {
    // Resets the unit to its default answers, then removes every file an earlier test wrote.
    // Without this, a leftover list file or .gui file could let a later test pass for the wrong
    // reason.
    QVERIFY(unit_.reset());
    for (const QString &name : QDir(guiDir_.path()).entryList(QDir::Files))
        QVERIFY(QFile::remove(guiDir_.path() + u'/' + name));
}

bool TestLocalApi::writeFile(const QString &name, const QByteArray &bytes) {
    // Not QDir::filePath: a name starting with ':' would count as a resource path.
    QFile file(guiDir_.path() + u'/' + name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void TestLocalApi::parseListFile_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Configurations>("expected");

    // The list format is a header line starting with "KV", entry lines of the form
    // name;timestamp;id, a closing KV line and a final line feed. Here the header is followed at
    // once by the closing line, which gives an empty list.
    QTest::newRow("header, closing line, final line feed") << "KV\nKV\n" << Configurations{};
    QTest::newRow("header text after KV is not read") << "KV Tarnel list 2\nKV end\n"
                                                      << Configurations{};
    // Entries come back in the order of the file, not sorted by time stamp: Living (1700000000000)
    // comes before Attic (1600000000000).
    QTest::newRow("entries in file order")
        << "KV\nLiving;1700000000000;3\nAttic;1600000000000;1\nKV\n"
        << Configurations{{"Living", 1700000000000, 3}, {"Attic", 1600000000000, 1}};
    QTest::newRow("name kept as is, blanks included") << "KV\n  Main house ;5;7\nKV\n"
                                                      << Configurations{{"  Main house ", 5, 7}};
    QTest::newRow("white space around the numbers") << "KV\nA; 5 ;\t7 \nKV\n"
                                                    << Configurations{{"A", 5, 7}};
    QTest::newRow("carriage-return line ends") << "KV\r\nA;5;7\r\nB;6;8\r\nKV\r\n"
                                               << Configurations{{"A", 5, 7}, {"B", 6, 8}};
    QTest::newRow("a fourth field is ignored") << "KV\nA;5;7;extra;more\nKV\n"
                                               << Configurations{{"A", 5, 7}};
    // Trace: "A;5" has two fields, the empty line has one and "lonely" has one. All three are
    // skipped without error, and only B is kept.
    QTest::newRow("lines with fewer than 3 fields are skipped") << "KV\nA;5\n\nlonely\nB;6;8\nKV\n"
                                                                << Configurations{{"B", 6, 8}};
    // The signed range of qint64 is accepted, including a leading '+'. The failure row "beyond 64
    // bits" is this maximum plus one.
    QTest::newRow("signed and 64-bit numbers")
        << "KV\nA;-1;+9223372036854775807\nKV\n"
        << Configurations{{"A", -1, Q_INT64_C(9223372036854775807)}};
    QTest::newRow("leading zeros are decimal") << "KV\nA;010;007\nKV\n"
                                               << Configurations{{"A", 10, 7}};
    QTest::newRow("non-ASCII name") << "KV\nKüche;1;2\nKV\n" << Configurations{{"Küche", 1, 2}};
    // The text after the last line feed, "trailing;9;9", is never read. The failure row "no final
    // line feed" shows the other side of this rule.
    QTest::newRow("whatever follows the last line feed is not read")
        << "KV\nA;5;7\nKV\ntrailing;9;9" << Configurations{{"A", 5, 7}};
}

void TestLocalApi::parseListFile() {
    QFETCH(QString, text);
    QFETCH(Configurations, expected);
    QCOMPARE(parseLocalConfigurationsFile(text), expected);
}

void TestLocalApi::parseListFileFailures_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printed");

    // There are two failure texts. Problems with the header, the closing line or the final line
    // feed give "Invalid format". A number field that does not parse gives "Invalid configuration
    // line".
    const QString format = QStringLiteral("LocalConfigurationsParseException: Invalid format");
    const QString line =
        QStringLiteral("LocalConfigurationsParseException: Invalid configuration line");
    QTest::newRow("empty") << "" << format;
    QTest::newRow("only a header line") << "KV\n" << format;
    QTest::newRow("no final line feed")
        << "KV\nA;5;7\nKV" << format; // the configuration line is taken for the closing one
    QTest::newRow("no header") << "A;5;7\nKV\n" << format;
    QTest::newRow("header in lower case") << "kv\nKV\n" << format;
    // Trace: the last complete line is "A;5;7", and it is not a KV line, so the structure check
    // fails before any entry is read.
    QTest::newRow("no closing line") << "KV\nA;5;7\n" << format;
    // One bad number fails the whole file even though entry A before it is valid. No partial list
    // comes back.
    QTest::newRow("time stamp with a letter") << "KV\nA;5;7\nB;12a4;8\nKV\n" << line;
    QTest::newRow("id not a number") << "KV\nA;5;x\nKV\n" << line;
    QTest::newRow("empty time stamp") << "KV\nA;;7\nKV\n" << line;
    QTest::newRow("fraction") << "KV\nA;5.5;7\nKV\n" << line;
    QTest::newRow("hexadecimal") << "KV\nA;0x1F;7\nKV\n" << line;
    QTest::newRow("inner blank") << "KV\nA;1 2;7\nKV\n" << line;
    QTest::newRow("beyond 64 bits") << "KV\nA;9223372036854775808;7\nKV\n" << line;
}

void TestLocalApi::parseListFileFailures() {
    QFETCH(QString, text);
    QFETCH(QString, printed);
    try {
        parseLocalConfigurationsFile(text);
        // This line is reached only if no exception was thrown. An exception of any other type
        // leaves the test and fails it as well.
        QFAIL("no failure");
    } catch (const LocalConfigurationsFileParseException &e) {
        QCOMPARE(e.toString(), printed);
    }
}

void TestLocalApi::getConfigurationsReadsTheListFile() {
    // The literal is split after "\xC3\xBC" because a C++ hex escape takes every hex digit that
    // follows it: written as "\xBCche", the escape would also swallow the 'c'. The bytes are
    // UTF-8, and the expected "Küche" shows the list file is decoded as UTF-8.
    QVERIFY(writeFile(QStringLiteral("Fenwa_V2.txt"),
                      "KV\nK\xC3\xBC"
                      "che;1700000000000;3\nGarage;1600000000000;4\nKV\n"));
    const Configurations list = waitForTask(LocalApi().getConfigurations(UnitHost));
    QCOMPARE(list, (Configurations{{"Küche", 1700000000000, 3}, {"Garage", 1600000000000, 4}}));
    // The list is always fetched under this one fixed file name. Exactly one request was made.
    QCOMPARE(unit_.httpRequestPaths(), QStringList{"/gui_files/Fenwa_V2.txt"});
}

void TestLocalApi::getConfigurationsFailsOnABadListFile() {
    // The closing KV line is missing, so the file fails the structure check. message() has no
    // class prefix, unlike toString() in the parser test.
    QVERIFY(writeFile(QStringLiteral("Fenwa_V2.txt"), "KV\nA;5;7\n"));
    const auto failure =
        failureOf<LocalConfigurationsFileParseException>(LocalApi().getConfigurations(UnitHost));
    QVERIFY(failure);
    QCOMPARE(failure->message(), QStringLiteral("Invalid format"));
}

void TestLocalApi::downloadsDecodesAndParsesTheConfiguration() {
    const QString xml = testsupport::fixtureText(QStringLiteral("house.xml"));
    // The file holds the fixture XML in the form produced by testsupport::guiFileBytes. The API
    // must turn those bytes back into the XML before parsing, and the result is compared with a
    // direct parse of the same text.
    QVERIFY(writeFile(QStringLiteral("Jansen house.gui"), testsupport::guiFileBytes(xml)));

    const ParsedXML parsed =
        waitForTask(LocalApi().getParsedXMLConfiguration(UnitHost, "Jansen house"));
    const ParsedXML expected = parseDecodedXML(xml);
    // configName comes from the name attribute inside the XML, not from the file name "Jansen
    // house" used to fetch it.
    QCOMPARE(parsed.configName, QStringLiteral("Jansen residence"));
    QCOMPARE(parsed.centrales, expected.centrales);
    QCOMPARE(parsed.functions.size(), expected.functions.size());
    QVERIFY(parsed.functions == expected.functions);
    // ".gui" is appended to the name, and the blank travels as %20.
    QCOMPARE(unit_.httpRequestPaths(), QStringList{"/gui_files/Jansen%20house.gui"});
}

void TestLocalApi::percentEncodesTheWholeName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path"); // as it must arrive

    QTest::newRow("plain") << "Main"
                           << "/gui_files/Main.gui";
    // Only letters, digits and "-_.~" pass through unchanged. Every other character in the rows
    // below is percent-encoded, reserved characters included.
    QTest::newRow("unreserved kept") << "a-b_c.d~e"
                                     << "/gui_files/a-b_c.d~e.gui";
    QTest::newRow("blanks") << "My  house"
                            << "/gui_files/My%20%20house.gui";
    QTest::newRow("hash") << "a#b"
                          << "/gui_files/a%23b.gui";
    QTest::newRow("question mark") << "what?x=1"
                                   << "/gui_files/what%3Fx%3D1.gui";
    // The '%' of a name is itself encoded: "100%25" becomes 100%2525. The unit therefore looks for
    // a file literally named "100%25.gui" and not "100%.gui".
    QTest::newRow("percent") << "100%25"
                             << "/gui_files/100%2525.gui";
    QTest::newRow("sub-delimiters") << "a;b&c+d,e=f!'()*$"
                                    << "/gui_files/a%3Bb%26c%2Bd%2Ce%3Df%21%27%28%29%2A%24.gui";
    QTest::newRow("gen-delimiters") << ":@[]"
                                    << "/gui_files/%3A%40%5B%5D.gui";
    // Each character is encoded as its UTF-8 bytes: ü is C3 BC, € is E2 82 AC and the house sign
    // takes four bytes.
    QTest::newRow("non-ASCII") << "Küche € 🏠"
                               << "/gui_files/K%C3%BCche%20%E2%82%AC%20%F0%9F%8F%A0.gui";
    QTest::newRow("slash") << "a/b"
                           << "/gui_files/a%2Fb.gui";
    // The slash is encoded, so "../x" is not a dot segment in the URL. The unit still receives a
    // name containing '/', and the test expects it to refuse.
    QTest::newRow("dot segments") << "../x"
                                  << "/gui_files/..%2Fx.gui";
}

void TestLocalApi::percentEncodesTheWholeName() {
    QFETCH(QString, name);
    QFETCH(QString, path);

    // A name containing '/' cannot be a file in the flat folder, so nothing is written for it and
    // a 403 failure is expected instead of a parsed configuration.
    const bool servable = !name.contains(u'/');
    if (servable)
        QVERIFY(writeFile(name + QStringLiteral(".gui"),
                          testsupport::guiFileBytes(smallConfiguration(name))));

    if (servable) {
        const ParsedXML parsed = waitForTask(LocalApi().getParsedXMLConfiguration(UnitHost, name));
        QCOMPARE(parsed.configName, name); // the file of that very name was served
    } else {
        // The unit refuses names that would leave its folder.
        const auto failure =
            failureOf<HttpException>(LocalApi().getParsedXMLConfiguration(UnitHost, name));
        QVERIFY(failure);
        QCOMPARE(failure->statusCode(), 403);
    }
    // In both branches the unit recorded exactly one request, and it is the encoded path of the
    // row.
    QCOMPARE(unit_.httpRequestPaths(), QStringList{path});
}

void TestLocalApi::badConfigurationBytesFailAsDecodeOrParseErrors() {
    // Two bytes cannot be decoded, which gives XMLDecodeException. "broken" decodes, but its XML
    // stops in the middle of an attribute, which gives XMLParseException. The two files keep the
    // two failure types apart.
    QVERIFY(writeFile(QStringLiteral("short.gui"), QByteArray("\x01\x02", 2)));
    QVERIFY(writeFile(QStringLiteral("broken.gui"),
                      testsupport::guiFileBytes(QStringLiteral("<GUI name="))));
    const LocalApi api;
    QVERIFY(failureOf<XMLDecodeException>(api.getParsedXMLConfiguration(UnitHost, "short")));
    const auto parse =
        failureOf<XMLParseException>(api.getParsedXMLConfiguration(UnitHost, "broken"));
    QVERIFY(parse);
}

void TestLocalApi::answersOverTheirLimitFail_data() {
    QTest::addColumn<bool>("listFile");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("fits");

    // Exactly at the limit the list file is still read. One byte more makes it fail.
    QTest::newRow("list file at its limit") << true << LocalApi::kListFileLimit << true;
    QTest::newRow("list file one byte over") << true << LocalApi::kListFileLimit + 1 << false;
    // Configuration files have their own limit, kConfigurationFileLimit, which is not a member of
    // LocalApi.
    QTest::newRow("configuration file one byte over")
        << false << kConfigurationFileLimit + 1 << false;
}

// The limit counts the body as it arrives; the answer is announced with its
// length here, so an answer over the limit is broken off at once.
void TestLocalApi::answersOverTheirLimitFail() {
    QFETCH(bool, listFile);
    QFETCH(qint64, size);
    QFETCH(bool, fits);

    // A valid list file (or a configuration) padded to the size: one entry,
    // then lines of fewer than three fields.
    QByteArray bytes = listFile ? QByteArray("KV\nHouse;5;7\n") : QByteArray();
    const QByteArray end = listFile ? QByteArray("KV\n") : QByteArray();
    // Trace for the list file: "KV\nHouse;5;7\n" is 13 bytes and the closing "KV\n" is 3, so size
    // − 16 line feeds go between them. Each one is an empty line that the parser skips. The
    // configuration is only 0xff bytes, which are never parsed because the size check fails first.
    bytes += QByteArray(size - bytes.size() - end.size(), listFile ? '\n' : '\xff') + end;
    QCOMPARE(bytes.size(), size);
    const QString name = listFile ? QStringLiteral("Fenwa_V2.txt") : QStringLiteral("Big.gui");
    QVERIFY(writeFile(name, bytes));

    const LocalApi api;
    if (fits) {
        // Only list-file rows have fits set. The one entry, House, proves that the padding changed
        // nothing.
        QCOMPARE(waitForTask(api.getConfigurations(UnitHost)),
                 (Configurations{{QStringLiteral("House"), 5, 7}}));
        return;
    }
    // The capture is created before the request so that the diagnostic line written on failure is
    // caught.
    const testsupport::LogCapture log;
    const auto failure = listFile ? failureOf<HttpException>(api.getConfigurations(UnitHost))
                                  : failureOf<HttpException>(api.getParsedXMLConfiguration(
                                        UnitHost, QStringLiteral("Big")));
    QVERIFY(failure);
    QCOMPARE(failure->reason(), HttpException::Reason::TooLarge);
    QVERIFY(!failure->response()); // nothing of the answer is kept
    const qint64 limit = listFile ? LocalApi::kListFileLimit : kConfigurationFileLimit;
    // The text contains the limit in bytes and the full URL. Its host and port are UnitHost and
    // LocalApi::kPort.
    QCOMPARE(failure->toString(), QStringLiteral("HttpException: answer larger than %1 bytes (GET "
                                                 "http://127.0.0.50:55959/gui_files/%2)")
                                      .arg(limit)
                                      .arg(name));
    QVERIFY(log.contains(QStringLiteral("LocalApi: HttpException: answer larger than")));
}

// An answer without a length that goes on and on is broken off as soon as
// it passes the limit; data keeps coming, so no time limit would end it.
void TestLocalApi::answerThatNeverEndsFailsOnceOverTheLimit() {
    QVERIFY(unit_.configure({{QStringLiteral("http"), QStringLiteral("endless")}}));
    // "endless" makes the fake unit send a list file with no length that never ends. failureOf
    // gets 20000 ms because the failure comes only once the limit has been passed.
    const auto failure = failureOf<HttpException>(LocalApi().getConfigurations(UnitHost), 20000);
    QVERIFY(failure);
    QCOMPARE(failure->reason(), HttpException::Reason::TooLarge);
}

// While the program's own thread is busy, Qt's network thread must not go
// on reading an answer without end: what it reads is queued for the busy
// thread, which then spends its time on chunks that are thrown away while
// the abort and every other request wait behind them. Held up for half a
// second, the program lets the peer write no more than the limit, the
// network thread's read-ahead and the sockets' buffers.
void TestLocalApi::answerThatNeverEndsIsNotReadAheadOfABusyProgram() {
    QVERIFY(unit_.configure({{QStringLiteral("http"), QStringLiteral("endless")}}));
    const LocalApi api;
    // The task is started but not awaited. QTRY_VERIFY turns the event loop only until the unit
    // has recorded the request.
    QCoro::Task<QList<LocalConfiguration>> task = api.getConfigurations(UnitHost);
    QTRY_VERIFY(!unit_.httpRequestPaths().isEmpty());
    // Blocks this thread without turning its event loop. This is the busy program described above,
    // while the unit keeps writing.
    QThread::msleep(500);
    const auto failure = failureOf<HttpException>(std::move(task), 20000);
    QVERIFY(failure);
    QCOMPARE(failure->reason(), HttpException::Reason::TooLarge);
    // The fake unit reports how many bytes it wrote into the endless answer. The bound is 32 MiB.
    const double written = unit_.command({{QStringLiteral("cmd"), QStringLiteral("http_requests")}})
                               .value(QStringLiteral("endless_bytes"))
                               .toDouble();
    constexpr double bound = 32.0 * 1024 * 1024;
    QVERIFY2(written < bound,
             qPrintable(QStringLiteral("%1 MiB written").arg(written / 1024 / 1024, 0, 'f', 1)));
}

void TestLocalApi::statusOutsideTheSuccessRangeFails() {
    // The fake unit answers every request with 404 and the body "not found\n".
    QVERIFY(unit_.configure({{"http", "404"}}));
    const testsupport::LogCapture log;
    const LocalApi api;
    const auto failure = failureOf<HttpException>(api.getConfigurations(UnitHost));
    QVERIFY(failure);
    QCOMPARE(failure->reason(), HttpException::Reason::Status);
    QCOMPARE(failure->statusCode(), 404);
    // A status failure keeps the answer, body included. TooLarge and connection failures keep no
    // answer.
    QVERIFY(failure->response());
    QCOMPARE(failure->response()->body, QByteArray("not found\n"));
    QCOMPARE(failure->toString(),
             QStringLiteral("HttpException: status 404 (GET "
                            "http://127.0.0.50:55959/gui_files/Fenwa_V2.txt)"));

    // Configuration requests fail on a status in the same way as the list request does.
    const auto gui = failureOf<HttpException>(api.getParsedXMLConfiguration(UnitHost, "missing"));
    QVERIFY(gui);
    QCOMPARE(gui->statusCode(), 404);
    // One diagnostic line per failure, without the answer's body.
    QVERIFY(log.contains(QStringLiteral("LocalApi: HttpException: status 404")));
    QVERIFY(!log.contains(QStringLiteral("not found")));
}

void TestLocalApi::refusedConnectionFails() {
    // Nothing listens on RefusingHost, so there is no answer: no response is kept, and the status
    // code reads 0.
    const auto failure = failureOf<HttpException>(LocalApi().getConfigurations(RefusingHost));
    QVERIFY(failure);
    QCOMPARE(failure->reason(), HttpException::Reason::ConnectionRefused);
    QVERIFY(!failure->response());
    QCOMPARE(failure->statusCode(), 0);
}

void TestLocalApi::addressThatIsNoHostSendsNothing_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("empty") << "";
    QTest::newRow("blank inside") << "127.0.0 .50";
    // With a port, the request would go to port 80 instead of the unit's port. Only a bare host is
    // accepted, so this fails before anything is sent.
    QTest::newRow("with a port") << "127.0.0.50:80";
    QTest::newRow("with a path") << "127.0.0.50/x";
}

void TestLocalApi::addressThatIsNoHostSendsNothing() {
    QFETCH(QString, address);
    const auto failure = failureOf<HttpException>(LocalApi().getConfigurations(address));
    QVERIFY(failure);
    QCOMPARE(failure->reason(), HttpException::Reason::InvalidUrl);
    // No request reached the unit for any of the rows.
    QCOMPARE(unit_.httpRequestPaths(), QStringList());
}

void TestLocalApi::stalledAnswerFailsAfterTheInactivityLimit() {
    QVERIFY(unit_.configure({{"http", "stall"}}));
    // The timing pair is {connect limit, inactivity limit}. The default connect limit is kept, and
    // inactivity is cut to 300 ms.
    const LocalApi api(nullptr, {LocalApi::kConnectTimeout, std::chrono::milliseconds(300)});
    QElapsedTimer clock;
    clock.start();
    const auto failure = failureOf<HttpException>(api.getConfigurations(UnitHost));
    QVERIFY(failure);
    QCOMPARE(failure->reason(), HttpException::Reason::InactivityTimeout);
    QVERIFY(!failure->response());
    QVERIFY(clock.elapsed() >= 300);
    // The request did arrive, so the failure happened after sending, while waiting for an answer
    // that never came.
    QCOMPARE(unit_.httpRequestPaths(), QStringList{"/gui_files/Fenwa_V2.txt"});
}

void TestLocalApi::connectLimitEndsOnceTheRequestIsSent() {
    // Connected and sent at once, then nothing: the connect limit is over, so
    // it is the (longer) inactivity limit that ends the wait.
    QVERIFY(unit_.configure({{"http", "stall"}}));
    // If the 200 ms connect limit still ran after sending, the test would fail with ConnectTimeout
    // after about 200 ms instead of InactivityTimeout after 900 ms.
    const LocalApi api(nullptr, {std::chrono::milliseconds(200), std::chrono::milliseconds(900)});
    QElapsedTimer clock;
    clock.start();
    const auto failure = failureOf<HttpException>(api.getConfigurations(UnitHost));
    QVERIFY(failure);
    QCOMPARE(failure->reason(), HttpException::Reason::InactivityTimeout);
    QVERIFY(clock.elapsed() >= 900);
}

void TestLocalApi::unreachableUnitFailsWithinFourSeconds() {
    testsupport::BlackHole hole;
    // Some systems cannot open the black hole on loopback, and then the test is skipped instead of
    // failing.
    if (!hole.open(BlackHoleHost, LocalApi::kPort))
        QSKIP(qPrintable(QStringLiteral("no black hole on loopback: ") + hole.errorString()));

    QElapsedTimer clock;
    clock.start();
    const auto failure = failureOf<HttpException>(LocalApi().getConfigurations(BlackHoleHost));
    const qint64 elapsed = clock.elapsed();
    QVERIFY(failure);
    QCOMPARE(failure->reason(), HttpException::Reason::ConnectTimeout);
    // A LocalApi built with its default timing reports its connect limit in the message as 4000
    // ms.
    QCOMPARE(failure->toString(),
             QStringLiteral("HttpException: not connected within 4000 ms (GET "
                            "http://127.0.0.52:55959/gui_files/Fenwa_V2.txt)"));
    // The lower bound leaves 100 ms of slack for the timer. The upper bound shows that no retry or
    // second wait follows the first timeout.
    QVERIFY2(elapsed >= 3900 && elapsed < 6000, qPrintable(QString::number(elapsed)));
}

QTEST_GUILESS_MAIN(TestLocalApi)
#include "tst_local_api.moc"
