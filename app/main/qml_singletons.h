#pragma once

// The application's two singletons, registered with the module Fenwa that
// every screen and widget imports: AppContext (what the composition step
// made) and Theme (the current palette and the styles built from it). Their
// classes belong to the QML layer below (app/ui); each engine gets one of
// each, following the context bound to it.

#include "app_context.h"
#include "theme_context.h"

#include <QObject>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

struct AppContextSingleton {
    Q_GADGET
    QML_FOREIGN(AppContext)
    QML_NAMED_ELEMENT(AppContext)
    QML_SINGLETON
};

struct ThemeSingleton {
    Q_GADGET
    QML_FOREIGN(ThemeContext)
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
};
