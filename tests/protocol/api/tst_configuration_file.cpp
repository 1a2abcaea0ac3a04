/*
 * Tests how configuration files are turned into data, from raw file bytes through decodeXMLBytes
 * to text, then through parseDecodedXML to a ParsedXML holding root attributes, groups, room
 * sections and one VexoFunction per ITEM or usable URL. The helpers in the anonymous namespace
 * build documents from short strings, so each test writes only the part it is about and keeps a
 * root with "centrales". Slots ending in _data fill a table, and Qt Test runs the matching slot
 * once per row, reading the row through QFETCH. Failures are checked through the printed form of
 * XMLParseException, while the whole-house tests read a fixture file through testsupport and check
 * the full path from bytes to functions.
 */
#include "protocol/src/api/configuration_file.h"
#include "protocol/src/utils/date_text.h"
#include "protocol/src/utils/integer_parser.h"

#include "support/gui_file.h"
#include "support/test_support.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

using testsupport::guiFileBytes;
using testsupport::hex;

namespace {

// A configuration document: the root carries `rootAttributes`, its children are `body`.
QString document(const QString &body,
                 const QString &rootAttributes = QStringLiteral("centrales=\"1\"")) {
    // The default root attributes hold "centrales" because a root without it fails to parse (see
    // the "missing centrales" failure row). Tests about something else can pass only the body; a
    // test that passes its own root attributes replaces this default.
    return QStringLiteral("<?xml version=\"1.0\"?>\n<GUI %1>%2</GUI>").arg(rootAttributes, body);
}

// One page holding `items` (the inside of ITEMS) and `urls` (the inside of URLS).
QString page(const QString &items, const QString &urls = {},
             const QString &attributes = QStringLiteral("naam=\"Room\"")) {
    // The default naam becomes the room of every function on the page, which is why itemAttributes
    // expects the room "Room". URLS is written only when urls is non-empty, so a page built
    // without URLs has no URLS element at all.
    QString xml = QStringLiteral("<PAGE %1><ITEMS>%2</ITEMS>").arg(attributes, items);
    if (!urls.isEmpty())
        xml += QStringLiteral("<URLS>%1</URLS>").arg(urls);
    return xml + QStringLiteral("</PAGE>");
}

QString pages(const QString &pageElements) {
    return QStringLiteral("<PAGES>%1</PAGES>").arg(pageElements);
}

// The page children of a document with one page holding one ITEM with `attributes`.
QString oneItem(const QString &attributes) {
    // Gives only the PAGES element, not a whole document, so callers can append sections such as
    // MOTORS after it before wrapping everything in document().
    return pages(page(QStringLiteral("<ITEM %1/>").arg(attributes)));
}

ParsedXML parse(const QString &xml) {
    // Any exception thrown by the parser leaves this helper, so a test that calls parse on a
    // failing document ends that test slot with an error.
    return parseDecodedXML(xml);
}

// The printed form of the failure of parsing `xml`; empty when it parses.
QString failureOf(const QString &xml) {
    // Only XMLParseException is caught; any other exception type still leaves the helper. An empty
    // result therefore means the document parsed, and tests compare against an exact message or a
    // prefix of it.
    try {
        parseDecodedXML(xml);
    } catch (const XMLParseException &e) {
        return e.toString();
    }
    return {};
}

// The only function of a document whose single page holds one ITEM.
VexoFunction onlyItem(const QString &itemAttributes, const QString &sections = {},
                      const QString &rootAttributes = QStringLiteral("centrales=\"1\"")) {
    // The sections go after PAGES as further children of the root. qFatal stops the whole test
    // run, because a test that goes on without exactly one function would read the wrong entry or
    // none at all.
    const ParsedXML parsed = parse(document(oneItem(itemAttributes) + sections, rootAttributes));
    if (parsed.functions.size() != 1)
        qFatal("expected one function, got %lld", qlonglong(parsed.functions.size()));
    return parsed.functions.first();
}

// All four numbers are 1, which gives a valid item. The thermostat row "relay at a zone's address"
// shows that fnc 1 with icon 1 ends up in the LIGHTS category.
const QString plainItem = QStringLiteral("cen=\"1\" fnc=\"1\" ld=\"1\" icon=\"1\"");

} // namespace

// Each private slot runs as one test. A slot named x_data builds the row table that the slot x
// then reads through QFETCH.
class TestConfigurationFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- decoding ---------------------------------------------------------

    void decode_data() {
        // Each row pairs file bytes with the text expected back. The trailing-bytes tests show
        // that the last three bytes of a file never reach the text, so rows of hand-made bytes end
        // in three bytes that only fill that place.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");

        // Hand-made files: FF FE stored as 00 01, 'A' (41 00) as BE FF.
        QTest::newRow("three bytes") << hex("12 34 56") << QString();
        QTest::newRow("byte-order mark only") << hex("00 01 00 00 00") << QString();
        QTest::newRow("mark dropped") << hex("00 01 BE FF 01 02 03") << QStringLiteral("A");
        QTest::newRow("no mark") << hex("BE FF BD FF 00 00 00") << QStringLiteral("AB");
        // An odd number of text bytes leaves one byte without a partner, and that byte becomes
        // U+FFFD rather than being dropped or making decoding fail.
        QTest::newRow("lone last byte")
            << hex("00 01 BE FF BE 00 00 00") << QStringLiteral("A\uFFFD");
        QTest::newRow("one lone byte") << hex("BE 00 00 00") << QStringLiteral("\uFFFD");
        // A U+FEFF that belongs to the text comes back unchanged, so only a byte-order mark at the
        // very start of the file is removed.
        QTest::newRow("mark only at the start")
            << guiFileBytes(QStringLiteral("\uFEFFa")) << QStringLiteral("\uFEFFa");
        // The row name states that the reversed mark is read as an ordinary character, U+FFFE, and
        // is kept in the text.
        QTest::newRow("mark in reverse order is a character")
            << hex("01 00 BE FF 00 00 00") << QStringLiteral("\uFFFEA");
        QTest::newRow("non-ASCII") << guiFileBytes(QStringLiteral("Caf\u00e9 \u20ac"))
                                   << QStringLiteral("Caf\u00e9 \u20ac");
        QTest::newRow("surrogate pair")
            << guiFileBytes(QStringLiteral("x\U0001F3ACy")) << QStringLiteral("x\U0001F3ACy");

        // Builds text from raw UTF-16 units so a test can put unpaired surrogates into a file,
        // which a literal of valid text cannot hold.
        const auto withUnits = [](std::initializer_list<char16_t> units) {
            QString text;
            for (char16_t unit : units)
                text.append(QChar(unit));
            return guiFileBytes(text);
        };
        // An unpaired surrogate becomes a single U+FFFD and the characters around it are kept, so
        // decoding goes on after the bad unit.
        QTest::newRow("lone high surrogate")
            << withUnits({u'a', 0xD83C, u'b'}) << QStringLiteral("a\uFFFDb");
        QTest::newRow("lone low surrogate")
            << withUnits({u'a', 0xDFAC, u'b'}) << QStringLiteral("a\uFFFDb");
        QTest::newRow("high surrogate last")
            << withUnits({u'a', 0xD83C}) << QStringLiteral("a\uFFFD");
        // The first high surrogate has no low surrogate after it and becomes U+FFFD; the second
        // high surrogate pairs with the low one and gives U+1F3AC.
        QTest::newRow("two highs then a low")
            << withUnits({0xD83C, 0xD83C, 0xDFAC}) << QStringLiteral("\uFFFD\U0001F3AC");
        // The file is written with an empty trailer and the hex bytes are appended after it, so
        // the odd byte follows the unpaired high surrogate directly; each of the two becomes its
        // own U+FFFD.
        QTest::newRow("lone byte after high surrogate")
            << (guiFileBytes(QString(QChar(0xD83C)), {true, {}}) + hex("BE 00 00 00"))
            << QStringLiteral("\uFFFD\uFFFD");
    }

    void decode() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // Compares the whole decoded string, so a replacement character that is added or lost
        // fails the row, and so does a mark that is kept by mistake.
        QCOMPARE(decodeXMLBytes(bytes), text);
    }

    void decodeIgnoresTheTrailingBytes_data() {
        // The trailer contents differ in kind (zeros, all-ones bytes and readable markup) to show
        // that the decoder skips those bytes whatever they hold, rather than checking them.
        QTest::addColumn<QByteArray>("trailer");
        QTest::newRow("zeros") << hex("00 00 00");
        QTest::newRow("ones") << hex("FF FF FF");
        QTest::newRow("a surrogate and a mark") << hex("27 00 01");
        QTest::newRow("markup") << QByteArray("<a>");
    }

    void decodeIgnoresTheTrailingBytes() {
        QFETCH(QByteArray, trailer);
        const QString xml = QStringLiteral("<GUI centrales=\"1\"/>");
        // Checked once with a leading mark and once without, so dropping the trailer does not
        // depend on whether the mark is there.
        QCOMPARE(decodeXMLBytes(guiFileBytes(xml, {true, trailer})), xml);
        QCOMPARE(decodeXMLBytes(guiFileBytes(xml, {false, trailer})), xml);
    }

    void decodeFailsBelowThreeBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << hex("00");
        QTest::newRow("two bytes") << hex("00 01");
    }

    // QFAIL is reached only if no exception is thrown. The printed form of XMLDecodeException is
    // its bare class name, with no message, and the test checks that exactly.
    void decodeFailsBelowThreeBytes() {
        QFETCH(QByteArray, bytes);
        try {
            decodeXMLBytes(bytes);
            QFAIL("decoded");
        } catch (const XMLDecodeException &e) {
            QCOMPARE(e.toString(), QStringLiteral("XMLDecodeException"));
        }
    }

    // Exactly three bytes decode to an empty string instead of throwing, so the error shows up
    // later, in the parser, as an XMLParseException.
    void threeByteFileFailsToParse() {
        const QString text = decodeXMLBytes(hex("00 00 00"));
        QVERIFY(text.isEmpty());
        // Only the prefix is compared because the rest of the message comes from the XML reader
        // and names a position.
        QVERIFY(failureOf(text).startsWith(QStringLiteral("XMLParseException{error: ")));
    }

    // ---- the integer parser ----------------------------------------------

    void parseInteger_data() {
        // The rows set the grammar: blanks are trimmed at both ends, at most one sign is allowed
        // and it must sit directly before the digits, leading zeros still mean decimal, and 0x or
        // 0X starts hexadecimal with either letter case. Other prefixes are refused, and so are
        // non-ASCII digits and any value outside qint64.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<qint64>("value");

        // Rows that are not numbers still need a value in the column, so they carry 0;
        // parseInteger compares the value only when isNumber is true.
        const auto number = [](const char *name, const QString &text, qint64 value) {
            QTest::newRow(name) << text << true << value;
        };
        const auto notNumber = [](const char *name, const QString &text) {
            QTest::newRow(name) << text << false << qint64(0);
        };
        number("zero", QStringLiteral("0"), 0);
        number("decimal", QStringLiteral("42"), 42);
        number("plus sign", QStringLiteral("+42"), 42);
        number("minus sign", QStringLiteral("-42"), -42);
        number("surrounding blanks", QStringLiteral(" \t42\r\n "), 42);
        number("blanks around a sign", QStringLiteral("  -7  "), -7);
        // "010" gives 10, not 8, and "0089" is accepted, so a leading zero never switches the
        // parser to octal.
        number("leading zero is decimal", QStringLiteral("010"), 10);
        number("leading zero with 8 and 9", QStringLiteral("0089"), 89);
        number("many leading zeros", QStringLiteral("0000000000000000000000000001"), 1);
        number("hex", QStringLiteral("0x0F"), 15);
        number("hex upper-case digits", QStringLiteral("0xFF"), 255);
        number("hex upper-case prefix", QStringLiteral("0XfF"), 255);
        number("negative hex", QStringLiteral("-0x10"), -16);
        number("hex with blanks", QStringLiteral(" 0x1a "), 26);
        number("largest", QStringLiteral("9223372036854775807"),
               std::numeric_limits<qint64>::max());
        number("smallest", QStringLiteral("-9223372036854775808"),
               std::numeric_limits<qint64>::min());
        number("largest hex", QStringLiteral("0x7fffffffffffffff"),
               std::numeric_limits<qint64>::max());
        // -0x8000000000000000 is accepted while 0x8000000000000000 is refused further down, so a
        // magnitude of 2^63 is allowed only together with a minus sign.
        number("smallest hex", QStringLiteral("-0x8000000000000000"),
               std::numeric_limits<qint64>::min());

        notNumber("empty", QString());
        notNumber("blanks", QStringLiteral("   "));
        notNumber("sign only", QStringLiteral("-"));
        notNumber("two signs", QStringLiteral("+-1"));
        notNumber("sign after blank", QStringLiteral("- 1"));
        notNumber("inner blank", QStringLiteral("1 2"));
        notNumber("fraction", QStringLiteral("1.0"));
        notNumber("exponent", QStringLiteral("1e3"));
        notNumber("letters", QStringLiteral("abc"));
        notNumber("trailing letter", QStringLiteral("12a"));
        notNumber("hex digits without prefix", QStringLiteral("ff"));
        notNumber("prefix only", QStringLiteral("0x"));
        notNumber("sign inside hex", QStringLiteral("0x-1"));
        notNumber("double prefix", QStringLiteral("0x0x1"));
        notNumber("octal prefix", QStringLiteral("0o7"));
        notNumber("binary prefix", QStringLiteral("0b1"));
        notNumber("non-ASCII digits", QStringLiteral("\u0663"));
        notNumber("full-width digits", QStringLiteral("\uFF11\uFF12"));
        notNumber("one above the largest", QStringLiteral("9223372036854775808"));
        notNumber("one below the smallest", QStringLiteral("-9223372036854775809"));
        // A number far out of range is refused rather than cut or wrapped around, the same as a
        // value only one past either end.
        notNumber("far out of range", QStringLiteral("123456789012345678901234567890"));
        notNumber("hex above the largest", QStringLiteral("0x8000000000000000"));
        notNumber("hex of 64 bits set", QStringLiteral("0xFFFFFFFFFFFFFFFF"));
    }

    void parseInteger() {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(qint64, value);
        // The scope qualifier is needed because inside a member function the unqualified name
        // would find the slot parseInteger rather than the free parser function.
        const std::optional<qint64> parsed = ::parseInteger(text);
        QCOMPARE(parsed.has_value(), isNumber);
        if (isNumber)
            QCOMPARE(*parsed, value);
    }

    void parseInt32_data() {
        // Same grammar as parseInteger, limited to the range of int. "0xFFFFFFFF" is refused
        // rather than read as -1, so hexadecimal input is not taken as a bit pattern.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<int>("value");
        QTest::newRow("largest") << QStringLiteral("2147483647") << true << INT_MAX;
        QTest::newRow("smallest") << QStringLiteral("-2147483648") << true << INT_MIN;
        QTest::newRow("hex largest") << QStringLiteral("0x7FFFFFFF") << true << INT_MAX;
        QTest::newRow("above") << QStringLiteral("2147483648") << false << 0;
        QTest::newRow("below") << QStringLiteral("-2147483649") << false << 0;
        QTest::newRow("hex of 32 bits set") << QStringLiteral("0xFFFFFFFF") << false << 0;
        QTest::newRow("not a number") << QStringLiteral("x") << false << 0;
    }

    void parseInt32() {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(int, value);
        const std::optional<int> parsed = ::parseInt32(text);
        QCOMPARE(parsed.has_value(), isNumber);
        if (isNumber)
            QCOMPARE(*parsed, value);
    }

    // ---- attribute kinds --------------------------------------------------

    void integerAttribute_data() {
        // The root's password attribute becomes passwordProtection. Both a missing value and an
        // unreadable one give -1, so -1 cannot tell those two cases apart.
        QTest::addColumn<QString>("attribute"); // the root's "password", written out
        QTest::addColumn<int>("value");
        QTest::newRow("missing") << QString() << -1;
        QTest::newRow("decimal") << QStringLiteral("password=\"3\"") << 3;
        QTest::newRow("blanks") << QStringLiteral("password=\" 3 \"") << 3;
        QTest::newRow("hex") << QStringLiteral("password=\"0x0F\"") << 15;
        QTest::newRow("leading zero") << QStringLiteral("password=\"010\"") << 10;
        QTest::newRow("negative") << QStringLiteral("password=\"-5\"") << -5;
        QTest::newRow("empty") << QStringLiteral("password=\"\"") << -1;
        QTest::newRow("text") << QStringLiteral("password=\"abc\"") << -1;
        QTest::newRow("fraction") << QStringLiteral("password=\"2.5\"") << -1;
        // 4294967298 is above the int range and gives -1; it is not wrapped down to 2.
        QTest::newRow("beyond int") << QStringLiteral("password=\"4294967298\"") << -1;
        // The character reference is resolved by the XML reader before the number is read, so the
        // parser sees the text "4" and gives 4.
        QTest::newRow("character reference") << QStringLiteral("password=\"&#x34;\"") << 4;
    }

    void integerAttribute() {
        QFETCH(QString, attribute);
        QFETCH(int, value);
        // An empty attribute leaves a blank at the end of the root's attribute list, which XML
        // allows, so the "missing" row still parses.
        const ParsedXML parsed =
            parse(document({}, QStringLiteral("centrales=\"1\" ") + attribute));
        QCOMPARE(parsed.passwordProtection, value);
    }

    void realAttribute_data() {
        // min is read as a real number: blanks around it and an exponent are accepted, "1.5e2"
        // giving 150, but a decimal comma is not. Every value that cannot be read, like a missing
        // one, gives -1.0.
        QTest::addColumn<QString>("attribute"); // a sensor zone's "min", written out
        QTest::addColumn<double>("value");
        QTest::newRow("missing") << QString() << -1.0;
        QTest::newRow("integer") << QStringLiteral("min=\"5\"") << 5.0;
        QTest::newRow("fraction") << QStringLiteral("min=\"-20.5\"") << -20.5;
        QTest::newRow("exponent and blanks") << QStringLiteral("min=\" 1.5e2 \"") << 150.0;
        QTest::newRow("empty") << QStringLiteral("min=\"\"") << -1.0;
        QTest::newRow("decimal comma") << QStringLiteral("min=\"1,5\"") << -1.0;
        QTest::newRow("text") << QStringLiteral("min=\"cold\"") << -1.0;
    }

    void realAttribute() {
        QFETCH(QString, attribute);
        QFETCH(double, value);
        // A SENSOR item (fnc 20) at central unit 1, load 1, matched by a type-1 zone at the same
        // address, so the zone's min reaches sensorConfig.
        const VexoFunction f =
            onlyItem(QStringLiteral("cen=\"1\" fnc=\"20\" ld=\"1\" icon=\"5\""),
                     QStringLiteral("<SENSORSZONES><SENSORZONE cen=\"1\" ld=\"1\" type=\"1\" %1/>"
                                    "</SENSORSZONES>")
                         .arg(attribute));
        // QVERIFY stops the row before the optional is read, so a missing sensorConfig fails the
        // row instead of reading a value that is not there.
        QVERIFY(f.sensorConfig);
        QCOMPARE(f.sensorConfig->min, value);
    }

    void flagAttribute_data() {
        // Only the word "true" counts, in any letter case and with no blanks; "1", "yes", " true"
        // and an empty value all give false, the same as a missing attribute.
        QTest::addColumn<QString>("attribute"); // the root's "ShowError", written out
        QTest::addColumn<bool>("value");
        QTest::newRow("missing") << QString() << false;
        QTest::newRow("true") << QStringLiteral("ShowError=\"true\"") << true;
        QTest::newRow("upper case") << QStringLiteral("ShowError=\"TRUE\"") << true;
        QTest::newRow("mixed case") << QStringLiteral("ShowError=\"tRuE\"") << true;
        QTest::newRow("false") << QStringLiteral("ShowError=\"false\"") << false;
        QTest::newRow("one") << QStringLiteral("ShowError=\"1\"") << false;
        QTest::newRow("yes") << QStringLiteral("ShowError=\"yes\"") << false;
        QTest::newRow("blank before") << QStringLiteral("ShowError=\" true\"") << false;
        QTest::newRow("empty") << QStringLiteral("ShowError=\"\"") << false;
    }

    void flagAttribute() {
        QFETCH(QString, attribute);
        QFETCH(bool, value);
        const ParsedXML parsed =
            parse(document({}, QStringLiteral("centrales=\"1\" ") + attribute));
        QCOMPARE(parsed.showError, value);
    }

    void textAttributes() {
        // Missing texts are empty; missing optional texts stay absent, while
        // an empty optional text is present.
        const VexoFunction bare = onlyItem(plainItem);
        QCOMPARE(bare.name, QString());
        QCOMPARE(bare.picture, std::nullopt);
        const VexoFunction emptyPicture = onlyItem(plainItem + QStringLiteral(" pic=\"\""));
        QCOMPARE(emptyPicture.picture, std::optional<QString>(QString()));
        // Entity references are resolved, and the blanks at both ends are kept: text attributes
        // are not trimmed, unlike numbers.
        const VexoFunction named = onlyItem(
            plainItem +
            QStringLiteral(" name=\" Tom &amp; Jerry&apos;s &lt;lamp&gt; \" pic=\"bulb\""));
        QCOMPARE(named.name, QStringLiteral(" Tom & Jerry's <lamp> "));
        QCOMPARE(named.picture, std::optional<QString>(QStringLiteral("bulb")));
    }

    void namesAreMatchedExactly() {
        // Element and attribute names are case-sensitive and unprefixed.
        const ParsedXML parsed =
            parse(document(QStringLiteral("<pages>%1</pages><x:PAGES xmlns:x=\"urn:x\">%1</x:PAGES>"
                                          "<GROUPS><G ID=\"7\" Name=\"n\"/></GROUPS>")
                               .arg(page(QStringLiteral("<ITEM %1/>").arg(plainItem))),
                           QStringLiteral("centrales=\"1\" Name=\"wrong case\"")));
        // The lower-case pages element and the one with a namespace prefix give no functions, and
        // "Name" in the wrong case leaves configName empty.
        QVERIFY(parsed.functions.isEmpty());
        QCOMPARE(parsed.configName, QString());
        // G is counted as a group even though its name is not GROUP, but ID and Name in upper case
        // are not read, so the group is one default Group.
        QCOMPARE(parsed.groups, QList<Group>{Group{}});
    }

    void rootAttributes() {
        // The root element may have any name; only its attributes are read. centrales stays as the
        // text written, "1;2", and is not split or checked.
        const ParsedXML parsed = parse(QStringLiteral(
            "<ANYTHING name=\"Home\" tarnelversion=\"4.2.1\" centrales=\"1;2\" password=\"2\" "
            "ShowError=\"True\" dag=\"5\" maand=\"3\" jaar=\"2024\"/>"));
        QCOMPARE(parsed.configName, QStringLiteral("Home"));
        QCOMPARE(parsed.tarnelversion, QStringLiteral("4.2.1"));
        QCOMPARE(parsed.centrales, QStringLiteral("1;2"));
        QCOMPARE(parsed.passwordProtection, 2);
        QVERIFY(parsed.showError);
        // dag, maand and jaar give day, month and year at local midnight: 5, 3 and 2024 print as
        // 2024-03-05.
        QCOMPARE(dateTimeText(parsed.creationDate), QStringLiteral("2024-03-05 00:00:00.000"));
        QCOMPARE(parsed.creationDate.timeSpec(), Qt::LocalTime);
        QVERIFY(parsed.functions.isEmpty());
        QVERIFY(parsed.groups.isEmpty());
        QVERIFY(parsed.roomSections.isEmpty());

        // An empty but present centrales is accepted, so the root fails only when the attribute is
        // missing altogether.
        const ParsedXML bare = parse(QStringLiteral("<r centrales=\"\"/>"));
        QCOMPARE(bare.centrales, QString());
        QCOMPARE(bare.configName, QString());
        QCOMPARE(bare.tarnelversion, QString());
        QCOMPARE(bare.passwordProtection, -1);
        QVERIFY(!bare.showError);
    }

    void itemAttributes() {
        // cen " 2 " is trimmed, and fnc 0x2 reads as 2, which gives DIMMER. icon 1 gives LIGHTS,
        // and category 0x0F gives categoryNumber 15. lvl and opt have no effect that this test
        // checks.
        const VexoFunction f = onlyItem(QStringLiteral(
            "name=\"Lamp\" cen=\" 2 \" fnc=\"0x2\" ld=\"17\" icon=\"1\" category=\"0x0F\" "
            "pic=\"bulb\" readonly=\"TRUE\" pwdprotect=\"3\" lvl=\"5\" opt=\"9\""));
        QCOMPARE(f.name, QStringLiteral("Lamp"));
        QCOMPARE(f.room, QStringLiteral("Room"));
        QCOMPARE(f.address.centralUnit, 2);
        QCOMPARE(f.address.vexoFunctionType, 2);
        QCOMPARE(f.address.load, 17);
        QCOMPARE(f.vexoFunctionType, FunctionType::DIMMER);
        QCOMPARE(f.vexoFunctionCategory, FunctionCategory::LIGHTS);
        QCOMPARE(f.categoryNumber, std::optional<int>(15));
        // category() gives THERMOSTAT while vexoFunctionCategory, taken from the icon, stays
        // LIGHTS, so the two can differ whenever categoryNumber is set.
        QCOMPARE(f.category(), FunctionCategory::THERMOSTAT);
        QCOMPARE(f.picture, std::optional<QString>(QStringLiteral("bulb")));
        QVERIFY(f.readOnly);
        QCOMPARE(f.passWordProtectedInt, 3);
        QVERIFY(f.passWordProtected());
        QCOMPARE(f.cameraConfig, std::nullopt);

        // An ITEM with no attributes still parses: missing numbers become -1 and the types become
        // UNKNOWN. A number that is present but unknown, such as icon 12, makes the whole parse
        // fail instead.
        const VexoFunction bare = onlyItem(QString());
        QCOMPARE(bare.address.centralUnit, -1);
        QCOMPARE(bare.address.vexoFunctionType, -1);
        QCOMPARE(bare.address.load, -1);
        QCOMPARE(bare.vexoFunctionType, FunctionType::UNKNOWN);
        QCOMPARE(bare.vexoFunctionCategory, FunctionCategory::UNKNOWN);
        QCOMPARE(bare.categoryNumber, std::nullopt);
        QVERIFY(!bare.readOnly);
        QCOMPARE(bare.passWordProtectedInt, -1);
        QVERIFY(!bare.passWordProtected());
        QCOMPARE(bare.roomsection, QString());
    }

    void categoryAttribute_data() {
        // categoryNumber is an optional: a missing category and one that cannot be read as a
        // number both leave it empty.
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<std::optional<int>>("categoryNumber");
        QTest::newRow("missing") << QString() << std::optional<int>();
        QTest::newRow("hex") << QStringLiteral("category=\"0x0F\"") << std::optional<int>(15);
        QTest::newRow("decimal") << QStringLiteral("category=\"4\"") << std::optional<int>(4);
        QTest::newRow("text") << QStringLiteral("category=\"abc\"") << std::optional<int>();
        QTest::newRow("empty") << QStringLiteral("category=\"\"") << std::optional<int>();
    }

    void categoryAttribute() {
        QFETCH(QString, attribute);
        QFETCH(std::optional<int>, categoryNumber);
        QCOMPARE(onlyItem(plainItem + u' ' + attribute).categoryNumber, categoryNumber);
    }

    // ---- sections ---------------------------------------------------------

    void motorSection_data() {
        // MotorConfig{} is what a MOTOR entry with no attributes gives: texts absent, both arrows
        // NONE, level indication ALL and both positions -1. Braced rows list the fields in the
        // order zeroText, hundredText, zeroArrow, hundredArrow, levelIndication, upPosition,
        // downPosition.
        QTest::addColumn<QString>("motor"); // attributes besides cen and ld
        QTest::addColumn<MotorConfig>("config");

        QTest::newRow("no attributes") << QString() << MotorConfig{};
        QTest::newRow("everything")
            << QStringLiteral("zeroText=\"Open\" hundredText=\"Closed\" zeroArrow=\"5\" "
                              "hundredArrow=\"6\" levelIndication=\"2\" upPosition=\"0\" "
                              "downPosition=\"100\"")
            << MotorConfig{QStringLiteral("Open"),
                           QStringLiteral("Closed"),
                           MotorIcon::OPEN_HORIZONTAL,
                           MotorIcon::CLOSE_HORIZONTAL,
                           LevelIndication::ONLY_0_AND_100,
                           0,
                           100};
        // zeroText="" gives a present empty text rather than an absent one, which the comparison
        // of optionals tells apart.
        QTest::newRow("empty texts are present")
            << QStringLiteral("zeroText=\"\" hundredText=\"\"")
            << MotorConfig{
                   QString(), QString(), MotorIcon::NONE, MotorIcon::NONE, LevelIndication::ALL,
                   -1,        -1};

        // Writes the same number into both arrow attributes. A number from 0 through 12 picks an
        // icon, and hexadecimal is accepted (0x9 gives PLUS).
        const auto arrows = [](const char *name, const char *number, MotorIcon icon) {
            MotorConfig config;
            config.zeroArrow = icon;
            config.hundredArrow = icon;
            QTest::newRow(name)
                << QStringLiteral("zeroArrow=\"%1\" hundredArrow=\"%1\"").arg(QLatin1String(number))
                << config;
        };
        arrows("arrow 0", "0", MotorIcon::NONE);
        arrows("arrow 3", "3", MotorIcon::LEFT);
        arrows("arrow 12", "12", MotorIcon::ROTATE_COUNTER_CLOCKWISE);
        arrows("arrow hex", "0x9", MotorIcon::PLUS);
        // Numbers outside 0 through 12, such as 13 or -1, give UP, while text or an empty value
        // gives NONE, the same as a missing arrow.
        arrows("arrow 13 is no icon", "13", MotorIcon::UP);
        arrows("arrow -1 is no icon", "-1", MotorIcon::UP);
        arrows("arrow text", "up", MotorIcon::NONE);
        arrows("arrow empty", "", MotorIcon::NONE);

        // Only 0 gives NONE and only 2 gives ONLY_0_AND_100. Every other value, including 1, 3, -1
        // and text, gives ALL, which is also the default.
        const auto level =
            [](const char *name, const char *number, LevelIndication indication) {
                MotorConfig config;
                config.levelIndication = indication;
                QTest::newRow(name)
                    << QStringLiteral("levelIndication=\"%1\"").arg(QLatin1String(number))
                    << config;
            };
        level("level 0", "0", LevelIndication::NONE);
        level("level 1", "1", LevelIndication::ALL);
        level("level 2", "2", LevelIndication::ONLY_0_AND_100);
        level("level 3", "3", LevelIndication::ALL);
        level("level -1", "-1", LevelIndication::ALL);
        level("level text", "none", LevelIndication::ALL);
    }

    void motorSection() {
        QFETCH(QString, motor);
        QFETCH(MotorConfig, config);
        // The MOTOR entry has the item's central unit 1 and load 4; the item's fnc 6 is the number
        // that makes it look for a motor entry.
        const VexoFunction f =
            onlyItem(QStringLiteral("cen=\"1\" fnc=\"6\" ld=\"4\" icon=\"4\""),
                     QStringLiteral("<MOTORS><MOTOR cen=\"1\" ld=\"4\" %1/></MOTORS>").arg(motor));
        QCOMPARE(f.motorConfig, std::optional<MotorConfig>(config));
    }

    void sensorSection() {
        // type 9 gives POWER, and nomeasurement="TRUE" is stored inverted as measurement false.
        // The function's category comes out ENERGY, not the category of its icon 11.
        const VexoFunction f = onlyItem(
            QStringLiteral("cen=\"1\" fnc=\"20\" ld=\"4\" icon=\"11\""),
            QStringLiteral(
                "<SENSORSZONES><SENSORZONE cen=\"1\" ld=\"4\" type=\"9\" speedcount=\"3\" "
                "pulsperunit=\"1000\" dec=\"2\" rtunitsperunit=\"100\" timebase=\"3\" sign=\"1\" "
                "iscontrolled=\"false\" nomeasurement=\"TRUE\" showRealTime=\"true\" unit=\"W\" "
                "rtunit=\"kWh\" min=\"0.5\" max=\"9000\"/></SENSORSZONES>"));
        SensorConfig expected;
        expected.type = SensorType::POWER;
        expected.speedcount = 3;
        expected.iscontrolled = false;
        expected.measurement = false;
        expected.pulsperunit = 1000;
        expected.unit = QStringLiteral("W");
        expected.rtunit = QStringLiteral("kWh");
        expected.dec = 2;
        expected.showRealTime = true;
        expected.rtunitsperunit = 100;
        expected.timebase = 3;
        expected.min = 0.5;
        expected.max = 9000;
        expected.sign = 1;
        QCOMPARE(f.sensorConfig, std::optional<SensorConfig>(expected));
        QCOMPARE(f.vexoFunctionCategory, FunctionCategory::ENERGY);

        // A type-2 zone with nothing else gives HUMIDITY with every other field at its default,
        // and the check after the comparison shows that measurement defaults to true.
        SensorConfig defaults;
        defaults.type = SensorType::HUMIDITY;
        const VexoFunction bare =
            onlyItem(QStringLiteral("cen=\"1\" fnc=\"20\" ld=\"4\" icon=\"5\""),
                     QStringLiteral("<SENSORSZONES><SENSORZONE cen=\"1\" ld=\"4\" type=\"2\"/>"
                                    "</SENSORSZONES>"));
        QCOMPARE(bare.sensorConfig, std::optional<SensorConfig>(defaults));
        QVERIFY(bare.sensorConfig->measurement);
    }

    void audioSections() {
        // source0 to source7 and input0 to input7 fill eight places each, and places that are not
        // written stay empty. An input of one blank is kept as it is.
        const ParsedXML parsed = parse(document(
            oneItem(QStringLiteral("cen=\"1\" fnc=\"31\" ld=\"2\" icon=\"6\"")) +
            QStringLiteral(
                "<AUDIOZONES><AUDIOZONE cen=\"1\" ld=\"2\" source0=\"Radio\" source7=\"Aux\" "
                "input0=\"Tuner\" input3=\" \" input7=\"Line\" volumeset=\"true\"/></AUDIOZONES>"
                "<AUDIOSOURCES>"
                "<AUDIOSOURCE nr=\"1\" preset78=\"p78\" preset79=\"p79\" preset83=\"p83\" "
                "preset87=\"p87\" preset88=\"beyond\" preset77=\"before\"/>"
                "<AUDIOSOURCE/>"
                "<AUDIOSOURCE nr=\"0x10\" preset80=\"p80\"/>"
                "</AUDIOSOURCES>")));
        QCOMPARE(parsed.functions.size(), 1);
        const VexoFunction &f = parsed.functions.first();

        AudioZoneConfig zone;
        zone.sources = {QStringLiteral("Radio"), {}, {}, {}, {}, {}, {}, QStringLiteral("Aux")};
        zone.inputs = {QStringLiteral("Tuner"), {}, {}, QStringLiteral(" "), {}, {}, {},
                       QStringLiteral("Line")};
        zone.volumeSet = true;
        QCOMPARE(f.audioZoneConfig, std::optional<AudioZoneConfig>(zone));

        // Positions 0 … 8 hold presets 79 … 87, position 9 holds preset 78.
        AudioSourceConfig first;
        first.number = 1;
        first.presets = {QStringLiteral("p79"),
                         {},
                         {},
                         {},
                         QStringLiteral("p83"),
                         {},
                         {},
                         {},
                         QStringLiteral("p87"),
                         QStringLiteral("p78")};
        AudioSourceConfig second;
        AudioSourceConfig third;
        third.number = 16;
        // nr 0x10 reads as 16, and preset80 goes to place 1, because place 0 holds preset 79.
        third.presets[1] = QStringLiteral("p80");
        const QList<AudioSourceConfig> sources{first, second, third};
        QCOMPARE(f.audioSourceConfig, std::optional<QList<AudioSourceConfig>>(sources));
        // Each source has presetCount places however few presets its element names, so code
        // reading presets[i] below that count needs no size check.
        for (const AudioSourceConfig &source : *f.audioSourceConfig)
            QCOMPARE(source.presets.size(), AudioSourceConfig::presetCount);
    }

    void everyItemCarriesTheAudioSources() {
        // Two ITEMs and one URL give three functions, in that order. Each ITEM gets the audio
        // source list, empty here because the document has no AUDIOSOURCES, while the URL's list
        // stays absent.
        const ParsedXML parsed = parse(document(
            pages(page(QStringLiteral("<ITEM %1/><ITEM %1/>").arg(plainItem),
                       QStringLiteral("<URL fnc=\"1003\" ld=\"1\" icon=\"7\" target=\"u\"/>")))));
        QCOMPARE(parsed.functions.size(), 3);
        QCOMPARE(parsed.functions[0].audioSourceConfig,
                 std::optional<QList<AudioSourceConfig>>(QList<AudioSourceConfig>{}));
        QCOMPARE(parsed.functions[1].audioSourceConfig,
                 std::optional<QList<AudioSourceConfig>>(QList<AudioSourceConfig>{}));
        QCOMPARE(parsed.functions[2].audioSourceConfig, std::nullopt);
    }

    void ventilationSection() {
        // A VentilatorConfig braced as {name, speedmode}; it is matched by the item's fnc 19 and
        // its central unit and load.
        const VexoFunction f =
            onlyItem(QStringLiteral("cen=\"1\" fnc=\"19\" ld=\"1\" icon=\"2\""),
                     QStringLiteral("<VENTILATIONFUNCTIONS><VENTILATIONFUNCTION cen=\"1\" ld=\"1\" "
                                    "name=\"Unit\" speedmode=\"2\"/></VENTILATIONFUNCTIONS>"));
        QCOMPARE(f.ventilatorConfig,
                 std::optional<VentilatorConfig>(VentilatorConfig{QStringLiteral("Unit"), 2}));
    }

    void groupsAndRoomSections() {
        // Every child element counts here, whatever its name; text, comments
        // and what lies below a child do not.
        const ParsedXML parsed = parse(document(QStringLiteral(
            "<GROUPS> text <!-- note --><GROUP id=\"1\" name=\"Parents\" hash=\"abc=\"/>"
            "<OTHER id=\"2\"><GROUP id=\"nested\"/></OTHER></GROUPS>"
            "<ROOMSECTIONS><ROOMSECTION id=\"0\" name=\"None\" sortorder=\"010\"/>"
            "<S name=\"Upstairs\"/></ROOMSECTIONS>")));
        // A child with any name counts, such as OTHER with id 2, but the GROUP nested inside it
        // does not. The attribute names are lower case, and hash is kept as written, with its
        // trailing "=".
        QCOMPARE(parsed.groups, (QList<Group>{{QStringLiteral("1"), QStringLiteral("Parents"),
                                               QStringLiteral("abc=")},
                                              {QStringLiteral("2"), {}, {}}}));
        // The S child counts as well, and sortorder "010" stays as text rather than being read as
        // a number.
        QCOMPARE(parsed.roomSections,
                 (QList<RoomSection>{
                     {QStringLiteral("0"), QStringLiteral("None"), QStringLiteral("010")},
                     {{}, QStringLiteral("Upstairs"), {}}}));
    }

    void cameraSectionAndUrls() {
        // Five URLs give only three functions: a URL with no target or with an empty target gives
        // none. cen="5" on a URL is not used, so its central unit stays -1.
        const ParsedXML parsed = parse(document(
            pages(
                page({},
                     QStringLiteral("<URL name=\"Door\" cen=\"5\" fnc=\"1003\" ld=\"2\" icon=\"7\" "
                                    "target=\"http://cam/a\" pwdprotect=\"1\" readonly=\"true\" "
                                    "category=\"12\" pic=\"door\"/>"
                                    "<URL name=\"Unknown\" fnc=\"1003\" ld=\"3\" icon=\"7\" "
                                    "target=\"http://cam/none\"/>"
                                    "<URL name=\"No target\" fnc=\"1003\" ld=\"4\" icon=\"7\"/>"
                                    "<URL name=\"Empty target\" fnc=\"1003\" ld=\"5\" icon=\"7\" "
                                    "target=\"\"/>"
                                    "<URL name=\"Second\" fnc=\"1003\" ld=\"6\" icon=\"7\" "
                                    "target=\"rtsp://cam/b\"/>"),
                     QStringLiteral("naam=\"Hall\" roomsection=\"2\""))) +
            QStringLiteral("<VIDEO_DOOR_PHONES>"
                           "<VIDEO_DOOR_PHONE key=\"1\" url=\"http://cam/a\" name=\"A\" "
                           "username=\"u\" password=\"p\" videocodec=\"0\" cloudport=\"8080\"/>"
                           "<VIDEO_DOOR_PHONE key=\"2\" url=\"http://cam/a\" name=\"A again\"/>"
                           "<VIDEO_DOOR_PHONE url=\"rtsp://cam/b\" videocodec=\"2\"/>"
                           "</VIDEO_DOOR_PHONES>")));

        // Braced in the field order key, url, name, username, password, videocodec, cloudport.
        const CameraConfig a{1,
                             QStringLiteral("http://cam/a"),
                             QStringLiteral("A"),
                             QStringLiteral("u"),
                             QStringLiteral("p"),
                             0,
                             8080};
        // The third entry has no key, name, username, password or cloudport, so key and cloudport
        // are -1 and the texts are empty.
        const CameraConfig b{-1, QStringLiteral("rtsp://cam/b"), {}, {}, {}, 2, -1};

        QCOMPARE(parsed.functions.size(), 3);
        const VexoFunction &door = parsed.functions[0];
        QCOMPARE(door.name, QStringLiteral("Door"));
        QCOMPARE(door.address.centralUnit, -1);
        QCOMPARE(door.address.vexoFunctionType, 1003);
        QCOMPARE(door.address.load, 2);
        QCOMPARE(door.vexoFunctionType, FunctionType::CAMERA);
        QCOMPARE(door.vexoFunctionCategory, FunctionCategory::CAMERA);
        QCOMPARE(door.categoryNumber, std::optional<int>(12));
        QCOMPARE(door.picture, std::optional<QString>(QStringLiteral("door")));
        QVERIFY(door.readOnly);
        QCOMPARE(door.passWordProtectedInt, 1);
        QCOMPARE(door.room, QStringLiteral("Hall"));
        QCOMPARE(door.roomsection, QStringLiteral("2"));
        QCOMPARE(door.cameraConfig, std::optional<CameraConfig>(a)); // the first with that url
        QCOMPARE(door.motorConfig, std::nullopt);
        QCOMPARE(door.audioSourceConfig, std::nullopt);

        QCOMPARE(parsed.functions[1].name, QStringLiteral("Unknown"));
        // The "Unknown" URL's target matches no VIDEO_DOOR_PHONE url, so it gets no camera
        // configuration while still being a function.
        QCOMPARE(parsed.functions[1].cameraConfig, std::nullopt);
        QCOMPARE(parsed.functions[2].name, QStringLiteral("Second"));
        QCOMPARE(parsed.functions[2].cameraConfig, std::optional<CameraConfig>(b));
    }

    void keyedSectionsUseTheirOwnTypeNumber_data() {
        // Only these type numbers pick their own section: 6 a motor, 20 a sensor zone, 31 an audio
        // zone and 19 a ventilation function. Motor groups (40), bus motors (103) and relays (1)
        // get nothing, even with an entry at their address.
        QTest::addColumn<int>("fnc");
        QTest::addColumn<QString>("configured"); // which configuration it gets
        QTest::newRow("motor") << 6 << QStringLiteral("motor");
        QTest::newRow("motor group") << 40 << QString();
        QTest::newRow("bus motor") << 103 << QString();
        QTest::newRow("sensor") << 20 << QStringLiteral("sensor");
        QTest::newRow("audio zone") << 31 << QStringLiteral("audio");
        QTest::newRow("ventilator") << 19 << QStringLiteral("ventilator");
        QTest::newRow("relay") << 1 << QString();
    }

    void keyedSectionsUseTheirOwnTypeNumber() {
        QFETCH(int, fnc);
        QFETCH(QString, configured);
        // Every section has an entry at central unit 1, load 1; the sections
        // come after the pages to show that order does not matter.
        const VexoFunction f =
            onlyItem(QStringLiteral("cen=\"1\" fnc=\"%1\" ld=\"1\" icon=\"5\"").arg(fnc),
                     QStringLiteral(
                         "<MOTORS><MOTOR cen=\"1\" ld=\"1\"/></MOTORS>"
                         "<SENSORSZONES><SENSORZONE cen=\"1\" ld=\"1\" type=\"2\"/></SENSORSZONES>"
                         "<AUDIOZONES><AUDIOZONE cen=\"1\" ld=\"1\"/></AUDIOZONES>"
                         "<VENTILATIONFUNCTIONS><VENTILATIONFUNCTION cen=\"1\" ld=\"1\"/>"
                         "</VENTILATIONFUNCTIONS>"));
        // Each row checks all four configurations, so a function getting a second section besides
        // its own fails as well.
        QCOMPARE(f.motorConfig.has_value(), configured == u"motor");
        QCOMPARE(f.sensorConfig.has_value(), configured == u"sensor");
        QCOMPARE(f.audioZoneConfig.has_value(), configured == u"audio");
        QCOMPARE(f.ventilatorConfig.has_value(), configured == u"ventilator");
    }

    // Entries are keyed by central unit and load together: swapping the two numbers finds the
    // other entry, and a pair no entry has finds nothing.
    void keyedSectionsMatchCentralUnitAndLoad() {
        const QString sections =
            QStringLiteral("<MOTORS><MOTOR cen=\"1\" ld=\"2\" zeroText=\"c1l2\"/>"
                           "<MOTOR cen=\"2\" ld=\"1\" zeroText=\"c2l1\"/></MOTORS>");
        // Gives "-" when there is no motor configuration at all, so a missing entry can be told
        // apart from an entry whose zeroText is empty.
        const auto zeroTextOf = [&](const char *cenAndLd) {
            const VexoFunction f = onlyItem(
                QStringLiteral("fnc=\"6\" icon=\"4\" ") + QLatin1String(cenAndLd), sections);
            return f.motorConfig ? f.motorConfig->zeroText.value_or(QString())
                                 : QStringLiteral("-");
        };
        QCOMPARE(zeroTextOf("cen=\"1\" ld=\"2\""), QStringLiteral("c1l2"));
        QCOMPARE(zeroTextOf("cen=\"2\" ld=\"1\""), QStringLiteral("c2l1"));
        // The item's numbers are read like any integer before the lookup, so "0x1" and " 02 " find
        // the entry at central unit 1, load 2.
        QCOMPARE(zeroTextOf("cen=\"0x1\" ld=\" 02 \""), QStringLiteral("c1l2"));
        QCOMPARE(zeroTextOf("cen=\"1\" ld=\"1\""), QStringLiteral("-"));
        QCOMPARE(zeroTextOf("cen=\"2\" ld=\"2\""), QStringLiteral("-"));
    }

    void laterKeyedEntryReplacesEarlier() {
        // ld "0x1" is the same key as "1", so the second AUDIOZONE replaces the first.
        const VexoFunction f = onlyItem(
            QStringLiteral("cen=\"1\" fnc=\"31\" ld=\"1\" icon=\"6\""),
            QStringLiteral("<AUDIOZONES><AUDIOZONE cen=\"1\" ld=\"1\" source0=\"first\"/>"
                           "<AUDIOZONE cen=\"1\" ld=\"0x1\" source1=\"second\"/></AUDIOZONES>"));
        QVERIFY(f.audioZoneConfig);
        // The earlier entry is replaced as a whole, not merged: source0 from the first entry is
        // lost and reads back empty.
        QCOMPARE(f.audioZoneConfig->sources[0], QString());
        QCOMPARE(f.audioZoneConfig->sources[1], QStringLiteral("second"));
    }

    void sectionsReadOnlyTheirOwnChildren() {
        // Wrongly named children are skipped, and so is anything nested below
        // a child or a section that is not a direct child of the root.
        const ParsedXML parsed = parse(document(
            oneItem(QStringLiteral("cen=\"1\" fnc=\"6\" ld=\"1\" icon=\"4\"")) +
            QStringLiteral("<MOTORS><MOTORX cen=\"1\" ld=\"1\" zeroText=\"wrong name\"/>"
                           "<WRAP><MOTOR cen=\"1\" ld=\"1\" zeroText=\"nested\"/></WRAP></MOTORS>"
                           "<EXTRA><VIDEO_DOOR_PHONES><VIDEO_DOOR_PHONE url=\"x\"/>"
                           "</VIDEO_DOOR_PHONES><GROUPS><G id=\"1\"/></GROUPS></EXTRA>")));
        // The MOTOR inside WRAP gives no motor configuration, and the sections nested under EXTRA
        // give neither a camera nor groups.
        QCOMPARE(parsed.functions.size(), 1);
        QCOMPARE(parsed.functions[0].motorConfig, std::nullopt);
        QVERIFY(parsed.groups.isEmpty());
    }

    void missingSectionsGiveEmptyResults() {
        // A sensor item with no matching zone keeps an absent sensorConfig and the category of its
        // icon 5, SENSORS, while the audio source list is present and empty.
        const VexoFunction f = onlyItem(QStringLiteral("cen=\"1\" fnc=\"20\" ld=\"1\" icon=\"5\""));
        QCOMPARE(f.sensorConfig, std::nullopt);
        QCOMPARE(f.vexoFunctionCategory, FunctionCategory::SENSORS);
        QVERIFY(f.audioSourceConfig && f.audioSourceConfig->isEmpty());
    }

    // ---- the thermostat rule ---------------------------------------------

    void thermostatRule_data() {
        // Rows give a sensor item's fnc and icon and its zone's type and iscontrolled flag. A
        // controlled zone of type 1, 6, 101, 103, 104, 105 or 106 makes the item THERMOSTAT; types
        // 2 and 102, or any uncontrolled zone, leave the category of the icon.
        QTest::addColumn<int>("fnc");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("sensorType");
        QTest::addColumn<bool>("controlled");
        QTest::addColumn<FunctionCategory>("category");

        const auto row = [](const char *name, int fnc, int icon, int type, bool controlled,
                            FunctionCategory category) {
            QTest::newRow(name) << fnc << icon << type << controlled << category;
        };
        row("controlled temperature", 20, 5, 1, true, FunctionCategory::THERMOSTAT);
        row("uncontrolled temperature", 20, 5, 1, false, FunctionCategory::SENSORS);
        row("controlled humidity", 20, 5, 2, true, FunctionCategory::SENSORS);
        row("controlled air", 20, 1, 6, true, FunctionCategory::THERMOSTAT);
        row("controlled IP sensor", 20, 5, 101, true, FunctionCategory::THERMOSTAT);
        row("controlled Fahrenheit", 20, 5, 103, true, FunctionCategory::THERMOSTAT);
        row("controlled Modbus", 20, 5, 104, true, FunctionCategory::THERMOSTAT);
        row("controlled under floor", 20, 5, 105, true, FunctionCategory::THERMOSTAT);
        row("controlled IR", 20, 5, 106, true, FunctionCategory::THERMOSTAT);
        row("controlled wind", 20, 5, 102, true, FunctionCategory::SENSORS);
        // The rule replaces the icon number, so an unknown icon does not fail.
        row("replaces an unknown icon", 20, 12, 1, true, FunctionCategory::THERMOSTAT);
        // Only a SENSOR item finds the zone.
        row("relay at a zone's address", 1, 1, 1, true, FunctionCategory::LIGHTS);
    }

    void thermostatRule() {
        QFETCH(int, fnc);
        QFETCH(int, icon);
        QFETCH(int, sensorType);
        QFETCH(bool, controlled);
        QFETCH(FunctionCategory, category);
        // Item and zone share central unit 1 and load 3, so a SENSOR item finds the zone; the flag
        // is written as the word the flag parser accepts.
        const VexoFunction f =
            onlyItem(QStringLiteral("cen=\"1\" fnc=\"%1\" ld=\"3\" icon=\"%2\"").arg(fnc).arg(icon),
                     QStringLiteral("<SENSORSZONES><SENSORZONE cen=\"1\" ld=\"3\" type=\"%1\" "
                                    "iscontrolled=\"%2\"/></SENSORSZONES>")
                         .arg(sensorType)
                         .arg(controlled ? QStringLiteral("true") : QStringLiteral("false")));
        QCOMPARE(f.vexoFunctionCategory, category);
    }

    void urlsHaveNoThermostatRule() {
        // A URL never looks up sensor zones, so its own icon decides.
        const ParsedXML parsed = parse(document(
            pages(page({}, QStringLiteral("<URL fnc=\"20\" ld=\"1\" icon=\"5\" target=\"t\"/>"))) +
            QStringLiteral("<SENSORSZONES><SENSORZONE cen=\"-1\" ld=\"1\" type=\"1\" "
                           "iscontrolled=\"true\"/></SENSORSZONES>")));
        QCOMPARE(parsed.functions.size(), 1);
        QCOMPARE(parsed.functions[0].vexoFunctionCategory, FunctionCategory::SENSORS);
        QCOMPARE(parsed.functions[0].sensorConfig, std::nullopt);
    }

    // ---- pages and document order ----------------------------------------

    void pagesInDocumentOrder() {
        // Every item and URL shares plainItem's or the same fixed numbers, so only names, rooms
        // and room sections tell the functions apart.
        const auto item = [](const char *name) {
            return QStringLiteral("<ITEM name=\"%1\" %2/>").arg(QLatin1String(name), plainItem);
        };
        const auto url = [](const char *name) {
            return QStringLiteral(
                       "<URL name=\"%1\" fnc=\"1003\" ld=\"1\" icon=\"7\" target=\"t\"/>")
                .arg(QLatin1String(name));
        };
        const ParsedXML parsed = parse(document(pages(
            // URLS written first: a page still gives its items before its URLs.
            QStringLiteral("<PAGE naam=\"One\" roomsection=\"1\"><URLS>%1</URLS>"
                           "<ITEMS>%2<!-- c -->text%3<OTHER name=\"x\"/></ITEMS>"
                           "<ITEMS>%4</ITEMS><URLS>%5</URLS></PAGE>")
                .arg(url("1-url"), item("1-a"), item("1-b"), item("second ITEMS"),
                     url("second URLS")) +
            QStringLiteral("<NOTAPAGE><ITEMS>%1</ITEMS></NOTAPAGE>").arg(item("not a page")) +
            QStringLiteral("<PAGE naam=\"Empty\"/>") +
            QStringLiteral("<PAGE visible=\"false\" index=\"9\" src=\"x.png\"><ITEMS>%1</ITEMS>"
                           "</PAGE>")
                .arg(item("2-a")) +
            QStringLiteral("<PAGE naam=\"Three\"><URLS>%1</URLS><X><ITEMS>%2</ITEMS></X></PAGE>")
                .arg(url("3-url"), item("nested too deep")))));

        // Each entry is written as name@room/roomsection, so one list comparison checks order,
        // room and room section at once.
        QStringList order;
        for (const VexoFunction &f : parsed.functions)
            order << f.name + u'@' + f.room + u'/' + f.roomsection;
        QCOMPARE(order, (QStringList{QStringLiteral("1-a@One/1"), QStringLiteral("1-b@One/1"),
                                     QStringLiteral("1-url@One/1"), QStringLiteral("2-a@/"),
                                     QStringLiteral("3-url@Three/")}));
    }

    // The same ITEM on two pages gives two functions with equal addresses.
    void sameAddressInTwoRoomsGivesTwoFunctions() {
        const QString item = QStringLiteral("<ITEM %1/>").arg(plainItem);
        const ParsedXML parsed =
            parse(document(pages(page(item, {}, QStringLiteral("naam=\"A\"")) +
                                 page(item, {}, QStringLiteral("naam=\"B\"")))));
        QCOMPARE(parsed.functions.size(), 2);
        QCOMPARE(parsed.functions[0].address, parsed.functions[1].address);
        // id() differs although the addresses are equal, so the id does not rest on the address
        // alone.
        QVERIFY(parsed.functions[0].id() != parsed.functions[1].id());
    }

    // ---- creation date ---------------------------------------------------

    void creationDate_data() {
        // Day and month values outside their range roll over rather than fail. Day 0 is the last
        // day of the month before, and day -1 of March 2024 is one day earlier still, 2024-02-28;
        // month 13 of 2023 is January 2024.
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("date");
        QTest::newRow("plain") << QStringLiteral("dag=\"14\" maand=\"3\" jaar=\"2024\"")
                               << QStringLiteral("2024-03-14");
        QTest::newRow("day 0 is the previous month's last")
            << QStringLiteral("dag=\"0\" maand=\"3\" jaar=\"2024\"")
            << QStringLiteral("2024-02-29");
        QTest::newRow("day 0 of January") << QStringLiteral("dag=\"0\" maand=\"1\" jaar=\"2023\"")
                                          << QStringLiteral("2022-12-31");
        QTest::newRow("day past the month's end")
            << QStringLiteral("dag=\"30\" maand=\"2\" jaar=\"2023\"")
            << QStringLiteral("2023-03-02");
        QTest::newRow("month 13") << QStringLiteral("dag=\"1\" maand=\"13\" jaar=\"2023\"")
                                  << QStringLiteral("2024-01-01");
        QTest::newRow("month 0") << QStringLiteral("dag=\"15\" maand=\"0\" jaar=\"2024\"")
                                 << QStringLiteral("2023-12-15");
        QTest::newRow("negative day") << QStringLiteral("dag=\"-1\" maand=\"3\" jaar=\"2024\"")
                                      << QStringLiteral("2024-02-28");
        QTest::newRow("hex parts") << QStringLiteral("dag=\"0x0A\" maand=\"0x0C\" jaar=\"0x7E8\"")
                                   << QStringLiteral("2024-12-10");
        // Each missing part reads as -1. Month -1 of year -1 steps back two months, to November of
        // year -2, since the calendar has no year 0, and day -1 is two days before November 1,
        // giving -0002-10-30.
        QTest::newRow("missing parts give year -2") << QString() << QStringLiteral("-0002-10-30");
        // "x" and "" cannot be read, and 99999999999 is beyond int, so all three fall back to -1,
        // the same as missing parts.
        QTest::newRow("unreadable parts count as missing")
            << QStringLiteral("dag=\"x\" maand=\"\" jaar=\"99999999999\"")
            << QStringLiteral("-0002-10-30");
    }

    void creationDate() {
        QFETCH(QString, attributes);
        QFETCH(QString, date);
        const ParsedXML parsed =
            parse(document({}, QStringLiteral("centrales=\"1\" ") + attributes));
        // dateTimeText prints milliseconds, so the expected text adds a time of midnight to the
        // date of the row.
        QCOMPARE(dateTimeText(parsed.creationDate), date + QStringLiteral(" 00:00:00.000"));
        QCOMPARE(parsed.creationDate.timeSpec(), Qt::LocalTime);
    }

    // A year no date can have is read like any other number and carried; it
    // leaves the configuration without a creation date but still parses.
    void creationDateBeyondAnyCalendar() {
        // A year of INT_MIN is still a valid int, so it is read like any number; the date comes
        // out invalid, yet centrales shows that the rest of the root was read.
        const ParsedXML parsed = parse(document(
            {}, QStringLiteral("centrales=\"1\" dag=\"1\" maand=\"1\" jaar=\"-2147483648\"")));
        QVERIFY(!parsed.creationDate.isValid());
        QCOMPARE(parsed.centrales, QStringLiteral("1"));
    }

    // ---- failures --------------------------------------------------------

    void failures_data() {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("failure");

        // The three templates show that a wrapped cause is printed as its class name, a colon and
        // its message, inside XMLParseException{error: …}. %1 receives the number that could not
        // be matched.
        const QString category = QStringLiteral(
            "XMLParseException{error: XMLParseFunctionCategoryException: no function category "
            "has the icon number %1}");
        const QString type = QStringLiteral(
            "XMLParseException{error: XMLParseFunctionTypeException: no function type has the "
            "number %1}");
        const QString sensor = QStringLiteral(
            "XMLParseException{error: XMLParseSensorTypeException: no sensor type has the "
            "number %1}");
        const QString noCentrales = QStringLiteral(
            "XMLParseException{error: The root element has no \"centrales\" attribute}");
        // Builds a SENSORSZONES section with one zone of the given type; the zone is checked even
        // when no item uses it.
        const auto zone = [](const char *type) {
            return QStringLiteral("<SENSORSZONES><SENSORZONE cen=\"1\" ld=\"1\" type=\"%1\"/>"
                                  "</SENSORSZONES>")
                .arg(QLatin1String(type));
        };

        QTest::newRow("missing centrales") << QStringLiteral("<GUI name=\"x\"/>") << noCentrales;
        QTest::newRow("icon 12") << document(oneItem(QStringLiteral("fnc=\"1\" icon=\"12\"")))
                                 << category.arg(12);
        QTest::newRow("fnc 4") << document(oneItem(QStringLiteral("fnc=\"4\" icon=\"1\"")))
                               << type.arg(4);
        QTest::newRow("url icon")
            << document(
                   pages(page({}, QStringLiteral("<URL fnc=\"1003\" icon=\"99\" target=\"t\"/>"))))
            << category.arg(99);
        QTest::newRow("url fnc")
            << document(
                   pages(page({}, QStringLiteral("<URL fnc=\"1004\" icon=\"7\" target=\"t\"/>"))))
            << type.arg(1004);
        // This URL has no target and so gives no function, but its fnc is still checked and fails.
        QTest::newRow("skipped url still fails")
            << document(pages(page({}, QStringLiteral("<URL fnc=\"1004\" icon=\"7\"/>"))))
            << type.arg(1004);
        QTest::newRow("sensor type 10") << document(zone("10")) << sensor.arg(10);
        // An empty type reads as -1 like any unreadable number, and -1 is no sensor type, so the
        // message names -1.
        QTest::newRow("sensor type missing") << document(zone("")) << sensor.arg(-1);
        // Each zone is checked as it is read, so the type-100 entry fails even though a later
        // entry at the same address would replace it.
        QTest::newRow("replaced zone still fails")
            << document(
                   QStringLiteral("<SENSORSZONES><SENSORZONE cen=\"1\" ld=\"1\" type=\"100\"/>"
                                  "<SENSORZONE cen=\"1\" ld=\"1\" type=\"1\"/></SENSORSZONES>"))
            << sensor.arg(100);

        // Order: the document's well-formedness first, then the sections, then
        // the pages (page by page, items before URLs, category before type),
        // then "centrales".
        QTest::newRow("category before type in one item")
            << document(oneItem(QStringLiteral("fnc=\"4\" icon=\"12\""))) << category.arg(12);
        QTest::newRow("first page first")
            << document(pages(page(QStringLiteral("<ITEM fnc=\"4\" icon=\"1\"/>")) +
                              page(QStringLiteral("<ITEM fnc=\"1\" icon=\"12\"/>"))))
            << type.arg(4);
        QTest::newRow("first item first")
            << document(pages(page(QStringLiteral("<ITEM fnc=\"1\" icon=\"13\"/>"
                                                  "<ITEM fnc=\"4\" icon=\"1\"/>"))))
            << category.arg(13);
        QTest::newRow("items before urls of the same page")
            << document(pages(
                   QStringLiteral("<PAGE><URLS><URL fnc=\"1\" icon=\"12\" target=\"t\"/></URLS>"
                                  "<ITEMS><ITEM fnc=\"4\" icon=\"1\"/></ITEMS></PAGE>")))
            << type.arg(4);
        QTest::newRow("urls of a page before the next page")
            << document(
                   pages(page({}, QStringLiteral("<URL fnc=\"1\" icon=\"12\" target=\"t\"/>")) +
                         page(QStringLiteral("<ITEM fnc=\"4\" icon=\"1\"/>"))))
            << category.arg(12);
        // The zone section comes after PAGES in the document, yet its failure is reported ahead of
        // the item's.
        QTest::newRow("sensor type before pages written earlier")
            << document(oneItem(QStringLiteral("fnc=\"4\" icon=\"12\"")) + zone("10"))
            << sensor.arg(10);
        // The root also lacks centrales, but the error about the item's type is reported first.
        QTest::newRow("pages before centrales")
            << document(oneItem(QStringLiteral("fnc=\"4\" icon=\"1\"")),
                        QStringLiteral("name=\"n\""))
            << type.arg(4);
        QTest::newRow("sensor type before centrales")
            << document(zone("10"), QStringLiteral("name=\"n\"")) << sensor.arg(10);
    }

    void failures() {
        QFETCH(QString, xml);
        QFETCH(QString, failure);
        // Compares the whole printed message, so both the kind of failure and the order in which
        // failures are found are checked.
        QCOMPARE(failureOf(xml), failure);
    }

    void malformedDocuments_data() {
        QTest::addColumn<QString>("xml");
        // The text of the message depends on the reader, and so does the position before it; only
        // the part after the position is kept in the table.
        QTest::addColumn<QString>("error"); // the reader's message, after the position
        QTest::newRow("empty") << QString() << QStringLiteral("Premature end of document.");
        QTest::newRow("blanks only")
            << QStringLiteral("  \n ") << QStringLiteral("Premature end of document.");
        QTest::newRow("declaration only") << QStringLiteral("<?xml version=\"1.0\"?>")
                                          << QStringLiteral("Premature end of document.");
        QTest::newRow("comment only")
            << QStringLiteral("<!-- nothing -->") << QStringLiteral("Premature end of document.");
        QTest::newRow("text only")
            << QStringLiteral("centrales") << QStringLiteral("Start tag expected.");
        QTest::newRow("unclosed root") << QStringLiteral("<GUI centrales=\"1\">")
                                       << QStringLiteral("Premature end of document.");
        QTest::newRow("mismatched tags")
            << QStringLiteral("<GUI centrales=\"1\"><PAGES></PAGE></GUI>")
            << QStringLiteral("Opening and ending tag mismatch.");
        QTest::newRow("two roots") << QStringLiteral("<GUI centrales=\"1\"/><GUI centrales=\"2\"/>")
                                   << QStringLiteral("Extra content at end of document.");
        QTest::newRow("duplicate attribute")
            << QStringLiteral("<GUI centrales=\"1\" centrales=\"2\"/>")
            << QStringLiteral("Attribute 'centrales' redefined.");
        QTest::newRow("unquoted attribute")
            << QStringLiteral("<GUI centrales=1/>")
            << QStringLiteral("Expected ''' or '\"', but got '[0-9]'.");
        QTest::newRow("undeclared entity") << QStringLiteral("<GUI centrales=\"&x;\"/>")
                                           << QStringLiteral("Entity 'x' not declared.");
        // The U+0001 control character is not allowed in XML text, so the reader stops on it.
        QTest::newRow("forbidden character") << QStringLiteral("<GUI centrales=\"1\">\u0001</GUI>")
                                             << QStringLiteral("Unexpected ''.");
        // The item, the zone and the root all hold values that would fail, but the extra element
        // after the root is reported, so well-formedness of the whole document is checked before
        // any value.
        QTest::newRow("malformed after bad values")
            << (document(
                    oneItem(QStringLiteral("fnc=\"4\" icon=\"12\"")) +
                        QStringLiteral("<SENSORSZONES><SENSORZONE type=\"10\"/></SENSORSZONES>"),
                    QStringLiteral("name=\"no centrales\"")) +
                QStringLiteral("<extra/>"))
            << QStringLiteral("Extra content at end of document.");
    }

    void malformedDocuments() {
        QFETCH(QString, xml);
        QFETCH(QString, error);
        const QString failure = failureOf(xml);
        // The prefix is fixed, and between it and the message stand the line and the column, which
        // differ from row to row.
        QVERIFY2(failure.startsWith(QStringLiteral("XMLParseException{error: XML error at line ")),
                 qPrintable(failure));
        QVERIFY2(failure.endsWith(QStringLiteral(": ") + error + u'}'), qPrintable(failure));
    }

    void parseExceptionCarriesItsCause() {
        try {
            parseDecodedXML(document(oneItem(QStringLiteral("fnc=\"1\" icon=\"12\""))));
            QFAIL("parsed");
        } catch (const XMLParseException &e) {
            // error() is the cause's printed form without the XMLParseException wrapper; what()
            // holds the wrapped form as UTF-8.
            QCOMPARE(e.error(), QStringLiteral("XMLParseFunctionCategoryException: no function "
                                               "category has the icon number 12"));
            QCOMPARE(QString::fromUtf8(e.what()), e.toString());
            try {
                // cause() is an exception_ptr; rethrowing it is the only way to check its dynamic
                // type, and catch (...) fails the test for any other type.
                std::rethrow_exception(e.cause());
            } catch (const XMLParseFunctionCategoryException &cause) {
                QCOMPARE(cause.toString(), e.error());
            } catch (...) {
                QFAIL("cause of another type");
            }
        }
    }

    // ---- the whole house -------------------------------------------------

    void wholeHouse() {
        // guiFileOfFixture makes file bytes from the fixture, and those bytes go through both
        // decoding and parsing, the same path a real file takes.
        const QByteArray file = testsupport::guiFileOfFixture(QStringLiteral("house.xml"));
        const ParsedXML house = parseDecodedXML(decodeXMLBytes(file));

        QCOMPARE(house.configName, QStringLiteral("Jansen residence"));
        QCOMPARE(house.tarnelversion, QStringLiteral("4.2.1"));
        QCOMPARE(house.centrales, QStringLiteral("1,2"));
        QCOMPARE(house.passwordProtection, 0);
        QVERIFY(!house.passwordProtected());
        QVERIFY(!house.showError);
        // toString shows only the creation date and centrales, so this one comparison checks the
        // date of the fixture as well.
        QCOMPARE(
            house.toString(),
            QStringLiteral("ParsedXML{creationDate: 2024-03-14 00:00:00.000, centrales: 1,2}"));

        QCOMPARE(house.roomSections.size(), 3);
        QCOMPARE(
            house.roomSections[1],
            (RoomSection{QStringLiteral("2"), QStringLiteral("First floor"), QStringLiteral("2")}));
        QCOMPARE(house.groups.size(), 3);
        QCOMPARE(house.groups[1], (Group{QStringLiteral("2"), QStringLiteral("Garage"),
                                         QStringLiteral("Drzce6vA3podbH0cGAv8uBg/pJI=")}));

        // 58 items and 5 camera entries (a sixth has no target) on 10 pages.
        QCOMPARE(house.functions.size(), 63);
        QStringList rooms;
        QHash<QString, int> perRoom;
        QSet<FunctionType> types;
        QHash<QString, const VexoFunction *> byName;
        // A room is added to rooms each time it changes, so the list checks that each page's
        // functions stay together and the pages keep their order. Names are keyed with their room
        // because a name can appear in more than one room, such as the Garden camera in the
        // Garden.
        for (const VexoFunction &f : house.functions) {
            if (rooms.isEmpty() || rooms.last() != f.room)
                rooms << f.room;
            ++perRoom[f.room];
            types.insert(f.vexoFunctionType);
            // The pointers point into house.functions, which is const and never changed
            // afterwards, so they stay valid for the rest of the test.
            byName.insert(f.name + u'@' + f.room, &f);
        }
        QCOMPARE(rooms,
                 (QStringList{QStringLiteral("Living room"), QStringLiteral("Kitchen"),
                              QStringLiteral("Hall"), QStringLiteral("Master bedroom"),
                              QStringLiteral("Kids' room"), QStringLiteral("Bathroom"),
                              QStringLiteral("Attic \u2013 Studio"), QStringLiteral("Utility room"),
                              QStringLiteral("Garden"), QStringLiteral("Garage")}));
        QCOMPARE(perRoom.value(QStringLiteral("Living room")), 11);
        QCOMPARE(perRoom.value(QStringLiteral("Garden")), 8);
        QCOMPARE(perRoom.value(QStringLiteral("Garage")), 4);
        // Every FunctionType except UNKNOWN must occur in the fixture, so a new type added to
        // allFunctionTypes fails here until the fixture has an example of it.
        for (FunctionType type : allFunctionTypes) {
            if (type != FunctionType::UNKNOWN)
                QVERIFY2(types.contains(type), qPrintable(printedForm(type)));
        }
        QCOMPARE(house.functions.first().name, QStringLiteral("Ceiling light"));
        QCOMPARE(house.functions.last().name, QStringLiteral("Old driveway camera"));

        // qFatal stops the run when a name is not found, instead of following a null pointer.
        const auto at = [&](const char *name, const char *room) -> const VexoFunction & {
            const VexoFunction *f =
                byName.value(QString::fromUtf8(name) + u'@' + QString::fromUtf8(room));
            if (!f)
                qFatal("no function %s in %s", name, room);
            return *f;
        };

        const VexoFunction &thermostat = at("Living room thermostat", "Living room");
        QCOMPARE(thermostat.vexoFunctionCategory, FunctionCategory::THERMOSTAT);
        QCOMPARE(thermostat.sensorConfig->type, SensorType::TEMPERATURE);
        QCOMPARE(thermostat.sensorConfig->unit, QStringLiteral("\u00b0C"));
        QCOMPARE(thermostat.sensorConfig->speedcount, 3);
        QCOMPARE(thermostat.sensorConfig->max, 30.0);
        QCOMPARE(thermostat.roomsection, QStringLiteral("1"));
        QCOMPARE(at("Underfloor heating", "Master bedroom").category(),
                 FunctionCategory::THERMOSTAT);
        QCOMPARE(at("Kitchen humidity", "Kitchen").category(), FunctionCategory::SENSORS);
        QCOMPARE(at("Air quality", "Attic \u2013 Studio").category(), FunctionCategory::SENSORS);
        QCOMPARE(at("Outside temperature", "Garden").sensorConfig->min, -20.0);
        QVERIFY(!at("Daylight", "Garden").sensorConfig->measurement);
        const VexoFunction &energy = at("Energy use", "Utility room");
        QCOMPARE(energy.category(), FunctionCategory::ENERGY);
        QCOMPARE(energy.sensorConfig->type, SensorType::POWER);
        QCOMPARE(energy.sensorConfig->rtunit, QStringLiteral("kWh"));
        QVERIFY(energy.sensorConfig->showRealTime);
        QCOMPARE(at("Water meter", "Utility room").sensorConfig->rtunit, QStringLiteral("m\u00b3"));

        const VexoFunction &curtains = at("Curtains", "Living room");
        QCOMPARE(curtains.motorConfig,
                 std::optional<MotorConfig>(MotorConfig{
                     QStringLiteral("Open"), QStringLiteral("Closed"), MotorIcon::OPEN_HORIZONTAL,
                     MotorIcon::CLOSE_HORIZONTAL, LevelIndication::ALL, 0, 100}));
        const VexoFunction &shutter = at("Shutter", "Living room");
        QCOMPARE(shutter.motorConfig->levelIndication, LevelIndication::ONLY_0_AND_100);
        QCOMPARE(shutter.motorConfig->zeroText, std::nullopt);
        QCOMPARE(shutter.motorConfig->zeroArrow, MotorIcon::UP);
        QCOMPARE(at("Bedroom blinds", "Master bedroom").motorConfig->levelIndication,
                 LevelIndication::NONE);
        QCOMPARE(at("Awning", "Garden").motorConfig,
                 std::optional<MotorConfig>(MotorConfig{QStringLiteral("In"), QStringLiteral("Out"),
                                                        MotorIcon::NONE, MotorIcon::NONE,
                                                        LevelIndication::ALL, -1, -1}));
        QCOMPARE(at("All blinds", "Attic \u2013 Studio").motorConfig, std::nullopt);
        QCOMPARE(at("Window blind", "Kids' room").motorConfig, std::nullopt);

        const VexoFunction &kitchenAudio = at("Kitchen audio", "Kitchen");
        QCOMPARE(kitchenAudio.audioZoneConfig->inputs[1], QStringLiteral("Streamer"));
        // The name is looked up with blanks around it, and the zone's source found at place 2 is
        // the result.
        QCOMPARE(kitchenAudio.audioZoneConfig->getSelectedSourceIndex(QStringLiteral(" Aux ")), 2);
        QVERIFY(kitchenAudio.audioZoneConfig->volumeSet);
        QCOMPARE(kitchenAudio.audioSourceConfig->size(), 3);
        const AudioSourceConfig &radio = kitchenAudio.audioSourceConfig->first();
        // Place 0 holds preset 79 and place 9 holds preset 78, as audioSections shows, so
        // presets[9] is the fixture's preset78.
        QCOMPARE(radio.presets[0], QStringLiteral("Radio 2"));
        QCOMPARE(radio.presets[7], QString());
        QCOMPARE(radio.presets[8], QStringLiteral("Radio Nostalgie"));
        QCOMPARE(radio.presets[9], QStringLiteral("Radio 1"));

        QCOMPARE(at("Ventilation", "Utility room").ventilatorConfig,
                 std::optional<VentilatorConfig>(
                     VentilatorConfig{QStringLiteral("Ventilation unit"), 2}));
        QCOMPARE(at("Bathroom fan", "Bathroom").ventilatorConfig->speedmode, 1);

        const VexoFunction &frontDoor = at("Front door", "Living room");
        // Front door is a URL entry, which is why its central unit is -1 while its camera values
        // come from the VIDEO_DOOR_PHONE whose url matches its target.
        QCOMPARE(frontDoor.address.centralUnit, -1);
        QCOMPARE(frontDoor.cameraConfig->videocodec, 0);
        QCOMPARE(frontDoor.cameraConfig->username, QStringLiteral("viewer"));
        QCOMPARE(frontDoor.cameraConfig->cloudport, 8080);
        QCOMPARE(at("Intercom", "Hall").cameraConfig->videocodec, 1);
        const VexoFunction &garden = at("Garden", "Garden");
        QCOMPARE(garden.cameraConfig->url, QStringLiteral("rtsp://127.0.0.31:8554/garden"));
        QCOMPARE(garden.cameraConfig->username, QString());
        QCOMPARE(garden.cameraConfig->cloudport, -1);
        QCOMPARE(at("Driveway", "Garage").passWordProtectedInt, 2);
        QCOMPARE(at("Old driveway camera", "Garage").cameraConfig, std::nullopt);

        QCOMPARE(at("Movie night \U0001F3AC", "Living room").vexoFunctionType,
                 FunctionType::LOCAL_MOOD);
        QCOMPARE(at("Towel radiator", "Bathroom").category(), FunctionCategory::THERMOSTAT);
        QCOMPARE(at("Dishwasher", "Kitchen").category(), FunctionCategory::DEVICES);
        QCOMPARE(at("Reading lamp", "Living room").picture,
                 std::optional<QString>(QStringLiteral("floorlamp")));
        QVERIFY(at("Heating needed", "Utility room").readOnly);
        QVERIFY(at("Safe socket", "Master bedroom").passWordProtected());
        const VexoFunction &garageDoor = at("Garage door", "Garage");
        QCOMPARE(garageDoor.address.centralUnit, 2);
        QCOMPARE(garageDoor.address.load, 300);
        QCOMPARE(garageDoor.roomsection, QStringLiteral("3"));
    }

    void pythonHelperWritesTheSameFile() {
        // QTemporaryDir removes the directory and the written file when the test ends.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString out = dir.filePath(QStringLiteral("Home.gui"));
        QProcess python;
        // FENWA_PEERS_DIR is a string literal macro joined to the script's file name at compile
        // time. The script gets the fixture path and writes its file through -o.
        python.start(QStringLiteral("python3"),
                     {QStringLiteral(FENWA_PEERS_DIR "/make_gui_file.py"),
                      testsupport::fixturePath(QStringLiteral("house.xml")), QStringLiteral("-o"),
                      out});
        // waitForFinished returns false if python3 cannot be started or runs longer than 30
        // seconds, so either case fails here before the exit code is read.
        QVERIFY(python.waitForFinished(30000));
        QCOMPARE(python.exitCode(), 0);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The script's output must equal, byte for byte, what guiFileOfFixture builds from the
        // same fixture, so the two ways of writing a file stay in step.
        QCOMPARE(file.readAll(), testsupport::guiFileOfFixture(QStringLiteral("house.xml")));
    }

    // ---- hostile and broken input ----------------------------------------

    void hostileDocuments_data() {
        // Every row must be stopped by the reader with its own message: any entity declaration,
        // internal or external, nesting deeper than 256, more than 500000 elements, or more than
        // 2048 attributes on one tag.
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("error");

        // l0 is "ha" and each of l1 to l9 holds ten references to the one before it, so expanding
        // l9 would give 10^9 copies of "ha"; the declarations are refused before any expansion.
        QString laughs = QStringLiteral("<!DOCTYPE GUI [<!ENTITY l0 \"ha\">");
        for (int i = 1; i <= 9; ++i) {
            laughs += QStringLiteral("<!ENTITY l%1 \"").arg(i);
            for (int k = 0; k < 10; ++k)
                laughs += QStringLiteral("&l%1;").arg(i - 1);
            laughs += QStringLiteral("\">");
        }
        QTest::newRow("billion laughs")
            << laughs + QStringLiteral("]><GUI centrales=\"&l9;\">&l9;</GUI>")
            << QStringLiteral("Entity declarations are not accepted");

        // One entity of 4000 characters used 20000 times would expand to 80 million characters;
        // the declaration alone is enough to refuse it.
        QString quadratic = QStringLiteral("<!DOCTYPE GUI [<!ENTITY e \"%1\">]><GUI centrales=\"")
                                .arg(QString(4000, u'x'));
        for (int i = 0; i < 20000; ++i)
            quadratic += QStringLiteral("&e;");
        QTest::newRow("one entity used very often")
            << quadratic + QStringLiteral("\"/>")
            << QStringLiteral("Entity declarations are not accepted");

        QTest::newRow("external entity")
            << QStringLiteral("<!DOCTYPE GUI [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                              "<GUI centrales=\"1\" name=\"&e;\"/>")
            << QStringLiteral("Entity declarations are not accepted");

        // 100000 opened PAGES elements that are never closed; the depth limit is reached long
        // before the missing end tags would matter.
        QString deep = QStringLiteral("<GUI centrales=\"1\">");
        for (int i = 0; i < 100000; ++i)
            deep += QStringLiteral("<PAGES>");
        QTest::newRow("deep nesting") << deep << QStringLiteral("Elements nest deeper than 256");

        // 500001 ITEM elements, one more than the limit named in the message.
        QString many = QStringLiteral("<GUI centrales=\"1\"><PAGES><PAGE><ITEMS>");
        for (int i = 0; i < 500001; ++i)
            many += QStringLiteral("<ITEM/>");
        QTest::newRow("too many elements") << many + QStringLiteral("</ITEMS></PAGE></PAGES></GUI>")
                                           << QStringLiteral("More than 500000 elements");

        // 100000 distinct empty attributes on one ITEM, far over the 2048 allowed on one tag.
        QString attributes = QStringLiteral("<GUI centrales=\"1\"><PAGES><PAGE><ITEMS><ITEM");
        for (int i = 0; i < 100000; ++i)
            attributes += QStringLiteral(" a%1=\"\"").arg(i);
        QTest::newRow("very many attributes")
            << attributes + QStringLiteral("/></ITEMS></PAGE></PAGES></GUI>")
            << QStringLiteral("A tag has more than 2048 attributes");
    }

    void hostileDocuments() {
        QFETCH(QString, xml);
        QFETCH(QString, error);
        const QString failure = failureOf(xml);
        // The printed failure is cut to 200 characters in the log, so a failing row does not print
        // a whole document.
        QVERIFY2(failure.startsWith(QStringLiteral("XMLParseException{error: XML error at line ")),
                 qPrintable(failure.left(200)));
        QVERIFY2(failure.endsWith(QStringLiteral(": ") + error + u'}'),
                 qPrintable(failure.left(200)));
    }

    void harmlessDoctypeIsAccepted() {
        const ParsedXML parsed = parse(QStringLiteral(
            "<?xml version=\"1.0\"?><!DOCTYPE GUI><GUI centrales=\"1\" name=\"&amp;&#65;\"/>"));
        // A DOCTYPE with no declarations is accepted; the predefined entity and the character
        // reference are still resolved, giving "&A".
        QCOMPARE(parsed.configName, QStringLiteral("&A"));
        // An external subset is never fetched; what it might declare stays unknown.
        const ParsedXML external = parse(QStringLiteral(
            "<!DOCTYPE GUI SYSTEM \"http://127.0.0.1:9/gui.dtd\"><GUI centrales=\"1\" "
            "name=\"&e;\">&e;</GUI>"));
        QCOMPARE(external.centrales, QStringLiteral("1"));
        // With an external subset, the undeclared &e; is kept as the literal text "&e;" rather
        // than causing an error; without a DOCTYPE the same reference fails (see "undeclared
        // entity").
        QCOMPARE(external.configName, QStringLiteral("&e;"));
    }

    void truncatedHouseFailsToParse() {
        const QByteArray file = testsupport::guiFileOfFixture(QStringLiteral("house.xml"));
        const QString whole = decodeXMLBytes(file);
        QVERIFY(whole.endsWith(QStringLiteral("</GUI>\n")));
        // Cut the file anywhere before the root's end tag is complete.
        const qsizetype rootEnd = whole.lastIndexOf(QStringLiteral("</GUI>")) + 5;
        for (qsizetype length = 0; length < rootEnd; length += 97) {
            // Two bytes for the leading mark, two bytes for each UTF-16 unit of the text, then
            // three zero bytes in the place of the trailer. Stepping by 97 tries many cut
            // positions without parsing once for each length.
            const QByteArray cut = file.left(2 + 2 * length) + QByteArray(3, '\0');
            QVERIFY2(failureOf(decodeXMLBytes(cut))
                         .startsWith(QStringLiteral("XMLParseException{error: XML error at line ")),
                     qPrintable(QString::number(length)));
        }
        // Dropping the last text byte leaves a lone byte, which decodes to
        // U+FFFD after the root element.
        const QByteArray odd = file.chopped(4) + QByteArray(3, '\0');
        QVERIFY(decodeXMLBytes(odd).endsWith(QStringLiteral("</GUI>\uFFFD")));
        // Text after the root element makes the document malformed, so even one replacement
        // character there makes the parse fail.
        QVERIFY(!failureOf(decodeXMLBytes(odd)).isEmpty());
    }

    void randomBytesFailToParse() {
        // The generator starts from a fixed state, so every run feeds the same 4096 bytes; each
        // byte is the top 8 bits of the state.
        QByteArray noise(4096, '\0');
        quint32 state = 12345;
        for (char &b : noise) {
            state = state * 1103515245u + 12345u;
            b = char(state >> 24);
        }
        // Only the class prefix is checked, so any parse failure passes, whether the reader or a
        // value check reports it.
        QVERIFY(failureOf(decodeXMLBytes(noise)).startsWith(QStringLiteral("XMLParseException")));
    }
};

// Creates a main function with a core application and no GUI; the moc include is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestConfigurationFile)
#include "tst_configuration_file.moc"
