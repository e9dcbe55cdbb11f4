#include "stations/work_cycle.h"

#include "runtime/statements.h"
#include "stations/station_controls.h"

namespace coinline::stations {

using runtime::False;
using runtime::Forms;
using runtime::setEnabled;
using runtime::setVisible;
using runtime::True;
using runtime::Window;

namespace {
template <int Station>
constexpr const StationControls& controlsOf() {
    static_assert(Station >= 1 && Station <= 4);
    return kStationControls[Station - 1];
}
}  // namespace

// Start: the cycle begins with the reset timer; End takes Start's place for good.
template <int Station>
void Command2Click(Forms& forms, Window& self) {
    constexpr const StationControls& at = controlsOf<Station>();
    setEnabled(forms, self, at.Timer2, True);
    setVisible(forms, self, at.Command1, True);
    setVisible(forms, self, at.Command2, False);
}

// GO signal: the photograph gives way to "GO", the coin and the arrow; the reset follows.
template <int Station>
void Timer1Tick(Forms& forms, Window& self) {
    constexpr const StationControls& at = controlsOf<Station>();
    setVisible(forms, self, at.Image1, False);
    if constexpr (Station == 2) {  // station 2's window shows the coin before the word
        setVisible(forms, self, at.Image2, True);
        setVisible(forms, self, at.Label1, True);
    } else {
        setVisible(forms, self, at.Label1, True);
        setVisible(forms, self, at.Image2, True);
    }
    setVisible(forms, self, at.Line1, True);
    setVisible(forms, self, at.Line2, True);
    setVisible(forms, self, at.Line3, True);
    setEnabled(forms, self, at.Timer2, True);
}

// Reset: back to the photograph, no dashes, no signal; dash 1 follows.
template <int Station>
void Timer2Tick(Forms& forms, Window& self) {
    constexpr const StationControls& at = controlsOf<Station>();
    setEnabled(forms, self, at.Timer1, False);
    setVisible(forms, self, at.Image1, True);
    setVisible(forms, self, at.Label1, False);
    setVisible(forms, self, at.Image2, False);
    setVisible(forms, self, at.Line1, False);
    setVisible(forms, self, at.Line2, False);
    setVisible(forms, self, at.Line3, False);
    setVisible(forms, self, at.Line5, False);
    setVisible(forms, self, at.Line6, False);
    setVisible(forms, self, at.Line4, False);
    setEnabled(forms, self, at.Timer3, True);
}

// Dash 1.
template <int Station>
void Timer3Tick(Forms& forms, Window& self) {
    constexpr const StationControls& at = controlsOf<Station>();
    setEnabled(forms, self, at.Timer2, False);
    setVisible(forms, self, at.Line4, True);
    setEnabled(forms, self, at.Timer4, True);
}

// Dash 2.
template <int Station>
void Timer4Tick(Forms& forms, Window& self) {
    constexpr const StationControls& at = controlsOf<Station>();
    setEnabled(forms, self, at.Timer3, False);
    setVisible(forms, self, at.Line5, True);
    setEnabled(forms, self, at.Timer5, True);
}

// Dash 3: the only phase timer that stops itself, after handing on to the GO signal.
template <int Station>
void Timer5Tick(Forms& forms, Window& self) {
    constexpr const StationControls& at = controlsOf<Station>();
    setEnabled(forms, self, at.Timer4, False);
    setVisible(forms, self, at.Line6, True);
    setEnabled(forms, self, at.Timer1, True);
    setEnabled(forms, self, at.Timer5, False);
}

#define COINLINE_STATION_HANDLERS(N)                 \
    template void Command2Click<N>(Forms&, Window&); \
    template void Timer1Tick<N>(Forms&, Window&);    \
    template void Timer2Tick<N>(Forms&, Window&);    \
    template void Timer3Tick<N>(Forms&, Window&);    \
    template void Timer4Tick<N>(Forms&, Window&);    \
    template void Timer5Tick<N>(Forms&, Window&);
COINLINE_STATION_HANDLERS(1)
COINLINE_STATION_HANDLERS(2)
COINLINE_STATION_HANDLERS(3)
COINLINE_STATION_HANDLERS(4)
#undef COINLINE_STATION_HANDLERS

}  // namespace coinline::stations
