/*
 * Reads and writes the stored form description. The layout is a fixed header (magic, control
 * count, three 16-byte identifiers, 36 reserved zero bytes and a body length), then a window
 * block, one or more control blocks each followed by a follow code, and a final end byte. Each
 * block holds a length, its index, a counted name, a kind byte, and properties in rising code
 * order ended by 0xff. A payload carries no length of its own, so its encoding comes from
 * encodingOf for the block's kind and the property code. readAll walks the blocks in turn with
 * ByteCursor, each block's length giving where its follow code lies; writeAll checks the model
 * first, then emits the same layout with ByteWriter, patching the block and body lengths once
 * known.
 */
#include "format/form_format.h"

#include "bytes/byte_cursor.h"
#include "bytes/byte_writer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace coinline::format {

namespace {

// Both are compared byte for byte: the magic at offset 0, the tag right after a picture's total.
constexpr std::array<std::uint8_t, 4> magic{0xff, 0xcc, 0x31, 0x00};
constexpr std::array<std::uint8_t, 4> pictureTag{0x6c, 0x74, 0x00, 0x00};
// Where the header's fields stand, and where the window block begins.
namespace header {
// Offsets from the file's first byte; each identifier takes 16 bytes, so the reserved run is 0x59
// - 0x35 = 36 bytes.
constexpr std::size_t magic = 0x00, controlCount = 0x04, classId = 0x05, interfaceId = 0x15, windowClass = 0x25,
                      reserved = 0x35, bodyLength = 0x59;
constexpr std::size_t reservedSize = bodyLength - reserved;
}  // namespace header
// The body length's offset plus its 4 bytes: 0x59 + 4 = 0x5d.
constexpr std::size_t windowBlockOffset = 0x5d;
constexpr std::size_t pictureTagOffset = 4;  // in a picture payload, after its total
// What a picture's total counts besides the data: the tag and the size field.
constexpr std::uint32_t pictureTagAndSize = pictureTag.size() + sizeof(std::uint32_t);
// Widths 4+1+2+0+1+1+1 for a block with an empty name and no properties; a stored length below 10
// cannot hold those fields.
constexpr std::uint32_t emptyBlockLength = 10;  // length, index, name length, zero, kind, 0xff
constexpr std::uint8_t endOfProperties = 0xff;
// 0x01 follows the window block, 0x03 a control with another after it, 0x02 the last control; the
// end byte then closes the file.
constexpr std::uint8_t followWindow = 0x01, followLast = 0x02, followMore = 0x03, endByte = 0x04;
constexpr std::uint8_t flagFalse = 0x00, flagTrue = 0xff;
constexpr std::uint8_t terminator = 0x00;  // after a counted string's characters and a block's name
constexpr std::uint8_t fontVersion = 1;
constexpr std::size_t maxControls = std::numeric_limits<std::uint8_t>::max();  // the control count is a byte

std::string hex(std::uint64_t value) { return ByteCursor::hex(value); }

// Bytes as the format's tables write them: in a row ff cc 31 00, and one alone 0x0d.
std::string hexBytes(std::span<const std::uint8_t> bytes) {
    // Two lowercase digits per byte, one space between bytes: {0x12, 0x0d} gives "12 0d".
    constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t b : bytes) {
        if (!text.empty()) text += ' ';
        text += {digits[b >> 4], digits[b & 0xf]};
    }
    return text;
}
// One byte with the 0x prefix, 13 giving "0x0d", for failure messages.
std::string hexByte(std::uint8_t b) { return "0x" + hexBytes({&b, 1}); }

std::string controlWhere(std::size_t ordinal) { return "control record " + std::to_string(ordinal); }

// ---------------------------------------------------------------------------------------------------
// Reading

Guid readGuid(ByteCursor& in, const std::string& what) {
    // Fields are read in stored order, each little-endian as the cursor reads it; data4 is copied
    // as raw bytes.
    Guid g;
    g.data1 = in.u32(what);
    g.data2 = in.u16(what);
    g.data3 = in.u16(what);
    std::ranges::copy(in.take(g.data4.size(), what), g.data4.begin());
    return g;
}

std::string readCountedString(ByteCursor& in) {
    // A 16-bit length, that many characters, then a zero the length does not count: "Ab" is stored
    // as 02 00 41 62 00.
    std::uint16_t length = in.u16("string length");
    std::string text = in.text(length, "string");
    in.expect(terminator, "zero after the string");
    return text;
}

bool readFlag(ByteCursor& in) {
    std::size_t at = in.offset();
    // Only the two flag values are accepted, so any other byte fails at its own offset instead of
    // counting as true.
    std::uint8_t b = in.u8("flag byte");
    if (b != flagFalse && b != flagTrue)
        in.failAt(at, "flag byte " + hex(b) + " is neither " + hexByte(flagFalse) + " nor " + hexByte(flagTrue));
    return b == flagTrue;
}

PictureData readPicture(ByteCursor& in) {
    std::size_t at = in.offset();
    std::uint32_t total = in.u32("picture total");
    if (!std::ranges::equal(in.take(pictureTag.size(), "picture tag"), pictureTag))
        in.failAt(at + pictureTagOffset, "expected the picture tag " + hexBytes(pictureTag));
    std::uint32_t size = in.u32("picture size");
    // Widened to 64 bits so a size near the 32-bit limit cannot wrap when 8 is added; 100 data
    // bytes must come with a total of 108.
    if (std::uint64_t{size} + pictureTagAndSize != total)
        in.failAt(at, "picture total " + std::to_string(total) + " is not the data size " + std::to_string(size) +
                          " plus " + std::to_string(pictureTagAndSize));
    // Stepped over by its size: picture data hold 0xff bytes of their own.
    return PictureData{in.take(size, "picture data of " + std::to_string(size) + " bytes")};
}

FontDesc readFont(ByteCursor& in) {
    FontDesc font;
    // The face length is one byte and the face has no terminator, unlike a counted string.
    in.expect(fontVersion, "font version");
    font.charset = in.u16("font character set");
    font.style = in.u8("font style");
    font.weight = in.u16("font weight");
    font.size = in.u32("font size");
    std::uint8_t faceLength = in.u8("font face length");
    font.face = in.text(faceLength, "font face");
    return font;
}

// The scale mode words a description stores: 1 (twips) and 0 (a scale of the window's own, four f32 follow).
bool isScaleMode(std::uint16_t mode) { return mode <= 1; }
std::string scaleModeFault(std::uint16_t mode) {
    return "scale mode word " + std::to_string(mode) + " is neither 0 nor 1";
}

Scale readScale(ByteCursor& in) {
    Scale scale;
    const std::size_t at = in.offset();
    // Mode 0 is followed by four u32 values and mode 1 by none; both end with the closing word, so
    // mode 0 takes 20 bytes and mode 1 takes 4.
    scale.mode = in.u16("scale mode word");
    if (!isScaleMode(scale.mode)) in.failAt(at, scaleModeFault(scale.mode));
    if (scale.mode == 0)
        for (auto& bits : scale.ownBits) bits = in.u32("own scale value");
    scale.closing = in.u16("scale closing word");
    return scale;
}

Value readPayload(ByteCursor& in, Encoding encoding) {
    // Each case consumes exactly its payload's bytes, because the next property code is read right
    // after it.
    switch (encoding) {
    case Encoding::CountedString: return readCountedString(in);
    case Encoding::FlagByte: return Flag{readFlag(in)};
    case Encoding::Byte: return Value{std::in_place_type<std::uint8_t>, in.u8("byte value")};
    case Encoding::U16: return Value{std::in_place_type<std::uint16_t>, in.u16("u16 value")};
    case Encoding::U32: return Value{std::in_place_type<std::uint32_t>, in.u32("u32 value")};
    case Encoding::ColourValue: return Colour{in.u32("colour value")};
    case Encoding::Rectangle: {
        Rect16 r;
        for (auto* field : {&r.left, &r.top, &r.width, &r.height}) *field = in.u16("rectangle");
        return r;
    }
    case Encoding::ClientRectangle: {
        ClientRect r;
        for (auto* field : {&r.left, &r.top, &r.width, &r.height}) *field = in.u32("client rectangle");
        return r;
    }
    case Encoding::Picture: return readPicture(in);
    case Encoding::Font: return readFont(in);
    case Encoding::ScaleSetting: return readScale(in);
    }
    // Reached only for an encoding value outside the enumerators handled above.
    in.fail("unknown encoding");
}

struct ReadBlock {
    Block block;
    // Where the name's text starts, so a duplicate name found later by readAll is reported there.
    std::size_t nameOffset = 0;
    std::size_t followOffset = 0;  // p + L: the byte after the end-of-properties byte
};

// Reads the block at `p`: the window block when `ordinal` is 0, else the ordinal-th control record.
ReadBlock readBlock(std::span<const std::uint8_t> bytes, std::size_t p, std::size_t ordinal) {
    const bool isWindow = ordinal == 0;
    ByteCursor in(bytes, p, isWindow ? "window block" : controlWhere(ordinal));
    const std::uint32_t length = in.u32("block length");
    if (length < emptyBlockLength)
        in.failAt(p, "block length " + std::to_string(length) + " is shorter than an empty block (" +
                         std::to_string(emptyBlockLength) + ")");
    // The follow code at p + L must still lie before the end byte's place, the last byte.
    if (std::uint64_t{p} + length > bytes.size() - 1)
        in.failAt(p, "block length " + std::to_string(length) + " runs past the end byte");
    // The last byte the length covers. With p at 0x5d and length 15 it is 0x6b, and the follow
    // code sits at 0x6c.
    const std::size_t end = p + length - 1;
    if (bytes[end] != endOfProperties)
        in.failAt(end, "block length " + std::to_string(length) + " does not end on the end-of-properties byte " +
                           hexByte(endOfProperties));
    // Bounds the cursor at `end`, so the properties and their payloads stay inside the block.
    in.limitTo(end, "the block's end-of-properties byte");

    ReadBlock result;
    Block& block = result.block;
    const std::size_t indexOffset = in.offset();
    // Indexes count up with the block's place: the window is 0, the first control 1.
    block.index = in.u8("index");
    if (block.index != ordinal)
        in.failAt(indexOffset,
                  "index " + std::to_string(block.index) + " out of order, expected " + std::to_string(ordinal));
    const std::uint16_t nameLength = in.u16("name length");
    result.nameOffset = in.offset();
    block.name = in.text(nameLength, "name");
    in.expect(terminator, "zero after the name");
    // From here on, failures name the control by its name as well as its number.
    if (!isWindow) in.setWhere(controlWhere(ordinal) + " '" + block.name + "'");

    const std::size_t kindOffset = in.offset();
    const std::uint8_t kindByte = in.u8("kind byte");
    constexpr auto windowKind = static_cast<std::uint8_t>(Kind::Window);
    // The window block must carry Kind::Window; every other block needs a kind that isControlKind
    // accepts.
    if (isWindow ? kindByte != windowKind : !isControlKind(kindByte))
        in.failAt(kindOffset, "kind byte " + hex(kindByte) + " is not " +
                                  (isWindow ? "the window kind " + hexByte(windowKind) : "a control kind"));
    block.kind = static_cast<Kind>(kindByte);

    // Codes must strictly rise. Starting at -1 lets code 0 come first, and a repeated code fails
    // like a falling one.
    int previousCode = -1;
    while (in.offset() < end) {
        const std::size_t codeOffset = in.offset();
        const std::uint8_t code = in.u8("property code");
        if (code <= previousCode)
            in.failAt(codeOffset, "property code " + hex(code) + " does not rise above " + hex(previousCode));
        // Records carry no length, so a code the kind does not list cannot be stepped over.
        const auto encoding = encodingOf(block.kind, code);
        if (!encoding)
            in.failAt(codeOffset,
                      std::string("property code ") + hex(code) + " is not listed for a " + kindName(block.kind));
        // Properties keep stored order, which the rising-code rule makes sorted order.
        block.properties.push_back({code, readPayload(in, *encoding)});
        previousCode = code;
    }
    // Equals p + length, where the follow code lies.
    result.followOffset = end + 1;
    return result;
}

Description readAll(std::span<const std::uint8_t> bytes) {
    ByteCursor in(bytes, 0, "header");
    if (!std::ranges::equal(in.take(magic.size(), "magic"), magic))
        in.failAt(header::magic, "expected the magic " + hexBytes(magic));
    const std::uint8_t controlCount = in.u8("control count");
    Description d;
    d.classId = readGuid(in, "class identifier");
    d.interfaceId = readGuid(in, "interface identifier");
    // The interface identifier must be the one interfaceIdFor derives from the class identifier.
    if (d.interfaceId != interfaceIdFor(d.classId))
        in.failAt(header::interfaceId, "interface identifier is not the class identifier with its first field plus 1");
    if (readGuid(in, "window class") != windowClassId)
        in.failAt(header::windowClass, "expected the window class " + toString(windowClassId));
    const std::size_t reservedOffset = in.offset();
    // All 36 reserved bytes must be zero; a failure points at the first nonzero one.
    auto reserved = in.take(header::reservedSize, "reserved bytes");
    if (auto nonZero = std::ranges::find_if(reserved, [](std::uint8_t b) { return b != 0; }); nonZero != reserved.end())
        in.failAt(reservedOffset + (nonZero - reserved.begin()), "reserved byte is not zero");
    const std::uint32_t bodyLength = in.u32("body length");
    // The body length counts from its own field to the end of the file, field included: a 200-byte
    // file stores 200 - 0x59 = 111.
    if (header::bodyLength + bodyLength != bytes.size())
        in.failAt(header::bodyLength, "body length " + std::to_string(bodyLength) + " does not match the size " +
                                          std::to_string(bytes.size()) + " (expected " +
                                          std::to_string(bytes.size() - header::bodyLength) + ")");

    std::set<std::string> names;
    // Names are unique across the window and all controls; a failure points at the second name's
    // text.
    auto addBlock = [&](ReadBlock&& read) {
        if (!names.insert(read.block.name).second)
            ByteCursor(bytes, read.nameOffset, read.block.index == 0 ? "window block" : controlWhere(read.block.index))
                .fail("name '" + read.block.name + "' occurs twice");
        d.blocks.push_back(std::move(read.block));
        return read.followOffset;
    };

    // The window block starts at a fixed offset; each later block starts one byte after the
    // previous follow code.
    std::size_t follow = addBlock(readBlock(bytes, windowBlockOffset, 0));
    ByteCursor(bytes, follow, "window block").expect(followWindow, "follow code");
    // At least one control is always read: a block is read before its follow code is looked at,
    // and the loop stops only on followLast.
    for (std::size_t ordinal = 1;; ++ordinal) {
        follow = addBlock(readBlock(bytes, follow + 1, ordinal));
        ByteCursor code(bytes, follow, controlWhere(ordinal) + " '" + d.blocks.back().name + "'");
        const std::uint8_t followCode = code.u8("follow code");
        if (followCode == followLast) break;
        if (followCode != followMore)
            code.failAt(follow, "follow code " + hex(followCode) + " is neither " + hexByte(followLast) + " nor " +
                                    hexByte(followMore));
    }

    // The end byte must come right after the last follow code and be the file's final byte.
    ByteCursor tail(bytes, follow + 1, "end");
    tail.expect(endByte, "end byte");
    if (tail.offset() != bytes.size())
        tail.failAt(follow + 1, std::to_string(bytes.size() - tail.offset()) + " bytes follow the end byte");
    // The header's count can be compared only once the walk has found the control records.
    if (d.controlCount() != controlCount)
        in.failAt(header::controlCount, "control count " + std::to_string(controlCount) + " but " +
                                            std::to_string(d.controlCount()) + " control records");
    return d;
}

// ---------------------------------------------------------------------------------------------------
// Writing

// A model the writer cannot store ends the writing; writeDescription turns it into its result.
struct Refusal {
    std::string reason;
};

// Throws so that a fault deep inside writePayload ends the whole write; writeDescription catches
// it.
[[noreturn]] void refuse(const Block& block, const std::string& what) {
    throw Refusal{"cannot write block '" + block.name + "': " + what};
}

void writeGuid(ByteWriter& out, const Guid& g) { out.u32(g.data1).u16(g.data2).u16(g.data3).bytes(g.data4); }

template <class T>
T checkedLength(const Block& block, std::size_t length, const char* what) {
    // Refuses rather than truncating. A 70000-character name exceeds the 16-bit maximum of 65535,
    // and a cast would store a wrong length.
    if (length > std::numeric_limits<T>::max()) refuse(block, std::string(what) + " is too long for its length field");
    return static_cast<T>(length);
}

void writePayload(ByteWriter& out, const Block& block, const Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                // The layout readCountedString expects: length, characters, then a zero the length
                // does not count.
                out.u16(checkedLength<std::uint16_t>(block, v.size(), "a string"));
                out.text(v);
                out.u8(terminator);
            } else if constexpr (std::is_same_v<T, Flag>) {
                out.u8(v.value ? flagTrue : flagFalse);
            } else if constexpr (std::is_same_v<T, std::uint8_t>) {
                out.u8(v);
            } else if constexpr (std::is_same_v<T, std::uint16_t>) {
                out.u16(v);
            } else if constexpr (std::is_same_v<T, std::uint32_t>) {
                out.u32(v);
            } else if constexpr (std::is_same_v<T, Colour>) {
                out.u32(v.value);
            } else if constexpr (std::is_same_v<T, Rect16>) {
                for (auto field : {v.left, v.top, v.width, v.height}) out.u16(field);
            } else if constexpr (std::is_same_v<T, ClientRect>) {
                for (auto field : {v.left, v.top, v.width, v.height}) out.u32(field);
            } else if constexpr (std::is_same_v<T, PictureData>) {
                // Computed in 64 bits and checked against the 32-bit field; the size field then
                // gets total minus 8, so the reader's total check holds.
                const auto total =
                    checkedLength<std::uint32_t>(block, std::uint64_t{v.bytes.size()} + pictureTagAndSize, "a picture");
                out.u32(total);
                out.bytes(pictureTag);
                out.u32(total - pictureTagAndSize);
                out.bytes(v.bytes);
            } else if constexpr (std::is_same_v<T, FontDesc>) {
                // The stored version is always 1: a model holding another would read back different.
                if (v.version != fontVersion)
                    refuse(block, "font version " + std::to_string(v.version) + " is not the stored version " +
                                      std::to_string(fontVersion));
                out.u8(fontVersion);
                out.u16(v.charset);
                out.u8(v.style);
                out.u16(v.weight);
                out.u32(v.size);
                // The face length is one byte, so faces over 255 characters are refused.
                out.u8(checkedLength<std::uint8_t>(block, v.face.size(), "a font face"));
                out.text(v.face);
            } else if constexpr (std::is_same_v<T, Scale>) {
                // Only modes 0 and 1 are written, since the reader rejects others; the four own
                // values go out only for mode 0, as readScale expects.
                if (!isScaleMode(v.mode)) refuse(block, scaleModeFault(v.mode));
                out.u16(v.mode);
                if (v.mode == 0)
                    for (auto bits : v.ownBits) out.u32(bits);
                out.u16(v.closing);
            }
        },
        value);
}

void writeBlock(ByteWriter& out, const Block& block, std::uint8_t index) {
    // Offset of this block's length field, patched once the block is complete.
    const std::size_t start = out.offset();
    out.u32(0);  // the block length, filled in below
    out.u8(index);
    out.u16(checkedLength<std::uint16_t>(block, block.name.size(), "the name"));
    out.text(block.name);
    out.u8(terminator);
    out.u8(static_cast<std::uint8_t>(block.kind));
    int previousCode = -1;
    for (const auto& property : block.properties) {
        // readBlock's rules are checked before writing, so each written block reads back: rising
        // codes, codes the kind lists, and a value whose encoding matches the code's.
        if (property.code <= previousCode) refuse(block, "property code " + hex(property.code) + " does not rise");
        const auto encoding = encodingOf(block.kind, property.code);
        if (!encoding)
            refuse(block, "property code " + hex(property.code) + " is not listed for a " + kindName(block.kind));
        if (*encoding != encodingOf(property.value))
            refuse(block, "property code " + hex(property.code) + " holds a value of the wrong encoding");
        out.u8(property.code);
        writePayload(out, block, property.value);
        previousCode = property.code;
    }
    out.u8(endOfProperties);
    // The length runs from the length field through the 0xff. A block named "Ok" with no
    // properties gives 4+1+2+2+1+1+1 = 12.
    out.patchU32(start, checkedLength<std::uint32_t>(block, out.offset() - start, "the block"));
}

std::vector<std::uint8_t> writeAll(const Description& description) {
    const auto& blocks = description.blocks;
    // The count is stored in one byte and the reader needs at least one control, so only 1 to 255
    // controls can be written.
    if (description.controlCount() == 0 || description.controlCount() > maxControls)
        throw Refusal{"cannot write a description: it needs 1 to " + std::to_string(maxControls) +
                      " controls, it has " + std::to_string(description.controlCount())};
    if (blocks[0].kind != Kind::Window) refuse(blocks[0], "the first block is not a window block");
    std::set<std::string> names;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i > 0 && !isControlKind(static_cast<std::uint8_t>(blocks[i].kind))) refuse(blocks[i], "not a control kind");
        // Checked here too, so the output keeps the reader's rule of unique names.
        if (!names.insert(blocks[i].name).second) refuse(blocks[i], "the name occurs twice");
    }

    std::vector<std::uint8_t> bytes;
    bytes.reserve(windowBlockOffset);  // the header's room: GCC 12 warns falsely of an insert into no room
    ByteWriter out(bytes);
    out.bytes(magic);
    out.u8(static_cast<std::uint8_t>(description.controlCount()));
    writeGuid(out, description.classId);
    // Derived rather than taken from the model, so the reader's check on it holds.
    writeGuid(out, interfaceIdFor(description.classId));
    writeGuid(out, windowClassId);
    out.zeros(header::reservedSize);
    out.u32(0);  // the body length, filled in at the end

    writeBlock(out, blocks[0], 0);
    out.u8(followWindow);
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        writeBlock(out, blocks[i], static_cast<std::uint8_t>(i));
        // followMore when another control comes, followLast after the final one.
        out.u8(i + 1 < blocks.size() ? followMore : followLast);
    }
    out.u8(endByte);
    // The body length includes its own field, so it is measured from header::bodyLength, as
    // readAll checks it.
    if (out.offset() - header::bodyLength > std::numeric_limits<std::uint32_t>::max())
        throw Refusal{"cannot write a description: its body is longer than 4 GiB"};
    out.patchU32(header::bodyLength, static_cast<std::uint32_t>(out.offset() - header::bodyLength));
    return bytes;
}

}  // namespace

// Copies the class identifier and adds one to data1; readAll checks this rule and writeAll applies
// it.
Guid interfaceIdFor(const Guid& classId) {
    Guid id = classId;
    ++id.data1;
    return id;
}

Result<Description> readDescription(std::span<const std::uint8_t> bytes) {
    // The checks live in readAll and readBlock; readBytes gives their outcome back as the Result.
    return readBytes([&] { return readAll(bytes); });
}

Result<std::vector<std::uint8_t>> writeDescription(const Description& description) {
    // Only a Refusal becomes an Error; any other exception from writeAll reaches the caller.
    try {
        return writeAll(description);
    } catch (Refusal& refusal) {
        return Error{std::move(refusal.reason)};
    }
}

}  // namespace coinline::format
