/*
 * Holds the client's release notes as a constant table of raw rows, turns it once into a map keyed
 * by build number, and takes the current build from that map. buildVersioning converts each row's
 * version and change texts from UTF-8 into a VersionInfo. versioning keeps the converted map in a
 * function-local static, so the conversion runs on the first call only. currentBuildNo caches the
 * largest key on top of that. A release is added by appending a row whose build number is larger
 * than every other, and that build then becomes the current build.
 */
#include "data/changelog.h"

namespace {

// One row of the release table, kept as plain C strings and converted to Qt strings only when the
// map is built.
struct Entry {
    // Becomes the map key; the rows need not be consecutive, as 38 is followed by 48.
    int build;
    // Several builds may share one version, as 21 and 22 both show 1.0.2, so only the build number
    // identifies a release.
    const char *version;
    // The change lines in the order they are shown; a row may have one or several.
    std::initializer_list<const char *> changes;
};

// Its only shown caller is the static initialiser in versioning, so the conversion runs once per
// process. The map's order comes from its sorted keys, not from the array's order.
QMap<int, VersionInfo> buildVersioning() {
    // Release notes as they were shipped with each build. Builds that never
    // reached users have no entry.
    static const Entry entries[] = {
        {20,
         "1.0.1",
         {"Temperature rounding on cards.", "Motor start percentage fix.",
          "Demo version now has favorites by default."}},
        {21,
         "1.0.2",
         {"Added changelog.", "Better search results", "Fix demo version favorites.",
          "Rounded temperate values on detail view."}},
        {22, "1.0.2", {"Automatic deployments."}},
        {23, "1.0.3", {"Faster start-up when the central unit cannot be reached."}},
        {24, "1.0.4", {"Shutters show their position while moving."}},
        {25, "1.0.5", {"Fixed the room order on the rooms tab."}},
        {26, "1.0.6", {"Added PIN code protection for functions."}},
        {27, "1.0.7", {"A function stays unlocked for one minute after its PIN code is entered."}},
        {28, "1.0.8", {"Better reconnecting when the network comes back."}},
        {29, "1.0.9", {"Search also finds functions by room name."}},
        {30,
         "1.0.10",
         {"Added the thermostat setpoint control.", "Fixed the unit shown on sensor cards."}},
        {31, "1.0.11", {"Added the colour picker for RGB lights."}},
        {32, "1.0.12", {"Added the control for tunable white lights."}},
        {33, "1.0.13", {"Fixed moods not showing as active."}},
        {34, "1.0.14", {"Added the categories tab."}},
        {35, "1.0.15", {"Clearer messages when the connection fails."}},
        {36, "1.0.16", {"Fixed the order of favorites after a restart."}},
        {37, "1.0.17", {"Added cloud sign-in."}},
        {38, "1.0.18", {"Choose the installation after signing in to the cloud."}},
        {48, "1.0.28", {"Operate your installation from anywhere through the cloud."}},
        {49, "1.0.29", {"Fixed cloud sign-in with capital letters in the e-mail address."}},
        {50,
         "1.0.30",
         {"Added more than one location: switch between installations on the dashboard."}},
        {51, "1.0.31", {"Added the location editor."}},
        {52, "1.0.31", {"Fixed a changed location name not being saved."}},
        {53, "1.0.32", {"Added IP cameras with JPEG snapshots."}},
        {54, "1.0.33", {"Added MJPEG camera streams."}},
        {55, "1.0.34", {"Cameras protected with a password now work."}},
        {56, "1.0.35", {"Added the full screen camera view."}},
        {57, "1.0.36", {"Added the cameras tab."}},
        {59, "1.0.38", {"Added audio zones: source, volume and presets."}},
        {61, "1.0.40", {"Added the ventilation control."}},
        {63, "1.0.42", {"Added colour themes."}},
        {64, "1.0.43", {"Added a dark theme."}},
        {65, "1.0.44", {"The system theme follows the light or dark setting of Windows."}},
        {66, "1.0.45", {"Added the language setting."}},
        {67, "1.0.46", {"Improved translations."}},
        {68, "1.0.47", {"Added custom card icons."}},
        {69, "1.0.48", {"More card icons to choose from."}},
        {70, "1.0.49", {"Card icons follow the state of the function."}},
        {71, "1.0.51", {"Added status messages about the service."}},
        {72, "1.0.52", {"Reorder favorites by dragging them."}},
        {73, "1.0.53", {"Fixed the dashboard scrolling while reordering."}},
        {74, "1.0.54", {"Added the room section filter."}},
        {75, "1.0.55", {"Added the setting for alphabetical room sorting."}},
        {76, "1.0.56", {"The motor sheet shows when wind protection is on."}},
        {77, "1.0.57", {"Added the auto protection switch for motors."}},
        {78, "1.0.58", {"Fixed the error badge on function cards."}},
        {79, "1.0.59", {"Read-only functions open an information sheet."}},
        {80, "1.0.60", {"New configurations are downloaded automatically."}},
        {81, "1.0.61", {"Fixed the configuration update check for cloud locations."}},
        {82, "1.0.62", {"Added RTSP camera streams."}},
        {83, "1.0.63", {"Fixed camera streams not restarting after an error."}},
        {84, "1.0.64", {"Better connection checks on slow networks."}},
        {85, "1.0.65", {"Updated the demo installation."}},
        {86, "1.0.66", {"Fixed the PIN code sheet on small windows."}},
        {88, "1.0.68", {"The thermostat sheet shows the climate mode and the fan speed."}},
        {89, "1.0.69", {"Added the day, night and eco presets."}},
        {90, "1.0.70", {"Fixed sensor values with decimals."}},
        {91, "1.0.71", {"Added the about screen."}},
        {92, "1.0.72", {"Faster loading of large configurations."}},
        {93, "1.0.73", {"Fixed functions not updating after reconnecting."}},
        {94, "1.0.74", {"More reliable cloud connection."}},
        {95, "1.0.75", {"Fixed the account staying visible after signing out."}},
        {96, "1.0.76", {"Show or hide the password while typing it."}},
        {97, "1.0.77", {"Fixed the position of a motor while it runs."}},
        {98, "1.0.78", {"Fixed the ventilation speed showing as off."}},
        {99, "1.0.79", {"Tap the error badge of a card to see what went wrong."}},
        {100, "1.0.80", {"Updated card icons."}},
        {101, "1.0.81", {"Fixed search results for names with accents."}},
        {102, "1.0.82", {"Faster start-up."}},
        {103, "1.0.83", {"Fixed messages piling up at the top of the screen."}},
        {104, "1.0.84", {"Better layout on large screens."}},
        {105, "1.0.85", {"Fixed MJPEG cameras that ask for basic authentication."}},
        {106, "1.0.86", {"Fixed swiping between cameras in full screen."}},
        {107, "1.0.87", {"Fixed choosing the source of an audio zone."}},
        {108, "1.0.88", {"Fixed the dimmer level after a quick tap."}},
        {109, "1.0.89", {"Improved translations."}},
        {110,
         "1.0.90",
         {"Fixed the configuration picker for installations with many configurations."}},
        {111, "1.0.91", {"Fixed reconnecting after the computer wakes up."}},
        {112, "1.0.92", {"Various small stability improvements"}},
        {113, "1.0.93", {"Fixed the room section filter after switching locations."}},
        {114, "1.0.94", {"Fixed the colour shown on cards of RGB lights."}},
        {115, "1.0.95", {"Smoother scrolling of long room lists."}},
        {116,
         "1.0.96",
         {"Bugfix: Show roomsection 'ALL' always",
          "Add: Added ability to set audio level using volumebar for supported devices"}},
    };

    // Keys are build numbers; values hold the version text and its change lines.
    QMap<int, VersionInfo> map;
    for (const Entry &entry : entries) {
        // The change list starts empty and is filled below in the row's order.
        VersionInfo info{QString::fromUtf8(entry.version), {}};
        for (const char *change : entry.changes)
            info.changes.append(QString::fromUtf8(change));
        // insert replaces an existing value, so a build number listed twice would keep only its
        // later row.
        map.insert(entry.build, info);
    }
    // Returned by value; versioning stores the result in its own static.
    return map;
}

} // namespace

// Initialisation of a function-local static runs once even when several threads call this at the
// same time, and every caller shares the one map.
const QMap<int, VersionInfo> &versioning() {
    static const QMap<int, VersionInfo> map = buildVersioning();
    return map;
}

// QMap keeps its keys sorted, so the last key is the largest: with the table ending at 116, the
// answer is 116. QMap::lastKey requires a non-empty map, so the table must keep at least one row.
int currentBuildNo() {
    static const int build = versioning().lastKey();
    return build;
}
