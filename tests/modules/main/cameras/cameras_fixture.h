/*
 * Builds the test setup for the camera tests. The inline helpers make camera and light functions
 * and local locations. Fixture opens the real store, saves the locations, then creates
 * ConnectionBloc, ToastService, AppBloc and CamerasBloc in that order, because each later one
 * takes references to the earlier ones. stop() destroys them in reverse, cameras first, and closes
 * the store. Call start() before touching app or cameras; after stop(), start() can be called
 * again.
 */
#pragma once

// What the cameras run against in these tests: the real store in a
// temporary directory, AppBloc and ConnectionBloc on the stored locations,
// and the application's CamerasBloc beside them.

#include "modules/app/app_bloc.h"
#include "modules/main/cameras/cameras_bloc.h"
#include "protocol/src/connection/connection_bloc.h"
#include "services/toast_service.h"
#include "translations/src/translation_service.h"

#include "support/app_store.h"
#include "support/wait_for_task.h"

#include <QTest>

#include <memory>

namespace camerastest {

// The address uses the type number of FunctionType::CAMERA and `load` as its last part. The
// camera's username and password are fixed to the ones tst_camera_cards starts its fake cameras
// with, so digest authentication succeeds. `key` becomes the config key that the grid's cells are
// named by.
inline VexoFunction cameraFunction(const QString &name, int load, int key, const QString &url,
                                   int videocodec = 0, int cloudport = -1,
                                   const QString &room = QStringLiteral("Hall")) {
    VexoFunction function;
    function.name = name;
    function.room = room;
    function.vexoFunctionCategory = FunctionCategory::CAMERA;
    function.vexoFunctionType = FunctionType::CAMERA;
    function.passWordProtectedInt = 0;
    function.address = VexoAddress{1, functionTypeNumber(FunctionType::CAMERA), load};
    CameraConfig config;
    config.key = key;
    config.url = url;
    config.name = name;
    config.username = QStringLiteral("cam-user");
    config.password = QStringLiteral("pw-S3cret");
    config.videocodec = videocodec;
    config.cloudport = cloudport;
    function.cameraConfig = config;
    return function;
}

// Builds the same kind of address as cameraFunction but with the relay type number. A light and a
// camera with the same `load` therefore still have different addresses.
inline VexoFunction lightFunction(const QString &name, int load) {
    VexoFunction function;
    function.name = name;
    function.room = QStringLiteral("Hall");
    function.vexoFunctionCategory = FunctionCategory::LIGHTS;
    function.vexoFunctionType = FunctionType::RELAY;
    function.passWordProtectedInt = 0;
    function.address = VexoAddress{1, functionTypeNumber(FunctionType::RELAY), load};
    return function;
}

// A location on the local network at `host`.
inline Location localLocation(qint64 id, const QString &host, const QList<VexoFunction> &functions,
                              const QDateTime &lastUsed = QDateTime::currentDateTimeUtc()) {
    // Both lastUsed and tarnelXmlConfigParsed take `lastUsed`. Giving one location an earlier
    // value decides which location AppBloc makes active.
    Location location;
    location.id = id;
    location.name = QStringLiteral("Location %1").arg(id);
    location.lastUsed = lastUsed;
    location.tarnelXmlConfigParsed = lastUsed;
    location.functions = functions;
    location.localConnectionOptions =
        LocalConnectionOptions{host, QDateTime::currentDateTimeUtc(), QStringLiteral("1")};
    return location;
}

// Owns the blocs under test through unique_ptrs so that stop() can destroy them in a fixed order.
// The store and translations live as long as the fixture.
class Fixture {
public:
    // Stores `locations` (the most recently used one becomes active), starts
    // AppBloc on them and CamerasBloc beside it, and waits until both have
    // read the active location.
    bool start(const QList<Location> &locations, CloudBrokerSettings broker = {},
               ConnectionBlocTiming timing = {}) {
        // On failure start() returns false before anything is created, so app and cameras stay
        // null.
        if (!store.open())
            return false;
        testsupport::waitForTask(store.location().saveAll(locations));
        connection = std::make_unique<ConnectionBloc>(std::move(broker), nullptr, timing);
        toasts = std::make_unique<ToastService>();
        AppRepositories repositories{
            store.preferences(),    store.location(), store.cloudAccount(), store.buildNo(),
            store.statusMessages(), store.pincodes(), store.cardIcon()};
        app = std::make_unique<AppBloc>(repositories, *connection, CardIconCatalogue(), *toasts,
                                        translations);
        cameras = std::make_unique<CamerasBloc>(*app, *connection);
        // Returns true at once for an empty list. Otherwise it waits up to 5 s for AppBloc to pick
        // an active location and returns false on timeout.
        return QTest::qWaitFor(
            [&] { return locations.isEmpty() || bool(app->state().activeLocation); }, 5000);
    }

    void stop() {
        cameras.reset();
        app.reset();
        connection.reset();
        toasts.reset();
        store.close();
    }

    // The names of the cameras CamerasBloc holds, in order.
    QStringList cameraNames() const {
        QStringList names;
        for (const Camera &camera : cameras->state().cameras)
            names.append(camera.name);
        return names;
    }

    testsupport::AppStore store;
    TranslationService translations;
    // Created anew in each start() and passed to AppBloc by reference, so it is reset only after
    // app in stop().
    std::unique_ptr<ToastService> toasts;
    std::unique_ptr<ConnectionBloc> connection;
    std::unique_ptr<AppBloc> app;
    std::unique_ptr<CamerasBloc> cameras;
};

} // namespace camerastest
