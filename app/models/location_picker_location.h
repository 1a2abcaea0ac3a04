#pragma once

// One entry of the dashboard's location picker.

#include <QString>

#include <optional>

struct LocationPickerLocation {
    QString name;
    bool isActive = false;
    qint64 id = 0; // the location's id
    std::optional<QString> alias;

    // The user's alias when one is set (non-empty), otherwise the name.
    QString getName() const { return alias && !alias->isEmpty() ? *alias : name; }

    friend bool operator==(const LocationPickerLocation &,
                           const LocationPickerLocation &) = default;
};
