#pragma once

// Holds the current palette and stores the user's choice. Created once by
// the composition step; the root view and every screen draw with its state.

#include "theme/app_palette.h"
#include "theme/app_palette_variant.h"
#include "theme/system_theme_source.h"
#include "utils/bloc.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <variant>

class PreferencesRepository;

struct PaletteState {
    Q_GADGET
    Q_PROPERTY(AppPalette palette MEMBER palette)

public:
    AppPalette palette;

    // The BrelvoLight palette.
    static PaletteState initial() { return {AppPalette()}; }
    // Throws when the variant cannot be built (an unknown value, or a system
    // source that fails).
    static PaletteState fromVariant(AppPaletteVariant variant, const SystemThemeSource &system);

    friend bool operator==(const PaletteState &, const PaletteState &) = default;
};

struct PaletteChanged {
    AppPaletteVariant variant;
};

using PaletteEvent = std::variant<PaletteChanged>;

// What the bloc needs of the stored preferences.
class PalettePreferences {
public:
    virtual ~PalettePreferences() = default;
    // The stored choice; `System` when nothing is stored.
    virtual AppPaletteVariant getPaletteVariant() = 0;
    // Stores the choice; the task reports the write, which nobody waits for.
    virtual QCoro::Task<> savePalette(AppPaletteVariant variant) = 0;
};

class PaletteBloc : public Bloc<PaletteState, PaletteEvent> {
    Q_OBJECT
    Q_PROPERTY(AppPalette palette READ palette NOTIFY stateChanged)

public:
    // Starts with the BrelvoLight palette and then applies the stored choice.
    // The references must outlive the bloc.
    explicit PaletteBloc(PreferencesRepository &preferences,
                         const SystemThemeSource &system = SystemThemeSource::platform(),
                         QObject *parent = nullptr);
    explicit PaletteBloc(PalettePreferences &preferences,
                         const SystemThemeSource &system = SystemThemeSource::platform(),
                         QObject *parent = nullptr);
    ~PaletteBloc() override;

    AppPalette palette() const { return state().palette; }

    // Adds PaletteChanged for a variant given by its stored name
    // ("TavorGold"); an unknown name changes nothing.
    Q_INVOKABLE void changePalette(const QString &variantName);

protected:
    QCoro::Task<> onEvent(PaletteEvent event) override;

private:
    // Uses `borrowed` when given, else `owned`.
    PaletteBloc(std::unique_ptr<PalettePreferences> owned, PalettePreferences *borrowed,
                const SystemThemeSource &system, QObject *parent);

    std::unique_ptr<PalettePreferences> m_ownedPreferences;
    PalettePreferences &m_preferences;
    const SystemThemeSource &m_system;
};
