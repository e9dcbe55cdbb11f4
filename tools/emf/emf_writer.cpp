#include "emf_writer.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "emf/emf_constants.h"
#include "emf/emf_layout.h"

namespace coinline::emf {

namespace {
// The reference device: about 300 dots per inch.
constexpr std::int32_t kDevicePixels[2] = {2400, 3162};
constexpr std::int32_t kDeviceMillimetres[2] = {203, 268};
}  // namespace

RecordBody& RecordBody::u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
}

RecordBody& RecordBody::u16(std::uint16_t v) {
    bytes_.push_back(static_cast<std::uint8_t>(v));
    bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
    return *this;
}

RecordBody& RecordBody::f32(float v) { return u32(std::bit_cast<std::uint32_t>(v)); }

RecordBody& RecordBody::rect(const Rect& r) { return i32(r.left).i32(r.top).i32(r.right).i32(r.bottom); }

RecordBody& RecordBody::bytes(std::span<const std::uint8_t> data) {
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    return *this;
}

RecordBody& RecordBody::zeros(std::size_t count) {
    bytes_.insert(bytes_.end(), count, 0);
    return *this;
}

MetafileWriter::MetafileWriter(const HeaderInfo& info) : handlesInUse_(info.handleTableSize, false) {
    if (info.handleTableSize < 1) throw std::invalid_argument("object table needs entry 0");
    handlesInUse_[0] = true;  // entry 0 is the metafile itself
    RecordBody header;
    header.rect(info.bounds).rect(info.frame).u32(ENHMETA_SIGNATURE).u32(META_VERSION);
    header.u32(0).u32(0);                        // nBytes, nRecords: filled in by finish()
    header.u16(info.handleTableSize).u16(0);     // nHandles, reserved
    header.u32(0).u32(0).u32(0);                 // no description, no palette
    header.i32(kDevicePixels[0]).i32(kDevicePixels[1]);
    header.i32(kDeviceMillimetres[0]).i32(kDeviceMillimetres[1]);
    append(EMR_HEADER, header);
}

void MetafileWriter::append(std::uint32_t type, const RecordBody& body) {
    if (finished_) throw std::logic_error("metafile already finished");
    const std::size_t padded = (body.size() + 3) / 4 * 4;
    RecordBody head;
    head.u32(type).u32(static_cast<std::uint32_t>(8 + padded));
    bytes_.insert(bytes_.end(), head.data().begin(), head.data().end());
    bytes_.insert(bytes_.end(), body.data().begin(), body.data().end());
    bytes_.insert(bytes_.end(), padded - body.size(), 0);
    ++records_;
}

std::uint32_t MetafileWriter::takeHandle() {
    for (std::uint32_t i = 1; i < handlesInUse_.size(); ++i) {
        if (!handlesInUse_[i]) {
            handlesInUse_[i] = true;
            return i;
        }
    }
    throw std::length_error("object table full");
}

void MetafileWriter::releaseHandle(std::uint32_t handle) {
    if (handle == 0 || !handleInUse(handle)) throw std::logic_error("object table entry not in use");
    handlesInUse_[handle] = false;
}

bool MetafileWriter::handleInUse(std::uint32_t handle) const {
    return handle < handlesInUse_.size() && handlesInUse_[handle];
}

std::vector<std::uint8_t> MetafileWriter::finish() {
    RecordBody eof;
    eof.u32(0).u32(16).u32(20);  // no palette entries, their offset, the record's size repeated
    append(EMR_EOF, eof);
    finished_ = true;
    patch32(layout::header::nBytes.offset, static_cast<std::uint32_t>(bytes_.size()));
    patch32(layout::header::nRecords.offset, records_);
    return std::move(bytes_);
}

void MetafileWriter::patch32(std::size_t offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

bool writePictureFile(const char* path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out.flush()) return true;
    out.close();
    std::remove(path);
    return false;
}

}  // namespace coinline::emf
