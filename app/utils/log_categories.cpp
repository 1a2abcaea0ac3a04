/*
 * Defines each of the client's seven logging categories, all under the fenwa prefix.
 */
#include "utils/log_categories.h"

Q_LOGGING_CATEGORY(lcConnection, "fenwa.connection")
Q_LOGGING_CATEGORY(lcReports, "fenwa.reports")
Q_LOGGING_CATEGORY(lcCloud, "fenwa.cloud")
Q_LOGGING_CATEGORY(lcStore, "fenwa.store")
Q_LOGGING_CATEGORY(lcCamera, "fenwa.camera")
Q_LOGGING_CATEGORY(lcUi, "fenwa.ui")
Q_LOGGING_CATEGORY(lcGuarded, "fenwa.guarded")
