#pragma once

// A lazy sequence of the items with a separator between each two of them:
// item, separator, item, ... Nothing for no items, the item alone for one.

#include <iterator>
#include <ranges>
#include <utility>

template<std::ranges::forward_range Items>
requires std::ranges::view<Items>
class IntersperseView : public std::ranges::view_interface<IntersperseView<Items>> {
public:
    using Value = std::ranges::range_value_t<Items>;

    class iterator {
    public:
        using value_type = Value;
        using difference_type = std::ptrdiff_t;
        using iterator_concept = std::forward_iterator_tag;

        iterator() = default;
        iterator(const IntersperseView *view, std::ranges::iterator_t<const Items> at)
            : m_view(view)
            , m_at(std::move(at)) {}

        Value operator*() const { return m_onSeparator ? m_view->m_separator : Value(*m_at); }

        iterator &operator++() {
            if (m_onSeparator) {
                m_onSeparator = false;
            } else {
                ++m_at;
                m_onSeparator = m_at != std::ranges::end(m_view->m_items);
            }
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }

        friend bool operator==(const iterator &a, const iterator &b) {
            return a.m_at == b.m_at && a.m_onSeparator == b.m_onSeparator;
        }

    private:
        const IntersperseView *m_view = nullptr;
        std::ranges::iterator_t<const Items> m_at{};
        bool m_onSeparator = false;
    };

    IntersperseView() = default;
    IntersperseView(Value separator, Items items)
        : m_separator(std::move(separator))
        , m_items(std::move(items)) {}

    iterator begin() const { return iterator(this, std::ranges::begin(m_items)); }
    iterator end() const { return iterator(this, std::ranges::end(m_items)); }

private:
    Value m_separator{};
    Items m_items{};
};

// Keeps a reference to an lvalue range and takes over an rvalue one; the
// range must outlive the sequence in the first case.
template<std::ranges::viewable_range Items>
auto intersperse(std::ranges::range_value_t<Items> separator, Items &&items) {
    using View = std::views::all_t<Items>;
    return IntersperseView<View>(std::move(separator), std::views::all(std::forward<Items>(items)));
}
