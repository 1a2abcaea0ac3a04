#pragma once

// The QML layer on the real application core: the function-card fixture
// (the real store, AppBloc and ConnectionBloc on a fake central unit) handed
// to an AppContext bound to an engine, as the composition step does it, and
// a helper to load QML that imports Fenwa.

#include "app_context.h"
#include "app_navigator.h"

#include "modules/function/function_fixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

namespace uitest {

class AppStage {
public:
    // Starts the core on `unit` with `functions` (and `storedIcons` in the
    // store) and waits for `reports` answered subscriptions; then fills the
    // context.
    bool start(testsupport::FakeCentralUnit &unit, const QList<VexoFunction> &functions,
               int reports, std::optional<bool> showError = std::nullopt,
               const QList<CardIcon> &storedIcons = {}) {
        if (!fixture.start(unit, functions, reports, showError, storedIcons))
            return false;
        navigator.push(QStringLiteral("/main"));
        context.setNavigator(&navigator);
        context.setTranslationService(&fixture.translations);
        context.setToastService(fixture.toasts.get());
        context.setConnectionBloc(fixture.connection.get());
        context.setAppBloc(fixture.app.get());
        context.setMotorEstimates(fixture.estimates.get());
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        AppContext::bind(&engine, &context);
        return true;
    }

    void stop() {
        objects.clear();
        // The delegates of views go later; they hold cards whose blocs use the core.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        context.setAppBloc(nullptr);
        context.setConnectionBloc(nullptr);
        fixture.stop();
    }

    // Creates `qml`; null with `error` set when it does not load.
    QObject *load(const QByteArray &qml) {
        QQmlComponent component(&engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/test/Stage.qml")));
        QObject *object = component.create();
        if (!object) {
            error = component.errorString();
            return nullptr;
        }
        objects.emplace_back(object);
        return object;
    }

    functiontest::Fixture fixture;
    AppNavigator navigator;
    AppContext context{nullptr};
    QQmlEngine engine;
    std::vector<std::unique_ptr<QObject>> objects;
    QString error;
};

} // namespace uitest
