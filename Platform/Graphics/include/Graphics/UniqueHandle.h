#pragma once
// The one shape of an owning handle for a C library's object: a unique_ptr
// whose deleter is the library's own release function, so a handle is given
// back exactly once, when its owner goes.

#include <memory>

namespace Graphics {

template <auto Release> struct ReleaseWith {
    template <class T> void operator()(T* handle) const { Release(handle); }
};

template <class T, auto Release> using UniqueHandle = std::unique_ptr<T, ReleaseWith<Release>>;

} // namespace Graphics
