#pragma once
// A value, or the reason there is none. Everything that reads stored bytes (form descriptions,
// metafiles, the form sources) answers with one, and a caller must look at it.

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace coinline {

// Why there is no value. Where stored bytes are at fault, `offset` is the first byte found wrong,
// counted from the first byte read, and `reason` names the part being read and what was wrong there.
struct Error {
    Error(std::string reason, std::optional<std::size_t> offset = std::nullopt)
        : reason(std::move(reason)), offset(offset) {}

    std::string reason;
    std::optional<std::size_t> offset;

    std::string message() const {
        if (!offset) return reason;
        char where[32];
        std::snprintf(where, sizeof where, "offset 0x%zx: ", *offset);
        return where + reason;
    }
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : v_(std::move(value)) {}
    Result(Error error) : v_(std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(v_); }
    const T& value() const { return std::get<0>(v_); }
    const Error& error() const { return std::get<1>(v_); }

private:
    std::variant<T, Error> v_;
};

}  // namespace coinline
