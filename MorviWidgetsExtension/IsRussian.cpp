/*
 * Compares the current locale's bare language code; a locale without one counts as not Russian.
 */
#include "IsRussian.h"

#include <Foundation/Locale.h>

bool isRussian() {
    const auto code = Foundation::Locale::current().languageCode();
    return code && *code == "ru";
}
