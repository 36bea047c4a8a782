#pragma once
// What an app asks the photo library for: to add photos only, or to read
// and write them.

namespace Photos {

enum class PHAccessLevel : long {
    addOnly = 1,
    readWrite = 2,
};

} // namespace Photos
