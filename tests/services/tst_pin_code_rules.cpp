// The PIN-code rules: the code hash, the protection numbers that name a
// group, and the two gates in front of a function and an installation, with
// the remembered installation codes in the real store. The sheets are a fake
// that plays the user.

#include "services/pin_code_rules.h"

#include "support/app_store.h"
#include "support/wait_for_task.h"

#include <QTest>
#include <QTimer>
#include <qcoro/qcorotimer.h>

#include <functional>
#include <optional>

using testsupport::waitForTask;
using namespace std::chrono_literals;

namespace {

using Answer = std::optional<bool>;

// Codes of the whole-house fixture's groups.
const QString ParentsHash = QStringLiteral("cRDtpNCeBiql5KOQsKVyrA0sAiA=");   // 1234
const QString InstallerHash = QStringLiteral("Od+lUoMxjTGv5aP/Sg4yU+IEXkM="); // 0000

// Group ids are strings while protection numbers are ints; the rows below show number 3 finding
// the group whose id is "3". The Installer hash also serves as an outdated remembered code in the
// installation tests.
const QList<Group> HouseGroups{{"1", "Parents", ParentsHash},
                               {"2", "Garage", "Drzce6vA3podbH0cGAv8uBg/pJI="},
                               {"3", "Installer", InstallerHash}};

// Answers each sheet a little later, as a user would, by typing codes and
// then pressing OK or closing the sheet.
class FakeSheets : public PincodeSheetPresenter {
public:
    // One entry per sheet request, so tests can check how often a sheet was asked for and with
    // which arguments. Function sheets record location 0 and an empty name.
    struct Shown {
        QString kind; // "function" or "installation"
        QString hash;
        qint64 locationId = 0;
        QString locationName;
    };

    // What the user does on the sheet; the result is what it closes with.
    std::function<Answer(const QString &hash)> onFunctionSheet = [](const QString &) {
        // The default function sheet closes with an empty optional, the dismissed outcome. A test
        // that sets no handler therefore gets neither true nor false.
        return Answer();
    };
    // The default installation sheet closes with false, as the close button does.
    std::function<Answer(const QString &hash, qint64 locationId)> onInstallationSheet =
        [](const QString &, qint64) { return Answer(false); };

    // Appended before the pause, so an entry exists as soon as a sheet is asked for, even while
    // its answer is still pending.
    QList<Shown> shown;

    QCoro::Task<Answer> showFunctionSheet(QString hash) override {
        shown.append({QStringLiteral("function"), hash, 0, {}});
        // The 5 ms pause makes the answer arrive in a later event-loop turn, so a gate has to
        // really await the sheet rather than receive a value at once.
        co_await QCoro::sleepFor(5ms);
        // The handler runs after the pause, so it sees the test's captured state as it is when the
        // user answers.
        co_return onFunctionSheet(hash);
    }

    QCoro::Task<Answer> showInstallationSheet(QString hash, qint64 locationId,
                                              QString locationName) override {
        shown.append({QStringLiteral("installation"), hash, locationId, locationName});
        co_await QCoro::sleepFor(5ms);
        co_return onInstallationSheet(hash, locationId);
    }
};

} // namespace

// Both declarations let Answer and QList<Group> serve as QTest data columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(QList<Group>)

class TestPinCodeRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void codeHash_data();
    void codeHash();
    void noCodeMatchesAnEmptyHash_data();
    void noCodeMatchesAnEmptyHash();
    void protectionNumberNamesAGroupOnlyWhenPositive_data();
    void protectionNumberNamesAGroupOnlyWhenPositive();

    void functionGate_data();
    void functionGate();
    void functionWithoutMatchingGroupIsNeverUnlocked();

    void installationGate_data();
    void installationGate();
    void rememberedCodeIsReplacedNotDuplicated();
    void uncheckedRememberStoresNothing();

private:
    // A real store in its own temporary directory. init opens a fresh one for every data row and
    // cleanup closes it, so remembered codes never carry over from one row to the next.
    testsupport::AppStore store_;
};

void TestPinCodeRules::init() {
    // open makes a new empty directory each time, so every row starts with an empty pincodes box.
    QVERIFY2(store_.open(), qPrintable(store_.errorString()));
}

void TestPinCodeRules::cleanup() {
    store_.close();
}

void TestPinCodeRules::codeHash_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("hash");

    QTest::newRow("digits") << "1234"
                            << "cRDtpNCeBiql5KOQsKVyrA0sAiA=";
    QTest::newRow("blanks before and after") << "  1234 "
                                             << "cRDtpNCeBiql5KOQsKVyrA0sAiA=";
    QTest::newRow("tabs and line ends around it") << "\t1234\r\n"
                                                  << "cRDtpNCeBiql5KOQsKVyrA0sAiA=";
    QTest::newRow("leading zeros count") << "0000"
                                         << "Od+lUoMxjTGv5aP/Sg4yU+IEXkM=";
    QTest::newRow("the empty code") << ""
                                    << "2jmj7l5rSw0yVb/vlWAYkK/YBwk=";
    QTest::newRow("only blanks is the empty code") << "   "
                                                   << "2jmj7l5rSw0yVb/vlWAYkK/YBwk=";
    // UTF-8, not Latin-1 (which would give FbCttA4Oy6jOiXWkcb5y6jPM3XQ=).
    QTest::newRow("non-ASCII text as UTF-8") << "é1"
                                             << "6u8rHU+VUNDjAiLRVBKbL/cX3xc=";
    QTest::newRow("inner blanks are kept") << "12 34"
                                           << "d9OKx9ay5tr1UMaQHWkW5WJagNI=";
}

void TestPinCodeRules::codeHash() {
    QFETCH(QString, code);
    QFETCH(QString, hash);
    // The empty code has a non-empty hash, so an empty hash is never the hash of any code.
    QCOMPARE(calculateHash(code), hash);
    QVERIFY(isCorrectPincode(code, hash));
    // Appending '5' always gives a different code after trimming: "1234" becomes "12345", and "
    // " becomes "   5", which trims to "5".
    QVERIFY(!isCorrectPincode(code + u'5', hash));
}

void TestPinCodeRules::noCodeMatchesAnEmptyHash_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("empty") << "";
    QTest::newRow("blank") << " ";
    QTest::newRow("digits") << "1234";
}

void TestPinCodeRules::noCodeMatchesAnEmptyHash() {
    QFETCH(QString, code);
    // Even the empty code, whose hash is non-empty, does not match the empty hash; an empty hash
    // rejects every input.
    QVERIFY(!isCorrectPincode(code, QString()));
}

void TestPinCodeRules::protectionNumberNamesAGroupOnlyWhenPositive_data() {
    QTest::addColumn<QList<Group>>("groups");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expectedId"); // empty: no group

    // The extra groups with ids "0" and "-1" make the rows for 0 and -1 prove that the refusal
    // comes from the number not being positive, not from a group being absent.
    const QList<Group> withOddIds =
        HouseGroups + QList<Group>{{"0", "Zero", "x"}, {"-1", "Minus", "y"}};
    QTest::newRow("a group's id") << HouseGroups << 3 << "3";
    QTest::newRow("no group of that id") << HouseGroups << 7 << "";
    QTest::newRow("0: not protected, even with a group 0") << withOddIds << 0 << "";
    QTest::newRow("-1 (absent): not protected, even with a group -1") << withOddIds << -1 << "";
    QTest::newRow("no groups at all") << QList<Group>() << 1 << "";
}

void TestPinCodeRules::protectionNumberNamesAGroupOnlyWhenPositive() {
    QFETCH(QList<Group>, groups);
    QFETCH(int, number);
    QFETCH(QString, expectedId);
    const std::optional<Group> group = protectionGroup(groups, number);
    // A missing group maps to the empty string, so it can be compared against the expectedId
    // column, where empty means no group.
    QCOMPARE(group ? group->id : QString(), expectedId);
}

void TestPinCodeRules::functionGate_data() {
    QTest::addColumn<bool>("needed");
    QTest::addColumn<Answer>("sheetAnswer");
    QTest::addColumn<Answer>("expected");
    QTest::addColumn<bool>("sheetShown");

    // The sheet's false answer is present only to show it is ignored: with no protection the gate
    // returns true without asking.
    QTest::newRow("not needed: true at once") << false << Answer(false) << Answer(true) << false;
    QTest::newRow("correct code") << true << Answer(true) << Answer(true) << true;
    QTest::newRow("close button") << true << Answer(false) << Answer(false) << true;
    // An empty optional passes through the gate unchanged and stays apart from false.
    QTest::newRow("dismissed") << true << Answer() << Answer() << true;
}

void TestPinCodeRules::functionGate() {
    QFETCH(bool, needed);
    QFETCH(Answer, sheetAnswer);
    QFETCH(Answer, expected);
    QFETCH(bool, sheetShown);

    FakeSheets sheets;
    // The handler captures the fetched answer by reference and ignores the hash it is given.
    sheets.onFunctionSheet = [&](const QString &) { return sheetAnswer; };
    const Answer answer = waitForTask(verifyFunctionProtection(sheets, ParentsHash, needed));
    QCOMPARE(answer, expected);
    QCOMPARE(sheets.shown.size(), sheetShown ? 1 : 0);
    if (sheetShown) {
        QCOMPARE(sheets.shown.first().kind, QStringLiteral("function"));
        QCOMPARE(sheets.shown.first().hash, ParentsHash);
    }
}

void TestPinCodeRules::functionWithoutMatchingGroupIsNeverUnlocked() {
    // The caller passes the empty hash when the function's group is missing.
    const std::optional<Group> group = protectionGroup(HouseGroups, 9);
    // No group has id 9, so there is no hash to check against.
    QVERIFY(!group);
    // The empty string stands for the missing group's hash, as the caller passes it.
    const QString hash = group ? group->hash : QString();

    FakeSheets sheets;
    QStringList tried;
    // The user tries the empty code, a blank, "0", both fixture codes and one more. Against the
    // empty hash every attempt fails, so all six are tried and the sheet closes with false.
    sheets.onFunctionSheet = [&](const QString &sheetHash) {
        // The user tries everything, then gives up with the close button.
        for (const QString &code : {"", " ", "0", "0000", "1234", "2580"}) {
            tried.append(code);
            if (isCorrectPincode(code, sheetHash))
                return Answer(true);
        }
        return Answer(false);
    };
    QCOMPARE(waitForTask(verifyFunctionProtection(sheets, hash, true)), Answer(false));
    // All six codes were tried, which shows that none matched early.
    QCOMPARE(tried.size(), 6);
    QCOMPARE(sheets.shown.size(), 1);
    // The sheet received the empty hash unchanged.
    QCOMPARE(sheets.shown.first().hash, QString());
}

void TestPinCodeRules::installationGate_data() {
    QTest::addColumn<bool>("isProtected");
    QTest::addColumn<QString>("rememberedHash"); // empty: nothing remembered
    QTest::addColumn<Answer>("sheetAnswer");
    QTest::addColumn<Answer>("expected");
    QTest::addColumn<bool>("sheetShown");

    // For an unprotected installation, the remembered code has no effect on the result.
    QTest::newRow("unprotected, nothing remembered")
        << false << "" << Answer(false) << Answer(true) << false;
    QTest::newRow("unprotected, another hash remembered")
        << false << InstallerHash << Answer(false) << Answer(true) << false;
    // A remembered code equal to the installation's current hash passes without a sheet.
    QTest::newRow("remembered hash matches")
        << true << ParentsHash << Answer(false) << Answer(true) << false;
    // The remembered Installer hash differs from the Parents hash, so the user is asked again.
    QTest::newRow("remembered hash outdated: asked, correct code")
        << true << InstallerHash << Answer(true) << Answer(true) << true;
    QTest::newRow("remembered hash outdated: asked, closed")
        << true << InstallerHash << Answer(false) << Answer(false) << true;
    QTest::newRow("nothing remembered: asked")
        << true << "" << Answer(true) << Answer(true) << true;
}

void TestPinCodeRules::installationGate() {
    QFETCH(bool, isProtected);
    QFETCH(QString, rememberedHash);
    QFETCH(Answer, sheetAnswer);
    QFETCH(Answer, expected);
    QFETCH(bool, sheetShown);

    // The id does not fit in an int. It is stored as its decimal text, as the later SavedPincode
    // comparison shows.
    const qint64 locationId = Q_INT64_C(1700000000123);
    // Only rows with a remembered hash store one for this location before the check.
    if (!rememberedHash.isEmpty())
        waitForTask(rememberInstallationCode(store_.pincodes(), rememberedHash, locationId));
    // A matching code remembered for another location does not count.
    waitForTask(rememberInstallationCode(store_.pincodes(), ParentsHash, locationId + 1));

    FakeSheets sheets;
    // The sheet's answer comes from the row alone; the hash and location it shows are checked
    // afterwards through sheets.shown.
    sheets.onInstallationSheet = [&](const QString &, qint64) { return sheetAnswer; };
    // The last argument says whether the installation is protected; ParentsHash is the
    // installation's current code.
    const Answer answer = waitForTask(verifyInstallationProtection(
        sheets, store_.pincodes(), ParentsHash, locationId, QStringLiteral("Home"), isProtected));
    QCOMPARE(answer, expected);
    QCOMPARE(sheets.shown.size(), sheetShown ? 1 : 0);
    if (sheetShown) {
        const FakeSheets::Shown &shown = sheets.shown.first();
        QCOMPARE(shown.kind, QStringLiteral("installation"));
        QCOMPARE(shown.hash, ParentsHash);
        QCOMPARE(shown.locationId, locationId);
        QCOMPARE(shown.locationName, QStringLiteral("Home"));
    }
}

void TestPinCodeRules::rememberedCodeIsReplacedNotDuplicated() {
    const qint64 home = Q_INT64_C(1700000000123);
    const qint64 cottage = Q_INT64_C(1700000000999);
    // The code of the installer group was remembered; a new configuration
    // now protects the installation with the parents' code.
    waitForTask(rememberInstallationCode(store_.pincodes(), InstallerHash, home));
    // The cottage also remembers the Installer code, so the test can show that replacing the home
    // entry leaves the cottage entry alone.
    waitForTask(rememberInstallationCode(store_.pincodes(), InstallerHash, cottage));

    FakeSheets sheets;
    // The handler checks a code with blanks around it, which matches only because codes are
    // trimmed before hashing. It then stores the hash of the trimmed code for the location it was
    // shown, as a ticked remember box would.
    sheets.onInstallationSheet = [&](const QString &hash, qint64 locationId) {
        // Types the code with blanks around it, ticks "remember", presses OK.
        if (!isCorrectPincode(QStringLiteral(" 1234 "), hash))
            return Answer(false);
        rememberInstallationCode(store_.pincodes(), calculateHash(QStringLiteral("1234")),
                                 locationId);
        return Answer(true);
    };
    // Each call is one protected check of the home location against the Parents hash.
    auto verifyHome = [&] {
        return waitForTask(verifyInstallationProtection(sheets, store_.pincodes(), ParentsHash,
                                                        home, QStringLiteral("Home"), true));
    };
    // The remembered Installer hash does not match, so the first check shows one sheet.
    QCOMPARE(verifyHome(), Answer(true));
    QCOMPARE(sheets.shown.size(), 1);

    // Asked once: the next check passes without a sheet, also after a restart.
    QCOMPARE(verifyHome(), Answer(true));
    QCOMPARE(sheets.shown.size(), 1);
    // reopen closes the store and opens the same directory again, so the next check reads only
    // what reached the files. QTRY_VERIFY retries it until it succeeds or QTest's default timeout
    // runs out.
    QTRY_VERIFY(store_.reopen());
    QCOMPARE(verifyHome(), Answer(true));
    QCOMPARE(sheets.shown.size(), 1);

    // Two entries rather than three: the new home code replaced the old one instead of being
    // added.
    QCOMPARE(store_.boxes().pincodes->length(), 2);
    // The saved entry pairs the hash with the location id written as decimal text.
    QCOMPARE(store_.pincodes().get(home),
             std::make_optional(SavedPincode{ParentsHash, "1700000000123"}));
    // The home entry keeps index 0, the position its first code took.
    QCOMPARE(store_.pincodes().getPincodeIndexByLocationId(home), std::make_optional(qsizetype(0)));
    // The cottage still holds the code it was given.
    QCOMPARE(store_.pincodes().get(cottage),
             std::make_optional(SavedPincode{InstallerHash, "1700000000999"}));
}

void TestPinCodeRules::uncheckedRememberStoresNothing() {
    const qint64 home = Q_INT64_C(1700000000123);
    FakeSheets sheets;
    // The user types the right code but never ticks remember. Both rounds therefore show a sheet,
    // and the box stays empty.
    sheets.onInstallationSheet = [&](const QString &hash, qint64) {
        return Answer(isCorrectPincode(QStringLiteral("1234"), hash));
    };
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(waitForTask(verifyInstallationProtection(sheets, store_.pincodes(), ParentsHash,
                                                          home, QStringLiteral("Home"), true)),
                 Answer(true));
    }
    QCOMPARE(sheets.shown.size(), 2);
    QCOMPARE(store_.boxes().pincodes->length(), 0);
}

QTEST_GUILESS_MAIN(TestPinCodeRules)
#include "tst_pin_code_rules.moc"
