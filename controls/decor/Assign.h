// The property writers' first step: store a new value, or report that the
// field holds it already so the writer can return without repainting.
#pragma once

template <typename T>
bool Assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
