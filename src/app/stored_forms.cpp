// Access to the descriptions that stored_forms.S carries.
#include <array>

#include "app/stored_forms.h"

extern "C" {
// These are the start and one-past-end of each description's bytes. C linkage keeps the names
// unmangled, so they match the symbols defined outside C++.
extern const std::uint8_t coinline_form1_begin[], coinline_form1_end[];
extern const std::uint8_t coinline_form2_begin[], coinline_form2_end[];
extern const std::uint8_t coinline_form3_begin[], coinline_form3_end[];
extern const std::uint8_t coinline_form4_begin[], coinline_form4_end[];
extern const std::uint8_t coinline_form5_begin[], coinline_form5_end[];
}

namespace coinline::app {

std::span<const std::uint8_t> storedForm(int window) {
    static const std::array<std::span<const std::uint8_t>, 5> forms{{
        {coinline_form1_begin, coinline_form1_end},
        {coinline_form2_begin, coinline_form2_end},
        {coinline_form3_begin, coinline_form3_end},
        {coinline_form4_begin, coinline_form4_end},
        {coinline_form5_begin, coinline_form5_end},
    }};
    // Window numbers 1 to 5 pick forms[0] to forms[4]. Zero, six or any other number gives an
    // empty span, not a failure.
    return window >= 1 && window <= 5 ? forms[window - 1] : std::span<const std::uint8_t>{};
}

}  // namespace coinline::app
