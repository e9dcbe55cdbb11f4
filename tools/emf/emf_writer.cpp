#include "emf_writer.h"

#include <stdexcept>

#include "emf/emf_constants.h"
#include "emf/emf_layout.h"

namespace coinline::emf {

namespace {
// The reference device: about 300 dots per inch.
constexpr std::int32_t kDevicePixels[2] = {2400, 3162};
constexpr std::int32_t kDeviceMillimetres[2] = {203, 268};
}  // namespace

MetafileWriter::MetafileWriter(const HeaderInfo& info) : handlesInUse_(info.handleTableSize, false) {
    if (info.handleTableSize < 1) throw std::invalid_argument("object table needs entry 0");
    handlesInUse_[0] = true;  // entry 0 is the metafile itself
    append(EMR_HEADER, [&](ByteWriter& header) {
        rect(header, info.bounds);
        rect(header, info.frame);
        header.u32(ENHMETA_SIGNATURE).u32(META_VERSION);
        header.u32(0).u32(0);                     // nBytes, nRecords: filled in by finish()
        header.u16(info.handleTableSize).u16(0);  // nHandles, reserved
        header.u32(0).u32(0).u32(0);              // no description, no palette
        header.i32(kDevicePixels[0]).i32(kDevicePixels[1]);
        header.i32(kDeviceMillimetres[0]).i32(kDeviceMillimetres[1]);
    });
}

std::size_t MetafileWriter::beginRecord(std::uint32_t type) {
    if (finished_) throw std::logic_error("metafile already finished");
    const std::size_t start = bytes_.size();
    ByteWriter(bytes_).u32(type).u32(0);  // the size, filled in by endRecord()
    return start;
}

void MetafileWriter::endRecord(std::size_t start) {
    ByteWriter out(bytes_);
    out.padTo(4);  // every record before this one is a multiple of 4 as well
    out.patchU32(start + layout::record::nSize.offset, static_cast<std::uint32_t>(out.offset() - start));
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
    // No palette entries, their offset, the record's size repeated.
    append(EMR_EOF, [](ByteWriter& eof) { eof.u32(0).u32(16).u32(20); });
    finished_ = true;
    ByteWriter out(bytes_);
    out.patchU32(layout::header::nBytes.offset, static_cast<std::uint32_t>(out.offset()));
    out.patchU32(layout::header::nRecords.offset, records_);
    return std::move(bytes_);
}

}  // namespace coinline::emf
