/*
 * Forwards untyped pointers to GObject's reference counting; dropping the last reference destroys
 * the object.
 */
#include <Graphics/GObjectRef.h>
#include <glib-object.h>

namespace Graphics {

void addGObjectReference(void* object) noexcept {
    g_object_ref(object);
}

void dropGObjectReference(void* object) noexcept {
    g_object_unref(object);
}

} // namespace Graphics
