/*
 * Turns a palette variant into the bloc's state and writes the choice back to the preferences. The
 * public constructors both delegate to one private constructor, which picks the preferences
 * object: either a caller's borrowed one, or an owned adapter over the repository. That
 * constructor starts from the initial state and at once adds a PaletteChanged for the stored
 * variant. changePalette turns a name into a variant and adds the same event. onEvent builds the
 * palette from the variant and the system theme source, emits it, then starts the save without
 * waiting for it.
 */
#include "theme/palette_bloc.h"

#include "repositories/preferences_repository.h"
#include "utils/guarded.h"
#include "utils/log_categories.h"

#include <QDebug>

#include <exception>

// Exceptions from AppPalette::fromVariant pass straight through to the caller; onEvent is the
// caller that catches them.
PaletteState PaletteState::fromVariant(AppPaletteVariant variant, const SystemThemeSource &system) {
    return {AppPalette::fromVariant(variant, system)};
}

namespace {

// Forwards both calls to the repository unchanged. It holds only a reference, so the repository
// must outlive the bloc that owns this adapter.
class RepositoryPalettePreferences final : public PalettePreferences {
public:
    explicit RepositoryPalettePreferences(PreferencesRepository &repository)
        : m_repository(repository) {}

    AppPaletteVariant getPaletteVariant() override { return m_repository.getPaletteVariant(); }
    QCoro::Task<> savePalette(AppPaletteVariant variant) override {
        return m_repository.savePalette(variant);
    }

private:
    PreferencesRepository &m_repository;
};

} // namespace

// Wraps the repository in an adapter the bloc owns, and passes nullptr as the borrowed object so
// the private constructor falls back to the owned one.
PaletteBloc::PaletteBloc(PreferencesRepository &preferences, const SystemThemeSource &system,
                         QObject *parent)
    : PaletteBloc(std::make_unique<RepositoryPalettePreferences>(preferences), nullptr, system,
                  parent) {}

// Owns nothing: m_ownedPreferences stays empty and the caller keeps ownership of the preferences.
PaletteBloc::PaletteBloc(PalettePreferences &preferences, const SystemThemeSource &system,
                         QObject *parent)
    : PaletteBloc(nullptr, &preferences, system, parent) {}

// m_ownedPreferences is declared before m_preferences, so the pointer is already moved in when the
// reference binds to *m_ownedPreferences. Swapping the two fields would bind the reference through
// an empty pointer. Every caller passes exactly one of owned or borrowed.
PaletteBloc::PaletteBloc(std::unique_ptr<PalettePreferences> owned, PalettePreferences *borrowed,
                         const SystemThemeSource &system, QObject *parent)
    : Bloc(PaletteState::initial(), parent)
    , m_ownedPreferences(std::move(owned))
    , m_preferences(borrowed != nullptr ? *borrowed : *m_ownedPreferences)
    , m_system(system) {
    setDiagnosticName("PaletteBloc");
    // A stored choice that cannot be read leaves the first palette in place.
    guarded::run("PaletteBloc start",
                 [this] { add(PaletteChanged{m_preferences.getPaletteVariant()}); });
}

PaletteBloc::~PaletteBloc() = default;

// An unknown name only logs a warning and adds no event, so both the state and the stored choice
// stay as they were.
void PaletteBloc::changePalette(const QString &variantName) {
    if (const std::optional<AppPaletteVariant> variant = appPaletteVariantFromName(variantName))
        add(PaletteChanged{*variant});
    else
        qCWarning(lcUi).noquote() << "PaletteBloc: no palette is called" << variantName;
}

// PaletteEvent holds only PaletteChanged, so std::get always finds that alternative here.
QCoro::Task<> PaletteBloc::onEvent(PaletteEvent event) {
    const AppPaletteVariant variant = std::get<PaletteChanged>(event).variant;
    PaletteState next = PaletteState::initial();
    try {
        next = PaletteState::fromVariant(variant, m_system);
    } catch (...) {
        // The first palette stands in for one that cannot be built.
        guarded::report("PaletteBloc palette", std::current_exception());
    }
    // Emitted before the save starts, so screens redraw even if the write later fails. The variant
    // saved is the one requested, even when the initial palette stood in for it.
    emitState(std::move(next));
    // Not waited for; a failed write is printed by the guarded zone.
    guarded::start("PaletteBloc savePalette", m_preferences.savePalette(variant));
    co_return;
}
