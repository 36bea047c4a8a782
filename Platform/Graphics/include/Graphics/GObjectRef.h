#pragma once
// One reference to a GObject (a libvips image, a Pango layout, ...), given
// back when the holder goes. A copy holds a reference of its own, a move hands
// its reference over: each holder owns exactly one reference, or none when it
// is empty. GObject's reference counting is atomic, so holders of one object
// may live on different threads; a single holder is not shared between
// threads while it changes.
//
// The header names no GLib type, so a header may hold an object without
// bringing in GLib; only GObjectRef.cpp calls into it.

#include <utility>

namespace Graphics {

// g_object_ref and g_object_unref, for GObjectRef alone.
void addGObjectReference(void* object) noexcept;
void dropGObjectReference(void* object) noexcept;

template <class Object> class GObjectRef {
public:
    GObjectRef() = default;

    // Takes over the reference the caller holds: the one a constructor or a
    // libvips operation hands out. nullptr gives an empty holder.
    [[nodiscard]] static GObjectRef adopt(Object* object) noexcept {
        GObjectRef ref;
        ref.m_object = object;
        return ref;
    }

    // Adds a reference of its own; the caller keeps its own.
    [[nodiscard]] static GObjectRef retain(Object* object) noexcept {
        if (object)
            addGObjectReference(object);
        return adopt(object);
    }

    GObjectRef(const GObjectRef& other) noexcept : m_object(other.m_object) {
        if (m_object)
            addGObjectReference(m_object);
    }
    GObjectRef(GObjectRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    // By value: a copy is made before the old reference goes, so assigning a
    // holder to itself keeps its object.
    GObjectRef& operator=(GObjectRef other) noexcept {
        swap(other);
        return *this;
    }
    ~GObjectRef() { reset(); }

    // The object, still owned by this holder.
    Object* get() const noexcept { return m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

    void reset() noexcept {
        if (Object* object = std::exchange(m_object, nullptr))
            dropGObjectReference(object);
    }
    void swap(GObjectRef& other) noexcept { std::swap(m_object, other.m_object); }

private:
    Object* m_object = nullptr;
};

} // namespace Graphics
