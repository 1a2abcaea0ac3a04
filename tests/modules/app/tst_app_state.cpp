// The application state's own rules: its start, the replacements that cannot
// clear, the sign-out copy and the favourites in the user's order.

#include "modules/app/app_state.h"

#include <QTest>

namespace {

// Builds a relay function in the room "Hall" where only the name and the last address value vary,
// so the four functions made below differ only in those.
VexoFunction function(const QString &name, int load) {
    VexoFunction f;
    f.name = name;
    f.room = QStringLiteral("Hall");
    f.address = VexoAddress{1, 1, load};
    f.vexoFunctionType = FunctionType::RELAY;
    return f;
}

// Builds a location from an id, its functions and the ids of its favourite functions; both lists
// are moved in.
Location locationWith(int id, QList<VexoFunction> functions, QList<int> favorites) {
    Location location;
    location.id = id;
    location.functions = std::move(functions);
    location.favorites = std::move(favorites);
    return location;
}

} // namespace

class TestAppState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initialState();
    void copyWithKeepsWhatItIsNotGiven();
    void copyWithoutAccountDropsAccountAndFilter();
    void favouritesComeInTheUsersOrder();
};

// The starting state has no locations, no active location, account or room filter, and the
// preferences ascending sort, US English and the light palette.
void TestAppState::initialState() {
    const AppState initial = AppState::initial();
    QCOMPARE(initial.locations, QList<Location>());
    QVERIFY(!initial.activeLocation);
    QVERIFY(!initial.activeAccount);
    QVERIFY(!initial.roomSectionfilter);
    QCOMPARE(initial.preferences, (Preferences{RoomSortingOptions::asc, TranslationLocale::en_US,
                                               AppPaletteVariant::BrelvoLight}));
}

void TestAppState::copyWithKeepsWhatItIsNotGiven() {
    AppState state = AppState::initial();
    state.activeLocation = locationWith(1, {}, {});
    state.activeAccount = CloudAccount{QStringLiteral("a@b.c"), {}, {}, true, 3, {}};
    state.roomSectionfilter = QStringLiteral("2");
    // An empty argument to copyWith must give back an equal state, so every field that is not
    // given keeps its value.
    QCOMPARE(state.copyWith({}), state);

    // Only the room filter is named here; the active account and location must come through
    // unchanged.
    const AppState changed = state.copyWith({.roomSectionfilter = QStringLiteral("0")});
    QCOMPARE(changed.roomSectionfilter, std::make_optional(QStringLiteral("0")));
    QCOMPARE(changed.activeAccount, state.activeAccount);
    QCOMPARE(changed.activeLocation, state.activeLocation);
    // The two states differ only in the filter, so this also checks that equality compares the
    // filter.
    QVERIFY(changed != state);
}

void TestAppState::copyWithoutAccountDropsAccountAndFilter() {
    AppState state = AppState::initial();
    // Preferences are set away from their starting values so the check below shows that sign-out
    // keeps them rather than resetting them.
    state.preferences = Preferences{RoomSortingOptions::alphabetical, TranslationLocale::nl_NL,
                                    AppPaletteVariant::BrelvoLight};
    state.activeAccount = CloudAccount{QStringLiteral("a@b.c"), {}, {}, true, 3, {}};
    state.roomSectionfilter = QStringLiteral("2");
    const Location local = locationWith(5, {}, {});

    // The new active location and the list of locations are passed in; the account and room filter
    // are cleared.
    const AppState signedOut = state.copyWithoutAccount(local, {local});
    QCOMPARE(signedOut.activeLocation, std::make_optional(local));
    QCOMPARE(signedOut.locations, QList<Location>{local});
    QCOMPARE(signedOut.preferences, state.preferences);
    QVERIFY(!signedOut.activeAccount);
    QVERIFY(!signedOut.roomSectionfilter);
}

void TestAppState::favouritesComeInTheUsersOrder() {
    const QList<VexoFunction> functions{function("A", 1), function("B", 2), function("C", 3),
                                        function("D", 4)};
    const int a = functions.at(0).id();
    const int c = functions.at(2).id();
    const int d = functions.at(3).id();
    AppState state = AppState::initial();
    // An id that is not in the configuration any more is skipped.
    state.activeLocation = locationWith(1, functions, {d, 424242, a, c});

    QList<QString> names;
    for (const VexoFunction &favourite : state.getFavorites())
        names.append(favourite.name);
    // Favourites follow the order of the favourites list (D, A, C), not the order of the
    // functions, and the unknown id 424242 produces no entry.
    QCOMPARE(names, QList<QString>({"D", "A", "C"}));
    QVERIFY(state.isFavorite(c));
    // B was never listed as a favourite.
    QVERIFY(!state.isFavorite(functions.at(1).id()));
}

// Runs every test slot under a non-GUI application object.
QTEST_GUILESS_MAIN(TestAppState)
#include "tst_app_state.moc"
