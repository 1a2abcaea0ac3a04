#pragma once

#include "build_settings.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

// The About text links to pages of the maker's web site, whose host is a build
// setting. Each table joins its About text at compile time, so the text stays
// constant data and follows the setting.
namespace aboutlinks {

inline constexpr char privacyStatementPath[] = "/en/privacy-statement/";
inline constexpr char termsOfUsePath[] = "/en/end-user-license-agreement-eula/";

// Joins UTF-16 text with ASCII parts (host, paths) into one terminated array.
template<typename... Char, std::size_t... N>
constexpr auto join(const Char (&...parts)[N]) {
    std::array<char16_t, (N + ...) - sizeof...(N) + 1> out{};
    std::size_t at = 0;
    auto append = [&]<typename C, std::size_t M>(const C(&part)[M]) {
        for (std::size_t i = 0; i + 1 < M; ++i) {
            if constexpr (std::is_same_v<C, char>) {
                if (static_cast<unsigned char>(part[i]) > 0x7f)
                    throw "a host or path in the About text must be ASCII";
            }
            out[at++] = static_cast<char16_t>(part[i]);
        }
    };
    (append(parts), ...);
    return out;
}

template<std::size_t N>
constexpr std::u16string_view view(const std::array<char16_t, N> &text) {
    return {text.data(), N - 1};
}

} // namespace aboutlinks
