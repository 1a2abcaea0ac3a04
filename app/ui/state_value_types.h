#pragma once

// The application core's value types as the QML module knows them: the
// states of the state holders and what they hold, read as gadgets
// (`AppContext.appBloc.state.activeLocation.displayName`), and the enums
// they use, by name (`FunctionCategory.LIGHTS`,
// `Connection.ConnectionStatus.error`). Registered here so that the core
// itself stays free of QML. Screens read these values; they never make them.

#include "models/cloud_account.h"
#include "models/location.h"
#include "models/preferences.h"
#include "modules/app/app_state.h"
#include "modules/function/function_card_feed.h"
#include "modules/function/function_gesture.h"
#include "modules/function/function_state.h"
#include "modules/main/cameras/camera_carousel.h"
#include "modules/main/cameras/cameras_model.h"
#include "protocol/src/connection/connection_enums.h"
#include "protocol/src/connection/connection_state.h"
#include "protocol/src/models/function_category.h"
#include "protocol/src/models/function_type.h"
#include "protocol/src/models/room_section.h"
#include "protocol/src/models/vexo_function.h"
#include "services/toast_service.h"
#include "theme/palette_bloc.h"
#include "translations/src/translation_service.h"

#include <QList>
#include <QObject>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

struct AppStateForeign {
    Q_GADGET
    QML_FOREIGN(AppState)
    QML_VALUE_TYPE(appState)
};

struct LocationForeign {
    Q_GADGET
    QML_FOREIGN(Location)
    QML_VALUE_TYPE(location)
};

struct LocationListForeign {
    Q_GADGET
    QML_FOREIGN(QList<Location>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(Location)
};

struct PreferencesForeign {
    Q_GADGET
    QML_FOREIGN(Preferences)
    QML_VALUE_TYPE(preferences)
};

struct CloudAccountForeign {
    Q_GADGET
    QML_FOREIGN(CloudAccount)
    QML_VALUE_TYPE(cloudAccount)
};

struct RoomSectionForeign {
    Q_GADGET
    QML_FOREIGN(RoomSection)
    QML_VALUE_TYPE(roomSection)
};

struct RoomSectionListForeign {
    Q_GADGET
    QML_FOREIGN(QList<RoomSection>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(RoomSection)
};

struct VexoFunctionForeign {
    Q_GADGET
    QML_FOREIGN(VexoFunction)
    QML_VALUE_TYPE(vexoFunction)
};

struct ConnectionStateForeign {
    Q_GADGET
    QML_FOREIGN(ConnectionState)
    QML_VALUE_TYPE(connectionState)
};

struct PaletteStateForeign {
    Q_GADGET
    QML_FOREIGN(PaletteState)
    QML_VALUE_TYPE(paletteState)
};

struct FunctionStateForeign {
    Q_GADGET
    QML_FOREIGN(FunctionState)
    QML_VALUE_TYPE(functionState)
};

struct FunctionCardInputsForeign {
    Q_GADGET
    QML_FOREIGN(FunctionCardInputs)
    QML_VALUE_TYPE(functionCardInputs)
};

struct FunctionSheetRequestForeign {
    Q_GADGET
    QML_FOREIGN(FunctionSheetRequest)
    QML_VALUE_TYPE(functionSheetRequest)
};

struct DraggableSheetOptionsForeign {
    Q_GADGET
    QML_FOREIGN(DraggableSheetOptions)
    QML_VALUE_TYPE(draggableSheetOptions)
};

namespace FunctionCategoryForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(FunctionCategoryMeta)
QML_NAMED_ELEMENT(FunctionCategory)
} // namespace FunctionCategoryForeign

namespace FunctionTypeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(FunctionTypeMeta)
QML_NAMED_ELEMENT(FunctionType)
} // namespace FunctionTypeForeign

// The connection's enums, whose values begin in lower case: QML reads them
// through their enum's name (`Connection.ConnectionStatus.established`).
namespace ConnectionEnumsForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(ConnectionEnumsMeta)
QML_NAMED_ELEMENT(Connection)
} // namespace ConnectionEnumsForeign

// The same for the sheets: `Sheets.FunctionSheet.motor`.
namespace FunctionSheetForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(FunctionSheetMeta)
QML_NAMED_ELEMENT(Sheets)
} // namespace FunctionSheetForeign

// The services the context hands out; QML only passes them on.
struct TranslationServiceForeign {
    Q_GADGET
    QML_FOREIGN(TranslationService)
    QML_NAMED_ELEMENT(TranslationService)
    QML_UNCREATABLE("The application's translations come from AppContext.translationService")
};

struct ToastServiceForeign {
    Q_GADGET
    QML_FOREIGN(ToastService)
    QML_NAMED_ELEMENT(ToastService)
    QML_UNCREATABLE("The application's toasts come from AppContext.toastService")
};

// The cameras of the active location (AppContext.cameras) and the position
// among them that a row of camera pages shows.
struct CamerasModelForeign {
    Q_GADGET
    QML_FOREIGN(CamerasModel)
    QML_NAMED_ELEMENT(CamerasModel)
    QML_UNCREATABLE("The cameras come from AppContext.cameras")
};

struct CameraCarouselForeign {
    Q_GADGET
    QML_FOREIGN(CameraCarousel)
    QML_NAMED_ELEMENT(CameraCarousel)
};
