/*
 * Connects the rooms and categories tabs to AppBloc and the translation service.
 * componentComplete() finds the AppContext and calls start(). start() reads the stored room
 * sorting, listens to later sorting changes only when followsRoomSorting is set, and bumps the
 * revision on each locale change. The shown-tab methods report a room or category to the bloc when
 * its reporter allows. The naming methods return empty text without a translation service.
 */
#include "group_tabs_adaptor.h"

#include "app_context.h"

#include "models/function_category_translate.h"
#include "modules/app/app_bloc.h"
#include "repositories/preferences_repository.h"
#include "translations/src/translation_service.h"

#include <QVariantMap>

GroupTabsAdaptor::GroupTabsAdaptor(QObject *parent)
    : QObject(parent) {}

void GroupTabsAdaptor::componentComplete() {
    AppContext *context = AppContext::of(this);
    // Without a context or bloc the adaptor stays idle: reports are dropped and translated names
    // are empty.
    if (context && context->appBloc())
        start(*context->appBloc(), context->translationService());
}

void GroupTabsAdaptor::start(AppBloc &appBloc, TranslationService *translations) {
    m_appBloc = &appBloc;
    m_translations = translations;
    // The stored preference gives the first value, before any later change is heard.
    setAlphabetical(appBloc.preferencesRepository().get().roomSortingOptions ==
                    RoomSortingOptions::alphabetical);
    // Read only here, so followsRoomSorting must be set before componentComplete(); setting it
    // later starts no listening.
    if (m_followsRoomSorting) {
        appBloc.roomSort().listen(this,
                                  [this](bool alphabetical) { setAlphabetical(alphabetical); });
    }
    if (m_translations) {
        connect(m_translations, &TranslationService::localeChanged, this, [this] {
            // The title functions ignore the revision; passing it only makes QML bindings evaluate
            // again after a language change.
            ++m_revision;
            Q_EMIT revisionChanged();
        });
    }
}

void GroupTabsAdaptor::setAlphabetical(bool alphabetical) {
    if (m_alphabetical == alphabetical)
        return;
    m_alphabetical = alphabetical;
    Q_EMIT alphabeticalChanged();
}

void GroupTabsAdaptor::roomShown(const QString &room) {
    // The room reporter decides whether this room is reported again, so a repeated call need not
    // reach the bloc.
    if (m_appBloc && m_rooms.shouldReport(room))
        m_appBloc->add(AppRoomScreenChanged{room});
}

void GroupTabsAdaptor::categoryShown(FunctionCategory category) {
    if (m_appBloc && m_categories.shouldReport(category))
        m_appBloc->add(AppCategoriesScreenChanged{category});
}

QString GroupTabsAdaptor::categoryName(FunctionCategory category, int) const {
    return m_translations ? translate(category, *m_translations) : QString();
}

QString GroupTabsAdaptor::categoryTitle(FunctionCategory category, int) const {
    return m_translations ? grouptabs::categorySectionTitle(category, *m_translations) : QString();
}

QString GroupTabsAdaptor::categoryGlyph(FunctionCategory category) const {
    // The glyph becomes a one-character string from a single UTF-16 code unit.
    return QString(QChar(grouptabs::categoryGlyph(category)));
}

QString GroupTabsAdaptor::roomTitle(const QString &room) const {
    return grouptabs::roomSectionTitle(room);
}

QStringList GroupTabsAdaptor::categoryNames(const QVariantList &categories, int) const {
    QStringList names;
    for (const QVariant &category : categories)
        names.append(categoryName(FunctionCategory(category.toInt())));
    return names;
}

namespace {

QVariantMap tableRow(const QString &icon, const QString &title) {
    return {{QStringLiteral("icon"), icon}, {QStringLiteral("title"), title}};
}

} // namespace

QVariantList GroupTabsAdaptor::roomRows(const QStringList &rooms) const {
    QVariantList rows;
    for (const QString &room : rooms)
        rows.append(tableRow(QString(), room));
    return rows;
}

QVariantList GroupTabsAdaptor::categoryRows(const QVariantList &categories, int) const {
    QVariantList rows;
    for (const QVariant &value : categories) {
        const auto category = FunctionCategory(value.toInt());
        // A category row pairs its glyph with its translated name, which is empty without
        // translations.
        rows.append(tableRow(categoryGlyph(category), categoryName(category)));
    }
    return rows;
}
