#pragma once
// The root of the reference types that cross the platform's API untyped: an
// item provider's loaded item, an extension context's input items. Concrete
// classes are recovered with std::dynamic_pointer_cast, the C++ form of the
// platform's isKindOfClass: test.

namespace Foundation {

class NSObject {
public:
    virtual ~NSObject() = default;

protected:
    NSObject() = default;
    NSObject(const NSObject&) = default;
    NSObject& operator=(const NSObject&) = default;
};

} // namespace Foundation
