/*
 * Registers the four bundled Roboto faces from the resources and makes Roboto the application
 * font's family, keeping the rest of the default font.
 */
#include "application_font.h"

#include "utils/log_categories.h"

#include <QDebug>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace applicationfont {

bool install() {
    // The static initialiser runs once per process: later calls register nothing new, re-apply the
    // family and return the first result.
    static const bool loaded = [] {
        bool ok = true;
        for (const char *face : {"Light", "Regular", "Medium", "Bold"}) {
            const QString path =
                QStringLiteral(":/fenwa/fonts/Roboto-%1.ttf").arg(QLatin1String(face));
            if (QFontDatabase::addApplicationFont(path) < 0) {
                qCWarning(lcUi).noquote() << "Cannot load the application font" << path;
                ok = false;
            }
        }
        return ok;
    }();
    QFont font = QGuiApplication::font();
    font.setFamilies({QString::fromLatin1(family)});
    QGuiApplication::setFont(font);
    return loaded;
}

} // namespace applicationfont
