#pragma once

// What one function card shows: the function, its last report and what the
// card makes of it (texts, flags, glyph and card icon).

#include "protocol/src/models/function_category.h"
#include "protocol/src/models/reports/report.h"
#include "protocol/src/models/vexo_function.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// Glyphs of the KorvaneIcons font that a card shows without a card icon.
namespace functionglyph {

constexpr int lights = 0xE80C;
constexpr int devices = 0xE868;
constexpr int moods = 0xE80B;
constexpr int motorDown = 0xE812;
constexpr int motorUp = 0xE811;
constexpr int sensors = 0xE83A;
constexpr int audio = 0xE862;
constexpr int camera = 0xE860;
constexpr int control = 0xE86A;
constexpr int clock = 0xE85D;
constexpr int thermostat = 0xE80E;
constexpr int other = 0xE849; // ALL, ENERGY, UNKNOWN

int forCategory(FunctionCategory category);
// A motor whose position counts as up shows the open shutter.
inline int forMotor(bool positionUp) {
    return positionUp ? motorUp : motorDown;
}

} // namespace functionglyph

// Replacements for FunctionState::copyWith; an absent value keeps the old
// one, so copyWith can never clear `iconText`, `report` or `customIconPath`.
struct FunctionStateChanges {
    std::optional<bool> loading{};
    std::optional<bool> active{};
    std::optional<bool> unlocked{};
    std::optional<QString> statusText{};
    std::optional<QString> iconText{};
    std::shared_ptr<const Report> report{}; // null keeps the old report
    std::optional<int> icon{};
    std::optional<QString> customIconPath{};
};

// QML reads it as a gadget: an absent text or card icon reads as "", the
// report only as whether there is one.
struct FunctionState {
    Q_GADGET
    Q_PROPERTY(VexoFunction function MEMBER function)
    Q_PROPERTY(bool loading MEMBER loading)
    Q_PROPERTY(bool active MEMBER active)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(FunctionCategoryMeta::FunctionCategory category MEMBER category)
    Q_PROPERTY(bool unlocked MEMBER unlocked)
    Q_PROPERTY(QString statusText MEMBER statusText)
    Q_PROPERTY(QString iconText READ iconTextOrEmpty)
    Q_PROPERTY(bool hasReport READ hasReport)
    Q_PROPERTY(int icon MEMBER icon)
    Q_PROPERTY(QString customIconPath READ customIconPathOrEmpty)

public:
    VexoFunction function; // never changes
    bool loading = true;   // no report mapped yet, or a request or icon tap since the last one
    bool active = false;
    QString name;                    // the function's name; never changes
    FunctionCategory category;       // the effective category; never changes
    bool unlocked = false;           // for a while after the function's code was entered
    QString statusText;              // the report's display value
    std::optional<QString> iconText; // the report's action value
    std::shared_ptr<const Report>
        report;                      // the last report mapped (possibly an estimate); null: none
    int icon = functionglyph::other; // KorvaneIcons glyph
    std::optional<QString> customIconPath; // relative to the card-icon folder

    using Changes = FunctionStateChanges;

    // Loading, off, locked, no texts, no report, no card icon, the category's glyph.
    static FunctionState initial(const VexoFunction &function);

    FunctionState copyWith(const Changes &changes) const;
    // A copy whose card icon is `path`, none included.
    FunctionState copyWithMandatoryCustomIconPath(std::optional<QString> path) const;

    QString iconTextOrEmpty() const { return iconText.value_or(QString()); }
    bool hasReport() const { return report != nullptr; }
    QString customIconPathOrEmpty() const { return customIconPath.value_or(QString()); }

    // Reports compare by value; the function by its id.
    friend bool operator==(const FunctionState &a, const FunctionState &b);
};
