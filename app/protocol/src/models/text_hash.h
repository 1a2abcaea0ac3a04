#pragma once

#include <QStringView>

// The 30-bit one-at-a-time hash of a text's UTF-16 code units; never 0.
// Address and function ids are made with it and are stored, so its result
// must never change.
int textHash(QStringView text) noexcept;
