#pragma once
// One record's fields, read by their place in its layout (emf/emf_layout.h) through a cursor over the
// record's bytes alone: a field outside the record is never read, the record is refused instead.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "bytes/byte_cursor.h"
#include "emf/emf_layout.h"
#include "pictures/metafile.h"

namespace coinline::pictures {

using emf::layout::Field;

class RecordFields {
public:
    // Offsets in failures count from the record's first byte; `where` names the record in them.
    explicit RecordFields(const MetafileRecord& record)
        : type_(record.type), size_(record.size), in_(record.bytes, 0) {}
    RecordFields(const MetafileRecord& record, std::string where)
        : type_(record.type), size_(record.size), in_(record.bytes, 0, std::move(where)) {}

    std::uint32_t type() const { return type_; }
    std::uint32_t size() const { return size_; }

    std::uint32_t u32(const Field& f) { return at(f).u32(f.name); }
    std::int32_t i32(const Field& f) { return at(f).i32(f.name); }
    std::uint16_t u16(const Field& f) { return at(f).u16(f.name); }
    // The cursor at `f`, to read what follows it in turn.
    ByteCursor& at(const Field& f) {
        in_.seek(f.offset, f.name);
        return in_;
    }
    // `count` bytes from `f` on. An empty piece takes nothing, wherever it is said to lie.
    std::span<const std::uint8_t> piece(const Field& f, std::uint64_t count) {
        if (count == 0) return {};
        return at(f).take(count, f.name);
    }
    // Whether `count` bytes from `offset` lie inside the record (an empty piece always does).
    bool holds(std::uint64_t offset, std::uint64_t count) const {
        return count == 0 || (offset <= size_ && count <= size_ - offset);
    }

    // Refuses the record: `what` is wrong with its field `f`.
    [[noreturn]] void fail(const Field& f, const std::string& what) const { in_.failAt(f.offset, what); }

    // Refuses the record unless it has exactly, or at least, `size` bytes.
    void expectSize(std::uint32_t size) const {
        if (size_ != size)
            fail(emf::layout::record::nSize,
                 "size " + std::to_string(size_) + " where this record has " + std::to_string(size) + " bytes");
    }
    void expectSizeAtLeast(std::uint32_t size) const {
        if (size_ < size)
            fail(emf::layout::record::nSize,
                 "size " + std::to_string(size_) + " is too short, this record needs " + std::to_string(size));
    }

private:
    std::uint32_t type_, size_;
    ByteCursor in_;
};

}  // namespace coinline::pictures
