/*
 * Tests ToastProviderState as a list model with no window. Each Layer binds a state to the shared
 * ToastService and TranslationService and wraps it in QAbstractItemModelTester, so every
 * insertion, removal and data change is checked for consistency as it happens. Messages are added
 * or removed on the service and reach each state in a later event-loop turn, so most checks wait
 * with QTRY. The tests cover arrival order, row identity across removals, how equal messages are
 * matched, a local dismiss versus a service-wide close or retry, translation updates, and
 * disconnection when a state is destroyed.
 */
#include "toast/toast_provider_state.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// A 300 ms lifetime; equalMessagesAreRemovedOldestFirst waits half of it between two adds.
constexpr auto providerShortDuration = 300ms;

const ToastMessage providerLocalWarning{
    TranslationKey::connectionLocalException, ToastIcon::warning, {}};
// Same key as providerLocalWarning but a different icon, which sameKeyOtherKindIsAnotherMessage
// shows is treated as a different message.
const ToastMessage localError{TranslationKey::connectionLocalException, ToastIcon::error, {}};
const ToastMessage providerConnectInfo{TranslationKey::vexoConnect, ToastIcon::info, {}};

// Reads TextRole row by row, so the result is in model order, oldest first.
QStringList textsOf(const ToastProviderState &state) {
    QStringList texts;
    for (int row = 0; row < state.rowCount(); ++row)
        texts << state.data(state.index(row), ToastProviderState::TextRole).toString();
    return texts;
}

// EntryIdRole is the per-row id that dismiss, retry and close take; it stays with the row when
// rows above it are removed.
int entryIdAt(const ToastProviderState &state, int row) {
    return state.data(state.index(row), ToastProviderState::EntryIdRole).toInt();
}

// A provider state listening to `service`, with its model checked throughout.
struct Layer {
    // The state is declared before the tester, so it is built first and destroyed last; the tester
    // watches from before any row arrives and never outlives the model.
    Layer(ToastService &service, TranslationService &translations)
        : tester(&state, QAbstractItemModelTester::FailureReportingMode::QtTest) {
        state.setService(&service);
        state.setTranslationService(&translations);
    }
    ToastProviderState state;
    QAbstractItemModelTester tester;
};

} // namespace

class TestToastProviderState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void showsMessagesInArrivalOrder();
    void rowsKeepTheirIdentity();
    void equalMessagesAreRemovedOldestFirst();
    void sameKeyOtherKindIsAnotherMessage();
    void removalOfAMessageNotShownIsIgnored();
    void removeAllClearsAndFalseChangesNothing();
    void dismissIsLocalAndTheTimerStillRemovesElsewhere();
    void retryRunsTheActionOnceThenRemovesEverywhere();
    void closeRemovesEverywhere();
    void textsFollowTheLocale();
    void listenersStopWithTheLayer();

private:
    std::unique_ptr<ToastService> m_service;
    std::unique_ptr<TranslationService> m_translations;
};

// A new service for each test, so no timer started by an earlier test can remove anything here.
void TestToastProviderState::init() {
    m_service = std::make_unique<ToastService>(providerShortDuration);
    m_translations = std::make_unique<TranslationService>();
    m_translations->init(TranslationLocale::en_US);
}

void TestToastProviderState::cleanup() {
    m_service.reset();
    m_translations.reset();
}

void TestToastProviderState::showsMessagesInArrivalOrder() {
    Layer layer(*m_service, *m_translations);
    m_service->add(providerLocalWarning);
    m_service->add(providerConnectInfo);
    m_service->add(localError);
    QCOMPARE(layer.state.count(), 0); // published in a later turn
    QTRY_COMPARE(layer.state.count(), 3);

    QCOMPARE(layer.state.messages(),
             (QList{providerLocalWarning, providerConnectInfo, localError}));
    QCOMPARE(textsOf(layer.state),
             (QStringList{"Could not establish a local connection.",
                          "Connection could not be established. Please check your connection "
                          "settings.",
                          "Could not establish a local connection."}));
    const QModelIndex first = layer.state.index(0);
    QCOMPARE(first.data(ToastProviderState::IconRole).toInt(), int(ToastIcon::warning));
    // Position 34 is the warning colour, the same value the layer test expects in the icon circle.
    QCOMPARE(first.data(ToastProviderState::ColourPositionRole).toInt(), 34);
    // The glyph role is a single character from the icon font.
    QCOMPARE(first.data(ToastProviderState::GlyphRole).toString(), QString(QChar(0xE805)));
    QCOMPARE(first.data(ToastProviderState::HasActionRole).toBool(), false);
    QCOMPARE(layer.state.closeText(), QStringLiteral("CLOSE"));
    QCOMPARE(layer.state.retryText(), QStringLiteral("RETRY"));
}

void TestToastProviderState::rowsKeepTheirIdentity() {
    Layer layer(*m_service, *m_translations);
    QSignalSpy resets(&layer.state, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&layer.state, &QAbstractItemModel::rowsRemoved);
    m_service->add(providerLocalWarning);
    m_service->add(providerConnectInfo);
    m_service->add(localError);
    QTRY_COMPARE(layer.state.count(), 3);
    // The id of the last row, captured before the middle row goes.
    const int lastId = entryIdAt(layer.state, 2);

    m_service->remove(providerConnectInfo);
    QTRY_COMPARE(layer.state.count(), 2);
    QCOMPARE(removed.size(), 1);
    // rowsRemoved carries (parent, first, last); argument 1 is the first removed row, so 1 means
    // only the middle row went.
    QCOMPARE(removed[0][1].toInt(), 1); // only the middle row went
    // The former row 2 moved up to row 1 and kept its id.
    QCOMPARE(entryIdAt(layer.state, 1), lastId);
    // No reset: the removal was reported as a row removal, so views keep their other delegates.
    QCOMPARE(resets.size(), 0);
}

void TestToastProviderState::equalMessagesAreRemovedOldestFirst() {
    Layer layer(*m_service, *m_translations);
    QStringList ran;
    // What is left after each removal, told apart by the actions.
    QList<QStringList> left;
    // After each removal, runs the actions of the messages still listed and records which copies
    // are left; ran is cleared first, so each entry describes one removal.
    connect(&layer.state, &QAbstractItemModel::rowsRemoved, this, [&] {
        ran.clear();
        for (const ToastMessage &message : layer.state.messages())
            message.action();
        left.append(ran);
    });
    // The two copies differ only in their actions, which is what lets the handler above tell them
    // apart.
    m_service->add(providerLocalWarning.copyWith([&] { ran << "older"; }));
    // Waits 150 ms, so the two timers fire about 150 ms apart and the older one fires first.
    QTest::qWait(int(providerShortDuration.count() / 2));
    m_service->add(providerLocalWarning.copyWith([&] { ran << "newer"; }));
    QTRY_COMPARE(layer.state.count(), 2);

    // The first removal (the older message's timer) takes the older one.
    QTRY_COMPARE(left.size(), 2);
    // After the first removal only "newer" is left, and after the second removal nothing is.
    QCOMPARE(left, (QList<QStringList>{{"newer"}, {}}));
}

void TestToastProviderState::sameKeyOtherKindIsAnotherMessage() {
    Layer layer(*m_service, *m_translations);
    m_service->add(providerLocalWarning);
    m_service->add(localError);
    QTRY_COMPARE(layer.state.count(), 2);
    // Removal leaves localError in place although it has the same key.
    m_service->remove(providerLocalWarning);
    QTRY_COMPARE(layer.state.count(), 1);
    QCOMPARE(layer.state.messages(), QList{localError});
}

void TestToastProviderState::removalOfAMessageNotShownIsIgnored() {
    Layer layer(*m_service, *m_translations);
    m_service->add(providerLocalWarning);
    QTRY_COMPARE(layer.state.count(), 1);
    QSignalSpy removed(&layer.state, &QAbstractItemModel::rowsRemoved);
    m_service->remove(providerConnectInfo);
    m_service->remove(localError);
    // Gives any queued removal time to arrive, so a count of zero is meaningful.
    QTest::qWait(20);
    QCOMPARE(removed.size(), 0);
    QCOMPARE(layer.state.messages(), QList{providerLocalWarning});

    // Closed early: its timer's removal later finds nothing and changes nothing.
    m_service->remove(providerLocalWarning);
    QTRY_COMPARE(layer.state.count(), 0);
    m_service->add(providerConnectInfo);
    QTRY_COMPARE(layer.state.count(), 1);
    // The late removal for providerLocalWarning has to leave the unrelated message untouched.
    QTest::qWait(int(providerShortDuration.count()) / 2);
    QCOMPARE(layer.state.messages(), QList{providerConnectInfo});
}

void TestToastProviderState::removeAllClearsAndFalseChangesNothing() {
    Layer first(*m_service, *m_translations);
    Layer second(*m_service, *m_translations);
    m_service->add(providerLocalWarning);
    m_service->add(providerConnectInfo);
    QTRY_COMPARE(second.state.count(), 2);

    // Emitted directly with false; the states ignore it, so the count stays at 2 without waiting.
    Q_EMIT m_service->removeAllToastMessages(false);
    QCOMPARE(first.state.count(), 2);

    m_service->removeAll();
    QTRY_COMPARE(first.state.count(), 0);
    // Both states take the same signal, so once the first is empty the second is checked straight
    // away.
    QCOMPARE(second.state.count(), 0);
}

void TestToastProviderState::dismissIsLocalAndTheTimerStillRemovesElsewhere() {
    Layer main(*m_service, *m_translations);
    Layer page(*m_service, *m_translations);
    m_service->add(localError);
    QTRY_COMPARE(page.state.count(), 1);

    // dismiss is synchronous and touches this state only, so main is empty at once while page
    // still has the row.
    main.state.dismiss(entryIdAt(main.state, 0));
    QCOMPARE(main.state.count(), 0);
    QCOMPARE(page.state.count(), 1);
    // An unknown id is ignored without any effect.
    main.state.dismiss(12345); // no such entry
    // The page's copy is removed later by the message's timer.
    QTRY_COMPARE(page.state.count(), 0);
}

void TestToastProviderState::retryRunsTheActionOnceThenRemovesEverywhere() {
    Layer main(*m_service, *m_translations);
    Layer page(*m_service, *m_translations);
    int runs = 0;
    const ToastMessage withAction = providerConnectInfo.copyWith([&runs] { ++runs; });
    m_service->add(providerLocalWarning);
    m_service->add(withAction);
    QTRY_COMPARE(page.state.count(), 2);
    QVERIFY(main.state.index(1).data(ToastProviderState::HasActionRole).toBool());

    // retry runs the action at once, so runs is checked without waiting; the removal comes back
    // through the service to both states.
    main.state.retry(entryIdAt(main.state, 1));
    QCOMPARE(runs, 1);
    QTRY_COMPARE(main.state.count(), 1);
    QTRY_COMPARE(page.state.count(), 1);
    QCOMPARE(page.state.messages(), QList{providerLocalWarning});
    // Checked again after the removal, to show that removing the toast does not run the action
    // again.
    QCOMPARE(runs, 1);

    // An action that throws still takes the toast down.
    m_service->add(providerConnectInfo.copyWith([] { throw std::runtime_error("retry failed"); }));
    QTRY_COMPARE(main.state.count(), 2);
    // The thrown exception is reported as a warning carrying its text; ignoreMessage makes that
    // warning required.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("retry failed"));
    main.state.retry(entryIdAt(main.state, 1));
    QTRY_COMPARE(page.state.count(), 1);
}

void TestToastProviderState::closeRemovesEverywhere() {
    Layer main(*m_service, *m_translations);
    Layer page(*m_service, *m_translations);
    m_service->add(providerLocalWarning);
    m_service->add(providerConnectInfo);
    QTRY_COMPARE(page.state.count(), 2);
    // close only asks the service; this state changes when the service's removal arrives.
    page.state.close(entryIdAt(page.state, 0));
    QCOMPARE(page.state.count(), 2); // the removal comes through the service
    QTRY_COMPARE(main.state.count(), 1);
    QCOMPARE(page.state.messages(), QList{providerConnectInfo});
}

void TestToastProviderState::textsFollowTheLocale() {
    Layer layer(*m_service, *m_translations);
    m_service->add(providerLocalWarning);
    QTRY_COMPARE(layer.state.count(), 1);
    QSignalSpy changed(&layer.state, &QAbstractItemModel::dataChanged);
    QSignalSpy texts(&layer.state, &ToastProviderState::textsChanged);

    // The locale change is handled within the call, so the signals are counted without waiting.
    m_translations->setLocale(TranslationLocale::de_DE);
    // One dataChanged signal covers every row, and one textsChanged signal covers the close and
    // retry texts.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(texts.size(), 1);
    QCOMPARE(textsOf(layer.state),
             QStringList{"Es konnte keine lokale Verbindung hergestellt werden."});
    QCOMPARE(layer.state.closeText(), QStringLiteral("SCHLIESSEN"));
    QCOMPARE(layer.state.retryText(), QStringLiteral("ERNEUT VERSUCHEN"));
}

void TestToastProviderState::listenersStopWithTheLayer() {
    auto gone = std::make_unique<Layer>(*m_service, *m_translations);
    Layer staying(*m_service, *m_translations);
    m_service->add(providerLocalWarning);
    // The state is destroyed before the queued publication arrives; it must not receive the
    // message or the removal afterwards.
    gone.reset();
    // The message and its removal reach only the layer that is still there.
    QTRY_COMPARE(staying.state.count(), 1);
    // The same message is then removed by its timer.
    QTRY_COMPARE(staying.state.count(), 0);
}

// No GUI application is needed, only an event loop for the timers and queued signals.
QTEST_GUILESS_MAIN(TestToastProviderState)
#include "tst_toast_provider_state.moc"
