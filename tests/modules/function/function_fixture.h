#pragma once

// What a function card runs against in these tests: the real store in a
// temporary directory with one local location, AppBloc and ConnectionBloc
// connected to a fake central unit, a shared motor-estimate table on a
// clock the test drives, and recording stand-ins for the sheets.

#include "modules/app/app_bloc.h"
#include "modules/function/function_bloc.h"
#include "modules/function/function_motor_estimates.h"
#include "protocol/src/connection/connection_bloc.h"
#include "services/pin_code_rules.h"
#include "services/toast_service.h"
#include "translations/src/translation_service.h"

#include "support/app_store.h"
#include "support/fake_central_unit.h"
#include "support/wait_for_task.h"

#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <list>
#include <memory>

namespace functiontest {

using namespace std::chrono_literals;

// The code of group "3" of the test location.
inline const QString GarageCode = QStringLiteral("1234");

inline CardIconCatalogue catalogue() {
    return {
        {CardIconType::LIGHTS, {QStringLiteral("bulb-off.svg"), QStringLiteral("spot-off.svg")}},
        {CardIconType::MOTORS, {QStringLiteral("shutter-closed.svg")}}};
}

inline VexoFunction makeFunction(const QString &name, FunctionType type, int load,
                                 FunctionCategory category = FunctionCategory::LIGHTS,
                                 int typeNumber = -1) {
    VexoFunction function;
    function.name = name;
    function.room = QStringLiteral("Hall");
    function.vexoFunctionCategory = category;
    function.vexoFunctionType = type;
    function.passWordProtectedInt = 0;
    function.address =
        VexoAddress{1, typeNumber >= 0 ? typeNumber : functionTypeNumber(type), load};
    return function;
}

// Opens the sheets nowhere and remembers what was asked for.
class RecordingSheets : public FunctionSheetPresenter {
public:
    struct Shown {
        QString routeName;
        FunctionSheetRequest request;
    };
    QList<Shown> shown;

    void showSheet(const FunctionGestureContext &context,
                   const FunctionSheetRequest &request) override {
        shown.append({context.routeName, request});
    }
};

// The function PIN sheet of one card, answering as the test says. Like the
// real sheet, a correct code unlocks the card's function.
class ScriptedPincodeSheets : public PincodeSheetPresenter {
public:
    QStringList askedHashes;
    std::optional<bool> answer = true;
    QPointer<FunctionBloc> bloc;

    QCoro::Task<std::optional<bool>> showFunctionSheet(QString hash) override {
        askedHashes.append(hash);
        const std::optional<bool> given = answer;
        // The sheet is open for a while: the gate completes in a later turn.
        co_await QCoro::sleepFor(5ms);
        if (given == true && bloc)
            bloc->add(FunctionUnlocked{true});
        co_return given;
    }
    QCoro::Task<std::optional<bool>> showInstallationSheet(QString, qint64, QString) override {
        co_return false;
    }
};

class Fixture {
public:
    struct Card {
        std::unique_ptr<ScriptedPincodeSheets> pins;
        std::unique_ptr<FunctionBloc> bloc;
    };

    qint64 clockNow = 1'000'000; // the estimates' clock
    RecordingSheets sheets;
    // The card icons AppBloc offers (a test may give it the bundle's own).
    CardIconCatalogue icons = catalogue();

    // Stores a location with `functions` on `unit`, starts AppBloc on it and
    // waits until the unit has answered `reportsExpected` subscriptions.
    bool start(testsupport::FakeCentralUnit &unit, const QList<VexoFunction> &functions,
               int reportsExpected, std::optional<bool> showError = std::nullopt,
               const QList<CardIcon> &storedIcons = {}) {
        if (!store.open())
            return false;
        Location location;
        location.id = 1;
        location.name = QStringLiteral("Test house");
        location.lastUsed = QDateTime::currentDateTimeUtc();
        location.functions = functions;
        location.groups = {
            Group{QStringLiteral("3"), QStringLiteral("Garage"), calculateHash(GarageCode)},
            Group{QStringLiteral("4"), QStringLiteral("Cellar"),
                  calculateHash(QStringLiteral("9999"))}};
        location.showError = showError;
        location.localConnectionOptions = LocalConnectionOptions{
            unit.host(), QDateTime::currentDateTimeUtc(), QStringLiteral("1")};
        testsupport::waitForTask(store.location().saveAll({location}));
        for (const CardIcon &icon : storedIcons)
            testsupport::waitForTask(store.cardIcon().save(icon));

        ConnectionBlocTiming timing;
        // The first test answer starts the subscriptions.
        timing.tester.periodicInterval = 200ms;
        timing.subscribe.localDelay = 1ms;
        connection = std::make_unique<ConnectionBloc>(CloudBrokerSettings{}, nullptr, timing);
        toasts = std::make_unique<ToastService>();
        AppRepositories repositories{
            store.preferences(),    store.location(), store.cloudAccount(), store.buildNo(),
            store.statusMessages(), store.pincodes(), store.cardIcon()};
        app = std::make_unique<AppBloc>(repositories, *connection, icons, *toasts, translations);
        estimates = std::make_unique<FunctionMotorEstimates>([this] { return clockNow; },
                                                             [](int) { return 5; });
        return QTest::qWaitFor(
            [&] {
                return app->state().activeLocation &&
                       connection->state().reports.size() >= reportsExpected;
            },
            15000);
    }

    void stop() {
        cards.clear();
        estimates.reset();
        app.reset();
        connection.reset();
        toasts.reset();
        store.close();
        sheets.shown.clear();
    }

    // A card for `function`, its init handled.
    FunctionBloc &card(const VexoFunction &function, FunctionBlocOptions options = {}) {
        Card &card = cards.emplace_back();
        card.pins = std::make_unique<ScriptedPincodeSheets>();
        card.bloc = std::make_unique<FunctionBloc>(*app, *connection, function, translations,
                                                   FunctionBlocViews{*card.pins, sheets},
                                                   *estimates, options);
        card.pins->bloc = card.bloc.get();
        if (!QTest::qWaitFor([&] { return card.bloc->action() != nullptr; }, 1000))
            qWarning("the card did not handle its init");
        return *card.bloc;
    }

    ScriptedPincodeSheets &pins(const FunctionBloc &bloc) {
        for (Card &card : cards) {
            if (card.bloc.get() == &bloc)
                return *card.pins;
        }
        qFatal("no such card");
    }

    // Waits until the card has a report and is not loading.
    static bool waitForReport(FunctionBloc &bloc, int timeoutMs = 5000) {
        return QTest::qWaitFor([&] { return bloc.state().report && !bloc.state().loading; },
                               timeoutMs);
    }

    testsupport::AppStore store;
    TranslationService translations;
    std::unique_ptr<ToastService> toasts;
    std::unique_ptr<ConnectionBloc> connection;
    std::unique_ptr<AppBloc> app;
    std::unique_ptr<FunctionMotorEstimates> estimates;
    std::list<Card> cards;
};

inline FunctionGestureContext onMain() {
    return FunctionGestureContext{nullptr, mainRouteName};
}

// The function commands the unit received since the last clearFrames, as
// spaced hex without the command byte.
inline QStringList commandsReceived(testsupport::FakeCentralUnit &unit, int count,
                                    int timeoutMs = 3000) {
    QStringList result;
    for (const testsupport::ReceivedFrame &frame : unit.waitForFrames(count, 0x07, timeoutMs))
        result.append(QString::fromLatin1(frame.payload.mid(1).toHex(' ')));
    return result;
}

} // namespace functiontest
