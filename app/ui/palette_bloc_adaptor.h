#pragma once

// PaletteBloc as QML sees it: its state (the current palette) as a gadget,
// and the palette choice of the theme screen as an invokable.

#include "theme/palette_bloc.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PaletteBlocAdaptor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("PaletteBloc belongs to the application: use AppContext.paletteBloc")
    Q_PROPERTY(PaletteState state READ state NOTIFY stateChanged)

public:
    // `bloc` outlives the adaptor.
    explicit PaletteBlocAdaptor(PaletteBloc &bloc, QObject *parent = nullptr);

    PaletteBloc &bloc() const noexcept { return m_bloc; }
    const PaletteState &state() const noexcept { return m_bloc.state(); }

    // Adds PaletteChanged for a variant by its stored name ("TavorGold");
    // an unknown name changes nothing.
    Q_INVOKABLE void paletteChanged(const QString &variantName);

Q_SIGNALS:
    void stateChanged();

private:
    PaletteBloc &m_bloc;
};
