#pragma once
// The readable source of one form description, FormN.form.txt: plain text, one block per stanza.
//
//   # a comment
//   window Form3 class {38312FFC-E218-4ED7-A23E-568756F09BD7}
//   caption "WS#3"
//   scale twips closing 0x0042
//   client-rect 2865 2370 6450 4425
//
//   control Timer1 timer
//   enabled false
//   interval 1400
//
// The window stanza comes first, then one stanza per control in stored order (kinds: label, image,
// line, button, timer). Each further line is one property by name with its value: a "quoted" text,
// true/false, a number (decimal or 0x hex), four numbers for a rectangle, a file name for a picture,
//   font "MS Sans Serif" size 240000 weight 400 charset 0 style 0x00
//   scale own <left> <top> <width> <height> closing 0x0043   (f32 bit patterns)
// Only the properties written are stored; they are stored in rising code order whatever their order here.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "bytes/result.h"
#include "format/form_model.h"

namespace coinline::formc {

// The bytes of a picture named in a source; the caller keeps them alive as long as the description.
using PictureLoader = std::function<Result<std::span<const std::uint8_t>>(const std::string& fileName)>;

// Parses a source into the model the writer takes (control indexes 1 to N, interface identifier
// derived). Errors read "<sourceName>:<line>: <what>".
Result<format::Description> parseFormSource(std::string_view text, const std::string& sourceName,
                                            const PictureLoader& loadPicture);

}  // namespace coinline::formc
