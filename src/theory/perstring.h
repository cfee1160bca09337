#pragma once

// One value per string of an instrument with 4 to 8 strings: frets, fingers, open notes. It reads
// like the fixed arrays that six-string code used (indexing, range-for over the strings in use,
// size(), brace lists), so a loop over it walks exactly the strings the instrument has. A
// default-made one holds six values, as the six-string guitar has.

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>

inline constexpr int MinStrings = 4;
inline constexpr int MaxStrings = 8;

template<typename T> class PerString
{
public:
    using value_type = T;
    using iterator = T *;
    using const_iterator = const T *;

    constexpr PerString() = default;
    constexpr PerString(std::initializer_list<T> values)
        : m_count(static_cast<unsigned char>(std::min<std::size_t>(values.size(), MaxStrings)))
    {
        std::copy_n(values.begin(), m_count, m_values.begin());
    }
    // From a fixed array of as many strings.
    template<std::size_t N>
    requires(N >= 1 && N <= MaxStrings) constexpr PerString(const std::array<T, N> &values)
        : m_count(static_cast<unsigned char>(N))
    {
        std::copy_n(values.begin(), N, m_values.begin());
    }
    constexpr PerString(int count, const T &fill)
        : m_count(static_cast<unsigned char>(std::clamp(count, 0, MaxStrings)))
    {
        std::fill_n(m_values.begin(), m_count, fill);
    }

    constexpr std::size_t size() const { return m_count; }
    constexpr bool empty() const { return m_count == 0; }
    constexpr T &operator[](std::size_t i) { return m_values[i]; }
    constexpr const T &operator[](std::size_t i) const { return m_values[i]; }
    constexpr T &front() { return m_values[0]; }
    constexpr const T &front() const { return m_values[0]; }
    constexpr T &back() { return m_values[m_count - 1]; }
    constexpr const T &back() const { return m_values[m_count - 1]; }
    constexpr T *data() { return m_values.data(); }
    constexpr const T *data() const { return m_values.data(); }
    constexpr T *begin() { return m_values.data(); }
    constexpr T *end() { return m_values.data() + m_count; }
    constexpr const T *begin() const { return m_values.data(); }
    constexpr const T *end() const { return m_values.data() + m_count; }
    constexpr std::reverse_iterator<T *> rbegin() { return std::reverse_iterator(end()); }
    constexpr std::reverse_iterator<T *> rend() { return std::reverse_iterator(begin()); }
    constexpr std::reverse_iterator<const T *> rbegin() const
    {
        return std::reverse_iterator(end());
    }
    constexpr std::reverse_iterator<const T *> rend() const
    {
        return std::reverse_iterator(begin());
    }
    constexpr void fill(const T &value) { std::fill_n(m_values.begin(), m_count, value); }

    // Values beyond the strings in use are reset, so two lists of the same strings compare equal
    // whatever they held before.
    constexpr void resize(int count, const T &fill = T {})
    {
        const auto n = static_cast<unsigned char>(std::clamp(count, 0, MaxStrings));
        for (std::size_t i = m_count; i < n; ++i)
            m_values[i] = fill;
        for (std::size_t i = n; i < MaxStrings; ++i)
            m_values[i] = T {};
        m_count = n;
    }

    friend constexpr bool operator==(const PerString &a, const PerString &b)
    {
        return a.m_count == b.m_count && std::equal(a.begin(), a.end(), b.begin());
    }
    friend constexpr auto operator<=>(const PerString &a, const PerString &b)
    {
        return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    std::array<T, MaxStrings> m_values {};
    unsigned char m_count = 6;
};
