/*
 * Tests the card icon service: reading the asset manifest into a catalogue of icon file names per
 * icon type, mapping folder names to types, ordering types, switching file names between inactive
 * and active states, and rendering tinted icon images, plus a check of the bundled icon font.
 * Tests that need their own assets write files into a temporary directory and point AssetBundle at
 * it. Cleanup sets the root back to the Qt resource root after every test function. Catalogue
 * loading is asynchronous: QCoro::waitFor drives it to completion, and failureOf captures its
 * failures.
 */
#include "services/asset_bundle.h"
#include "services/card_icons_service.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QPainterPath>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>

// Registers the enum with the meta-type system so QTest::addColumn and QFETCH can carry it through
// the data rows of typeByString.
Q_DECLARE_METATYPE(CardIconType)

namespace {

using Catalogue = CardIconCatalogue;

// Every glyph the screens ask the icon font for.
const QList<char32_t> kRequiredCodePoints = {
    0xE801, 0xE802, 0xE805, 0xE807, 0xE808, 0xE80B, 0xE80C, 0xE80E, 0xE811, 0xE812, 0xE813,
    0xE814, 0xE815, 0xE818, 0xE819, 0xE81A, 0xE81B, 0xE81C, 0xE81D, 0xE81E, 0xE821, 0xE824,
    0xE826, 0xE827, 0xE828, 0xE829, 0xE82B, 0xE82C, 0xE82D, 0xE82E, 0xE82F, 0xE830, 0xE831,
    0xE832, 0xE833, 0xE834, 0xE835, 0xE836, 0xE837, 0xE839, 0xE83A, 0xE83B, 0xE83C, 0xE83E,
    0xE83F, 0xE841, 0xE842, 0xE843, 0xE844, 0xE845, 0xE846, 0xE847, 0xE848, 0xE849, 0xE84A,
    0xE84B, 0xE84E, 0xE84F, 0xE857, 0xE859, 0xE85B, 0xE85C, 0xE85D, 0xE85E, 0xE85F, 0xE860,
    0xE861, 0xE862, 0xE864, 0xE865, 0xE866, 0xE867, 0xE868, 0xE86A,
};

// Creates the parent directories first, so a nested asset path under a temporary directory can be
// written in one call. Returns true only when the file opened and every byte was written, which
// lets callers wrap it in QVERIFY.
bool writeFile(const QString &path, const QByteArray &data) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Builds a JSON object in which each key maps to a one-element array holding the same string, e.g.
// {"a/b.svg":["a/b.svg"]}. Keys are inserted without escaping, so they must not contain quotes or
// backslashes.
QByteArray manifestOf(const QStringList &keys) {
    QStringList entries;
    for (const QString &key : keys)
        entries.append(QStringLiteral("\"%1\":[\"%1\"]").arg(key));
    return "{" + entries.join(u',').toUtf8() + "}";
}

// The colours of the opaque pixels and whether any pixel is fully transparent.
struct Coverage {
    // Holds distinct colour values, so an icon drawn in a single tint yields exactly one entry no
    // matter how many pixels it covers.
    QSet<QRgb> opaque;
    bool anyTransparent = false;
};

// Converts to non-premultiplied ARGB32 first, so each pixel can be compared directly with
// QColor::rgba(). Pixels with alpha strictly between 0 and 255, such as antialiased edges, are
// counted in neither field.
Coverage coverageOf(const QImage &image) {
    Coverage coverage;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            if (qAlpha(pixel) == 255)
                coverage.opaque.insert(pixel);
            else if (qAlpha(pixel) == 0)
                coverage.anyTransparent = true;
        }
    }
    return coverage;
}

// QCoro's waitFor never returns when the task throws, so the error is caught
// inside a coroutine of our own.
template<class T>
std::exception_ptr failureOf(QCoro::Task<T> task) {
    // Stays null when the task finishes without throwing, so callers can test it with QVERIFY.
    std::exception_ptr error;
    // The lambda captures task and error by reference. This holds because waitFor runs the
    // coroutine to its end before returning.
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
    }());
    return error;
}

} // namespace

class TestCardIconsService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest calls cleanup after every test function. A test may point AssetBundle at a temporary
    // directory, which is removed when that test returns; resetting the root here keeps that from
    // affecting later tests that read the bundled assets.
    void cleanup() { AssetBundle::setRoot(QStringLiteral(":/")); }

    void catalogueFromManifest();
    void unreadableManifest_data();
    void unreadableManifest();
    void typeByString_data();
    void typeByString();
    void typeTable();
    void sortIcons();
    void pathForState_data();
    void pathForState();
    void pathForShortName();
    void iconAvailable_data();
    void iconAvailable();

    // The tests from here on read the bundled assets, except where a test sets its own root.
    void bundledCatalogue();
    void iconFontHasEveryGlyph();
    void tintReplacesColours();
    void tintedBundledIcon();
    void unreadableIconGivesNullImage();
};

// The expected catalogue requires several rules. Only files under a type folder with an inactive
// name (-off, -closed) are kept. A folder whose only file is active (1-Devices here) gives no
// entry. Names within a type sort without regard to case (Lamp after ceiling). The unmatched
// 99-Misc folder is merged into MISC with 10-Other. Types come out in sort order.
void TestCardIconsService::catalogueFromManifest() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath("AssetManifest.json"),
                      manifestOf({
                          "assets/cardicons/2-Lights/bulb-on.svg",
                          "assets/cardicons/2-Lights/bulb-off.svg",
                          "assets/cardicons/2-Lights/Lamp-off.svg",
                          "assets/cardicons/2-Lights/ceiling-off.svg",
                          "assets/cardicons/6-Motors/shutter-open.svg",
                          "assets/cardicons/6-Motors/shutter-closed.svg",
                          "assets/cardicons/10-Other/zed-off.svg",
                          "assets/cardicons/99-Misc/thing-off.svg",
                          "assets/cardicons/1-Devices/plug-on.svg", // no inactive file
                          "assets/cardicons/readme.txt",            // outside any folder
                          "assets/images/welcome.png",
                          "assets/fonts/KorvaneIcons.ttf",
                      })));
    AssetBundle::setRoot(dir.path());

    // ignoreMessage covers one matching message and fails the test if it never arrives, so the
    // warning for the unknown folder must be expected again before the second getIcons call.
    QTest::ignoreMessage(QtWarningMsg, "getTypeByString: no card icon type matches 99-Misc");
    const Catalogue all = QCoro::waitFor(CardIconsService::getIcons());
    const Catalogue expected = {
        {CardIconType::LIGHTS, {"bulb-off.svg", "ceiling-off.svg", "Lamp-off.svg"}},
        {CardIconType::MOTORS, {"shutter-closed.svg"}},
        {CardIconType::MISC, {"thing-off.svg", "zed-off.svg"}},
    };
    QCOMPARE(all, expected);

    QTest::ignoreMessage(QtWarningMsg, "getTypeByString: no card icon type matches 99-Misc");
    // With true the result holds only the motors entry, yet the unknown folder is still reached
    // and warned about.
    const Catalogue motors = QCoro::waitFor(CardIconsService::getIcons(true));
    QCOMPARE(motors, (Catalogue{{CardIconType::MOTORS, {"shutter-closed.svg"}}}));
}

void TestCardIconsService::unreadableManifest_data() {
    QTest::addColumn<QByteArray>("manifest"); // empty: no file at all
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("{\"assets/cardicons/2-Lights/bulb-off.svg\":");
    QTest::newRow("not an object") << QByteArray("[\"assets/cardicons/2-Lights/bulb-off.svg\"]");
}

void TestCardIconsService::unreadableManifest() {
    QFETCH(QByteArray, manifest);
    QTemporaryDir dir;
    // The empty row writes nothing, so "missing" means no manifest file exists under the root.
    if (!manifest.isEmpty())
        QVERIFY(writeFile(dir.filePath("AssetManifest.json"), manifest));
    AssetBundle::setRoot(dir.path());
    // getIcons is expected to fail, and waitFor alone would not return, so the exception is
    // captured through failureOf.
    const std::exception_ptr error = failureOf(CardIconsService::getIcons());
    QVERIFY(error);
    // Rethrowing the captured exception lets the macro check that its type is AssetManifestError.
    QVERIFY_THROWS_EXCEPTION(AssetManifestError, std::rethrow_exception(error));
}

// The rows show that a folder name is found anywhere in the text and in any case. Unknown or empty
// text falls back to MISC with a warning, whereas 10-Other maps to MISC silently.
void TestCardIconsService::typeByString_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<CardIconType>("type");
    QTest::addColumn<bool>("warns");
    QTest::newRow("folder") << "2-Lights" << CardIconType::LIGHTS << false;
    QTest::newRow("inside a path")
        << "assets/cardicons/12-Camera/x" << CardIconType::CAMERA << false;
    QTest::newRow("any case") << "16-ENERGY" << CardIconType::ENGERGY << false;
    QTest::newRow("lower case") << "1-devices" << CardIconType::DEVICES << false;
    QTest::newRow("two digits, one matching suffix")
        << "15-Thermostat" << CardIconType::THERMOSTAT << false;
    QTest::newRow("the misc folder") << "10-Other" << CardIconType::MISC << false;
    QTest::newRow("unknown folder") << "99-Misc" << CardIconType::MISC << true;
    QTest::newRow("empty") << "" << CardIconType::MISC << true;
}

void TestCardIconsService::typeByString() {
    QFETCH(QString, text);
    QFETCH(CardIconType, type);
    QFETCH(bool, warns);
    // The warning text carries the input verbatim, so the expected message is built from the row's
    // own text.
    if (warns) {
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QStringLiteral("getTypeByString: no card icon type matches %1").arg(text)));
    }
    QCOMPARE(CardIconsService::getTypeByString(text), type);
}

// Pins each type's name, folder, folder number and sort order, in the order allCardIconTypes
// returns them. The folder number equals the leading number of the folder. MISC's sort order of
// 128 keeps it behind the others, whose orders run 1 to 12.
void TestCardIconsService::typeTable() {
    QStringList rows;
    for (CardIconType type : allCardIconTypes()) {
        rows.append(QStringLiteral("%1 %2 %3 %4")
                        .arg(cardIconTypeName(type), cardIconFolder(type))
                        .arg(cardIconFolderNumber(type))
                        .arg(cardIconSortOrder(type)));
    }
    QCOMPARE(rows, (QStringList{
                       "CardIconType.LIGHTS 2-Lights 2 1",
                       "CardIconType.DEVICES 1-Devices 1 2",
                       "CardIconType.MOODS 7-Moods 7 3",
                       "CardIconType.MOTORS 6-Motors 6 4",
                       "CardIconType.THERMOSTAT 15-Thermostat 15 5",
                       "CardIconType.AUDIO 9-Audio 9 6",
                       "CardIconType.SENSORS 3-Sensors 3 7",
                       "CardIconType.CAMERA 12-Camera 12 8",
                       "CardIconType.CONTROL 8-Control 8 9",
                       "CardIconType.CLOCK 13-Clock 13 10",
                       "CardIconType.ENGERGY 16-Energy 16 11",
                       "CardIconType.PORTA 17-Porta 17 12",
                       "CardIconType.MISC 10-Other 10 128",
                   }));
}

// Sort orders 1, 2, 12 and 128 give LIGHTS, DEVICES, PORTA, MISC whatever the input order.
void TestCardIconsService::sortIcons() {
    const Catalogue shuffled = {
        {CardIconType::MISC, {"a-off.svg"}},
        {CardIconType::PORTA, {"b-off.svg"}},
        {CardIconType::DEVICES, {"c-off.svg"}},
        {CardIconType::LIGHTS, {"d-off.svg"}},
    };
    const Catalogue sorted = CardIconsService::sortIcons(shuffled);
    QList<CardIconType> order;
    for (const auto &entry : sorted)
        order.append(entry.first);
    QCOMPARE(order, (QList<CardIconType>{CardIconType::LIGHTS, CardIconType::DEVICES,
                                         CardIconType::PORTA, CardIconType::MISC}));
    // Checks that each file list travels with its type rather than staying in its old position.
    QCOMPARE(sorted.constLast().second, QStringList{"a-off.svg"});
}

// Lights switch between -on and -off, motors between -open and -closed. A base with no state
// suffix, such as 6-Motors/shutter, gets the suffix for the requested state and .svg appended.
void TestCardIconsService::pathForState_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("expected");
    QTest::newRow("light on") << "2-Lights/bulb-off.svg" << true << "2-Lights/bulb-on.svg";
    QTest::newRow("light off") << "2-Lights/bulb-on.svg" << false << "2-Lights/bulb-off.svg";
    QTest::newRow("motor open") << "6-Motors/shutter-closed.svg" << true
                                << "6-Motors/shutter-open.svg";
    QTest::newRow("motor closed") << "6-Motors/shutter-open.svg" << false
                                  << "6-Motors/shutter-closed.svg";
    QTest::newRow("base without state")
        << "6-Motors/shutter" << true << "6-Motors/shutter-open.svg";
    // Without its folder a name has one dash only and keeps its suffix.
    QTest::newRow("bare file name") << "bulb-off.svg" << true << "bulb-off.svg-on.svg";
}

void TestCardIconsService::pathForState() {
    QFETCH(QString, path);
    QFETCH(bool, active);
    QFETCH(QString, expected);
    QCOMPARE(CardIconsService::generateIconPathBasedOnActive(active, path), expected);
}

void TestCardIconsService::pathForShortName() {
    const Catalogue catalogue = {
        {CardIconType::LIGHTS, {"bulb-off.svg", "lamp-off.svg"}},
        {CardIconType::MOTORS, {"shutter-closed.svg"}},
        {CardIconType::MISC, {"bulb-off.svg"}},
    };
    const auto generateIconPathBasedOnActiveAndShortName =
        &CardIconsService::generateIconPathBasedOnActiveAndShortName;
    // Found in two folders: the one met last in catalogue order wins.
    QCOMPARE(generateIconPathBasedOnActiveAndShortName(true, "bulb", catalogue),
             std::optional<QString>("10-Other/bulb-on.svg"));
    QCOMPARE(generateIconPathBasedOnActiveAndShortName(false, "lamp", catalogue),
             std::optional<QString>("2-Lights/lamp-off.svg"));
    QCOMPARE(generateIconPathBasedOnActiveAndShortName(true, "shutter", catalogue),
             std::optional<QString>("6-Motors/shutter-open.svg"));
    // A prefix of a base name does not match: "bul" finds nothing although "bulb-off.svg" is
    // listed.
    QCOMPARE(generateIconPathBasedOnActiveAndShortName(true, "bul", catalogue), std::nullopt);
    // An empty catalogue gives no path rather than a guessed folder.
    QCOMPARE(generateIconPathBasedOnActiveAndShortName(true, "bulb", Catalogue{}), std::nullopt);
}

// Together the rows require that the folder's type is a key of the catalogue. The name part,
// however, may be any part of a file listed under any type, so shutter-closed.svg counts under
// 2-Lights.
void TestCardIconsService::iconAvailable_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("available");
    QTest::newRow("listed") << "2-Lights/bulb-off.svg" << true;
    QTest::newRow("part of a listed name") << "2-Lights/bulb" << true;
    QTest::newRow("active file is not listed") << "2-Lights/bulb-on.svg" << false;
    QTest::newRow("type not in catalogue") << "7-Moods/bulb-off.svg" << false;
    QTest::newRow("file of another listed type") << "2-Lights/shutter-closed.svg" << true;
    QTest::newRow("unknown file") << "2-Lights/nothing-off.svg" << false;
    QTest::newRow("no folder") << "bulb-off.svg" << false;
}

void TestCardIconsService::iconAvailable() {
    QFETCH(QString, path);
    QFETCH(bool, available);
    // The catalogue lists inactive names only, which is why the -on path is reported as
    // unavailable.
    const Catalogue catalogue = {
        {CardIconType::LIGHTS, {"bulb-off.svg"}},
        {CardIconType::MOTORS, {"shutter-closed.svg"}},
    };
    QCOMPARE(CardIconsService::isIconAvailable(path, catalogue), available);
}

// The generated bundle: every type has icons, each in both states, and each
// file draws.
void TestCardIconsService::bundledCatalogue() {
    // Relies on the root being the resource root, as cleanup leaves it.
    const Catalogue catalogue = QCoro::waitFor(CardIconsService::getIcons());
    QList<CardIconType> types;
    for (const auto &[type, files] : catalogue) {
        types.append(type);
        QVERIFY(!files.isEmpty());
        for (const QString &file : files) {
            const QString inactive = cardIconFolder(type) + u'/' + file;
            const QString active = CardIconsService::generateIconPathBasedOnActive(true, inactive);
            // An unchanged path would mean the state suffix of that bundled file is not
            // recognised, so both states would draw the same file.
            QVERIFY2(active != inactive, qPrintable(inactive));
            for (const QString &path : {inactive, active}) {
                QVERIFY2(!CardIconsService::buildIconWithPath(path, Qt::black).isNull(),
                         qPrintable(path));
            }
        }
    }
    // The count requires one catalogue entry per type from allCardIconTypes, each with files
    // checked above.
    QCOMPARE(types.size(), allCardIconTypes().size());
    QCOMPARE(types.constLast(), CardIconType::MISC);
    // The licence text of the bundled icon set must ship with the assets.
    QVERIFY(QFile::exists(AssetBundle::filePath("assets/licenses/bootstrap-icons.txt")));
}

// Registers the bundled font to check its family name. It then maps each required code point
// through a QRawFont at pixel size 24 and demands a glyph with a non-empty outline, since a mapped
// but empty glyph would draw nothing.
void TestCardIconsService::iconFontHasEveryGlyph() {
    QFile file(AssetBundle::filePath("assets/fonts/KorvaneIcons.ttf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();

    const int id = QFontDatabase::addApplicationFontFromData(data);
    QVERIFY(id >= 0);
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{"KorvaneIcons"});

    const QRawFont font(data, 24);
    QVERIFY(font.isValid());
    for (char32_t codePoint : kRequiredCodePoints) {
        // Upper-case hexadecimal form of the code point, used only to name it in failure messages.
        const QString hex = QString::number(codePoint, 16).toUpper();
        QVERIFY2(font.supportsCharacter(uint(codePoint)), qPrintable(hex));
        // fromUcs4 turns the single code point into a QString, which must map to exactly one glyph
        // index.
        const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&codePoint, 1));
        QCOMPARE(glyphs.size(), 1);
        QVERIFY2(!font.pathForGlyph(glyphs[0]).isEmpty(), qPrintable(hex + " has no outline"));
    }
}

// A drawing in several colours comes out in the tint only, with its shape kept.
void TestCardIconsService::tintReplacesColours() {
    QTemporaryDir dir;
    // In the 16 by 16 view box the red rectangle spans x 0 to 8, the blue one 8 to 12, and 12 to
    // 16 is empty.
    QVERIFY(writeFile(dir.filePath("assets/cardicons/2-Lights/duo-off.svg"),
                      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">)"
                      R"(<rect x="0" y="0" width="8" height="16" fill="#ff0000"/>)"
                      R"(<rect x="8" y="0" width="4" height="16" fill="#0000ff"/></svg>)"));
    AssetBundle::setRoot(dir.path());

    const QColor tint(20, 160, 90);
    // Rendering at 32 by 32 doubles every coordinate: red covers x 0 to 16, blue 16 to 24, and
    // nothing 24 to 32. So x 4, 20 and 28 sample one pixel of each region.
    const QImage image =
        CardIconsService::buildIcon("2-Lights", "duo-off.svg", tint, QSize(32, 32));
    QCOMPARE(image.size(), QSize(32, 32));
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(argb.pixel(4, 16), tint.rgba());  // was red
    QCOMPARE(argb.pixel(20, 16), tint.rgba()); // was blue
    QCOMPARE(qAlpha(argb.pixel(28, 16)), 0);   // outside the drawing
}

void TestCardIconsService::tintedBundledIcon() {
    const QColor tint(200, 30, 60);
    const QImage image = CardIconsService::buildIconWithPath("2-Lights/bulb-on.svg", tint);
    // Without a size argument the image takes kDefaultIconSize.
    QCOMPARE(image.size(), CardIconsService::kDefaultIconSize);
    const Coverage coverage = coverageOf(image);
    // Fully opaque pixels must all be the tint, and some pixels must be fully transparent.
    // Together these show the tint replaced the drawing's colours without filling the whole
    // square.
    QCOMPARE(coverage.opaque, QSet<QRgb>{tint.rgba()});
    QVERIFY(coverage.anyTransparent);
}

void TestCardIconsService::unreadableIconGivesNullImage() {
    // A file absent under the bundled root gives a null image rather than an exception.
    QVERIFY(CardIconsService::buildIconWithPath("2-Lights/missing-on.svg", Qt::red).isNull());
    QTemporaryDir dir;
    // A truncated SVG that exists but cannot be parsed.
    QVERIFY(writeFile(dir.filePath("assets/cardicons/2-Lights/broken-on.svg"), "<svg"));
    AssetBundle::setRoot(dir.path());
    // Expects one warning of any wording while loading the broken file; the test fails if none is
    // logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
    QVERIFY(CardIconsService::buildIconWithPath("2-Lights/broken-on.svg", Qt::red).isNull());
}

// QTEST_MAIN gives the font and image tests the GUI application object that QFontDatabase and
// painting need.
QTEST_MAIN(TestCardIconsService)
#include "tst_card_icons_service.moc"
