#include "app/chooser.h"

#include "app/chooser_controls.h"
#include "runtime/statements.h"
#include "stations/station_controls.h"

namespace coinline::app {

// The station window is shown before the chooser is hidden: if the show fails, the chooser stays.
template <int Station>
void StationPictureClick(runtime::Forms& forms, runtime::Window&) {
    runtime::showWindow(forms, stations::kStationWindows[Station - 1]);
    runtime::hideWindow(forms, kChooserWindow);
}

template void StationPictureClick<1>(runtime::Forms&, runtime::Window&);
template void StationPictureClick<2>(runtime::Forms&, runtime::Window&);
template void StationPictureClick<3>(runtime::Forms&, runtime::Window&);
template void StationPictureClick<4>(runtime::Forms&, runtime::Window&);

}  // namespace coinline::app
