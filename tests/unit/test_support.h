/*
 * Gives the unit tests one QApplication for the process, a builder that assembles a form
 * description block by block in memory, and TestProject, which writes each built description to
 * bytes and enters it as a window the run time can start. DescriptionBuilder opens with the window
 * block and then appends one control block per call, each numbered by the count of blocks already
 * present. TestProject serialises each description with writeDescription and keeps the bytes in a
 * deque, whose push_back never moves elements already stored. The first window added becomes the
 * startup window.
 */
#pragma once
// Shared by the unit tests: one QApplication for the process, small form descriptions built in memory,
// and a project made of them that the run time can start.

#include <QApplication>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "format/form_format.h"
#include "format/form_model.h"
#include "runtime/project_description.h"
#include "runtime/runtime.h"

namespace coinline::test {

inline QApplication& testApp() {
    // argc and argv are static because QApplication needs them to stay valid for as long as it
    // exists; the application itself is made on the first call and every later call returns the
    // same object.
    static int argc = 1;
    static char name[] = "unit_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);  // lives until the process ends
    return *app;
}

// A description built property by property; codes must be added in rising order per block.
class DescriptionBuilder {
public:
    // The window block always holds six properties in rising code order: the caption is "Caption
    // of " plus the name, the name is stored again as ownName, the scale is default-built, and the
    // client rectangle always starts at 1500, 1500.
    DescriptionBuilder(std::string name, std::uint32_t widthTwips, std::uint32_t heightTwips,
                       std::uint32_t backColour = 0x00C0E0FF) {
        format::Block w{0, name, format::Kind::Window, {}};
        w.properties = {{format::prop::window::caption, std::string("Caption of " + name)},
                        {format::prop::window::backColour, format::Colour{backColour}},
                        {format::prop::window::scale, format::Scale{}},
                        {format::prop::window::allOnes, std::uint32_t{0xFFFFFFFF}},
                        {format::prop::window::ownName, name},
                        {format::prop::window::clientRect, format::ClientRect{1500, 1500, widthTwips, heightTwips}}};
        // A fixed class id; the interface id copies it and then raises data1 by one, so the two
        // ids always differ.
        d_.classId = format::Guid{0x11111111, 0x2222, 0x3333, {4, 5, 6, 7, 8, 9, 10, 11}};
        d_.interfaceId = d_.classId;
        d_.interfaceId.data1 += 1;
        d_.blocks.push_back(std::move(w));
    }

    // Back colour, alignment, back style and font are fixed. A visible flag is stored only when
    // the label is hidden, and it goes between rect and tab index so the codes keep rising.
    DescriptionBuilder& label(std::string name, std::string caption, format::Rect16 rect, std::uint16_t tab,
                              std::uint32_t textColour = 0x00004080, bool visible = true) {
        format::Block b = control(std::move(name), format::Kind::Label);
        b.properties.push_back({format::prop::label::caption, std::move(caption)});
        b.properties.push_back({format::prop::label::backColour, format::Colour{0x00FFFFFF}});
        b.properties.push_back({format::prop::label::textColour, format::Colour{textColour}});
        b.properties.push_back({format::prop::label::rect, rect});
        if (!visible) b.properties.push_back({format::prop::label::visible, format::Flag{false}});
        b.properties.push_back({format::prop::label::tabIndex, tab});
        b.properties.push_back({format::prop::label::alignment, std::uint8_t{2}});
        b.properties.push_back({format::prop::label::backStyle, std::uint8_t{0}});
        b.properties.push_back({format::prop::label::font, format::FontDesc{1, 0, 0, 400, 240000, "MS Sans Serif"}});
        return add(std::move(b));
    }
    // As with labels, a hidden button stores its visible flag between rect and tab index, and a
    // visible one stores none.
    DescriptionBuilder& button(std::string name, std::string caption, format::Rect16 rect, std::uint16_t tab,
                               bool visible = true) {
        format::Block b = control(std::move(name), format::Kind::PushButton);
        b.properties.push_back({format::prop::button::caption, std::move(caption)});
        b.properties.push_back({format::prop::button::rect, rect});
        if (!visible) b.properties.push_back({format::prop::button::visible, format::Flag{false}});
        b.properties.push_back({format::prop::button::tabIndex, tab});
        return add(std::move(b));
    }
    // Every timer built here starts disabled and sits at the same design position, 480, 3720; only
    // the name and the interval vary.
    DescriptionBuilder& timer(std::string name, std::uint32_t intervalMs) {
        format::Block b = control(std::move(name), format::Kind::Timer);
        b.properties.push_back({format::prop::timer::enabled, format::Flag{false}});
        b.properties.push_back({format::prop::timer::interval, intervalMs});
        b.properties.push_back({format::prop::timer::designLeft, std::uint32_t{480}});
        b.properties.push_back({format::prop::timer::designTop, std::uint32_t{3720}});
        return add(std::move(b));
    }
    // Every line stores width 8 after its endpoints, and a visible flag only when it is hidden.
    DescriptionBuilder& line(std::string name, std::uint32_t x1, std::uint32_t y1, std::uint32_t x2, std::uint32_t y2,
                             std::uint32_t colour = 0x00004080, bool visible = true) {
        format::Block b = control(std::move(name), format::Kind::Line);
        b.properties.push_back({format::prop::line::colour, format::Colour{colour}});
        b.properties.push_back({format::prop::line::x1, x1});
        b.properties.push_back({format::prop::line::y1, y1});
        b.properties.push_back({format::prop::line::x2, x2});
        b.properties.push_back({format::prop::line::y2, y2});
        if (!visible) b.properties.push_back({format::prop::line::visible, format::Flag{false}});
        b.properties.push_back({format::prop::line::width, std::uint16_t{8}});
        return add(std::move(b));
    }
    // The picture bytes go in as the first property, and stretch is always stored as true.
    DescriptionBuilder& image(std::string name, std::span<const std::uint8_t> picture, format::Rect16 rect,
                              bool visible = true) {
        format::Block b = control(std::move(name), format::Kind::Image);
        b.properties.push_back({format::prop::image::picture, format::PictureData{picture}});
        b.properties.push_back({format::prop::image::rect, rect});
        if (!visible) b.properties.push_back({format::prop::image::visible, format::Flag{false}});
        b.properties.push_back({format::prop::image::stretch, format::Flag{true}});
        return add(std::move(b));
    }

    const format::Description& description() const { return d_; }

private:
    // The new block's first field is the number of blocks before it. The window is 0, so the first
    // control gets 1. The uint8_t cast wraps counts above 255.
    format::Block control(std::string name, format::Kind kind) {
        return format::Block{std::uint8_t(d_.blocks.size()), std::move(name), kind, {}};
    }
    // Returns the builder so that calls can be chained.
    DescriptionBuilder& add(format::Block b) {
        d_.blocks.push_back(std::move(b));
        return *this;
    }
    format::Description d_;
};

// A project whose windows are written to bytes, as stored descriptions are, and read back by the run time.
struct TestProject {
    runtime::ProjectDescription project;
    std::deque<std::vector<std::uint8_t>> bytes;

    // The description is written to bytes first, and the entry takes its name and class id from
    // the window block. The bindings pass through to the entry unchanged.
    TestProject& add(const DescriptionBuilder& window, std::vector<runtime::EventBinding> bindings = {}) {
        bytes.push_back(format::writeDescription(window.description()).value());
        project.windows.push_back(runtime::WindowEntry{window.description().window().name, window.description().classId,
                                                       bytes.back(), std::move(bindings)});
        // Only the first window added sets the startup window; later adds leave it as it is.
        if (project.startupWindow.empty()) project.startupWindow = project.windows.back().name;
        return *this;
    }
};

}  // namespace coinline::test
