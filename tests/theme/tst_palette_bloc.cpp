/*
 * Tests the palette bloc. On start it reads the stored choice, resolves it to a palette through
 * the system theme source, publishes that palette when it differs from the initial state, and
 * saves the choice back. Later PaletteChanged events and changePalette names take the same path.
 * MemoryPreferences records every save, so tests count saves to know when queued handlers have
 * run, and a QSignalSpy counts the published states. The last test repeats a choice against the
 * real store across a reopen.
 */
#include "theme/palette_bloc.h"

#include "fake_system_theme.h"
#include "support/app_store.h"
#include "support/log_capture.h"
#include "support/test_metatypes.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>
#include <stdexcept>

namespace {

// Preferences kept in memory: what is stored, what was saved, and a read
// that can fail like a stored name that names no palette.
class MemoryPreferences final : public PalettePreferences {
public:
    // With nothing stored, the read gives System, as it would on a first start.
    AppPaletteVariant getPaletteVariant() override {
        if (readFails)
            throw std::runtime_error("stored palette names no value");
        return stored.value_or(AppPaletteVariant::System);
    }
    // Every save is recorded in order, including saves of the value already stored, so tests can
    // count writes.
    QCoro::Task<> savePalette(AppPaletteVariant variant) override {
        saved.append(variant);
        stored = variant;
        co_return;
    }

    // Empty until a test or a save sets it.
    std::optional<AppPaletteVariant> stored;
    QList<AppPaletteVariant> saved;
    // Makes getPaletteVariant throw, as if the stored name could not be mapped to a variant.
    bool readFails = false;
};

AppPalette blocPaletteOf(AppPaletteVariant variant) {
    return AppPalette::fromVariant(variant, FakeSystemTheme());
}

// Lets the queued handlers run.
void settle() {
    // Three passes of the event loop give chained queued handlers time to finish; it is used where
    // there is no condition for QTRY_ to wait on.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TestPaletteBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstStart_data();
    void firstStart();
    void storedChoiceIsShownAndWrittenBack();
    void choosingAPalettePublishesAndStoresIt();
    void choosingTheShownPalettePublishesNothing();
    void unreadableStoredChoiceKeepsTheFirstPalette();
    void failingSystemSourceFallsBackToTheFirstPalette();
    void changeByName();
    void storesTheChoiceInTheRealStore();
};

void TestPaletteBloc::firstStart_data() {
    QTest::addColumn<int>("systemMode");
    QTest::addColumn<AppPaletteVariant>("shown");
    QTest::addColumn<int>("published");
    // On a light system the first palette already equals the initial one, so nothing is published;
    // on a dark system, one change is published.
    QTest::newRow("light system") << int(FakeSystemTheme::light) << AppPaletteVariant::BrelvoLight
                                  << 0;
    QTest::newRow("dark system") << int(FakeSystemTheme::dark) << AppPaletteVariant::BrelvoDark
                                 << 1;
}

void TestPaletteBloc::firstStart() {
    QFETCH(int, systemMode);
    QFETCH(AppPaletteVariant, shown);
    QFETCH(int, published);

    MemoryPreferences preferences;
    FakeSystemTheme system{FakeSystemTheme::Mode(systemMode)};
    PaletteBloc bloc(preferences, system);
    QSignalSpy changes(&bloc, &BlocBase::stateChanged);
    // The start-up work is queued, so right after construction the state is still the initial one.
    QCOMPARE(bloc.state(), PaletteState::initial());

    // The save is the last start-up step, so once it has happened, the state and the published
    // count are final.
    QTRY_COMPARE(preferences.saved.size(), 1);
    QCOMPARE(bloc.state().palette, blocPaletteOf(shown));
    QCOMPARE(changes.size(), published);
    // The first start creates the stored choice: System.
    QCOMPARE(preferences.saved, QList{AppPaletteVariant::System});
}

void TestPaletteBloc::storedChoiceIsShownAndWrittenBack() {
    MemoryPreferences preferences;
    preferences.stored = AppPaletteVariant::TavorGold;
    FakeSystemTheme system(FakeSystemTheme::dark);
    PaletteBloc bloc(preferences, system);

    QTRY_COMPARE(bloc.state().palette, blocPaletteOf(AppPaletteVariant::TavorGold));
    settle();
    // The stored choice is saved again once. A fixed palette never asks the system, so asked stays
    // 0.
    QCOMPARE(preferences.saved, QList{AppPaletteVariant::TavorGold});
    QCOMPARE(system.asked, 0);
}

void TestPaletteBloc::choosingAPalettePublishesAndStoresIt() {
    MemoryPreferences preferences;
    FakeSystemTheme system;
    PaletteBloc bloc(preferences, system);
    QTRY_COMPARE(preferences.saved.size(), 1);
    QSignalSpy changes(&bloc, &BlocBase::stateChanged);

    bloc.add(PaletteChanged{AppPaletteVariant::VimoDark});
    bloc.add(PaletteChanged{AppPaletteVariant::TavorWhite});
    // One start-up save plus one save per choice; both choices differ from the palette shown
    // before them, so each one publishes.
    QTRY_COMPARE(preferences.saved.size(), 3);
    QCOMPARE(changes.size(), 2);
    QCOMPARE(bloc.state().palette, blocPaletteOf(AppPaletteVariant::TavorWhite));
    QCOMPARE(bloc.palette(), bloc.state().palette);
    QCOMPARE(preferences.saved.mid(1),
             (QList{AppPaletteVariant::VimoDark, AppPaletteVariant::TavorWhite}));
}

void TestPaletteBloc::choosingTheShownPalettePublishesNothing() {
    MemoryPreferences preferences;
    preferences.stored = AppPaletteVariant::FenwaClassic;
    FakeSystemTheme system(FakeSystemTheme::dark);
    PaletteBloc bloc(preferences, system);
    QTRY_COMPARE(preferences.saved.size(), 1);
    QSignalSpy changes(&bloc, &BlocBase::stateChanged);

    // FenwaClassic is already shown, and BrelvoDark equals what System has just resolved to, so
    // only System publishes. Every event still saves: 1 + 3 = 4.
    bloc.add(PaletteChanged{AppPaletteVariant::FenwaClassic});
    // System on a dark system is BrelvoDark, a different palette; BrelvoDark
    // itself after that is the same one.
    bloc.add(PaletteChanged{AppPaletteVariant::System});
    bloc.add(PaletteChanged{AppPaletteVariant::BrelvoDark});
    QTRY_COMPARE(preferences.saved.size(), 4);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(bloc.state().palette, blocPaletteOf(AppPaletteVariant::BrelvoDark));
    // The last choice is stored even though it published nothing.
    QCOMPARE(preferences.stored, AppPaletteVariant::BrelvoDark);
}

void TestPaletteBloc::unreadableStoredChoiceKeepsTheFirstPalette() {
    testsupport::LogCapture log;
    MemoryPreferences preferences;
    preferences.readFails = true;
    FakeSystemTheme system(FakeSystemTheme::dark);
    PaletteBloc bloc(preferences, system);
    // There is nothing to wait for here, because the failed read neither publishes nor saves.
    settle();

    QCOMPARE(bloc.state(), PaletteState::initial());
    QVERIFY(preferences.saved.isEmpty());
    QVERIFY(log.contains(QStringLiteral("stored palette names no value")));

    // The bloc still takes choices.
    bloc.add(PaletteChanged{AppPaletteVariant::TavorGrey});
    // Later choices still go through after the failed read.
    QTRY_COMPARE(bloc.state().palette, blocPaletteOf(AppPaletteVariant::TavorGrey));
}

void TestPaletteBloc::failingSystemSourceFallsBackToTheFirstPalette() {
    MemoryPreferences preferences;
    preferences.stored = AppPaletteVariant::TavorBlackDark;
    FakeSystemTheme system(FakeSystemTheme::failing);
    PaletteBloc bloc(preferences, system);
    // A fixed stored palette loads without asking the failing system source.
    QTRY_COMPARE(bloc.state().palette, blocPaletteOf(AppPaletteVariant::TavorBlackDark));

    testsupport::LogCapture log;
    // Choosing System makes the source throw. The state falls back to the initial one and the
    // error is logged, but the choice is still saved.
    bloc.add(PaletteChanged{AppPaletteVariant::System});
    QTRY_COMPARE(preferences.saved.size(), 2);
    QCOMPARE(bloc.state(), PaletteState::initial());
    // The choice is stored all the same, so the next start asks the system again.
    QCOMPARE(preferences.stored, AppPaletteVariant::System);
    QVERIFY(log.contains(QStringLiteral("the system theme cannot be read")));
}

void TestPaletteBloc::changeByName() {
    MemoryPreferences preferences;
    FakeSystemTheme system;
    PaletteBloc bloc(preferences, system);
    QTRY_COMPARE(preferences.saved.size(), 1);

    testsupport::LogCapture log;
    // Names are matched with exact case: "Tavorgold" is logged and refused without a save, while
    // "TavorGold" is accepted.
    bloc.changePalette(QStringLiteral("Tavorgold"));
    settle();
    QCOMPARE(preferences.saved.size(), 1);
    QVERIFY(log.contains(QStringLiteral("Tavorgold")));

    bloc.changePalette(QStringLiteral("TavorGold"));
    QTRY_COMPARE(bloc.state().palette, blocPaletteOf(AppPaletteVariant::TavorGold));
    QCOMPARE(preferences.saved.last(), AppPaletteVariant::TavorGold);
}

void TestPaletteBloc::storesTheChoiceInTheRealStore() {
    testsupport::AppStore store;
    QVERIFY2(store.open(), qPrintable(store.errorString()));
    FakeSystemTheme system(FakeSystemTheme::dark);
    {
        // The bloc lives in its own scope, so it is destroyed before the store reopens; settle
        // lets its last queued work finish first.
        PaletteBloc bloc(store.preferences(), system);
        QTRY_COMPARE(bloc.state().palette, blocPaletteOf(AppPaletteVariant::BrelvoDark));
        // The first start creates the preferences record.
        QTRY_VERIFY(!store.boxes().preferences->get(0).isNull());
        bloc.add(PaletteChanged{AppPaletteVariant::TavorGold});
        QTRY_COMPARE(store.preferences().getPaletteVariant(), AppPaletteVariant::TavorGold);
        settle();
    }
    // Reopening shows that the choice was written to the store and did not only live in memory.
    QVERIFY2(store.reopen(), qPrintable(store.errorString()));
    QCOMPARE(store.preferences().get().palette, AppPaletteVariant::TavorGold);
    // The other preferences keep their defaults.
    QCOMPARE(store.preferences().get().locale, TranslationLocale::en_US);

    // A new bloc on the reopened store shows the saved TavorGold, not the dark system's
    // BrelvoDark.
    PaletteBloc restarted(store.preferences(), system);
    QTRY_COMPARE(restarted.state().palette, blocPaletteOf(AppPaletteVariant::TavorGold));
    settle();
}

QTEST_GUILESS_MAIN(TestPaletteBloc)
#include "tst_palette_bloc.moc"
