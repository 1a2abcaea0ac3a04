/*
 * Turns a downloaded ".gui" configuration into a ParsedXML: decodeXMLBytes turns the stored bytes
 * into UTF-16 text, and parseDecodedXML reads that text through a BoundedReader, which caps depth,
 * element count, attributes per tag and refuses entity declarations. ConfigurationReader makes one
 * pass: it keeps the root's attributes, stores the keyed sections (motors, sensor zones, audio
 * zones, ventilators) in hashes keyed by central unit and load, keeps audio sources, cameras,
 * groups and room sections in lists, and holds each page's ITEMs and URLs as unresolved entries.
 * Only once the whole document has been read does build() resolve entries against the sections and
 * throw on values it cannot map, so any XML or bounds error is reported before them.
 */
#include "protocol/src/api/configuration_file.h"

#include "protocol/src/utils/integer_parser.h"

#include <QHash>
#include <QXmlStreamReader>

#include <array>
#include <optional>
#include <utility>

// Raised from build() when an entry's "fnc" maps to no FunctionType.
XMLParseFunctionTypeException::XMLParseFunctionTypeException(int number)
    : PrintableError(
          QStringLiteral("XMLParseFunctionTypeException: no function type has the number %1")
              .arg(number)) {}

XMLParseFunctionCategoryException::XMLParseFunctionCategoryException(int iconNumber)
    : PrintableError(QStringLiteral("XMLParseFunctionCategoryException: no function category "
                                    "has the icon number %1")
                         .arg(iconNumber)) {}

XMLParseSensorTypeException::XMLParseSensorTypeException(int number)
    : PrintableError(QStringLiteral("XMLParseSensorTypeException: no sensor type has the number %1")
                         .arg(number)) {}

// The stored form is little-endian UTF-16 with every bit inverted; the last three bytes are never
// decoded, so fewer than three bytes is no file at all.
QString decodeXMLBytes(QByteArrayView bytes) {
    if (bytes.size() < 3)
        throw XMLDecodeException();
    // Unsigned bytes keep the shift and OR below free of sign extension.
    const auto *in = reinterpret_cast<const uchar *>(bytes.data());
    // The three trailing bytes are dropped here, before the byte-order mark is looked for.
    qsizetype size = bytes.size() - 3;
    // After inversion FF FE is the byte-order mark, so the stored bytes are 00 01.
    if (size >= 2 && in[0] == 0x00 && in[1] == 0x01) {
        in += 2;
        size -= 2;
    }
    // Two bytes per code unit; e.g. 7 bytes left after the mark give 3 units and one lone byte.
    const qsizetype units = size / 2;
    // A trailing odd byte cannot make a unit; it becomes one replacement character at the end
    // rather than being dropped silently.
    const bool loneByte = size % 2 != 0;

    // Sized exactly for every unit plus the possible replacement, so each slot is written below
    // and none stays uninitialized.
    QString text(units + (loneByte ? 1 : 0), Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(text.data());
    char16_t surrogates = 0;
    for (qsizetype i = 0; i < units; ++i) {
        // Low byte first, then inverted: stored BE FF gives 0xFFBE, and its complement 0x0041 is
        // "A".
        const char16_t unit = char16_t(~(in[2 * i] | (in[2 * i + 1] << 8)));
        out[i] = unit;
        // Any unit in D800..DFFF, high or low, sets the flag, so plain text skips the second pass
        // entirely.
        surrogates |= char16_t((unit & 0xF800) == 0xD800);
    }
    if (loneByte)
        out[units] = QChar::ReplacementCharacter;

    // Rare: only texts holding surrogates need the pairing pass.
    if (surrogates) {
        // Only the units decoded from bytes are checked; the trailing replacement, if any, is
        // already valid.
        for (qsizetype i = 0; i < units; ++i) {
            const char16_t unit = out[i];
            // A valid high-low pair is kept whole and both units skipped; any other surrogate,
            // high without a low after it or a low on its own, becomes U+FFFD so the result is
            // always well-formed UTF-16.
            if (QChar::isHighSurrogate(unit) && i + 1 < units && QChar::isLowSurrogate(out[i + 1]))
                ++i;
            else if (QChar::isSurrogate(unit))
                out[i] = QChar::ReplacementCharacter;
        }
    }
    return text;
}

namespace {

// Bounds on what a document may make the reader do. A real configuration
// stays far below them (its deepest element is at depth 5, a big house has a
// few tens of thousands of elements and a dozen attributes per element).
constexpr int maxDepth = 256;
// Counts every start element in the document, not per section, so one huge section alone can reach
// it.
constexpr qint64 maxElements = 500'000;
// The reader checks for duplicate attributes pairwise, so an element with
// very many attributes costs quadratic time before we ever see it.
constexpr int maxAttributesPerTag = 2048;

// Every attribute of a start tag needs one '=' and a tag cannot contain '<',
// so the '=' signs between two '<' bound the attributes of any one tag.
bool tagsHaveFewAttributes(const QString &xml) {
    // '=' in text content and attribute values counts too, so this is an upper bound on
    // attributes, never an undercount.
    int equals = 0;
    for (const QChar ch : xml) {
        const char16_t c = ch.unicode();
        // Each '<' starts a new tag, so the count only ever covers what lies between two of them.
        if (c == u'<')
            equals = 0;
        else if (c == u'=' && ++equals > maxAttributesPerTag)
            return false;
    }
    return true;
}

class Attributes {
public:
    // The reader's attributes belong to its current token; taking a copy lets them be used after
    // the reader moves on.
    explicit Attributes(QXmlStreamAttributes attributes)
        : m_attributes(std::move(attributes)) {}

    // Present even when empty, unlike QXmlStreamAttributes::hasAttribute.
    std::optional<QStringView> find(QLatin1StringView name) const {
        // A linear scan by qualified name; with a few attributes per element this is cheaper than
        // building a map.
        for (const QXmlStreamAttribute &attribute : m_attributes) {
            if (attribute.qualifiedName() == name)
                return attribute.value();
        }
        return std::nullopt;
    }

    // Missing and unparsable both give no value, so a caller cannot tell them apart.
    std::optional<int> optionalInteger(QLatin1StringView name) const {
        const auto value = find(name);
        return value ? parseInt32(*value) : std::nullopt;
    }

    // -1 stands for "missing or not a number" in every plain integer field read through this.
    int integer(QLatin1StringView name) const { return optionalInteger(name).value_or(-1); }

    // Surrounding spaces are trimmed before conversion; a missing or non-numeric value gives -1,
    // as integer does.
    double real(QLatin1StringView name) const {
        const auto value = find(name);
        if (!value)
            return -1;
        bool ok = false;
        const double number = value->trimmed().toDouble(&ok);
        return ok ? number : -1;
    }

    // Only "true" in any letter case is true; a missing attribute, "1" or "yes" are all false.
    bool flag(QLatin1StringView name) const {
        const auto value = find(name);
        return value && value->compare(u"true", Qt::CaseInsensitive) == 0;
    }

    QString text(QLatin1StringView name) const {
        const auto value = find(name);
        return value ? value->toString() : QString();
    }

    std::optional<QString> optionalText(QLatin1StringView name) const {
        const auto value = find(name);
        return value ? std::optional<QString>(value->toString()) : std::nullopt;
    }

private:
    QXmlStreamAttributes m_attributes;
};

// QXmlStreamReader with the bounds above; every token goes through next().
class BoundedReader {
public:
    explicit BoundedReader(const QString &xml)
        : m_reader(xml) {
        // Raising the error before reading makes the very first token Invalid, so the whole
        // document fails through the normal error path.
        if (!tagsHaveFewAttributes(xml))
            m_reader.raiseError(
                QStringLiteral("A tag has more than %1 attributes").arg(maxAttributesPerTag));
    }

    // Moves to the first start element of the document.
    bool enterRoot() {
        // Skips the prolog (declaration, comments, DTD) until the root; an empty document ends
        // here with false.
        for (;;) {
            const auto token = next();
            if (token == QXmlStreamReader::StartElement)
                return true;
            if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument)
                return false;
        }
    }

    // Moves to the next child element of the current element; false at the
    // current element's end (or on a failure).
    bool nextChild() {
        for (;;) {
            const auto token = next();
            if (token == QXmlStreamReader::StartElement)
                return true;
            if (token == QXmlStreamReader::EndElement || token == QXmlStreamReader::Invalid ||
                token == QXmlStreamReader::EndDocument)
                return false;
        }
    }

    // Skips the rest of the current element.
    void skipElement() {
        // Starts at 1 because the current start element is already open; it stops when that
        // element's end is read or on an error, never running past the element.
        for (int open = 1; open > 0;) {
            const auto token = next();
            if (token == QXmlStreamReader::StartElement)
                ++open;
            else if (token == QXmlStreamReader::EndElement)
                --open;
            else if (token == QXmlStreamReader::Invalid)
                return;
        }
    }

    // Reads to the end, so that anything malformed after the root's last
    // child still fails the document.
    void finish() {
        // Each token still passes through next(), so the bounds and the entity check hold for the
        // trailing part too.
        while (!m_reader.atEnd())
            next();
    }

    QStringView name() const { return m_reader.qualifiedName(); }
    Attributes attributes() const { return Attributes(m_reader.attributes()); }

    bool hasError() const { return m_reader.hasError(); }
    QString errorText() const {
        return QStringLiteral("XML error at line %1, column %2: %3")
            .arg(m_reader.lineNumber())
            .arg(m_reader.columnNumber())
            .arg(m_reader.errorString());
    }

private:
    // Every token goes through here, so depth and element count can never be bypassed by any of
    // the reading helpers.
    QXmlStreamReader::TokenType next() {
        const auto token = m_reader.readNext();
        switch (token) {
        case QXmlStreamReader::StartElement:
            // Depth is raised before the element limit is checked, so hitting either limit stops
            // the reader with the error naming that limit.
            if (++m_depth > maxDepth)
                return fail(QStringLiteral("Elements nest deeper than %1").arg(maxDepth));
            if (++m_elements > maxElements)
                return fail(QStringLiteral("More than %1 elements").arg(maxElements));
            break;
        case QXmlStreamReader::EndElement:
            // Depth returns to the parent's level when an element closes, so siblings do not
            // accumulate depth.
            --m_depth;
            break;
        case QXmlStreamReader::DTD:
            // Entities are refused before anything can refer to them: their
            // expansion lets a small document allocate without bound, and a
            // configuration never declares any.
            if (!m_reader.entityDeclarations().isEmpty())
                return fail(QStringLiteral("Entity declarations are not accepted"));
            break;
        default:
            break;
        }
        return token;
    }

    // Returning Invalid makes each reading loop stop at once, exactly as a parse error of the
    // reader itself would.
    QXmlStreamReader::TokenType fail(const QString &message) {
        m_reader.raiseError(message);
        return QXmlStreamReader::Invalid;
    }

    QXmlStreamReader m_reader;
    int m_depth = 0;
    qint64 m_elements = 0;
};

// Keyed sections are keyed by (cen, ld); the type number is fixed per section.
using SectionKey = quint64;

// Central unit in the high 32 bits, load in the low: cen 2, ld 5 gives 0x0000000200000005. A
// missing attribute reads as -1, which becomes 0xFFFFFFFF, so entries lacking both still match
// sections lacking both.
SectionKey sectionKey(int centralUnit, int load) {
    return (quint64(quint32(centralUnit)) << 32) | quint32(load);
}

// Compared with an ITEM's "fnc" to decide which keyed section may supply its configuration.
constexpr int motorTypeNumber = 6;
constexpr int sensorTypeNumber = 20;
constexpr int audioZoneTypeNumber = 31;
constexpr int ventilatorTypeNumber = 19;

// An ITEM or URL as written, resolved once the whole document is read.
struct FunctionEntry {
    // Raw attribute values, with -1 for missing integers; nothing is validated until build().
    QString name;
    int centralUnit = -1;
    int fnc = -1;
    int load = -1;
    int icon = -1;
    // Kept optional so an absent category or picture stays distinguishable from an empty one.
    std::optional<int> categoryNumber;
    std::optional<QString> picture;
    bool readOnly = false;
    int pwdprotect = -1;
    QString target; // URL only
};

struct PageEntry {
    QString room;
    QString roomsection;
    QList<FunctionEntry> items;
    QList<FunctionEntry> urls;
};

// Attribute names indexed by slot or position, so reading each numbered attribute is a loop rather
// than separate lines.
template<std::size_t N>
using Names = std::array<QLatin1StringView, N>;

// Index i reads "source<i>" and "input<i>" into slot i of the zone.
constexpr Names<AudioZoneConfig::slotCount> sourceNames{
    QLatin1StringView("source0"), QLatin1StringView("source1"), QLatin1StringView("source2"),
    QLatin1StringView("source3"), QLatin1StringView("source4"), QLatin1StringView("source5"),
    QLatin1StringView("source6"), QLatin1StringView("source7")};
constexpr Names<AudioZoneConfig::slotCount> inputNames{
    QLatin1StringView("input0"), QLatin1StringView("input1"), QLatin1StringView("input2"),
    QLatin1StringView("input3"), QLatin1StringView("input4"), QLatin1StringView("input5"),
    QLatin1StringView("input6"), QLatin1StringView("input7")};

// "preset<n>" for the preset number n that selects each position.
constexpr Names<AudioSourceConfig::presetCount> presetNames{
    QLatin1StringView("preset79"), QLatin1StringView("preset80"), QLatin1StringView("preset81"),
    QLatin1StringView("preset82"), QLatin1StringView("preset83"), QLatin1StringView("preset84"),
    QLatin1StringView("preset85"), QLatin1StringView("preset86"), QLatin1StringView("preset87"),
    QLatin1StringView("preset78")};

// A missing or unparsable attribute gives NONE; a number that motorIconFromNumber does not map
// gives UP.
MotorIcon motorIcon(const Attributes &attributes, QLatin1StringView name) {
    const std::optional<int> number = attributes.optionalInteger(name);
    if (!number)
        return MotorIcon::NONE;
    return motorIconFromNumber(*number).value_or(MotorIcon::UP);
}

// A number levelIndicationFromNumber does not map, including the -1 from a missing attribute if
// unmapped, falls back to ALL.
LevelIndication levelIndication(const Attributes &attributes) {
    return levelIndicationFromNumber(attributes.integer(QLatin1StringView("levelIndication")))
        .value_or(LevelIndication::ALL);
}

// One pass over the document, collecting everything; failures that depend
// on values are decided afterwards, in the order the result is built.
class ConfigurationReader {
public:
    // Single use: read() moves the result out, so a second call would return an emptied value.
    explicit ConfigurationReader(const QString &xml)
        : m_reader(xml) {}

    // Reader errors are thrown before the missing-root check and before build(), so a document
    // that is both malformed and invalid in its values always reports the XML error.
    ParsedXML read() {
        collect();
        if (m_reader.hasError())
            throw XMLParseException(PrintableError(m_reader.errorText()));
        if (!m_hasRoot)
            throw XMLParseException(
                PrintableError(QStringLiteral("The document has no root element")));
        return build();
    }

private:
    void collect() {
        // Everything before the root is consumed here; with no root the reader is left at its end
        // or in error.
        m_hasRoot = m_reader.enterRoot();
        if (!m_hasRoot)
            return;
        // The root's attributes are taken before nextChild moves the reader off the root start
        // tag.
        readRoot(m_reader.attributes());
        // Each pass leaves the reader after the child's end, since every branch either reads the
        // child to its end or skips it.
        while (m_reader.nextChild()) {
            const QStringView name = m_reader.name();
            if (name == u"PAGES" && once(m_seenPages))
                readPages();
            else if (name == u"MOTORS" && once(m_seenMotors))
                readChildren(u"MOTOR", [this](const Attributes &a) { readMotor(a); });
            else if (name == u"SENSORSZONES" && once(m_seenSensors))
                readChildren(u"SENSORZONE", [this](const Attributes &a) { readSensorZone(a); });
            else if (name == u"AUDIOZONES" && once(m_seenAudioZones))
                readChildren(u"AUDIOZONE", [this](const Attributes &a) { readAudioZone(a); });
            else if (name == u"VENTILATIONFUNCTIONS" && once(m_seenVentilators))
                readChildren(u"VENTILATIONFUNCTION",
                             [this](const Attributes &a) { readVentilator(a); });
            else if (name == u"AUDIOSOURCES" && once(m_seenAudioSources))
                readChildren(u"AUDIOSOURCE", [this](const Attributes &a) { readAudioSource(a); });
            else if (name == u"VIDEO_DOOR_PHONES" && once(m_seenCameras))
                readChildren(u"VIDEO_DOOR_PHONE", [this](const Attributes &a) { readCamera(a); });
            else if (name == u"GROUPS" && once(m_seenGroups))
                readChildren({}, [this](const Attributes &a) { readGroup(a); });
            else if (name == u"ROOMSECTIONS" && once(m_seenRoomSections))
                readChildren({}, [this](const Attributes &a) { readRoomSection(a); });
            else
                m_reader.skipElement();
        }
        // Runs even after the root closes, so content after the root is parsed and can still fail
        // the document.
        m_reader.finish();
    }

    // A section is read from the first element of its name; later ones are skipped.
    static bool once(bool &seen) { return !std::exchange(seen, true); }

    // Calls `read` for each child named `childName` (any child when null),
    // skipping everything below it.
    template<typename Read>
    void readChildren(QStringView childName, Read read) {
        // `read` only looks at attributes; skipElement then consumes the child and anything nested
        // in it, keeping the loop at sibling level.
        while (m_reader.nextChild()) {
            if (childName.isNull() || m_reader.name() == childName)
                read(m_reader.attributes());
            m_reader.skipElement();
        }
    }

    void readRoot(const Attributes &a) {
        m_parsed.configName = a.text(QLatin1StringView("name"));
        m_parsed.tarnelversion = a.text(QLatin1StringView("tarnelversion"));
        m_parsed.passwordProtection = a.integer(QLatin1StringView("password"));
        m_parsed.showError = a.flag(QLatin1StringView("ShowError"));
        // Date parts are kept aside as integers and turned into the creation date only in build().
        m_day = a.integer(QLatin1StringView("dag"));
        m_month = a.integer(QLatin1StringView("maand"));
        m_year = a.integer(QLatin1StringView("jaar"));
        // Stored as optional because its absence is an error, reported last in build() after every
        // function has been resolved.
        m_centrales = a.optionalText(QLatin1StringView("centrales"));
    }

    void readMotor(const Attributes &a) {
        MotorConfig config;
        config.zeroText = a.optionalText(QLatin1StringView("zeroText"));
        config.hundredText = a.optionalText(QLatin1StringView("hundredText"));
        config.zeroArrow = motorIcon(a, QLatin1StringView("zeroArrow"));
        config.hundredArrow = motorIcon(a, QLatin1StringView("hundredArrow"));
        config.levelIndication = levelIndication(a);
        config.up = a.integer(QLatin1StringView("upPosition"));
        config.down = a.integer(QLatin1StringView("downPosition"));
        // QHash::insert replaces, so of two motors with the same cen and ld the later one wins.
        m_motors.insert(key(a), std::move(config));
    }

    void readSensorZone(const Attributes &a) {
        SensorConfig config;
        const int typeNumber = a.integer(QLatin1StringView("type"));
        // An unknown type is not thrown here: the first one is remembered and thrown from build(),
        // after the whole document has proved well formed. The zone is still stored with a default
        // type.
        if (const std::optional<SensorType> type = sensorTypeFromNumber(typeNumber))
            config.type = *type;
        else if (!m_badSensorType)
            m_badSensorType = typeNumber;
        config.speedcount = a.integer(QLatin1StringView("speedcount"));
        config.iscontrolled = a.flag(QLatin1StringView("iscontrolled"));
        // Inverted: measurement is on unless "nomeasurement" is "true".
        config.measurement = !a.flag(QLatin1StringView("nomeasurement"));
        config.pulsperunit = a.integer(QLatin1StringView("pulsperunit"));
        config.unit = a.text(QLatin1StringView("unit"));
        config.rtunit = a.text(QLatin1StringView("rtunit"));
        config.dec = a.integer(QLatin1StringView("dec"));
        config.showRealTime = a.flag(QLatin1StringView("showRealTime"));
        config.rtunitsperunit = a.integer(QLatin1StringView("rtunitsperunit"));
        config.timebase = a.integer(QLatin1StringView("timebase"));
        config.min = a.real(QLatin1StringView("min"));
        config.max = a.real(QLatin1StringView("max"));
        config.sign = a.integer(QLatin1StringView("sign"));
        // Same key rule as motors: a later zone with the same cen and ld replaces the earlier one.
        m_sensors.insert(key(a), std::move(config));
    }

    void readAudioZone(const Attributes &a) {
        AudioZoneConfig config;
        for (int i = 0; i < AudioZoneConfig::slotCount; ++i) {
            config.sources[i] = a.text(sourceNames[i]);
            config.inputs[i] = a.text(inputNames[i]);
        }
        config.volumeSet = a.flag(QLatin1StringView("volumeset"));
        m_audioZones.insert(key(a), std::move(config));
    }

    void readVentilator(const Attributes &a) {
        VentilatorConfig config;
        config.name = a.text(QLatin1StringView("name"));
        config.speedmode = a.integer(QLatin1StringView("speedmode"));
        m_ventilators.insert(key(a), std::move(config));
    }

    void readAudioSource(const Attributes &a) {
        AudioSourceConfig config;
        config.number = a.integer(QLatin1StringView("nr"));
        for (int p = 0; p < AudioSourceConfig::presetCount; ++p)
            config.presets[p] = a.text(presetNames[p]);
        // Kept in document order with no key; every ITEM later receives a copy of the whole list.
        m_audioSources.append(std::move(config));
    }

    void readCamera(const Attributes &a) {
        CameraConfig config;
        config.key = a.integer(QLatin1StringView("key"));
        config.url = a.text(QLatin1StringView("url"));
        config.name = a.text(QLatin1StringView("name"));
        config.username = a.text(QLatin1StringView("username"));
        config.password = a.text(QLatin1StringView("password"));
        config.videocodec = a.integer(QLatin1StringView("videocodec"));
        config.cloudport = a.integer(QLatin1StringView("cloudport"));
        // Only the first camera of each url is indexed; later ones with the same url are stored
        // but never found by a URL entry.
        if (!m_cameraByUrl.contains(config.url))
            m_cameraByUrl.insert(config.url, m_cameras.size());
        m_cameras.append(std::move(config));
    }

    void readGroup(const Attributes &a) {
        m_parsed.groups.append(Group{a.text(QLatin1StringView("id")),
                                     a.text(QLatin1StringView("name")),
                                     a.text(QLatin1StringView("hash"))});
    }

    void readRoomSection(const Attributes &a) {
        m_parsed.roomSections.append(RoomSection{a.text(QLatin1StringView("id")),
                                                 a.text(QLatin1StringView("name")),
                                                 a.text(QLatin1StringView("sortorder"))});
    }

    void readPages() {
        while (m_reader.nextChild()) {
            if (m_reader.name() == u"PAGE")
                readPage();
            else
                m_reader.skipElement();
        }
    }

    void readPage() {
        PageEntry page;
        {
            // The page's attributes must be read while the reader is still on the PAGE start tag,
            // before nextChild moves it.
            const Attributes a = m_reader.attributes();
            page.room = a.text(QLatin1StringView("naam"));
            page.roomsection = a.text(QLatin1StringView("roomsection"));
        }
        // Per page, so each page reads its own first ITEMS and first URLS and skips any repeats.
        bool seenItems = false;
        bool seenUrls = false;
        while (m_reader.nextChild()) {
            const QStringView name = m_reader.name();
            if (name == u"ITEMS" && once(seenItems)) {
                readChildren(u"ITEM", [&](const Attributes &a) {
                    // Only ITEMs carry "cen"; it is what ties them to the keyed sections.
                    page.items.append(functionEntry(a, a.integer(QLatin1StringView("cen"))));
                });
            } else if (name == u"URLS" && once(seenUrls)) {
                readChildren(u"URL", [&](const Attributes &a) {
                    // URLs have no central unit; -1 keeps them from sharing a key with an ITEM's
                    // central unit.
                    FunctionEntry entry = functionEntry(a, -1);
                    entry.target = a.text(QLatin1StringView("target"));
                    page.urls.append(std::move(entry));
                });
            } else {
                m_reader.skipElement();
            }
        }
        m_pages.append(std::move(page));
    }

    // Takes the central unit from the caller because ITEMs and URLs find it differently.
    static FunctionEntry functionEntry(const Attributes &a, int centralUnit) {
        FunctionEntry entry;
        entry.name = a.text(QLatin1StringView("name"));
        entry.centralUnit = centralUnit;
        entry.fnc = a.integer(QLatin1StringView("fnc"));
        entry.load = a.integer(QLatin1StringView("ld"));
        entry.icon = a.integer(QLatin1StringView("icon"));
        entry.categoryNumber = a.optionalInteger(QLatin1StringView("category"));
        entry.picture = a.optionalText(QLatin1StringView("pic"));
        entry.readOnly = a.flag(QLatin1StringView("readonly"));
        entry.pwdprotect = a.integer(QLatin1StringView("pwdprotect"));
        return entry;
    }

    // A section element without "cen" or "ld" gets -1 for it, packed as shown in sectionKey.
    static SectionKey key(const Attributes &a) {
        return sectionKey(a.integer(QLatin1StringView("cen")), a.integer(QLatin1StringView("ld")));
    }

    template<typename Config>
    static std::optional<Config> lookUp(const QHash<SectionKey, Config> &section, int sectionType,
                                        const FunctionEntry &entry) {
        // An entry whose function type differs gets no configuration even when a section holds its
        // cen and ld.
        if (entry.fnc != sectionType)
            return std::nullopt;
        const auto found = section.constFind(sectionKey(entry.centralUnit, entry.load));
        // A copy of the stored config, so the same section entry can serve several ITEMs.
        return found == section.cend() ? std::nullopt : std::optional<Config>(*found);
    }

    // The fields an ITEM and a URL share; fails on an unknown icon or type.
    static VexoFunction function(const FunctionEntry &entry, int icon, const QString &room,
                                 const QString &roomsection) {
        // The icon is checked before the function type, so an entry bad in both reports the icon.
        const std::optional<FunctionCategory> category = functionCategoryFromIconNumber(icon);
        if (!category)
            throw XMLParseException(XMLParseFunctionCategoryException(icon));
        const std::optional<FunctionType> type = functionTypeFromNumber(entry.fnc);
        if (!type)
            throw XMLParseException(XMLParseFunctionTypeException(entry.fnc));

        VexoFunction function;
        function.name = entry.name;
        function.room = room;
        function.vexoFunctionCategory = *category;
        function.categoryNumber = entry.categoryNumber;
        function.picture = entry.picture;
        function.readOnly = entry.readOnly;
        function.passWordProtectedInt = entry.pwdprotect;
        // The URL's central unit of -1 ends up in its address unchanged.
        function.address = VexoAddress{entry.centralUnit, entry.fnc, entry.load};
        function.vexoFunctionType = *type;
        function.roomsection = roomsection;
        return function;
    }

    ParsedXML build() {
        // The bad sensor type is thrown before any function is built, so it wins over bad icons or
        // types on pages.
        if (m_badSensorType)
            throw XMLParseException(XMLParseSensorTypeException(*m_badSensorType));

        // Functions are appended page by page, ITEMs before URLs within a page, in document order.
        for (const PageEntry &page : std::as_const(m_pages)) {
            for (const FunctionEntry &entry : page.items) {
                auto motor = lookUp(m_motors, motorTypeNumber, entry);
                auto sensor = lookUp(m_sensors, sensorTypeNumber, entry);
                auto audioZone = lookUp(m_audioZones, audioZoneTypeNumber, entry);
                auto ventilator = lookUp(m_ventilators, ventilatorTypeNumber, entry);
                // A thermostat sensor zone overrides the ITEM's own icon, so such an item is
                // always in the thermostat category whatever icon it was written with.
                const int icon = sensor && sensor->isThermostat()
                                     ? functionCategoryIconNumber(FunctionCategory::THERMOSTAT)
                                     : entry.icon;
                VexoFunction f = function(entry, icon, page.room, page.roomsection);
                f.motorConfig = std::move(motor);
                f.sensorConfig = std::move(sensor);
                f.audioZoneConfig = std::move(audioZone);
                f.ventilatorConfig = std::move(ventilator);
                // Every ITEM gets the full list of audio sources, whatever its type.
                f.audioSourceConfig = m_audioSources;
                m_parsed.functions.append(std::move(f));
            }
            for (const FunctionEntry &entry : page.urls) {
                // Built before the empty-target check, so a URL with an unknown icon or type fails
                // the document even though it would have been dropped.
                VexoFunction f = function(entry, entry.icon, page.room, page.roomsection);
                // A URL without a target produces no function.
                if (entry.target.isEmpty())
                    continue;
                // A target naming no camera still yields the function, just without a camera
                // config.
                if (const auto found = m_cameraByUrl.constFind(entry.target);
                    found != m_cameraByUrl.cend())
                    f.cameraConfig = m_cameras[*found];
                m_parsed.functions.append(std::move(f));
            }
        }

        // Computed before the centrales check; ParsedXML decides what the -1 of a missing part
        // gives.
        m_parsed.creationDate = ParsedXML::creationDateOf(m_year, m_month, m_day);
        // Checked after all functions, so a bad function is reported ahead of a missing
        // "centrales".
        if (!m_centrales)
            throw XMLParseException(
                PrintableError(QStringLiteral("The root element has no \"centrales\" attribute")));
        m_parsed.centrales = *m_centrales;
        // Moved out, which leaves this reader's result empty; see the note on the constructor.
        return std::move(m_parsed);
    }

    // Owns all reading state; the collections below hold what collect() gathered until build()
    // resolves it.
    BoundedReader m_reader;
    bool m_hasRoot = false;
    ParsedXML m_parsed;
    int m_day = -1;
    int m_month = -1;
    int m_year = -1;
    std::optional<QString> m_centrales;

    QHash<SectionKey, MotorConfig> m_motors;
    QHash<SectionKey, SensorConfig> m_sensors;
    // Only set once, so later bad zones never replace the first one reported.
    std::optional<int> m_badSensorType; // the first zone's, in document order
    QHash<SectionKey, AudioZoneConfig> m_audioZones;
    QHash<SectionKey, VentilatorConfig> m_ventilators;
    QList<AudioSourceConfig> m_audioSources;
    QList<CameraConfig> m_cameras;
    QHash<QString, qsizetype> m_cameraByUrl; // the first camera of each url
    QList<PageEntry> m_pages;

    bool m_seenPages = false;
    bool m_seenMotors = false;
    bool m_seenSensors = false;
    bool m_seenAudioZones = false;
    bool m_seenVentilators = false;
    bool m_seenAudioSources = false;
    bool m_seenCameras = false;
    bool m_seenGroups = false;
    bool m_seenRoomSections = false;
};

} // namespace

// Makes a fresh reader for each document, so no state is shared between calls.
ParsedXML parseDecodedXML(const QString &xml) {
    return ConfigurationReader(xml).read();
}
