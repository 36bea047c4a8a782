#include <Graphics/VipsStartup.h>
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vips/vips.h>

namespace Graphics {

namespace {

void dropLogMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// Callers decode on many threads at once (the global queue's pool), so each
// operation needs few threads of its own; VIPS_CONCURRENCY still wins when set.
int operationConcurrency() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<int>(std::clamp(cores / 2, 1u, 4u));
}

bool startVipsOnce() {
    // Before vips_init, which already warns when a module fails to load. What
    // libvips and GLib warn about (corrupt input, "read gave 57 warnings") is
    // no news to anyone: a failed decode is reported as none, and the
    // extensions print nothing of their own accord.
    const auto dropped =
        static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION);
    g_log_set_handler("VIPS", static_cast<GLogLevelFlags>(dropped & ~G_LOG_LEVEL_ERROR),
                      dropLogMessage, nullptr);
    const auto warnings = static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE |
                                                      G_LOG_LEVEL_INFO | G_LOG_LEVEL_DEBUG);
    for (const char* domain : {"GLib-GObject", "GLib", "GModule"})
        g_log_set_handler(domain, warnings, dropLogMessage, nullptr);

    if (VIPS_INIT("UIKit") != 0)
        return false;
    // Loaders that libvips does not trust with hostile input (ImageMagick,
    // PDF, ...) are off; UIImage's allow list keeps to fewer still.
    vips_block_untrusted_set(TRUE);
    // The cache would keep operations, and so pointers into Data buffers that
    // are freed once their image is, and gains nothing for one-shot decodes.
    vips_cache_set_max(0);
    if (!std::getenv("VIPS_CONCURRENCY"))
        vips_concurrency_set(operationConcurrency());
    return true;
}

} // namespace

bool startVips() {
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] { started = startVipsOnce(); });
    return started;
}

} // namespace Graphics
