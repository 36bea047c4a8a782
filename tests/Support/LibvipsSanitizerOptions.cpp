// Sanitizer settings for test programs that run libvips (compile this file into
// the program; the sanitizer runtimes look these hooks up by name, and the
// options in the environment still win over them).
//
// libvips and the libraries under it are not built with ThreadSanitizer: they
// hand work between their threads with GLib's futex-based locks, which it
// cannot see, so every memcpy a worker makes would look like a race. Only
// accesses made by instrumented code are checked. libheif is C++ and runs our
// (instrumented) copies of std::string's members, so its own reports are
// dropped by name. x265, which libheif calls to encode the HEIC samples,
// keeps one allocation for the life of the process.

extern "C" const char* __tsan_default_options() {
    return "ignore_noninstrumented_modules=1";
}

extern "C" const char* __tsan_default_suppressions() {
    return "race:libheif.so\n";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libx265.so\n";
}
