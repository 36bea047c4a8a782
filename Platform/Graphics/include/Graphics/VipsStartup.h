#pragma once
// The one libvips start-up of the process, for every library that calls into
// libvips (UIImage, the photo library's decoders, the photo app's import).
// Safe to call from any thread, as often as wanted.

namespace Graphics {

// Starts libvips once for the process: GLib's and libvips' warnings are
// dropped, loaders libvips marks untrusted are blocked, the operation cache is
// off, and each operation uses a few threads (callers already run on many).
// False when libvips cannot start; every later call says the same.
[[nodiscard]] bool startVips();

} // namespace Graphics
