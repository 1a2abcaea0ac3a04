// The seven boxes: where initStore puts them, their names and the order in
// which they are opened.

#include "persistence/box_frame.h"
#include "persistence/records/preferences_entity.h"
#include "persistence/store.h"
#include "repositories/boxes.h"
#include "repositories/preferences_repository.h"
#include "support/wait_for_task.h"

#include "build_settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Puts localAppData and documents under a temporary base, so initStore builds its store directory
// there.
class TemporaryFolders : public KnownFolders {
public:
    explicit TemporaryFolders(QString base)
        : m_base(std::move(base)) {}
    QString localAppData() const override { return m_base + QStringLiteral("/AppData/Local"); }
    QString documents() const override { return m_base + QStringLiteral("/Documents"); }

private:
    QString m_base;
};

// Names in the order the boxes are opened; the tests index this list alongside the Boxes fields.
const QStringList fileNames{"cloud-account", "location",        "preferences", "buildno",
                            "pincodes",      "status-messages", "card-icon"};

// Waits for each open box to close and skips null or already closed ones.
void closeAll(const Boxes &boxes) {
    for (const auto &box : {boxes.cloudAccount, boxes.location, boxes.preferences, boxes.buildNo,
                            boxes.pincodes, boxes.statusMessages, boxes.cardIcon}) {
        if (box && box->isOpen())
            testsupport::waitForTask(box->close());
    }
}

} // namespace

class TestBoxes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensTheSevenBoxesInTheStoreDirectory();
    void opensInOrderAndStopsAtTheFirstFailure();
    void keepsWhatWasStored();
};

void TestBoxes::opensTheSevenBoxesInTheStoreDirectory() {
    QTemporaryDir dir;
    const TemporaryFolders folders(dir.path());
    Store store;
    // The executable path plays no part in the expected directory, which is built only from
    // localAppData, the company name and the product name.
    const Boxes boxes = initStore(store, folders, QStringLiteral("/opt/x/fenwa_3.exe"));

    const QString expectedDirectory = dir.path() + QStringLiteral("/AppData/Local/") +
                                      QLatin1String(BuildSettings::companyName) + u'/' +
                                      QLatin1String(BuildSettings::productName);
    QCOMPARE(store.directory(), expectedDirectory);
    const QList<std::shared_ptr<Box>> inOrder{
        boxes.cloudAccount, boxes.location,       boxes.preferences, boxes.buildNo,
        boxes.pincodes,     boxes.statusMessages, boxes.cardIcon};
    for (int i = 0; i < inOrder.size(); ++i) {
        QVERIFY(inOrder[i] && inOrder[i]->isOpen());
        QCOMPARE(inOrder[i]->name(), fileNames[i]);
        // Each box has a data file and a lock file in the store directory.
        QVERIFY(QFile::exists(expectedDirectory + u'/' + fileNames[i] + QStringLiteral(".box")));
        QVERIFY(QFile::exists(expectedDirectory + u'/' + fileNames[i] + QStringLiteral(".lock")));
    }
    // Exactly seven .box files, so no extra box is created.
    QCOMPARE(QDir(expectedDirectory).entryList({"*.box"}, QDir::Files).size(), 7);
    closeAll(boxes);
}

// A damaged preferences box fails the start-up after the cloud-account and
// location boxes were opened, and before the others are touched.
void TestBoxes::opensInOrderAndStopsAtTheFirstFailure() {
    QTemporaryDir dir;
    // A frame with a good checksum whose value has a type byte nothing reads.
    QByteArray frame = QByteArray::fromHex("0e000000"
                                           "00"
                                           "00000000"
                                           "fa");
    // The CRC covers the frame so far and is appended least significant byte first, so the
    // checksum passes and reading fails only on the value's type.
    const std::uint32_t crc = boxframe::crc32(frame);
    for (int i = 0; i < 4; ++i)
        frame.append(char(crc >> (8 * i)));
    {
        // Only preferences.box is written beforehand; the boxes before it start with no file.
        QFile file(dir.filePath(QStringLiteral("preferences.box")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(frame);
    }

    Store store;
    store.init(dir.path());
    try {
        openBoxes(store);
        QFAIL("the damaged box opened");
    } catch (const StoreError &error) {
        QVERIFY2(error.toString().contains(QStringLiteral("unknown typeId")),
                 qPrintable(error.toString()));
    }
    // Lock files show which boxes openBoxes reached: the first two, and none from preferences on,
    // so the failed box holds no lock.
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("cloud-account.lock"))));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("location.lock"))));
    for (const QString &later : fileNames.mid(2))
        QVERIFY2(!QFile::exists(dir.filePath(later + QStringLiteral(".lock"))), qPrintable(later));
    // Nothing of the damaged box was thrown away.
    QFile file(dir.filePath(QStringLiteral("preferences.box")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), frame);
}

void TestBoxes::keepsWhatWasStored() {
    QTemporaryDir dir;
    const TemporaryFolders folders(dir.path());
    const Preferences dark{RoomSortingOptions::desc, TranslationLocale::de_DE,
                           AppPaletteVariant::BrelvoDark};
    {
        Store store;
        const Boxes boxes = initStore(store, folders, QString());
        // The save is awaited and the boxes closed before the second initStore opens the same
        // directory.
        testsupport::waitForTask(PreferencesRepository(boxes.preferences).save(dark));
        closeAll(boxes);
    }
    Store store;
    const Boxes boxes = initStore(store, folders, QString());
    // A new Store on the same folders reads back what the first one saved.
    QCOMPARE(PreferencesRepository(boxes.preferences).get(), dark);
    closeAll(boxes);
}

QTEST_GUILESS_MAIN(TestBoxes)
#include "tst_boxes.moc"
