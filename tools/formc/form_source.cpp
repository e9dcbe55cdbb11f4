/*
 * Turns the text of a form source into a Description. parseFormSource() cuts the text into lines,
 * words() splits each line, and Parser::line() either starts a block (the window first, then one
 * block per control) or adds a property to the latest block, using value() to convert the words by
 * the property's encoding. Every error goes through fail(), which throws a SourceError; only
 * parseFormSource() catches it and turns it into an Error that carries the source name and line
 * number. The parser keeps the growing Description and the set of names used so far.
 */
#include "form_source.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "format/form_format.h"

namespace coinline::formc {

using namespace coinline::format;

namespace {

// The kind words accepted on a control line; they are searched one by one, so their order only
// affects the error text.
constexpr std::array<std::pair<std::string_view, Kind>, 5> controlKinds{{
    {"label", Kind::Label},
    {"image", Kind::Image},
    {"line", Kind::Line},
    {"button", Kind::PushButton},
    {"timer", Kind::Timer},
}};

struct SourceError {
    std::string what;
};

// Ends the whole parse: the SourceError unwinds to parseFormSource(), which reports it for the
// current line.
[[noreturn]] void fail(std::string what) { throw SourceError{std::move(what)}; }

// Splits a line into words; a "quoted" word keeps its blanks and loses its quotes; # starts a comment.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> result;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // A # starts a comment only where a word would begin; inside an unquoted word such as a#b
        // it stays part of the word.
        if (i == line.size() || line[i] == '#') return result;
        if (line[i] == '"') {
            // There is no escape, so a quoted text cannot hold a quote; "" gives an empty word.
            const auto close = line.find('"', i + 1);
            if (close == std::string_view::npos) fail("a quoted text has no closing quote");
            result.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            // For example "ab"c is refused, not split into ab and c.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                fail("a quoted text must be followed by a blank");
        } else {
            const auto end = line.find_first_of(" \t\r", i);
            // When no blank follows, a count of npos takes the rest of the line.
            result.emplace_back(line.substr(i, end == std::string_view::npos ? end : end - i));
            i = end == std::string_view::npos ? line.size() : end;
        }
    }
}

template <class T>
T number(const std::string& word) {
    std::string_view digits = word;
    int base = 10;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        digits.remove_prefix(2);
        base = 16;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // The empty check catches a word that is only 0x or 0X.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size())
        fail("'" + word + "' is not a number");
    if (value > std::numeric_limits<T>::max())
        fail("'" + word + "' does not fit in " + std::to_string(sizeof(T) * 8) + " bits");
    return static_cast<T>(value);
}

Guid guid(const std::string& word) {
    // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
    constexpr std::string_view layout = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    // Checks the length of 38, braces and dashes at their exact places and a hex digit everywhere
    // else, so every later substring is 2, 4 or 8 hex digits.
    const bool shaped = word.size() == layout.size() && std::ranges::equal(word, layout, [](char c, char l) {
                            return l == 'X' ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : c == l;
                        });
    if (!shaped) fail("'" + word + "' is not a class identifier {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}");
    auto hexAt = [&](std::size_t at, std::size_t count) {
        // The 0x prefix makes number() read the digits as hex; 8 digits always fit in 32 bits.
        return number<std::uint32_t>("0x" + word.substr(at, count));
    };
    Guid g;
    g.data1 = hexAt(1, 8);
    g.data2 = static_cast<std::uint16_t>(hexAt(10, 4));
    g.data3 = static_cast<std::uint16_t>(hexAt(15, 4));
    // The two bytes of the fourth group start at 20 and 22; after the dash at 24, the six bytes of
    // the last group start at 25 to 35, taken in text order.
    const std::array<std::size_t, 8> byteAt{20, 22, 25, 27, 29, 31, 33, 35};
    for (std::size_t i = 0; i < byteAt.size(); ++i) g.data4[i] = static_cast<std::uint8_t>(hexAt(byteAt[i], 2));
    return g;
}

bool flag(const std::string& word) {
    // Only the exact lowercase words are accepted.
    if (word == "true") return true;
    if (word == "false") return false;
    fail("'" + word + "' is not true or false");
}

void expectCount(const std::vector<std::string>& values, std::size_t count, const char* shape) {
    if (values.size() != count) fail(std::string("expected ") + shape);
}

void expectWord(const std::string& word, const char* expected) {
    if (word != expected) fail("expected '" + std::string(expected) + "', found '" + word + "'");
}

// Converts the words after a property name into the value its encoding needs, checking the word
// count first so the indexing below stays in range.
Value value(Encoding encoding, const std::vector<std::string>& v, const PictureLoader& loadPicture) {
    switch (encoding) {
    case Encoding::CountedString: expectCount(v, 1, "one \"quoted\" text"); return v[0];
    case Encoding::FlagByte: expectCount(v, 1, "true or false"); return Flag{flag(v[0])};
    case Encoding::Byte:
        expectCount(v, 1, "one number");
        // The alternative is named explicitly, so the stored integer type is the one the encoding
        // calls for.
        return Value{std::in_place_type<std::uint8_t>, number<std::uint8_t>(v[0])};
    case Encoding::U16:
        expectCount(v, 1, "one number");
        return Value{std::in_place_type<std::uint16_t>, number<std::uint16_t>(v[0])};
    case Encoding::U32:
        expectCount(v, 1, "one number");
        return Value{std::in_place_type<std::uint32_t>, number<std::uint32_t>(v[0])};
    case Encoding::ColourValue: expectCount(v, 1, "one colour value"); return Colour{number<std::uint32_t>(v[0])};
    case Encoding::Rectangle:
        expectCount(v, 4, "left top width height");
        return Rect16{number<std::uint16_t>(v[0]), number<std::uint16_t>(v[1]), number<std::uint16_t>(v[2]),
                      number<std::uint16_t>(v[3])};
    case Encoding::ClientRectangle:
        expectCount(v, 4, "left top width height");
        return ClientRect{number<std::uint32_t>(v[0]), number<std::uint32_t>(v[1]), number<std::uint32_t>(v[2]),
                          number<std::uint32_t>(v[3])};
    case Encoding::Picture: {
        expectCount(v, 1, "one picture file name");
        // Refusing separators and the two dot names means the loader only ever sees a bare file
        // name.
        if (v[0].find_first_of("/\\") != std::string::npos || v[0] == "." || v[0] == "..")
            fail("picture '" + v[0] + "' must name a file in the pictures directory, not a path");
        auto loaded = loadPicture(v[0]);
        if (!loaded) fail("picture '" + v[0] + "': " + loaded.error().message());
        return PictureData{loaded.value()};
    }
    case Encoding::Font: {
        // Nine words, for example "MS Sans Serif" size 240000 weight 400 charset 0 style 0x00,
        // with the keywords at the odd positions.
        expectCount(v, 9, "font \"face\" size N weight N charset N style N");
        expectWord(v[1], "size");
        expectWord(v[3], "weight");
        expectWord(v[5], "charset");
        expectWord(v[7], "style");
        FontDesc font;
        font.face = v[0];
        if (font.face.size() > 255) fail("a font face holds at most 255 characters");
        font.size = number<std::uint32_t>(v[2]);
        font.weight = number<std::uint16_t>(v[4]);
        font.charset = number<std::uint16_t>(v[6]);
        font.style = number<std::uint8_t>(v[8]);
        return font;
    }
    case Encoding::ScaleSetting: {
        Scale scale;
        // twips takes 3 words with mode 1; otherwise own takes 7 words with four 32-bit patterns
        // and mode 0.
        if (!v.empty() && v[0] == "twips") {
            expectCount(v, 3, "twips closing N");
            scale.mode = 1;
        } else {
            expectCount(v, 7, "twips closing N, or own <left> <top> <width> <height> closing N");
            expectWord(v[0], "own");
            scale.mode = 0;
            for (std::size_t i = 0; i < 4; ++i) scale.ownBits[i] = number<std::uint32_t>(v[1 + i]);
        }
        // closing is the second-to-last word in both shapes: index 1 after twips, index 5 after
        // own.
        expectWord(v[v.size() - 2], "closing");
        scale.closing = number<std::uint16_t>(v.back());
        return scale;
    }
    }
    // Reached only for an encoding outside the cases above.
    fail("unknown encoding");
}

// Takes one line of words at a time, never empty; the window line must come first, and each
// property line belongs to the most recent block.
class Parser {
public:
    explicit Parser(const PictureLoader& loadPicture) : loadPicture_(loadPicture) {}

    void line(const std::vector<std::string>& w) {
        if (w[0] == "window") {
            // Since every line before the window fails, the window block is always block 0 and
            // occurs once.
            if (!d_.blocks.empty()) fail("'window' starts the source and occurs once");
            expectCount(w, 4, "window <name> class {GUID}");
            expectWord(w[2], "class");
            d_.classId = guid(w[3]);
            d_.interfaceId = interfaceIdFor(d_.classId);
            startBlock(w[1], Kind::Window);
        } else if (d_.blocks.empty()) {
            fail("the source must start with 'window <name> class {GUID}'");
        } else if (w[0] == "control") {
            expectCount(w, 3, "control <name> <kind>");
            const auto kind = std::ranges::find(controlKinds, w[2], &std::pair<std::string_view, Kind>::first);
            if (kind == controlKinds.end())
                fail("unknown control kind '" + w[2] + "' (label, image, line, button, timer)");
            // Checked before adding, so 255 controls are allowed. With the window at index 0,
            // control indexes run from 1 to 255 and fit the byte startBlock() stores.
            if (d_.controlCount() == 255) fail("a window holds at most 255 controls");
            startBlock(w[1], kind->second);
        } else {
            // Any other first word is taken as a property name of the latest block.
            property(w);
        }
    }

    Description finish() {
        // Reported with the last line number read, or 0 for empty text.
        if (d_.blocks.empty()) fail("the source holds no 'window' line");
        if (d_.controlCount() == 0) fail("the window holds no controls");
        // Moves the description out, so the parser holds nothing usable afterwards.
        return std::move(d_);
    }

private:
    void startBlock(const std::string& name, Kind kind) {
        // Names are unique across the window and all controls.
        if (!names_.insert(name).second) fail("the name '" + name + "' occurs twice");
        if (name.size() > std::numeric_limits<std::uint16_t>::max()) fail("the name is too long");
        // The index is the block count before the push: 0 for the window, 1 for the first control,
        // and so on.
        d_.blocks.push_back(Block{static_cast<std::uint8_t>(d_.blocks.size()), name, kind, {}});
    }

    void property(const std::vector<std::string>& w) {
        Block& block = d_.blocks.back();
        const PropertyRow* named = propertyByName(block.kind, w[0]);
        if (!named) fail("'" + w[0] + "' is not a property of a " + kindName(block.kind));
        // Each code occurs at most once per block, so the sorted insert below never meets an equal
        // code.
        if (block.find(named->code)) fail("'" + w[0] + "' is given twice");
        const std::vector<std::string> values(w.begin() + 1, w.end());
        Value v = value(named->encoding, values, loadPicture_);
        // A text must fit a 16-bit length.
        if (const auto* text = std::get_if<std::string>(&v);
            text && text->size() > std::numeric_limits<std::uint16_t>::max())
            fail("the text is too long");
        // Stored in rising code order, whatever the order of the source lines.
        const auto at = std::ranges::upper_bound(block.properties, named->code, {}, &Property::code);
        block.properties.insert(at, Property{named->code, std::move(v)});
    }

    // A reference to the caller's loader, which lives for the whole of parseFormSource().
    const PictureLoader& loadPicture_;
    Description d_;
    std::set<std::string> names_;
};

}  // namespace

// Counts every line, blank and comment lines included, so the number in an error matches the line
// in the file.
Result<Description> parseFormSource(std::string_view text, const std::string& sourceName,
                                    const PictureLoader& loadPicture) {
    Parser parser(loadPicture);
    std::size_t lineNumber = 0;
    try {
        while (!text.empty()) {
            ++lineNumber;
            const auto newline = text.find('\n');
            const auto line = text.substr(0, newline);
            // A final newline leaves the text empty, so no extra empty line is counted; a \r
            // before the newline is dropped by words() as a blank.
            text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
            if (const auto w = words(line); !w.empty()) parser.line(w);
        }
        return parser.finish();
    } catch (const SourceError& error) {
        // The line number is the line being read when fail() was called.
        return Error{sourceName + ":" + std::to_string(lineNumber) + ": " + error.what};
    }
}

}  // namespace coinline::formc
