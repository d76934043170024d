#pragma once

#include "core/Quantities.h"

#include <cstddef>
#include <iterator>

// The exercise screens: two in each row of the quantity table (core/Quantities.h), which is their
// only list.
namespace ExerciseKinds {

// Every kind as its row holds it, row by row (amount, then unit): frmLengte1, frmLengte2,
// frmInhoud1 ... A view of the rows: it refers to them and copies nothing.
class All {
public:
    static constexpr std::size_t count = 2 * Quantities::count;

    const ExerciseKind& operator[](std::size_t i) const
    {
        return Quantities::all()[i / 2].exercises[i % 2];
    }
    std::size_t size() const { return count; }
    const ExerciseKind& front() const { return (*this)[0]; }

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ExerciseKind;
        using difference_type = std::ptrdiff_t;
        using pointer = const ExerciseKind*;
        using reference = const ExerciseKind&;

        Iterator() = default;
        explicit Iterator(std::size_t index)
            : index_(index)
        {
        }
        reference operator*() const { return All()[index_]; }
        pointer operator->() const { return &All()[index_]; }
        Iterator& operator++()
        {
            ++index_;
            return *this;
        }
        Iterator operator++(int)
        {
            const Iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        std::size_t index_ = 0;
    };
    Iterator begin() const { return Iterator(0); }
    Iterator end() const { return Iterator(count); }
};

inline All all()
{
    return {};
}
// The screen of a quantity and mode.
const ExerciseKind& of(Quantity quantity, Mode mode);

} // namespace ExerciseKinds
