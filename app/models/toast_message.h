#pragma once

// One transient message: the text's key, its kind and what its retry button
// does, if it has one. Two messages are the same message when key and kind
// are; the action takes no part, so a removal finds a message raised with any
// action.

#include "translations/src/translation_key.h"

#include <QHashFunctions>
#include <QMetaType>

#include <cstddef>
#include <functional>

enum class ToastIcon { warning, error, info };

// The palette position of a kind's circle: 34 (yellow), 32 (red), 35 (blue).
int toastIconColourPosition(ToastIcon icon);
// The kind's glyph in the icon font KorvaneIcons.
char16_t toastIconGlyph(ToastIcon icon);

struct ToastMessage {
    TranslationKey key{};
    ToastIcon icon = ToastIcon::info;
    // Empty when the message has no retry button.
    std::function<void()> action;

    bool hasAction() const { return bool(action); }

    // The same key and kind with the given action.
    ToastMessage copyWith(std::function<void()> newAction) const {
        return {key, icon, std::move(newAction)};
    }

    friend bool operator==(const ToastMessage &a, const ToastMessage &b) {
        return a.key == b.key && a.icon == b.icon;
    }
};

inline size_t qHash(const ToastMessage &message, size_t seed = 0) noexcept {
    return qHashMulti(seed, int(message.key), int(message.icon));
}

template<>
struct std::hash<ToastMessage> {
    size_t operator()(const ToastMessage &message) const noexcept { return qHash(message); }
};

Q_DECLARE_METATYPE(ToastMessage)
