/*
 * Provides the Russian user-interface strings as a TranslationTable. The about screen's markdown
 * is produced at compile time by aboutlinks::join, which splices websiteHost, privacyStatementPath
 * and termsOfUsePath between literal fragments. It reaches the table as aboutMarkDownText through
 * aboutlinks::view. All other keys take plain UTF-16 literals in ruRuEntries, and a static_assert
 * runs isCompleteTranslationTable over them during compilation. Apart from ruRuTranslations,
 * everything here has internal linkage through the anonymous namespace.
 */
#include "translations/src/about_links.h"
#include "translations/src/translation_table.h"

namespace {

using enum TranslationKey;
using aboutlinks::privacyStatementPath;
using aboutlinks::termsOfUsePath;
using BuildSettings::websiteHost;

constexpr auto ruRuAboutText = aboutlinks::join(
    u"**Заявление о конфиденциальности**\n\n"
    u"О том, как мы обрабатываем ваши данные, читайте в нашем [заявлении о "
    u"конфиденциальности](https://",
    websiteHost, privacyStatementPath,
    u").\n\n"
    u"**Условия использования**\n\n"
    u"Используя это приложение, вы принимаете наши [условия использования](https://",
    websiteHost, termsOfUsePath,
    u").\n\n"
    u"**О приложении**\n\n"
    u"С приложением KORVANE BRELVO вы управляете своей системой KORVANE дома, в офисе или в "
    u"здании: освещением, шторами, климатом, аудио, камерами и энергией, локально или через "
    u"KORVANE Cloud.\n\n"
    u"**В разработке**\n\n"
    u"- Графики температуры и энергии (в будущей версии)\n"
    u"- Данные цифрового счётчика энергии, в зависимости от страны (уже поддерживается для BE и "
    u"NL)\n\n"
    u"**Основные возможности**\n\n"
    u"- Одно приложение для всего\n"
    u"- Работает одновременно на мобильных устройствах Android и iOS\n"
    u"- Несколько цветовых тем\n"
    u"- Пользователи создают своё избранное и закрепляют его на главном экране\n"
    u"- Пользователь может менять порядок избранного\n"
    u"- Простое переключение между несколькими системами (объектами)\n"
    u"- Управление энергией (данные об энергии, солнечные панели, зарядка электромобилей...; "
    u"требуется дополнительное оборудование)\n\n"
    u"**Ресурсы и лицензии**\n\n"
    u"- Значки и иллюстрации: созданы для этого приложения, согласно [условиям "
    u"использования](https://",
    websiteHost, termsOfUsePath,
    u")\n"
    u"- Qt, по лицензии [GNU LGPL v3](https://www.gnu.org/licenses/lgpl-3.0.html)\n"
    u"- QCoro, по [лицензии MIT](https://opensource.org/licenses/MIT)\n");

// Associates each TranslationKey with its Russian text, in the same key sequence as the Dutch and
// Polish tables. Adjacent u"" literals concatenate, so a message spread over lines is one string.
// The trailing space in pieces like "Обратитесь к своему системному " is the only separator before
// the next word. The prefix for setupCloudSignInTermsConditionsPrefix likewise ends with a stored
// space. The array is constexpr so the assertion below can inspect it at compile time. It has
// static storage duration, so data reached through the returned table outlives every caller.
constexpr TranslationEntry ruRuEntries[] = {
    {setupWelcomeTitle, u"Добро пожаловать!"},
    {setupWelcomeText, u"Добро пожаловать в приложение KORVANE BRELVO. С мобильного устройства вы "
                       u"можете управлять своей системой KORVANE дома, в офисе или в здании. "
                       u"Попробуйте демоверсию, если у вас ещё нет системы или учётной записи."},
    {setupWelcomeDemoButton, u"Попробовать демоверсию"},
    {setupNextButton, u"Далее"},
    {setupLocalCloudTitle, u"У вас есть активная учётная запись KORVANE Cloud?"},
    {setupLocalCloudText, u"KORVANE Cloud обеспечивает простую и быструю настройку подключения "
                          u"между вашими мобильными устройствами и системой KORVANE."},
    {setupLocalCloudLocalButton, u"У меня локальная система."},
    {setupLocalCloudCloudButton, u"Войти через KORVANE Cloud"},
    {setupLocalSignInTitle, u"Подключение к локальной системе KORVANE"},
    {setupLocalSignInIpAddressLabel, u"IP-адрес:"},
    {setupLocalSignInIpAddressRequiredError, u"Введите IP-адрес."},
    {setupLocalSignInConnectButton, u"Подключиться"},
    {setupLocalConfigurationsFetchException, u"Не удаётся подключиться к центральному блоку."},
    {setupLocalConfigurationFetchException,
     u"Не удалось получить конфигурацию с локального центрального блока."},
    {setupLocalConfigurationsEmptyException, u"Нет доступных конфигураций."},
    {connectionLocalException, u"Не удалось установить локальное подключение."},
    {setupConfigurationsPickerTitle, u"Выберите конфигурацию."},
    {setupCompleteTitle, u"Готово!"},
    {setupCompleteText, u"Ваша конфигурация сохранена."},
    {setupCompleteAddAnotherButton, u"Добавить ещё"},
    {setupCompleteNextButton, u"Завершить"},
    {setupCloudSignInTitle, u"Вход в KORVANE Cloud"},
    {setupCloudSignInEmailHint, u"эл. почта"},
    {setupCloudSignInPasswordHint, u"пароль"},
    {setupCloudSignInTermsConditionsPrefix, u"Я прочитал(а) и принимаю "},
    {setupCloudSignInTermsConditions, u"условия использования"},
    {setupCloudSignInEmailRequiredError, u"Требуется действительный адрес эл. почты"},
    {setupCloudSignInPasswordRequiredError, u"Требуется пароль"},
    {setupCloudSignInButton, u"Войти"},
    {setupCloudSignInInvalidCredentials, u"Неверный адрес эл. почты или пароль"},
    {setupCloudSignInInvalidTos, u"Необходимо принять условия использования"},
    {setupCloudSignInConnectionError, u"Ошибка подключения"},
    {setupCloudSignInInstallationsEmptyToast,
     u"Для вашей учётной записи не найдено ни одной системы. Обратитесь к своему системному "
     u"интегратору."},
    {setupCloudSignInConfigurationsEmptyToast,
     u"Для выбранной системы не найдено ни одной конфигурации. Обратитесь к своему системному "
     u"интегратору."},
    {setupCloudInstallationPickerTitle, u"Выберите систему"},
    {setupCloudInstallationPickerSearchHint, u"Поиск"},
    {setupCloudSignInTermsConditionsLaunchException,
     u"Не удалось открыть условия использования в браузере."},
    {vexoSocketConnectOS, u"Не удалось установить подключение из-за ошибки операционной системы."},
    {vexoAmqpError, u"Не удаётся подключиться к серверам KORVANE, проверьте подключение."},
    {vexoConnect, u"Не удалось установить подключение. Проверьте параметры подключения."},
    {vexoFunctionCategoryUnknown, u"Неизвестно"},
    {vexoFunctionCategoryEnergy, u"Энергия"},
    {vexoFunctionCategoryCamera, u"Камера"},
    {vexoFunctionCategoryAll, u"Все"},
    {vexoFunctionCategoryControl, u"Управление"},
    {vexoFunctionCategorySensors, u"Датчики"},
    {vexoFunctionCategoryMotors, u"Приводы"},
    {vexoFunctionCategoryDevices, u"Устройства"},
    {vexoFunctionCategoryAudio, u"Аудио"},
    {vexoFunctionCategoryMoods, u"Сценарии"},
    {vexoFunctionCategoryLights, u"Освещение"},
    {mainSearchStartText, u"Поиск по названию."},
    {mainSearchNoResultsText, u"Ничего не найдено."},
    {mainDashboardNoFavoritesText, u"Здесь будет отображаться ваше избранное."},
    {mainChangelogTitle, u"Примечания к выпуску"},
    {vexoTarnelConfigurationHasBeenEdited, u"Существующая конфигурация была изменена в TARNEL. "
                                           u"Получение и загрузка новой конфигурации..."},
    {functionOn, u"ВКЛ"},
    {functionOff, u"ВЫКЛ"},
    {motorPositionUp, u"Вверх"},
    {motorPositionDown, u"Вниз"},
    {sensorHeatUpToTargetTemp, u"Нагрев"},
    {sensorCoolDownToTargetTemp, u"Охлаждение"},
    {sensorVentilate, u"Проветривание"},
    {sensorDrying, u"Осушение"},
    {reportErrorDialogTitle, u"Возможная ошибка"},
    {setupCloudCreateAccount, u"Нажмите здесь, чтобы создать учётную запись."},
    {setupCloudLaunchBrowserLinkException,
     u"Не удалось открыть внешнюю ссылку в браузере этого устройства."},
    {setupCloudForgotPassword, u"Забыли пароль?"},
    {reportErrorText, u"С устройством что-то не так. Обратитесь к своему системному интегратору."},
    {mainRoomsTitle, u"Комнаты"},
    {mainCategoriesTitle, u"Категории"},
    {vexoConnectionRetrying, u"Соединение потеряно. Повторная попытка..."},
    {vexoFunctionCategoryThermostat, u"Термостаты"},
    {iosLocalNetworkPermissionsDialogTitle, u"Сетевые разрешения"},
    {iosLocalNetworkPermissionsText,
     u"Убедитесь, что вы разрешили этому приложению доступ к локальной сети. См. инструкции ниже."},
    {setupCloudInstallationPickerNoMoreInstallations, u"Больше нет систем для добавления"},
    {settingsTitle, u"Настройки приложения"},
    {sortingTitle, u"Сортировка"},
    {roomSorting, u"Сортировка комнат по алфавиту"},
    {aboutTitle, u"О приложении"},
    {generalTitle, u"Общие"},
    {themeTitle, u"Тема"},
    {languageTitle, u"Язык"},
    {languageSubTitle, u"Выберите язык"},
    {languageButtonTitle, u"Выбрать"},
    {locationsTitle, u"Объекты"},
    {editlocationstitle, u"Редактировать объекты"},
    {reloadButtonText, u"Обновить"},
    {saveButtonText, u"Сохранить"},
    {deleteButtontext, u"Удалить"},
    {addCloudButtonText, u"Добавить облачную систему"},
    {addLocalButtonText, u"Добавить локальную систему"},
    {retryButtonText, u"Повторить"},
    {closeButtonText, u"Закрыть"},
    {appVersionTitle, u"Версия приложения"},
    {deleteLocationPopupTitle, u"Удалить объект?"},
    {confirmButtonText, u"Подтвердить"},
    {cancelButtonText, u"Отмена"},
    {deleteLocationConfirmationMessage, u"Вы уверены, что хотите удалить объект"},
    {logoutPopupTitle, u"Выйти"},
    {logoutConfirmationMessage, u"Вы уверены, что хотите выйти?"},
    {locationDrawerTitle, u"Объекты"},
    {appSettingsDrawerTitle, u"Настройки приложения"},
    {aboutDrawerTitle, u"О приложении"},
    {connectionLogRetryVideoCardButton, u"Соединение потеряно: повторить"},
    {pincodeHelpText, u"Введите PIN-код"},
    {pincodeHelpTextInstallation, u"Введите PIN-код для:"},
    {pincodeHelpTextFailure, u"Неверный PIN-код"},
    {rememberPincode, u"Запомнить PIN-код"},
    {aircoSpeed, u"Скорость"},
    {aircoMode, u"Режим"},
    {aboutMarkDownText, aboutlinks::view(ruRuAboutText)},
    {vexoTarnelConfigurationInvalid,
     u"Недопустимая конфигурация, удалите конфигурацию из TARNEL и создайте новую."},
    {vexoFunctionCategoryClock, u"Часы"},
    {functionStart, u"ПУСК"},
    {functionStop, u"СТОП"},
    {tarnelVersionTooLow, u"Обновите систему до TARNEL версии 4.0.1.16 или выше; с текущей версией "
                          u"TARNEL приложение BRELVO не будет работать правильно."},
    {searchHint, u"Поиск"},
    {cardSettingsTitle, u"Настройки карточки"},
    {cardIconSelectionTitle, u"Выберите значок"},
    {settingsChangeIcon, u"Изменить значок"},
    {settingsAddToScene, u"Добавить в сцену"},
};

// Runs isCompleteTranslationTable on ruRuEntries while compiling. A false result halts the build
// here, so any table defect that predicate detects never reaches a running app.
static_assert(isCompleteTranslationTable(ruRuEntries));

} // namespace

// Only externally linked function of the file; the Russian strings are reachable elsewhere solely
// through it.
TranslationTable ruRuTranslations() {
    // Converts the static array to TranslationTable on return. Each call therefore yields a table
    // over the same program-lifetime data.
    return ruRuEntries;
}
