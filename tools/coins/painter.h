#pragma once
// Drawing state for the coin generator: hands out object table entries, remembers which pen and
// brush are selected, and refuses to delete an object that is still selected.

#include <cstdint>
#include <map>
#include <span>

#include "emf_records.h"
#include "emf_writer.h"

namespace coinline::coins {

class Painter {
public:
    explicit Painter(emf::MetafileWriter& writer) : w_(writer) {}

    std::uint32_t createPen(std::uint32_t style, std::int32_t width, std::uint32_t colour);
    std::uint32_t createSolidBrush(std::uint32_t colour);
    std::uint32_t createHollowBrush();
    std::uint32_t createCheckerBrush();
    std::uint32_t createFont(std::int32_t height);

    // Selects an object created before, or a stock object.
    void select(std::uint32_t object);
    // Deletes an object; it must not be selected any more.
    void destroy(std::uint32_t object);

private:
    enum class Kind { Pen, Brush, Font };
    std::uint32_t remember(std::uint32_t handle, Kind kind);
    static Kind stockKind(std::uint32_t stock);

    emf::MetafileWriter& w_;
    std::map<std::uint32_t, Kind> kinds_;
    std::map<Kind, std::uint32_t> selected_;
};

}  // namespace coinline::coins
