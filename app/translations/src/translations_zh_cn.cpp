/*
 * Provides the Simplified Chinese text for every TranslationKey as one compile-time table, built
 * the same way as the Slovak one. aboutlinks::join assembles the about markdown from text pieces
 * and the site host and paths. The entries array stores it under aboutMarkDownText beside the
 * plain strings. isCompleteTranslationTable is asserted on the array before zhCnTranslations
 * returns it.
 */
#include "translations/src/about_links.h"
#include "translations/src/translation_table.h"

namespace {

using enum TranslationKey;
using aboutlinks::privacyStatementPath;
using aboutlinks::termsOfUsePath;
using BuildSettings::websiteHost;

constexpr auto zhCnAboutText = aboutlinks::join(
    u"**隐私声明**\n\n"
    u"请在我们的[隐私声明](https://",
    websiteHost, privacyStatementPath,
    u")中了解我们如何处理您的数据。\n\n"
    u"**使用条款**\n\n"
    u"使用本应用即表示您接受我们的[使用条款](https://",
    websiteHost, termsOfUsePath,
    u")。\n\n"
    u"**关于本应用**\n\n"
    u"借助 KORVANE BRELVO 应用，您可以在家中、办公室或楼宇内控制您的 KORVANE "
    u"系统：灯光、遮阳、温控、音频、摄像头和能源，既可本地连接，也可通过 KORVANE Cloud 连接。\n\n"
    u"**开发中**\n\n"
    u"- 温度和能耗图表（将在后续版本中提供）\n"
    u"- 数字电表信息，视您所在国家而定（已支持 BE 和 NL）\n\n"
    u"**主要功能**\n\n"
    u"- 一个应用满足所有需求\n"
    u"- 可同时在 Android 和 iOS 移动设备上使用\n"
    u"- 多种颜色主题\n"
    u"- 用户可以创建自己的收藏并将其固定在仪表板上\n"
    u"- 用户可以重新排列收藏\n"
    u"- 轻松切换多个系统（位置）\n"
    u"- 能源管理（能源信息、光伏、电动车充电等；需要可选硬件）\n\n"
    u"**资源与许可**\n\n"
    u"- 图标和插图：专为本应用制作，遵循[使用条款](https://",
    websiteHost, termsOfUsePath,
    u")\n"
    u"- Qt，采用 [GNU LGPL v3](https://www.gnu.org/licenses/lgpl-3.0.html) 许可\n"
    u"- QCoro，采用 [MIT 许可证](https://opensource.org/licenses/MIT)\n");

// Keys are the unqualified TranslationKey names brought in by the using enum, and each maps to one
// UTF-16 literal. The about entry takes aboutlinks::view of zhCnAboutText, which has static
// storage, so the view never outlives its data. Some entries end in characters that belong to the
// stored text: the terms prefix ends in a space and the installation PIN prompt in a full-width
// colon.
constexpr TranslationEntry zhCnEntries[] = {
    {setupWelcomeTitle, u"欢迎！"},
    {setupWelcomeText,
     u"欢迎使用 KORVANE BRELVO 应用。您可以通过移动设备控制家中、办公室或楼宇内的 KORVANE "
     u"系统。如果您还没有系统或账户，可以先试用演示版。"},
    {setupWelcomeDemoButton, u"试用演示版"},
    {setupNextButton, u"下一步"},
    {setupLocalCloudTitle, u"您是否拥有已激活的 KORVANE Cloud 账户？"},
    {setupLocalCloudText, u"KORVANE Cloud 可让您的移动设备与 KORVANE 系统之间的连接设置简单快捷。"},
    {setupLocalCloudLocalButton, u"我有本地系统。"},
    {setupLocalCloudCloudButton, u"使用 KORVANE Cloud 登录"},
    {setupLocalSignInTitle, u"连接到您的本地 KORVANE 系统"},
    {setupLocalSignInIpAddressLabel, u"IP 地址："},
    {setupLocalSignInIpAddressRequiredError, u"请输入 IP 地址。"},
    {setupLocalSignInConnectButton, u"连接"},
    {setupLocalConfigurationsFetchException, u"无法连接到中央控制器。"},
    {setupLocalConfigurationFetchException, u"无法从本地中央控制器获取配置。"},
    {setupLocalConfigurationsEmptyException, u"没有可用的配置。"},
    {connectionLocalException, u"无法建立本地连接。"},
    {setupConfigurationsPickerTitle, u"请选择您的配置。"},
    {setupCompleteTitle, u"完成！"},
    {setupCompleteText, u"您的配置已保存。"},
    {setupCompleteAddAnotherButton, u"再添加一个"},
    {setupCompleteNextButton, u"完成"},
    {setupCloudSignInTitle, u"登录 KORVANE Cloud"},
    {setupCloudSignInEmailHint, u"电子邮箱"},
    {setupCloudSignInPasswordHint, u"密码"},
    {setupCloudSignInTermsConditionsPrefix, u"我已阅读并同意 "},
    {setupCloudSignInTermsConditions, u"条款和条件"},
    {setupCloudSignInEmailRequiredError, u"请输入有效的电子邮箱地址"},
    {setupCloudSignInPasswordRequiredError, u"请输入密码"},
    {setupCloudSignInButton, u"登录"},
    {setupCloudSignInInvalidCredentials, u"电子邮箱或密码无效"},
    {setupCloudSignInInvalidTos, u"请同意条款和条件"},
    {setupCloudSignInConnectionError, u"连接错误"},
    {setupCloudSignInInstallationsEmptyToast, u"未找到您账户下的系统。请联系您的系统集成商。"},
    {setupCloudSignInConfigurationsEmptyToast, u"未找到该系统的配置。请联系您的系统集成商。"},
    {setupCloudInstallationPickerTitle, u"选择您的系统"},
    {setupCloudInstallationPickerSearchHint, u"搜索"},
    {setupCloudSignInTermsConditionsLaunchException, u"无法在浏览器中打开条款和条件。"},
    {vexoSocketConnectOS, u"由于操作系统错误，无法建立连接。"},
    {vexoAmqpError, u"无法连接到 KORVANE 服务器，请检查您的网络连接。"},
    {vexoConnect, u"无法建立连接。请检查您的连接设置。"},
    {vexoFunctionCategoryUnknown, u"未知"},
    {vexoFunctionCategoryEnergy, u"能源"},
    {vexoFunctionCategoryCamera, u"摄像头"},
    {vexoFunctionCategoryAll, u"全部"},
    {vexoFunctionCategoryControl, u"控制"},
    {vexoFunctionCategorySensors, u"传感器"},
    {vexoFunctionCategoryMotors, u"电机"},
    {vexoFunctionCategoryDevices, u"设备"},
    {vexoFunctionCategoryAudio, u"音频"},
    {vexoFunctionCategoryMoods, u"情景"},
    {vexoFunctionCategoryLights, u"灯光"},
    {mainSearchStartText, u"按名称搜索。"},
    {mainSearchNoResultsText, u"无结果。"},
    {mainDashboardNoFavoritesText, u"您的收藏将显示在这里。"},
    {mainChangelogTitle, u"版本说明"},
    {vexoTarnelConfigurationHasBeenEdited, u"现有配置已在 TARNEL 中修改。正在获取并加载新配置..."},
    {functionOn, u"开"},
    {functionOff, u"关"},
    {motorPositionUp, u"上"},
    {motorPositionDown, u"下"},
    {sensorHeatUpToTargetTemp, u"制热"},
    {sensorCoolDownToTargetTemp, u"制冷"},
    {sensorVentilate, u"通风"},
    {sensorDrying, u"除湿"},
    {reportErrorDialogTitle, u"可能的错误"},
    {setupCloudCreateAccount, u"点击此处创建账户。"},
    {setupCloudLaunchBrowserLinkException, u"无法在此设备的浏览器中打开外部链接。"},
    {setupCloudForgotPassword, u"忘记密码？"},
    {reportErrorText, u"设备出现问题。请联系您的系统集成商。"},
    {mainRoomsTitle, u"房间"},
    {mainCategoriesTitle, u"类别"},
    {vexoConnectionRetrying, u"连接已断开。正在重试..."},
    {vexoFunctionCategoryThermostat, u"温控器"},
    {iosLocalNetworkPermissionsDialogTitle, u"网络权限"},
    {iosLocalNetworkPermissionsText, u"请确保您已允许此应用访问本地网络。请参阅下面的说明。"},
    {setupCloudInstallationPickerNoMoreInstallations, u"没有更多可添加的系统"},
    {settingsTitle, u"应用设置"},
    {sortingTitle, u"排序"},
    {roomSorting, u"按字母顺序排列房间"},
    {aboutTitle, u"关于"},
    {generalTitle, u"通用"},
    {themeTitle, u"主题"},
    {languageTitle, u"语言"},
    {languageSubTitle, u"选择您的语言"},
    {languageButtonTitle, u"选择"},
    {locationsTitle, u"位置"},
    {editlocationstitle, u"编辑位置"},
    {reloadButtonText, u"重新加载"},
    {saveButtonText, u"保存"},
    {deleteButtontext, u"删除"},
    {addCloudButtonText, u"添加云端系统"},
    {addLocalButtonText, u"添加本地系统"},
    {retryButtonText, u"重试"},
    {closeButtonText, u"关闭"},
    {appVersionTitle, u"应用版本"},
    {deleteLocationPopupTitle, u"删除位置？"},
    {confirmButtonText, u"确认"},
    {cancelButtonText, u"取消"},
    {deleteLocationConfirmationMessage, u"确定要删除位置"},
    {logoutPopupTitle, u"退出登录"},
    {logoutConfirmationMessage, u"确定要退出登录吗？"},
    {locationDrawerTitle, u"位置"},
    {appSettingsDrawerTitle, u"应用设置"},
    {aboutDrawerTitle, u"关于"},
    {connectionLogRetryVideoCardButton, u"连接已断开：重试"},
    {pincodeHelpText, u"请输入您的 PIN 码"},
    {pincodeHelpTextInstallation, u"请输入以下位置的 PIN 码："},
    {pincodeHelpTextFailure, u"PIN 码错误"},
    {rememberPincode, u"记住 PIN 码"},
    {aircoSpeed, u"风速"},
    {aircoMode, u"模式"},
    {aboutMarkDownText, aboutlinks::view(zhCnAboutText)},
    {vexoTarnelConfigurationInvalid, u"配置无效，请从 TARNEL 中删除该配置并新建一个。"},
    {vexoFunctionCategoryClock, u"时钟"},
    {functionStart, u"启动"},
    {functionStop, u"停止"},
    {tarnelVersionTooLow, u"请将您的系统升级到 TARNEL 4.0.1.16 或更高版本；在当前 TARNEL "
                          u"版本下，BRELVO 将无法正常工作。"},
    {searchHint, u"搜索"},
    {cardSettingsTitle, u"卡片设置"},
    {cardIconSelectionTitle, u"选择图标"},
    {settingsChangeIcon, u"更改图标"},
    {settingsAddToScene, u"添加到场景"},
};

// Fails the build when isCompleteTranslationTable rejects zhCnEntries, so this table and the
// Slovak one are held to the same compile-time check.
static_assert(isCompleteTranslationTable(zhCnEntries));

} // namespace

// Declared outside the anonymous namespace, so it is the only name in this file that other
// translation units can see.
TranslationTable zhCnTranslations() {
    // Converts the constexpr array, which lives for the whole run, to the TranslationTable that is
    // returned.
    return zhCnEntries;
}
