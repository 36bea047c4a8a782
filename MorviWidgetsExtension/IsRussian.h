#pragma once
// The widgets extension's language rule: Russian exactly when the current
// locale's language code is "ru". Read afresh at every call.

bool isRussian();
