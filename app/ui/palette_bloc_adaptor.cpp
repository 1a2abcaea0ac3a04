/*
 * Forwards palette choices to a PaletteBloc it does not own and relays that bloc's state changes
 * to QML.
 */
#include "palette_bloc_adaptor.h"

PaletteBlocAdaptor::PaletteBlocAdaptor(PaletteBloc &bloc, QObject *parent)
    : QObject(parent)
    , m_bloc(bloc) {
    connect(&bloc, &BlocBase::stateChanged, this, &PaletteBlocAdaptor::stateChanged);
}

void PaletteBlocAdaptor::paletteChanged(const QString &variantName) {
    m_bloc.changePalette(variantName);
}
